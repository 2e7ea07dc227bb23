// DWG export of profiles through the recorder: one sewer, several into separate files, several
// side by side into one file.
#include <algorithm>

#include "DrawingOps.h"
#include "platform/Files.h"
#include "FixtureProfile.h"

using namespace profile_test;

class DwgExportTest : public ProfileTest {
 protected:
  // A short sewer with a route and two manholes.
  static SKLADBA_STOKY_SCHEMA& Sewer(const std::string& name, double length = 50.0, bool select = false) {
    auto& s = AddSewer(name, select);
    *s.route = {Route(0, 250), Route(length, 251)};
    *s.points = {Manhole("Š1", 0, 246.0), Manhole("Š2", length, 246.5)};
    return s;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const auto& c : recorder.CallsOf("ZavriCRT")) out.push_back(c.texts[0]);
    return out;
  }
  // Runs "Výkresy dwg všech stok" with the dialog answered by `answer`.
  void ExportAll(const std::string& path, int mode, std::function<void(CDwgVse&)> answer = {}) {
    viewHost.dialogScript = [=](CDwgVse& d) {
      d.m_path = path;
      d.m_mode = mode;
      if (answer) answer(d);
      d.OnOK();
      return true;
    };
    view.OnDwgVse();
  }
  DwgRecorder recorder;
  testing_support::TempFolder v;  // where the separate files go
};

TEST_F(DwgExportTest, TheSelectedSewerIntoTheChosenFile) {
  BuildFixtureProfile();
  host.files.push_back(std::string("/data/profil.dwg"));
  view.OnDwg();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_FALSE(host.fileRequests[0].open);
  EXPECT_EQ(host.fileRequests[0].initialPath, "/tmp/*.dwg");
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory AutoCADu (*.dwg)|*.dwg||");
  EXPECT_EQ(host.fileRequests[0].defaultExtension, "dwg");
  EXPECT_EQ(recorder.calls().front().name, "Hlavicka");
  EXPECT_EQ(Targets(), std::vector<std::string>{"/data/profil.dwg"});
  EXPECT_EQ(view.m_lastDwgPath, "/data/profil.dwg");
  EXPECT_FALSE(view.m_fileDialogOpen);

  // Cancelled: nothing drawn, and the next dialog starts at the project folder again.
  recorder.Clear();
  host.files.push_back(std::nullopt);
  view.OnDwg();
  EXPECT_EQ(host.fileRequests[1].initialPath, "/data/profil.dwg");
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_EQ(view.m_lastDwgPath, "");
}

TEST_F(DwgExportTest, AProjectFolderOnANetworkShareKeepsItsLeadingSlashes) {
  BuildFixtureProfile();
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "//server/projekty");
  view.OnDwg();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialPath, "//server/projekty/*.dwg");
}

TEST_F(DwgExportTest, ASewerWithNothingToDrawGetsAMessageInsteadOfASilentSuccess) {
  AddSewer("Nová");
  host.files.push_back(std::string("/data/prazdny.dwg"));
  view.OnDwg();
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Stoka nemá nic k nakreslení.\nVýkres dwg nebyl vytvořen.");
  EXPECT_EQ(host.messages[0].caption, "Varování");
}

TEST_F(DwgExportTest, SeparateFilesNumberRepeatedNames) {
  Sewer("A", 50, true);
  Sewer("A");
  Sewer("B");
  Sewer("B");
  ExportAll(v / "profil.dwg", 0);
  EXPECT_EQ(Targets(), (std::vector<std::string>{v / "profil A.dwg", v / "profil A(1).dwg", v / "profil B.dwg",
                                                 v / "profil B(2).dwg"}));
  EXPECT_EQ(recorder.CallsOf("Hlavicka").size(), 4u);
  // The window block keeps the choices.
  EXPECT_EQ(theApp.m_windowState.m_dwgOneFile, 0);
  // The view shows the selected sewer again.
  EXPECT_EQ(view.m_xMax, 50.0);
}

TEST_F(DwgExportTest, FileNamesLoseWhatAFileNameCannotHoldAndNeverCollide) {
  EXPECT_EQ(CZelvarView::CleanDwgFileName("1/2 ?"), "1_2 ");
  EXPECT_EQ(CZelvarView::CleanDwgFileName("a\\b:c*d<e>f|g\"h?"), "a_b_c_d_e_f_gh");
  Sewer("A?", 50, true);
  Sewer("A");
  Sewer("A(1)");
  ExportAll(v / "p.DWG", 0);
  // In the dialog's order "A", "A(1)", "A?": the last one cleans to "A" and is numbered past the
  // "A(1)" that another sewer already took.
  EXPECT_EQ(Targets(), (std::vector<std::string>{v / "p A.dwg", v / "p A(1).dwg", v / "p A(2).dwg"}));
}

TEST_F(DwgExportTest, TheDialogExportsTheSewersTheUserTicked) {
  // Model order S10, S2, T; the dialog lists S2, S10, T.
  Sewer("S10", 50, true);
  Sewer("S2", 30);
  Sewer("T", 20);
  ExportAll(v / "p.dwg", 0, [](CDwgVse& d) {
    ASSERT_EQ(d.m_items.size(), 3u);
    EXPECT_EQ(d.m_items[0].name, "S2");
    EXPECT_EQ(d.m_items[0].sewer, 1);
    for (auto& item : d.m_items) item.checked = item.name == "S2";
  });
  EXPECT_EQ(Targets(), std::vector<std::string>{v / "p S2.dwg"});
  // The next dialog remembers the tick on S2 only.
  ExportAll(v / "p.dwg", 0, [](CDwgVse& d) {
    for (const auto& item : d.m_items) EXPECT_EQ(item.checked, item.name == "S2") << item.name;
  });
}

TEST_F(DwgExportTest, ATargetWithAPatternKeepsOkDisabled) {
  CDwgVse dialog("/v/*.dwg", 0, "20", false, {});
  EXPECT_FALSE(dialog.OkEnabled());
  dialog.m_path = "/v/a.dwg";
  EXPECT_TRUE(dialog.OkEnabled());
}

TEST_F(DwgExportTest, OneFileWithOneSewerDrawsOneWholeProfile) {
  BuildFixtureProfile();
  theApp.m_windowState.m_dwgLegendEach = 0;
  testing_support::TempFolder folder;
  ExportAll(folder / "vse", 1);
  EXPECT_EQ(recorder.CallsOf("Hlavicka").size(), 1u);
  EXPECT_EQ(Targets(), std::vector<std::string>{folder / "vse.dwg"});
  const auto elements = ElementsOf(recorder.calls());
  const auto legend = TextsOn(elements, "LEGENDA");
  EXPECT_EQ(std::count(legend.begin(), legend.end(), "Výkres vytvořil program zelvar"), 1);
  EXPECT_FALSE(platform::FileExists(folder / "vse.dwg"));  // the probe left nothing behind
}

TEST_F(DwgExportTest, OneFilePlacesTheProfilesSideBySide) {
  Sewer("A", 50, true);
  Sewer("B", 100);
  testing_support::TempFolder folder;
  theApp.m_windowState.m_dwgGap = 20;
  ExportAll(folder / "vse.dwg", 1, [](CDwgVse& d) { d.m_legendEach = false; });
  ASSERT_EQ(recorder.CallsOf("Hlavicka").size(), 1u);
  ASSERT_EQ(recorder.CallsOf("ZavriCRT").size(), 1u);
  // Both stationing rows start at the profile's left end: A at 80 mm, B after A's length (50 m
  // at 1:200 = 250 mm) and the gap: 80 + 250 + 20.
  std::vector<double> starts;
  for (const auto& c : recorder.CallsOf("Usecka"))
    if (c.layer == "ROVINA_L" || c.layer == "TEREN_L") starts.push_back(c.x[0]);
  ASSERT_FALSE(starts.empty());
  EXPECT_NE(std::find(starts.begin(), starts.end(), 80.0), starts.end());
  EXPECT_NE(std::find(starts.begin(), starts.end(), 80.0 + 250.0 + 20.0), starts.end());
  // Without the option the legend is drawn once, with the first profile.
  const auto legend = TextsOn(ElementsOf(recorder.calls()), "LEGENDA");
  EXPECT_EQ(std::count(legend.begin(), legend.end(), "Výkres vytvořil program zelvar"), 1);
  EXPECT_EQ(view.m_entity.m_dwgOffsetX, 0.0);

  recorder.Clear();
  ExportAll(folder / "vse.dwg", 1, [](CDwgVse& d) { d.m_legendEach = true; });
  starts.clear();
  for (const auto& c : recorder.CallsOf("Usecka"))
    if (c.layer == "TEREN_L") starts.push_back(c.x[0]);
  EXPECT_NE(std::find(starts.begin(), starts.end(), 80.0 + 330.0 + 20.0), starts.end());  // R + gap
  const auto both = TextsOn(ElementsOf(recorder.calls()), "LEGENDA");
  EXPECT_EQ(std::count(both.begin(), both.end(), "Výkres vytvořil program zelvar"), 2);
}

TEST_F(DwgExportTest, OneFileOpensTheDrawingWithTheFirstProfileThatHasAnExtent) {
  auto& empty = AddSewer("A prázdná");  // listed first, but its profile has no extent
  empty.route->push_back(Route(12.5, 250));
  Sewer("B", 100, true);
  testing_support::TempFolder folder;
  ExportAll(folder / "vse.dwg", 1);
  ASSERT_EQ(recorder.CallsOf("Hlavicka").size(), 1u);
  std::vector<double> starts;
  for (const auto& c : recorder.CallsOf("Usecka"))
    if (c.layer == "TEREN_L") starts.push_back(c.x[0]);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front(), 80.0);
}

TEST_F(DwgExportTest, OneFileWithNothingToDrawLeavesAnExistingFileAlone) {
  AddSewer("A");
  AddSewer("B");
  for (auto& s : theApp.m_sewers) s.route->push_back(Route(5, 250));  // in the list, but no extent
  testing_support::TempFolder folder;
  testing_support::WriteFileBytes(folder / "vse.dwg", "earlier drawing");
  ExportAll(folder / "vse.dwg", 1);
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_EQ(testing_support::ReadFileBytes(folder / "vse.dwg"), "earlier drawing");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Vybrané stoky nemají nic k nakreslení.\nVýkres dwg nebyl vytvořen.");
}

TEST_F(DwgExportTest, OneFileIntoAFolderThatCannotBeWritten) {
  Sewer("A", 50, true);
  Sewer("B");
  ExportAll("/nonexistent-folder/vse.dwg", 1);
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Do souboru:\n/nonexistent-folder/vse.dwg\nnejde zapisovat.");
}

// Separate files into a folder that does not exist: one message, nothing drawn, whatever the
// number of sewers.
TEST_F(DwgExportTest, SeparateFilesIntoAFolderThatDoesNotExist) {
  Sewer("A", 50, true);
  Sewer("B");
  Sewer("C");
  ExportAll(v / "chybi/profil.dwg", 0);
  EXPECT_TRUE(recorder.calls().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Do souboru:\n" + v / "chybi/profil A.dwg" + "\nnejde zapisovat.");
  EXPECT_FALSE(platform::FileExists(v / "chybi"));
  EXPECT_EQ(view.m_xMax, 50.0);  // the view shows the selected sewer again
}

TEST_F(DwgExportTest, OneFileUsesOneBandLayoutAndRestoresEverySewersOwn) {
  // A leaves out the station bands 0 and 2, B the bands 1 and 2: both profiles of the drawing
  // get the bands 0, 1 and 3.
  Sewer("A", 50, true);
  Sewer("B");
  auto& a = theApp.m_sewers[0];
  auto& b = theApp.m_sewers[1];
  a.drawing.m_bandEnabled[0] = 0;
  a.drawing.m_bandEnabled[2] = 0;
  b.drawing.m_bandEnabled[1] = 0;
  b.drawing.m_bandEnabled[2] = 0;
  testing_support::TempFolder folder;
  ExportAll(folder / "vse.dwg", 1);
  int stationBandEdges = 0;  // the horizontal frame edges at the top of the sheet
  for (const auto& e : ElementsOf(recorder.calls()))
    stationBandEdges += e.kind == "segment" && e.layer == "TABULKY_L" && e.xy[1] == e.xy[3] && e.xy[1] > 200.0;
  EXPECT_EQ(stationBandEdges, 2 * 3 * 2);
  // Every sewer keeps its own switches.
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_bandEnabled[0], 0);
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_bandEnabled[1], 1);
  EXPECT_EQ(theApp.m_sewers[1].drawing.m_bandEnabled[0], 1);
  EXPECT_EQ(theApp.m_sewers[1].drawing.m_bandEnabled[1], 0);
  EXPECT_EQ(theApp.m_sewers[1].drawing.m_bandEnabled[2], 0);
  EXPECT_FALSE(view.m_keepExtent);
}

TEST_F(DwgExportTest, FootnotesContinueAcrossProfilesOfOneFile) {
  Sewer("A", 50, true);
  Sewer("B");
  for (auto* s : {&theApp.m_sewers[0], &theApp.m_sewers[1]}) {
    auto tank = Point(KIND_TANK, "Nádrž " + platform::FixedTextUtf8(s->name), 20, 0);
    tank.tankTableMark = u'X';
    s->points->insert(s->points->begin() + 1, tank);
  }
  testing_support::TempFolder folder;
  ExportAll(folder / "vse.dwg", 1, [](CDwgVse& d) { d.m_legendEach = false; });
  const auto labels = TextsOn(ElementsOf(recorder.calls()), "OBJEKTY_T");
  EXPECT_NE(std::find(labels.begin(), labels.end(), "(1)"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "(2)"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Nádrž A"), labels.end());  // the last table lists both
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Nádrž B"), labels.end());
  // A rebuild of the selected sewer starts the numbers again.
  EXPECT_EQ(view.m_footnotes, std::vector<std::string>{"Nádrž A"});
}

TEST_F(DwgExportTest, CrossingNumbersContinueAcrossProfilesOfOneFileAndLaterHeadingsMoveRight) {
  for (const char* name : {"A", "B"}) {
    auto& s = Sewer(name, 50, std::string(name) == "A");
    auto c = fixtures::Crossing(20, "248.000", 0, 100, 0, "Voda", "DN");
    c.tableMark = u'X';
    s.crossings->push_back(c);
    platform::SetFixedText(s.heading.lines[0], std::string("Stoka ") + name);
    s.heading.x = 100;
    s.heading.y = 250;
  }
  testing_support::TempFolder folder;
  ExportAll(folder / "vse.dwg", 1, [](CDwgVse& d) { d.m_legendEach = false; });
  const auto elements = ElementsOf(recorder.calls());
  // The second profile's crossing is the table's second row, not counted with its heading.
  EXPECT_EQ(TextsOn(elements, "KRIZENI_T"), (std::vector<std::string>{"[1]", "[2]"}));
  // The later profile has no legend in front of it: its heading stands 70 mm further right
  // (beside the offset of its profile).
  double a = 0, b = 0;
  for (const auto& c : recorder.calls()) {
    if (c.name != "TextSf" || c.layer != "NADPIS_1") continue;
    (c.TextUtf8() == "Stoka A" ? a : b) = c.x[0];
  }
  EXPECT_EQ(a, 100.0);
  EXPECT_NEAR(b - a, 70.0 + 50 * 5.0 + theApp.m_windowState.m_dwgGap, 1e-9);  // 50 m at 1:200
}
