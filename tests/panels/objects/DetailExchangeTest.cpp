// A point's fields as texts for its dialog and back, the opening of the point dialogs for a row
// and for the entry row, and the dialogs' answers.
#include "RoutePanelSupport.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

class DetailExchange : public RoutePanelTest {
 protected:
  // A dialog of each kind that only records; the route panel creates it.
  void InstallDialogs() {
    for (int k = 0; k < 3; ++k)
      CTrasaForm::SetPointDialogCreator(k, [this, k] {
        ++created[k];
        opened.push_back(EapStrArray);
        return &dialogs[k];
      });
  }
  Recorder dialogs[3];
  int created[3] = {0, 0, 0};
  std::vector<Texts> opened;
};

TEST_F(DetailExchange, ManholeLayout) {
  auto p = Manhole("S1", 10.0, 278.5, 278.55);
  p.type = 3;
  platform::SetFixedText(p.coverLevel, "+0,2");
  p.elevationLine = u'U';
  p.sumpDepth = 150;
  p.diameter = 1200;
  p.cover = u'M';
  p.symbol = 4;
  p.manholeValue = 7;
  p.sumpLevelValue = 2;
  p.elevationValue = 11;
  CTrasaForm::PackManholeExchange(p);
  const Texts expected{"3", "278.500", "278.550", "+0,2", "U", "150", "1200", "M", "4", "7", "2", "11"};
  EXPECT_EQ(EapStrArray, expected);
  auto back = ZeroRecord<SKLADBA_SACHTA>();
  ASSERT_TRUE(CTrasaForm::ReadManholeExchange(back));
  CTrasaForm::PackManholeExchange(back);
  EXPECT_EQ(EapStrArray, expected);
}

TEST_F(DetailExchange, ManholeWithoutLineAndCover) {
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  CTrasaForm::PackManholeExchange(p);
  EXPECT_EQ(EapStrArray[4], "");
  EXPECT_EQ(EapStrArray[7], "");
  // Returned empty they read as the terrain and a cover.
  ASSERT_TRUE(CTrasaForm::ReadManholeExchange(p));
  EXPECT_EQ(p.elevationLine, u'T');
  EXPECT_EQ(p.cover, u'P');
  // A cover level text is cut to 19 characters.
  EapStrArray[3] = "12345678901234567890123";
  ASSERT_TRUE(CTrasaForm::ReadManholeExchange(p));
  EXPECT_EQ(platform::FixedTextUtf8(p.coverLevel), "1234567890123456789");
}

TEST_F(DetailExchange, TankLayout) {
  auto p = fixtures::Tank("N1", 45.0, 278.55, 278.65, 2.0, 3.0, 1.0);
  p.tankType = 2;
  p.generateRoof = 1;
  p.tankA = 1.5;
  p.tankWidth = 4.25;
  p.tankJ = 0.3;
  p.tankK = 0.4;
  p.levelMarkPositions[0] = 1;
  p.levelMarkPositions[3] = 9;
  theApp.m_editKind = 7;
  CTrasaForm::PackTankExchange(p);
  EXPECT_EQ(theApp.m_editKind, 0);
  const Texts expected{"2",     "1",     "",      "1.500",   "0.000",   "0.000", "0.000", "2.000", "3.000", "1.000", "0.000",
                       "0.000", "4.250", "278.550", "278.650", "0.300", "0.400", "1",     "0",     "0",     "9"};
  EXPECT_EQ(EapStrArray, expected);
  auto back = ZeroRecord<SKLADBA_SACHTA>();
  ASSERT_TRUE(CTrasaForm::ReadTankExchange(back));
  EXPECT_EQ(back.inletExtension, 0);
  EXPECT_EQ(back.tankE, 2.0);
  EXPECT_EQ(back.outflowLevel, 278.55);
  CTrasaForm::PackTankExchange(back);
  EXPECT_EQ(EapStrArray, expected);
  // The packer of the application gives the same layout for a point of the model.
  Use({Sewer("A", {}, {Manhole("S1", 0.0), p})});
  theApp.PackTankForDialog(1);
  EXPECT_EQ(EapStrArray, expected);
}

TEST_F(DetailExchange, ConnectionLayout) {
  auto p = HouseConnection("P1", 12.0, 200, 3, 150);
  p.dimensionPosition = 4;
  p.connectionSwitch = u'X';
  p.connectionInflowLevel = 279.125;
  p.directionAngle = 45.25;
  CTrasaForm::PackConnectionExchange(p);
  EXPECT_EQ(EapStrArray, (Texts{"3", "150", "200", "4", "P1", "88", "279.125", "45.2"}));
  auto back = ZeroRecord<SKLADBA_SACHTA>();
  EapStrArray[5] = "1";
  ASSERT_TRUE(CTrasaForm::ReadConnectionExchange(back));
  EXPECT_EQ(back.connectionSwitch, u'X');
  EXPECT_EQ(fixtures::NameOf(back), "P1");
  EXPECT_EQ(back.directionAngle, 45.2);
  EapStrArray[5] = "0";
  ASSERT_TRUE(CTrasaForm::ReadConnectionExchange(back));
  EXPECT_EQ(back.connectionSwitch, 0);
}

TEST_F(DetailExchange, LayoutsOfAnotherLengthAreNotRead) {
  auto p = Manhole("S1", 10.0, 278.5);
  const auto before = p;
  EapStrArray = {"X", ""};
  EXPECT_FALSE(CTrasaForm::ReadManholeExchange(p));
  EXPECT_FALSE(CTrasaForm::ReadTankExchange(p));
  EXPECT_FALSE(CTrasaForm::ReadConnectionExchange(p));
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST_F(DetailExchange, WithoutItsDialogTheDetailOpensNothing) {
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 10.0)})});
  panel.OnListClick(1, 1, TRASA_COL_DETAIL);
  panel.m_entryKind = KIND_MANHOLE;
  panel.OnDetailEntry();
  EXPECT_TRUE(hostMessages.messages.empty());
  // The entry row's button stays disabled; "přidat" is enabled.
  panel.OnTimer(kPanelTimerButtons);
  EXPECT_FALSE(host.enabled[IDC_TRASA_DETAIL]);
  EXPECT_TRUE(host.enabled[IDC_TRASA_ADD]);
}

TEST_F(DetailExchange, RowDetailOpensTheDialogOfItsKind) {
  InstallDialogs();
  auto p = HouseConnection("P1", 5.0, 200, 1, 150);
  Use({Sewer("A", {RoutePoint(0.0, 250.0)}, {Manhole("S1", 0.0), p, Manhole("S2", 10.0)})});
  panel.OnListClick(1, 1, TRASA_COL_DETAIL);
  EXPECT_EQ(created[KIND_CONNECTION], 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0][4], "P1");
  EXPECT_EQ(theApp.m_dialogPoint, 1);
  EXPECT_EQ(theApp.m_dialogStation, 5.0);
  EXPECT_EQ(theApp.m_dialogTitle, "P1");
  EXPECT_EQ(theApp.m_editOwner, &host.window);
  EXPECT_EQ(panel.m_rowDialog[KIND_CONNECTION], 1);
  // The manhole dialog for row 2 while the one for row 0 is open: brought to the top only.
  panel.OnListClick(0, 0, TRASA_COL_DETAIL);
  panel.OnListClick(2, 2, TRASA_COL_DETAIL);
  EXPECT_EQ(created[KIND_MANHOLE], 1);
  EXPECT_EQ(dialogs[KIND_MANHOLE].broughtToTop, 1);
  // A route row has no detail.
  Route().push_back(RoutePoint(7.0, 250.5));
  panel.OnUpdate();
  panel.OnListClick(0, RowOf("7.000"), TRASA_COL_DETAIL);
  EXPECT_EQ(opened.size(), 2u);
  // The answer of a row's dialog: it wrote the model itself; the panel takes the undo step and
  // refreshes every window.
  const SKLADBA_SACHTA templateBefore = panel.m_template;
  Points()[1].connectionDn = 200;
  platform::SendMessage(&host.window, UWM_CONNECTION_DLG_DONE, 1);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(view.Count(UWM_VIEW_REBUILD), 1);
  EXPECT_EQ(std::memcmp(&panel.m_template, &templateBefore, sizeof templateBefore), 0);
  EXPECT_EQ(panel.m_pointDialogs[KIND_CONNECTION], nullptr);
}

TEST_F(DetailExchange, FirstPointOfAJoinedSewerBelongsToItsParent) {
  InstallDialogs();
  struct Case {
    SKLADBA_SACHTA junction;
    const char* message;
  } cases[] = {
      {Manhole("S2", 0.0), "Parametry první šachty zadejte na rodičovské stoce."},
      {fixtures::Tank("N2", 0.0, 0, 0, 1, 1, 1), "Parametry první nádrže zadejte na rodičovské stoce."},
      {HouseConnection("P2", 0.0), "Parametry napojení přípojky zadejte na panelu Přípojky."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto parentPoint = c.junction;
    parentPoint.station = 20.0;
    SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), parentPoint}),
                     Sewer("B", {}, {c.junction, Manhole("B1", 30.0)}, 0, 1)};
    Use(std::move(model), 1);
    panel.OnListClick(0, 0, TRASA_COL_DETAIL);
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    // The other points of the sewer open.
    hostMessages.Clear();
    panel.OnListClick(1, 1, TRASA_COL_DETAIL);
    EXPECT_TRUE(hostMessages.messages.empty());
  }
  EXPECT_EQ(created[KIND_MANHOLE], 1);
}

// A joined sewer whose link names no point of its parent shows its own first point, and that
// point's dialog opens.
TEST_F(DetailExchange, FirstPointOfASewerWhoseLinkNamesNoPointIsItsOwn) {
  InstallDialogs();
  for (int parentPoint : {-1, 2, 7}) {
    SCOPED_TRACE(parentPoint);
    SewerArray model{Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 20.0)}),
                     Sewer("B", {}, {Manhole("B0", 0.0), Manhole("B1", 30.0)}, 0, parentPoint)};
    Use(std::move(model), 1);
    hostMessages.Clear();
    panel.OnListClick(0, 0, TRASA_COL_DETAIL);
    EXPECT_TRUE(hostMessages.messages.empty()) << hostMessages.MessageTexts().front();
  }
  EXPECT_EQ(created[KIND_MANHOLE], 1);
}

TEST_F(DetailExchange, EntryRowDialogFillsTheTemplate) {
  InstallDialogs();
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 50.0)})});
  panel.m_entryKind = KIND_CONNECTION;
  panel.m_entryName = "P1";
  panel.m_entryStation = "12,5";
  panel.OnDetailEntry();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0][4], "P1");
  EXPECT_EQ(theApp.m_dialogPoint, -1);
  EXPECT_EQ(theApp.m_dialogStation, 12.5);
  EXPECT_EQ(theApp.m_dialogTitle, "P1");
  EXPECT_EQ(panel.m_rowDialog[KIND_CONNECTION], 0);
  panel.OnTimer(kPanelTimerButtons);
  EXPECT_TRUE(host.enabled[IDC_TRASA_DETAIL]);
  // OK: the dialog's fields become the template, its name goes into the entry row.
  EapStrArray = {"2", "125", "150", "1", "P1a", "88", "0.000", "90.0"};
  platform::SendMessage(&host.window, UWM_CONNECTION_DLG_DONE, 1);
  EXPECT_EQ(panel.m_template.connectionType, 2);
  EXPECT_EQ(panel.m_template.connectionDn, 125);
  EXPECT_EQ(panel.m_entryName, "P1a");
  EXPECT_GT(host.loads, 0);
  EXPECT_EQ(UndoSteps(), 0);
  // The next "přidat" adds the house connection with that detail.
  panel.OnAddRow();
  ASSERT_EQ(Points().size(), 3u);
  EXPECT_EQ(fixtures::NameOf(Points()[1]), "P1a");
  EXPECT_EQ(Points()[1].kind, KIND_CONNECTION);
  EXPECT_EQ(Points()[1].connectionDn, 125);
  EXPECT_EQ(Points()[1].directionAngle, 90.0);
}

TEST_F(DetailExchange, CancelKeepsTheTemplateAndAShortArrayLeavesItZero) {
  InstallDialogs();
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 50.0)})});
  panel.m_entryKind = KIND_MANHOLE;
  panel.OnDetailEntry();
  const SKLADBA_SACHTA before = panel.m_template;
  platform::SendMessage(&host.window, UWM_MANHOLE_DLG_DONE, 2);
  EXPECT_EQ(std::memcmp(&panel.m_template, &before, sizeof before), 0);
  // The array was taken by a combo editor meanwhile: the template is zero.
  panel.OnDetailEntry();
  EapStrArray = {"X", ""};
  platform::SendMessage(&host.window, UWM_MANHOLE_DLG_DONE, 1);
  EXPECT_EQ(panel.m_template.diameter, 0);
  EXPECT_EQ(panel.m_template.cover, 0);
}

TEST_F(DetailExchange, OpenDialogsCloseWithThePanel) {
  InstallDialogs();
  Use({Sewer("A", {}, {Manhole("S1", 0.0), Manhole("S2", 50.0)})});
  panel.OnListClick(0, 0, TRASA_COL_DETAIL);
  panel.OnDestroy();
  EXPECT_EQ(dialogs[KIND_MANHOLE].destroyed, 1);
  EXPECT_EQ(panel.m_pointDialogs[KIND_MANHOLE], nullptr);
}

}  // namespace
