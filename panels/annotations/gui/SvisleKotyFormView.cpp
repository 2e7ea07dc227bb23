/*
 * Builds the input area of the vertical dimensions panel and exchanges its values with the form.
 * The grid has three rows: the inputs, the "..." and catalogue buttons below them, and the "pro
 * vše" buttons at the bottom. Grid columns use the list's own column numbers, so each control
 * belongs to the column it fills. Buttons call the form directly, while ExchangePanelControls
 * looks the inputs up by identifier.
 */
#include "panels/annotations/gui/SvisleKotyFormView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

// The order must follow the SVISLE_COL_ values, which also place the inputs in the grid.
const CAnnotationPanelView::Columns kColumns = {
    {"staničení\n[m]", 78}, {"horní\npoloha\nkóty [m.n.m]", 84}, {"dolní\npoloha\nkóty [m.n.m]", 84},
    {"typ\nkóty", 56}, {"popis", 220}, {"písmo\nnízké nebo\nvysoké", 70}, {"popis\ndo\ntabulky", 60},
    {"přidat\nvyjmout", 70}, {"oko\n<O>", 44},
};

}  // namespace

CSvisleKotyFormView::CSvisleKotyFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_KOTY_S, &theApp.m_windowState.m_placeSvisleKoty.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CSvisleKotyForm");
  AddEdit(IDC_SVISLE_STATION, 0, SVISLE_COL_STATION);
  AddEdit(IDC_SVISLE_UPPER, 0, SVISLE_COL_UPPER);
  AddEdit(IDC_SVISLE_LOWER, 0, SVISLE_COL_LOWER);
  AddEdit(IDC_SVISLE_TYPE, 0, SVISLE_COL_TYPE);
  AddCombo(IDC_SVISLE_TEXT, true, 0, SVISLE_COL_TEXT);
  ::SetComboItems(AddCombo(IDC_SVISLE_SIZE, false, 0, SVISLE_COL_SIZE), {"N", "V"});
  AddFlagButton(IDC_SVISLE_FLAG, 0, SVISLE_COL_FLAG);
  AddButton(IDC_SVISLE_ADD, "přidat", 0, SVISLE_COL_DELETE, [this] { m_form.OnAdd(); });
  // Both "..." buttons of the levels start the same pick, so the form is not told which of the two
  // was pressed.
  AddButton(IDC_SVISLE_PICK_UPPER, "...", 1, SVISLE_COL_UPPER, [this] { m_form.OnPickLevels(); });
  AddButton(IDC_SVISLE_PICK_LOWER, "...", 1, SVISLE_COL_LOWER, [this] { m_form.OnPickLevels(); });
  AddButton(IDC_SVISLE_PICK_TYPE, "...", 1, SVISLE_COL_TYPE, [this] { m_form.OnPickType(); });
  AddCatalogueButton(IDC_SVISLE_TXT, 1, SVISLE_COL_TEXT);
  AddButton(IDC_SVISLE_TYPE_ALL, "pro vše", 2, SVISLE_COL_TYPE, [this] { m_form.OnSetTypeForAll(); });
  AddButton(IDC_SVISLE_SIZE_ALL, "pro vše", 2, SVISLE_COL_SIZE, [this] { m_form.OnSetSizeForAll(); });
  AddButton(IDC_SVISLE_FLAG_ALL, "pro vše", 2, SVISLE_COL_FLAG, [this] { m_form.OnSetFlagForAll(); });
  FinishPanelLayout(IDC_SVISLE_EYE, IDC_SVISLE_EYE_HELP);
}

// Called while m_form is still alive; it is gone by the time the base destructor runs.
CSvisleKotyFormView::~CSvisleKotyFormView() { OnDestroy(); }

// Copies all inputs except the station, which is left out in both directions.
bool CSvisleKotyFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_upper = platform::S(Edit(IDC_SVISLE_UPPER)->text());
    m_form.m_lower = platform::S(Edit(IDC_SVISLE_LOWER)->text());
    m_form.m_type = platform::S(Edit(IDC_SVISLE_TYPE)->text());
    m_form.m_text = platform::S(Combo(IDC_SVISLE_TEXT)->currentText());
    m_form.m_size = platform::S(Combo(IDC_SVISLE_SIZE)->currentText());
    m_form.m_flag = Flag(IDC_SVISLE_FLAG);
  } else {
    SetEditText(Edit(IDC_SVISLE_UPPER), m_form.m_upper);
    SetEditText(Edit(IDC_SVISLE_LOWER), m_form.m_lower);
    SetEditText(Edit(IDC_SVISLE_TYPE), m_form.m_type);
    Combo(IDC_SVISLE_TEXT)->setEditText(platform::Q(m_form.m_text));
    // This combo is not editable, so the text only selects a matching item: "V" picks the second
    // one, and a text other than "N" or "V" leaves the selection as it was.
    Combo(IDC_SVISLE_SIZE)->setCurrentText(platform::Q(m_form.m_size));
    SetFlag(IDC_SVISLE_FLAG, m_form.m_flag);
  }
  return true;
}
