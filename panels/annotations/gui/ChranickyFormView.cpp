/*
 * Builds the sleeves window around a logic object that it owns as a member, and copies the input
 * row to and from that object. Buttons call the logic directly, while typed values reach it when
 * ExchangePanelControls runs with save set. The constructor attaches the logic first, then fills
 * the grid, and closes the layout last.
 */
#include "panels/annotations/gui/ChranickyFormView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

const CAnnotationPanelView::Columns kColumns = {
    {"staničení\n[m]", 78}, {"DN\n[mm]", 56}, {"délka\n[m]", 64}, {"chránička", 220},
    {"chránička\nnebo\nprotlak?", 70}, {"popis\ndo\ntabulky", 60}, {"přidat\nnahradit\nvyjmout", 70},
    {"oko\n<O>", 44},
};

}  // namespace

CChranickyFormView::CChranickyFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_CHRANICKY, &theApp.m_windowState.m_placeChranicky.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CChranickyForm");
  AddEdit(IDC_CHRANICKY_STATION, 0, 0);
  AddEdit(IDC_CHRANICKY_DN, 0, 1);
  AddEdit(IDC_CHRANICKY_LENGTH, 0, 2);
  AddCombo(IDC_CHRANICKY_TEXT, true, 0, 3);
  AddStateButton(IDC_CHRANICKY_KIND, "C", "P", 0, 4);
  AddFlagButton(IDC_CHRANICKY_FLAG, 0, 5);
  AddButton(IDC_CHRANICKY_ADD, "přidat", 0, 6, [this] { m_form.OnAdd(); });
  AddButton(IDC_CHRANICKY_DN_LENGTH, "Přidat \"DN / délka\" do popisu", 1, 1, [this] { m_form.OnAppendDnLength(); }, 3);
  AddButton(IDC_CHRANICKY_KIND_ALL, "pro vše", 1, 4, [this] { m_form.OnSetKindForAll(); });
  AddButton(IDC_CHRANICKY_FLAG_ALL, "pro vše", 1, 5, [this] { m_form.OnSetFlagForAll(); });
  AddCatalogueButton(IDC_CHRANICKY_TXT, 1, 0);
  AddButton(IDC_CHRANICKY_EXPORT, "export XLS", 1, 6, [this] { m_form.OnExportXls(); });
  FinishPanelLayout(IDC_CHRANICKY_EYE, IDC_CHRANICKY_EYE_HELP);
  // The button is created unpressed with the caption "P"; pressing it here makes the panel start
  // with "C".
  SetState(IDC_CHRANICKY_KIND, true);
}

// Called here because m_form and this class's overrides still exist; in a base class destructor
// both would be gone.
CChranickyFormView::~CChranickyFormView() { OnDestroy(); }

bool CChranickyFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_dn = platform::S(Edit(IDC_CHRANICKY_DN)->text());
    m_form.m_length = platform::S(Edit(IDC_CHRANICKY_LENGTH)->text());
    m_form.m_text = platform::S(Combo(IDC_CHRANICKY_TEXT)->currentText());
    // A pressed button, shown as "C", is stored as true, and "P" as false.
    m_form.m_kindSleeve = Flag(IDC_CHRANICKY_KIND);
    m_form.m_flag = Flag(IDC_CHRANICKY_FLAG);
  } else {
    SetEditText(Edit(IDC_CHRANICKY_DN), m_form.m_dn);
    SetEditText(Edit(IDC_CHRANICKY_LENGTH), m_form.m_length);
    // Sets the edit line without choosing an item, so a description that is not in the list is
    // kept as it is.
    Combo(IDC_CHRANICKY_TEXT)->setEditText(platform::Q(m_form.m_text));
    SetState(IDC_CHRANICKY_KIND, m_form.m_kindSleeve);
    SetFlag(IDC_CHRANICKY_FLAG, m_form.m_flag);
  }
  return true;
}
