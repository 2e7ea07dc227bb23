/*
 * Computes the level at a place on the selected sewer from a reference point on its left or right
 * and a typed slope. The base class holds the shared steps: FindReference takes the first usable
 * point that Candidates offers and stores its name, station, level and index, and Compute turns
 * these and the slope into m_result. Skipping moves the reference farther out, and OnOK then
 * offers to clear the levels of the points passed over. The two dialogs differ in how they know
 * the place, one by a point's index and the other by a typed station, so each supplies its own
 * Candidates and PassedPoints.
 */
#include "tools/NiveletaSpadem.h"

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "tools/DialogMsp.h"

namespace {

const char* const kMsgNoStation = "Na šachtě %s není zadáno staničení.";
const char* const kMsgClearLevels = "Dojde ke smazání odtoku a vtoku na těchto šachtách:\n%s";

std::string Fixed3(double v) { return platform::StrFormat("%.3f", v); }

bool ValidIndex(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// Whether point i can serve as the reference of a side, with the station and level it gives.
bool Usable(const CArray<SKLADBA_SACHTA>& points, int i, bool left, double& station, double& level) {
  // The index is not checked here; Candidates offers only indexes inside the list.
  const SKLADBA_SACHTA& p = points[static_cast<std::size_t>(i)];
  if (p.station == kNoStation) return false;
  if (left && i == 0 && p.kind == KIND_CONNECTION) {
    // The house connection a side sewer starts at: the pipe level there.
    double invert = 0.0;
    if (!theApp.GetPipeInvertLevelAt(-1, p.station, invert)) return false;
    station = p.station;
    level = invert;
    return true;
  }
  // Apart from the connection above, only manholes and tanks can be a reference.
  if (p.kind != KIND_MANHOLE && p.kind != KIND_TANK) return false;
  station = p.station;
  if (left) {
    // The level wanted is the one on the side facing the place, with the other as a fallback:
    // inflow first for a left reference, outflow first for a right one. A tank at station 100
    // whose three lengths add up to 6 gives a left reference at 106.
    if (p.inflowLevel > 0.0) {
      level = p.inflowLevel;
      // A tank's inflow is at its far end.
      if (p.kind == KIND_TANK) station += p.tankE + p.tankF + p.tankG;
    } else {
      level = p.outflowLevel;
    }
  } else {
    level = p.outflowLevel > 0.0 ? p.outflowLevel : p.inflowLevel;
  }
  // A level of 0 counts as not entered. The outputs may already be written when this is false, so
  // the caller must not use them then.
  return level > 0.0;
}

// The points of the selected sewer, quietly: empty when no sewer is selected.
const CArray<SKLADBA_SACHTA>* SelectedPoints() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!CZelvarApp::GetSelectedSewerQuiet(theApp.m_sewers, sewer, s) || !sewer.points) return nullptr;
  // The pointer is taken from the application's own list, because the local sewer ends with this
  // function; the caller does not own it.
  return theApp.m_sewers[static_cast<std::size_t>(s)].points.get();
}

}  // namespace

// ---------------------------------------------------------------- the shared steps

bool CNiveletaSpademBase::FindReference(bool left, int after) {
  const CArray<SKLADBA_SACHTA>* points = SelectedPoints();
  if (!points) return false;
  // With `after` at -1 the search starts at the place, otherwise just beyond that point. The
  // side's fields are written only when a point is found, so a failed search keeps the previous
  // reference.
  for (int i : Candidates(*points, left, after)) {
    double station = 0.0, level = 0.0;
    if (!Usable(*points, i, left, station, level)) continue;
    const std::string name = platform::FixedTextUtf8((*points)[static_cast<std::size_t>(i)].name);
    (left ? m_leftName : m_rightName) = name;
    (left ? m_leftStation : m_rightStation) = Fixed3(station);
    (left ? m_leftLevel : m_rightLevel) = Fixed3(level);
    (left ? m_leftIndex : m_rightIndex) = i;
    return true;
  }
  return false;
}

void CNiveletaSpademBase::FindReferences() {
  m_leftEnabled = m_rightEnabled = false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  m_leftEnabled = FindReference(true, -1);
  m_rightEnabled = FindReference(false, -1);
}

void CNiveletaSpademBase::ShowUnit() {
  // Any stored value but 1 falls back to 0, percent; the unit is written back to the program
  // parameters, where the next opening finds it.
  if (m_unit != 1) m_unit = 0;
  m_slopeCaption = m_unit == 0 ? "Požadovaný spád [%]" : "Požadovaný spád [‰]";
  theApp.m_programParams.m_slopeUnit = m_unit;
}

void CNiveletaSpademBase::OnUnitChanged() { ShowUnit(); }

void CNiveletaSpademBase::Compute(bool left) {
  // An empty or refused slope leaves the previous result standing.
  if (platform::Trim(m_slope).empty()) return;
  double slope = 0.0;
  if (!ReadTypedNumber(m_slope, slope, ranges::kSlope)) return;
  const double u = m_unit == 1 ? 1000.0 : 100.0;
  // The reference is read back from its texts, so the result agrees with the three decimals shown.
  const double station = platform::AtoF(left ? m_leftStation : m_rightStation);
  const double level = platform::AtoF(left ? m_leftLevel : m_rightLevel);
  // A positive slope rises with the station. At 5 ‰ and place 140, a left reference at 100 with
  // level 200 gives 200 + 0.005 * 40 = 200.200; a right one at 180 with level 201 gives 201 -
  // 0.005 * 40 = 200.800.
  const double result = left ? level + slope / u * (m_station - station) : level - slope / u * (station - m_station);
  m_result = Fixed3(result);
}

void CNiveletaSpademBase::OnLevelFromLeft() {
  if (m_leftIndex < 0) return;
  // Starting again from the place brings back the first usable point after earlier skips.
  FindReference(true, -1);
  Compute(true);
}

void CNiveletaSpademBase::OnLevelFromRight() {
  if (m_rightIndex < 0) return;
  FindReference(false, -1);
  Compute(false);
}

void CNiveletaSpademBase::MinSlope(bool left) {
  CDialogMsp sets;
  // The pipe of the reach on that side of the place.
  if (!theApp.GetPipeDnAt(-1, m_station + (left ? -0.01 : 0.01), sets.m_dn)) sets.m_dn = 0;
  if (!DoModal(sets)) return;
  // The dialog returns per mille: 4 becomes "4.00" in per mille or "0.400" in percent. Only the
  // slope changes; m_result waits for the next Compute.
  m_slope = m_unit == 1 ? platform::StrFormat("%.2f", sets.m_slope) : platform::StrFormat("%.3f", sets.m_slope * 0.1);
}

void CNiveletaSpademBase::OnMinSlopeLeft() { MinSlope(true); }

void CNiveletaSpademBase::OnMinSlopeRight() { MinSlope(false); }

void CNiveletaSpademBase::OnSkipLeft() {
  // Skipping applies to one side at a time, so PassedPoints looks only at the side skipped last.
  m_leftSkip = true;
  m_rightSkip = false;
  if (m_leftIndex < 0) return;
  // When no usable point lies farther out, the old reference stays and the level is computed from
  // it again.
  FindReference(true, m_leftIndex);
  Compute(true);
}

void CNiveletaSpademBase::OnSkipRight() {
  m_rightSkip = true;
  m_leftSkip = false;
  if (m_rightIndex < 0) return;
  FindReference(false, m_rightIndex);
  Compute(false);
}

bool CNiveletaSpademBase::ClearPassedPoints() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return true;
  auto& points = *sewer.points;
  // Taken once, so the points named in the question are exactly those cleared after it.
  const std::vector<int> passed = PassedPoints(points);
  if (passed.empty()) return true;
  std::string names;
  for (int i : passed) names += platform::FixedTextUtf8(points[static_cast<std::size_t>(i)].name) + ", ";
  // Cancel is the default button, so pressing Enter without reading clears nothing.
  const int answer = platform::MessageBox(platform::StrFormat(kMsgClearLevels, names.c_str()), "Varování",
                                          platform::MB_OKCANCEL | platform::MB_DEFBUTTON2);
  if (answer != platform::IDOK) return false;
  for (int i : passed) {
    // Zero is what Usable takes for no level, so a cleared point no longer serves as a reference
    // through its own levels.
    points[static_cast<std::size_t>(i)].outflowLevel = 0.0;
    points[static_cast<std::size_t>(i)].inflowLevel = 0.0;
  }
  // One change of the user: one undo step.
  CZelvarDoc::ModelChanged(nullptr);
  return true;
}

// ---------------------------------------------------------------- dialog 141

bool CNiveletaSpadem::OnInitDialog() {
  m_point = theApp.m_dialogPoint;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (theApp.GetSelectedSewer(sewer, s) && sewer.points && ValidIndex(m_point, sewer.points->size())) {
    const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(m_point)];
    m_pointName = platform::FixedTextUtf8(p.name);
    // Without a station there is no distance to compute with, so the dialog is refused.
    if (p.station == kNoStation) {
      platform::MessageBox(platform::StrFormat(kMsgNoStation, m_pointName.c_str()));
      return false;
    }
    m_station = p.station;
    m_stationText = Fixed3(m_station);
    m_leftEnabled = FindReference(true, -1);
    m_rightEnabled = FindReference(false, -1);
  }
  m_unit = theApp.m_programParams.m_slopeUnit;
  ShowUnit();
  return true;
}

std::vector<int> CNiveletaSpadem::Candidates(const CArray<SKLADBA_SACHTA>& points, bool left, int after) const {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  // The order is by index, nearest neighbour first: for point 5 the left side gives 4, 3, 2, 1, 0,
  // and with `after` 4 it gives 3, 2, 1, 0.
  if (left) {
    for (int i = (after < 0 ? m_point : after) - 1; i >= 0; --i)
      if (i < n) out.push_back(i);
  } else {
    for (int i = (after < 0 ? m_point : after) + 1; i < n; ++i)
      if (i >= 0) out.push_back(i);
  }
  return out;
}

std::vector<int> CNiveletaSpadem::PassedPoints(const CArray<SKLADBA_SACHTA>& points) const {
  std::vector<int> out;
  const auto add = [&](int from, int to) {
    for (int i = from; i <= to; ++i)
      if (ValidIndex(i, points.size()) && points[static_cast<std::size_t>(i)].type < 2) out.push_back(i);
  };
  // Both ends are excluded: a left reference 2 and point 5 give 3 and 4. Points of type 2 or more
  // are left out and keep their levels.
  if (m_leftSkip && m_leftIndex >= 0) add(m_leftIndex + 1, m_point - 1);
  if (m_rightSkip && m_rightIndex >= 0) add(m_point + 1, m_rightIndex - 1);
  return out;
}

bool CNiveletaSpadem::OnOK() {
  // Here a declined clearing returns false, unlike in CNiveletaSpadem2.
  if (!m_leftSkip && !m_rightSkip) return true;
  return ClearPassedPoints();
}

// ---------------------------------------------------------------- dialog 196

void CNiveletaSpadem2::OnInitDialog() {
  // Must come before FindReferences, because Candidates compares stations with m_station; a typed
  // "12,5" is read as 12.5.
  m_station = platform::AtoF(platform::CommaToPoint(m_stationText));
  FindReferences();
  m_unit = theApp.m_programParams.m_slopeUnit;
  ShowUnit();
}

std::vector<int> CNiveletaSpadem2::Candidates(const CArray<SKLADBA_SACHTA>& points, bool left, int after) const {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  const auto station = [&](int i) { return points[static_cast<std::size_t>(i)].station; };
  if (left) {
    for (int i = (after < 0 ? n : after) - 1; i >= 0; --i)
      if (i < n && ((station(i) != kNoStation && station(i) < m_station) || i == 0)) out.push_back(i);
  } else {
    // The place has no index in the list, so the search covers the whole list and picks by
    // station. With stations 0, 50 and 120 and the place at 80, point 2 is the only one on the
    // right.
    for (int i = after < 0 ? 0 : after + 1; i < n; ++i)
      if (station(i) != kNoStation && station(i) > m_station) out.push_back(i);
  }
  return out;
}

std::vector<int> CNiveletaSpadem2::PassedPoints(const CArray<SKLADBA_SACHTA>& points) const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const SKLADBA_SACHTA& p = points[static_cast<std::size_t>(i)];
    if (p.type >= 2 || p.station == kNoStation) continue;
    // A passed point lies beyond the reference by index and short of the place by station. With
    // stations 0, 50, 70 and 120, the place at 80 and left reference 0, points 1 and 2 are passed.
    const bool left = m_leftSkip && m_leftIndex >= 0 && i > m_leftIndex && p.station < m_station;
    const bool right = m_rightSkip && m_rightIndex >= 0 && i < m_rightIndex && p.station > m_station;
    if (left || right) out.push_back(i);
  }
  return out;
}

bool CNiveletaSpadem2::OnOK() {
  // The level is accepted whatever the answer; only the clearing waits for it.
  ClearPassedPoints();
  return true;
}
