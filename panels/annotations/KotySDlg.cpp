/*
 * Edits the two levels of a vertical dimension and its type, and registers both dialogs as cell
 * editors. Levels live as text in the edits; steps and OK turn them into whole millimetres, which
 * Send passes to the owner when the dialog belongs to a row. Snapping computes a level from the
 * pipe, wall, sleeve and bedding at the station and changes the text alone. The registered
 * functions copy the cell's values into a dialog and back only when it was accepted.
 */
#include "panels/annotations/KotySDlg.h"

#include <algorithm>
#include <cmath>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"

const std::vector<std::string>& CKotySPolohaDlg::SnapLines() {
  // The positions are the line numbers that ComputeSnapLevel switches on, so the order must match
  // there.
  static const std::vector<std::string> lines = {
      "Terén", "HTU", "UT", "Horní hrana chráničky", "Horní hrana potrubí", "Osa potrubí", "Dno potrubí",
      "Dno chráničky", "Dno rýhy"};
  return lines;
}

std::string CKotySPolohaDlg::Title() const { return platform::StrFormat("Kóta na staničení: %.3f", m_station); }

bool CKotySPolohaDlg::OnStep(int which, int steps) {
  double level = 0.0;
  if (!ReadTypedNumber(Edit(which), level)) return false;
  // To the nearest millimetre: 1.001 m is 1000.9999... mm in floating point.
  const long millimetres = std::lround(level * 1000.0) + steps;
  Edit(which) = platform::StrFormat("%.3f", millimetres / 1000.0);
  if (m_row != -1) Send(which, millimetres);
  return true;
}

void CKotySPolohaDlg::OnSnap(int which, int line) {
  double level = 0.0;
  // Nothing is sent here; the owner hears of a snapped level with the next step or with OK.
  if (ComputeSnapLevel(line, level)) Edit(which) = platform::StrFormat("%.3f", level);
}

bool CKotySPolohaDlg::OnOK() {
  double upper = 0.0, lower = 0.0;
  // Both edits are read before either is sent, so a bad lower level does not leave the upper one
  // applied alone.
  if (!ReadTypedNumber(m_upper, upper) || !ReadTypedNumber(m_lower, lower)) return false;
  if (m_row != -1) {
    Send(0, std::lround(upper * 1000.0));
    Send(1, std::lround(lower * 1000.0));
  }
  return true;
}

void CKotySPolohaDlg::Send(int which, long millimetres) const {
  if (!platform::IsWindow(m_owner)) return;
  // The level goes through a signed 32-bit value, so one below zero keeps its bit pattern and the
  // receiver must read it back as signed.
  platform::SendMessage(m_owner, which == 0 ? UWM_VDIM_SET_UPPER : UWM_VDIM_SET_LOWER,
                        static_cast<std::uint32_t>(static_cast<int32_t>(millimetres)), m_row);
}

bool CKotySPolohaDlg::ComputeSnapLevel(int line, double& level) const {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, s)) return false;
  if (line >= 0 && line <= 2) return theApp.InterpolateLevel(s, u"THU"[line], m_station, level);
  if (line < 3 || line > 8) return false;
  double invert = 0.0;
  // Without an invert none of the remaining lines can be placed. The other values count as 0 when
  // they are not found.
  if (!theApp.InterpolateLevel(s, u'P', m_station, invert)) return false;
  int dn = 0, sleeve = 0;
  double wall = 0.0, bedding = 0.0;
  if (!theApp.GetPipeDnAt(s, m_station, dn)) dn = 0;
  if (!theApp.GetPipeWallThicknessAt(s, m_station, wall)) wall = 0.0;
  if (!theApp.GetBeddingThicknessAt(s, m_station, bedding)) bedding = 0.0;
  if (!theApp.GetSleeveDnAt(s, m_station, sleeve)) sleeve = 0;
  // From a diameter in millimetres to a radius in metres: 300 gives 0.15.
  const double r = dn * 0.0005;
  // With the diameter given as the outer one, the pipe's inside is the wall smaller.
  const double inner = sewer.drawing.m_diameterLabelStyle == 1 ? r - wall : r;
  // The sleeve is taken as concentric with the pipe. With invert 200, inner radius 0.15 and a
  // sleeve of 500 the gap is 0.10, so the sleeve reaches from 199.90 to 200.40 around the axis at
  // 200.15. Without a sleeve the gap is 0 and its two lines fall on the pipe's inside top and
  // invert.
  const double sleeveGap = sleeve != 0 ? sleeve * 0.0005 - inner : 0.0;
  switch (line) {
    case 3: level = invert + 2 * inner + sleeveGap; break;
    case 4: level = invert + 2 * inner + wall; break;
    case 5: level = invert + inner; break;
    case 6: level = invert - wall; break;
    case 7: level = invert - sleeveGap; break;
    default: level = invert - bedding; break;
  }
  return true;
}

void CKotySTypDlg::OnType(int type) { m_type = std::clamp(type, 0, kTypes - 1); }

int DimensionTypeOf(const std::string& text) {
  const int type = platform::AtoI(text);
  // A number out of range falls back to 0 here, whereas OnType moves it to the nearest end: 9
  // gives 0 here and 5 there.
  return type < 0 || type >= CKotySTypDlg::kTypes ? 0 : type;
}

void InstallVerticalDimensionCells() {
  theApp.m_cellDetailDialogs[12] = [](CellDetailIo& io) {
    CKotySPolohaDlg dialog;
    dialog.m_station = io.number;
    dialog.m_upper = io.text1;
    dialog.m_lower = io.text2;
    dialog.m_row = io.integer1;
    dialog.m_which = io.integer2;
    dialog.m_owner = io.owner;
    if (!DoModal(dialog)) return false;
    io.text1 = dialog.m_upper;
    io.text2 = dialog.m_lower;
    return true;
  };
  theApp.m_cellDetailDialogs[13] = [](CellDetailIo& io) {
    CKotySTypDlg picker;
    picker.m_type = std::clamp(io.position, 0, CKotySTypDlg::kTypes - 1);
    picker.m_owner = io.owner;
    if (!DoModal(picker)) return false;
    io.position = picker.m_type;
    return true;
  };
}
