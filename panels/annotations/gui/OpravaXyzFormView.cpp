/*
 * Sets up a list window whose rows and export come from its form: the base class takes the slot,
 * the remembered rectangle and the columns, and the form gets this view as its host.
 */
#include "panels/annotations/gui/OpravaXyzFormView.h"

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"

namespace {

const std::vector<std::pair<const char*, int>> kColumns = {
    {"stoka", 90}, {"panel", 60}, {"objekt", 120}, {"staničení\n[m]", 72}, {"Y\n[m]", 96}, {"X\n[m]", 96},
    {"Z\n[m.n.m.]", 72}, {"rozdíl\nstaničení", 64}, {"bod", 48}, {"", 0}, {"", 0}, {"", 0},
};

}  // namespace

COpravaXyzFormView::COpravaXyzFormView(QWidget* parent)
    : CPointPanelView(SLOT_OPRAVA_XYZ, &theApp.m_windowState.m_rectOpravaXyz, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("COpravaXYZForm");
  // The sewer index, entry index and kind of each row: kept in the list, never shown.
  for (int c = XYZ_COL_SEWER_INDEX; c < XYZ_COLUMN_COUNT; ++c) m_list->setColumnHidden(c, true);
  AddButton(IDC_XYZ_EXPORT, "Export XLS", 0, 0, [this] { m_form.OnExportXls(); });
  FinishLayout(false);
}

// Must run here: m_form is destroyed before the base class destructor starts.
COpravaXyzFormView::~COpravaXyzFormView() { OnDestroy(); }
