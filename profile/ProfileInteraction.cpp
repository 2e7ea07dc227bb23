// How the profile view answers the mouse and the keyboard: the window zoom, panning with the
// left or the middle button, the wheel, a click selecting its station in the panels, a
// double-click opening the panels and dialogs of what lies at its station, and the points the
// measuring tool picks. Positions travel between three spaces: device pixels of the whole sheet
// (client point + scroll position), paper millimetres (the working data) and the profile's
// stations and levels.
#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "profile/Mereni.h"
#include "profile/ProfileView.h"

namespace {

// A double-click finds what lies at its station within this distance (m), exclusive.
constexpr double kDoubleClickTolerance = 0.006;
// The wheel's zoom step and the largest zoom it reaches.
constexpr double kWheelZoomStep = 0.2;
constexpr double kMaxWheelZoom = 12.0;

PixelRect Normalised(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

bool Near(double a, double b) { return std::fabs(a - b) < kDoubleClickTolerance; }

// The first record of a list whose station is at s.
template <class T>
int FindAt(const CArray<T>& list, double s) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Near(StationOf(list[i]), s)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- the three spaces

double CZelvarView::DatumReference(double station) const {
  double left = 0.0, right = 0.0;
  return FindDatumPlane(station, left, right) ? right : 0.0;
}

SKLADBA_BODU_MERENI CZelvarView::DeviceToProfilePoint(int deviceX, int deviceY) {
  SKLADBA_BODU_MERENI p;
  p.x = deviceX;
  p.y = deviceY;
  const double s = m_entity.ComputeScale();
  if (!(s > 0.0)) return p;
  p.paperX = deviceX / s;
  p.paperY = (m_entity.m_clientHeightD * theApp.m_zoom - deviceY) / s;
  p.station = (p.paperX - m_xOrigin) / m_kx;
  p.level = (p.paperY - m_yCursor) / m_ky + DatumReference(p.station);
  return p;
}

void CZelvarView::PaperToDevice(double paperX, double paperY, int& deviceX, int& deviceY) {
  const double s = m_entity.ComputeScale();
  deviceX = DeviceCoord(s * paperX);
  deviceY = DeviceCoord(m_entity.m_clientHeightD * theApp.m_zoom - s * paperY);
}

SKLADBA_BODU_MERENI CZelvarView::ProfileToDevicePoint(double station, double level) {
  SKLADBA_BODU_MERENI p;
  p.station = station;
  p.level = level;
  p.paperX = station * m_kx + m_xOrigin;
  p.paperY = (level - DatumReference(station)) * m_ky + m_yCursor;
  PaperToDevice(p.paperX, p.paperY, p.x, p.y);
  return p;
}

bool CZelvarView::HitTestStation(double x, double y, int& index) const {
  index = -1;
  long low = 0, high = static_cast<long>(m_stationLabels.size()) - 1;
  while (low <= high) {
    const long middle = (low + high) / 2;
    const SKLADBA_STANICENI& label = m_stationLabels[static_cast<std::size_t>(middle)];
    const SKLADBA_BODU_2D &c0 = label.rect[0], &c1 = label.rect[1], &c3 = label.rect[3];
    if (y < c0.y || y > c1.y) return false;
    if (c3.x <= x && x <= c0.x) {
      index = static_cast<int>(middle);
      return true;
    }
    if (x < c3.x) high = middle - 1;
    else low = middle + 1;
  }
  return false;
}

double CZelvarView::ClickStation(double labelStation) {
  // To the nearest centimetre on both sides of zero.
  return std::round(labelStation * 100.0) * 0.01;
}

// ---------------------------------------------------------------- mouse

ProfileCursor CZelvarView::CursorAt(int x, int y) {
  if (m_zoomWindowMode != 0) return ProfileCursor::ZoomWindow;
  if (m_panMode != 0) return ProfileCursor::Pan;
  int sx = 0, sy = 0;
  if (m_host) m_host->GetScrollPosition(sx, sy);
  const SKLADBA_BODU_MERENI p = DeviceToProfilePoint(sx + x, sy + y);
  int label = -1;
  if (HitTestStation(p.paperX, p.paperY, label)) return ProfileCursor::StationLabel;
  if (m_pickState1 == 1 || m_pickState2 == 1) return ProfileCursor::MeasurePick;
  return ProfileCursor::Arrow;
}

void CZelvarView::OnMouseMove(int x, int y) {
  if (!m_host) return;
  if (m_zoomWindowMode == 2) {
    m_zoomRectPrev = m_zoomRect;
    m_zoomRect = Normalised(m_zoomCorner[0], m_zoomCorner[1], x, y);
    m_zoomRectVisible = true;
    m_host->ShowZoomBand(m_zoomRect, true);
  }
  if (m_panMode == 2) {
    int sx = 0, sy = 0;
    m_host->GetScrollPosition(sx, sy);
    // At zoom 1 the sheet fits the height: the view moves only sideways.
    const int newX = sx + (m_panAnchor[0] - x);
    const int newY = theApp.m_zoom > 1.0 ? sy + (m_panAnchor[1] - y) : 0;
    m_host->ScrollTo(newX, newY);
    m_panAnchor[0] = x;
    m_panAnchor[1] = y;
    PlaceBottomSpinners();
  }
  m_host->SetCursorShape(CursorAt(x, y));
}

void CZelvarView::OnLButtonDown(int x, int y) {
  if (!m_host) return;
  if (m_zoomWindowMode == 1) {
    m_zoomWindowMode = 2;
    m_zoomCorner[0] = x;
    m_zoomCorner[1] = y;
    m_zoomRect = m_zoomRectPrev = PixelRect{x, y, x, y};
    return;
  }
  if (m_zoomWindowMode == 2) {
    FinishZoomWindow(x, y);
    return;
  }
  if (m_panMode == 1) {
    m_panMode = 2;
    m_panAnchor[0] = x;
    m_panAnchor[1] = y;
    return;
  }
  if (m_panMode == 2) {
    m_panMode = 1;
    return;
  }
  if (m_pickState1 == 1) PickPoint(m_measureFirst, m_pickState1, x, y);
  else if (m_pickState2 == 1) PickPoint(m_measureSecond, m_pickState2, x, y);
}

void CZelvarView::FinishZoomWindow(int x, int y) {
  m_zoomWindowMode = 0;
  // The band reaches the point of the second click, whether or not the mouse moved between.
  const PixelRect band = Normalised(m_zoomCorner[0], m_zoomCorner[1], x, y);
  m_zoomRect = m_zoomRectPrev = PixelRect{};
  m_zoomRectVisible = false;
  m_host->ShowZoomBand(band, false);
  m_host->SetCursorShape(ProfileCursor::Arrow);
  if (band.Width() <= 0 || band.Height() <= 0) return;
  int cw = 0, ch = 0, sx = 0, sy = 0;
  m_host->GetClientSize(cw, ch);
  m_host->GetScrollPosition(sx, sy);
  const double z = theApp.m_zoom;
  const double zoom = z * std::min(static_cast<double>(cw) / band.Width(), static_cast<double>(ch) / band.Height());
  theApp.m_zoom = zoom;
  Invalidate();
  UpdateScrollSizes();
  m_host->ScrollTo(DeviceCoord((band.left + sx) / z * zoom), DeviceCoord((band.top + sy) / z * zoom));
  PlaceBottomSpinners();
}

void CZelvarView::OnLButtonUp(int x, int y) {
  if (m_dblClickPending || !m_host) return;
  int sx = 0, sy = 0;
  m_host->GetScrollPosition(sx, sy);
  const SKLADBA_BODU_MERENI p = DeviceToProfilePoint(sx + x, sy + y);
  int label = -1;
  if (!HitTestStation(p.paperX, p.paperY, label)) return;
  theApp.m_selectStation = ClickStation(m_stationLabels[static_cast<std::size_t>(label)].station);
  theApp.ForEachPanel([](platform::Window* panel) { platform::SendMessage(panel, UWM_SELECT_STATION_ROW); }, false);
}

void CZelvarView::OnLButtonDblClk(int x, int y) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, index) || !sewer.HasLists() || !m_host) return;
  int sx = 0, sy = 0;
  m_host->GetScrollPosition(sx, sy);
  const SKLADBA_BODU_MERENI p = DeviceToProfilePoint(sx + x, sy + y);
  m_openedPanels.clear();
  int label = -1;
  if (!HitTestStation(p.paperX, p.paperY, label)) return;
  const double s = m_stationLabels[static_cast<std::size_t>(label)].station;
  theApp.m_selectStation = kNoStation;

  // Opens a panel so that it shows whatever state its toggle was in; the station it selects.
  auto open = [&](int slot, double station) {
    platform::Window* panel = hooks.openPanel ? hooks.openPanel(slot) : nullptr;
    if (!platform::IsWindow(panel)) return;
    if (std::find(m_openedPanels.begin(), m_openedPanels.end(), panel) == m_openedPanels.end())
      m_openedPanels.push_back(panel);
    theApp.m_selectStation = station;
  };

  // 1. Parallel runs: the first with a row at the station.
  const auto& runs = *sewer.parallels;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int rows = runs[r].VertexCount();
    int row = -1;
    for (int v = 0; v < rows && row < 0; ++v)
      if (Near(runs[r].vertices[v].station, s)) row = v;
    if (row < 0) continue;
    theApp.m_editRow = static_cast<int32_t>(r);
    if (hooks.runParallelRunDialog) hooks.runParallelRunDialog(static_cast<int>(r), row);
    break;
  }
  // 2. Sleeves: one that starts here, else one that ends here; the panel selects its start.
  const auto& sleeves = *sewer.sleeves;
  int sleeve = FindAt(sleeves, s);
  double sleeveStart = s;
  if (sleeve < 0) {
    for (std::size_t i = 0; i < sleeves.size() && sleeve < 0; ++i)
      if (Near(sleeves[i].station + sleeves[i].length, s)) sleeve = static_cast<int>(i);
    if (sleeve >= 0) sleeveStart = s - sleeves[static_cast<std::size_t>(sleeve)].length;
  }
  if (sleeve >= 0) open(SLOT_CHRANICKY, sleeveStart);
  // 3. The stretches that the vertical dimensions carry.
  const ProgramParams& params = theApp.m_programParams;
  if (params.m_labelCadastre && FindAt(*sewer.cadastres, s) >= 0) open(SLOT_KATASTRY, s);
  if (params.m_labelSurfaces && FindAt(*sewer.surfaces, s) >= 0) open(SLOT_POVRCHY, s);
  if (params.m_labelParcels && FindAt(*sewer.parcels, s) >= 0) open(SLOT_PARCELY, s);
  // 4. Crossings.
  if (FindAt(*sewer.crossings, s) >= 0) open(SLOT_KRIZENI, s);
  // 5. A tank that ends here: its dialog.
  const auto& points = *sewer.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SKLADBA_SACHTA& t = points[i];
    if (t.kind != KIND_TANK || !Near(t.station + t.tankE + t.tankF + t.tankG, s)) continue;
    theApp.m_editKind = 7;
    theApp.PackTankForDialog(static_cast<int>(i));
    if (theApp.HasCellDetailDialog(7)) {
      CellDetailIo io;
      const CellDetailRunner run = theApp.m_cellDetailDialogs[7];
      run(io);
    }
    break;
  }
  // 6. Route points.
  if (FindAt(*sewer.route, s) >= 0) open(SLOT_TRASA, s);
  // 7. Objects: their material and bedding, and the panel of their kind.
  const int object = FindAt(points, s);
  if (object >= 0) {
    open(SLOT_MATERIAL, s);
    open(SLOT_ULOZENI, s);
    switch (points[static_cast<std::size_t>(object)].kind) {
      case KIND_MANHOLE: open(SLOT_SACHTY, s); break;
      case KIND_TANK: open(SLOT_NADRZE, s); break;
      case KIND_CONNECTION: open(SLOT_PRIPOJKY, s); break;
      default: break;
    }
  }
  if (!m_openedPanels.empty()) {
    // The panels select the station once they have read their data.
    m_dblClickPending = true;
    m_host->SetTimer(kTimerSelectRows);
  }
}

void CZelvarView::OnMButtonDown(int x, int y) {
  m_panMode = 2;
  m_panAnchor[0] = x;
  m_panAnchor[1] = y;
  if (m_host) m_host->SetCursorShape(ProfileCursor::Pan);
  if (m_fixedLegendShown) {
    m_fixedLegendShown = false;
    Invalidate();
  }
}

void CZelvarView::OnMButtonUp() {
  EndModes();
  m_fixedLegendShown = theApp.m_windowState.m_fixedLegend != 0;
  if (m_fixedLegendShown) Invalidate();
}

void CZelvarView::OnEscape() { EndModes(); }

void CZelvarView::EndModes() {
  if (m_zoomWindowMode == 2 && m_host) m_host->ShowZoomBand(m_zoomRect, false);
  m_zoomWindowMode = 0;
  m_panMode = 0;
  m_zoomRect = m_zoomRectPrev = PixelRect{};
  m_zoomRectVisible = false;
  if (m_host) m_host->SetCursorShape(ProfileCursor::Arrow);
  Invalidate();
  if (m_pickState1 != 0 || m_pickState2 != 0) {
    m_pickState1 = m_pickState2 = 0;
    m_measureFirst = m_measureSecond = SKLADBA_BODU_MERENI{};
    // The tool shows the cleared values.
    if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_PICKED);
  }
}

bool CZelvarView::OnMouseWheel(int delta, int x, int y) {
  const double z = theApp.m_zoom;
  const double zoom = delta < 0 ? z - kWheelZoomStep : z + kWheelZoomStep;
  if (zoom < 1.0) {
    OnZoom(1.0);
    return true;
  }
  ScrollKeepingPoint(std::min(zoom, kMaxWheelZoom), x, y);
  return true;
}

// A new zoom that keeps the paper point under the client point where it is.
void CZelvarView::ScrollKeepingPoint(double zoom, int x, int y) {
  const double z = theApp.m_zoom;
  int sx = 0, sy = 0;
  if (m_host) m_host->GetScrollPosition(sx, sy);
  theApp.m_zoom = zoom;
  Invalidate();
  UpdateScrollSizes();
  if (m_host) m_host->ScrollTo(DeviceCoord((x + sx) / z * zoom - x), DeviceCoord((y + sy) / z * zoom - y));
  PlaceBottomSpinners();
}

// ---------------------------------------------------------------- measuring picks

CMereni* CZelvarView::MeasuringTool() const {
  return platform::IsWindow(theApp.m_pMereni) ? dynamic_cast<CMereni*>(theApp.m_pMereni) : nullptr;
}

void CZelvarView::OnMeasurePickFirst() {
  m_measureFirst = SKLADBA_BODU_MERENI{};
  m_pickState1 = 1;
  if (m_host) m_host->SetCursorShape(ProfileCursor::MeasurePick);
  Invalidate();
}

void CZelvarView::OnMeasurePickSecond() {
  m_measureSecond = SKLADBA_BODU_MERENI{};
  m_pickState2 = 1;
  if (m_host) m_host->SetCursorShape(ProfileCursor::MeasurePick);
  Invalidate();
}

void CZelvarView::OnMeasureEnd() {
  m_pickState1 = m_pickState2 = 0;
  m_measureFirst = m_measureSecond = SKLADBA_BODU_MERENI{};
  if (m_host) m_host->SetCursorShape(ProfileCursor::Arrow);
  Invalidate();
}

void CZelvarView::PickPoint(SKLADBA_BODU_MERENI& point, int& state, int x, int y) {
  int sx = 0, sy = 0;
  m_host->GetScrollPosition(sx, sy);
  state = 2;
  if (CMereni* tool = MeasuringTool()) tool->BringToTop();
  point = DeviceToProfilePoint(sx + x, sy + y);
  SnapPick(point);
  Invalidate();
  if (m_pickState1 == 2 && m_pickState2 == 2) {
    if (platform::IsWindow(theApp.m_pMereni)) platform::SendMessage(theApp.m_pMereni, UWM_MEASURE_PICKED);
    m_host->SetCursorShape(ProfileCursor::Arrow);
  }
}

bool CZelvarView::SnapPick(SKLADBA_BODU_MERENI& point) {
  CMereni* tool = MeasuringTool();
  if (!tool || !tool->m_snap || tool->m_snapPoints.empty()) return false;
  const int half = static_cast<int>(theApp.m_programParams.m_pickTargetSize * 0.5);
  for (SKLADBA_MAGNETU_MERENI& m : tool->m_snapPoints) {
    // The squares as they stand for the present zoom and scroll.
    const SKLADBA_BODU_MERENI d = ProfileToDevicePoint(m.station, m.level);
    m.x = d.x;
    m.y = d.y;
    m.square = {d.x - half, d.y - half, d.x + half, d.y + half};
    if (point.x < m.square.left || point.x > m.square.right || point.y < m.square.top || point.y > m.square.bottom)
      continue;
    point = d;
    return true;
  }
  return false;
}

void CZelvarView::DrawPickMarker(ScreenDevice* dc, const SKLADBA_BODU_MERENI& point) {
  const double x = point.paperX, y = point.paperY;
  auto line = [&](double x1, double y1, double x2, double y2) {
    g_drawX[0] = x1;
    g_drawY[0] = y1;
    g_drawX[1] = x2;
    g_drawY[1] = y2;
    m_entity.DrawPolyline(dc, LAYER_ROVINA_L, 2);
  };
  line(x - 1, y, x + 1, y);
  line(x, y - 1, x, y + 1);
  const double outline[7][2] = {{4, 3}, {1.6, 0.6}, {0.6, 1.6}, {3, 4}, {5.4, 1.6}, {4.4, 0.6}, {3, 2}};
  for (int i = 0; i < 7; ++i) {
    g_drawX[i] = x + outline[i][0];
    g_drawY[i] = y + outline[i][1];
  }
  m_entity.DrawPolyline(dc, LAYER_ROVINA_L, 7);
  const double strokes[4][4] = {{2.08, 1.08, 1.37, 1.79}, {2.56, 1.56, 1.85, 2.27},
                                {3.04, 2.04, 2.33, 2.75}, {3.52, 2.52, 2.81, 3.23}};
  for (const auto& st : strokes) line(x + st[0], y + st[1], x + st[2], y + st[3]);
}

void CZelvarView::DrawSnapSquares(ScreenDevice* dc) {
  CMereni* tool = MeasuringTool();
  if (!dc || !tool || !tool->m_snap) return;
  const int half = static_cast<int>(theApp.m_programParams.m_pickTargetSize * 0.5);
  dc->SelectPen(PEN_SOLID, 1, {255, 0, 0});
  for (SKLADBA_MAGNETU_MERENI& m : tool->m_snapPoints) {
    const SKLADBA_BODU_MERENI d = ProfileToDevicePoint(m.station, m.level);
    m.x = d.x;
    m.y = d.y;
    m.paperX = d.paperX;
    m.paperY = d.paperY;
    m.square = {d.x - half, d.y - half, d.x + half, d.y + half};
    dc->MoveTo(m.square.left, m.square.top);
    dc->LineTo(m.square.right, m.square.top);
    dc->LineTo(m.square.right, m.square.bottom);
    dc->LineTo(m.square.left, m.square.bottom);
    dc->LineTo(m.square.left, m.square.top);
  }
}
