#include "scheme/KontrolaSchema.h"

#include <map>
#include <utility>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/UiThread.h"
#include "scheme/SchemeModel.h"

CKontrolaSchema* g_pCheckThread = nullptr;

namespace {

const char* const kLostParent =
    "Chyba na panelu Schéma:\nTyto stoky ztratily rodiče.\nObnovte platný stav pomocí kroků zpět.\n"
    "Pošlete nám soubor k analýze.\n\n";
const char* const kLostParentObject =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) ztratily na rodičovské stoce\nrodičovskou šachtu.\n"
    "Obnovte platný stav pomocí kroků zpět.\nPošlete nám soubor k analýze.\n\n";
const char* const kOwnParent =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) mají stejný index svůj a svého rodiče.\n(Vedou samy do "
    "sebe):\nObnovte platný stav pomocí kroků zpět.\nPošlete nám soubor k analýze.\n\n";
const char* const kFloating =
    "Chyba na panelu Schéma:\nTyto stoky (\"název\" - index) jsou plovoucí.\n(Neústí do své rodičovské stoky a "
    "šachty).\nJe třeba provést:\nExport QEX, smazání, nové připojení a import QEX.\n\n";

uint64_t g_nextId = 1;

bool Unplaced(const SchemeObject& o) { return o.column == kSchemeUnplaced || o.row == kSchemeUnplaced; }

bool InTable(const SchemeTree& tree, int index) { return index >= 0 && index < static_cast<int>(tree.size()); }

// The sewers whose parent links, followed up, come back to them: those that are their own
// parent and those on a longer cycle.
std::vector<char> OnCycle(const SchemeTree& tree) {
  const int n = static_cast<int>(tree.size());
  enum : char { Unknown, OnPath, Done };
  std::vector<char> state(static_cast<std::size_t>(n), Unknown), cycle(static_cast<std::size_t>(n), 0);
  std::vector<int> path;
  for (int i = 0; i < n; ++i) {
    path.clear();
    int cur = i;
    while (InTable(tree, cur) && state[static_cast<std::size_t>(cur)] == Unknown) {
      state[static_cast<std::size_t>(cur)] = OnPath;
      path.push_back(cur);
      cur = tree[static_cast<std::size_t>(cur)].parentSewer;
    }
    if (InTable(tree, cur) && state[static_cast<std::size_t>(cur)] == OnPath)
      for (auto it = path.rbegin(); it != path.rend(); ++it) {
        cycle[static_cast<std::size_t>(*it)] = 1;
        if (*it == cur) break;
      }
    for (int x : path) state[static_cast<std::size_t>(x)] = Done;
  }
  return cycle;
}

}  // namespace

std::vector<SchemeMessage> CKontrolaSchema::CheckSewerTree(const SchemeTree& tree) {
  const int n = static_cast<int>(tree.size());
  std::string lost, lostObject, own, floating;
  auto entry = [&](std::string& list, int i) {
    list += platform::StrFormat("\"%s\"-(%d), ", tree[static_cast<std::size_t>(i)].name.c_str(), i);
  };
  const std::vector<char> cycle = OnCycle(tree);
  for (int i = 1; i < n; ++i) {
    const SchemeSewer& s = tree[static_cast<std::size_t>(i)];
    // 1. No parent: -1, or a parent index that names no sewer.
    if (s.parentSewer < 0 || s.parentPoint < 0 || s.parentSewer >= n) entry(lost, i);
  }
  for (int i = 1; i < n; ++i) {
    const SchemeSewer& s = tree[static_cast<std::size_t>(i)];
    if (!InTable(tree, s.parentSewer)) continue;
    const auto& parentObjects = tree[static_cast<std::size_t>(s.parentSewer)].objects;
    // 2. The parent has objects, and not the one the sewer joins.
    if (!parentObjects.empty() && s.parentPoint > static_cast<int>(parentObjects.size()) - 1) entry(lostObject, i);
  }
  // 3. The sewer is its own parent, or its parents lead back to it.
  for (int i = 1; i < n; ++i)
    if (cycle[static_cast<std::size_t>(i)]) entry(own, i);
  // 4. The first object does not lie in the cell of the object it joins.
  std::map<std::pair<int, int>, std::vector<int>> joined;
  for (int c = 0; c < n; ++c)
    joined[{tree[static_cast<std::size_t>(c)].parentSewer, tree[static_cast<std::size_t>(c)].parentPoint}].push_back(c);
  for (int i = 0; i < n; ++i) {
    const auto& objects = tree[static_cast<std::size_t>(i)].objects;
    for (int k = 0; k < static_cast<int>(objects.size()); ++k) {
      const auto it = joined.find({i, k});
      if (it == joined.end()) continue;
      const SchemeObject& junction = objects[static_cast<std::size_t>(k)];
      for (int c : it->second) {
        const auto& first = tree[static_cast<std::size_t>(c)].objects;
        if (first.empty()) continue;
        // A cell the layout could not place comes from a broken link the tests above report.
        if (Unplaced(first.front()) || Unplaced(junction)) continue;
        if (first.front().column != junction.column || first.front().row != junction.row) entry(floating, c);
      }
    }
  }
  std::vector<SchemeMessage> out;
  for (const auto& [header, list] : {std::pair{kLostParent, &lost}, std::pair{kLostParentObject, &lostObject},
                                     std::pair{kOwnParent, &own}, std::pair{kFloating, &floating}})
    if (!list->empty()) out.push_back({header + *list, "Varování", true});
  return out;
}

// ---------------------------------------------------------------- the background job

void CKontrolaSchema::Start() {
  if (g_pCheckThread) return;   // one at a time; the request is dropped
  g_pCheckThread = new CKontrolaSchema;
  g_pCheckThread->m_id = g_nextId++;
  // The snapshot is taken after the message being handled: an open scheme lays the change out
  // on the refresh that follows the rebuild.
  const uint64_t id = g_pCheckThread->m_id;
  platform::PostToUiThread([id] {
    if (g_pCheckThread && g_pCheckThread->m_id == id) g_pCheckThread->Launch();
  });
}

void CKontrolaSchema::Launch() {
  m_schemeOpen = platform::IsWindow(theApp.m_pSchemeView);
  // With the scheme closed the job lays the copy out, which sets every object's cell anew.
  m_snapshot = m_schemeOpen ? TakeSchemeTree(theApp.m_sewers) : TakeSchemeTreeForLayout(theApp.m_sewers);
  m_tree = m_snapshot;
  m_settings = SchemeSettings::FromProgram(theApp.m_programParams);
  m_report = {};
  m_messages.clear();
  m_thread = std::thread([this] {
    InitInstance();
    const uint64_t id = m_id;
    platform::PostToUiThread([id] {
      if (g_pCheckThread && g_pCheckThread->m_id == id) g_pCheckThread->Finish();
    });
  });
}

int CKontrolaSchema::InitInstance() {
  if (!m_schemeOpen) LayoutSchemeTree(m_tree, m_settings, m_report);
  m_messages = CheckSewerTree(m_tree);
  return 0;
}

void CKontrolaSchema::Finish() {
  m_thread.join();
  if (!SameSchemeStructure(m_snapshot, theApp.m_sewers)) {
    // The tree changed while the job ran: what it found is about a tree that is gone.
    Launch();
    return;
  }
  std::vector<SchemeMessage> messages;
  if (!m_schemeOpen && !platform::IsWindow(theApp.m_pSchemeView)) {
    SchemeSpacing(m_settings, theApp.m_schemeSpacing);
    ApplySchemeLayout(std::move(m_tree), m_report);
    messages = m_report.messages;
    if (!m_report.removed.empty()) {
      // The repair removed sewers: the panels and the profile show the tree as it is now.
      theApp.FillSewerCombos();
      if (theApp.m_pDocument) theApp.m_pDocument->RefreshAllPanels();
    }
  }
  messages.insert(messages.end(), m_messages.begin(), m_messages.end());
  ShowSchemeMessages(messages);
  // The very last action: the next rebuild may start a check.
  g_pCheckThread = nullptr;
  delete this;
}

void CKontrolaSchema::Shutdown() {
  if (!g_pCheckThread) return;
  if (g_pCheckThread->m_thread.joinable()) g_pCheckThread->m_thread.join();
  delete g_pCheckThread;
  g_pCheckThread = nullptr;
}
