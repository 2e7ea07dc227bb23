// The tanks panel: its rows, the station, name and flag cells (a tank shared by a joined sewer
// changes in both), the "pro vše" flags, the next-cell rule and the packing of the row's tank
// for the tank dialog.
#include "PointPanelSupport.h"

#include "panels/objects/NadrzeForm.h"

namespace {

using namespace point_test;
using fixtures::ReachManhole;
using fixtures::RoutePoint;
using fixtures::Tank;

class TanksPanel : public PointPanelTest<CNadrzeForm, &CZelvarApp::m_pNadrzePanel, NADRZE_COLUMN_COUNT> {
 protected:
  // A trunk A1 - N1 (tank) - A2 - N2 (tank) - A3; sewer "B" joins at the tank N1.
  void UseTwoTanks() {
    SewerArray sewers;
    sewers.push_back(Sewer("A", {RoutePoint(0, 253), RoutePoint(80, 253)},
                           {ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""), Tank("N1", 20, 250.0, 250.1, 1, 4, 1),
                            ReachManhole("A2", 40, 250.3, 0, 300, 0, 0, ""), Tank("N2", 50, 250.4, 250.5, 1, 2, 1),
                            ReachManhole("A3", 80, 250.8, 0, 300, 0, 0, "")}));
    sewers.push_back(Sewer("B", {}, {Tank("N1", 0, 250.0, 250.1, 1, 4, 1), ReachManhole("B1", 30, 250.6, 0, 250, 0, 0, "")},
                           0, 1));
    Use(std::move(sewers));
  }
};

TEST_F(TanksPanel, ListsTheTanksInStoredOrder) {
  UseTwoTanks();
  EXPECT_EQ(Column(NADRZE_COL_NAME), (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(Column(NADRZE_COL_STATION), (std::vector<std::string>{"20.000", "50.000"}));
  EXPECT_EQ(Column(NADRZE_COL_EYE), (std::vector<std::string>{"<O>", "<O>"}));
  EXPECT_EQ(panel.RowPoints(), (std::vector<int>{1, 3}));
  // A sewer of manholes only lists nothing.
  panel.OnListClick(0, 0, NADRZE_COL_EYE);
  EXPECT_EQ(view.shownStations, std::vector<double>{20.0});
  theApp.SelectSewer(1);
  panel.OnUpdate();
  EXPECT_EQ(Column(NADRZE_COL_NAME), std::vector<std::string>{"N1"});
}

TEST_F(TanksPanel, StationCell) {
  UseTwoTanks();
  // The same text: nothing written, no undo step.
  Type(0, NADRZE_COL_STATION, "20.000");
  EXPECT_EQ(UndoSteps(), 0);
  // Another point's station, or one outside the sewer for an inner tank: refused without a word,
  // and the editor stays where it was.
  for (const char* taken : {"40", "80", "90", "-5"}) {
    Type(0, NADRZE_COL_STATION, taken);
    EXPECT_EQ(Points()[1].station, 20.0) << taken;
    EXPECT_FALSE(panel.m_moveOn) << taken;
    EXPECT_EQ(theApp.m_editColumn, NADRZE_COL_STATION) << taken;
  }
  EXPECT_TRUE(hostMessages.messages.empty());
  // Text that is no number is refused with a message; the station stays.
  Type(0, NADRZE_COL_STATION, "12abc");
  EXPECT_EQ(Points()[1].station, 20.0);
  ASSERT_EQ(hostMessages.messages.size(), 1u);
  EXPECT_NE(hostMessages.messages[0].text.find("12abc"), std::string::npos);
  EXPECT_EQ(UndoSteps(), 0);
  // A decimal comma; the editor moves on to the name.
  Type(0, NADRZE_COL_STATION, "25,5");
  EXPECT_EQ(Points()[1].station, 25.5);
  EXPECT_EQ(Cell(0, NADRZE_COL_STATION), "25.500");
  EXPECT_EQ(theApp.m_editColumn, NADRZE_COL_NAME);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(doc->IsModified());
  // An empty station is not entered, never refused.
  Type(1, NADRZE_COL_STATION, "");
  EXPECT_EQ(Points()[3].station, kNoStation);
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(TanksPanel, ATankThatPassesANeighbourMovesToItsPlaceWithItsJoinedSewer) {
  UseTwoTanks();
  Type(0, NADRZE_COL_STATION, "45");
  EXPECT_EQ((std::vector<std::string>{"A1", "A2", "N1", "N2", "A3"}),
            (std::vector<std::string>{fixtures::NameOf(Points()[0]), fixtures::NameOf(Points()[1]),
                                      fixtures::NameOf(Points()[2]), fixtures::NameOf(Points()[3]),
                                      fixtures::NameOf(Points()[4])}));
  // Sewer "B" still hangs on the tank.
  EXPECT_EQ(S(1).parentPoint, 2);
  EXPECT_EQ(Column(NADRZE_COL_STATION), (std::vector<std::string>{"45.000", "50.000"}));
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(TanksPanel, NameAndLengthFlagChangeInEverySewerThatHoldsTheTank) {
  UseTwoTanks();
  const std::string longName(200, 'n');
  Type(0, NADRZE_COL_NAME, longName);
  EXPECT_EQ(fixtures::NameOf(Points(0)[1]), std::string(159, 'n'));
  EXPECT_EQ(fixtures::NameOf(Points(1)[0]), std::string(159, 'n'));
  EXPECT_EQ(Cell(0, NADRZE_COL_NAME), longName);  // until the next fill
  // One change of the user, one undo step.
  EXPECT_EQ(UndoSteps(), 1);

  Type(0, NADRZE_COL_LENGTH, "X");
  EXPECT_EQ(Points(0)[1].tankLengthMark, u'X');
  EXPECT_EQ(Points(1)[0].tankLengthMark, u'X');
  // The description flag is the selected sewer's alone.
  Type(0, NADRZE_COL_TEXT, "X");
  EXPECT_EQ(Points(0)[1].tankTableMark, u'X');
  EXPECT_EQ(Points(1)[0].tankTableMark, 0);
  EXPECT_EQ(Cell(0, NADRZE_COL_TEXT), "X");
  EXPECT_EQ(UndoSteps(), 3);
  // The flags go into the tables by the profile's bands.
  Type(0, NADRZE_COL_LENGTH, "");
  EXPECT_EQ(Points(1)[0].tankLengthMark, 0);
}

TEST_F(TanksPanel, FlagsForEveryTank) {
  UseTwoTanks();
  panel.m_textForAll = true;
  panel.OnTextToTableForAll();
  panel.m_lengthForAll = true;
  panel.OnLengthToTableForAll();
  for (int i : {1, 3}) {
    EXPECT_EQ(Points()[static_cast<std::size_t>(i)].tankTableMark, u'X');
    EXPECT_EQ(Points()[static_cast<std::size_t>(i)].tankLengthMark, u'X');
  }
  EXPECT_EQ(Points()[0].tankTableMark, 0);  // manholes keep theirs
  EXPECT_EQ(Column(NADRZE_COL_TEXT), (std::vector<std::string>{"X", "X"}));
  EXPECT_EQ(UndoSteps(), 2);
  // Released, it clears them; one step even when nothing changes.
  panel.m_textForAll = false;
  panel.OnTextToTableForAll();
  panel.OnTextToTableForAll();
  EXPECT_EQ(Points()[3].tankTableMark, 0);
  EXPECT_EQ(UndoSteps(), 4);
}

TEST_F(TanksPanel, NextCell) {
  UseTwoTanks();
  panel.m_mode = PANEL_MOVE_BY_COLUMNS;
  Type(1, NADRZE_COL_NAME, "N2");  // unchanged: no write, but the editor moves on
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, NADRZE_COL_TEXT);
  panel.m_mode = PANEL_MOVE_BY_ROWS;
  Type(1, NADRZE_COL_LENGTH, "");
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, NADRZE_COL_STATION);
  panel.m_mode = PANEL_MOVE_NONE;
  Type(1, NADRZE_COL_STATION, "50");
  EXPECT_EQ(theApp.m_editRow, 1);
  EXPECT_EQ(theApp.m_editColumn, NADRZE_COL_STATION);
}

TEST_F(TanksPanel, TheNameCellCarriesTheRowsTankToTheDialog) {
  UseTwoTanks();
  panel.OnListClick(1, 1, NADRZE_COL_NAME);
  EXPECT_EQ(theApp.m_editKind, 7);
  EXPECT_EQ(theApp.m_dialogPoint, 3);
  ASSERT_EQ(EapStrArray.size(), 21u);
  EXPECT_EQ(EapStrArray[13], "250.400");
  // An apply of the dialog changed the tank: the editor's next "..." gets the stored values.
  Points()[3].outflowLevel = 251.0;
  EapStrArray.clear();
  platform::SendMessage(&host.window, UWM_TANK_APPLIED);
  ASSERT_EQ(EapStrArray.size(), 21u);
  EXPECT_EQ(EapStrArray[13], "251.000");
}

}  // namespace
