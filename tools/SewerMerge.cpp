#include "tools/SewerMerge.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/NumberRanges.h"
#include "app/PanelFramework.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tools/ProfileEdits.h"
#include "tools/SectionEdits.h"
#include "tools/SlouceniVyberStoky.h"

namespace {

const char* const kMsgNoStationOwn = "Stoka %s nemá nemá na šachtě %s zadané staničení.\nPříkaz nelze dokončit";
const char* const kMsgNoStationOther =
    "Stoka %s, kterou připojujete, nemá nemá na šachtě %s zadané staničení.\nPříkaz nelze dokončit";
const char* const kMsgRepeats =
    "Při načítání nové stoky by došlo k zavedení duplicitních staničení.\n"
    "V těchto případech dává program přednost původním datům.";

// One list of the sewer merged with the appended records: the sewer's own first, then the
// appended, put in order of `key` (stable, so that of equal keys the own record stands first). A
// record that `repeats` one kept before it with the same key goes, after `absorb(kept, record)`,
// unless it is an own record that `stays`. `ownIndex` receives the new place of every own record
// (-1: gone). Returns how many records went.
template <class T, class Key, class Repeats, class Absorb, class Stays>
int MergeList(CArray<T>& own, const CArray<T>& appended, Key key, Repeats repeats, Absorb absorb, Stays stays,
              std::vector<int>* ownIndex = nullptr) {
  struct Entry {
    const T* record;
    int own;  // index in `own`, -1 for an appended record
  };
  std::vector<Entry> entries;
  entries.reserve(own.size() + appended.size());
  for (std::size_t i = 0; i < own.size(); ++i) entries.push_back({&own[i], static_cast<int>(i)});
  for (const T& r : appended) entries.push_back({&r, -1});
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const Entry& a, const Entry& b) { return key(*a.record) < key(*b.record); });
  if (ownIndex) ownIndex->assign(own.size(), -1);
  CArray<T> merged;
  merged.reserve(entries.size());
  int dropped = 0;
  for (const Entry& e : entries) {
    bool goes = false;
    if (e.own < 0 || !stays(e.own)) {
      for (std::size_t k = merged.size(); k-- > 0 && key(merged[k]) == key(*e.record);) {
        if (!repeats(merged[k], *e.record)) continue;
        absorb(merged[k], *e.record);
        goes = true;
        break;
      }
    }
    if (goes) {
      ++dropped;
      continue;
    }
    if (ownIndex && e.own >= 0) (*ownIndex)[static_cast<std::size_t>(e.own)] = static_cast<int>(merged.size());
    merged.push_back(*e.record);
  }
  own.swap(merged);
  return dropped;
}

// A list whose records repeat by their station alone.
template <class T>
int MergeByStation(CArray<T>& own, const CArray<T>& appended) {
  return MergeList(
      own, appended, [](const T& r) { return r.station; }, [](const T&, const T&) { return true; },
      [](T&, const T&) {}, [](int) { return false; });
}

// A list of records from a start to an end station: a repeat has both equal.
template <class T>
int MergeRanges(CArray<T>& own, const CArray<T>& appended) {
  return MergeList(
      own, appended, [](const T& r) { return r.stationFrom; },
      [](const T& kept, const T& r) { return kept.stationTo == r.stationTo; }, [](T&, const T&) {},
      [](int) { return false; });
}

// An HTU or UT line of the route point that stays: one it lacks is taken with its section mark
// from the one that goes. Where a stretch of the one ends and a stretch of the other starts, the
// two are one stretch on: the point between them carries no mark.
void TakeLine(double& kept, char16_t& keptMark, double gone, char16_t goneMark) {
  if (kept == 0.0) {
    kept = gone;
    keptMark = goneMark;
  } else if ((keptMark == u'K' && goneMark == u'Z') || (keptMark == u'Z' && goneMark == u'K')) {
    keptMark = 0;
  }
}

// The route point that stays takes the lines it lacks from the one that goes.
void TakeMissingLines(SKLADBA_TRASA& kept, const SKLADBA_TRASA& gone) {
  if (kept.terrain == 0.0) kept.terrain = gone.terrain;
  TakeLine(kept.htu, kept.htuMark, gone.htu, gone.htuMark);
  TakeLine(kept.ut, kept.utMark, gone.ut, gone.utMark);
}

void ShowHidingPanels(const std::string& text) {
  theApp.WithPanelsHidden([&] { return platform::AfxMessageBox(text); });
}

// The first point of `sewer` without a station, shown in `format` with the sewer's name and the
// point's; false when there is one.
bool EveryPointHasStation(const SKLADBA_STOKY_SCHEMA& sewer, const char* format) {
  for (const SKLADBA_SACHTA& p : *sewer.points) {
    if (p.station != kNoStation) continue;
    ShowHidingPanels(platform::StrFormat(format, platform::FixedTextUtf8(sewer.name).c_str(),
                                         platform::FixedTextUtf8(p.name).c_str()));
    return false;
  }
  return true;
}

// The file and the station, asked until a station is given: the path and the station read.
bool AskFileAndStation(std::string& path, double& station) {
  std::string& last = LastMergedFile();
  if (last.empty() || last.find('*') != std::string::npos)
    last = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.zvr5");
  for (;;) {
    CSlouceni dlg(last);
    if (!theApp.WithPanelsHidden([&] { return dlg.DoModal(); })) return false;
    last = dlg.m_path;
    if (platform::Trim(dlg.m_stationText).empty()) {
      ShowHidingPanels("Není zadáno staničení.");
      continue;
    }
    // A text that is no station is refused with its message, and the dialog comes again.
    if (!theApp.WithPanelsHidden([&] { return ReadTypedNumber(dlg.m_stationText, station, ranges::kStation); }))
      continue;
    path = dlg.m_path;
    return true;
  }
}

// The sewer of the file to merge: the only one, or the one chosen by its name; -1 for none.
int ChooseSewer(const SewerArray& sewers) {
  if (sewers.size() <= 1) return sewers.empty() ? -1 : 0;
  CSlouceniVyberStoky choice;
  for (const SKLADBA_STOKY_SCHEMA& s : sewers) choice.m_names.push_back(platform::FixedTextUtf8(s.name));
  if (!DoModal(choice)) return -1;
  return choice.m_chosen >= 0 && static_cast<std::size_t>(choice.m_chosen) < sewers.size() ? choice.m_chosen : -1;
}

}  // namespace

bool MergeKeepsContinuation(const SKLADBA_STOKY_SCHEMA& other, double station) {
  if (!other.points || other.points->empty()) return true;
  double end = other.points->front().station;
  for (const SKLADBA_SACHTA& p : *other.points) end = std::max(end, p.station);
  return theApp.CheckManholeAgainstConnection(nullptr, end + station) != 0;
}

bool CSlouceni::DoModal() {
  platform::FileDialogRequest request;
  request.open = true;
  request.filter = "Soubory Zelvar|*.zvr5||";
  request.defaultExtension = "zvr5";
  request.initialPath = m_path;
  const platform::FileDialogField field{"Další profil připojit na staničení:", "Staničení: ", "[m]"};
  m_stationText.clear();
  const auto chosen = platform::host().FileDialogWithField(request, field, m_stationText);
  if (!chosen || chosen->empty()) return false;
  m_path = *chosen;
  return true;
}

std::string& LastMergedFile() {
  static std::string path;
  return path;
}

int MergeSewer(SewerArray& sewers, int sewer, SKLADBA_STOKY_SCHEMA& other, double station) {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= sewers.size() || !other.HasLists()) return 0;
  SKLADBA_STOKY_SCHEMA own = sewers[static_cast<std::size_t>(sewer)];  // shares the model's lists
  if (!own.HasLists()) return 0;
  ShiftStationing(other, station, -std::numeric_limits<double>::infinity());

  // Points: one on which a sewer is joined stays whatever the other sewer holds there.
  std::vector<int> joined;
  const auto carriesSewer = [&](int point) { return CZelvarApp::CollectChildSewers(sewers, sewer, point, joined); };
  std::vector<int> pointIndex;
  int dropped = MergeList(
      *own.points, *other.points, [](const SKLADBA_SACHTA& p) { return p.station; },
      [](const SKLADBA_SACHTA&, const SKLADBA_SACHTA&) { return true; }, [](SKLADBA_SACHTA&, const SKLADBA_SACHTA&) {},
      carriesSewer, &pointIndex);
  const auto newPoint = [&](int point) {
    return point >= 0 && static_cast<std::size_t>(point) < pointIndex.size() ? pointIndex[static_cast<std::size_t>(point)]
                                                                             : -1;
  };
  for (SKLADBA_STOKY_SCHEMA& s : sewers)
    if (s.parentSewer == sewer && newPoint(s.parentPoint) >= 0) s.parentPoint = newPoint(s.parentPoint);
  sewers[static_cast<std::size_t>(sewer)].selectedPoint = newPoint(own.selectedPoint);

  dropped += MergeList(
      *own.route, *other.route, [](const SKLADBA_TRASA& r) { return r.station; },
      [](const SKLADBA_TRASA&, const SKLADBA_TRASA&) { return true; }, TakeMissingLines, [](int) { return false; });
  dropped += MergeList(
      *own.parallels, *other.parallels, [](const SKLADBA_SOUBEH& r) { return r.vertices[0].station; },
      [](const SKLADBA_SOUBEH&, const SKLADBA_SOUBEH&) { return false; }, [](SKLADBA_SOUBEH&, const SKLADBA_SOUBEH&) {},
      [](int) { return false; });
  dropped += MergeByStation(*own.cadastres, *other.cadastres);
  dropped += MergeByStation(*own.parcels, *other.parcels);
  dropped += MergeByStation(*own.surfaces, *other.surfaces);
  dropped += MergeByStation(*own.crossings, *other.crossings);
  dropped += MergeByStation(*own.sleeves, *other.sleeves);
  dropped += MergeByStation(*own.labels, *other.labels);
  dropped += MergeRanges(*own.hdims, *other.hdims);
  dropped += MergeRanges(*own.reinstatements, *other.reinstatements);
  return dropped;
}

bool OnSloucit() {
  std::string path;
  double station = 0.0;
  if (!AskFileAndStation(path, station)) return false;
  ProjectContents file;
  if (!CZelvarDoc::ReadProject(path, file)) return false;
  const int chosen = ChooseSewer(file.sewers);
  if (chosen < 0) return false;
  SKLADBA_STOKY_SCHEMA& other = file.sewers[static_cast<std::size_t>(chosen)];
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.WithPanelsHidden([&] { return theApp.GetSelectedSewer(sewer, s); })) return false;
  if (!EveryPointHasStation(sewer, kMsgNoStationOwn) || !EveryPointHasStation(other, kMsgNoStationOther)) return false;
  if (!theApp.WithPanelsHidden([&] { return MergeKeepsContinuation(other, station); })) return false;
  if (MergeSewer(theApp.m_sewers, s, other, station) > 0) ShowHidingPanels(kMsgRepeats);
  FinishEdit();
  return true;
}
