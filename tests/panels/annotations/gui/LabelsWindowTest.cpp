// The labels panel in the running program: opened from its ribbon toggle, a label added with a
// depth below the terrain and its mark picked in "Poloha výškopisné značky", its level typed over
// in its cell against another line, its mark picked again through the cell's "...", a label
// deleted and the deletion undone; the profile writes the label at its level, and the DWG drawing
// of the profile holds it.
#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/PopisyFormView.h"
#include "panels/annotations/gui/VzDlgWnd.h"

#include <QRadioButton>

namespace {

class LabelsWindow : public annotation_window::AnnotationWindowTest {
 protected:
  const SKLADBA_POPIS& Label(std::size_t i) { return Sewer().labels->at(i); }
  std::vector<std::string> FreeLabelTexts() {
    std::vector<std::string> out;
    for (const auto& f : View().m_freeLabels) out.push_back(f.hasMark ? f.mark.text1 : f.text);
    return out;
  }
};

TEST_F(LabelsWindow, ALabelWithItsLevelAndMark) {
  auto* panel = Open<CPopisyFormView>(ID_CHECK_POPISY, &CZelvarApp::m_pPopisyPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Popisy, volné texty (stoka Hlavní)");
  EXPECT_TRUE(panel->LineRadio(0)->isChecked());

  Fill(panel, IDC_POPISY_STATION, "40");
  Fill(panel, IDC_POPISY_LEVEL, "-1");
  Fill(panel, IDC_POPISY_TEXT, "vodovod");
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CVzDlgWnd>(
      [&] { Click(panel->Button(IDC_POPISY_MARK_PICK)); },
      [&](CVzDlgWnd* picker) {
        EXPECT_TRUE(picker->PositionButton(0)->isChecked());
        QTest::mouseClick(picker->PositionButton(3), Qt::LeftButton);
      }));
  EXPECT_EQ(panel->Edit(IDC_POPISY_MARK)->text(), "3");
  Click(panel->Button(IDC_POPISY_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().labels->size(), 1u);
  EXPECT_EQ(platform::FixedTextUtf8(Label(0).level), "T-1.000");
  EXPECT_EQ(Label(0).markPosition, 3);
  EXPECT_EQ(panel->Edit(IDC_POPISY_MARK)->text(), "0");
  EXPECT_EQ(doc->m_undoFloor, 1);
  // The terrain is 253.5 at 40 m: the mark says 252.50.
  EXPECT_EQ(FreeLabelTexts(), std::vector<std::string>{"252.50, vodovod"});

  // The level typed over against HTU by its whole name; the mark through the cell's "...".
  ClickCell(0, POPISY_COL_LEVEL);
  testing_support::TypeInShownEditor("htu-0,5");
  Escape();
  EXPECT_EQ(platform::FixedTextUtf8(Label(0).level), "H-0.500");
  EXPECT_EQ(list->GetItemText(0, POPISY_COL_LEVEL), "H-0.500");
  ClickCell(0, POPISY_COL_MARK);
  auto* dots = dynamic_cast<CSpecAtPlace*>(ShownEditor());
  ASSERT_NE(dots, nullptr);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CVzDlgWnd>(
      [&] { QTest::mouseClick(dots->Button(), Qt::LeftButton); },
      [&](CVzDlgWnd* picker) {
        EXPECT_TRUE(picker->PositionButton(3)->isChecked());
        QTest::mouseClick(picker->PositionButton(5), Qt::LeftButton);
      }));
  QApplication::processEvents();
  if (ShownEditor()) QTest::keyClick(Keys(), Qt::Key_Return);
  QApplication::processEvents();
  Escape();
  EXPECT_EQ(Label(0).markPosition, 5);
  EXPECT_EQ(doc->m_undoFloor, 3);

  // A plain label at the same station comes after it.
  Fill(panel, IDC_POPISY_STATION, "40");
  Fill(panel, IDC_POPISY_LEVEL, "255");
  Fill(panel, IDC_POPISY_MARK, "8");
  Fill(panel, IDC_POPISY_TEXT, "plyn");
  Click(panel->Button(IDC_POPISY_ADD));
  ASSERT_EQ(Sewer().labels->size(), 2u);
  EXPECT_EQ(platform::FixedTextUtf8(Label(1).text), "plyn");
  const auto texts = FreeLabelTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "plyn, 255.00"), texts.end()) << ::testing::PrintToString(texts);

  ExpectDrawingHolds({{"plyn, 255.00", 1}}, panel);
  DeleteAndUndo(0, POPISY_COL_DELETE, [&] { return Sewer().labels->size(); });
}

}  // namespace
