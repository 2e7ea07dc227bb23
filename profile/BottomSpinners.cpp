// The manhole-bottom spinners ("Posun dna šachet"): a small up-down control beside every manhole
// of the drawn profile that raises or lowers the manhole's outflow level (left of it) or inflow
// level (right of it) by a fixed step in every sewer that passes through the manhole; a run of
// steps of one spinner is one undo step. The view computes where the controls stand; its window
// shows them.
#include <cmath>

#include "app/SewerTree.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "profile/ProfileView.h"

bool g_spinnerMode = false;

namespace {

constexpr int kSpinnerWidth = 20;
constexpr int kSpinnerHeight = 40;

}  // namespace

void CZelvarView::OnCheckPosunDna() {
  m_bottomShiftMode = !m_bottomShiftMode;
  g_spinnerMode = m_bottomShiftMode;
  if (m_bottomShiftMode) CreateBottomSpinners();
  else DestroyBottomSpinners();
}

PixelRect CZelvarView::SpinnerRect(const SKLADBA_BODU_2D (&fill)[4], bool outflow, int scrollX, int scrollY) {
  // Outflow: left of the manhole, its right edge at the left wall; inflow: right of the manhole.
  // Both hang from the bottom of their side of the manhole.
  int x = 0, top = 0;
  PaperToDevice(outflow ? fill[0].x : fill[1].x, fill[3].y, x, top);
  x -= scrollX;
  top -= scrollY;
  if (outflow) return {x - kSpinnerWidth, top, x, top + kSpinnerHeight};
  return {x, top, x + kSpinnerWidth, top + kSpinnerHeight};
}

std::vector<SKLADBA_SPINNERU> CZelvarView::ComputeBottomSpinners(bool quiet) {
  std::vector<SKLADBA_SPINNERU> out;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  const bool found = quiet ? theApp.GetSelectedSewerQuiet(sewer, index) : theApp.GetSelectedSewer(sewer, index);
  if (!found || !sewer.HasLists()) return out;
  const auto& points = *sewer.points;
  // The first manhole of a sewer hanging on a parent is the parent's junction manhole: it is
  // stepped from the parent's profile.
  std::size_t start = 0;
  if (sewer.parentSewer != -1 && sewer.parentPoint != -1 && !points.empty() && points[0].kind != KIND_TANK &&
      points[0].kind != KIND_CONNECTION)
    start = 1;
  int sx = 0, sy = 0;
  if (m_host) m_host->GetScrollPosition(sx, sy);
  for (std::size_t i = start; i < m_manholes.size(); ++i) {
    const _SKLADBA_SACHTY_& drawn = m_manholes[i];
    const auto p = static_cast<std::size_t>(drawn.pointIndex);
    if (p >= points.size()) continue;
    SKLADBA_SPINNERU spinner;
    spinner.id = kSpinnerFirstId + static_cast<int>(i);
    spinner.sewer = index;
    spinner.point = drawn.pointIndex;
    spinner.station = points[p].station;
    spinner.side = 1;
    spinner.rect = SpinnerRect(drawn.leftFill, true, sx, sy);
    out.push_back(spinner);
    if (points[p].inflowLevel != 0.0) {
      spinner.side = 0;
      spinner.rect = SpinnerRect(drawn.rightFill, false, sx, sy);
      out.push_back(spinner);
    }
  }
  return out;
}

void CZelvarView::CreateBottomSpinners() {
  m_spinners = ComputeBottomSpinners(false);
  if (m_host) m_host->ShowSpinners(m_spinners);
}

void CZelvarView::DestroyBottomSpinners() {
  m_spinners.clear();
  if (m_host) m_host->ShowSpinners(m_spinners);
}

void CZelvarView::ResetBottomSpinners() {
  if (!m_bottomShiftMode) return;
  m_spinners = ComputeBottomSpinners(true);
  if (m_host) m_host->ShowSpinners(m_spinners);
}

void CZelvarView::PlaceBottomSpinners() {
  if (!m_bottomShiftMode || m_spinners.empty()) return;
  int sx = 0, sy = 0;
  if (m_host) m_host->GetScrollPosition(sx, sy);
  for (SKLADBA_SPINNERU& spinner : m_spinners) {
    const auto i = static_cast<std::size_t>(spinner.id - kSpinnerFirstId);
    if (i >= m_manholes.size()) continue;
    spinner.rect = spinner.side == 1 ? SpinnerRect(m_manholes[i].leftFill, true, sx, sy)
                                     : SpinnerRect(m_manholes[i].rightFill, false, sx, sy);
  }
  if (m_host) m_host->ShowSpinners(m_spinners);
}

void CZelvarView::StepManholeBottom(int spinnerIndex, int delta) {
  if (spinnerIndex < 0 || static_cast<std::size_t>(spinnerIndex) >= m_spinners.size()) return;
  const SKLADBA_SPINNERU spinner = m_spinners[static_cast<std::size_t>(spinnerIndex)];
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  // A spinner made for another sewer, or for a point that has moved or gone since, steps
  // nothing: the spinners are made again for the profile as it is.
  const auto& points = *sewer.points;
  const auto p = static_cast<std::size_t>(spinner.point);
  if (spinner.sewer != index || p >= points.size() || points[p].station != spinner.station) {
    CreateBottomSpinners();
    return;
  }
  CArray<SKLADBA_ZAVISLOST> pairs;
  CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, spinner.point, index, pairs);
  const int millimetres =
      m_shiftDown ? theApp.m_programParams.m_bottomStepLarge : theApp.m_programParams.m_bottomStepSmall;
  const double step = (delta < 0 ? -1.0 : 1.0) * millimetres * 0.001;
  for (const SKLADBA_ZAVISLOST& pair : pairs) {
    if (pair.sewer < 0 || static_cast<std::size_t>(pair.sewer) >= theApp.m_sewers.size()) continue;
    auto& list = *theApp.m_sewers[static_cast<std::size_t>(pair.sewer)].points;
    if (pair.point < 0 || static_cast<std::size_t>(pair.point) >= list.size()) continue;
    SKLADBA_SACHTA point = list[static_cast<std::size_t>(pair.point)];
    if (point.outflowLevel == 0.0) {
      double level = 0.0;
      theApp.InterpolateLevel(pair.sewer, u'P', point.station, level);
      point.outflowLevel = level;
    }
    if (spinner.side == 1) point.outflowLevel += step;
    else if (point.inflowLevel != 0.0) point.inflowLevel += step;
    list[static_cast<std::size_t>(pair.point)] = point;
  }
  if (CZelvarDoc* doc = theApp.m_pDocument) {
    // A run of steps of one spinner is one undo step of its own: the first step takes it, the
    // next ones bring it up to date while no other undo step, undo or redo came between.
    const SpinnerRun run{doc, doc->UndoSerial(), spinner.sewer, spinner.point, spinner.side};
    if (run == m_spinnerRun) doc->AmendUndoStep();
    else doc->SaveUndoStep();
    m_spinnerRun = run;
    m_spinnerRun.serial = doc->UndoSerial();
    CZelvarDoc::RefreshAllPanels(nullptr);
  } else {
    RebuildProfile(-1);
    ResetBottomSpinners();
  }
}
