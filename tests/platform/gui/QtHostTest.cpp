// The Qt host's message boxes as the user meets them: above every top-most panel, and wide enough
// for their caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"
#include "support/ScriptedHost.h"

namespace {

TEST(QtHostMessageBox, AboveThePanelsAndWideEnoughForItsCaption) {
  platform::PanelFrame panel("Šachty");
  panel.resize(400, 300);
  panel.show();
  QApplication::setActiveWindow(&panel);
  platform::QtHost host;
  const QString caption = QString::fromUtf8("Výkresy dwg všech stok – upozornění");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->windowTitle(), caption);
    const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(caption) + 3 * bar);
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(host.MessageBox("x", caption.toStdString(), platform::MB_OK), platform::IDOK);
  EXPECT_TRUE(seen);
}

// The open dialog with a text field under its files: the field shows the text it was given and
// gives back what was typed into it with the file; a cancel gives neither.
TEST(QtHostFileDialog, ATextFieldUnderTheFiles) {
  testing_support::TempFolder folder;
  testing_support::WriteFileBytes(folder / "druhy.zvr5", "x");
  platform::QtHost host;
  platform::FileDialogRequest request;
  request.filter = "Soubory Zelvar|*.zvr5||";
  request.initialPath = folder / "*.zvr5";
  const platform::FileDialogField field{"Další profil připojit na staničení:", "Staničení: ", "[m]"};
  // Works the dialog once it shows.
  const auto whenShown = [](const std::function<void(QFileDialog*)>& act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      act(dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
  };

  std::string text = "7";
  whenShown([&](QFileDialog* dialog) {
    auto* frame = dialog->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QString::fromUtf8("Další profil připojit na staničení:"));
    auto* edit = dialog->findChild<QLineEdit*>("fileDialogField");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "7");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "12,5");
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "druhy.zvr5");
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_EQ(host.FileDialogWithField(request, field, text), folder / "druhy.zvr5");
  EXPECT_EQ(text, "12,5");

  whenShown([](QFileDialog* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>("fileDialogField");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "40");
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  EXPECT_EQ(host.FileDialogWithField(request, field, text), std::nullopt);
  EXPECT_EQ(text, "12,5");
}

}  // namespace
