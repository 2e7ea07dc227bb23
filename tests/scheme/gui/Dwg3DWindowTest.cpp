// The dialog "3D výkres sítě (dwg)" driven as a user drives it: the sewers, the content, the
// shift to the origin, the target, and OK writing the drawing through the command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../Dwg3DTestSupport.h"
#include "profile/DwgRecorder.h"
#include "scheme/Dwg3DDialog.h"
#include "scheme/gui/Dwg3DWindow.h"
#include "support/ScriptedHost.h"
#include "support/gui/UserActions.h"

using namespace dwg3d_test;

namespace {

template <class T>
T* Control(QWidget* dialog, const char* name) {
  auto* w = dialog->findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// A click on a button; on a check box or a radio button, on its box (a click far right of its
// caption does nothing, as for the user).
void ClickButton(QAbstractButton* b) {
  const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, box ? QPoint(8, b->height() / 2) : b->rect().center());
}

void Click(QWidget* dialog, const char* name) {
  if (auto* b = Control<QAbstractButton>(dialog, name)) ClickButton(b);
}

// Replaces the text of an edit as the user does: everything selected, then typed over.
void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

}  // namespace

using Dwg3DWindowTest = Dwg3DTest;

TEST_F(Dwg3DWindowTest, TheUserChoosesAndConfirms) {
  std::vector<int> chosen;
  CDwg3D data(&chosen);
  data.m_path = "/tmp/*.dwg";
  data.m_x = "1000.000";
  data.m_y = "500.000";
  data.m_z = "278.000";
  data.m_dx = data.m_dy = data.m_dz = data.m_du = "0.000";
  scope.sewer(fixtures::kSideD).exclude3d = 1;
  Dwg3DDialogWindow dialog(data);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle().toStdString(), "3D výkres sítě (dwg)");

  QListWidget* list = dialog.sewerList();
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->item(3)->text().toStdString(), "D");
  EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
  EXPECT_FALSE(dialog.okButton()->isEnabled());  // the target is still a pattern
  // Every button shows its caption whole.
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
  dialog.grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/dwg3d-dialog.png"));

  // "Vyjmout všechny řady", then "A" and "C" ticked again with the space bar.
  Click(&dialog, "uncheckAll");
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
  for (int row : {0, 2}) {
    list->setFocus();
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
  }
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);

  // No terrain, names with stations, faces; the first manhole moved to the origin, turned by 30.
  ClickButton(dialog.contentCheck(0));
  Click(&dialog, "names");
  Click(&dialog, "withStation");
  Click(&dialog, "faces");
  TypeInto(Control<QLineEdit>(&dialog, "du"), "30");
  Click(&dialog, "shiftToZero");
  EXPECT_EQ(Control<QLineEdit>(&dialog, "dx")->text().toStdString(), "-1000.000");
  EXPECT_EQ(Control<QLineEdit>(&dialog, "dz")->text().toStdString(), "-278.000");
  EXPECT_EQ(Control<QLineEdit>(&dialog, "du")->text().toStdString(), "30");

  TypeInto(dialog.pathEdit(), "/tmp/sit");
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(data.m_path, "/tmp/sit.dwg");
  EXPECT_EQ(dialog.pathEdit()->text().toStdString(), "/tmp/sit.dwg");
  EXPECT_EQ(chosen, (std::vector<int>{fixtures::kTrunkA, fixtures::kContinuationC}));
  EXPECT_EQ(data.m_contents[0], 0);
  EXPECT_EQ(data.m_contents[1], 1);
  EXPECT_EQ(data.m_names, 1);
  EXPECT_EQ(data.m_withStation, 1);
  EXPECT_EQ(data.m_model, 1);
  EXPECT_EQ(data.m_dy, "-500.000");
  EXPECT_EQ(data.m_du, "30");
  EXPECT_EQ(scope.sewer(fixtures::kBranchB).exclude3d, 1);
  EXPECT_EQ(scope.sewer(fixtures::kTrunkA).exclude3d, 0);
}

// The command with its window: the dialog opens modally, OK writes the drawing of the sewers
// left ticked, shifted as the dialog says; "Zruš" writes nothing.
TEST_F(Dwg3DWindowTest, TheCommandRunsTheDialogModally) {
  DwgRecorder recorder;
  CSchemaDwg3D command;
  QWidget owner;
  QtDwg3DHost window(&owner);
  const auto run = [&] { command.OnButtonDwgSchema3d(window); };
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(run, [](Dwg3DDialogWindow* dialog) {
    TypeInto(dialog->pathEdit(), "/tmp/model.dwg");
    Click(dialog, "shiftToZero");
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(recorder.lastTarget(), "/tmp/model.dwg");
  EXPECT_EQ(recorder.CallsOf("BlokAtr").size(), 15u);
  // Shifted so that "A1" is at the origin: the last line, "E"'s terrain from "B1", starts at
  // (30, 40) and 286 - 278 m up.
  const auto lines = recorder.CallsOf("Usecka3d");
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines.back().x[0], 30.0, 1e-6);
  EXPECT_NEAR(lines.back().y[0], 40.0, 1e-6);
  EXPECT_NEAR(lines.back().z[0], 8.0, 1e-6);
  EXPECT_DOUBLE_EQ(theApp.m_programParams.m_shift3dX, -1000.0);
  EXPECT_FALSE(QApplication::overrideCursor());

  recorder.Clear();
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(
      run, [](Dwg3DDialogWindow* dialog) { Click(dialog, "cancel"); }));
  EXPECT_TRUE(recorder.calls().empty());
}
