// The surface reinstatement panel in the running program, driven as a designer drives it: opened
// from its ribbon toggle, a stretch filled from a surface entry of the offer, its thicknesses and
// hatch chosen and inserted, the profile drawing its layer with the description and hatch, the
// DWG drawing holding the description, and undo taking the stretch back.
#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/ZpPovrchFormView.h"

namespace {

class ReinstatementWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void SetUp() override {
    AnnotationWindowTest::SetUp();
    testing_support::WriteFileBytes(folder / "zp_povrch.txt", UnicodeTextBytes({"asfalt tl. 0,15 m"}));
    *Sewer().surfaces = {fixtures::StretchEntry(20, "tráva"), fixtures::StretchEntry(45, "asfaltová vozovka")};
  }
};

TEST_F(ReinstatementWindow, AStretchFromASurfaceEntry) {
  auto* panel = Open<CZpPovrchFormView>(ID_CHECK_ZPEVNENY_POVRCH, &CZelvarApp::m_pZpPovrchPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Zpevněný povrch (stoka Hlavní)");
  QComboBox* offer = panel->Combo(IDC_ZP_SURFACES);
  ASSERT_EQ(offer->count(), 2);

  // The second entry picked with the keys: from the first entry's station to its own.
  offer->setCurrentIndex(0);
  offer->setFocus();
  QTest::keyClick(offer, Qt::Key_Down);
  EXPECT_EQ(panel->Edit(IDC_ZP_FROM)->text(), "20.000");
  EXPECT_EQ(panel->Edit(IDC_ZP_TO)->text(), "45.000");
  EXPECT_EQ(panel->Combo(IDC_ZP_TEXT)->currentText(), "asfaltová vozovka");
  Fill(panel, IDC_ZP_THICKNESS_START, "0,5");
  Fill(panel, IDC_ZP_THICKNESS_END, "0,5");
  Fill(panel, IDC_ZP_ANGLE, "45");
  Fill(panel, IDC_ZP_DENSITY, "2");
  QComboBox* hatch = panel->Combo(IDC_ZP_HATCH);
  hatch->setFocus();
  QTest::keyClick(hatch, Qt::Key_Down);
  Click(panel->Button(IDC_ZP_INSERT));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().reinstatements->size(), 1u);
  const SKLADBA_ZP_POVRCH& z = (*Sewer().reinstatements)[0];
  EXPECT_EQ(z.stationFrom, 20.0);
  EXPECT_EQ(z.stationTo, 45.0);
  EXPECT_EQ(z.thicknessStart, 0.5);
  EXPECT_EQ(z.startLine, 'T');
  EXPECT_EQ(z.hatch, 1);
  EXPECT_EQ(platform::FixedTextUtf8(z.text), "asfaltová vozovka");
  EXPECT_EQ(list->GetItemText(0, ZP_COL_HATCH), CZpPovrchForm::HatchItems()[1]);
  EXPECT_EQ(doc->m_undoFloor, 1);

  // The profile draws the layer under the terrain with its description and hatch.
  ASSERT_EQ(View().m_reinstatement.size(), 1u);
  EXPECT_EQ(View().m_reinstatement[0].text, "asfaltová vozovka");
  EXPECT_FALSE(View().m_reinstatement[0].hatchLines.empty());
  {
    const auto read = DrawingReadBack();
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    // The surface entry in its band and the layer's description.
    EXPECT_EQ(read.summary.texts.count("asfaltová vozovka"), 2u);
  }

  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(Sewer().reinstatements->empty());
  EXPECT_EQ(list->rowCount(), 0);
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/reinstatement-panel.png"));
}

}  // namespace
