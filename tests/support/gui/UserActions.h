// What the window tests do as the user does it, shared by the test folders: pressing a ribbon
// button, finding the in-place editor on the screen and the control that has the keys.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "app/ZelvarApp.h"
#include "app/gui/InPlaceEditors.h"
#include "platform/gui/Ribbon.h"

namespace testing_support {

// Presses a ribbon button with the mouse, through the window system (so that the keys held are
// those of the program): first the tab that holds the button, then the button itself.
inline void PressRibbonButton(platform::RibbonBar* ribbon, platform::CommandId id,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QToolButton* b = ribbon->Button(id);
  ASSERT_NE(b, nullptr) << id;
  const int category = ribbon->CategoryOf(id);
  if (category >= 0 && ribbon->ActiveCategory() != category) {
    QTabBar* tabs = ribbon->Tabs();
    // A loaded machine may deliver the click a moment later; a click that a window opened just
    // before swallowed is clicked again, as the user does.
    for (int attempt = 0; attempt < 2 && ribbon->ActiveCategory() != category; ++attempt) {
      QTest::mouseClick(tabs->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        tabs->mapTo(tabs->window(), tabs->tabRect(category).center()));
      QApplication::processEvents();
      for (int i = 0; i < 40 && ribbon->ActiveCategory() != category; ++i) QTest::qWait(25);
    }
    ASSERT_EQ(ribbon->ActiveCategory(), category);
  }
  ASSERT_TRUE(b->isEnabled()) << id;
  ASSERT_TRUE(b->isVisible()) << id;
  // A narrow window scrolls the tab's panels: the user scrolls to the button.
  for (QWidget* w = b->parentWidget(); w; w = w->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      scroll->ensureWidgetVisible(b);
      break;
    }
  QWidget* top = b->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers, b->mapTo(top, b->rect().center()));
  QApplication::processEvents();
}

// The in-place editor that is on the screen, or null.
inline CInPlaceEditor* ShownInPlaceEditor() {
  for (platform::Window* w : {theApp.m_pEditAtPlace, theApp.m_pComboDdAtPlace, theApp.m_pComboDlAtPlace,
                              theApp.m_pSpecAtPlace}) {
    auto* e = dynamic_cast<CInPlaceEditor*>(w);
    if (platform::IsWindow(w) && e && e->isVisible()) return e;
  }
  return nullptr;
}

// The control that has the keys; a test fails when none has.
inline QWidget* FocusedControl() {
  QWidget* w = QApplication::focusWidget();
  EXPECT_NE(w, nullptr);
  return w;
}

}  // namespace testing_support
