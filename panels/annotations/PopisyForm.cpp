/*
 * Sets up the label list for the shared annotation panel as a table of traits and column cells,
 * and adds what is particular to labels: building a record from the input row, emptying that row
 * and picking a mark position. A level typed in the input row or in a level cell goes through
 * ParseDimensionInput with the station and the reference line chosen at that moment, and the
 * record stores the text which that call leaves.
 */
#include "panels/annotations/PopisyForm.h"

#include "app/LevelInput.h"
#include "panels/annotations/VzDlg.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_POPIS;

AnnotationPanelTraits LabelTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_POPISY;
  t.placement = &WindowState::m_placePopisy;
  t.catalogue = "popisy.txt";
  t.catalogueCombo = IDC_POPISY_TEXT;
  t.eyeSwitch = true;
  t.add = ADD_AFTER_EQUAL;
  return t;
}

}  // namespace

CPopisyForm::CPopisyForm()
    : CAnnotationListPanel(LabelTraits(), &SKLADBA_STOKY_SCHEMA::labels, &R::station,
                           {Station(&R::station),
                            {CELL_EDIT, [](const R& r) { return platform::FixedTextUtf8(r.level); },
                             [this](R& r, std::string& text) {
                               // The level is stored and read back, so the cell shows what the
                               // field holds rather than what was typed.
                               theApp.ParseDimensionInput(r.station, text, m_referenceLine);
                               platform::SetFixedText(r.level, text);
                               text = platform::FixedTextUtf8(r.level);
                               return true;
                             }},
                            Integer(&R::markPosition, false, CELL_SPECIAL, kMarkKind), Text(&R::text),
                            Flag(&R::tableMark), Delete<R>(), Eye<R>()}) {}

// The record's station must be set before this call, because the level is parsed against it. A
// refused mark returns false before a field is written.
bool CPopisyForm::BuildNewRecord(R& record) {
  int mark = 0;
  if (!ReadTypedInteger(m_mark, mark)) return false;
  std::string level = m_level;
  theApp.ParseDimensionInput(record.station, level, m_referenceLine);
  platform::SetFixedText(record.level, level);
  record.markPosition = mark;
  platform::SetFixedText(record.text, m_text);
  record.tableMark = m_flag ? u'X' : 0;
  return true;
}

// The reference line stays as chosen, so further labels can be added against it.
void CPopisyForm::ClearInputs() {
  m_stationInput.clear();
  m_level.clear();
  m_mark = "0";
  m_text.clear();
  m_flag = false;
}

void CPopisyForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}

void CPopisyForm::OnPickMarkPosition() {
  int position = 0;
  if (!m_host || !m_host->UpdateData(true) || !ReadTypedInteger(m_mark, position)) return;
  // The frame comes back before the result is looked at, so a cancelled pick restores it too.
  m_host->ShowFrame(false);
  const bool picked = PickElevationMarkPosition(position, Self());
  m_host->ShowFrame(true);
  if (picked) m_mark = platform::StrFormat("%d", position);
  m_host->UpdateData(false);
}

void CPopisyForm::OnLevelHelp() { platform::MessageBox(GetLevelInputHelp()); }
