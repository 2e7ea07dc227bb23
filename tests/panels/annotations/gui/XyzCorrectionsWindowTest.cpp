// The XYZ corrections panel in the running program, driven as a designer drives it: opened from
// its ribbon button, "[bod]" of a manhole clicked with the mouse, first without the site-plan
// program (its message, nothing asked), then with a stand-in of it: the panels step aside while
// it is asked, its answer comes to the main window as the site-plan program sends it, the
// manhole takes the coordinates, and undo on the ribbon takes them back.
#include <array>

#include "AnnotationWindowSupport.h"
#include "app/Messages.h"
#include "panels/annotations/gui/OpravaXyzFormView.h"
#include "support/SitePlanStandIn.h"

namespace {

class XyzCorrectionsWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void TearDown() override {
    theApp.m_findSitePlanWindow = nullptr;
    theApp.m_readSitePlanBlock = nullptr;
    AnnotationWindowTest::TearDown();
  }
};

TEST_F(XyzCorrectionsWindow, APointFromTheSitePlanProgramAndUndo) {
  auto* panel = Open<COpravaXyzFormView>(ID_OPRAVA_XYZ, &CZelvarApp::m_pOpravaXyzPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Oprava vytyčovacích souřadnic Y, X, Z");
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_OBJECT), "A2");
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_POINT), "[bod]");
  EXPECT_TRUE(list->isColumnHidden(XYZ_COL_SEWER_INDEX));

  // Without the site-plan program the request ends with its message.
  ClickCell(1, XYZ_COL_POINT);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Program Darsen 8 nenastartoval."});
  EXPECT_EQ(doc->m_undoFloor, 0);

  // With it: asked for a point, the panels out of its way.
  testing_support::SitePlanStandIn sitePlan;
  theApp.m_findSitePlanWindow = [&] { return &sitePlan; };
  Activate(panel);
  ClickCell(1, XYZ_COL_POINT);
  ASSERT_EQ(sitePlan.asked.size(), 1u);
  EXPECT_EQ(sitePlan.asked[0], (std::array<std::intptr_t, 3>{UWM_SITEPLAN_GET_POINT, 0, 80}));
  EXPECT_TRUE(panel->window()->isMinimized());

  // Its answer: the block it fills, then its message to the main window.
  theApp.m_readSitePlanBlock = testing_support::SitePlanBlocks({{"PrenosBodu", "1050,25;500.5;251.75;"}});
  platform::SendMessage(theApp.m_pMainFrame, UWM_SITEPLAN_POINT_READY);
  QApplication::processEvents();
  EXPECT_FALSE(panel->window()->isMinimized());
  const SKLADBA_SACHTA& a2 = (*Sewer().points)[1];
  EXPECT_EQ(a2.y, 1050.25);
  EXPECT_EQ(a2.x, 500.5);
  EXPECT_EQ(a2.z, 251.75);
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_Y), "500.500");
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_X), "1050.250");
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_Z), "251.750");
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_TRUE(doc->IsModified());
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/xyz-panel.png"));

  // Undo on the ribbon: the manhole has no coordinates again, and the list says so.
  Press(ID_BUTTON_ZPET);
  QApplication::processEvents();
  EXPECT_EQ((*Sewer().points)[1].y, 0.0);
  EXPECT_EQ((*Sewer().points)[1].z, 0.0);
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_X), "");
  EXPECT_EQ(list->GetItemText(1, XYZ_COL_Z), "");
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Program Darsen 8 nenastartoval."});
}

}  // namespace
