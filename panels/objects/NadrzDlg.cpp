/*
 * Edits one tank as a set of texts and stores it either into its point in the sewer or, when
 * m_point is negative, as the packed list EapStrArray. OnInitDialog has to run first: it unpacks
 * that list, keeps a copy for OnCancel and remembers which tank was opened. Since the model can
 * change while the dialog is open, the tank is searched for again through FindTankIndex whenever
 * it is needed. StoreTank checks the texts before they are stored, and both OnApply and OnOK go
 * through it. Derived values, fill buttons, spin buttons and templates work on the texts alone; a
 * spin step then applies them.
 */
#include "panels/objects/NadrzDlg.h"

#include <cmath>

#include "app/LevelInput.h"
#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "panels/annotations/VzDlg.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgDamagedList = "Poškozený seznam EapStrArray";
// LevelsForFill formats whichever of the "Nádrž %s" messages applies with the tank's name as the
// only argument, so each of those it uses must keep exactly one %s.
const char* const kMsgNoRoof = "Nádrž %s nemá zadanou niveletu víka";
const char* const kMsgNoFloor = "Nádrž %s nemá zadanou niveletu dna";
const char* const kMsgNoStation = "Nádrž %s nemá zadané staničení";
const char* const kMsgNoOutflow = "Nádrž %s nemá zadanou niveletu odtoku";
const char* const kMsgNoInflow = "Nádrž %s nemá zadanou niveletu vtoku";
const char* const kMsgPointGone = "Nádrž %s už na stoce není, změny nelze uložit.";
const char* const kMsgCannotWrite = "Nemohu zapisovat do %s";
const char* const kMsgCannotRead = "Nemohu číst z %s";
const char* const kMsgReadOnly = "Soubor %s je pouze pro čtení, šablonu do něj nelze uložit.";
const char* const kMsgNoTemplate = "Soubor %s není šablona nádrže:\n%s.";
const char* const kTemplateFilterSave = "Soubory šablon (*.ndr5)|*.ndr5||";
const char* const kTemplateFilterOpen = "Soubory šablon (*.ndr5)|*.ndr5|Soubory šablon (*.ndr4)|*.ndr4||";

std::string Fixed3(double value) { return platform::FormatFixed(value, 3); }
// A derived value: empty for 0.
std::string Fixed3OrEmpty(double value) { return value == 0.0 ? std::string() : Fixed3(value); }

// A dimension text as a number for the derived values: a decimal comma counts, anything else
// that is no number is 0 (nothing is stored from here).
double Loose(const std::string& text) { return platform::AtoF(platform::CommaToPoint(text)); }

// Only the first character counts, so callers trim the text first. "+0.5" and "-2.5" are relative,
// "243.10" is an altitude.
bool IsRelative(const std::string& text) { return !text.empty() && (text[0] == '+' || text[0] == '-'); }

}  // namespace

// The position in this list is the value of m_type: UpdateDerivedValues treats 0 and 1 as
// rectangular and 2 and 3 as circular, so the order must not change.
const std::vector<std::string> CNadrzDlg::kTypeItems = {
    "0                 Nádrž, obdélníkový půdorys", "1                 Nádrž stávající, obdélníkový půdorys",
    "2                 Nádrž, kruhový půdorys", "3                 Nádrž stávající, kruhový půdorys"};
const std::vector<std::string> CNadrzDlg::kEntranceLineItems = {"T", "HTU", "UT"};

// The edit kind is read once, at construction, and decides for the dialog's whole life how OnOK
// and OnCancel finish.
CNadrzDlg::CNadrzDlg() : m_modal(theApp.m_editKind == 7) {}

// ---------------------------------------------------------------- opening

bool CNadrzDlg::OnInitDialog() {
  // The packed layout is: 0 type, 1 roof, 2 entrance line, 3 to 12 dimensions A to WIDTH, 13
  // outflow, 14 inflow, 15 J, 16 K, 17 to 20 the marks. With another length nothing is unpacked,
  // and m_damaged keeps StoreTank and OnCancel from writing anything back.
  if (EapStrArray.size() != kFieldCount) {
    platform::AfxMessageBox(kMsgDamagedList);
    m_damaged = true;
    return false;
  }
  // This copy is what OnCancel puts back, so it must stay as it was opened, whatever is applied
  // meanwhile.
  m_initialFields = EapStrArray;
  const auto& f = m_initialFields;
  m_type = platform::AtoI(f[0]);
  m_roof = platform::AtoI(f[1]);
  m_entranceLine = platform::AtoI(f[2]);
  // A field of 0 leaves its edit empty.
  auto put = [&](std::size_t field, std::string& text) {
    const double value = Loose(f[field]);
    text = value != 0.0 ? f[field] : std::string();
  };
  // J and K are not part of this run: in the packed list the two levels stand between WIDTH and J.
  for (int d = TankTemplate::A; d <= TankTemplate::WIDTH; ++d) put(3 + static_cast<std::size_t>(d), Dim(d));
  put(13, m_outflow);
  put(14, m_inflow);
  put(15, Dim(TankTemplate::J));
  put(16, Dim(TankTemplate::K));
  for (std::size_t m = 0; m < 4; ++m) {
    // Stored as position + 1; 0 (never set) and anything beyond 9 is no mark.
    const unsigned position = static_cast<unsigned>(platform::AtoI(f[17 + m]) - 1);
    m_marks[m] = position > 8u ? TankTemplate::kNoMark : static_cast<int>(position);
  }
  m_point = theApp.m_dialogPoint;
  // RememberTank reads m_point, so it has to follow the assignment above.
  RememberTank();
  m_levelLine = theApp.m_windowState.m_optionNadrzDlg;
  if (m_levelLine < 0 || m_levelLine > 2) m_levelLine = 0;
  // The texts must reach the controls before the two updates below, as each of them begins by
  // reading the controls back into the members.
  if (m_host) m_host->UpdateData(false);
  UpdateInterpolatedLevels();
  UpdateDerivedValues();
  return true;
}

void CNadrzDlg::RememberTank() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  // The sewer index stays -1 unless the point is really found, and FindTankIndex then reports no
  // tank. The sewer's name is kept beside its index, and the point's station and name beside
  // m_point, because an index alone can come to mean something else.
  m_sewer = -1;
  if (m_point < 0 || !theApp.GetSelectedSewerQuiet(sewer, s) || !sewer.points ||
      static_cast<std::size_t>(m_point) >= sewer.points->size())
    return;
  const SKLADBA_SACHTA& p = (*sewer.points)[static_cast<std::size_t>(m_point)];
  m_sewer = s;
  m_sewerName = platform::FixedTextUtf8(sewer.name);
  m_station = p.station;
  m_name = platform::FixedTextUtf8(p.name);
}

int CNadrzDlg::FindTankIndex() const {
  // In the sewer the dialog was opened on, whichever sewer is selected now: the point with the
  // tank's station and name (where it was, else wherever the list moved it); else the one tank
  // of that name (its station changed) or the one tank at that station (renamed).
  if (m_sewer < 0 || static_cast<std::size_t>(m_sewer) >= theApp.m_sewers.size()) return -1;
  const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(m_sewer)];
  // The index may now belong to another sewer, so the name has to agree as well.
  if (!sewer.points || platform::FixedTextUtf8(sewer.name) != m_sewerName) return -1;
  const auto& points = *sewer.points;
  const int count = static_cast<int>(points.size());
  auto at = [&](int i) -> const SKLADBA_SACHTA& { return points[static_cast<std::size_t>(i)]; };
  auto named = [&](int i) { return platform::FixedTextUtf8(at(i).name) == m_name; };
  auto placed = [&](int i) { return at(i).station == m_station; };
  // The remembered index is tried first; the scan after it finds the same station and name at a
  // different place in the list.
  if (m_point < count && named(m_point) && placed(m_point)) return m_point;
  for (int i = 0; i < count; ++i)
    if (named(i) && placed(i)) return i;
  // Two matching tanks count as none, because storing into a guessed one could overwrite the wrong
  // tank. If two tanks are now called "N1" and neither stands at the old station, the name gives
  // -1 and the search goes on by station.
  auto onlyTank = [&](auto&& matches) {
    int found = -1;
    for (int i = 0; i < count; ++i) {
      if (at(i).kind != KIND_TANK || !matches(i)) continue;
      if (found >= 0) return -1;
      found = i;
    }
    return found;
  };
  const int byName = onlyTank(named);
  return byName >= 0 ? byName : onlyTank(placed);
}

// A tank found by name or station alone updates the remembered index, station and name, so the
// next search starts from its present state. The pointer leads into the sewer's point list and is
// good only until that list changes.
SKLADBA_SACHTA* CNadrzDlg::FindTank() {
  const int index = FindTankIndex();
  if (index < 0) return nullptr;
  SKLADBA_SACHTA& tank = (*theApp.m_sewers[static_cast<std::size_t>(m_sewer)].points)[static_cast<std::size_t>(index)];
  m_point = index;
  m_station = tank.station;
  m_name = platform::FixedTextUtf8(tank.name);
  return &tank;
}

SKLADBA_SACHTA* CNadrzDlg::TankOrMessage() {
  SKLADBA_SACHTA* tank = FindTank();
  // A failed search leaves m_name as it was, so the message names the tank as it was last known.
  if (!tank) platform::AfxMessageBox(platform::StrFormat(kMsgPointGone, m_name.c_str()));
  return tank;
}

// Before the tank is in the sewer its station comes from the caller through m_dialogStation.
// Otherwise it is looked up afresh, and a tank that is gone gives kNoStation.
double CNadrzDlg::TankStation() const {
  if (m_point < 0) return theApp.m_dialogStation;
  const int index = FindTankIndex();
  return index >= 0 ? (*theApp.m_sewers[static_cast<std::size_t>(m_sewer)].points)[static_cast<std::size_t>(index)].station
                    : kNoStation;
}

std::string CNadrzDlg::TankName() const {
  if (m_point < 0) return theApp.m_dialogTitle;
  return m_name;
}

// ---------------------------------------------------------------- derived values

void CNadrzDlg::UpdateInterpolatedLevels() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  if (m_host && !m_host->UpdateData(true)) return;
  const double station = TankStation();
  // The outflow is taken at the tank's own station and the inflow at the far end, E + F + G
  // further on: station 100 with 1, 8 and 1 looks up 100 and 110. Where no level is found the text
  // is emptied, so an old value does not linger.
  const double length = Loose(Dim(TankTemplate::E)) + Loose(Dim(TankTemplate::F)) + Loose(Dim(TankTemplate::G));
  double level = 0.0;
  m_interpolatedOutflow = theApp.GetPipeInvertLevelAt(-1, station, level) ? Fixed3(level) : std::string();
  m_interpolatedInflow = theApp.GetPipeInvertLevelAt(-1, station + length, level) ? Fixed3(level) : std::string();
  if (m_host) m_host->UpdateData(false);
}

// For example A = 1, B = 2, C = 2, D = 1, E = 1, F = 8, G = 1 and width 4 give depths of 3, a
// length of 10 and a top length of 8 + 1.5 + 1.5 = 11. The rectangular volume is then 113.523.
void CNadrzDlg::UpdateDerivedValues() {
  if (m_host && !m_host->UpdateData(true)) return;
  const double a = Loose(Dim(TankTemplate::A)), b = Loose(Dim(TankTemplate::B)), c = Loose(Dim(TankTemplate::C));
  const double d = Loose(Dim(TankTemplate::D)), e = Loose(Dim(TankTemplate::E)), f = Loose(Dim(TankTemplate::F));
  const double g = Loose(Dim(TankTemplate::G)), w = Loose(Dim(TankTemplate::WIDTH));
  m_depthAB = Fixed3OrEmpty(a + b);
  m_depthCD = Fixed3OrEmpty(c + d);
  m_length = Fixed3OrEmpty(e + f + g);
  // The end walls slope outwards: G over the height B, E over the height C.
  const double top = f + (b > 0 ? g / b * (a + b) : 0.0) + (c > 0 ? e / c * (c + d) : 0.0);
  // When the depths at the two ends differ, the smaller one is used for the volume.
  const double h = std::min(a + b, c + d);
  double volume = 0.0;
  if (m_type == 0 || m_type == 1) {
    // The frustum between the top rectangle and the floor rectangle.
    volume = h / 3.0 * (top * w + f * w + std::sqrt(top * w * f * w));
  } else if (m_type == 2 || m_type == 3) {
    // In a circular tank the top length and F are diameters and the width plays no part. The
    // lengths 11 and 8 over a depth of 3 give 214.414.
    const double R = top / 2.0, r = f / 2.0;
    volume = 3.141592654 * h / 3.0 * (r * r + R * r + R * R);
  }
  // A shape that gives no volume (a negative product under the root) shows none.
  m_volume = std::isfinite(volume) ? Fixed3OrEmpty(volume) : std::string();
  if (m_host) m_host->UpdateData(false);
}

// ---------------------------------------------------------------- storing

std::vector<std::string> CNadrzDlg::Fields() const {
  // The order must mirror the unpacking in OnInitDialog and the indexes in PutFields; a field
  // added or moved here has to change in both of them and in kFieldCount.
  std::vector<std::string> f;
  f.push_back(platform::StrFormat("%d", m_type));
  f.push_back(platform::StrFormat("%d", m_roof));
  f.push_back(platform::StrFormat("%d", m_entranceLine));
  for (int d = TankTemplate::A; d <= TankTemplate::WIDTH; ++d) f.push_back(m_dims[static_cast<std::size_t>(d)]);
  f.push_back(m_outflow);
  f.push_back(m_inflow);
  f.push_back(m_dims[TankTemplate::J]);
  f.push_back(m_dims[TankTemplate::K]);
  // Marks are stored one higher so that 0 stays free for "never set"; no mark (8) is stored as 9.
  for (int mark : m_marks) f.push_back(platform::StrFormat("%d", mark + 1));
  return f;
}

// Checks nothing: the list must have all kFieldCount entries, as those from Fields and the copy
// kept at opening do. It overwrites the tank's fields together, which is why OnCancel can use it
// to undo several applies at once.
void CNadrzDlg::PutFields(const std::vector<std::string>& f, SKLADBA_SACHTA& p) {
  auto number = [&](std::size_t i) { return platform::AtoF(platform::CommaToPoint(f[i])); };
  p.tankType = platform::AtoI(f[0]);
  p.generateRoof = platform::AtoI(f[1]);
  p.inletExtension = platform::AtoI(f[2]);
  // The pointers follow packed fields 3 to 12, with the width last, not the order of the tank's
  // members.
  double* dims[] = {&p.tankA, &p.tankB, &p.tankC, &p.tankD, &p.tankE,
                    &p.tankF, &p.tankG, &p.tankH, &p.tankI, &p.tankWidth};
  for (std::size_t i = 0; i < 10; ++i) *dims[i] = number(3 + i);
  p.outflowLevel = number(13);
  p.inflowLevel = number(14);
  p.tankJ = number(15);
  p.tankK = number(16);
  for (std::size_t m = 0; m < 4; ++m) p.levelMarkPositions[m] = platform::AtoI(f[17 + m]);
}

bool CNadrzDlg::StoreTank() {
  if (m_damaged) return false;
  if (m_host && !m_host->UpdateData(true)) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  SKLADBA_SACHTA* tank = nullptr;
  // A tank that has gone is reported before the texts are looked at, and a negative m_point skips
  // the search because there is no point yet.
  if (m_point >= 0 && !(tank = TankOrMessage())) return false;
  const double station = tank ? tank->station : TankStation();
  // Every text must read as a number (a decimal comma counts); an empty one is 0.
  for (int d = 0; d < TankTemplate::kDimensionCount; ++d) {
    double value = 0.0;
    if (!ReadTypedNumber(Dim(d), value, ranges::kTankDimension)) return false;
    // The accepted text is kept with a decimal point, so "2,5" becomes "2.5" in the edit too.
    Dim(d) = platform::CommaToPoint(Dim(d));
  }
  double outflow = 0.0, inflow = 0.0;
  if (!ReadTypedNumber(m_outflow, outflow, ranges::kLevel) || !ReadTypedNumber(m_inflow, inflow, ranges::kLevel))
    return false;
  // "+0.5" or "-2.5": above or below the chosen line at the tank's station.
  if (IsRelative(platform::Trim(m_outflow)) && !theApp.AddReferenceLevelPipe(nullptr, station, outflow, m_levelLine))
    return false;
  if (IsRelative(platform::Trim(m_inflow)) && !theApp.AddReferenceLevelPipe(nullptr, station, inflow, m_levelLine))
    return false;
  // The levels are written back as altitudes without a sign, so a second apply does not add the
  // reference line once more.
  m_outflow = Fixed3(outflow);
  m_inflow = Fixed3(inflow);
  // The point or EapStrArray is written only here, after all texts have passed, so a refused one
  // leaves no half-stored tank.
  if (tank) PutFields(Fields(), *tank);
  else EapStrArray = Fields();
  if (m_host) m_host->UpdateData(false);
  return true;
}

void CNadrzDlg::Refresh() {
  CZelvarDoc::RefreshAllPanels(theApp.m_pNadrzePanel);
  if (platform::IsWindow(theApp.m_pNadrzePanel)) platform::SendMessage(theApp.m_pNadrzePanel, UWM_TANK_APPLIED);
}

void CNadrzDlg::OnApply() {
  // The derived values come first and are worked out from the texts as typed, so they are renewed
  // even when StoreTank then refuses something.
  UpdateInterpolatedLevels();
  UpdateDerivedValues();
  // With a negative m_point the tank exists only in EapStrArray, so there is nothing in the panels
  // to refresh.
  if (!StoreTank() || m_point < 0) return;
  Refresh();
}

void CNadrzDlg::OnOK() {
  // A refused store keeps the dialog open with what was typed.
  if (!StoreTank()) return;
  if (m_host) m_host->UpdateData(true);
  theApp.m_windowState.m_optionNadrzDlg = m_levelLine;
  if (m_modal) {
    // The undo step is saved after the tank has been stored. The other way of closing makes no
    // undo step here; it reports to the route panel, with 1 for OK and 2 for cancel.
    if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
    CZelvarDoc::RefreshAllPanels(theApp.m_pNadrzePanel);
    if (m_host) m_host->EndDialog(true);
    return;
  }
  if (m_host) m_host->EndDialog(true);
  platform::SendMessage(theApp.m_pRoutePanel, UWM_TANK_DLG_DONE, 1);
}

void CNadrzDlg::OnCancel() {
  // The mode is copied so that the last line does not have to read a member after EndDialog.
  const bool modal = m_modal;
  if (m_host) m_host->UpdateData(true);
  // With a damaged list m_initialFields was never filled, and PutFields would index into an empty
  // list.
  if (!m_damaged) {
    theApp.m_windowState.m_optionNadrzDlg = m_levelLine;
    if (m_point >= 0) {
      // The tank as it was when the dialog opened: what the applies stored goes, all of it.
      if (SKLADBA_SACHTA* tank = FindTank()) {
        PutFields(m_initialFields, *tank);
        CZelvarDoc::RefreshAllPanels(theApp.m_pNadrzePanel);
      }
    } else {
      EapStrArray = m_initialFields;
    }
  }
  if (m_host) m_host->EndDialog(false);
  if (!modal) platform::SendMessage(theApp.m_pRoutePanel, UWM_TANK_DLG_DONE, 2);
}

// ---------------------------------------------------------------- fill buttons

bool CNadrzDlg::LevelsForFill(const std::string& level, const char* missing, double& value, double& outflow,
                              double& inflow) {
  // `level` refers to the dialog's own member, so it holds the text typed last only after this
  // UpdateData; the test for empty must stay below it.
  if (m_host && !m_host->UpdateData(true)) return false;
  const std::string name = TankName();
  const char* fault = nullptr;
  // Only the first missing item is reported, in this order: the roof or floor level, the station,
  // the outflow, the inflow.
  if (platform::Trim(level).empty()) fault = missing;
  else if (TankStation() == kNoStation) fault = kMsgNoStation;
  else if (platform::Trim(m_outflow).empty()) fault = kMsgNoOutflow;
  else if (platform::Trim(m_inflow).empty()) fault = kMsgNoInflow;
  if (fault) {
    platform::AfxMessageBox(platform::StrFormat(fault, name.c_str()));
    return false;
  }
  if (!ReadTypedNumber(level, value, ranges::kLevel) || !ReadTypedNumber(m_outflow, outflow, ranges::kLevel) ||
      !ReadTypedNumber(m_inflow, inflow, ranges::kLevel))
    return false;
  // A negative level is a depth below the chosen line.
  return value >= 0.0 || theApp.AddReferenceLevelPipe(nullptr, TankStation(), value, m_levelLine);
}

void CNadrzDlg::OnFillRoofDimensions() {
  double roof = 0.0, outflow = 0.0, inflow = 0.0;
  if (!LevelsForFill(m_roofLevel, kMsgNoRoof, roof, outflow, inflow)) return;
  // A and D are the heights of the roof above the outflow and the inflow: a roof at 243.5 with
  // levels 240.2 and 240.4 gives 3.300 and 3.100.
  Dim(TankTemplate::A) = Fixed3(roof - outflow);
  Dim(TankTemplate::D) = Fixed3(roof - inflow);
  if (m_host) m_host->UpdateData(false);
}

void CNadrzDlg::OnFillFloorDimensions() {
  double floor = 0.0, outflow = 0.0, inflow = 0.0;
  if (!LevelsForFill(m_floorLevel, kMsgNoFloor, floor, outflow, inflow)) return;
  // B and C are the depths of the floor below the two levels: a floor at 238 with levels 240.2 and
  // 240.4 gives 2.200 and 2.400. Filled from the same levels, A + B and C + D both equal roof
  // minus floor.
  Dim(TankTemplate::B) = Fixed3(outflow - floor);
  Dim(TankTemplate::C) = Fixed3(inflow - floor);
  if (m_host) m_host->UpdateData(false);
}

void CNadrzDlg::OnTakeInterpolatedOutflow() {
  if (m_host && !m_host->UpdateData(true)) return;
  // The text is taken as it stands, so an interpolated level that was not found empties the
  // outflow; the inflow below behaves the same way.
  m_outflow = m_interpolatedOutflow;
  if (m_host) m_host->UpdateData(false);
}

void CNadrzDlg::OnTakeInterpolatedInflow() {
  if (m_host && !m_host->UpdateData(true)) return;
  m_inflow = m_interpolatedInflow;
  if (m_host) m_host->UpdateData(false);
}

void CNadrzDlg::OnPickMark(int mark) {
  // The marks can be picked only with a window, because the picker needs it as its owner. A
  // cancelled picker leaves the mark unchanged.
  if (mark < 0 || mark > 3 || !m_host || !m_host->UpdateData(true)) return;
  // The picker in tank mode: its ninth button is "no mark" (8).
  CVzDlg picker;
  picker.m_position = m_marks[static_cast<std::size_t>(mark)];
  picker.m_owner = m_host->DialogWindow();
  picker.m_alternativeCaption = true;
  if (DoModal(picker)) m_marks[static_cast<std::size_t>(mark)] = picker.m_position;
  m_host->UpdateData(false);
}

// ---------------------------------------------------------------- spin buttons

void CNadrzDlg::OnSpin(int control, int delta) {
  if (m_host && !m_host->UpdateData(true)) return;
  // One step is 0.001, and a positive delta moves things down: a delta of 5 turns an outflow of
  // 240.200 into 240.195.
  const double d = delta * 0.001;
  std::string& A = Dim(TankTemplate::A);
  std::string& B = Dim(TankTemplate::B);
  std::string& C = Dim(TankTemplate::C);
  std::string& D = Dim(TankTemplate::D);
  // The text goes through Loose, so an empty one counts as 0 and the result has three decimals.
  auto move = [](std::string& text, double by) { text = Fixed3(Loose(text) + by); };
  switch (control) {
    case IDC_NADRZ_SPIN_OUTFLOW:
      move(m_outflow, -d);
      // Roof and floor follow from the level as outflow + A and outflow - B. When the outflow
      // drops, A grows and B shrinks by the same amount, which holds both in place; without the
      // correction they move along with the outflow.
      if (m_correctDimensions) {
        move(A, d);
        move(B, -d);
      }
      break;
    case IDC_NADRZ_SPIN_INFLOW:
      move(m_inflow, -d);
      if (m_correctDimensions) {
        move(C, -d);
        move(D, d);
      }
      break;
    case IDC_NADRZ_SPIN_ROOF:
      // With the levels moved too, B and C shrink by the same step, so the floor stays and roof
      // and levels go down together. Otherwise only A and D change, and the levels and floor stay.
      if (m_moveLevelsToo) {
        move(m_outflow, -d);
        move(m_inflow, -d);
        move(B, -d);
        move(C, -d);
      } else {
        move(A, -d);
        move(D, -d);
      }
      break;
    case IDC_NADRZ_SPIN_FLOOR:
      // The counterpart of the roof: either the levels go down with the floor while A and D grow
      // to hold the roof, or B and C alone take the floor down.
      if (m_moveLevelsToo) {
        move(m_outflow, -d);
        move(m_inflow, -d);
        move(A, d);
        move(D, d);
      } else {
        move(B, d);
        move(C, d);
      }
      break;
    case IDC_NADRZ_SPIN_TANK:
      // Moving the levels with unchanged dimensions shifts the whole tank. Otherwise the levels
      // stay, and roof and floor pass by them in the same direction.
      if (m_moveLevelsToo) {
        move(m_outflow, -d);
        move(m_inflow, -d);
      } else {
        move(A, -d);
        move(D, -d);
        move(B, d);
        move(C, d);
      }
      break;
    // An unknown control returns before the apply below, so nothing is stored for it.
    default: return;
  }
  if (m_host) m_host->UpdateData(false);
  // Each step is applied at once and goes through the same checks as typed values.
  OnApply();
}

// ---------------------------------------------------------------- templates

namespace {

// The file dialog of a template: it starts at the template path, or in the project folder when
// there is none yet (the folder as it stands: a network path keeps its leading "//").
platform::FileDialogRequest TemplateRequest(bool open, std::string& path) {
  // `path` is the dialog's m_templatePath, so a cancelled file dialog leaves the "*.ndr5" mask in
  // it. The test for '*' recognises that and starts from the project folder again.
  if (path.empty() || path.find('*') != std::string::npos)
    path = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.ndr5");
  platform::FileDialogRequest request;
  request.open = open;
  request.filter = open ? kTemplateFilterOpen : kTemplateFilterSave;
  request.defaultExtension = "ndr5";
  request.initialPath = path;
  request.overwritePrompt = !open;
  return request;
}

}  // namespace

void CNadrzDlg::OnSaveTemplate() {
  if (m_host && !m_host->UpdateData(true)) return;
  const platform::FileDialogRequest request = TemplateRequest(false, m_templatePath);
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  if (m_host) m_host->BringParentToTop();
  if (!chosen) return;
  m_templatePath = *chosen;
  // A template holds only what can be reused for another tank: type, roof, dimensions and marks.
  // The outflow, the inflow and the entrance line are not saved.
  TankTemplate tank;
  tank.type = m_type;
  tank.roof = m_roof;
  tank.dimensions = m_dims;
  tank.marks = m_marks;
  // Written whole or not at all, through a link, never over a read-only file.
  switch (platform::WriteFileSafely(m_templatePath, WriteTankTemplate5(tank))) {
    case platform::WriteResult::Written: break;
    case platform::WriteResult::ReadOnly:
      platform::AfxMessageBox(platform::StrFormat(kMsgReadOnly, m_templatePath.c_str()));
      break;
    default: platform::AfxMessageBox(platform::StrFormat(kMsgCannotWrite, m_templatePath.c_str())); break;
  }
}

void CNadrzDlg::OnLoadTemplate() {
  if (m_host && !m_host->UpdateData(true)) return;
  // The panels stay where they are around this one.
  const auto chosen = platform::host().FileDialog(TemplateRequest(true, m_templatePath));
  if (!chosen) return;
  m_templatePath = *chosen;
  const std::string extension = platform::FileNameOf(m_templatePath);
  // The dot is searched for in the file name only, so a dot in a folder name is not mistaken for
  // an extension. The extension alone picks the reader; a name without one goes to ReadTemplate4.
  const std::size_t dot = extension.rfind('.');
  if (dot != std::string::npos && extension.substr(dot).find("ndr5") != std::string::npos) ReadTemplate5(m_templatePath);
  else ReadTemplate4(m_templatePath);
  // Only the texts on the screen change here; the tank itself takes the template with the next
  // apply or OK.
  if (m_host) m_host->UpdateData(false);
}

namespace {

// The template of a file into the dialog's members; the messages of a failure.
bool LoadTemplate(const std::string& path, bool unicode, TankTemplate& tank) {
  std::string bytes;
  // A folder is refused with the same message as a file that is missing or cannot be read.
  if (!platform::FileExists(path) || platform::IsDirectory(path) || !platform::ReadWholeFile(path, bytes)) {
    platform::AfxMessageBox(platform::StrFormat(kMsgCannotRead, path.c_str()));
    return false;
  }
  std::string reason;
  const bool read = unicode ? ReadTankTemplate5(bytes, tank, reason) : ReadTankTemplate4(bytes, tank, reason);
  if (!read) platform::AfxMessageBox(platform::StrFormat(kMsgNoTemplate, path.c_str(), reason.c_str()));
  return read;
}

}  // namespace

bool CNadrzDlg::ReadTemplate5(const std::string& path) {
  // The template is read into a local first, so a failed read leaves the dialog's values as they
  // were. ReadTemplate4 does the same.
  TankTemplate tank;
  if (!LoadTemplate(path, true, tank)) return false;
  m_type = tank.type;
  m_roof = tank.roof;
  m_dims = tank.dimensions;
  m_marks = tank.marks;
  return true;
}

bool CNadrzDlg::ReadTemplate4(const std::string& path) {
  TankTemplate tank;
  if (!LoadTemplate(path, false, tank)) return false;
  m_type = tank.type;
  m_roof = tank.roof;
  m_dims = tank.dimensions;
  // The older templates have no level marks.
  m_marks = {TankTemplate::kNoMark, TankTemplate::kNoMark, TankTemplate::kNoMark, TankTemplate::kNoMark};
  return true;
}

void InstallTankDialogCell() {
  // The 7 must agree with the edit kind tested in the constructor; otherwise the dialog would
  // close by reporting to the route panel instead of as a modal one.
  theApp.m_cellDetailDialogs[7] = [](CellDetailIo&) {
    // Made while the edit kind is 7: the modal dialog on the packed tank.
    CNadrzDlg dialog;
    return DoModal(dialog);
  };
}
