/*
 * Checks a DWG against the scratch text that describes the same drawing. One path counts the
 * scratch lines by entity kind, with model space and blocks apart, and gathers layers and texts;
 * the other runs LibreDWG and fills the same kind of summary from its JSON lines, noting problems
 * on the way. The comparison takes both summaries and passes when it has no difference and no
 * problem to print. The two sides meet on plain strings, so kinds, block names, layers and texts
 * must be spelled alike in both.
 */
#include "support/DwgReadBack.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/Text.h"
#include "support/LibreDwgRunner.h"

namespace testing_support {
namespace {

// Bytes outside a to z stay as they are, accented letters included.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A line with n semicolons gives n + 1 fields, empty ones kept, so the result has a first field
// even for an empty line.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> f;
  std::string cur;
  for (char c : line) {
    if (c == ';') {
      f.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  f.push_back(cur);
  return f;
}

// The reader's kind of the entity a scratch keyword writes, and the field of its text (0: none).
struct KindOf {
  const char* keyword;
  const char* kind;
  // Counted with the keyword as field 0, which leaves 0 free to mean no text.
  std::size_t textField;
};
// Several keywords share a kind because the counts are kept per reader's kind. A new keyword needs
// a row here, or its lines are skipped without a word.
constexpr KindOf kKinds[] = {
    {"USECKA", "LINE", 0},        {"USECKA_EX", "LINE", 0},     {"USECKA3D", "LINE", 0},
    {"KRUZNICE", "CIRCLE", 0},    {"KRUZNICE3D", "CIRCLE", 0},  {"OBLOUK", "ARC", 0},
    {"BOD", "POINT", 0},          {"BOD3D", "POINT", 0},        {"FACE3D", "3DFACE", 0},
    {"TEXT", "TEXT", 6},          {"TEXT_V", "TEXT", 6},        {"TEXT_H", "TEXT", 5},
    {"TEXT_EX", "TEXT", 6},       {"TEXT_SF", "TEXT", 6},       {"TEXT_MB", "TEXT", 7},
    {"TEXT_ALIGN", "TEXT", 9},    {"TEXT3D", "TEXT", 7},        {"ATRIBUT", "ATTDEF", 0},
    {"ATRIBUT_EX", "ATTDEF", 0},  {"ATRIBUT_KONST", "ATTDEF", 0}, {"ATRIBUT_PRESET", "ATTDEF", 0},
    {"ATRIBUT_VISIB", "ATTDEF", 0}, {"BLOK", "INSERT", 0},      {"BLOK_ATR", "INSERT", 0},
    {"POLYCARA", "POLYLINE2D", 0}, {"POLYOBLOUK", "POLYLINE2D", 0}, {"DESKA", "SOLID", 0},
    {"DESKA_EX", "SOLID", 0},
};

const KindOf* FindKind(const std::string& keyword) {
  for (const auto& k : kKinds)
    if (keyword == k.keyword) return &k;
  return nullptr;
}

// The "?" keeps an entity with an empty type in the counts, where it shows up as a difference.
std::string Describe(const Json& e) {
  const std::string type = e["type"].Str();
  return type.empty() ? "?" : type;
}

}  // namespace

DwgSummary SummaryOfScratch(const std::string& scratch) {
  DwgSummary s;
  // A DWG has layer 0 without anyone drawing it; left out here, it would be reported as read, not
  // drawn.
  s.layers.insert("0");
  std::vector<std::string> lines;
  {
    std::istringstream in(scratch);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
  }
  std::vector<std::string> open;  // names of the blocks open at the current line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto f = SplitFields(lines[i]);
    const std::string kw = Upper(f[0]);
    // A field past the end of a short line reads as empty, which atoi below turns into 0 points.
    const auto field = [&](std::size_t k) { return k < f.size() ? f[k] : std::string(); };
    if (kw == "HLADINA") {
      // Layers declared inside an open block are not recorded.
      if (open.empty()) s.layers.insert(Upper(field(1)).substr(0, 32));
      continue;
    }
    if (kw == "ZACATEK_BLOKU") {
      // Blocks can nest: an entity counts for the innermost one, and the end keyword returns to
      // the block around it.
      open.push_back(Upper(field(1)).substr(0, 32));
      continue;
    }
    if (kw == "KONEC_BLOKU") {
      if (!open.empty()) open.pop_back();
      continue;
    }
    const KindOf* kind = FindKind(kw);
    if (!kind) continue;
    int points = 0;
    if (kw == "POLYCARA" || kw == "DESKA" || kw == "DESKA_EX") {
      points = std::max(0, std::atoi(field(2).c_str()));
      // The point lines after the heading are jumped over so that they are not read as keywords.
      // The limit stops at the last line: with 10 lines, i = 7 and 5 points, i moves by 2 to 9 and
      // the loop ends.
      i += std::min<std::size_t>(static_cast<std::size_t>(points), lines.size() - 1 - i);
    }
    // A solid without points is not counted, while a polyline without points is.
    if ((kw == "DESKA" || kw == "DESKA_EX") && points == 0) continue;
    if (open.empty()) {
      ++s.counts[kind->kind];
      // Texts are gathered from model space alone, as on the reading side, and turned into UTF-8
      // for the comparison.
      if (kind->textField) s.texts.insert(platform::Cp1250ToUtf8(field(kind->textField)));
    } else {
      ++s.blocks[open.back()][kind->kind];
    }
  }
  return s;
}

DwgReadBack ReadBackDwg(const std::string& dwgPath) {
  DwgReadBack r;
  LibreDwgRun run = RunLibreDwg(dwgPath);
  r.available = run.available;
  r.finished = run.finished;
  r.output = std::move(run.output);
  // Without the reader the result stays empty, with no problem listed; ReadsAsDrawn reports the
  // absence itself.
  if (!r.available) return r;
  std::map<std::string, std::vector<std::string>> owners;  // handle -> what carries it
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    const auto j = ParseJson(line);
    if (!j) {
      if (!line.empty()) r.problems.push_back("reader printed: " + line);
      continue;
    }
    // The keys are tested independently, so one line may carry several of them. A later error code
    // replaces an earlier one.
    if (j->Has("error")) r.error = static_cast<int>((*j)["error"].Num());
    if (j->Has("message")) r.problems.push_back("reader message: " + (*j)["message"].Str());
    if (j->Has("table")) {
      const std::string table = (*j)["table"].Str();
      auto& names = r.tables[table];
      const Json& entries = (*j)["entries"];
      const Json& handles = (*j)["handles"];
      for (std::size_t i = 0; i < entries.Size(); ++i) {
        names.push_back(entries[i].Str());
        // Handles run parallel to the entries; an empty one is left out, or entries without a
        // handle would seem to share one.
        if (!handles[i].Str().empty()) owners[handles[i].Str()].push_back(table + " " + entries[i].Str());
      }
    }
    if (j->Has("header")) r.header = (*j)["header"];
    if (j->Has("stats") && (*j)["stats"]["unknownEntityCount"].Num() > 0)
      r.problems.push_back("unknown entities: " + line);
    for (const char* key : {"entity", "blockEntity"}) {
      if (!j->Has(key)) continue;
      const Json& e = (*j)[key];
      const std::string handle = e["handle"].Str();
      if (!handle.empty()) owners[handle].push_back(Describe(e));
      if (std::string(key) == "entity") {
        ++r.summary.counts[Describe(e)];
        if (Describe(e) == "TEXT") r.summary.texts.insert(e["text"].Str());
        r.entities.push_back(e);
      } else {
        ++r.summary.blocks[e["block"].Str()][Describe(e)];
        r.blockEntities.push_back(e);
      }
    }
  }
  for (const auto& name : r.tables["LAYER"]) r.summary.layers.insert(name);
  if (!r.finished) r.problems.push_back("the reader did not finish");
  if (r.error != 0) r.problems.push_back("reader error code " + std::to_string(r.error));
  // A handle must belong to one object in the whole file. If a LAYER entry and a LINE both carry
  // 2A, the problem lists both.
  for (const auto& [handle, what] : owners) {
    if (what.size() < 2) continue;
    std::string list;
    for (const auto& w : what) list += (list.empty() ? "" : ", ") + w;
    r.problems.push_back("handle " + handle + " shared by " + list);
  }
  return r;
}

std::string ProblemsOf(const DwgReadBack& read) {
  std::string s;
  for (const auto& p : read.problems) s += p + "\n";
  return s;
}

::testing::AssertionResult ReadsAsDrawn(const DwgSummary& drawn, const DwgReadBack& read) {
  // Differences are collected rather than ending the comparison at the first, so one failure shows
  // them together.
  std::ostringstream diff;
  if (!read.available) diff << "LibreDWG is not installed\n";
  diff << ProblemsOf(read);
  const auto counts = [&](const std::string& where, const std::map<std::string, int>& want,
                          const std::map<std::string, int>& got) {
    // The union of both sides' kinds catches those found on one side only: 3 LINE drawn against 2
    // LINE and 1 ARC read gives two messages, the ARC one with 0 drawn.
    std::set<std::string> kinds;
    for (const auto& [k, n] : want) kinds.insert(k);
    for (const auto& [k, n] : got) kinds.insert(k);
    for (const auto& k : kinds) {
      const int a = want.count(k) ? want.at(k) : 0;
      const int b = got.count(k) ? got.at(k) : 0;
      if (a != b) diff << where << ": " << a << " " << k << " drawn, " << b << " read\n";
    }
  };
  counts("model space", drawn.counts, read.summary.counts);
  // A block gets its name here with its first counted entity, so an empty block goes unnoticed on
  // either side.
  std::set<std::string> blocks;
  for (const auto& [name, c] : drawn.blocks) blocks.insert(name);
  for (const auto& [name, c] : read.summary.blocks) blocks.insert(name);
  for (const auto& name : blocks) {
    // Stands in for a block missing on one side, so that its entities are reported against 0.
    static const std::map<std::string, int> none;
    counts("block " + name, drawn.blocks.count(name) ? drawn.blocks.at(name) : none,
           read.summary.blocks.count(name) ? read.summary.blocks.at(name) : none);
  }
  for (const auto& layer : drawn.layers)
    if (!read.summary.layers.count(layer)) diff << "layer " << layer << " drawn, not read\n";
  for (const auto& layer : read.summary.layers)
    if (!drawn.layers.count(layer)) diff << "layer " << layer << " read, not drawn\n";
  // In a set a text counts 0 or 1, so repeats are not compared here; a lost repeat shows in the
  // TEXT count instead.
  std::set<std::string> texts(drawn.texts.begin(), drawn.texts.end());
  texts.insert(read.summary.texts.begin(), read.summary.texts.end());
  for (const auto& text : texts)
    if (drawn.texts.count(text) != read.summary.texts.count(text))
      diff << "text \"" << text << "\": " << drawn.texts.count(text) << " drawn, " << read.summary.texts.count(text)
           << " read\n";
  const std::string d = diff.str();
  if (d.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the drawing does not read back as drawn:\n" << d;
}

}  // namespace testing_support
