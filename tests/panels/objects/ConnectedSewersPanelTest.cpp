// The connected sewers panel: its rows of manholes and tanks with the sewers meeting there, the
// editors of its cells, the commits (names, angles, ellipses, mark positions), the clean-up of
// values left from sewers that no longer meet, the two ellipse buttons and the next-cell rule.
#include "PointPanelSupport.h"

#include "panels/objects/StokyForm.h"

namespace {

using namespace point_test;
using fixtures::kA2;
using fixtures::kA3;
using fixtures::kBranchB;
using fixtures::kN1;
using fixtures::kTrunkA;
using fixtures::NameOf;

constexpr int kF = fixtures::kSecondBranchF;   // a second sewer on the trunk's A2

class ConnectedSewersPanel : public PointPanelTest<CStokyForm, &CZelvarApp::m_pStokyPanel, kStokyColumnCount> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    auto sewers = fixtures::SampleNetworkWithSecondBranch();
    platform::SetFixedText((*sewers[kTrunkA].points)[kA2].angle, "45.0");
    platform::SetFixedText((*sewers[kBranchB].points)[0].angle, "120.0");
    platform::SetFixedText((*sewers[kF].points)[0].angle, "300.0");
    Use(std::move(sewers));
    panel.OnInitialUpdate();
  }
  // The cells of a row, group by group (name, angle, ellipse, mark).
  std::vector<std::string> RowCells(int row) const { return host.list.rows.at(static_cast<std::size_t>(row)); }
  static std::vector<std::string> Cells(std::initializer_list<const char*> groups) {
    std::vector<std::string> out(kStokyColumnCount);
    std::size_t c = 0;
    for (const char* g : groups) out[c++] = g;
    return out;
  }
};

TEST_F(ConnectedSewersPanel, RowsOfTheManholesWithTheSewersMeetingThere) {
  // A1, A2, the tank N1, A3; the two house connections have no row.
  EXPECT_EQ(Column(STOKY_COL_NAME), (std::vector<std::string>{"A1", "A2", "N1", "A3"}));
  EXPECT_EQ(RowCells(1), Cells({"A2", "45.0", "", "", "B", "120.0", "", "", "F", "300.0", "", ""}));
  EXPECT_EQ(RowCells(3), Cells({"A3", "", "", "", "C", "", "", ""}));
  // From the joined sewer B: its first row is the trunk's A2 as the trunk records it, then B
  // itself and the other sewer meeting there.
  scope->Select(kBranchB);
  panel.OnUpdate();
  EXPECT_EQ(RowCells(0), Cells({"A2", "45.0", "", "", "B", "120.0", "", "", "F", "300.0", "", ""}));
  EXPECT_EQ(RowCells(1), Cells({"B1", "", "", "", "E", "", "", ""}));
  // A manhole of type 4 has no row; a sewer of house connections only has none at all.
  Points(kBranchB)[1].type = 4;
  panel.OnUpdate();
  EXPECT_EQ(host.list.rows.size(), 1u);
  scope->Select(fixtures::kSideD);
  Points(fixtures::kSideD)[1].kind = KIND_CONNECTION;
  panel.OnUpdate();
  EXPECT_TRUE(host.list.rows.empty());
}

TEST_F(ConnectedSewersPanel, EditorsOfTheCells) {
  struct Case {
    int row, column, editor, kind;
  };
  for (const Case& c : std::vector<Case>{{1, 0, EDITOR_EDIT, -1},
                                         {1, 1, EDITOR_SPEC, CStokyForm::kAngleKind},
                                         {1, 2, EDITOR_COMBO_DD, -1},
                                         {1, 3, EDITOR_SPEC, CStokyForm::kMarkKind},
                                         {1, 4, EDITOR_EDIT, -1},
                                         {1, 9, EDITOR_SPEC, CStokyForm::kAngleKind},
                                         {1, 12, -1, -1},                       // no third sewer
                                         {1, 13, -1, -1},
                                         {1, 14, -1, -1},
                                         {1, 15, EDITOR_SPEC, CStokyForm::kMarkKind},   // always
                                         {0, 4, -1, -1},
                                         {0, 7, EDITOR_SPEC, CStokyForm::kMarkKind}}) {
    theApp.m_editKind = -1;
    EXPECT_EQ(EditorOnClick(c.row, c.column), c.editor) << c.row << "/" << c.column;
    if (c.kind >= 0) { EXPECT_EQ(theApp.m_editKind, c.kind) << c.row << "/" << c.column; }
  }
  EditorOnClick(1, 6);
  EXPECT_EQ(EapStrArray, (std::vector<std::string>{"X", ""}));
}

TEST_F(ConnectedSewersPanel, CommitsWriteEachValueWhereItBelongs) {
  // The angle of group 1 is B's own, in B's record; a decimal comma, one decimal kept.
  Type(1, 5, "45,27");
  EXPECT_EQ(platform::FixedTextUtf8(Points(kBranchB)[0].angle), "45.3");
  EXPECT_EQ(Cell(1, 5), "45.3");
  EXPECT_EQ(UndoSteps(), 1);
  Type(1, 1, "0");
  EXPECT_EQ(platform::FixedTextUtf8(Points(kTrunkA)[kA2].angle), "");
  EXPECT_EQ(Cell(1, 1), "");
  // The angle reads numbers as every other cell: what is no number or no angle is refused with
  // its message, and the angle stays.
  for (const char* text : {"12abc", "abc", "+-5", "1e300"}) {
    Type(1, 5, text);
    EXPECT_EQ(platform::FixedTextUtf8(Points(kBranchB)[0].angle), "45.3") << text;
    EXPECT_EQ(Cell(1, 5), "45.3") << text;
    EXPECT_EQ(theApp.m_editColumn, 5);  // the "..." editor is back on the cell
  }
  EXPECT_EQ(hostMessages.MessageTexts(),
            (std::vector<std::string>{"„12abc“ není číslo.", "„abc“ není číslo.", "„+-5“ není číslo.",
                                      "„1e300“ není v povoleném rozsahu od -360 do 360°."}));
  hostMessages.Clear();
  EXPECT_EQ(UndoSteps(), 2);
  // The manhole's name in every sewer meeting there; a sewer's name in group 1.
  Type(1, 0, "Š2");
  for (auto [s, p] : std::vector<std::pair<int, int>>{{kTrunkA, kA2}, {kBranchB, 0}, {kF, 0}})
    EXPECT_EQ(NameOf(Points(s)[static_cast<std::size_t>(p)]), "Š2") << s;
  Type(1, 8, "Fialová");
  EXPECT_EQ(NameOf(S(kF)), "Fialová");
  // Ellipse and mark of a group belong to the selected sewer's own record.
  Type(1, 6, "X");
  Type(1, 11, "7");
  EXPECT_EQ(Points(kTrunkA)[kA2].ellipseFlags[1], u'X');
  EXPECT_EQ(Points(kTrunkA)[kA2].indexes[2], 7);
  EXPECT_EQ(Points(kBranchB)[0].ellipseFlags[1], 0);
  // A position no mark has, or no number, is refused with its message and changes nothing.
  for (const char* text : {"13", "-1", "7abc"}) {
    Type(1, 11, text);
    EXPECT_EQ(Points(kTrunkA)[kA2].indexes[2], 7) << text;
    EXPECT_EQ(Cell(1, 11), "7") << text;
  }
  EXPECT_EQ(hostMessages.MessageTexts(), (std::vector<std::string>{"„13“ není v povoleném rozsahu od 0 do 12.",
                                                "„-1“ není v povoleném rozsahu od 0 do 12.", "„7abc“ není číslo."}));
  Type(1, 11, "");
  EXPECT_EQ(Points(kTrunkA)[kA2].indexes[2], 0);
  EXPECT_EQ(Cell(1, 11), "");
  EXPECT_EQ(UndoSteps(), 7);
  // The text the cell shows changes nothing.
  Type(1, 6, "X");
  EXPECT_EQ(UndoSteps(), 7);
  EXPECT_TRUE(doc->IsModified());
  // The highest position the cell takes is one the project file keeps.
  Type(1, 11, "12");
  ASSERT_TRUE(SaveAndOpen());
  EXPECT_EQ(Points(kTrunkA)[kA2].indexes[2], 12);
}

TEST_F(ConnectedSewersPanel, ValuesOfSewersThatNoLongerMeetGo) {
  // A3 has two entries (A3, C): what groups 2 to 4 held goes at the next fill, group 1 stays.
  auto& a3 = Points(kTrunkA)[kA3];
  for (int g = 1; g < 5; ++g) {
    a3.ellipseFlags[g] = u'X';
    a3.indexes[g] = g;
  }
  panel.OnUpdate();
  EXPECT_EQ(a3.ellipseFlags[1], u'X');
  EXPECT_EQ(a3.indexes[1], 1);
  for (int g = 2; g < 5; ++g) {
    EXPECT_EQ(a3.ellipseFlags[g], 0) << g;
    EXPECT_EQ(a3.indexes[g], 0) << g;
  }
  // A mark typed for a group without a sewer is stored and goes with the next fill.
  Type(3, 15, "4");
  EXPECT_EQ(a3.indexes[3], 4);
  panel.OnUpdate();
  EXPECT_EQ(a3.indexes[3], 0);
}

TEST_F(ConnectedSewersPanel, EllipseButtons) {
  Points(kBranchB)[0].ellipseFlags[0] = u'X';
  panel.OnSetEllipses();
  // Only the selected sewer's records: as many flags as sewers meet at each row's manhole.
  const auto flags = [&](int s, int p) { return std::u16string(Points(s)[static_cast<std::size_t>(p)].ellipseFlags, 5); };
  EXPECT_EQ(flags(kTrunkA, 0), (std::u16string{u'X', 0, 0, 0, 0}));
  EXPECT_EQ(flags(kTrunkA, kA2), (std::u16string{u'X', u'X', u'X', 0, 0}));
  EXPECT_EQ(flags(kTrunkA, kN1), (std::u16string{u'X', 0, 0, 0, 0}));
  EXPECT_EQ(flags(kF, 0), (std::u16string(5, 0)));
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(Cell(1, 10), "X");
  panel.OnSetEllipses();
  EXPECT_EQ(UndoSteps(), 1) << "nothing left to set";
  // Clearing reaches every sewer's record of the shared manholes.
  panel.OnClearEllipses();
  EXPECT_EQ(flags(kTrunkA, kA2), (std::u16string(5, 0)));
  EXPECT_EQ(flags(kBranchB, 0), (std::u16string(5, 0)));
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(ConnectedSewersPanel, NextCellStaysInTheManholesGroup) {
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(3, 3, "2");
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, 0);
  panel.m_mode = PANEL_MOVE_BY_COLUMNS;
  Type(3, 2, "X");
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, 3);
  // From a column of another group the editor does not move on.
  shownEditors.clear();
  Type(1, 6, "X");
  EXPECT_EQ(shownEditors.size(), 1u) << "only the click's editor";
}

}  // namespace
