/*
 * Builds the tanks panel on CPointPanelView, giving it the member m_form as its logic, and carries
 * the two flags between their buttons and that logic in ExchangeControls.
 */
#include "panels/objects/gui/NadrzeFormView.h"

#include <QGridLayout>
#include <QPushButton>

#include "app/ZelvarApp.h"

// The first two widths also place the flags: 80 + 140 less 8 keeps 212 pixels free to their left
// in the grid.
const std::vector<std::pair<const char*, int>> CNadrzeFormView::kColumns = {
    {"staničení\n[m]", 80}, {"nádrž", 140}, {"popis\ndo\ntabulky", 64}, {"délka\ndo\ntabulky", 64}, {"oko\n<O>", 44}};

CNadrzeFormView::CNadrzeFormView(QWidget* parent)
    : CPointPanelView(SLOT_NADRZE, &theApp.m_windowState.m_placeNadrze.rect, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CNadrzeForm");
  // Under the two flag columns: the value and its "pro vše".
  m_grid->setColumnMinimumWidth(0, kColumns[0].second + kColumns[1].second - 8);
  AddFlagButton(IDC_NADRZE_TEXT_FLAG, 0, 1);
  AddButton(IDC_NADRZE_TEXT_ALL, "pro vše", 1, 1, [this] { m_form.OnTextToTableForAll(); });
  AddFlagButton(IDC_NADRZE_LENGTH_FLAG, 0, 2);
  AddButton(IDC_NADRZE_LENGTH_ALL, "pro vše", 1, 2, [this] { m_form.OnLengthToTableForAll(); });
  FinishLayout();
}

// m_form is destroyed before the base class, so its OnDestroy has to run here, while the logic
// still exists.
CNadrzeFormView::~CNadrzeFormView() { OnDestroy(); }

bool CNadrzeFormView::ExchangeControls(bool save) {
  if (save) {
    m_form.m_textForAll = Flag(IDC_NADRZE_TEXT_FLAG);
    m_form.m_lengthForAll = Flag(IDC_NADRZE_LENGTH_FLAG);
  } else {
    SetFlag(IDC_NADRZE_TEXT_FLAG, m_form.m_textForAll);
    SetFlag(IDC_NADRZE_LENGTH_FLAG, m_form.m_lengthForAll);
  }
  return true;
}
