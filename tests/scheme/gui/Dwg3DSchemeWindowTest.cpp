// "Export dwg 3D" in the running program, offscreen: the scheme opened by "Schéma" on the sample
// network with setting-out coordinates, the button of its ribbon, the options dialog answered as
// a user does, and the drawing handed to the library (recorded) with the options kept.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "profile/DwgRecorder.h"
#include "scheme/gui/Dwg3DWindow.h"
#include "scheme/gui/SchemaFrame.h"
#include "support/gui/ProgramWindowTest.h"

namespace {

class Dwg3DInTheScheme : public testing_support::ProgramWindowTest {
 protected:
  // "Schéma" in the main ribbon; the scheme's frame, shown and active.
  SchemaFrame* OpenScheme() {
    testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
    auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
    EXPECT_NE(scheme, nullptr);
    if (!scheme) return nullptr;
    scheme->resize(900, 500);
    scheme->Ribbon()->SetMinimized(false);
    scheme->show();
    scheme->activateWindow();
    QApplication::setActiveWindow(scheme);
    EXPECT_TRUE(QTest::qWaitForWindowActive(scheme));
    scheme->UpdateCommandUI();
    return scheme;
  }
};

TEST_F(Dwg3DInTheScheme, ExportDwg3DFromTheSchemeRibbon) {
  DwgRecorder recorder;
  UseModel(fixtures::SampleNetworkWithCoordinates());
  SchemaFrame* scheme = OpenScheme();
  ASSERT_NE(scheme, nullptr);

  // The dialog: "E" left out, a target typed, "Posun do 0,0,0", OK.
  const auto press = [&] { testing_support::PressRibbonButton(scheme->Ribbon(), ID_BUTTON_DWG_SCHEMA_3D); };
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(press, [](Dwg3DDialogWindow* dialog) {
    // The project folder is offered with a pattern, and OK waits for a file name.
    EXPECT_TRUE(dialog->pathEdit()->text().endsWith("/*.dwg")) << dialog->pathEdit()->text().toStdString();
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    dialog->sewerList()->setFocus();
    dialog->sewerList()->setCurrentRow(4);
    QTest::keyClick(dialog->sewerList(), Qt::Key_Space);
    dialog->pathEdit()->setFocus();
    QTest::keyClick(dialog->pathEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->pathEdit(), "/tmp/sit3d");
    QTest::mouseClick(dialog->findChild<QPushButton*>("shiftToZero"), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  }));
  QApplication::processEvents();

  EXPECT_EQ(recorder.lastTarget(), "/tmp/sit3d.dwg");
  // Bodies 3 + 1 + 1 + 1, the tank, pipes 3 + 1 + 1 + 1, two crossings: "E" is not drawn.
  EXPECT_EQ(recorder.CallsOf("BlokAtr").size(), 6u + 1u + 6u);
  EXPECT_EQ(recorder.CallsOf("Blok").size(), 2u);
  EXPECT_EQ(theApp.m_sewers[fixtures::kGrandchildE].exclude3d, 1);
  EXPECT_DOUBLE_EQ(theApp.m_programParams.m_shift3dX, -1000.0);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());

  // Again: the last target is offered, and "Zruš" writes nothing.
  recorder.Clear();
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(press, [](Dwg3DDialogWindow* dialog) {
    EXPECT_EQ(dialog->pathEdit()->text().toStdString(), "/tmp/sit3d.dwg");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
  }));
  QApplication::processEvents();
  EXPECT_TRUE(recorder.calls().empty());
}

// Without the drawing library the button is disabled.
TEST_F(Dwg3DInTheScheme, DisabledWithoutTheLibrary) {
  UseModel(fixtures::SampleNetworkWithCoordinates());
  SchemaFrame* scheme = OpenScheme();
  ASSERT_NE(scheme, nullptr);
  const auto state = [&] {
    scheme->UpdateCommandUI();
    return scheme->Ribbon()->Button(ID_BUTTON_DWG_SCHEMA_3D)->isEnabled();
  };
  EXPECT_FALSE(state());
  DwgRecorder recorder;
  EXPECT_TRUE(state());
}

}  // namespace
