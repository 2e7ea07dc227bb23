// The bedding panel and the bedding type dialog: the rows and cells, a type chosen in the cell's
// dialog, the type and thickness for all reaches or a stretch from a bedding file (each reach by
// its own DN), and the dialog's file names, radios, checks and result. The bedding files are
// built here from the format the reader knows; the earthwork program's folder is a setting.
#include "PointPanelSupport.h"

#include "app/Catalogue.h"
#include "app/PanelFramework.h"

namespace {

using namespace point_test;
using fixtures::HouseConnection;
using fixtures::ReachManhole;
using fixtures::RoutePoint;
using testing_support::TempFolder;

// A bedding file: DN 250, 300, 400 with podsyp 0.1, Ts 10/12/15 mm, drenáž 0.05, deska 0.
std::string BeddingFileBytes(const std::string& description) {
  // The sections run in parallel: the first value of each belongs to DN 250, the second to 300,
  // the third to 400. Ts is in millimetres, the other layers in metres, so DN 300 gives 0.1 +
  // 0.012 + 0.05 + 0 = 0.162. A new DN needs a value in every section.
  return UnicodeTextBytes({"[typ]", description + ";", "[DN]", "250;300;400;", "[Ts]", "10;12;15;", "[podsyp]",
                           "0,1;0,1;0,1;", "[drenáž-polštář]", "0,05;0,05;0,05;", "[deska]", "0;0;0;"});
}

// Sets up one sewer with the description list and a single bedding file, for the panel tests here
// and the dialog tests further down. Rows are not point indices: the house connection is point 1
// and has no row, so rows 0, 1 and 2 are points 0, 2 and 3.
class BeddingPanel : public PointPanelTest<CUlozeniForm, &CZelvarApp::m_pUlozeniPanel, ULOZENI_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    theApp.m_programFolder = program.path();
    testing_support::WriteFileBytes(program / "ulozeni.txt", platform::Utf8ToCp1250("pískové lože\r\nštěrkopísek\r\n"));
    // The folder setting has to be there before OnInitialUpdate, which decides from it whether the
    // entry row's pick button is enabled.
    hostMessages.settings[CUlozeniKubDlg::kFolderSetting] = vostel.path();
    testing_support::WriteFileBytes(vostel / "2-2-1.ul5", BeddingFileBytes("Plast v pískovém loži"));
    PointPanelTest::SetUp();
    // A1 (0, DN 300) - house connection (20) - A2 (40, DN 300) - A3 (80, DN 400).
    SewerArray sewers;
    sewers.push_back(Sewer("A", {RoutePoint(0, 253), RoutePoint(80, 254)},
                           {ReachManhole("A1", 0, 249.6, 0, 300, 0, 0.2, ""), HouseConnection("P", 20, 100, 1, 150),
                            ReachManhole("A2", 40, 250.0, 0, 300, 0, 0, ""),
                            ReachManhole("A3", 80, 250.4, 0, 400, 0, 0, "")}));
    // Done while the array is still local, because the next line moves it away.
    Points0Bedding(sewers[0]);
    Use(std::move(sewers));
    panel.OnInitialUpdate();
  }
  void TearDown() override {
    PointPanelTest::TearDown();
    // theApp outlives a test, so a folder or cell dialog left in it would reach the next one.
    theApp.m_programFolder.clear();
    theApp.m_cellDetailDialogs.clear();
  }
  static void Points0Bedding(SKLADBA_STOKY_SCHEMA& s) {
    (*s.points)[1].beddingThickness = 0.3;  // the house connection's own
  }
  // The bedding dialog's answer as the user gives it: the radios of a file, then OK.
  static std::function<bool(CUlozeniKubDlg&)> Choose(int material, int bedding, int bottom) {
    // The three numbers are captured by value because the lambda runs later, when the panel opens
    // the dialog. They are zero-based radio indices, and the file name counts from one: Choose(1,
    // 1, 0) gives "2-2-1.ul5".
    return [=](CUlozeniKubDlg& d) {
      if (!d.OnInitDialog()) return false;
      d.m_material = material;
      d.m_bedding = bedding;
      d.m_bottom = bottom;
      // Setting the members alone does not change the file name; this call builds it from the
      // radios, and OnOK then works with it.
      d.OnTypeRadio();
      bool ended = false, ok = false;
      // The host lives only until the lambda returns, so the dialog must not call it after that.
      DialogEnd end{&ended, &ok};
      d.SetHost(&end);
      d.OnOK();
      // If OnOK refuses the file, the dialog never ends and the answer counts as cancelled.
      return ended && ok;
    };
  }
  // Writes the dialog's end into the caller's two flags. UpdateData has nothing to transfer,
  // because the tests set the dialog's members directly.
  struct DialogEnd final : UlozeniKubDlgHost {
    DialogEnd(bool* e, bool* o) : ended(e), ok(o) {}
    bool UpdateData(bool) override { return true; }
    void EndDialog(bool result) override {
      *ended = true;
      *ok = result;
    }
    void StartTimer(int) override {}
    bool* ended;
    bool* ok;
  };

  TempFolder program;
  TempFolder vostel;
};

TEST_F(BeddingPanel, RowsAndCells) {
  EXPECT_EQ(Column(ULOZENI_COL_NAME), (std::vector<std::string>{"A1", "A2", "A3"}));
  EXPECT_EQ(Column(ULOZENI_COL_THICKNESS), (std::vector<std::string>{"0.200", "", ""}));
  EXPECT_EQ(host.combos[IDC_ULOZENI_DESCRIPTION], (std::vector<std::string>{"pískové lože", "štěrkopísek"}));
  // The count is asked first so that operator[] does not add an entry. The check fails only if the
  // button was explicitly disabled.
  EXPECT_FALSE(host.enabled.count(IDC_ULOZENI_PICK) && !host.enabled[IDC_ULOZENI_PICK]);
  Type(1, ULOZENI_COL_THICKNESS, "0,35");
  EXPECT_EQ(Points()[2].beddingThickness, 0.35);
  EXPECT_EQ(Cell(1, ULOZENI_COL_THICKNESS), "0.350");
  // Text that is too long is cut, not refused: 170 characters are stored as 159, and below 90 are
  // stored as 79. Each still makes its undo step.
  Type(1, ULOZENI_COL_DESCRIPTION, std::string(170, 'd'));
  EXPECT_EQ(platform::FixedTextUtf8(Points()[2].bedding), std::string(159, 'd'));
  Type(1, ULOZENI_COL_FLAG, "X");
  EXPECT_EQ(Points()[2].beddingNote, u'X');
  Type(1, ULOZENI_COL_TYPE, std::string(90, 't'));
  EXPECT_EQ(platform::FixedTextUtf8(Points()[2].text), std::string(79, 't'));
  EXPECT_EQ(UndoSteps(), 4);
  // Text that is not a number leaves the stored thickness alone and adds no undo step.
  Type(1, ULOZENI_COL_THICKNESS, "tenké");
  EXPECT_EQ(Points()[2].beddingThickness, 0.35);
  EXPECT_EQ(UndoSteps(), 4);
}

// The dialog itself stores name, description and thickness in the point, so the editor's commit
// that follows finds the same name and must not add a second undo step.
TEST_F(BeddingPanel, ATypeChosenInTheCellBringsItsDescriptionAndThicknessInOneStep) {
  InstallBeddingTypeCell();
  ModalRunner<CUlozeniKubDlg>::run = Choose(1, 1, 0);
  EXPECT_EQ(EditorOnClick(2, ULOZENI_COL_TYPE), EDITOR_SPEC);
  EXPECT_EQ(theApp.m_editKind, 2);
  // The dialog gets the index of the point, 3, and not the row that was clicked, 2.
  EXPECT_EQ(theApp.m_dialogPoint, 3);
  std::string cellText;
  ASSERT_TRUE(theApp.OpenCellDetailDialog(nullptr, cellText));
  EXPECT_EQ(cellText, "2-2-1.ul5");
  // The editor then commits the name: nothing left to do, one step in all.
  platform::SendMessage(&host.window, UWM_CELL_COMMIT);
  const SKLADBA_SACHTA& a3 = Points()[3];
  EXPECT_EQ(platform::FixedTextUtf8(a3.text), "2-2-1.ul5");
  EXPECT_EQ(platform::FixedTextUtf8(a3.bedding), "Plast v pískovém loži");
  EXPECT_NEAR(a3.beddingThickness, 0.1 + 0.015 + 0.05, 1e-12);  // DN 400
  EXPECT_EQ(Cell(2, ULOZENI_COL_THICKNESS), "0.165");
  EXPECT_EQ(UndoSteps(), 1);
  // The same file again after its description changed in the file: stored, with its step.
  testing_support::WriteFileBytes(vostel / "2-2-1.ul5", BeddingFileBytes("Nový popis"));
  panel.OnListClick(2, 2, ULOZENI_COL_TYPE);
  ASSERT_TRUE(theApp.OpenCellDetailDialog(nullptr, cellText));
  platform::SendMessage(&host.window, UWM_CELL_COMMIT);
  EXPECT_EQ(platform::FixedTextUtf8(Points()[3].bedding), "Nový popis");
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(BeddingPanel, TypeAndThicknessForAllFromTheFileByEachReachsDn) {
  // A type name makes the panel take the thickness from the file; with the name empty it uses the
  // typed thickness instead.
  panel.m_typeText = "2-2-1.ul5";
  panel.OnBeddingForAll();
  EXPECT_NEAR(Points()[0].beddingThickness, 0.162, 1e-12);
  EXPECT_NEAR(Points()[2].beddingThickness, 0.162, 1e-12);
  EXPECT_NEAR(Points()[3].beddingThickness, 0.165, 1e-12);
  EXPECT_EQ(Points()[1].beddingThickness, 0.3);  // house connections keep theirs
  EXPECT_EQ(platform::FixedTextUtf8(Points()[3].text), "2-2-1.ul5");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(hostMessages.messages.empty());

  // A reach whose DN the file does not hold: its message, and no point changes.
  Points()[2].dn = 500;
  // The first run left 0.165 here, and writing it again would not show. Zeroed, the value proves
  // that A2's missing DN stops the change for A3 as well.
  Points()[3].beddingThickness = 0;
  panel.OnBeddingForAll();
  EXPECT_EQ(Points()[3].beddingThickness, 0.0);
  ASSERT_EQ(hostMessages.messages.size(), 1u);
  EXPECT_NE(hostMessages.messages[0].text.find("chybí pro rozměr 500"), std::string::npos);
  EXPECT_EQ(UndoSteps(), 1);
  // A type with no file there.
  hostMessages.Clear();
  panel.m_typeText = "9-9-9.ul5";
  panel.OnBeddingForAll();
  EXPECT_EQ(hostMessages.messages.back().text, "Soubor uložení\n" + vostel / "9-9-9.ul5" + "\nnebyl nalezen.");
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(BeddingPanel, WithoutATypeTheTypedThicknessForAStretch) {
  panel.m_typeText = "";
  panel.m_thicknessText = "0,25";
  // The range is given in manhole rows, and a reach's bedding is stored at the manhole where it
  // ends. A2 only starts the stretch, so it keeps 0.
  ModalRunner<COdSachtyKSachte>::run = PickRange(1, 2);  // A2 to A3: the reach that ends at A3
  panel.OnBeddingForRange();
  EXPECT_EQ(Points()[2].beddingThickness, 0.0);
  EXPECT_EQ(Points()[3].beddingThickness, 0.25);
  EXPECT_EQ(UndoSteps(), 1);
  panel.m_descriptionText = "štěrkopísek";
  panel.OnDescriptionForAll();
  panel.m_flagForAll = true;
  panel.OnFlagForAll();
  EXPECT_EQ(platform::FixedTextUtf8(Points()[0].bedding), "štěrkopísek");
  EXPECT_EQ(platform::FixedTextUtf8(Points()[1].bedding), "");
  EXPECT_EQ(Points()[3].beddingNote, u'X');
  // The stretch, the description and the flag are one step each, however many points they change.
  EXPECT_EQ(UndoSteps(), 3);
  panel.m_thicknessText = "silné";
  panel.OnBeddingForAll();
  EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(BeddingPanel, TheEntryRowsDialogWorksOnTheFirstReach) {
  ModalRunner<CUlozeniKubDlg>::run = Choose(1, 1, 0);
  panel.m_typeText = "4-6-6.ul5";
  panel.OnPickBeddingType();
  EXPECT_EQ(theApp.m_dialogPoint, 1);
  EXPECT_EQ(panel.m_typeText, "2-2-1.ul5");
  EXPECT_EQ(panel.m_descriptionText, "Plast v pískovém loži");
  // Point 1 is the house connection at 20: the reach's DN is A2's, 300.
  EXPECT_EQ(panel.m_thicknessText, "0.162");
  // The dialog only fills the entry row's fields here; no point changes, so there is nothing to
  // undo.
  EXPECT_EQ(UndoSteps(), 0);
}

// Moving by columns, the editor goes on from the last row to the top of the next column. The
// dialog point has to follow to A1, point 0, or the type dialog would work on another reach.
TEST_F(BeddingPanel, ByColumnsFromTheLastRowToTheTypeOfTheFirst) {
  panel.m_mode = PANEL_MOVE_BY_COLUMNS;
  Type(2, ULOZENI_COL_THICKNESS, "0,1");
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, ULOZENI_COL_TYPE);
  EXPECT_EQ(LastEditor(), EDITOR_SPEC);
  EXPECT_EQ(theApp.m_dialogPoint, 0);
}

TEST_F(BeddingPanel, WithoutTheEarthworkProgramTheEntryRowsButtonIsOff) {
  hostMessages.settings.clear();
  // The fixture's panel was initialised while the setting was still there, so a fresh form is
  // needed to see the button decided without it.
  CUlozeniForm other;
  PointHost otherHost;
  other.SetHost(&otherHost);
  other.OnInitialUpdate();
  EXPECT_FALSE(otherHost.enabled.at(IDC_ULOZENI_PICK));
}

// Drives the dialog directly, without the panel, on the same sewer and files. In the host, ended
// is 0 while the dialog is open, 1 after OK and 2 after a cancel.
class BeddingDialog : public BeddingPanel {
 protected:
  struct Host final : UlozeniKubDlgHost {
    bool UpdateData(bool) override { return true; }
    void EndDialog(bool ok) override { ended = ok ? 1 : 2; }
    void StartTimer(int ms) override { timer = ms; }
    int ended = 0, timer = 0;
  };
  Host dialogHost;
};

TEST_F(BeddingDialog, FileNamesAndRadios) {
  CUlozeniKubDlg d;
  d.SetHost(&dialogHost);
  d.m_material = 0;
  d.m_bedding = 2;
  d.m_bottom = 0;
  d.OnTypeRadio();
  EXPECT_EQ(d.m_file, "1-3-1.ul5");
  d.m_material = 1;
  // A radio that is not chosen is -1 and gives the digit 0.
  d.m_bedding = d.m_bottom = -1;
  d.OnTypeRadio();
  EXPECT_EQ(d.m_file, "2-0-0.ul5");
  d.m_bedding = 3;
  // The name becomes a fixed one, and only the material and bottom radios are cleared; the bedding
  // radio keeps its 3.
  d.OnNoBedding();
  EXPECT_EQ(d.m_file, "9-9-9.ul5");
  EXPECT_EQ((std::vector<int>{d.m_material, d.m_bedding, d.m_bottom}), (std::vector<int>{-1, 3, -1}));
  // A file picked from the list sets the radios a moment later.
  struct Case {
    const char* name;
    int material, bedding, bottom;
  } cases[] = {{"4-6-6.ul5", 3, 5, 5}, {"abc.uu5", -1, -1, -1}, {".ul5", -1, -1, -1},
               {"1.ul5", 0, -1, 4},    {"x-0-7.ul5", -1, -1, 6}, {"", -1, -1, -1}};
  // The radios come from the characters at positions 0, 2 and 4, whatever stands between them. In
  // "1.ul5" these are '1', 'u' and '5', giving 0, -1 and 4; a zero, a letter or a missing
  // character gives -1.
  for (const auto& c : cases) {
    d.m_file = c.name;
    d.OnFileListClosed();
    EXPECT_EQ(dialogHost.timer, 100);
    d.OnTimer();
    EXPECT_EQ((std::vector<int>{d.m_material, d.m_bedding, d.m_bottom}), (std::vector<int>{c.material, c.bedding, c.bottom}))
        << c.name;
  }
}

TEST_F(BeddingDialog, OpensOnTheReachOfItsPoint) {
  testing_support::WriteFileBytes(vostel / "1-1-1.ul5", "x");
  testing_support::WriteFileBytes(vostel / "B.uu5", "x");
  testing_support::WriteFileBytes(vostel / "a.uu5", "x");
  testing_support::WriteFileBytes(vostel / "pozn.txt", "x");
  theApp.m_dialogPoint = 3;
  CUlozeniKubDlg d;
  d.SetHost(&dialogHost);
  // Set before OnInitDialog, which sets the radios from it even though the folder has no such
  // file.
  d.m_file = "4-6-6.ul5";
  ASSERT_TRUE(d.OnInitDialog());
  // The .uu5 files come before the .ul5 ones, each group sorted with capitals first, and other
  // extensions are left out.
  EXPECT_EQ(d.m_files, (std::vector<std::string>{"B.uu5", "a.uu5", "1-1-1.ul5", "2-2-1.ul5"}));
  EXPECT_EQ(d.m_material, 3);
  EXPECT_EQ(d.m_station, 80.0);
  EXPECT_EQ(d.m_dn, 400);
  EXPECT_EQ(dialogHost.ended, 0);
  // OK without a name, with a missing file: the dialog stays open.
  d.m_file = "";
  d.OnOK();
  d.m_file = "3-3-3.ul5";
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 0);
  const std::string missing = vostel / "3-3-3.ul5";
  // The empty name gives the first message only; the missing file gives the other three, in this
  // order.
  EXPECT_EQ(hostMessages.MessageTexts(),
            (std::vector<std::string>{"Není zadán způsob uložení.", "Nenalezl jsem " + missing,
                                      "Nemohu nalézt soubor\n" + missing + "\nVýpočet nemůže pokračovat",
                                      "Soubor uložení kubatur " + missing + " nebyl nalezen."}));
  // A file without the reach's DN ends the dialog as cancelled.
  testing_support::WriteFileBytes(vostel / "3-3-3.ul5",
                                  UnicodeTextBytes({"[typ]", "x", "[DN]", "300;", "[Ts]", "1;", "[podsyp]", "0;",
                                                    "[drenáž-polštář]", "0;", "[deska]", "0;"}));
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 2);
  // The same dialog goes on after its cancel, so the mark is reset to let the next OK show its own
  // result.
  dialogHost.ended = 0;
  d.m_file = "2-2-1.ul5";
  d.OnOK();
  EXPECT_EQ(dialogHost.ended, 1);
  EXPECT_EQ(d.m_description, "Plast v pískovém loži");
  EXPECT_EQ(d.m_thickness, "0.165");
}

// Each case takes away one thing OnInitDialog needs and expects it to fail, end the dialog as
// cancelled and give that case's message alone.
TEST_F(BeddingDialog, EndsAtOnceWithoutWhatItNeeds) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string message;
  } cases[] = {
      {"no earthwork program", [&] { hostMessages.settings.clear(); },
       "Nenalezl jsem na tomto počítači nainstalovaný program Vostel.\nPokud jste si jisti, že jsou zde Vostel "
       "nainstalované, nyní je spusťte a opět ukončete.\nPotom stisknutí tlačítka opakujte."},
      {"a point without a station", [&] { Points()[3].station = kNoStation; },
       "Na šachtě A3 není zadáno staničení.\nPřed zadáváním typu uložení je třeba zadat\nstaničení šachet a doplnit "
       "průměry potrubí."},
      {"no DN", [&] { Points()[3].dn = 0; }, "Na staničení 80.000 se nepodařilo zjistit DN potrubí"},
      {"a point the sewer does not have", [&] { theApp.m_dialogPoint = 9; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hostMessages.Clear();
    // Put back in every round, because the first case clears the settings and the later ones would
    // otherwise stop at its message.
    hostMessages.settings[CUlozeniKubDlg::kFolderSetting] = vostel.path();
    theApp.m_dialogPoint = 3;
    // A copy, not a reference, since prepare changes this very point; it is written back at the
    // end of the round.
    const SKLADBA_SACHTA kept = Points()[3];
    c.prepare();
    CUlozeniKubDlg d;
    d.SetHost(&dialogHost);
    dialogHost.ended = 0;
    EXPECT_FALSE(d.OnInitDialog());
    EXPECT_EQ(dialogHost.ended, 2);
    // An empty message in the table means that no message may appear: a point index outside the
    // sewer ends the dialog silently.
    EXPECT_EQ(hostMessages.MessageTexts(), c.message.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.message});
    Points()[3] = kept;
  }
}

}  // namespace
