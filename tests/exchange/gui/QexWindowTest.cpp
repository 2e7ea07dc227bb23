// Export qex and Import qex in the running program, offscreen, as a user works them: the scheme
// window opened by "Schéma", its ribbon buttons pressed with the mouse, the file dialogs answered
// by the script, the depth question answered in its window; the import undone in one step; a
// damaged file and a cancelled dialog leave the model alone.
#include "exchange/InterchangeFormat.h"
#include "exchange/gui/BudeInterpolovatDlg.h"
#include "scheme/gui/SchemeWindowSupport.h"
#include "support/ModelRoundTrip.h"

namespace {

using namespace fixtures;
using scheme_window_test::SchemeWindow;

// A new project's model: its one default sewer, selected.
SewerArray NewProjectModel() {
  SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
  sewer.selected = 1;
  return SewerArray{sewer};
}

std::string ModelBytes() { return testing_support::ModelImageBytes(theApp.m_sewers); }

class QexWindow : public SchemeWindow {
 protected:
  bool Enabled(SchemaFrame* scheme, platform::CommandId id) {
    scheme->UpdateCommandUI();
    return scheme->Ribbon()->Button(id)->isEnabled();
  }
  testing_support::TempFolder files;
};

TEST_F(QexWindow, ASewerGoesOutAndComesBackIntoANewProject) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  EXPECT_TRUE(Enabled(scheme, ID_BUTTON_EXPORT_QEX));
  EXPECT_FALSE(Enabled(scheme, ID_BUTTON_IMPORT_QEX)) << "the trunk has objects and sewers joining it";

  const std::string path = files / "A.qex5zvr";
  host.files = {path};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_EXPORT_QEX);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_FALSE(host.fileRequests[0].open);
  EXPECT_EQ(host.fileRequests[0].initialPath, platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.qex5zvr"));
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory qex (*.qex5zvr)|*.qex5zvr||");
  ASSERT_FALSE(testing_support::ReadFileBytes(path).empty());
  const SKLADBA_STOKY_SCHEMA exported = theApp.m_sewers[kTrunkA];
  const auto exportedRoute = *exported.route;
  const auto exportedPoints = *exported.points;

  UseModel(NewProjectModel());
  QApplication::processEvents();
  ASSERT_TRUE(Enabled(scheme, ID_BUTTON_IMPORT_QEX));
  const std::string before = ModelBytes();
  host.files = {path};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_QEX);
  EXPECT_EQ(host.fileRequests.back().initialPath, path) << "the last file is proposed";
  EXPECT_TRUE(host.fileRequests.back().open);
  ASSERT_EQ(theApp.m_sewers[0].route->size(), exportedRoute.size());
  ASSERT_EQ(theApp.m_sewers[0].points->size(), exportedPoints.size());
  for (std::size_t i = 0; i < exportedPoints.size(); ++i)
    EXPECT_EQ(NameOf(theApp.m_sewers[0].points->at(i)), NameOf(exportedPoints[i]));
  // The house connection "P2" off the start got its joined sewer; the scheme shows it.
  EXPECT_EQ(theApp.m_sewers.size(), 3u) << "a joined sewer for each of the connections P1 and P2";
  EXPECT_FALSE(Enabled(scheme, ID_BUTTON_IMPORT_QEX));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());

  // One step back gives the new project as it was.
  frame->UpdateCommandUI();
  testing_support::PressRibbonButton(frame->Ribbon(), ID_BUTTON_ZPET);
  EXPECT_EQ(ModelBytes(), before);
}

TEST_F(QexWindow, DepthsAskForTheirLineAndRefusedFilesChangeNothing) {
  SchemaFrame* scheme = Open();
  ASSERT_NE(scheme, nullptr);
  UseModel(NewProjectModel());
  QApplication::processEvents();
  ASSERT_TRUE(Enabled(scheme, ID_BUTTON_IMPORT_QEX));
  const std::string before = ModelBytes();

  // A damaged file: its message, nothing changed, no undo step.
  SKLADBA_STOKY_SCHEMA file = Sewer("X");
  *file.route = {RoutePoint(0, 280), RoutePoint(10, 281, 280.6, 0, u'Z'), RoutePoint(20, 282, 281.4, 0, u'K')};
  *file.points = {Manhole("A", 0, -2.0), Manhole("B", 15, -1.5)};
  std::string bytes, error;
  ASSERT_TRUE(FormatInterchange(file, bytes, error));
  testing_support::WriteFileBytes(files / "damaged.qex5zvr", bytes.substr(0, bytes.size() - 10));
  host.files = {files / "damaged.qex5zvr"};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_QEX);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("je poškozený nebo neúplný"), std::string::npos);
  EXPECT_EQ(ModelBytes(), before);
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->Ribbon()->Button(ID_BUTTON_ZPET)->isEnabled());

  // The file dialog cancelled.
  host.files = {std::nullopt};
  testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_QEX);
  EXPECT_EQ(ModelBytes(), before);

  // A whole file with depths: "k linii HTU" chosen with the mouse.
  testing_support::WriteFileBytes(files / "HLOUBKY.QEX5ZVR", bytes);
  host.Clear();
  host.files = {files / "HLOUBKY.QEX5ZVR"};
  const bool asked = testing_support::WhenModalDialogShows<BudeInterpolovatDlg>(
      [&] { testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_IMPORT_QEX); },
      [](BudeInterpolovatDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Hloubku uvažovat k linii");
        EXPECT_TRUE(dlg->Radios()->button(0)->isChecked());
        QAbstractButton* htu = dlg->Radios()->button(1);
        QTest::mouseClick(htu, Qt::LeftButton, Qt::NoModifier, QPoint(5, htu->height() / 2));
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      });
  ASSERT_TRUE(asked);
  EXPECT_NEAR(theApp.m_sewers[0].points->at(0).outflowLevel, 280.0 - 2.0, 1e-9) << "no HTU at 0: the terrain";
  EXPECT_NEAR(theApp.m_sewers[0].points->at(1).outflowLevel, 281.0 - 1.5, 1e-9) << "HTU at 15";
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  frame->UpdateCommandUI();
  EXPECT_TRUE(frame->Ribbon()->Button(ID_BUTTON_ZPET)->isEnabled());
}

}  // namespace
