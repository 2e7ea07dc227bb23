#include "panels/objects/gui/StokyFormView.h"

#include <QLayout>
#include <QPushButton>

#include "app/ZelvarApp.h"

namespace {

// Group 0 (the manhole), then four groups of a joined sewer each.
std::vector<std::pair<const char*, int>> StokyColumns() {
  std::vector<std::pair<const char*, int>> columns = {
      {" šachta", 80}, {" úhel\n odtok\n vtok [°]", 64}, {"kreslit\nelipsu", 50}, {"poloha\nvýšk.\nznačky", 50}};
  for (int group = 1; group < kStokyGroups; ++group)
    columns.insert(columns.end(), {{" stoka", 80}, {" úhel\n [°]", 50}, {"kreslit\nelipsu", 50}, {"poloha\nvýš. zn.", 50}});
  return columns;
}

}  // namespace

const std::vector<std::pair<const char*, int>> CStokyFormView::kColumns = StokyColumns();

CStokyFormView::CStokyFormView(QWidget* parent)
    : CPointPanelView(SLOT_STOKY, &theApp.m_windowState.m_placeStoky.rect, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CStokyForm");
  // The list keeps 20 px to the right and 10 px to the bottom, whatever the size index.
  layout()->setContentsMargins(6, 6, 20, 10);
  AddCaptionsAboveList({{"", 4}, {"Stoka 1", 4}, {"Stoka 2", 4}, {"Stoka 3", 4}, {"Stoka 4", 4}});
  AddButton(IDC_STOKY_SET_ELLIPSES, "Zavést elipsy", 0, 0, [this] { m_form.OnSetEllipses(); });
  AddButton(IDC_STOKY_CLEAR_ELLIPSES, "Zrušit elipsy", 0, 1, [this] { m_form.OnClearEllipses(); });
  FinishLayout();
}

CStokyFormView::~CStokyFormView() { OnDestroy(); }
