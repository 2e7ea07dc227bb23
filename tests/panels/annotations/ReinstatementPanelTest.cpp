// The surface reinstatement panel: the insert with its refusal of a stretch without length,
// stretches kept by start station with equal starts in the order they came, the start and end
// kept a millimetre apart, refused cells with the old value kept, the line, hatch and angle cells,
// and the surfaces panel's entries offered and taken into the input row.
#include <gtest/gtest.h>

#include "panels/annotations/ZpPovrchForm.h"
#include "PanelCellTest.h"
#include "panels/objects/PointPanelSupport.h"

namespace {

using R = SKLADBA_ZP_POVRCH;

class ReinstatementPanel : public annotation_test::PanelCellTest<
                               point_test::PointPanelTest<CZpPovrchForm, &CZelvarApp::m_pZpPovrchPanel, ZP_COLUMN_COUNT>> {
 protected:
  void SetUp() override {
    PanelCellTest::SetUp();
    auto sewer = fixtures::Sewer("A");
    *sewer.surfaces = {fixtures::StretchEntry(25, "asfalt"), fixtures::StretchEntry(40, "dlažba")};
    Use({sewer});
  }
  CArray<R>& Stretches() { return *S(0).reinstatements; }
  void Insert(const std::string& from, const std::string& to, const std::string& text) {
    panel.m_stationInput = from;
    panel.m_to = to;
    panel.m_text = text;
    panel.OnAdd();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const R& r : Stretches()) out.push_back(platform::FixedTextUtf8(r.text));
    return out;
  }
};

TEST_F(ReinstatementPanel, InsertKeepsStartsInOrder) {
  Insert("10", "10,0005", "a");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Staničení začátku a konce nemohou být stejná."});
  EXPECT_TRUE(Stretches().empty());

  panel.m_line = 1;
  panel.m_hatch = 3;
  panel.m_thicknessStart = "0,3";
  panel.m_angle = "45";
  Insert("10", "20", "a");
  ASSERT_EQ(Stretches().size(), 1u);
  EXPECT_EQ(Stretches()[0].startLine, 'H');
  EXPECT_EQ(Stretches()[0].hatch, 3);
  EXPECT_EQ(Stretches()[0].thicknessStart, 0.3);
  EXPECT_EQ(Cell(0, ZP_COL_HATCH), CZpPovrchForm::HatchItems()[3]);
  EXPECT_EQ(Cell(0, ZP_COL_ANGLE), "45.0");
  EXPECT_EQ(Cell(0, ZP_COL_THICKNESS_END), "");
  // The line and hatch stay chosen; the numbers and the text are emptied.
  EXPECT_EQ(panel.m_line, 1);
  EXPECT_EQ(panel.m_hatch, 3);
  EXPECT_EQ(panel.m_angle, "");
  EXPECT_EQ(host.focus, IDC_ZP_FROM);

  Insert("10", "15", "b");
  Insert("5", "8", "c");
  Insert("30", "35", "d");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"c", "a", "b", "d"}));
  EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(ReinstatementPanel, CellsKeepStartAndEndApart) {
  Insert("0", "10", "a");
  Insert("20", "30", "b");
  undoBase = doc->m_undoFloor;
  panel.m_mode = PANEL_MOVE_NONE;

  // A start on the end moves a millimetre before it; an end on the start a millimetre past it.
  Type(0, ZP_COL_FROM, "10,0005");
  EXPECT_DOUBLE_EQ(Stretches()[0].stationFrom, 9.9995);
  Type(1, ZP_COL_TO, "20");
  EXPECT_DOUBLE_EQ(Stretches()[1].stationTo, 20.001);
  EXPECT_EQ(Cell(1, ZP_COL_TO), "20.001");
  // A start past another stretch's start moves the row, and the edit follows it.
  Type(0, ZP_COL_FROM, "25");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(theApp.m_editRow, 1);
  EXPECT_EQ(UndoSteps(), 3);

  Type(0, ZP_COL_LINE, "U");
  EXPECT_EQ(Stretches()[0].startLine, 'U');
  Type(0, ZP_COL_HATCH, CZpPovrchForm::HatchItems()[7]);
  EXPECT_EQ(Stretches()[0].hatch, 7);
  Type(0, ZP_COL_ANGLE, "0");
  EXPECT_EQ(Cell(0, ZP_COL_ANGLE), "");
  EXPECT_EQ(UndoSteps(), 5);

  ExpectRefused(0, {{ZP_COL_FROM, "od", "„od“ není číslo."},
                    {ZP_COL_TO, "do", "„do“ není číslo."},
                    {ZP_COL_THICKNESS_START, "0,3m", "„0,3m“ není číslo."},
                    {ZP_COL_DENSITY, "hustě", "„hustě“ není číslo."}});
  EXPECT_EQ(UndoSteps(), 5);
}

TEST_F(ReinstatementPanel, SurfaceEntriesFillTheInputRow) {
  EXPECT_EQ(panel.SurfaceOffer(), (std::vector<std::string>{"25.000 - asfalt", "40.000 - dlažba"}));
  EXPECT_EQ(host.combos[IDC_ZP_SURFACES], panel.SurfaceOffer());
  // The first entry's stretch starts at 0, the next at the entry before it.
  panel.OnTakeSurface(0);
  EXPECT_EQ(panel.m_stationInput, "0.000");
  EXPECT_EQ(panel.m_to, "25.000");
  EXPECT_EQ(panel.m_text, "asfalt");
  panel.OnTakeSurface(1);
  EXPECT_EQ(panel.m_stationInput, "25.000");
  EXPECT_EQ(panel.m_to, "40.000");
  EXPECT_EQ(panel.m_text, "dlažba");
  panel.OnAdd();
  ASSERT_EQ(Stretches().size(), 1u);
  EXPECT_EQ(Stretches()[0].stationFrom, 25.0);
  // A new surface entry: the offer follows at once.
  S(0).surfaces->push_back(fixtures::StretchEntry(60, "tráva"));
  platform::SendMessage(&host.window, UWM_SURFACES_CHANGED);
  EXPECT_EQ(panel.SurfaceOffer().back(), "60.000 - tráva");
}

}  // namespace
