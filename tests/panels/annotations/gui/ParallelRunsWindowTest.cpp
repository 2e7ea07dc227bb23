// The parallel runs panel in the running program: opened from its ribbon toggle, a run added
// from the catalogue's description, its points given as the parallel-run dialog leaves them, the
// run hidden and shown again through its flag cell, deleted and the deletion undone. The profile
// draws the run with its name, and the DWG drawing of the profile holds the name. (The "[...]"
// column's dialog has its own test, ParallelRunDialogWindowTest.)
#include "AnnotationWindowSupport.h"
#include "app/gui/ListCtrl.h"
#include "panels/annotations/gui/SoubehyFormView.h"

namespace {

class ParallelRunsWindow : public annotation_window::AnnotationWindowTest {};

TEST_F(ParallelRunsWindow, ARunAddedHiddenShownDeletedAndUndone) {
  auto* panel = Open<CSoubehyFormView>(ID_CHECK_SOUBEHY, &CZelvarApp::m_pSoubehyPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Souběhy (stoka Hlavní)");

  // "přidat" without a description says so.
  Click(panel->Button(IDC_SOUBEHY_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není zadaný název souběhu"});
  host.Clear();
  Fill(panel, IDC_SOUBEHY_NAME, "vodovod DN 100");
  Click(panel->Button(IDC_SOUBEHY_ADD));
  ASSERT_EQ(Sewer().parallels->size(), 1u);
  SKLADBA_SOUBEH& run = (*Sewer().parallels)[0];
  EXPECT_EQ(run.show, u'X');
  EXPECT_EQ(list->GetItemText(0, SOUBEHY_COL_NAME), "vodovod DN 100");
  EXPECT_EQ(doc->m_undoFloor, 1);

  // Its points as the dialog leaves them: the profile draws the run with its name.
  run.vertices[0].station = 10;
  run.vertices[0].level = 251.0;
  run.vertices[0].dn = 100;
  run.vertices[1].station = 60;
  run.vertices[1].level = 251.5;
  run.vertices[1].dn = 100;
  CZelvarDoc::ModelChanged();
  ASSERT_EQ(View().m_parallelRuns.size(), 1u);
  EXPECT_EQ(View().m_parallelRuns[0].name, "vodovod DN 100");
  ExpectDrawingHolds({{"vodovod DN 100", 1}}, panel);

  // Hidden through its cell, shown again by undo.
  const int before = doc->m_undoFloor;
  ClickCell(0, SOUBEHY_COL_SHOW);
  ASSERT_NE(ShownEditor(), nullptr);
  QTest::keyClick(Keys(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Keys(), Qt::Key_Delete);
  QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  Escape();
  EXPECT_EQ((*Sewer().parallels)[0].show, 0);
  EXPECT_TRUE(View().m_parallelRuns.empty());
  EXPECT_EQ(doc->m_undoFloor, before + 1);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ((*Sewer().parallels)[0].show, u'X');
  EXPECT_EQ(View().m_parallelRuns.size(), 1u);

  // Deleted and undone: the points come back with it.
  Activate(panel);
  DeleteAndUndo(0, SOUBEHY_COL_DELETE, [&] { return Sewer().parallels->size(); });
  EXPECT_EQ((*Sewer().parallels)[0].VertexCount(), 2);
}

}  // namespace
