/*
 * Sets up a list panel from a column table, a row of captions and one export button, and hands the
 * export to CSachtyInfoForm.
 */
#include "panels/objects/gui/SachtyInfoFormView.h"

#include <QLayout>
#include <QPushButton>

#include "app/ZelvarApp.h"

const std::vector<std::pair<const char*, int>> CSachtyInfoFormView::kColumns = {
    {"šachta", 80},
    {"staničení\n[m]", 70},
    {"terén\n[m.n.m]", 64},
    {"H. T. U. \n[m.n.n]", 64},
    {"U. T. \n[m.n.m]", 64},
    {"kóta\nodtoku\n[m.n.m]", 64},
    {"kóta\nvtoku\n[m.n.m]", 64},
    {"kóta\npoklopu\n[m.n.m.]", 64},
    {"hloubka\nkalojemu\n[mm]", 60},
    {"průměr\n(šířka)\n[mm]", 56},
    {"poklop\nmříž\nnic", 46},
    {" úhel\n odtok\n vtok [°]", 60},
    {" stoka", 70}, {" úhel\n [°]", 46},
    {" stoka", 70}, {" úhel\n [°]", 46},
    {" stoka", 70}, {" úhel\n [°]", 46},
    {" stoka", 70}, {" úhel\n [°]", 46},
};

CSachtyInfoFormView::CSachtyInfoFormView(QWidget* parent)
    : CPointPanelView(SLOT_SACHTY_INFO, &theApp.m_windowState.m_rectSachtyInfo, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CSachtyInfoForm");
  // The numbers are the columns each caption spans: 12 + 4 x 2 = 20, the length of kColumns. A
  // column added to the table needs its span raised here, or the captions shift against the list.
  AddCaptionsAboveList({{"", 12}, {"Stoka 1", 2}, {"Stoka 2", 2}, {"Stoka 3", 2}, {"Stoka 4", 2}});
  AddButton(IDC_INFO_EXPORT, "export XLS", 0, 0, [this] { m_form.OnExportXls(); });
  // No next-cell rule: no move-mode radios.
  FinishLayout(false);
}

CSachtyInfoFormView::~CSachtyInfoFormView() { OnDestroy(); }
