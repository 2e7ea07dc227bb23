// The parallel-run dialog in the running program, as a user works it: opened by the "[...]" of
// the parallel runs panel and by a double-click on a run's point in the profile; rows typed (an
// altitude and a level relative to the terrain), the mark position picked, "pro vše", a fill
// along the pipe over a range, an import from a sewer of a second project chosen in its list;
// each OK drawn in the profile, and the last one in the profile's DWG as LibreDWG reads it. Every
// damaged source is refused with its message and leaves the rows and the model alone.
#include <QListWidget>
#include <cstring>
#include <QRadioButton>

#include "AnnotationWindowSupport.h"
#include "app/ProjectFile.h"
#include "exchange/InterchangeFormat.h"
#include "panels/annotations/gui/SoubehyDlgWnd.h"
#include "panels/annotations/gui/SoubehyFormView.h"
#include "panels/annotations/gui/VzDlgWnd.h"
#include "tools/gui/ProfileEditsDlg.h"
#include "tools/gui/SlouceniVyberStokyDlg.h"

namespace {

using testing_support::WhenModalDialogShows;
using Texts = std::vector<std::string>;

class ParallelRunDialogWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void SetUp() override {
    AnnotationWindowTest::SetUp();
    // The run's level marks are drawn, so that the drawing shows its points.
    Sewer().drawing.m_rowEnabled[ROW_SOUBEH] = 1;
    UseModel(theApp.m_sewers);
    panel = Open<CSoubehyFormView>(ID_CHECK_SOUBEHY, &CZelvarApp::m_pSoubehyPanel);
    ASSERT_NE(panel, nullptr);
    Fill(panel, IDC_SOUBEHY_NAME, "vodovod DN 100");
    Click(panel->Button(IDC_SOUBEHY_ADD));
    ASSERT_EQ(Sewer().parallels->size(), 1u);
    host.Clear();
  }
  SKLADBA_SOUBEH& Run() { return Sewer().parallels->at(0); }
  // The dialog opened by "[...]" of the run, `act` done in it.
  bool InDialog(const std::function<void(CSoubehyDlgWnd*)>& act) {
    Activate(panel);
    return WhenModalDialogShows<CSoubehyDlgWnd>([&] { ClickCell(0, SOUBEHY_COL_DIALOG); }, act);
  }
  // A column of the dialog's list.
  static Texts Column(CSoubehyDlgWnd* dlg, int column) {
    Texts out;
    for (int r = 0; r < dlg->ListControl()->rowCount(); ++r) out.push_back(dlg->ListControl()->GetItemText(r, column));
    return out;
  }
  // A row typed into the inputs, Enter pressed in the level.
  void TypeRow(CSoubehyDlgWnd* dlg, const char* station, const char* level) {
    TypeInto(dlg->Control(IDC_SOUBEH_STATION), station);
    TypeInto(dlg->Control(IDC_SOUBEH_LEVEL), level);
    QTest::keyClick(dlg->Control(IDC_SOUBEH_LEVEL), Qt::Key_Return);
    QApplication::processEvents();
  }
  std::vector<double> RunStations() {
    std::vector<double> out;
    for (int i = 0; i < Run().VertexCount(); ++i) out.push_back(Run().vertices[i].station);
    return out;
  }

  CSoubehyFormView* panel = nullptr;
  testing_support::TempFolder files;
};

TEST_F(ParallelRunDialogWindow, ARunTypedFilledAndImportedIsDrawnInTheProfileAndItsDrawing) {
  EXPECT_TRUE(list->IsColumnEnabled(SOUBEHY_COL_DIALOG));

  // Typed: an altitude, and half a metre above the terrain at the manhole A2 with the mark on the
  // stationing line; the DN for every row.
  ASSERT_TRUE(InDialog([&](CSoubehyDlgWnd* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Souběh");
    EXPECT_FALSE(panel->window()->isVisible()) << "the panel's frame is hidden meanwhile";
    EXPECT_EQ(dlg->ListControl()->rowCount(), 0);
    EXPECT_TRUE(dlg->LineRadio(0)->isChecked());
    TypeRow(dlg, "50", "+0,5");
    TypeRow(dlg, "10", "251");
    EXPECT_EQ(Column(dlg, SOUBEH_COL_STATION), (Texts{"10.000", "50.000"}));
    EXPECT_EQ(Column(dlg, SOUBEH_COL_LEVEL), (Texts{"251.000", "254.125"}));
    EXPECT_EQ(QApplication::focusWidget(), dlg->Control(IDC_SOUBEH_STATION));
    TypeInto(dlg->Control(IDC_SOUBEH_DN), "100");
    Click(dlg->Button(IDC_SOUBEH_DN_ALL));
    EXPECT_TRUE(WhenModalDialogShows<CVzDlgWnd>(
        [&] { testing_support::ClickListCell(dlg->ListControl(), 1, SOUBEH_COL_MARK); },
        [&](CVzDlgWnd* picker) { QTest::mouseClick(picker->PositionButton(8), Qt::LeftButton); }));
    EXPECT_EQ(Column(dlg, SOUBEH_COL_MARK), (Texts{"0", "8"}));
    Click(dlg->OkButton());
  }));
  EXPECT_TRUE(panel->window()->isVisible());
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_EQ(RunStations(), (std::vector<double>{10, 50}));
  EXPECT_EQ(Run().vertices[1].level, 254.125);
  EXPECT_EQ(Run().vertices[1].markPosition, 8);
  EXPECT_EQ(Run().vertices[0].dn, 100);
  EXPECT_EQ(doc->m_undoFloor, 2);
  ASSERT_EQ(View().m_parallelRuns.size(), 1u);
  EXPECT_EQ(View().m_parallelRuns[0].labels.size(), 2u);

  // A double-click on the stationing of the point at A2 opens the dialog at that row; a fill a
  // metre under the pipe from 10 to the end replaces the rows.
  frame->raise();
  frame->activateWindow();
  QApplication::setActiveWindow(frame);
  ASSERT_TRUE(WhenModalDialogShows<CSoubehyDlgWnd>(
      [&] { QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, LabelPoint(50)); },
      [&](CSoubehyDlgWnd* dlg) {
        EXPECT_EQ(dlg->ListControl()->m_currentRow, 1);
        QTest::mouseClick(dlg->LineRadio(3), Qt::LeftButton, Qt::NoModifier, QPoint(6, dlg->LineRadio(3)->height() / 2));
        TypeInto(dlg->Control(IDC_SOUBEH_OFFSET), "-1");
        EXPECT_TRUE(WhenModalDialogShows<ProfileEditDlg>([&] { Click(dlg->Button(IDC_SOUBEH_FILL)); },
                                                         [&](ProfileEditDlg* range) {
                                                           TypeInto(range->RangeList(0), "10");
                                                           TypeInto(range->RangeList(2), "80");
                                                           QTest::mouseClick(range->OkButton(), Qt::LeftButton);
                                                         }));
        EXPECT_EQ(Column(dlg, SOUBEH_COL_STATION), (Texts{"10.000", "50.000", "80.000"}));
        EXPECT_EQ(Column(dlg, SOUBEH_COL_LEVEL), (Texts{"248.900", "249.300", "249.600"}));
        EXPECT_EQ(Column(dlg, SOUBEH_COL_DN), (Texts{"", "", ""})) << "the DN input as it is now";
        Click(dlg->OkButton());
      }));
  EXPECT_EQ(RunStations(), (std::vector<double>{10, 50, 80}));
  EXPECT_EQ(theApp.m_windowState.m_optionSoubehyDlg, 3) << "the reference line kept for the next time";

  // Imported from the sewer "Vodovod" of a second project, chosen in its list: its stretch from
  // 10 m on, placed at 20 m.
  auto sewage = fixtures::Sewer("Kanalizace");
  *sewage.points = {fixtures::Manhole("K1", 0, 240.0), fixtures::Manhole("K2", 30, 240.3)};
  auto water = fixtures::Sewer("Vodovod");
  *water.points = {fixtures::Manhole("V1", 0, 252.0), fixtures::Manhole("V2", 40, 252.8)};
  sewage.selected = 1;
  CArchive project(CArchive::store);
  WriteProjectFile(project, SewerArray{sewage, water}, ProgramParams{});
  testing_support::WriteFileBytes(files / "druhy.zvr5", project.TakeBytes());
  host.files = {files / "druhy.zvr5"};
  ASSERT_TRUE(InDialog([&](CSoubehyDlgWnd* dlg) {
    testing_support::WhenModalShows<CSoubehImportWnd>(dlg, [this](CSoubehImportWnd* stretch) {
      EXPECT_EQ(stretch->windowTitle(), "Souběh Import QEX");
      EXPECT_EQ(stretch->SourceEnd()->text(), "");
      TypeInto(stretch->SourceStart(), "10");
      TypeInto(stretch->Target(), "20");
      QTest::keyClick(stretch->Target(), Qt::Key_Return);
    });
    EXPECT_TRUE(WhenModalDialogShows<CSlouceniVyberStokyDlg>(
        [&] { Click(dlg->Button(IDC_SOUBEH_IMPORT)); },
        [&](CSlouceniVyberStokyDlg* choice) {
          ASSERT_EQ(choice->List()->count(), 2);
          const QRect item = choice->List()->visualItemRect(choice->List()->item(1));
          QTest::mouseClick(choice->List()->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        }));
    EXPECT_EQ(host.fileRequests.back().initialPath,
              platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.lum5"));
    EXPECT_EQ(Column(dlg, SOUBEH_COL_STATION), (Texts{"20.000", "50.000"}));
    EXPECT_EQ(Column(dlg, SOUBEH_COL_LEVEL), (Texts{"252.200", "252.800"}));
    Click(dlg->OkButton());
  }));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  EXPECT_EQ(RunStations(), (std::vector<double>{20, 50}));
  ASSERT_EQ(View().m_parallelRuns.size(), 1u);
  EXPECT_EQ(View().m_parallelRuns[0].name, "vodovod DN 100");
  EXPECT_FALSE(View().m_parallelRuns[0].pieces.empty());

  // The drawing holds the run's name and the levels of its two points.
  const auto read = DrawingReadBack();
  Activate(panel);
  ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
  EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
  EXPECT_EQ(read.summary.texts.count("vodovod DN 100"), 1u);
  EXPECT_GE(read.summary.texts.count("252.20"), 1u);
  EXPECT_GE(read.summary.texts.count("252.80"), 1u);
}

TEST_F(ParallelRunDialogWindow, EveryDamagedSourceIsRefusedAndNothingChanges) {
  Run().vertices[0] = {10.0004, 251.0001, 2, 100, {1.5, 2.5, 3.5}, {}};
  Run().vertices[1] = {30.0, 251.5, 0, 100, {}, {}};
  UseModel(theApp.m_sewers);
  const SKLADBA_SOUBEH before = Run();
  const int undo = doc->m_undoFloor;

  // A sewer file that ends early, a water-main file whose count runs beyond it, a project and a
  // water-main project cut short, and a file of no known kind.
  auto sewer = Sewer();
  std::string bytes, error;
  ASSERT_TRUE(FormatInterchange(sewer, bytes, error));
  testing_support::WriteFileBytes(files / "kratky.qex5zvr", bytes.substr(0, bytes.size() / 2));
  std::vector<std::string> lines{"vodovod;", "5", "0;"};
  testing_support::WriteFileBytes(files / "vodovod.QEX5LUM", UnicodeTextBytes(lines));
  CArchive project(CArchive::store);
  WriteProjectFile(project, theApp.m_sewers, ProgramParams{});
  testing_support::WriteFileBytes(files / "projekt.zvr5", project.Bytes().substr(0, 40));
  testing_support::WriteFileBytes(files / "sit.lum5", std::string("\x05\x00\x00\x00\x01\x00", 6));
  testing_support::WriteFileBytes(files / "trasa.txt", "0;0;0;");
  struct Case {
    const char* file;
    const char* message;
  };
  ASSERT_TRUE(InDialog([&](CSoubehyDlgWnd* dlg) {
    ASSERT_EQ(Column(dlg, SOUBEH_COL_STATION), (Texts{"10.000", "30.000"}));
    for (const Case& c : {Case{"kratky.qex5zvr", "je poškozený nebo neúplný"},
                          Case{"vodovod.QEX5LUM", "je poškozený nebo neúplný"},
                          Case{"projekt.zvr5", "Soubor je poškozený nebo neúplný"},
                          Case{"sit.lum5", "je poškozený nebo neúplný"},
                          Case{"trasa.txt", "nemá příponu .lum5, .zvr5, .qex5lum ani .qex5zvr"}}) {
      host.Clear();
      host.files = {files / c.file};
      Click(dlg->Button(IDC_SOUBEH_IMPORT));
      ASSERT_EQ(host.messages.size(), 1u) << c.file;
      EXPECT_NE(host.messages[0].text.find(c.message), std::string::npos) << host.messages[0].text;
      EXPECT_EQ(Column(dlg, SOUBEH_COL_STATION), (Texts{"10.000", "30.000"})) << c.file;
    }
    // An empty level and a level of 0 typed into a cell are refused; the cell keeps its level.
    for (const char* level : {"", "0"}) {
      host.Clear();
      testing_support::ClickListCell(dlg->ListControl(), 0, SOUBEH_COL_LEVEL);
      ASSERT_NE(ShownEditor(), nullptr);
      QWidget* keys = ShownEditor()->FocusControl();
      QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(keys, Qt::Key_Delete);
      testing_support::TypeText(keys, QString::fromUtf8(level));
      QTest::keyClick(keys, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(host.messages.size(), 1u) << level;
      EXPECT_EQ(Column(dlg, SOUBEH_COL_LEVEL), (Texts{"251.000", "251.500"})) << level;
    }
    Click(dlg->OkButton());
  }));
  EXPECT_EQ(std::memcmp(&Run(), &before, sizeof before), 0);
  EXPECT_EQ(doc->m_undoFloor, undo) << "nothing changed, no undo step";
}

}  // namespace
