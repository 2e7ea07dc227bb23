// The Qt host's message boxes as the user meets them: above every top-most panel, and wide enough
// for their caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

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

}  // namespace
