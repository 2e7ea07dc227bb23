// The horizontal dimensions panel: the add at the end of the list with its messages and the
// position input's first value, stations taken as typed, refused cells with the old value kept,
// and the position dialog's steps that mark the project modified and are one undo step per run.
#include <gtest/gtest.h>

#include "panels/annotations/VodorovneKotyForm.h"
#include "PanelCellTest.h"
#include "panels/objects/PointPanelSupport.h"

namespace {

using R = SKLADBA_KOTA_V;

class HorizontalDimensionsPanel
    : public annotation_test::PanelCellTest<
          point_test::PointPanelTest<CVodorovneKotyForm, &CZelvarApp::m_pKotyVPanel, VODOROVNE_COLUMN_COUNT>> {
 protected:
  void SetUp() override {
    PanelCellTest::SetUp();
    Use({fixtures::Sewer("A")});
  }
  CArray<R>& Dims() { return *S(0).hdims; }
  void Add(const std::string& from, const std::string& to, const std::string& text) {
    panel.m_from = from;
    panel.m_to = to;
    panel.m_text = text;
    panel.OnAdd();
  }
};

TEST_F(HorizontalDimensionsPanel, AddAtTheEndAsTyped) {
  Add("", "20", "a");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Není zadané staničení od"});
  hostMessages.Clear();
  Add("10", " ", "a");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Není zadané staničení do"});
  EXPECT_TRUE(Dims().empty());

  // The first add takes the position 100; the input is empty afterwards.
  Add("10", "20,5", "a");
  ASSERT_EQ(Dims().size(), 1u);
  EXPECT_EQ(Dims()[0].verticalPosition, 100);
  EXPECT_EQ(Dims()[0].stationTo, 20.5);
  EXPECT_EQ(Dims()[0].font, u'N');
  EXPECT_EQ(panel.m_position, "");
  EXPECT_EQ(host.focus, IDC_VODOROVNE_FROM);
  // The same start and an end before the start: kept as typed, in the order added.
  Add("10", "5", "b");
  Add("2", "3", "c");
  EXPECT_EQ(Column(VODOROVNE_COL_FROM), (std::vector<std::string>{"10.000", "10.000", "2.000"}));
  EXPECT_EQ(Column(VODOROVNE_COL_TO), (std::vector<std::string>{"20.500", "5.000", "3.000"}));
  EXPECT_EQ(Column(VODOROVNE_COL_POSITION), (std::vector<std::string>{"100", "0", "0"}));
  EXPECT_EQ(UndoSteps(), 3);

  // A start station typed into a cell does not move the row.
  panel.m_mode = PANEL_MOVE_NONE;
  Type(0, VODOROVNE_COL_FROM, "50");
  EXPECT_EQ(Column(VODOROVNE_COL_FROM), (std::vector<std::string>{"50.000", "10.000", "2.000"}));
  // The eye shows the start station.
  panel.OnListClick(0, 0, VODOROVNE_COL_EYE);
  EXPECT_EQ(view.shownStations, std::vector<double>{50});

  ExpectRefused(1, {{VODOROVNE_COL_FROM, "x", "„x“ není číslo."},
                    {VODOROVNE_COL_TO, "1;2", "„1;2“ není číslo."},
                    {VODOROVNE_COL_POSITION, "10,5", "„10,5“ není celé číslo."}});
  EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(HorizontalDimensionsPanel, PositionStepsMarkModifiedAsOneUndoStepPerRun) {
  Add("10", "20", "a");
  Add("30", "40", "b");
  undoBase = doc->m_undoFloor;
  doc->SetModifiedFlag(false);

  CVodorovneKotyDlg dialog;
  dialog.m_position = Cell(0, VODOROVNE_COL_POSITION);
  dialog.m_row = 0;
  dialog.m_owner = &host.window;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(dialog.OnStep(1));
  EXPECT_EQ(dialog.m_position, "103");
  EXPECT_EQ(Dims()[0].verticalPosition, 103);
  EXPECT_EQ(Cell(0, VODOROVNE_COL_POSITION), "103");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(UndoSteps(), 1);
  // A step of the other row is a run of its own.
  dialog.m_row = 1;
  dialog.m_position = "0";
  ASSERT_TRUE(dialog.OnStep(-1));
  EXPECT_EQ(Dims()[1].verticalPosition, -1);
  EXPECT_EQ(UndoSteps(), 2);
  doc->OnButtonZpet();
  EXPECT_EQ(Dims()[1].verticalPosition, 0);
  EXPECT_EQ(Dims()[0].verticalPosition, 103);
  doc->OnButtonZpet();
  EXPECT_EQ(Dims()[0].verticalPosition, 100);

  // A text that is no whole number steps nothing; a row the list does not have is ignored.
  hostMessages.Clear();
  dialog.m_position = "1,5";
  EXPECT_FALSE(dialog.OnStep(1));
  EXPECT_EQ(Messages(), std::vector<std::string>{"„1,5“ není celé číslo."});
  platform::SendMessage(&host.window, UWM_HDIM_SPIN, 1, 5);
  EXPECT_EQ(Dims()[0].verticalPosition, 100);
  EXPECT_EQ(Dims()[1].verticalPosition, 0);
}

}  // namespace
