// The sewer choice window, offscreen: a click on a name chooses it, Enter takes the current
// entry, Esc chooses nothing; an unnamed entry is listed by its position.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "tools/SlouceniVyberStoky.h"
#include "tools/gui/SlouceniVyberStokyDlg.h"

namespace {

// The first name is empty on purpose, so a test can see how an unnamed entry is listed; three
// names make 0 to 2 the valid choices.
CSlouceniVyberStoky Names() {
  CSlouceniVyberStoky data;
  data.m_names = {"", "Stoka B", "Řad C"};
  return data;
}

TEST(SlouceniVyberStoky, AClickChoosesTheSewer) {
  CSlouceniVyberStoky data = Names();
  CSlouceniVyberStokyDlg dlg(data);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_EQ(dlg.windowTitle(), "Výběr stoky");
  ASSERT_EQ(dlg.List()->count(), 3);
  // The number in the substitute name is the zero-based position, hence 0 for the first entry.
  EXPECT_EQ(dlg.List()->item(0)->text(), "Nepojmenovaná stoka 0");
  EXPECT_EQ(dlg.List()->item(2)->text(), "Řad C");
  // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
  // the list itself.
  const QRect cell = dlg.List()->visualItemRect(dlg.List()->item(2));
  QTest::mouseClick(dlg.List()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(data.m_chosen, 2);
}

TEST(SlouceniVyberStoky, EnterTakesTheCurrentEntryAndEscNone) {
  CSlouceniVyberStoky data = Names();
  {
    CSlouceniVyberStokyDlg dlg(data);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.List()->setFocus();
    QTest::keyClick(dlg.List(), Qt::Key_Down);
    QTest::keyClick(dlg.List(), Qt::Key_Down);
    // Read before Return is pressed, so the check does not depend on the row the window starts
    // with.
    const int current = dlg.List()->currentRow();
    QTest::keyClick(dlg.List(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(data.m_chosen, current);
    EXPECT_GE(current, 0);
  }
  {
    // The same data still holds the choice of the first dialog, so -1 below shows that Esc
    // replaced it.
    CSlouceniVyberStokyDlg dlg(data);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(dlg.List(), Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(data.m_chosen, -1);
  }
}

TEST(SlouceniVyberStoky, AChoiceOutsideTheListIsNone) {
  CSlouceniVyberStoky data = Names();
  data.OnSelChange(1);
  EXPECT_EQ(data.m_chosen, 1);
  // With three names, 3 is the first index past the end.
  data.OnSelChange(3);
  EXPECT_EQ(data.m_chosen, -1);
}

}  // namespace
