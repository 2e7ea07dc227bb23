// The manhole and house connection dialogs of the route panel driven without windows: what they
// take from the route panel's exchange, what OK writes (into the point, or back into the
// exchange for the entry row), the relative levels, the refusals, and the route panel's answer.
#include "RoutePanelSupport.h"

#include "app/PanelFramework.h"
#include "panels/annotations/PositionPickers.h"
#include "panels/objects/ManholeFields.h"
#include "panels/objects/PripojkaDlg.h"
#include "panels/objects/SachtaDlg.h"
#include "tools/NiveletaSpadem.h"

using namespace route_test;
using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::RoutePoint;

namespace {

// The dialog's window as the logic sees it: it records what it is asked.
class DialogWnd final : public platform::Window, public PointDlgHost {
 public:
  platform::Window* DialogWindow() override { return this; }
  void UpdateData(bool save) override { ++(save ? saves : loads); }
  void ShowDialog(bool show) override { shown.push_back(show); }
  void DestroyDialog() override { ++destroyed; }
  void OpenCatalogue(const char* fileName) override { catalogues.push_back(fileName); }
  void CloseCatalogues() override { ++closedCatalogues; }
  int saves = 0, loads = 0, destroyed = 0, closedCatalogues = 0;
  std::vector<bool> shown;
  std::vector<std::string> catalogues;
};

class PointDialogs : public RoutePanelTest {
 protected:
  void SetUp() override {
    RoutePanelTest::SetUp();
    catalogues = std::make_unique<fixtures::CatalogueScope>(folder.path());
    for (int k : {KIND_MANHOLE, KIND_CONNECTION})
      CTrasaForm::SetPointDialogCreator(k, [this, k] {
        ++created[k];
        return &window;
      });
  }
  void TearDown() override {
    ModalRunner<CNiveletaSpadem2>::run = nullptr;
    ModalRunner<CKotaKalojemuDlg>::run = nullptr;
    ModalRunner<CKotyDlg>::run = nullptr;
    catalogues.reset();
    RoutePanelTest::TearDown();
  }
  // A: route 0 (T 280, HTU 279.5 'Z'), 30 (T 282, HTU 281.2 'K'); S1 at 0, S2 at 20 (outflow
  // 280.3, inflow 280.4, cover "281,10"), P1 at 25, S3 at 30.
  void UseSewer() {
    auto s2 = Manhole("S2", 20.0, 280.3, 280.4);
    platform::SetFixedText(s2.coverLevel, "281,10");
    s2.type = 1;
    s2.sumpDepth = 300;
    s2.symbol = 2;
    s2.manholeValue = 77;
    s2.sumpLevelValue = 3;
    s2.elevationValue = 5;
    auto p1 = HouseConnection("P1", 25.0, 150, 2, 125);
    p1.dimensionPosition = 1;
    p1.directionAngle = 45.0;
    p1.connectionSwitch = u'X';
    Use({Sewer("A", {RoutePoint(0.0, 280.0, 279.5, 0.0, u'Z'), RoutePoint(30.0, 282.0, 281.2, 0.0, u'K')},
               {Manhole("S1", 0.0, 279.0), s2, p1, Manhole("S3", 30.0, 279.9)})});
  }
  int RowOfPoint(const char* station) { return RowOf(station); }

  testing_support::TempFolder folder;
  std::unique_ptr<fixtures::CatalogueScope> catalogues;
  DialogWnd window;
  int created[3] = {0, 0, 0};
};

TEST_F(PointDialogs, ManholeDialogOfARowWritesThePointAndTheRoutePanelTakesTheUndoStep) {
  UseSewer();
  panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
  ASSERT_EQ(created[KIND_MANHOLE], 1);
  CSachtaDlg dlg(&window);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_caption, "Šachta S2");
  EXPECT_EQ(dlg.m_outflow, "280.300");
  EXPECT_EQ(dlg.m_coverLevel, "281,10");
  EXPECT_EQ(dlg.m_referenceLine, "T");
  EXPECT_EQ(dlg.m_cover, "P");
  EXPECT_EQ(dlg.m_point, 1);
  // OK with the fields as they came writes the same values back.
  const SKLADBA_SACHTA before = Points()[1];
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(window.destroyed, 1);
  const SKLADBA_SACHTA& after = Points()[1];
  EXPECT_EQ(after.outflowLevel, 280.3);
  EXPECT_EQ(after.inflowLevel, 280.4);
  EXPECT_EQ(fixtures::NameOf(after), "S2");
  EXPECT_EQ(platform::FixedTextUtf8(after.coverLevel), "281.10");
  for (auto [a, b] : {std::pair{after.type, before.type}, {after.sumpDepth, before.sumpDepth},
                      {after.symbol, before.symbol}, {after.manholeValue, before.manholeValue},
                      {after.sumpLevelValue, before.sumpLevelValue}, {after.elevationValue, before.elevationValue},
                      {after.diameter, before.diameter}})
    EXPECT_EQ(a, b);
  EXPECT_EQ(after.cover, u'P');
  EXPECT_EQ(after.elevationLine, u'T');
  // The route panel's answer: one undo step, every window refreshed, the dialog gone.
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(panel.m_pointDialogs[KIND_MANHOLE], nullptr);
}

TEST_F(PointDialogs, ManholeLevelsTypedAgainstALine) {
  struct Case {
    const char* outflow;
    int reference;
    const char* cover;
    double stored;
  } cases[] = {
      {"-1,5", manhole::REF_HTU, "", 281.2 * 2.0 / 3.0 + 279.5 / 3.0 - 1.5},  // HTU at 20 of 30
      {"-1,5", manhole::REF_COVER, "282,10", 280.6},
      {"+0,3", manhole::REF_T, "", 280.0 + 2.0 * 20.0 / 30.0 + 0.3},
      {"279,25", manhole::REF_T, "", 279.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outflow);
    UseSewer();
    panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
    CSachtaDlg dlg(&window);
    dlg.OnInitDialog();
    dlg.m_outflow = c.outflow;
    dlg.m_inflow = "";
    dlg.m_coverLevel = c.cover;
    dlg.m_levelReference = c.reference;
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_NEAR(Points()[1].outflowLevel, c.stored, 1e-9);
    EXPECT_EQ(Points()[1].inflowLevel, 0.0);
    // The reference is kept for the next dialog and for the manholes panel.
    EXPECT_EQ(theApp.m_windowState.m_optionSachta, c.reference);
    platform::SendMessage(&host.window, UWM_MANHOLE_DLG_DONE, 2);
  }
}

TEST_F(PointDialogs, ManholeDialogRefusalsKeepItOpen) {
  struct Case {
    const char* outflow;
    const char* inflow;
    const char* cover;
    int reference;
    const char* sumpDepth;
    std::string message;
  } cases[] = {
      {"", "280,1", "", 0, "0",
       "Niveletu vtoku nelze zadat, pokud není zadána niveleta odtoku.\nNiveleta vtoku se zadává pouze na "
       "spádišťových šachtách."},
      {"abc", "", "", 0, "0", "„abc“ není číslo."},
      {"280", "", "", 0, "12x", "„12x“ není číslo."},
      {"-1,8", "", "+0,15", manhole::REF_COVER, "0",
       "Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést."},
      {"-1,8", "", "", manhole::REF_COVER, "0",
       "Kóta poklopu není zadána nadmořskou výškou.\nZadání hloubkou nelze provést."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    UseSewer();
    panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
    hostMessages.Clear();
    CSachtaDlg dlg(&window);
    dlg.OnInitDialog();
    dlg.m_outflow = c.outflow;
    dlg.m_inflow = c.inflow;
    dlg.m_coverLevel = c.cover;
    dlg.m_levelReference = c.reference;
    dlg.m_sumpDepth = c.sumpDepth;
    const int destroyed = window.destroyed;
    EXPECT_FALSE(dlg.OnOK());
    EXPECT_EQ(hostMessages.MessageTexts(), Texts{c.message});
    EXPECT_EQ(window.destroyed, destroyed);
    EXPECT_EQ(Points()[1].outflowLevel, 280.3);
    EXPECT_EQ(dlg.m_outflow, c.outflow);  // what was typed stays
    EXPECT_EQ(UndoSteps(), 0);
    dlg.OnCancel();
  }
}

TEST_F(PointDialogs, ManholeOfTheEntryRowComesBackAsItsFields) {
  UseSewer();
  panel.m_entryKind = KIND_MANHOLE;
  panel.m_entryName = "S1a";
  panel.m_entryStation = "10";
  panel.OnDetailEntry();
  CSachtaDlg dlg(&window);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_point, -1);
  EXPECT_EQ(dlg.m_caption, "Šachta S1a");
  // Field 4 "T" and field 7 "P" of the template select their lines.
  EXPECT_EQ(dlg.m_referenceLine, "T");
  dlg.m_outflow = "-1,2";
  dlg.m_inflow = "";
  dlg.m_coverLevel = "+0,1";
  dlg.m_referenceLine = "HTU";
  dlg.m_cover = "";
  dlg.m_diameter = "800";
  dlg.m_sumpDepth = "250";
  ASSERT_TRUE(dlg.OnOK());
  // The terrain at 10 is 280.667: the level is converted before it goes back.
  EXPECT_EQ(EapStrArray, (Texts{"0", "279.467", "", "+0.1", "HTU", "250", "800", "", "0", "0", "0", "0"}));
  platform::SendMessage(&host.window, UWM_MANHOLE_DLG_DONE, 1);
  EXPECT_NEAR(panel.m_template.outflowLevel, 279.467, 1e-9);
  EXPECT_EQ(panel.m_template.elevationLine, u'H');
  EXPECT_EQ(panel.m_template.cover, u'P');  // an empty cover kind reads back as the cover
  EXPECT_EQ(panel.m_template.diameter, 800);
  // Nothing of the model changed.
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(PointDialogs, ManholeDialogDetails) {
  UseSewer();
  // A damaged exchange: the message, the initial values.
  EapStrArray = {"1", "2"};
  CSachtaDlg damaged(&window);
  damaged.OnInitDialog();
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"Poškozený seznam EapStrArray"});
  EXPECT_FALSE(damaged.m_exchanged);
  EXPECT_EQ(damaged.m_cover, "P");
  // The type without a diameter empties it.
  CTrasaForm::PackManholeExchange(Points()[1]);
  CSachtaDlg dlg(&window);
  dlg.OnInitDialog();
  dlg.m_type = manhole::kTypeWithoutDiameter;
  dlg.OnTypeCloseUp();
  EXPECT_EQ(dlg.m_diameter, "");
  // "Zruš" changes nothing but keeps the reference; the route panel is told.
  dlg.m_levelReference = 2;
  dlg.OnCancel();
  EXPECT_EQ(theApp.m_windowState.m_optionSachta, 2);
  EXPECT_EQ(Points()[1].diameter, 1000);
  // The level by slope: the dialog is hidden meanwhile, the result comes into the field.
  theApp.m_dialogStation = 20.0;
  theApp.m_dialogTitle = "S2";
  CSachtaDlg slope(&window);
  CTrasaForm::PackManholeExchange(Points()[1]);
  slope.OnInitDialog();
  ModalRunner<CNiveletaSpadem2>::run = [](CNiveletaSpadem2& d) {
    d.OnInitDialog();
    EXPECT_EQ(d.m_stationText, "20.000");
    EXPECT_EQ(d.m_result, "280.300");
    d.m_slope = "1";
    d.OnLevelFromLeft();
    return d.OnOK();
  };
  window.shown.clear();
  slope.OnOutflowBySlope();
  EXPECT_EQ(window.shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(slope.m_outflow, "279.200");  // 279.0 at S1 + 1 % over 20 m
  // The positions from the picker.
  ModalRunner<CKotaKalojemuDlg>::run = [](CKotaKalojemuDlg& d) {
    EXPECT_EQ(d.m_position, 5);
    d.OnPosition(9);
    return true;
  };
  slope.OnPickElevationMarkPosition();
  EXPECT_EQ(slope.m_elevationPosition, "9");
}

TEST_F(PointDialogs, ConnectionDialogOfARow) {
  UseSewer();
  panel.OnListClick(RowOf("25.000"), RowOf("25.000"), TRASA_COL_DETAIL);
  ASSERT_EQ(created[KIND_CONNECTION], 1);
  CPripojkaDlg dlg(&window);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_caption, "Přípojka P1");
  EXPECT_EQ(dlg.m_dn, "125");
  EXPECT_EQ(dlg.m_height, "150");
  EXPECT_EQ(dlg.m_level, "");  // 0 shows empty
  EXPECT_TRUE(dlg.m_tableFlag);
  EXPECT_EQ(dlg.m_angle, "45.0");
  // The pipe between S2 (280.4 after it) and S3 (279.9): at 25 it lies at 280.15.
  EXPECT_EQ(dlg.m_invertLevel, "280.150");
  // Entering the level empties the height; a decimal comma reads.
  dlg.OnLevelFocus();
  EXPECT_EQ(dlg.m_height, "");
  dlg.m_level = "245,30";
  dlg.m_angle = "12,25";
  dlg.m_tableFlag = false;
  ASSERT_TRUE(dlg.OnOK());
  const SKLADBA_SACHTA& p = Points()[2];
  EXPECT_EQ(p.connectionInflowLevel, 245.3);
  EXPECT_EQ(p.inflowHeight, 0);
  EXPECT_EQ(p.connectionSwitch, 0);
  EXPECT_NEAR(p.directionAngle, 12.2, 1e-9);  // "%.1f" first
  EXPECT_EQ(p.connectionDn, 125);
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(PointDialogs, ConnectionOfTheEntryRowAndTheRefusals) {
  UseSewer();
  panel.m_entryKind = KIND_CONNECTION;
  panel.m_entryName = "P0";
  panel.m_entryStation = "5";
  panel.OnDetailEntry();
  CPripojkaDlg dlg(&window);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_name, "P0");
  EXPECT_EQ(dlg.m_dn, "");
  EXPECT_EQ(dlg.m_labelPosition, "0");
  // A DN that is no number is refused.
  dlg.m_dn = "abc";
  EXPECT_FALSE(dlg.OnOK());
  EXPECT_EQ(hostMessages.MessageTexts(), Texts{"„abc“ není číslo."});
  dlg.m_dn = "150";
  dlg.m_height = "120";
  dlg.m_name = "P0a";
  dlg.m_tableFlag = true;
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(EapStrArray, (Texts{"0", "150", "120", "0", "P0a", "1", "", "0.0"}));
  platform::SendMessage(&host.window, UWM_CONNECTION_DLG_DONE, 1);
  EXPECT_EQ(panel.m_entryName, "P0a");
  EXPECT_EQ(panel.m_template.connectionDn, 150);
  EXPECT_EQ(panel.m_template.connectionSwitch, u'X');
  EXPECT_EQ(UndoSteps(), 0);
}

// A dialog stays bound to the sewer it was opened on: while another sewer is selected its OK is
// refused with a message and neither sewer changes; with its sewer selected again it writes.
TEST_F(PointDialogs, OKWaitsWhileAnotherSewerIsSelected) {
  UseSewer();
  SewerArray two = theApp.m_sewers;
  two.push_back(Sewer("B", {RoutePoint(0.0, 281.0, 280.0, 0.0, u'Z'), RoutePoint(30.0, 283.0, 282.0, 0.0, u'K')},
                      {Manhole("B1", 0.0, 279.5), Manhole("B2", 20.0, 279.7), HouseConnection("B3", 25.0, 100, 1, 150),
                       Manhole("B4", 30.0, 279.9)}));
  Use(std::move(two));
  auto runBoth = [&](auto&& edit) {
    panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
    CSachtaDlg manhole(&window);
    manhole.OnInitDialog();
    panel.OnListClick(RowOf("25.000"), RowOf("25.000"), TRASA_COL_DETAIL);
    CPripojkaDlg connection(&window);
    connection.OnInitDialog();
    manhole.m_outflow = "280.9";
    connection.m_angle = "77";
    edit(manhole, connection);
  };
  runBoth([&](CSachtaDlg& manhole, CPripojkaDlg& connection) {
    const CArray<SKLADBA_SACHTA> a = Points(0), b = Points(1);
    scope->Select(1);
    EXPECT_FALSE(manhole.OnOK());
    EXPECT_FALSE(connection.OnOK());
    EXPECT_EQ(hostMessages.MessageTexts(),
              (Texts{"Šachta S2 patří ke stoce A, která už není vybraná.\nVyberte tuto stoku a potvrďte znovu.",
                     "Přípojka P1 patří ke stoce A, která už není vybraná.\nVyberte tuto stoku a potvrďte znovu."}));
    EXPECT_EQ(std::memcmp(Points(0).data(), a.data(), a.size() * sizeof a[0]), 0);
    EXPECT_EQ(std::memcmp(Points(1).data(), b.data(), b.size() * sizeof b[0]), 0);
    EXPECT_EQ(window.destroyed, 0);
    // The user selects the dialogs' sewer again: what was typed is still there and is written.
    scope->Select(0);
    ASSERT_TRUE(manhole.OnOK());
    ASSERT_TRUE(connection.OnOK());
    EXPECT_EQ(Points(0)[1].outflowLevel, 280.9);
    EXPECT_EQ(Points(0)[2].directionAngle, 77.0);
    EXPECT_EQ(std::memcmp(Points(1).data(), b.data(), b.size() * sizeof b[0]), 0);
  });
}

TEST_F(PointDialogs, ARowDialogAndAnEntryRowDialogOpenAtOnceAnswerEachForItself) {
  UseSewer();
  // The manhole dialog for a row, then the connection dialog for the entry row.
  panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
  CSachtaDlg manholeDlg(&window);
  manholeDlg.OnInitDialog();
  panel.m_entryKind = KIND_CONNECTION;
  panel.m_entryName = "P0";
  panel.OnDetailEntry();
  // The manhole dialog's OK still writes its own point and takes its undo step.
  manholeDlg.m_sumpDepth = "450";
  ASSERT_TRUE(manholeDlg.OnOK());
  EXPECT_EQ(Points()[1].sumpDepth, 450);
  EXPECT_EQ(UndoSteps(), 1);
  // Opening the manhole dialog for another row while it is open brings it to the top only: the
  // open one keeps its point.
  panel.OnListClick(RowOf("20.000"), RowOf("20.000"), TRASA_COL_DETAIL);
  EXPECT_EQ(panel.m_rowDialog[KIND_CONNECTION], 0);
  EXPECT_EQ(panel.m_rowDialog[KIND_MANHOLE], 1);
}

}  // namespace
