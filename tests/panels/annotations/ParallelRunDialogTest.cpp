// The parallel-run dialog's logic: the run's rows, OK that keeps what was not changed exactly as
// the run held it and writes nothing for a list left alone, levels that would end the run
// refused, rows added in station order (replacing one of the same station, relative to a line),
// the fill along a line over a range, the import from every source, and "Zruš" that leaves the
// run and gives the panels back their edit state.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Messages.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/InterchangeFormat.h"
#include "panels/annotations/SoubehyDlg.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "tools/ProfileEdits.h"
#include "tools/SlouceniVyberStoky.h"

namespace {

using namespace fixtures;
using Texts = std::vector<std::string>;

class DialogHost final : public SoubehyDlgHost {
 public:
  void UpdateData(bool) override {}
  void ShowRows() override { ++shown; }
  CListCtrl* List() override { return nullptr; }
  void FocusStationInput() override {}
  void EndDialog(bool ok) override { ended = ok ? 1 : 0; }
  int shown = 0;
  int ended = -1;
};

// A point of a run with everything a row can hold, the coordinates and the reserved bytes too.
SKLADBA_SOUBEH_VRCHOL Vertex(double station, double level, int dn, int mark) {
  SKLADBA_SOUBEH_VRCHOL v{};
  v.station = station;
  v.level = level;
  v.dn = dn;
  v.markPosition = mark;
  v.extra[0] = 1000.25 + station;
  v.extra[1] = 2000.5;
  v.extra[2] = 300.125;
  std::memset(v.reserved48, 0x5A, sizeof v.reserved48);
  return v;
}

class ParallelRunDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    theApp.m_windowState.SetDefaults();
    theApp.RegisterPanels();
    doc = std::make_unique<CZelvarDoc>();
    theApp.m_pDocument = doc.get();
    auto sewer = Sewer("Hlavní");
    *sewer.route = {RoutePoint(0, 253), RoutePoint(30, 254), RoutePoint(60, 253.5), RoutePoint(80, 254)};
    *sewer.points = {Manhole("A1", 0, 249.8), Manhole("A2", 50, 250.3), Manhole("A3", 80, 250.6)};
    SKLADBA_SOUBEH run{};
    platform::SetFixedText(run.name, "vodovod");
    run.show = u'X';
    // Stations and levels that are not three-decimal numbers, as a file or an import leaves them.
    run.vertices[0] = Vertex(1234.5670001, 312.4561234, 100, 2);
    run.vertices[1] = Vertex(16384.0004, 313.0, 0, 0);
    std::memset(run.reserved11530, 7, sizeof run.reserved11530);
    sewer.parallels->push_back(run);
    UseAsOpened(scope, {sewer}, 0, *doc);
    dialog.SetHost(&host);
  }
  void TearDown() override {
    dialog.OnDestroy();
    ModalRunner<COdDoDlg>::run = nullptr;
    ModalRunner<CSoubehImport>::run = nullptr;
    ModalRunner<CSlouceniVyberStoky>::run = nullptr;
    for (auto* slot : theApp.m_panels) *slot = nullptr;
    theApp.m_pDocument = nullptr;
    theApp.m_editOwner = nullptr;
    theApp.m_editList = nullptr;
    doc.reset();
    scope.reset();
  }
  SKLADBA_SOUBEH& Run() { return scope->sewer(0).parallels->at(0); }
  int UndoSteps() const { return doc->m_undoFloor; }
  Texts Column(int column) const {
    Texts out;
    for (const ParallelRunDlgRow& r : dialog.m_rows)
      out.push_back(column == SOUBEH_COL_STATION ? r.station
                    : column == SOUBEH_COL_LEVEL ? r.level
                    : column == SOUBEH_COL_DN    ? r.dn
                                                 : r.mark);
    return out;
  }
  // A cell typed into and left with Enter.
  void Type(int row, int column, const std::string& text) { Edit(dialog, row, column, text, UWM_CELL_COMMIT_NEXT); }
  // A cell of `d` typed into and left (by default by a click elsewhere).
  static void Edit(CSoubehyDlg& d, int row, int column, const std::string& text,
                   std::uint32_t commit = UWM_CELL_COMMIT) {
    d.OnListClick(row, column);
    theApp.m_editText = text;
    platform::SendMessage(&d, commit);
  }
  // Another dialog on the run, opened from the panel.
  void Open(CSoubehyDlg& d) {
    d.SetHost(&host);
    d.OnInitDialog(0, -1);
  }
  void Add(const std::string& station, const std::string& level) {
    dialog.m_stationInput = station;
    dialog.m_levelInput = level;
    dialog.OnAddRow();
  }

  testing_support::ScriptedHost messages;
  std::unique_ptr<ModelScope> scope;
  std::unique_ptr<CZelvarDoc> doc;
  DialogHost host;
  CSoubehyDlg dialog;
};

TEST_F(ParallelRunDialog, OkKeepsWhatTheUserDidNotChangeExactlyAsItWas) {
  const SKLADBA_SOUBEH before = Run();
  dialog.OnInitDialog(0, 1);
  EXPECT_EQ(Column(SOUBEH_COL_STATION), (Texts{"1234.567", "16384.000"}));
  EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"312.456", "313.000"}));
  EXPECT_EQ(Column(SOUBEH_COL_DN), (Texts{"100", ""}));
  EXPECT_EQ(Column(SOUBEH_COL_MARK), (Texts{"2", "0"}));
  EXPECT_EQ(dialog.m_currentRow, 1) << "the row the profile's double-click hit";

  // Nothing changed: the run stays as it was to the last byte, and no undo step is taken.
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(host.ended, 1);
  EXPECT_EQ(std::memcmp(&Run(), &before, sizeof before), 0);
  EXPECT_EQ(UndoSteps(), 0);

  // The level of the second row and the DN of the first changed: the rest stays exact.
  CSoubehyDlg again;
  Open(again);
  Edit(again, 1, SOUBEH_COL_LEVEL, "313,25");
  Edit(again, 0, SOUBEH_COL_DN, "150");
  ASSERT_TRUE(again.OnOK());
  EXPECT_EQ(UndoSteps(), 1);
  const SKLADBA_SOUBEH_VRCHOL& a = Run().vertices[0];
  const SKLADBA_SOUBEH_VRCHOL& b = Run().vertices[1];
  EXPECT_EQ(a.station, 1234.5670001);
  EXPECT_EQ(a.level, 312.4561234);
  EXPECT_EQ(a.dn, 150);
  EXPECT_EQ(a.extra[0], before.vertices[0].extra[0]);
  EXPECT_EQ(b.station, 16384.0004) << "not rounded through a 32-bit float";
  EXPECT_EQ(b.level, 313.25);
  EXPECT_EQ(b.extra[2], 300.125) << "the coordinates of a point whose station stays";
  EXPECT_EQ(std::memcmp(b.reserved48, before.vertices[1].reserved48, sizeof b.reserved48), 0);
  EXPECT_EQ(std::memcmp(Run().reserved11530, before.reserved11530, sizeof before.reserved11530), 0);
  EXPECT_EQ(Run().name[0], u'v');

  // A station moved: that point's coordinates go (they were where the point was).
  CSoubehyDlg moved;
  Open(moved);
  Edit(moved, 0, SOUBEH_COL_STATION, "1200");
  ASSERT_TRUE(moved.OnOK());
  EXPECT_EQ(Run().vertices[0].station, 1200.0);
  EXPECT_EQ(Run().vertices[0].extra[0], 0.0);
  EXPECT_EQ(Run().vertices[1].extra[0], before.vertices[1].extra[0]);
  EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.MessageTexts());
}

TEST_F(ParallelRunDialog, ALevelThatWouldEndTheRunIsRefused) {
  dialog.OnInitDialog(0, -1);
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"", "Není zadaná kóta"},
                        Case{"0", "Kóta 0.000 by souběh v tomto bodě ukončila.\nZadejte kótu bodu."},
                        Case{"0,000", "Kóta 0.000 by souběh v tomto bodě ukončila.\nZadejte kótu bodu."}}) {
    messages.Clear();
    Type(0, SOUBEH_COL_LEVEL, c.text);
    EXPECT_EQ(messages.MessageTexts(), Texts{c.message}) << c.text;
    EXPECT_EQ(dialog.m_rows[0].level, "312.456") << "the cell keeps its level";
    Add("20", c.text);
    EXPECT_EQ(dialog.m_rows.size(), 2u) << "no row of level '" << c.text << "'";
  }
  messages.Clear();
  Type(1, SOUBEH_COL_STATION, "abc");
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(dialog.m_rows[1].station, "16384.000");
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(Run().VertexCount(), 2) << "the run keeps both points";
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ParallelRunDialog, RowsAreAddedInStationOrderAndReplaceOneOfTheSameStation) {
  Run().vertices[0] = SKLADBA_SOUBEH_VRCHOL{};
  Run().vertices[1] = SKLADBA_SOUBEH_VRCHOL{};
  dialog.OnInitDialog(0, -1);
  EXPECT_TRUE(dialog.m_rows.empty());
  dialog.m_dnInput = "100";
  Add("40", "251");
  Add("10", "250,5");
  dialog.m_dnInput = "";
  dialog.m_markInput = "3";
  Add("20", "+0.5");  // half a metre above the terrain, which runs from 253 at 0 to 254 at 30
  EXPECT_EQ(Column(SOUBEH_COL_STATION), (Texts{"10.000", "20.000", "40.000"}));
  EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"250.500", "254.167", "251.000"}));
  EXPECT_EQ(Column(SOUBEH_COL_DN), (Texts{"100", "", "100"}));
  EXPECT_EQ(Column(SOUBEH_COL_MARK), (Texts{"0", "3", "0"}));
  EXPECT_TRUE(dialog.m_stationInput.empty());
  EXPECT_TRUE(dialog.m_levelInput.empty());

  Add("10", "249");
  EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"249.000", "254.167", "251.000"})) << "replaced without a question";
  // Beyond the route the terrain has no level to be relative to.
  Add("100", "+1");
  EXPECT_EQ(messages.MessageTexts(), Texts{"Interpolace na linii T se nezdařila.\nZadejte niveletu nadmořskou výškou."});
  EXPECT_EQ(dialog.m_rows.size(), 3u);
  messages.Clear();
  Add("", "250");
  Add("50", "250");
  dialog.m_markInput = "9";
  Add("60", "250");
  EXPECT_EQ(messages.MessageTexts().at(0), "Není zadané staničení");
  EXPECT_EQ(messages.messages.size(), 2u) << "a mark position beyond 8";
  EXPECT_EQ(dialog.m_rows.size(), 4u);

  // "pro vše", a row removed, OK: the run holds the rows in list order.
  dialog.m_dnInput = "80";
  dialog.OnSetDnForAll();
  dialog.m_markInput = "1";
  dialog.OnSetMarkPositionForAll();
  dialog.OnListClick(1, SOUBEH_COL_DELETE);
  ASSERT_TRUE(dialog.OnOK());
  ASSERT_EQ(Run().VertexCount(), 3);
  EXPECT_EQ(Run().vertices[0].station, 10.0);
  EXPECT_EQ(Run().vertices[1].station, 40.0);
  EXPECT_EQ(Run().vertices[2].level, 250.0);
  EXPECT_EQ(Run().vertices[2].dn, 80);
  EXPECT_EQ(Run().vertices[2].markPosition, 1);
  EXPECT_EQ(UndoSteps(), 1);

  // A hundred rows at most.
  CSoubehyDlg full;
  Open(full);
  for (int i = 0; i < 100; ++i) full.m_rows.push_back({std::to_string(i), "250.000", "", "0", false, {}});
  messages.Clear();
  full.m_stationInput = "200";
  full.m_levelInput = "250";
  full.OnAddRow();
  EXPECT_EQ(messages.MessageTexts(), Texts{"Počet řádků v seznamu je max. 100"});
  full.OnCancel();
}

TEST_F(ParallelRunDialog, FillAlongALineOverARange) {
  dialog.OnInitDialog(0, -1);
  std::string from = "10", to = "70";
  ModalRunner<COdDoDlg>::run = [&](COdDoDlg& range) {
    range.m_from = from;
    range.m_to = to;
    return true;
  };
  dialog.m_offsetInput = "-1,5";
  dialog.m_dnInput = "100";
  dialog.OnFillEquidistant();
  EXPECT_EQ(Column(SOUBEH_COL_STATION), (Texts{"10.000", "30.000", "60.000", "70.000"}))
      << "the ends and the terrain's breaks strictly between them";
  EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"251.833", "252.500", "252.000", "252.250"}));
  EXPECT_EQ(Column(SOUBEH_COL_DN), (Texts{"100", "100", "100", "100"}));

  // Along the pipe: every point inside the range.
  dialog.m_line = 3;
  dialog.m_offsetInput = "0";
  from = "0";
  to = "80";
  dialog.OnFillEquidistant();
  EXPECT_EQ(Column(SOUBEH_COL_STATION), (Texts{"0.000", "50.000", "80.000"}));
  EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"249.800", "250.300", "250.600"}));

  // A range the line does not reach leaves the list empty; a cancelled range leaves it alone.
  dialog.m_line = 0;
  from = "100";
  to = "120";
  dialog.OnFillEquidistant();
  EXPECT_TRUE(dialog.m_rows.empty());
  dialog.m_rows.push_back({"5.000", "250.000", "", "0", false, {}});
  ModalRunner<COdDoDlg>::run = [](COdDoDlg&) { return false; };
  dialog.OnFillEquidistant();
  EXPECT_EQ(dialog.m_rows.size(), 1u);
}

TEST_F(ParallelRunDialog, ImportFromEverySource) {
  testing_support::TempFolder folder;
  // Another project: its sewer "B" with two levelled manholes.
  auto other = Sewer("B");
  *other.points = {Manhole("B1", 0, 260.0), Manhole("B2", 40, 260.8)};
  other.selected = 1;
  CArchive ar(CArchive::store);
  WriteProjectFile(ar, SewerArray{other}, ProgramParams{});
  testing_support::WriteFileBytes(folder / "jiny.ZVR5", ar.TakeBytes());
  std::string bytes, error;
  ASSERT_TRUE(FormatInterchange(other, bytes, error));
  testing_support::WriteFileBytes(folder / "B.qex5zvr", bytes);

  CSoubehImport asked;
  ModalRunner<CSoubehImport>::run = [&](CSoubehImport& stretch) {
    stretch.m_sourceStart = "10";
    stretch.m_target = "5";
    stretch.m_sourceEnd = "";
    EXPECT_TRUE(stretch.OnOK());
    asked = stretch;
    return true;
  };
  dialog.OnInitDialog(0, -1);
  for (const char* name : {"jiny.ZVR5", "B.qex5zvr"}) {
    messages.files = {folder / name};
    dialog.OnImport();
    EXPECT_EQ(messages.fileRequests.back().filter,
              "Soubory lum5 (*.lum5)|*.lum5|Soubory zvr5 (*.zvr5)|*.zvr5|Soubory qex (*.qex5lum)|*.qex5lum|"
              "Soubory qex (*.qex5zvr)|*.qex5zvr||");
    EXPECT_EQ(Column(SOUBEH_COL_STATION), (Texts{"5.000", "35.000"})) << name;
    EXPECT_EQ(Column(SOUBEH_COL_LEVEL), (Texts{"260.200", "260.800"})) << name;
    EXPECT_EQ(Column(SOUBEH_COL_MARK), (Texts{"0", "0"}));
    EXPECT_TRUE(messages.messages.empty()) << testing::PrintToString(messages.MessageTexts());
    dialog.m_rows.pop_back();
  }
  EXPECT_EQ(asked.m_range.sourceStart, 10.0);
  EXPECT_EQ(asked.m_range.target, 5.0);

  // A damaged source, an unknown extension, a cancelled file dialog or stretch: the rows stay.
  testing_support::WriteFileBytes(folder / "vadny.lum5", std::string("\x05\x00\x00\x00\x02\x00", 6));
  testing_support::WriteFileBytes(folder / "jiny.txt", "x");
  for (const std::optional<std::string>& file :
       {std::optional<std::string>(folder / "vadny.lum5"), std::optional<std::string>(folder / "jiny.txt"),
        std::optional<std::string>()}) {
    messages.Clear();
    messages.files = {file};
    dialog.OnImport();
    EXPECT_EQ(dialog.m_rows.size(), 1u);
    EXPECT_EQ(messages.messages.size(), file ? 1u : 0u) << testing::PrintToString(messages.MessageTexts());
  }
  ModalRunner<CSoubehImport>::run = [](CSoubehImport&) { return false; };
  messages.files = {folder / "B.qex5zvr"};
  dialog.OnImport();
  EXPECT_EQ(dialog.m_rows.size(), 1u);
  // A stretch that is no number keeps the stretch dialog open.
  CSoubehImport bad;
  bad.m_sourceStart = "deset";
  EXPECT_FALSE(bad.OnOK());
}

TEST_F(ParallelRunDialog, CancelLeavesTheRunAndGivesThePanelsTheirEditStateBack) {
  const SKLADBA_SOUBEH before = Run();
  platform::Window panelWindow;
  theApp.m_editOwner = &panelWindow;
  theApp.m_editRow = 0;
  theApp.m_editColumn = 1;
  theApp.m_windowState.m_optionSoubehyDlg = 2;
  dialog.OnInitDialog(0, -1);
  EXPECT_EQ(dialog.m_line, 2);
  dialog.OnListClick(1, SOUBEH_COL_DELETE);
  EXPECT_EQ(theApp.m_editOwner, &dialog);
  dialog.m_line = 3;
  dialog.OnCancel();
  EXPECT_EQ(host.ended, 0);
  EXPECT_EQ(std::memcmp(&Run(), &before, sizeof before), 0);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(theApp.m_editOwner, &panelWindow);
  EXPECT_EQ(theApp.m_editColumn, 1);
  EXPECT_EQ(theApp.m_windowState.m_optionSoubehyDlg, 3) << "the reference line is kept for the next opening";

  // A run that is no longer there: an empty list, and OK writes nothing.
  CSoubehyDlg gone;
  gone.SetHost(&host);
  gone.OnInitDialog(5, -1);
  EXPECT_TRUE(gone.m_rows.empty());
  EXPECT_FALSE(gone.OnOK());
}

}  // namespace
