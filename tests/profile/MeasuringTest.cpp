// The measuring tool: picks in the fixture profile with and without snapping and the values
// they give, the snap points, the list, the ".mer5" file (read back identical; damaged files
// refused) and the spreadsheet export read back by xlrd and Gnumeric.
#include <cmath>
#include <filesystem>

#include "FixtureProfile.h"
#include "app/Archive.h"
#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "profile/Mereni.h"
#include "support/Readers.h"

using namespace profile_test;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

// The tool's window, recorded.
class FakeMereniHost final : public MereniHost {
 public:
  void UpdateData(bool save) override {
    if (save) {
      tool->m_dx = dx;
      tool->m_dy = dy;
      tool->m_l = l;
    } else {
      dx = tool->m_dx;
      dy = tool->m_dy;
      l = tool->m_l;
    }
  }
  void ShowRows() override { ++rowsShown; }
  void ShowListPart(bool shown) override { listShown = shown; }
  CListCtrl* List() override { return nullptr; }
  RECT WindowRect() override { return rect; }
  void MoveWindowTo(int left, int top) override {
    rect.right += left - rect.left;
    rect.bottom += top - rect.top;
    rect.left = left;
    rect.top = top;
  }
  void SetTimer(int id, int) override { timers.push_back(id); }
  void KillTimer(int) override {}
  void SetSnapCheck(bool on) override { snapCheck = on; }
  void DestroyWindowNow() override { ++destroyed; }
  void MinimizeWindow() override {}
  void RestoreWindow() override {}
  void RaiseWindow() override { ++raised; }
  bool IsWindowMinimized() const override { return false; }
  void SetWindowCaption(const std::string& text) override { caption = text; }

  CMereni* tool = nullptr;
  std::string dx, dy, l, caption;
  bool listShown = false, snapCheck = false;
  int rowsShown = 0, destroyed = 0, raised = 0;
  RECT rect{10, 20, 310, 220};
  std::vector<int> timers;
};

class MeasuringTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    BuildFixtureProfile();
    theApp.m_pView = &view;
    theApp.m_pProfileView = &view;
    view.RebuildProfile(-1);
    fake.tool = &tool;
    tool.SetHost(&fake);
    tool.OnInitDialog();
  }
  void TearDown() override {
    tool.SetHost(nullptr);
    theApp.m_pMereni = nullptr;
    ProfileTest::TearDown();
  }
  // A click where the profile shows (station, level), moved by a few pixels.
  void ClickAt(double station, double level, int dx = 0, int dy = 0) {
    const SKLADBA_BODU_MERENI p = view.ProfileToDevicePoint(station, level);
    view.OnLButtonDown(p.x - viewHost.scrollX + dx, p.y - viewHost.scrollY + dy);
  }
  void Measure(double s1, double l1, double s2, double l2, int off = 0) {
    tool.OnPickFirst();
    EXPECT_EQ(view.m_pickState1, 1);
    ClickAt(s1, l1, off, -off);
    EXPECT_EQ(view.m_pickState1, 2);
    tool.OnPickSecond();
    ClickAt(s2, l2, -off, off);
    EXPECT_EQ(view.m_pickState2, 2);
  }

  FakeMereniHost fake;
  CMereni tool;
};

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace

TEST_F(MeasuringTest, PicksWithoutSnappingMeasureWhatThePixelsShow) {
  Measure(0, 246.50, 60, 246.90);
  // The picked points stand for the clicked pixels: the stations and levels to a pixel.
  const double pixel = 1.0 / view.m_entity.ComputeScale();
  EXPECT_NEAR(view.m_measureFirst.station, 0.0, pixel / view.m_kx);
  EXPECT_NEAR(view.m_measureSecond.level, 246.90, pixel / view.m_ky);
  EXPECT_NEAR(platform::AtoF(fake.dx), 60.0, 2 * pixel / view.m_kx);
  EXPECT_NEAR(platform::AtoF(fake.dy), 0.40, 2 * pixel / view.m_ky);
  EXPECT_GT(fake.raised, 0);
  // The order of the picks does not matter.
  const std::string dx = fake.dx, dy = fake.dy;
  Measure(60, 246.90, 0, 246.50);
  EXPECT_EQ(fake.dx, dx);
  EXPECT_EQ(fake.dy, dy);
}

TEST_F(MeasuringTest, PicksWithSnappingTakeTheConstructionPointsExactly) {
  tool.OnSnap(true);
  ASSERT_FALSE(tool.m_snapPoints.empty());
  // The outflow levels of Š1 and Š2, clicked 3 pixels off inside their squares.
  Measure(0, 246.50, 60, 246.90, 3);
  EXPECT_EQ(view.m_measureFirst.station, 0.0);
  EXPECT_EQ(view.m_measureFirst.level, 246.50);
  EXPECT_EQ(view.m_measureSecond.station, 60.0);
  EXPECT_EQ(view.m_measureSecond.level, 246.90);
  EXPECT_EQ(fake.dx, "60.000");
  EXPECT_EQ(fake.dy, "0.400");
  EXPECT_EQ(fake.l, "60.001");
  // The marker stands at the snap point, not at the click.
  EXPECT_EQ(view.m_measureFirst.x, view.ProfileToDevicePoint(0, 246.50).x);
  // Two identical points.
  Measure(60, 246.90, 60, 246.90, 2);
  EXPECT_EQ(fake.dx, "0.000");
  EXPECT_EQ(fake.dy, "0.000");
  EXPECT_EQ(fake.l, "0.000");

  // The snap squares are drawn in red around every snap point, after the profile.
  ScreenRecorder screen;
  view.OnDraw(&screen);
  std::size_t red = screen.ops.size();
  for (std::size_t i = 0; i < screen.ops.size(); ++i)
    if (screen.ops[i].name == "pen" && screen.ops[i].colour == ScreenColour{255, 0, 0}) red = i;
  ASSERT_LT(red, screen.ops.size());
  std::size_t squares = 0;
  for (std::size_t i = red; i < screen.ops.size(); ++i) squares += screen.ops[i].name == "moveto";
  EXPECT_EQ(squares, tool.m_snapPoints.size());
  // A change of the sewer switches snapping off.
  platform::SendMessage(&tool, UWM_MEASURE_RESET);
  EXPECT_FALSE(tool.m_snap);
  EXPECT_TRUE(tool.m_snapPoints.empty());
  EXPECT_FALSE(fake.snapCheck);
}

TEST_F(MeasuringTest, SnapPointsOfTheSelectedSewer) {
  tool.BuildSnapPoints();
  // Route points: T, H and U at each of the seven stations (H and U follow T outside their
  // stretches); then per point T, H, U, its outflow level and its bottom.
  const auto& snaps = tool.m_snapPoints;
  ASSERT_GE(snaps.size(), 21u);
  EXPECT_EQ(snaps[0].station, 0.0);
  EXPECT_DOUBLE_EQ(snaps[0].level, 250.40);
  EXPECT_DOUBLE_EQ(snaps[4].level, 250.90);  // HTU at 20 m
  bool outflow = false;
  for (const auto& m : snaps) outflow |= m.station == 60.0 && m.level == 246.90;
  EXPECT_TRUE(outflow);
  // No sewer selected: none, and no message.
  theApp.m_sewers[0].selected = 0;
  tool.BuildSnapPoints();
  EXPECT_TRUE(tool.m_snapPoints.empty());
  EXPECT_TRUE(host.messages.empty());
}

// A parallel run offers the rows it draws: the leading ones with a level, up to the first 0.
TEST_F(MeasuringTest, ParallelRunOffersTheRowsInUseOnly) {
  SKLADBA_SOUBEH run{};
  run.vertices[0] = {};
  run.vertices[0].station = 12.5;
  run.vertices[0].level = 251.25;
  run.vertices[1].station = 17.5;
  run.vertices[1].level = 251.75;
  run.vertices[3].station = 33.5;  // after the row without a level: not part of the run
  run.vertices[3].level = 253.35;
  theApp.m_sewers[0].parallels->push_back(run);
  tool.BuildSnapPoints();
  auto has = [&](double station, double level) {
    for (const auto& m : tool.m_snapPoints)
      if (m.station == station && m.level == level) return true;
    return false;
  };
  EXPECT_TRUE(has(12.5, 251.25));
  EXPECT_TRUE(has(17.5, 251.75));
  EXPECT_FALSE(has(33.5, 253.35));
}

TEST_F(MeasuringTest, EscClearsThePicks) {
  Measure(0, 246.50, 60, 246.90);
  ASSERT_NE(fake.dx, "0.000");
  tool.OnPickFirst();
  view.OnEscape();
  EXPECT_EQ(view.m_pickState1, 0);
  EXPECT_EQ(view.m_pickState2, 0);
  EXPECT_EQ(fake.dx, "0.000");
}

TEST_F(MeasuringTest, TheListItsFileAndItsQuestion) {
  fake.dx = "1.000";
  fake.dy = "2.000";
  fake.l = "2.236";
  tool.OnAdd();
  fake.dx = "10.500";
  tool.OnAdd();
  ASSERT_EQ(tool.m_rows.size(), 2u);
  EXPECT_TRUE(tool.m_modified);
  // A note typed into the note cell, then the first row deleted by its "[X]".
  theApp.m_editRow = 1;
  theApp.m_editColumn = 3;
  theApp.m_editText = "Š1 – Š2; \"kontrola\"";
  platform::SendMessage(&tool, UWM_CELL_COMMIT);
  EXPECT_EQ(tool.m_rows[1].note, "Š1 – Š2; \"kontrola\"");
  tool.OnListClick(0, 4);
  ASSERT_EQ(tool.m_rows.size(), 1u);

  TempFolder folder;
  host.files.push_back(folder / "seznam.mer5");
  tool.OnSave();
  EXPECT_FALSE(tool.m_modified);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory měření (*.mer5)|*.mer5||");
  EXPECT_EQ(host.fileRequests[0].initialPath, "/tmp/*.mer5");
  const std::vector<MeasureRow> saved = tool.m_rows;

  tool.m_rows.clear();
  host.files.push_back(folder / "seznam.mer5");
  tool.OnLoad();
  EXPECT_EQ(tool.m_rows, saved);
  EXPECT_FALSE(tool.m_modified);

  // Closing an unsaved list asks; No keeps the tool.
  tool.OnAdd();
  host.answers.push_back(platform::IDNO);
  EXPECT_FALSE(tool.OnClose());
  EXPECT_EQ(host.messages.back().text, "Seznam není uložený.\nPřejete si skutečně zavřít panel?");
  EXPECT_EQ(host.messages.back().caption, "Dotaz");
  EXPECT_EQ(fake.destroyed, 0);
  host.answers.push_back(platform::IDYES);
  EXPECT_TRUE(tool.OnClose());
  EXPECT_EQ(fake.destroyed, 1);
  EXPECT_EQ(theApp.m_pMereni, nullptr);
  // The view forgot its picks; the window's place stays for the next opening.
  EXPECT_EQ(view.m_pickState1, 0);
  EXPECT_EQ(theApp.m_windowState.m_rectMereni.left, 10);
}

TEST(MeasureFile, LayoutAndRoundTrip) {
  std::vector<MeasureRow> rows = {{"12.345", "0.500", "12.355", std::string(300, 'n')},
                                  {"0.000", "0.000", "0.000", ""},
                                  {"1.000", "1.000", "1.414", "Šachta Ž – úhel 45°"}};
  const std::string bytes = WriteMeasureFile(rows);
  EXPECT_EQ(bytes.substr(0, 4), Bytes({3, 0, 0, 0}));
  // dX of row 0: FF FE FF, 6 characters.
  EXPECT_EQ(bytes.substr(4, 4), Bytes({0xFF, 0xFE, 0xFF, 6}));
  // The 300-character note: FF, then 300 as 16 bits, then 600 bytes.
  const std::size_t at = bytes.find(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.substr(at + 6, 2), Bytes({'n', 0}));
  // An empty note: FF FE FF 00.
  EXPECT_NE(bytes.find(Bytes({0xFF, 0xFE, 0xFF, 0x00})), std::string::npos);

  std::vector<MeasureRow> read;
  std::string why;
  ASSERT_TRUE(ReadMeasureFile(bytes, read, why)) << why;
  EXPECT_EQ(read, rows);
  EXPECT_EQ(WriteMeasureFile(read), bytes);
  // No rows: an empty list.
  read = rows;
  ASSERT_TRUE(ReadMeasureFile(Bytes({0, 0, 0, 0}), read, why));
  EXPECT_TRUE(read.empty());
}

TEST(MeasureFile, DamagedFilesAreRefusedAndNothingIsRead) {
  const std::string one = WriteMeasureFile({{"1.000", "2.000", "3.000", "x"}});
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"count cut short", Bytes({1, 0})},
      {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"count larger than the file", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + one.substr(4)},
      {"two rows, one in the file", Bytes({2, 0, 0, 0}) + one.substr(4) + std::string(16, '\0')},
      {"text longer than the file", Bytes({1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}) +
                                        std::string(20, 'a')},
      {"text without its end", one.substr(0, one.size() - 1)},
      {"second marker", Bytes({1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}) + std::string(16, '\0')},
      {"bytes after the last row", one + "x"},
  };
  for (const Case& c : cases) {
    std::vector<MeasureRow> rows = {{"a", "b", "c", "d"}};
    std::string why;
    EXPECT_FALSE(ReadMeasureFile(c.bytes, rows, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0].dx, "a") << c.what;
  }
}

TEST(MeasureFile, ArchiveStringForms) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {{254, Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
               {255, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
               {65533, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
               {65534, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})}};
  for (const Case& c : cases) {
    CArchive out(CArchive::store);
    const std::u16string text(c.length, u'ř');
    WriteArchiveString(out, text);
    EXPECT_EQ(out.Bytes().substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(out.Bytes().size(), c.prefix.size() + 2 * c.length);
    CArchive in(out.Bytes(), {});
    std::u16string back;
    ASSERT_TRUE(ReadArchiveString(in, back));
    EXPECT_EQ(back, text);
  }
  // A string without the wide marker holds Windows-1250 text.
  CArchive narrow(Bytes({3, 0x8A, 'a', 'c'}), {});
  std::u16string text;
  ASSERT_TRUE(ReadArchiveString(narrow, text));
  EXPECT_EQ(text, u"Šac");
}

TEST_F(MeasuringTest, SpreadsheetExportReadsBack) {
  tool.m_rows = {{"12.345", "0.500", "12.355", "Š1 – Š2"}, {"1,5", "x", "2.000", ""}};
  tool.m_modified = true;
  TempFolder folder;
  host.files.push_back(folder / "mereni.xls");
  tool.OnExportXls();
  EXPECT_FALSE(tool.m_modified);
  host.files.push_back(folder / "mereni.slk");
  tool.OnExportXls();
  const std::string sylk = ReadFileBytes(folder / "mereni.slk");
  EXPECT_EQ(sylk.rfind("ID;PTARVEL-MORVEK\r\n", 0), 0u);
  EXPECT_NE(sylk.find("C;Y2;X1;K12.345000\r\n"), std::string::npos);
  EXPECT_EQ(sylk.back(), 'E');
  // Column widths 2000 for the values and 6000 for the note.
  const std::string biff = ReadFileBytes(folder / "mereni.xls");
  EXPECT_NE(biff.find(Bytes({0x24, 0x00, 0x04, 0x00, 0, 2, 0xD0, 0x07})), std::string::npos);
  EXPECT_NE(biff.find(Bytes({0x24, 0x00, 0x04, 0x00, 3, 3, 0x70, 0x17})), std::string::npos);

  // A value that is no number exports as 0 ("1,5" reads as 1).
  const std::vector<std::vector<std::string>> biffRows = {{"dX [m]", "dY [m]", "L [m]", "Poznámka"},
                                                          {"12.345", "0.5", "12.355", "Š1 – Š2"},
                                                          {"1.0", "0.0", "2.0", ""}};
  for (const char* reader : {"xlrd", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, folder / "mereni.xls");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    if (std::string(reader) == "xlrd") EXPECT_EQ(read.rows, biffRows);
    else ASSERT_EQ(read.rows.size(), 3u);
  }
  // SYLK names no code page: the readers compare the values, the note's Windows-1250 bytes are
  // checked in the file.
  EXPECT_NE(sylk.find("C;Y2;X4;K\"\x8A" "1 \x96 \x8A" "2\"\r\n"), std::string::npos);
  for (const char* reader : {"gnumeric", "libreoffice"}) {
    const auto read = testing_support::ReadSheet(reader, folder / "mereni.slk");
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    ASSERT_EQ(read.rows.size(), 3u) << reader;
    EXPECT_EQ(read.rows[0][0], "dX [m]") << reader;
    EXPECT_EQ(std::vector<std::string>(read.rows[1].begin(), read.rows[1].begin() + 3),
              (std::vector<std::string>{"12.345", "0.5", "12.355"}))
        << reader;
    EXPECT_EQ(std::vector<std::string>(read.rows[2].begin(), read.rows[2].begin() + 3),
              (std::vector<std::string>{"1", "0", "2"}))
        << reader;
  }
}

// A damaged list chosen in the dialog is refused with a message; the list in the tool stays.
TEST_F(MeasuringTest, ADamagedListIsRefusedWithAMessageAndTheListStays) {
  TempFolder folder;
  const std::string path = folder / "poskozeny.mer5";
  WriteFileBytes(path, Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
  tool.m_rows = {{"1.000", "2.000", "2.236", "Š1"}};
  host.files.push_back(path);
  tool.OnLoad();
  ASSERT_EQ(host.messages.size(), 1u);
  const std::string& text = host.messages[0].text;
  EXPECT_EQ(text.rfind("Soubor " + path + " není platný seznam měření (", 0), 0u) << text;
  EXPECT_NE(text.find(").\nSeznam zůstal beze změny."), std::string::npos) << text;
  ASSERT_EQ(tool.m_rows.size(), 1u);
  EXPECT_EQ(tool.m_rows[0].note, "Š1");
}

// The file dialog starts in the project folder as it is set: a network share keeps its "//".
TEST_F(MeasuringTest, TheFileDialogStartsInANetworkProjectFolder) {
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "//server/projekty");
  tool.OnLoad();
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].initialPath, "//server/projekty/*.mer5");
}

TEST_F(MeasuringTest, AListIsNeverSavedOverAReadOnlyFile) {
  TempFolder folder;
  const std::string path = folder / "zamceny.mer5";
  WriteFileBytes(path, "stary");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  tool.m_rows = {{"1.000", "1.000", "1.414", ""}};
  tool.m_modified = true;
  EXPECT_FALSE(tool.SaveTo(path));
  EXPECT_TRUE(tool.m_modified);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().text, "Soubor " + path + " je pouze pro čtení, seznam měření do něj nelze uložit.");
  EXPECT_EQ(ReadFileBytes(path), "stary");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
