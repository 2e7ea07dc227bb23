/*
 * Moves settings between the text fields and check states of two property sheets and the stored
 * parameters. Load turns stored values into page fields, and Store parses them back, refusing bad
 * numbers with a message and the focus on the field. Drawing pages work on a copy of the selected
 * sewer that goes back through SetSewer, while program pages write straight into the parameters,
 * window state and layer table of theApp. A sheet checks its shown pages before it applies them,
 * and a page that applies asks the view to rebuild. The two commands at the end load a sheet, run
 * it and finish the work after OK.
 */
#include "app/SettingsSheets.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/AuxWindows.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kNoSewer = "Není selektovaná žádná stoka";

void Refuse(const std::string& text) { platform::AfxMessageBox(text, platform::MB_ICONWARNING); }

std::string IntText(int value) { return platform::StrFormat("%d", value); }

}  // namespace

// Blank text is refused even when the reader reports Ok, so an emptied field cannot pass as a
// number. Callers may use value only after a true result.
bool ExchangeNumber(const std::string& text, const platform::NumberRange& range, double& value) {
  if (platform::ReadTypedNumber(text, range, 0.0, value) == platform::TypedNumber::Ok &&
      !platform::Trim(text).empty())
    return true;
  Refuse(platform::TypedNumberPrompt(range));
  return false;
}

// Asks for a whole number on a copy of the range, so the caller's range stays as it was. The
// result passes through a local double, so value is untouched on refusal. The limits of the range
// must fit int32_t, because casting a larger double is undefined.
bool ExchangeNumber(const std::string& text, const platform::NumberRange& range, int32_t& value) {
  platform::NumberRange whole = range;
  whole.whole = true;
  double v = 0.0;
  if (!ExchangeNumber(text, whole, v)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// Every int32_t converts to double exactly, so the limits lose nothing on the way.
bool ExchangeRange(const std::string& text, int32_t low, int32_t high, int32_t& value) {
  return ExchangeNumber(text, platform::NumberRange{static_cast<double>(low), static_cast<double>(high), true, ""},
                        value);
}

// The message comes first, then the focus moves to the refused control. A null host is allowed and
// just leaves the focus where it is.
bool ExchangeField(SettingsPageHost* host, int control, const std::string& text, const platform::NumberRange& range,
                   int32_t& value) {
  if (ExchangeNumber(text, range, value)) return true;
  if (host) host->FocusControl(control);
  return false;
}

// ---------------------------------------------------------------- pages

bool CSettingsPage::Field(int control, const std::string& text, const platform::NumberRange& range, int32_t& value) {
  return ExchangeField(m_host, control, text, range, value);
}

bool CSettingsPage::Field(int control, const std::string& text, const platform::NumberRange& range, double& value) {
  if (ExchangeNumber(text, range, value)) return true;
  if (m_host) m_host->FocusControl(control);
  return false;
}

// The -1 becomes an unsigned value with all bits set; both commands at the end of the file send
// the same message.
void CSettingsPage::RebuildProfile() {
  platform::SendMessage(theApp.m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
}

// Works on a copy of the sewer: the page overwrites its own fields there, and SetSewer runs only
// after all of them passed. With no sewer selected it returns false, which also stops
// ApplyShownPages.
bool CDrawingPage::OnApply() {
  TakeControls();
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return false;
  if (!Store(sewer.drawing)) return false;
  theApp.SetSewer(index, sewer);
  if (m_marksModified && theApp.m_pDocument) theApp.m_pDocument->SetModifiedFlag(true);
  RebuildProfile();
  return true;
}

// Runs the real Store against a throwaway block, so the check and the later write cannot differ in
// their rules. A refused field still shows its message and takes the focus.
bool CDrawingPage::CheckFields() {
  TakeControls();
  DrawingParams scratch{};
  return Store(scratch);
}

// Store tests the typed scale against ranges::kScaleH and not against this list, so a value
// missing here can still be accepted.
const std::vector<int>& CParamP1::HorizontalScales() {
  static const std::vector<int> items{100, 200, 250, 500, 1000, 2000, 5000, 10000};
  return items;
}

const std::vector<int>& CParamP1::VerticalScales() {
  static const std::vector<int> items{10, 20, 50, 100, 200};
  return items;
}

void CParamP1::Load(const DrawingParams& d) {
  m_scaleH = IntText(d.m_scaleH);
  m_scaleV = IntText(d.m_scaleV);
}

bool CParamP1::Store(DrawingParams& d) {
  // Fields are parsed into a copy that replaces d only at the end, so a refused second field does
  // not leave the first one changed.
  DrawingParams t = d;
  if (!Field(1026, m_scaleH, ranges::kScaleH, t.m_scaleH)) return false;
  if (!Field(1027, m_scaleV, ranges::kScaleV, t.m_scaleV)) return false;
  d = t;
  return true;
}

void CParamP2::Load(const DrawingParams& d) {
  m_trenchDepthRef = std::clamp(d.m_trenchDepthRef, 0, 3);
  m_datumStep = IntText(d.m_datumStep);
  m_lineSpread = IntText(d.m_lineSpread);
  // The stored values run from 10 to 13 and the page counts from 0, so a stored 12 is shown as 2.
  // A stored value below 10 is shown as 0, and Store then writes it back as 10.
  m_pipeDepthRef = std::clamp(d.m_pipeDepthRef - 10, 0, 3);
}

bool CParamP2::Store(DrawingParams& d) {
  DrawingParams t = d;
  t.m_trenchDepthRef = m_trenchDepthRef;
  if (!Field(1065, m_datumStep, ranges::kDatumStep, t.m_datumStep)) return false;
  if (!Field(1066, m_lineSpread, ranges::kLineSpread, t.m_lineSpread)) return false;
  t.m_pipeDepthRef = 10 + m_pipeDepthRef;
  d = t;
  return true;
}

// Only the sign of step counts: above zero adds one, anything else takes one away. Text "5" goes
// to "6" or "4", while "0" stepped down stays "0". The upper limit is left to the range check in
// Store.
void CParamP2::OnSpin(int spinner, int step) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  // Without a selected sewer the click is dropped before the text changes, as there would be
  // nothing to apply it to.
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  TakeControls();
  std::string& text = spinner == 1069 ? m_datumStep : m_lineSpread;
  const int value = std::max(0, platform::AtoI(text) + (step > 0 ? 1 : -1));
  text = IntText(value);
  ShowControls();
  // The step goes into the sewer and the view at once. Store checks the whole page, so a bad value
  // in the other field blocks this step too.
  OnApply();
}

// Each row holds a control number, its label and the byte offset of its int32_t flag in
// DrawingParams. The offsets go from 20 to 88 in steps of 4, leaving out 56. Row order is also the
// index into m_checks. Adding, removing or moving a field in DrawingParams means correcting these
// offsets, since the compiler will not notice a mismatch.
const std::array<CParamP3::Switch, 17>& CParamP3::Switches() {
  static const std::array<Switch, 17> switches{{
      {1017, "Katastry", 20},
      {1016, "Parcelní čísla", 24},
      {1018, "Druh povrchu", 28},
      {1019, "Vzdálenosti šachet", 32},
      {1020, "Profil, materiál, délka", 36},
      {1021, "Sklon, délka", 40},
      {1022, "Uložení", 44},
      {1023, "Kapacitní průtok", 48},
      {1024, "Skutečný průtok", 52},
      {1013, "Kóta hrubých terénních úprav", 60},
      {1015, "Kóta upraveného terénu", 64},
      {1009, "Hloubka výkopu", 68},
      {1007, "Kóta výkopu", 72},
      {1010, "Hloubka dna potrubí", 76},
      {1008, "Kóta dna potrubí", 80},
      {1014, "Kóta původního terénu", 84},
      {1025, "Souběh", 88},
  }};
  return switches;
}

namespace {
// The offset must come from Switches(), must point at an int32_t and must lie inside the block;
// nothing is tested here.
int32_t& SwitchField(DrawingParams& d, int offset) {
  return *reinterpret_cast<int32_t*>(reinterpret_cast<unsigned char*>(&d) + offset);
}
}  // namespace

void CParamP3::Load(const DrawingParams& d) {
  // SwitchField needs a writable block, so the const input is copied first.
  DrawingParams copy = d;
  // Any nonzero flag counts as on, and Store writes back plain 1 or 0, so a stored 5 returns as 1.
  for (std::size_t i = 0; i < m_checks.size(); ++i) m_checks[i] = SwitchField(copy, Switches()[i].offset) != 0;
}

// There is no text to parse, so this cannot fail and needs no working copy.
bool CParamP3::Store(DrawingParams& d) {
  for (std::size_t i = 0; i < m_checks.size(); ++i) SwitchField(d, Switches()[i].offset) = m_checks[i] ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- program pages

bool CProgramPage::CheckFields() {
  TakeControls();
  // With false, Store stops after the field checks and leaves the parameters alone.
  return Store(false);
}

bool CProgramPage::OnApply() {
  TakeControls();
  if (!Store()) return false;
  RebuildProfile();
  return true;
}

void CParamS1::Load() {
  const ProgramParams& p = theApp.m_programParams;
  m_fontFile = platform::FixedTextUtf8(p.m_fontFile);
  m_lowText = platform::FormatFixed(p.m_lowTextHeight, 2);
  m_tallText = platform::FormatFixed(p.m_tallTextHeight, 2);
  m_widthFactor = platform::FormatFixed(p.m_textWidthFactor, 2);
  m_text3d = platform::FormatFixed(p.m_text3dHeight, 2);
}

// All four numbers are read into locals before anything is written, so a refusal changes no
// parameter. The chain stops at the first bad field, so the user gets one message and not four.
bool CParamS1::Store(bool write) {
  double low = 0, tall = 0, width = 0, text3d = 0;
  if (!Field(1000, m_lowText, ranges::kTextHeight, low) || !Field(1001, m_tallText, ranges::kTextHeight, tall) ||
      !Field(1002, m_widthFactor, ranges::kTextWidthFactor, width) ||
      !Field(1003, m_text3d, ranges::kText3dHeight, text3d))
    return false;
  if (!write) return true;
  ProgramParams& p = theApp.m_programParams;
  platform::SetFixedText(p.m_fontFile, m_fontFile);  // at most 79 characters kept
  p.m_lowTextHeight = low;
  p.m_tallTextHeight = tall;
  p.m_textWidthFactor = width;
  p.m_text3dHeight = text3d;
  return true;
}

void CParamS1::OnButtonTtf() {
  TakeControls();
  const auto face = platform::host().ChooseFontFace(m_fontFile);
  // A cancelled dialog or an empty name keeps the present font. A chosen one changes only the page
  // field until Store runs.
  if (!face || face->empty()) return;
  m_fontFile = *face;
  // A face name such as "Arial" becomes "Arial.ttf"; a name that already contains ".ttf" is kept
  // as it is.
  if (m_fontFile.find(".ttf") == std::string::npos) m_fontFile += ".ttf";
  ShowControls();
}

void CParamS1::OnButtonShx() {
  TakeControls();
  platform::FileDialogRequest request;
  request.open = true;
  request.defaultExtension = "shx";
  request.filter = "Soubory písem AutoCADu (*.shx)|*.shx||";
  const auto chosen = platform::host().FileDialog(request);
  if (!chosen || chosen->empty()) return;
  // The folder of the chosen file is dropped, so the parameter holds a bare file name.
  m_fontFile = platform::FileNameOf(*chosen);
  ShowControls();
}

void CParamS2::Load() {
  const ProgramParams& p = theApp.m_programParams;
  m_angleAfterName = p.m_angleAfterManholeName != 0;
  m_labelMainSewer = p.m_labelMainSewer != 0;
  m_twoLineFromDn = IntText(p.m_twoLinePipeFromDn);
  m_crossingAllLines = p.m_crossingAllLines != 0;
  m_placeConnections = p.m_placeConnections != 0;
  m_hideConnections = p.m_hideConnections != 0;
  m_slopeDecimals = p.m_slopeDecimals != 0;
  m_stationDm = p.m_stationPrecisionDm != 0;
  m_labelCadastre = p.m_labelCadastre != 0;
  m_labelSurfaces = p.m_labelSurfaces != 0;
  m_labelParcels = p.m_labelParcels != 0;
  m_thickWall = p.m_thickWall != 0;
  // The clamp keeps an out-of-range stored mode from selecting a choice the page does not have.
  m_textOverlap = std::clamp(p.m_textOverlapMode, 0, 2);
  m_headingX = IntText(p.m_headingDefaultX);
  m_headingY = IntText(p.m_headingDefaultY);
}

// Only three fields need parsing. They are checked first, so the check boxes are never stored next
// to a refused number.
bool CParamS2::Store(bool write) {
  int32_t dn = 0, x = 0, y = 0;
  if (!Field(1063, m_twoLineFromDn, ranges::kTwoLineFromDn, dn) || !Field(1083, m_headingX, ranges::kHeadingX, x) ||
      !Field(1091, m_headingY, ranges::kHeadingY, y))
    return false;
  if (!write) return true;
  ProgramParams& p = theApp.m_programParams;
  p.m_angleAfterManholeName = m_angleAfterName;
  p.m_labelMainSewer = m_labelMainSewer;
  p.m_twoLinePipeFromDn = dn;
  p.m_crossingAllLines = m_crossingAllLines;
  p.m_placeConnections = m_placeConnections;
  p.m_hideConnections = m_hideConnections;
  p.m_slopeDecimals = m_slopeDecimals;
  p.m_stationPrecisionDm = m_stationDm;
  p.m_labelCadastre = m_labelCadastre;
  p.m_labelSurfaces = m_labelSurfaces;
  p.m_labelParcels = m_labelParcels;
  p.m_thickWall = m_thickWall;
  p.m_textOverlapMode = m_textOverlap;
  p.m_headingDefaultX = x;
  p.m_headingDefaultY = y;
  // Set back to -1 on each store, as OnParamProgramu does again after OK.
  p.m_editAdjustApplied = -1;
  return true;
}

const std::vector<std::string>& CParamS3::ToolbarSizeItems() {
  static const std::vector<std::string> items{"1x", "2x (pro monitory UHD)", "3x (pro monitory UHD)"};
  return items;
}

void CParamS3::Load() {
  const ProgramParams& p = theApp.m_programParams;
  const WindowState& w = theApp.m_windowState;
  m_projectFolder = platform::FixedTextUtf8(p.m_projectFolder);
  m_background = std::clamp(p.m_background, 0, 2);
  m_backupCopy = p.m_backupCopy != 0;
  // Minutes are read back from these texts with AtoI, so every item has to begin with its number;
  // the first one gives 0.
  m_autosaveItems = {"0 - neukládat", "5", "10", "15", "30"};
  m_autosaveItem = -1;
  for (std::size_t i = 0; i < m_autosaveItems.size(); ++i)
    if (platform::AtoI(m_autosaveItems[i]) == p.m_autosaveMinutes) m_autosaveItem = static_cast<int>(i);
  if (m_autosaveItem < 0) {
    // An interval of an older configuration: offered where it belongs, so that OK keeps it.
    const auto at = std::find_if(m_autosaveItems.begin() + 1, m_autosaveItems.end(),
                                 [&](const std::string& s) { return platform::AtoI(s) > p.m_autosaveMinutes; });
    // The index is taken before the insert, which invalidates the iterator. For 20 minutes the
    // first larger item is "30" at index 4, so "20" goes in at 4 and is selected. For 45 nothing
    // is larger, so it is appended at index 5. The search starts after the first item, which keeps
    // the 0 entry on top.
    m_autosaveItem = static_cast<int>(at - m_autosaveItems.begin());
    m_autosaveItems.insert(at, IntText(p.m_autosaveMinutes));
  }
  m_stepSmall = IntText(p.m_bottomStepSmall);
  m_stepLarge = IntText(p.m_bottomStepLarge);
  m_singlePanel = p.m_singlePanel != 0;
  m_checkShared = p.m_checkSharedManholes != 0;
  m_limitVelocity = platform::FormatFixed(p.m_limitVelocity, 1);
  m_checkUpdate = p.m_checkForUpdate != 0;
  m_exclusive = w.m_exclusiveMode != 0;
  m_menuExpanded = w.m_menuExpanded != 0;
  m_toolbarSize = std::clamp(w.m_toolbarSize, 0, 2);
  m_legendFile = platform::FixedTextUtf8(p.m_legendFile);
  m_pickTarget = IntText(p.m_pickTargetSize);
}

// No selection, or an index outside the list, counts as 0 minutes.
int CParamS3::AutosaveMinutes() const {
  if (m_autosaveItem < 0 || m_autosaveItem >= static_cast<int>(m_autosaveItems.size())) return 0;
  return platform::AtoI(m_autosaveItems[static_cast<std::size_t>(m_autosaveItem)]);
}

bool CParamS3::Store(bool write) {
  int32_t small = 0, large = 0;
  double velocity = 0.0;
  if (!Field(1119, m_stepSmall, ranges::kBottomStep, small) || !Field(1120, m_stepLarge, ranges::kBottomStep, large) ||
      !Field(1121, m_limitVelocity, ranges::kLimitVelocity, velocity))
    return false;
  // Everything below has effects outside the page, such as switching exclusive use or reading the
  // legend file, so a mere check must end here.
  if (!write) return true;
  ProgramParams& p = theApp.m_programParams;
  WindowState& w = theApp.m_windowState;
  platform::SetFixedText(p.m_projectFolder, m_projectFolder);
  p.m_background = m_background;
  p.m_backupCopy = m_backupCopy;
  p.m_autosaveMinutes = AutosaveMinutes();
  p.m_bottomStepSmall = small;
  p.m_bottomStepLarge = large;
  p.m_singlePanel = m_singlePanel;
  p.m_checkSharedManholes = m_checkShared;
  p.m_limitVelocity = velocity;
  p.m_checkForUpdate = m_checkUpdate;
  // Exclusive use is switched on the open file first; when that fails the check goes back.
  if ((m_exclusive != 0) != (w.m_exclusiveMode != 0)) {
    // Reached only when the check differs from the current mode, so applying the page twice does
    // not switch twice.
    const bool switched = m_exclusive ? theApp.ExclusivityOn() : theApp.ExclusivityOff();
    if (!switched) {
      m_exclusive = !m_exclusive;
      ShowControls();
    }
  }
  // After a failed switch m_exclusive has been turned back and equals the old mode, so this line
  // then changes nothing.
  w.m_exclusiveMode = m_exclusive;
  w.m_menuExpanded = m_menuExpanded;
  w.m_toolbarSize = m_toolbarSize;
  // The legend file is taken only when it exists, and then read at once.
  if (platform::FileExists(m_legendFile)) {
    platform::SetFixedText(p.m_legendFile, m_legendFile);
    theApp.LoadLegendTexts();
  } else {
    // A missing file keeps the legend name stored earlier. Store still returns true, so the other
    // settings stay applied and the sheet is not held open by this.
    platform::AfxMessageBox(platform::StrFormat("Nenalezl jsem soubor %s", m_legendFile.c_str()));
  }
  return true;
}

// Store leaves the pick size out, so this method checks and writes it separately; CSheetS::OnOK
// calls it last.
bool CParamS3::StorePickTarget() {
  TakeControls();
  int32_t target = 0;
  if (!Field(1020, m_pickTarget, ranges::kPickTarget, target)) return false;
  theApp.m_programParams.m_pickTargetSize = target;
  return true;
}

void CParamS3::OnBrowseFolder() {
  TakeControls();
  CFolderDialog dialog("Výběr adresáře", m_projectFolder);
  if (dialog.DoModal() != platform::IDOK) return;
  m_projectFolder = dialog.GetFolderPath();
  // The folder goes into the parameters right after the choice, without waiting for Store, so
  // leaving the sheet without OK does not undo it.
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, m_projectFolder);
  // The next open dialog starts in the new folder.
  if (theApp.m_projectFolderChanged) theApp.m_projectFolderChanged();
  ShowControls();
}

void CParamS3::OnBrowseLegend() {
  TakeControls();
  platform::FileDialogRequest request;
  request.open = true;
  request.defaultExtension = "txt";
  request.filter = "Soubory legendy (*.txt)|legenda_*.txt||";
  request.initialPath = m_legendFile;
  const auto chosen = platform::host().FileDialog(request);
  // The file must exist already, and only the page field changes; Store later saves the name and
  // loads the texts.
  if (!chosen || chosen->empty() || !platform::FileExists(*chosen)) return;
  m_legendFile = *chosen;
  ShowControls();
}

// This check box takes effect at once: it is written and the configuration saved without waiting
// for OK.
void CParamS3::OnCheckUpdate() {
  TakeControls();
  theApp.m_programParams.m_checkForUpdate = m_checkUpdate;
  theApp.SaveConfig();
}

void CParamS3::OnToolbarSizeCloseUp() {
  TakeControls();
  // Written to the window state as soon as the list closes, before any Store.
  theApp.m_windowState.m_toolbarSize = m_toolbarSize;
  platform::MessageBox("Změna velikosti panelů se projeví až po restartu programu.", "Informace",
                       platform::MB_ICONINFORMATION);
}

void CParamS4::Load() {
  m_format = std::clamp(theApp.m_programParams.m_sheetFormat, 0, 2);
  m_height = IntText(theApp.m_programParams.m_sheetHeight);
}

bool CParamS4::Store(bool write) {
  int32_t height = 0;
  if (!Field(1004, m_height, ranges::kSheetHeight, height)) return false;
  if (!write) return true;
  theApp.m_programParams.m_sheetFormat = m_format;
  theApp.m_programParams.m_sheetHeight = height;
  return true;
}

// Formats 0 and 1 bring their own height, 297 and 420; format 2 keeps the height already in the
// field. The format is set after TakeControls so that the clicked value wins over the one just
// read.
void CParamS4::OnFormatRadio(int format) {
  TakeControls();
  m_format = format;
  if (format == 0) m_height = "297";
  if (format == 1) m_height = "420";
  ShowControls();
}

// A colour that belongs to none of the 12 buttons selects button 0. This alters only what is
// shown; the layer keeps its colour until a button is clicked.
int CParamS5::RadioOfColour(int colour) {
  for (int i = 0; i < 12; ++i)
    if (kColourOfRadio[i] == colour) return i;
  return 0;
}

void CParamS5::Load() {
  m_layerNames.clear();
  for (const auto& layer : theApp.m_layers)
    if (layer.name[0] != 0) m_layerNames.push_back(platform::Cp1250ToUtf8(layer.name));
  m_monochrome = theApp.m_programParams.m_dwgMonochrome != 0;
  m_layer = 0;
  m_colourRadio = RadioOfColour(theApp.m_layers[0].colour);
  m_lineType = std::clamp(theApp.m_layers[0].lineType, 0, 8);
  // The clamped line type is written back, so loading the page can already correct the first
  // layer.
  theApp.m_layers[0].lineType = m_lineType;
}

// Only the monochrome switch is left to store, since OnColourRadio and OnLineTypeCloseUp write to
// the layer table directly. With no field to parse, the check always passes.
bool CParamS5::Store(bool write) {
  if (!write) return true;
  theApp.m_programParams.m_dwgMonochrome = m_monochrome;
  return true;
}

// Replaces the general apply so that the layer colours are normalized before the view is rebuilt.
// The result of Store can be ignored because it has no failing path.
bool CParamS5::OnApply() {
  TakeControls();
  theApp.NormalizeLayerColours();
  Store();
  RebuildProfile();
  return true;
}

void CParamS5::OnLayerSelChange(int layer) {
  TakeControls();
  // An index outside the name list, such as -1 for no selection, leaves the current layer shown.
  if (layer < 0 || layer >= static_cast<int>(m_layerNames.size())) return;
  m_layer = layer;
  m_colourRadio = RadioOfColour(theApp.m_layers[static_cast<std::size_t>(layer)].colour);
  m_lineType = std::clamp(theApp.m_layers[static_cast<std::size_t>(layer)].lineType, 0, 8);
  ShowControls();
}

// The colour goes into the layer table on the click itself, so it holds even when the sheet is not
// confirmed.
void CParamS5::OnColourRadio(int radio) {
  TakeControls();
  if (radio < 0 || radio >= 12 || m_layer < 0 || m_layer >= kLayerCount) return;
  m_colourRadio = radio;
  theApp.m_layers[static_cast<std::size_t>(m_layer)].colour = kColourOfRadio[radio];
}

void CParamS5::OnLineTypeCloseUp(int lineType) {
  TakeControls();
  // Line types run from 0 to 8, the same limits that Load and OnLayerSelChange clamp to.
  if (lineType < 0 || lineType > 8 || m_layer < 0 || m_layer >= kLayerCount) return;
  m_lineType = lineType;
  theApp.m_layers[static_cast<std::size_t>(m_layer)].lineType = lineType;
}

// ---------------------------------------------------------------- sheets

bool CSettingsSheet::ApplyShownPages() {
  // All shown pages are checked before any is applied, so a bad number on the third page does not
  // leave the first two already written. Pages without a window are skipped. On failure the page
  // at fault becomes the active one.
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i]->HasWindow() && !m_pages[i]->CheckFields()) {
      m_activePage = static_cast<int>(i);
      return false;
    }
  }
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (!m_pages[i]->HasWindow()) continue;
    // Applying can still fail after a good check, for example when no sewer is selected; pages
    // applied before that stay applied.
    if (!m_pages[i]->OnApply()) {
      m_activePage = static_cast<int>(i);
      return false;
    }
  }
  return true;
}

// The list points at members of this same object, so a copied sheet would still refer to the pages
// of the original. The order gives the page numbers used by m_activePage.
CSheetP::CSheetP() { m_pages = {&m_p1, &m_p2, &m_p3}; }

void CSheetP::Load(const DrawingParams& d) {
  m_p1.Load(d);
  m_p2.Load(d);
  m_p3.Load(d);
}

// The three pages fill one working copy in turn, and d changes only when all succeed. Pages that
// were never shown take part too and write back the values they got in Load.
bool CSheetP::Store(DrawingParams& d) {
  DrawingParams t = d;
  if (!m_p1.Store(t) || !m_p2.Store(t) || !m_p3.Store(t)) return false;
  d = t;
  return true;
}

// The block is written as raw memory, so the content of the file follows the layout of
// DrawingParams, and changing that structure changes the file format.
bool WriteDrawingDefaultsFile(const std::string& path, const DrawingParams& block) {
  if (platform::WriteFileAtomic(path, &block, sizeof block)) return true;
  platform::AfxMessageBox(platform::StrFormat("Chyba zápisu konfiguračního souboru profilu: %d", errno));
  return false;
}

void CSheetP::OnSaveDefaults() {
  // The pages are applied first, so the sewer read below already carries the values on screen.
  if (!ApplyShownPages()) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  // The defaults in memory change only after the file was written, which keeps the two in step
  // when writing fails.
  if (WriteDrawingDefaultsFile(theApp.ConfigPath("profil.cfg"), sewer.drawing)) theApp.m_drawingDefaults = sewer.drawing;
}

CSheetS::CSheetS() { m_pages = {&m_s1, &m_s2, &m_s3, &m_s4, &m_s5}; }

void CSheetS::Load() {
  // The cast is unchecked and holds because the constructor lists only program pages; a page of
  // another kind must not be added to m_pages.
  for (CSettingsPage* page : m_pages) static_cast<CProgramPage*>(page)->Load();
}

// The pick size is no part of the page checks, so it is tested here before anything is applied.
// Otherwise a bad value would show up only after the other settings were written. Page 2 is m_s3,
// counted from 0.
bool CSheetS::OnOK() {
  if (m_s3.HasWindow()) {
    int32_t target = 0;
    m_s3.Host()->UpdateData(true);
    if (!ExchangeNumber(m_s3.m_pickTarget, ranges::kPickTarget, target)) {
      m_activePage = 2;
      m_s3.Host()->FocusControl(1020);
      return false;
    }
  }
  if (!ApplyShownPages()) return false;
  // When m_s3 has no window there is no pick size to take over, and OK succeeds without it.
  return !m_s3.HasWindow() || m_s3.StorePickTarget();
}

void CSheetS::OnSaveDefaults() {
  if (!ApplyShownPages()) return;
  // Layer edits live in the layer table, so they are copied into the program parameters before the
  // configuration is saved.
  for (int i = 0; i < kLayerCount; ++i) {
    theApp.m_programParams.m_layerColours[i] = theApp.m_layers[static_cast<std::size_t>(i)].colour;
    theApp.m_programParams.m_layerLineTypes[i] = theApp.m_layers[static_cast<std::size_t>(i)].lineType;
  }
  theApp.SaveConfig();
}

// ---------------------------------------------------------------- the commands

void CZelvarApp::OnParamVykresu() {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!GetSelectedSewer(sewer, index) || !m_runSettingsSheet) return;
  WithPanelsHidden([&] {
    CSheetP sheet;
    sheet.Load(sewer.drawing);
    // Opens on the page that was active at the last OK, limited to the three pages there are.
    sheet.m_activePage = std::clamp(m_drawingSheetPage, 0, 2);
    if (m_runSettingsSheet(sheet) != platform::IDOK) return;
    // The pages' fields into the selected sewer as it is now (the pages may have changed it).
    SKLADBA_STOKY_SCHEMA now;
    int at = -1;
    // The sewer is fetched again because writing the copy from before the sheet would undo what
    // the pages applied meanwhile. If the selection is gone or a field is refused, nothing is
    // written and the remembered page stays.
    if (!GetSelectedSewer(now, at) || !sheet.Store(now.drawing)) return;
    SetSewer(at, now);
    m_drawingSheetPage = sheet.m_activePage;
    if (m_pDocument) m_pDocument->SetModifiedFlag(true);
    platform::SendMessage(m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
  });
}

void CZelvarApp::OnParamProgramu() {
  if (!m_runSettingsSheet) return;
  WithPanelsHidden([&] {
    CSheetS sheet;
    sheet.Load();
    sheet.m_activePage = std::clamp(m_programSheetPage, 0, 4);
    // Unlike OnParamVykresu there is no Store after this, as program pages write to the parameters
    // themselves when applied.
    if (m_runSettingsSheet(sheet) != platform::IDOK) return;
    m_programParams.m_editAdjustApplied = -1;
    m_programSheetPage = sheet.m_activePage;
    if (m_pDocument) m_pDocument->SetModifiedFlag(true);
    platform::SendMessage(m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
  });
}
