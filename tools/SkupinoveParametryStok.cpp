/*
 * Sets drawing settings on many sewers at once and keeps such a set in a text file for later use.
 * A GroupParamsTemplate carries the values between the parts: ReadFields fills it from the dialog,
 * and from there it goes either through ApplyGroups into each ticked sewer or through
 * WriteGroupParamsTemplate to disk. Loading runs the other way, from ReadGroupParamsTemplate to
 * ShowFields, and changes only the dialog until the user applies it. Every action calls
 * TakeControls first, because the later steps work on the members. The switch table ties the
 * control numbers, the file's lines and the sewer's drawing arrays together by position.
 */
#include "tools/SkupinoveParametryStok.h"

#include <algorithm>
#include <cstdint>

#include "app/Catalogue.h"
#include "app/Messages.h"
#include "app/NumberRanges.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kMsgCannotWrite = "Nemohu zapisovat do %s";
const char* const kMsgCannotRead = "Nemohu číst z %s";
const char* const kMsgReadOnly = "Soubor %s je pouze pro čtení, šablonu do něj nelze uložit.";
const char* const kMsgNoTemplate = "Soubor %s není šablona skupinových parametrů stok:\n%s.";
const char* const kTemplateFilter = "Soubory šablon (*.skp5)|*.skp5||";

// A template is a few hundred bytes; a file far beyond that is something else.
constexpr std::size_t kMaxTemplateBytes = 64 * 1024;

// The controls of a group (besides its apply box).
constexpr int kScaleX = 1026, kScaleY = 1027, kDatumStep = 1065, kLineSpread = 1066;
constexpr int kTrenchRadioFirst = 1300, kPipeRadioFirst = 1304, kRadioCount = 4;

// A text of the template on one line: a line end inside it would shift every following line.
std::string OneLine(const std::string& text) {
  std::string out = text;
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// The values a numbered line of the template may hold (lines 3 to 29).
struct LineRange {
  // Both ends are allowed values.
  int low;
  int high;
};
LineRange RangeOfLine(std::size_t line) {
  if (line == 9 || line == 10) return {INT32_MIN, INT32_MAX};  // step and spread: checked when applied
  if (line == 11 || line == 12) return {0, kRadioCount - 1};
  return {0, 1};
}

}  // namespace

const std::array<GroupParamSwitch, 17>& GroupParamSwitches() {
  static const std::array<GroupParamSwitch, 17> switches{{
      {1013, "Kóta hrubých terénních úprav", false, ROW_HTU},
      {1015, "Kóta upraveného terénu", false, ROW_UT},
      {1014, "Hloubka výkopu", false, ROW_HLOUBKA_VYKOPU},
      {1016, "Kóta výkopu", false, ROW_KOTA_VYKOPU},
      {1017, "Hloubka dna potrubí", false, ROW_HLOUBKA_DNA},
      {1018, "Kóta dna potrubí", false, ROW_KOTA_DNA},
      {1019, "Kóta původního terénu", false, ROW_TEREN},
      {1025, "Souběh", false, ROW_SOUBEH},
      {1020, "Katastry", true, BAND_KATASTRY},
      {1021, "Parcelní čísla", true, BAND_PARCELY},
      {1022, "Druh povrchu", true, BAND_POVRCH},
      {1023, "Vzdálenosti šachet", true, BAND_VZDALENOSTI},
      {1024, "Profil, materiál, délka", true, BAND_PROFIL},
      {1028, "Sklon, délka", true, BAND_SKLON},
      {1029, "Uložení", true, BAND_ULOZENI},
      {1030, "Kapacitní průtok", true, BAND_KAPACITNI},
      {1031, "Skutečný průtok", true, BAND_SKUTECNY},
  }};
  return switches;
}

// ---------------------------------------------------------------- the template file

std::string WriteGroupParamsTemplate(const GroupParamsTemplate& t) {
  std::vector<std::string> lines{OneLine(t.scaleX), OneLine(t.scaleY)};
  for (int flag : t.apply) lines.push_back(platform::StrFormat("%d", flag));
  for (int value : {t.datumStep, t.lineSpread, t.trenchDepthRef, t.pipeDepthRef})
    lines.push_back(platform::StrFormat("%d", value));
  for (int flag : t.switches) lines.push_back(platform::StrFormat("%d", flag));
  return UnicodeTextBytes(lines);
}

// On failure `reason` says why and `t` keeps its old content, since the values are collected in a
// local and copied only at the end.
bool ReadGroupParamsTemplate(const std::string& bytes, GroupParamsTemplate& t, std::string& reason) {
  if (!StartsWithUnicodeBom(bytes)) {
    reason = "chybí značka pořadí bajtů (soubor není v Unicode)";
    return false;
  }
  // The text is made of two-byte units, so an odd size means a damaged file. The upper limit works
  // together with OnLoadTemplate, which reads one byte more than is allowed.
  if (bytes.size() > kMaxTemplateBytes || bytes.size() % 2 != 0) {
    reason = "soubor je poškozený nebo není šablona";
    return false;
  }
  std::vector<std::string> lines;
  TextLinesOfBytes(bytes, lines);
  // The exact count makes the fixed indices below valid; a file with one line too many is refused
  // as well.
  if (lines.size() != kGroupTemplateLines) {
    reason = platform::StrFormat("soubor má %d řádků místo %d", static_cast<int>(lines.size()),
                                 static_cast<int>(kGroupTemplateLines));
    return false;
  }
  // Lines 3 to 29, numbered from 1 as the file's lines.
  std::array<int, kGroupTemplateLines + 1> numbers{};
  for (std::size_t line = 3; line <= kGroupTemplateLines; ++line) {
    const LineRange range = RangeOfLine(line);
    int value = 0;
    if (!platform::ParseInt(lines[line - 1], value)) {
      reason = platform::StrFormat("řádek %d neobsahuje celé číslo", static_cast<int>(line));
      return false;
    }
    if (value < range.low || value > range.high) {
      reason = platform::StrFormat("řádek %d obsahuje %d, povoleno je %d až %d", static_cast<int>(line), value,
                                   range.low, range.high);
      return false;
    }
    numbers[line] = value;
  }
  GroupParamsTemplate read;
  // The scales are taken as plain text without a check; OnApplyToSelected turns them into numbers
  // when their group is ticked.
  read.scaleX = lines[0];
  read.scaleY = lines[1];
  for (std::size_t g = 0; g < read.apply.size(); ++g) read.apply[g] = numbers[3 + g];
  read.datumStep = numbers[9];
  read.lineSpread = numbers[10];
  read.trenchDepthRef = numbers[11];
  read.pipeDepthRef = numbers[12];
  for (std::size_t s = 0; s < read.switches.size(); ++s) read.switches[s] = numbers[13 + s];
  t = read;
  return true;
}

// ---------------------------------------------------------------- the dialog

void CSkupinoveParametryStok::OnInitDialog() {
  m_sewerList.clear();
  theApp.BuildSewerList([this](const std::string& name, int sewer) { m_sewerList.emplace_back(name, sewer); }, false);
  // Ticks go by position in m_sewerList, not by sewer index, so both lists must be rebuilt
  // together.
  m_ticked.assign(m_sewerList.size(), 0);
}

// Entries typed so far are taken over first; otherwise ShowControls would put the older member
// values back over them.
void CSkupinoveParametryStok::OnSelectAll() {
  TakeControls();
  std::fill(m_ticked.begin(), m_ticked.end(), 1);
  ShowControls();
}

void CSkupinoveParametryStok::OnSelectNone() {
  TakeControls();
  std::fill(m_ticked.begin(), m_ticked.end(), 0);
  ShowControls();
}

// Changing a value ticks the group it belongs to, so the change takes part in the next apply. It
// never unticks a group, and a control outside all groups has no effect.
void CSkupinoveParametryStok::OnGroupChanged(int control) {
  int group = -1;
  if (control == kScaleX || control == kScaleY) group = GROUP_SCALE;
  else if (control >= kTrenchRadioFirst && control < kTrenchRadioFirst + kRadioCount) group = GROUP_TRENCH;
  else if (control >= kPipeRadioFirst && control < kPipeRadioFirst + kRadioCount) group = GROUP_PIPE;
  else if (control == kDatumStep || control == kLineSpread) group = GROUP_DATUM;
  const auto& switches = GroupParamSwitches();
  for (std::size_t s = 0; s < switches.size(); ++s)
    if (switches[s].control == control) group = s < kLevelSwitchCount ? GROUP_LEVELS : GROUP_TABLES;
  if (group >= 0) m_apply[static_cast<std::size_t>(group)] = 1;
}

// `t` is filled only on success; the callers simply stop on false.
bool CSkupinoveParametryStok::ReadFields(GroupParamsTemplate& t) {
  GroupParamsTemplate read;
  // The step and spread are whole numbers the profile can draw with, whether their group is
  // applied or not.
  if (!ExchangeField(m_host, kDatumStep, m_datumStep, ranges::kDatumStep, read.datumStep) ||
      !ExchangeField(m_host, kLineSpread, m_lineSpread, ranges::kLineSpread, read.lineSpread))
    return false;
  // The scales stay text here, so a template can be saved without their being valid numbers.
  read.scaleX = m_scaleX;
  read.scaleY = m_scaleY;
  read.apply = m_apply;
  // The clamp keeps the choice within what the template reader accepts: -1 becomes 0 and 5 becomes
  // 3.
  read.trenchDepthRef = std::clamp(m_trenchDepthRef, 0, kRadioCount - 1);
  read.pipeDepthRef = std::clamp(m_pipeDepthRef, 0, kRadioCount - 1);
  read.switches = m_switches;
  t = read;
  return true;
}

// The step and spread are shown as loaded, without a range check; the next ReadFields checks them.
// The ticks of the sewer list are not touched.
void CSkupinoveParametryStok::ShowFields(const GroupParamsTemplate& t) {
  m_scaleX = t.scaleX;
  m_scaleY = t.scaleY;
  m_apply = t.apply;
  m_datumStep = platform::StrFormat("%d", t.datumStep);
  m_lineSpread = platform::StrFormat("%d", t.lineSpread);
  m_trenchDepthRef = t.trenchDepthRef;
  m_pipeDepthRef = t.pipeDepthRef;
  m_switches = t.switches;
  ShowControls();
}

namespace {

// The ticked groups into a drawing block; the scales already read from their texts.
void ApplyGroups(const GroupParamsTemplate& t, int32_t scaleH, int32_t scaleV, DrawingParams& d) {
  if (t.apply[GROUP_SCALE]) {
    d.m_scaleH = scaleH;
    d.m_scaleV = scaleV;
  }
  if (t.apply[GROUP_TRENCH]) d.m_trenchDepthRef = t.trenchDepthRef;
  // The pipe reference is stored with an offset of 10, unlike the trench reference: choice 2
  // becomes 12. The template holds the choice without the offset.
  if (t.apply[GROUP_PIPE]) d.m_pipeDepthRef = 10 + t.pipeDepthRef;
  if (t.apply[GROUP_DATUM]) {
    d.m_datumStep = t.datumStep;
    d.m_lineSpread = t.lineSpread;
  }
  const auto& switches = GroupParamSwitches();
  for (std::size_t s = 0; s < switches.size(); ++s) {
    // Switches of an unticked group are passed over, so the sewer keeps its own setting rather
    // than having it turned off.
    if (!t.apply[s < kLevelSwitchCount ? GROUP_LEVELS : GROUP_TABLES]) continue;
    int32_t* field = switches[s].band ? d.m_bandEnabled : d.m_rowEnabled;
    field[switches[s].index] = t.switches[s] ? 1 : 0;
  }
}

}  // namespace

// All input is checked before the first sewer is changed, so a false return leaves the model as it
// was.
bool CSkupinoveParametryStok::OnApplyToSelected() {
  TakeControls();
  GroupParamsTemplate t;
  if (!ReadFields(t)) return false;
  // A scale the profile divides by: a whole number in the range of the drawing settings.
  int32_t scaleH = 0, scaleV = 0;
  // With the scale group unticked its texts are not checked and both numbers stay 0, which
  // ApplyGroups then does not use.
  if (t.apply[GROUP_SCALE] && (!ExchangeField(m_host, kScaleX, t.scaleX, ranges::kScaleH, scaleH) ||
                               !ExchangeField(m_host, kScaleY, t.scaleY, ranges::kScaleV, scaleV)))
    return false;
  for (std::size_t entry = 0; entry < m_sewerList.size() && entry < m_ticked.size(); ++entry) {
    const int index = m_sewerList[entry].second;
    if (!m_ticked[entry] || index < 0 || static_cast<std::size_t>(index) >= theApp.m_sewers.size()) continue;
    SKLADBA_STOKY_SCHEMA sewer = theApp.m_sewers[static_cast<std::size_t>(index)];
    ApplyGroups(t, scaleH, scaleV, sewer.drawing);
    theApp.SetSewer(index, sewer);
  }
  // Taken once after the loop, so one undo step covers all the sewers changed.
  if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
  if (platform::IsWindow(theApp.m_pView))
    platform::SendMessage(theApp.m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
  return true;
}

namespace {

// The file dialog of a template: it starts at the template path, or in the project folder when
// there is none yet.
platform::FileDialogRequest TemplateRequest(bool open, std::string& path) {
  // `path` is the dialog's own m_templatePath, and the pattern put here stays in it after a
  // cancel. The '*' marks that no file has been chosen yet, so the folder is worked out again next
  // time.
  if (path.empty() || path.find('*') != std::string::npos)
    path = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.skp5");
  platform::FileDialogRequest request;
  request.open = open;
  request.filter = kTemplateFilter;
  request.defaultExtension = "skp5";
  request.initialPath = path;
  request.overwritePrompt = !open;
  return request;
}

}  // namespace

void CSkupinoveParametryStok::OnSaveTemplate() {
  TakeControls();
  GroupParamsTemplate t;
  // Invalid fields stop the save before a file is asked for.
  if (!ReadFields(t)) return;
  const platform::FileDialogRequest request = TemplateRequest(false, m_templatePath);
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  // Done before the result is looked at, so it happens after a cancel too.
  if (m_host) m_host->BringToTop();
  if (!chosen) return;
  m_templatePath = *chosen;
  // Written whole or not at all, through a link, never over a read-only file.
  switch (platform::WriteFileSafely(m_templatePath, WriteGroupParamsTemplate(t))) {
    case platform::WriteResult::Written: break;
    case platform::WriteResult::ReadOnly:
      platform::AfxMessageBox(platform::StrFormat(kMsgReadOnly, m_templatePath.c_str()));
      break;
    default: platform::AfxMessageBox(platform::StrFormat(kMsgCannotWrite, m_templatePath.c_str())); break;
  }
}

void CSkupinoveParametryStok::OnLoadTemplate() {
  TakeControls();
  GroupParamsTemplate current;
  if (!ReadFields(current)) return;
  const platform::FileDialogRequest request = TemplateRequest(true, m_templatePath);
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  if (m_host) m_host->BringToTop();
  if (!chosen) return;
  m_templatePath = *chosen;
  std::string bytes;
  // One byte over the limit is asked for on purpose: a file that is too large arrives as 65537
  // bytes and is refused by size, instead of being cut to 65536 and judged by its beginning.
  if (!platform::ReadFileStart(m_templatePath, kMaxTemplateBytes + 1, bytes)) {
    platform::AfxMessageBox(platform::StrFormat(kMsgCannotRead, m_templatePath.c_str()));
    return;
  }
  GroupParamsTemplate t;
  std::string reason;
  // A refused template leaves the dialog's values as they were; only the chosen path is
  // remembered.
  if (!ReadGroupParamsTemplate(bytes, t, reason)) {
    platform::AfxMessageBox(platform::StrFormat(kMsgNoTemplate, m_templatePath.c_str(), reason.c_str()));
    return;
  }
  ShowFields(t);
}

// ---------------------------------------------------------------- the command

void OnSkupinoveParamStok() {
  CSkupinoveParametryStok dlg;
  // The dialog's result is not needed, since OnApplyToSelected itself changes the model, takes the
  // undo step and refreshes the view.
  theApp.WithPanelsHidden([&] { return DoModal(dlg); });
}
