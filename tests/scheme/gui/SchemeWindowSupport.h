// The scheme window's tests in the running program: the program started offscreen on the
// sample network (its trunk selected, the scheme horizontal, no minimising after a choice), the
// scheme opened by "Schéma", the mouse at points of the scheme's view through the window system.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "platform/Text.h"
#include "platform/gui/CommandToolBar.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "scheme/gui/SchemaDialogsWnd.h"
#include "scheme/gui/SchemaFrame.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace scheme_window_test {

using namespace fixtures;

class SchemeWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    StartProgram(1100, 700);
    // The sample network, its trunk selected, as a file would bring it.
    theApp.m_programParams.m_schemeHorizontal = 1;
    theApp.m_programParams.m_schemeCloseAfterChoice = 0;
    UseModel(SampleNetwork());
  }
  void TearDown() override {
    ExitProgram();
    // Windows closed by the user go at the event loop's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // "Schéma" in the main ribbon; the scheme's frame.
  SchemaFrame* Open() {
    frame->UpdateCommandUI();
    testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
    auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
    EXPECT_NE(scheme, nullptr);
    if (!scheme) return nullptr;
    scheme->resize(700, 500);
    scheme->show();
    scheme->raise();
    scheme->activateWindow();
    QApplication::setActiveWindow(scheme);
    EXPECT_TRUE(QTest::qWaitForWindowActive(scheme));
    // The frame goes to its stored rectangle with the view's timer a moment after it opened, after
    // the size given here; a busy machine may have run it before: it runs (again) now.
    scheme->View()->FireTimer(kSchemeTimerPlace);
    QApplication::processEvents();
    return scheme;
  }
  QWidget* Viewport(SchemaFrame* scheme) { return scheme->View()->viewport(); }
  // The mouse through the window system, at a point of the view.
  void MoveTo(SchemaFrame* scheme, QPoint p) {
    QTest::mouseMove(scheme->windowHandle(), Viewport(scheme)->mapTo(scheme, p));
    QApplication::processEvents();
  }
  void Click(SchemaFrame* scheme, QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(scheme->windowHandle(), Qt::LeftButton, keys, Viewport(scheme)->mapTo(scheme, p));
    QApplication::processEvents();
  }
  static void Save(const QImage& image, const char* name) {
    EXPECT_TRUE(image.save(QDir(QString::fromStdString(testing_support::TestOutputFolder())).filePath(name)));
  }

};

}  // namespace scheme_window_test
