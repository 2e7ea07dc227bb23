/*
 * Supplies the shared annotation list with what is particular to sleeves: its traits, its columns,
 * the building of a new record and the clearing of the input row. The base class calls back into
 * the last two. The button handlers work on the input members, which UpdateData(true) loads from
 * the window and UpdateData(false) writes back, or hand SetForAll and Export a function that works
 * on a record.
 */
#include "panels/annotations/ChranickyForm.h"

#include "app/Xls.h"

namespace {

using namespace annotation_columns;
using R = SKLADBA_CHRANICKA;

// The kind cell: "P" stays, anything else is a sleeve.
AnnotationColumn<R> KindColumn() {
  AnnotationColumn<R> c{CELL_CHOICE, [](const R& r) { return r.kind ? std::string(1, static_cast<char>(r.kind)) : std::string(); },
                        [](R& r, std::string& text) {
                          // Case does not matter and no text is refused: "p" gives P, an empty
                          // text or "Px" gives C. The text is then rewritten so that the cell
                          // shows the stored letter.
                          r.kind = platform::ToUpper(text) == "P" ? u'P' : u'C';
                          text = std::string(1, static_cast<char>(r.kind));
                          return true;
                        }};
  c.items = {"C", "P"};
  return c;
}

AnnotationPanelTraits SleeveTraits() {
  AnnotationPanelTraits t;
  t.slot = SLOT_CHRANICKY;
  t.placement = &WindowState::m_placeChranicky;
  t.catalogue = "chranicky.txt";
  t.catalogueCombo = IDC_CHRANICKY_TEXT;
  t.eyeSwitch = true;
  t.clipboard = true;
  t.stationTakenMessage = "Staničení %.3f je již použito.";
  return t;
}

// The column widths of the export's description and kind.
const unsigned char kColumnWidths[] = {0x24, 0x00, 0x04, 0x00, 0x03, 0x03, 0x10, 0x27,
                                       0x24, 0x00, 0x04, 0x00, 0x04, 0x04, 0x60, 0xEA};

}  // namespace

// The columns stand in the order of ChranickyColumn, so the two must change together.
CChranickyForm::CChranickyForm()
    : CAnnotationListPanel(SleeveTraits(), &SKLADBA_STOKY_SCHEMA::sleeves, &R::station,
                           {Station(&R::station), Integer(&R::dn, true), Number(&R::length, true), Text(&R::text),
                            KindColumn(), Flag(&R::tableMark, CELL_FLAG_LIST), Delete<R>(), Eye<R>()}) {}

bool CChranickyForm::BuildNewRecord(R& record) {
  int dn = 0;
  double length = 0.0;
  // Both numbers are read before the record is touched, so a failed reading leaves it as it came.
  if (!ReadTypedInteger(m_dn, dn) || !ReadTypedNumber(m_length, length)) return false;
  record.dn = dn;
  record.length = length;
  platform::SetFixedText(record.text, m_text);
  record.kind = m_kindSleeve ? u'C' : u'P';
  record.tableMark = m_flag ? u'X' : 0;
  return true;
}

void CChranickyForm::ClearInputs() {
  m_stationInput.clear();
  m_dn.clear();
  m_length.clear();
  m_text.clear();
  m_flag = false;
  m_kindSleeve = true;
}

void CChranickyForm::OnSetKindForAll() {
  SetForAll([this](R& r) { r.kind = m_kindSleeve ? u'C' : u'P'; });
}

void CChranickyForm::OnSetFlagForAll() {
  SetForAll([this](R& r) { r.tableMark = m_flag ? u'X' : 0; });
}

void CChranickyForm::OnAppendDnLength() {
  if (!m_host || !m_host->UpdateData(true)) return;
  const std::string dnLength = m_dn + "/" + m_length;
  // With DN 300 and length 12.5, an empty description becomes "300/12.5 ", its trailing blank
  // ready for more typing, and "ocel" becomes "ocel 300/12.5".
  m_text = m_text.empty() ? dnLength + " " : m_text + " " + dnLength;
  m_host->UpdateData(false);
}

void CChranickyForm::OnExportXls() {
  Export(
      {56, 59, 60, 61, 62},
      [](const R& r) {
        return ExportRow{r.station, static_cast<double>(r.dn), r.length, platform::FixedTextUtf8(r.text),
                         std::string(1, static_cast<char>(r.kind))};
      },
      [](CXls& file) {
        file.WriteBytes(kColumnWidths, sizeof kColumnWidths);
        file.WriteBiffDimensions();
      });
}
