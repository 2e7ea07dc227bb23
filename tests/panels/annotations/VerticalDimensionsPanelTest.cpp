// The vertical dimensions panel and its two dialogs: the add with its messages, refused cells
// with the old value kept, a station cell that leaves the row in its place, the level dialog's
// 1-mm steps (to the nearest millimetre) that reach the model at once as one undo step per run,
// its snap lines, the type picker, and "pro vše".
#include <gtest/gtest.h>

#include "panels/annotations/KotySDlg.h"
#include "panels/annotations/SvisleKotyForm.h"
#include "PanelCellTest.h"
#include "panels/objects/PointPanelSupport.h"

namespace {

using fixtures::RoutePoint;
using R = SKLADBA_KOTA_S;

class VerticalDimensionsPanel
    : public annotation_test::PanelCellTest<
          point_test::PointPanelTest<CSvisleKotyForm, &CZelvarApp::m_pKotySPanel, SVISLE_COLUMN_COUNT>> {
 protected:
  void SetUp() override {
    PanelCellTest::SetUp();
    // Terrain 253 to 254 over 100 m, HTU 252; the pipe DN 300 with a 20 mm wall from 249.8 to
    // 250.8, bedding 0.1 m; a sleeve DN 500 from 60 to 70 m.
    auto a2 = fixtures::ReachManhole("A2", 100, 250.8, 0, 300, 20, 0.1, "");
    SewerArray sewers;
    sewers.push_back(point_test::Sewer("A", {RoutePoint(0, 253, 252, 0, u'Z'), RoutePoint(100, 254, 252)},
                                       {fixtures::ReachManhole("A1", 0, 249.8, 0, 300, 20, 0.1, ""), a2}));
    *sewers[0].sleeves = {fixtures::Sleeve(60, 10, 500, "ocel")};
    Use(std::move(sewers));
  }
  CArray<R>& Dims() { return *S(0).vdims; }
  void Add(const std::string& station, const std::string& upper, const std::string& lower) {
    panel.m_stationInput = station;
    panel.m_upper = upper;
    panel.m_lower = lower;
    panel.OnAdd();
  }
  // The level dialog as a level cell of `row` opens it.
  CKotySPolohaDlg DialogOfRow(int row) {
    CKotySPolohaDlg d;
    d.m_station = Dims().at(static_cast<std::size_t>(row)).station;
    d.m_upper = Cell(row, SVISLE_COL_UPPER);
    d.m_lower = Cell(row, SVISLE_COL_LOWER);
    d.m_row = row;
    d.m_owner = &host.window;
    return d;
  }
};

TEST_F(VerticalDimensionsPanel, AddAndItsMessages) {
  const struct {
    const char *station, *upper, *lower, *message;
  } refused[] = {{"", "253", "250", "Není zadané staničení."},
                 {"10", "", "250", "Není zadaná niveleta."},
                 {"10", "253", " ", "Není zadaná niveleta."},
                 {"10", "25x", "250", "„25x“ není číslo."}};
  for (const auto& r : refused) {
    hostMessages.Clear();
    Add(r.station, r.upper, r.lower);
    EXPECT_EQ(Messages(), std::vector<std::string>{r.message}) << r.message;
  }
  EXPECT_TRUE(Dims().empty());
  EXPECT_EQ(UndoSteps(), 0);

  panel.m_type = "3";
  panel.m_size = "v";
  panel.m_flag = true;
  panel.m_text = "krytí";
  Add("40", "253,4", "250,6");
  ASSERT_EQ(Dims().size(), 1u);
  EXPECT_EQ(Dims()[0].upperLevel, 253.4);
  EXPECT_EQ(Dims()[0].lowerLevel, 250.6);
  EXPECT_EQ(Dims()[0].type, 3);
  EXPECT_EQ(Dims()[0].font, u'V');
  EXPECT_EQ(Dims()[0].tableMark, u'X');
  EXPECT_EQ(Column(SVISLE_COL_UPPER), std::vector<std::string>{"253.400"});
  EXPECT_EQ(Column(SVISLE_COL_SIZE), std::vector<std::string>{"V"});
  // The inputs back to their defaults.
  EXPECT_EQ(panel.m_size, "N");
  EXPECT_EQ(panel.m_type, "");
  EXPECT_FALSE(panel.m_flag);

  // The same station: replaced after Yes, nothing after No.
  hostMessages.answers = {platform::IDNO};
  Add("40", "254", "250");
  EXPECT_EQ(Dims()[0].upperLevel, 253.4);
  hostMessages.answers = {platform::IDYES};
  Add("40", "254", "250");
  EXPECT_EQ(Dims().size(), 1u);
  EXPECT_EQ(Dims()[0].upperLevel, 254.0);
  EXPECT_EQ(Dims()[0].font, u'N');
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(VerticalDimensionsPanel, CellsAndTheStationThatStaysInPlace) {
  Add("10", "253", "250");
  Add("20", "253", "250");
  undoBase = doc->m_undoFloor;
  panel.m_mode = PANEL_MOVE_NONE;
  // A station typed into a cell leaves the row where it is.
  Type(1, SVISLE_COL_STATION, "5");
  EXPECT_EQ(Dims()[0].station, 10.0);
  EXPECT_EQ(Dims()[1].station, 5.0);
  EXPECT_EQ(Cell(1, SVISLE_COL_STATION), "5.000");
  Type(0, SVISLE_COL_SIZE, "v");
  EXPECT_EQ(Dims()[0].font, u'V');
  Type(0, SVISLE_COL_SIZE, "x");
  EXPECT_EQ(Dims()[0].font, u'N');
  EXPECT_EQ(UndoSteps(), 3);

  ExpectRefused(0, {{SVISLE_COL_UPPER, "abc", "„abc“ není číslo."},
                    {SVISLE_COL_LOWER, "1..2", "„1..2“ není číslo."},
                    {SVISLE_COL_TYPE, "2,5", "„2,5“ není celé číslo."}});
  EXPECT_EQ(LastEditor(), EDITOR_SPEC);  // the detail cell's editor is back
  EXPECT_EQ(Dims()[0].upperLevel, 253.0);
  EXPECT_EQ(UndoSteps(), 3);

  // A level cell's "..." gets the row's station, levels, row and which level.
  EXPECT_EQ(EditorOnClick(1, SVISLE_COL_LOWER), EDITOR_SPEC);
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"5.000", "253.000", "250.000", "1", "1"}));
  EXPECT_EQ(theApp.m_editKind, 12);
  EXPECT_EQ(EditorOnClick(1, SVISLE_COL_TYPE), EDITOR_SPEC);
  EXPECT_EQ(theApp.m_editKind, 13);
}

TEST_F(VerticalDimensionsPanel, StepsReachTheModelAsOneUndoStepPerRun) {
  Add("10", "1.001", "250");
  Add("20", "280.123", "250");
  undoBase = doc->m_undoFloor;
  doc->SetModifiedFlag(false);

  // 1.001 m is 1000.9999... mm: one step up is 1.002, not 1.001.
  CKotySPolohaDlg first = DialogOfRow(0);
  ASSERT_TRUE(first.OnStep(0, 1));
  EXPECT_EQ(first.m_upper, "1.002");
  EXPECT_EQ(Dims()[0].upperLevel, 1.002);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Cell(0, SVISLE_COL_UPPER), "1.002");
  ASSERT_TRUE(first.OnStep(0, -1));
  ASSERT_TRUE(first.OnStep(0, -1));
  EXPECT_EQ(first.m_upper, "1.000");
  EXPECT_EQ(UndoSteps(), 1);  // one run of the upper level of row 0
  // OK sends both levels, rounded; nothing changes.
  first.m_lower = "250.0004";
  ASSERT_TRUE(first.OnOK());
  EXPECT_EQ(Dims()[0].upperLevel, 1.0);
  EXPECT_EQ(Dims()[0].lowerLevel, 250.0);
  EXPECT_EQ(UndoSteps(), 1);

  // Another row is a run of its own; undo takes the run back whole.
  CKotySPolohaDlg second = DialogOfRow(1);
  ASSERT_TRUE(second.OnStep(0, 1));
  EXPECT_EQ(second.m_upper, "280.124");
  ASSERT_TRUE(second.OnStep(0, 1));
  EXPECT_EQ(UndoSteps(), 2);
  doc->OnButtonZpet();
  EXPECT_EQ(Dims()[1].upperLevel, 280.123);
  EXPECT_EQ(Dims()[0].upperLevel, 1.0);

  // A text that is no number steps nothing; from the input row (row -1) the model is not touched.
  hostMessages.Clear();
  CKotySPolohaDlg typed;
  typed.m_upper = "výš";
  EXPECT_FALSE(typed.OnStep(0, 1));
  EXPECT_EQ(Messages(), std::vector<std::string>{"„výš“ není číslo."});
  typed.m_upper = "250,5";
  typed.m_owner = &host.window;
  ASSERT_TRUE(typed.OnStep(0, 1));
  EXPECT_EQ(typed.m_upper, "250.501");
  EXPECT_EQ(Dims()[1].upperLevel, 280.123);
  // A row the list does not have is ignored.
  platform::SendMessage(&host.window, UWM_VDIM_SET_UPPER, 1000, 7);
  EXPECT_EQ(Dims().size(), 2u);
}

TEST_F(VerticalDimensionsPanel, SnapLinesAndTheTypePicker) {
  CKotySPolohaDlg d;
  d.m_station = 20;
  d.m_upper = "0";
  // At 20 m: terrain 253.2, HTU 252; invert 250.0, r 0.15, wall 0.02, bedding 0.1, no sleeve.
  const struct {
    int line;
    double level;
  } at20[] = {{0, 253.2}, {1, 252.0}, {3, 250.3}, {4, 250.32}, {5, 250.15}, {6, 249.98}, {7, 250.0}, {8, 249.9}};
  for (const auto& l : at20) {
    double level = 0.0;
    ASSERT_TRUE(d.ComputeSnapLevel(l.line, level)) << l.line;
    EXPECT_NEAR(level, l.level, 1e-9) << l.line;
  }
  double level = 0.0;
  EXPECT_FALSE(d.ComputeSnapLevel(9, level));
  d.OnSnap(0, 9);
  EXPECT_EQ(d.m_upper, "0");
  d.OnSnap(0, 5);
  EXPECT_EQ(d.m_upper, "250.150");
  // In the sleeve DN 500 at 65 m: its top and bottom 0.1 m from the pipe's.
  d.m_station = 65;
  ASSERT_TRUE(d.ComputeSnapLevel(3, level));
  EXPECT_NEAR(level, 250.45 + 0.3 + 0.1, 1e-9);
  ASSERT_TRUE(d.ComputeSnapLevel(7, level));
  EXPECT_NEAR(level, 250.45 - 0.1, 1e-9);
  EXPECT_EQ(d.Title(), "Kóta na staničení: 65.000");

  // The type picker opens on the input's type (outside 0 to 5: 0) and writes the one picked.
  int opened = -1;
  ModalRunner<CKotySTypDlg>::run = [&](CKotySTypDlg& picker) {
    opened = picker.m_type;
    picker.OnType(4);
    return true;
  };
  panel.m_type = "7";
  panel.OnPickType();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(panel.m_type, "4");
  panel.OnPickType();
  EXPECT_EQ(opened, 4);
  ModalRunner<CKotySTypDlg>::run = nullptr;
}

TEST_F(VerticalDimensionsPanel, CopyToAll) {
  Add("10", "253", "250");
  Add("20", "253", "250");
  undoBase = doc->m_undoFloor;
  panel.m_size = "V";
  panel.OnSetSizeForAll();
  panel.m_type = "5";
  panel.OnSetTypeForAll();
  panel.m_flag = true;
  panel.OnSetFlagForAll();
  for (const R& d : Dims()) {
    EXPECT_EQ(d.font, u'V');
    EXPECT_EQ(d.type, 5);
    EXPECT_EQ(d.tableMark, u'X');
  }
  EXPECT_EQ(UndoSteps(), 3);
  hostMessages.Clear();
  panel.m_type = "pět";
  panel.OnSetTypeForAll();
  EXPECT_EQ(Messages(), std::vector<std::string>{"„pět“ není číslo."});
  EXPECT_EQ(Dims()[0].type, 5);
  EXPECT_EQ(UndoSteps(), 3);
}

}  // namespace
