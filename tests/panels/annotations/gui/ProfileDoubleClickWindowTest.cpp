// A double click on a stationing label of the profile opens the panel of what lies at the
// station, at its record: a sleeve (at its start or its end), a cadastral area, a parcel and a
// surface.
#include "AnnotationWindowSupport.h"
#include "app/gui/ListCtrl.h"
#include "panels/annotations/gui/ChranickyFormView.h"
#include "panels/annotations/gui/KatastryFormView.h"
#include "profile/gui/ProfileViewWidget.h"

namespace {

SKLADBA_KATASTR Entry(double station, const char* text) {
  SKLADBA_KATASTR e{};
  e.station = station;
  platform::SetFixedText(e.text, text);
  return e;
}

SKLADBA_CHRANICKA Sleeve(double station, double length) {
  SKLADBA_CHRANICKA c{};
  c.station = station;
  c.length = length;
  c.kind = u'C';
  return c;
}

class ProfileDoubleClick : public annotation_window::AnnotationWindowTest {
 protected:
  // The station's label double-clicked; the panel in `slot` opened and its current row's station
  // once the view's timer told it.
  std::string DoubleClickSelects(double station, platform::Window* CZelvarApp::*slot) {
    frame->raise();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, LabelPoint(station));
    auto* panel = dynamic_cast<CAnnotationPanelView*>(theApp.*slot);
    if (!panel) return "(no panel)";
    panel->FireTimer(kPanelTimerFill);
    ProfileWidget()->FireTimer(kTimerSelectRows.id);
    const CMyListCtrl* rows = panel->ListControl();
    return rows->m_currentRow < 0 ? "(no row)" : rows->GetItemText(rows->m_currentRow, 0);
  }
};

TEST_F(ProfileDoubleClick, OpensTheAnnotationPanelsAtTheirRecords) {
  auto& params = theApp.m_programParams;
  params.m_labelCadastre = params.m_labelParcels = params.m_labelSurfaces = 1;
  *Sewer().sleeves = {Sleeve(10, 5), Sleeve(62, 8)};
  *Sewer().cadastres = {Entry(30, "Horní Ves"), Entry(80, "Dolní Ves")};
  *Sewer().parcels = {Entry(35, "1234/5"), Entry(80, "1234/6")};
  *Sewer().surfaces = {Entry(42, "asfalt"), Entry(80, "tráva")};
  UseModel(theApp.m_sewers);

  EXPECT_EQ(DoubleClickSelects(62, &CZelvarApp::m_pChranickyPanel), "62.000");
  // The end of a sleeve selects its start.
  EXPECT_EQ(DoubleClickSelects(15, &CZelvarApp::m_pChranickyPanel), "10.000");
  EXPECT_EQ(DoubleClickSelects(30, &CZelvarApp::m_pKatastryPanel), "30.000");
  EXPECT_EQ(DoubleClickSelects(35, &CZelvarApp::m_pParcelyPanel), "35.000");
  EXPECT_EQ(DoubleClickSelects(42, &CZelvarApp::m_pPovrchyPanel), "42.000");
}

}  // namespace
