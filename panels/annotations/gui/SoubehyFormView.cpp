/*
 * Builds the input row of the parallel runs panel and copies its name and two flags to and from
 * the form. Clicks go straight to the form, which works on the values that ExchangePanelControls
 * moves.
 */
#include "panels/annotations/gui/SoubehyFormView.h"

#include <QComboBox>
#include <QPushButton>

#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

const CAnnotationPanelView::Columns kColumns = {
    {"souběh", 260}, {"\n\n\n\n[...]", 50}, {"zobraz\nskryj", 56}, {"popis\ndo\ntabulky", 60}, {"přidat\nvyjmout", 64},
};

}  // namespace

CSoubehyFormView::CSoubehyFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_SOUBEHY, &theApp.m_windowState.m_placeSoubehy.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CSoubehyForm");
  AddCombo(IDC_SOUBEHY_NAME, true, 0, 0);
  AddFlagButton(IDC_SOUBEHY_SHOW, 0, 2);
  AddFlagButton(IDC_SOUBEHY_FLAG, 0, 3);
  AddButton(IDC_SOUBEHY_ADD, "přidat", 0, 4, [this] { m_form.OnAdd(); });
  AddCatalogueButton(IDC_SOUBEHY_TXT, 1, 0);
  AddButton(IDC_SOUBEHY_SHOW_ALL, "pro vše", 1, 2, [this] { m_form.OnSetShowForAll(); });
  AddButton(IDC_SOUBEHY_FLAG_ALL, "pro vše", 1, 3, [this] { m_form.OnSetFlagForAll(); });
  FinishPanelLayout();
  // A new run is offered as shown; a save of the controls carries this into m_show.
  SetFlag(IDC_SOUBEHY_SHOW, true);
}

CSoubehyFormView::~CSoubehyFormView() { OnDestroy(); }

// The availability of the dialog is read at this moment, and the column is set before the base
// class does its own initial update.
void CSoubehyFormView::OnInitialUpdate() {
  m_list->SetColumnEnabled(SOUBEHY_COL_DIALOG, HasParallelRunDialog());
  CAnnotationPanelView::OnInitialUpdate();
}

bool CSoubehyFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_name = platform::S(Combo(IDC_SOUBEHY_NAME)->currentText());
    m_form.m_show = Flag(IDC_SOUBEHY_SHOW);
    m_form.m_flag = Flag(IDC_SOUBEHY_FLAG);
  } else {
    // The combo is editable, so a name that is not among its items can be shown too.
    Combo(IDC_SOUBEHY_NAME)->setEditText(platform::Q(m_form.m_name));
    SetFlag(IDC_SOUBEHY_SHOW, m_form.m_show);
    SetFlag(IDC_SOUBEHY_FLAG, m_form.m_flag);
  }
  return true;
}
