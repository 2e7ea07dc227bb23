/*
 * Moves the stations of a sewer on and cuts a range of stations out of it. A deletion runs in two
 * phases: PlanSectionCut only reads the model and returns a refusal or the points and hanging
 * sewers that would go, and CutSection then applies that plan. DeleteSection puts the user's
 * confirmation between the two. The plan holds indexes into the model, so nothing may be added or
 * removed between planning and cutting. Cutting leaves a gap: what lies behind the section keeps
 * its stations.
 */
#include "tools/SectionEdits.h"

#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgNoStation = "Na šachtě %s není zadané staničení.\nTento příkaz nelze provést.";
const char* const kMsgTwoManholes = "Na stoce musí zůstat alespoň 2 šachty.\nTento příkaz nelze provést.";

// Both ends count as inside, and a reversed range such as 20 to 10 contains nothing.
bool Inside(double s, double from, double to) { return from <= s && s <= to; }

template <class T, class Pred>
void RemoveIf(CArray<T>& list, Pred pred) {
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

// The rows of a parallel run inside the section go; the rows behind them close up and the rows
// freed at the end are cleared. A run left without a row in use goes as a whole (true).
bool CutParallelRun(SKLADBA_SOUBEH& run, double from, double to) {
  int used = 0;  // the leading rows in use
  while (used < SKLADBA_SOUBEH::kMaxVertices && run.vertices[used].level > 0.0) ++used;
  // A run with no row in use has nothing to lose and stays in the list.
  if (used == 0) return false;
  SKLADBA_SOUBEH_VRCHOL kept[SKLADBA_SOUBEH::kMaxVertices];
  int n = 0, keptUsed = 0;
  for (int i = 0; i < SKLADBA_SOUBEH::kMaxVertices; ++i) {
    const bool inUse = i < used;
    // Only rows in use are tested; the unused ones behind them are carried along whatever station
    // they hold.
    if (inUse && Inside(run.vertices[i].station, from, to)) continue;
    kept[n++] = run.vertices[i];
    if (inUse) ++keptUsed;
  }
  if (keptUsed == 0) return true;
  // With rows in use at 5, 12, 18 and 25 and a cut of 10 to 20, the rows at 5 and 25 become the
  // first two and the last two rows of the array are zeroed.
  for (int i = 0; i < SKLADBA_SOUBEH::kMaxVertices; ++i)
    run.vertices[i] = i < n ? kept[i] : ZeroRecord<SKLADBA_SOUBEH_VRCHOL>();
  return false;
}

}  // namespace

void ShiftStationing(SKLADBA_STOKY_SCHEMA& sewer, double delta, double from) {
  if (!sewer.HasLists()) return;
  const auto move = [&](double& s, double by) {
    // Each station is compared before it moves and is visited once, so a shift cannot apply twice.
    if (s >= from) s += by;
  };
  for (auto& r : *sewer.route) move(r.station, delta);
  for (auto& p : *sewer.points) move(p.station, delta);
  // The runs move by the amount a run's row can hold.
  const double runDelta = static_cast<double>(static_cast<float>(delta));
  for (auto& run : *sewer.parallels)
    for (auto& row : run.vertices)
      if (row.level > 0.0) move(row.station, runDelta);
  for (auto* list : {sewer.cadastres.get(), sewer.parcels.get(), sewer.surfaces.get()})
    for (auto& e : *list) move(e.station, delta);
  for (auto& c : *sewer.crossings) move(c.station, delta);
  for (auto& c : *sewer.sleeves) move(c.station, delta);
  // A record that straddles the limit is stretched: with from 10 and delta 5, a dimension from 8
  // to 12 becomes 8 to 17.
  for (auto& d : *sewer.hdims) {
    move(d.stationFrom, delta);
    move(d.stationTo, delta);
  }
  for (auto& l : *sewer.labels) move(l.station, delta);
  for (auto& r : *sewer.reinstatements) {
    move(r.stationFrom, delta);
    move(r.stationTo, delta);
  }
  for (auto& d : *sewer.vdims) move(d.station, delta);
}

SectionCut PlanSectionCut(const SewerArray& sewers, int sewer, double from, double to) {
  SectionCut cut;
  // An invalid index gives an empty plan, with neither a refusal nor a question.
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= sewers.size()) return cut;
  const auto& record = sewers[static_cast<std::size_t>(sewer)];
  if (!record.HasLists()) return cut;
  const auto& points = *record.points;
  // One point without a station refuses the cut, even if the others all lie outside the range,
  // because its place relative to the section is unknown.
  for (const auto& p : points) {
    if (p.station == kNoStation) {
      cut.refusal = platform::StrFormat(kMsgNoStation, platform::FixedTextUtf8(p.name).c_str());
      return cut;
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    if (Inside(points[i].station, from, to)) cut.points.push_back(static_cast<int>(i));
  // Five points with four inside would leave one, so the cut is refused. The test precedes the one
  // for an empty selection, so a sewer that already has fewer than two points is refused too.
  if (points.size() - cut.points.size() < 2) {
    cut.refusal = kMsgTwoManholes;
    cut.points.clear();
    return cut;
  }
  // Without points inside there is nothing to ask, yet route points and annotations in the range
  // can still be cut.
  if (cut.points.empty()) return cut;
  // Flags by index list a sewer once, however many of the points it hangs below, and give the
  // ascending order that CutSection relies on.
  std::vector<char> taken(sewers.size(), 0);
  std::string question = "Dojde ke smazání těchto šachet: ";
  for (int i : cut.points) {
    question += platform::FixedTextUtf8(points[static_cast<std::size_t>(i)].name) + ", ";
    for (int j = 1; j < static_cast<int>(sewers.size()); ++j)
      if (CZelvarApp::HangsBelowJunction(sewers, j, sewer, i)) taken[static_cast<std::size_t>(j)] = 1;
  }
  question += "\r\n\r\n";
  for (std::size_t j = 0; j < taken.size(); ++j)
    if (taken[j]) cut.sewers.push_back(static_cast<int>(j));
  if (!cut.sewers.empty()) {
    question += "Dojde ke smazání těchto stok: ";
    for (int j : cut.sewers) question += platform::FixedTextUtf8(sewers[static_cast<std::size_t>(j)].name) + ", ";
    question += "\r\n\r\n";
  }
  cut.question = question + "Chcete pokračovat?";
  return cut;
}

int CutSection(SewerArray& sewers, int sewer, double from, double to, const SectionCut& cut) {
  // The hanging sewers first, the highest index first, so that the others keep their indexes.
  for (auto it = cut.sewers.rbegin(); it != cut.sewers.rend(); ++it) {
    // If sewer 5 is cut and sewers 2 and 7 go, removing 7 leaves the index at 5 and removing 2
    // lowers it to 4.
    CZelvarApp::RemoveSewer(sewers, *it);
    if (*it < sewer) --sewer;
  }
  // Stored point selections are indexes, which the erasures below would make stale.
  for (auto& s : sewers) s.selectedPoint = -1;
  // Taken only after the removals, when the index is final; the copy shares its lists with the
  // model, so the edits below reach it.
  SKLADBA_STOKY_SCHEMA record = sewers[static_cast<std::size_t>(sewer)];
  auto& points = *record.points;
  // The index stays put after an erasure because the next point has moved into its place. If
  // points 2 and 3 go, a sewer joined at point 4 is lowered to 3 and then to 2, where its manhole
  // now stands.
  for (std::size_t i = 0; i < points.size();) {
    if (!Inside(points[i].station, from, to)) {
      ++i;
      continue;
    }
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    // The sewers joined behind the removed point keep their manhole.
    for (auto& s : sewers)
      if (s.parentSewer == sewer && s.parentPoint > static_cast<int>(i)) --s.parentPoint;
  }
  RemoveIf(*record.route, [&](const SKLADBA_TRASA& r) { return Inside(r.station, from, to); });
  RemoveIf(*record.parallels, [&](SKLADBA_SOUBEH& run) { return CutParallelRun(run, from, to); });
  const auto atStation = [&](const auto& r) { return Inside(r.station, from, to); };
  RemoveIf(*record.cadastres, atStation);
  RemoveIf(*record.parcels, atStation);
  RemoveIf(*record.surfaces, atStation);
  RemoveIf(*record.crossings, atStation);
  RemoveIf(*record.sleeves, atStation);
  RemoveIf(*record.labels, atStation);
  RemoveIf(*record.vdims, atStation);
  // The start alone decides: for a cut of 10 to 20, a dimension from 15 to 25 goes and one from 5
  // to 15 stays.
  RemoveIf(*record.hdims, [&](const SKLADBA_KOTA_V& d) { return Inside(d.stationFrom, from, to); });
  // Either end inside is enough here, but a stretch from 5 to 25 spans a cut of 10 to 20 and
  // stays.
  RemoveIf(*record.reinstatements, [&](const SKLADBA_ZP_POVRCH& r) {
    return Inside(r.stationFrom, from, to) || Inside(r.stationTo, from, to);
  });
  return sewer;
}

bool DeleteSection(double from, double to) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.WithPanelsHidden([&] { return theApp.GetSelectedSewer(sewer, s); })) return false;
  const SectionCut cut = PlanSectionCut(theApp.m_sewers, s, from, to);
  if (!cut.refusal.empty()) {
    theApp.WithPanelsHidden([&] { return platform::MessageBox(cut.refusal); });
    return false;
  }
  if (!cut.question.empty()) {
    const int answer =
        theApp.WithPanelsHidden([&] { return platform::MessageBox(cut.question, "Varování", platform::MB_YESNO); });
    // Any answer but yes leaves before the model is touched.
    if (answer != platform::IDYES) return false;
  }
  CutSection(theApp.m_sewers, s, from, to, cut);
  return true;
}
