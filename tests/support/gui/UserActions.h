// What the window tests do as the user does it, shared by the test folders: pressing a ribbon
// button, acting on a modal dialog, finding the in-place editor on the screen and the control
// that has the keys, clicking a list cell, Esc in an editor.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/ZelvarApp.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "panels/objects/ObjectPanel.h"
#include "panels/objects/gui/ObjectPanelView.h"
#include "platform/gui/Ribbon.h"

namespace testing_support {

// The most a test waits for something that comes by itself (another process, a thread, the
// program's own timer that the test cannot reach): only a failure waits that long, so it is far
// beyond what the slowest machine needs (valgrind runs the window tests 50 times slower).
constexpr int kEventWait = 120000;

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
  if (category >= 0 && ribbon->IsMinimized() && !b->isVisible()) {
    // A folded ribbon shows the panels of its active tab on a click on that tab.
    QTabBar* tabs = ribbon->Tabs();
    QTest::mouseClick(tabs->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      tabs->mapTo(tabs->window(), tabs->tabRect(category).center()));
    QApplication::processEvents();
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

// Runs `act` once `find` gives a widget, at a turn of the event loop that the test's next action
// runs (a menu's, a modal dialog's own).
template <class T>
void WhenShows(QObject* owner, std::function<T*()> find, std::function<void(T*)> act) {
  auto* poll = new QTimer(owner);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, find, act] {
    T* shown = find();
    if (!shown || !shown->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(shown);
  });
  poll->start();
}

// Runs `trigger`, which opens a modal dialog of type D, and `act` on the dialog once it is shown;
// a dialog that `act` leaves open is cancelled. False when no such dialog came.
template <class D>
bool WhenModalDialogShows(const std::function<void()>& trigger, const std::function<void(D*)>& act) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll.stop();
    shown = true;
    act(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  poll.start();
  trigger();
  return shown;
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

// A click on a cell of a panel's list (scrolled into view first).
inline void ClickListCell(CMyListCtrl* list, int row, int column) {
  ASSERT_GE(row, 0);
  list->scrollTo(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->CellRect(row, column).center());
  QApplication::processEvents();
}

// Types a text into a control key by key; letters beyond ASCII come as key events that carry
// their text.
inline void TypeText(QWidget* control, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) QTest::keyClick(control, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Types into the in-place editor on the screen (its text replaced) and presses Enter.
inline void TypeInShownEditor(const char* text) {
  ASSERT_NE(ShownInPlaceEditor(), nullptr);
  QTest::keyClick(FocusedControl(), Qt::Key_A, Qt::ControlModifier);
  TypeText(FocusedControl(), QString::fromUtf8(text));
  QTest::keyClick(FocusedControl(), Qt::Key_Return);
  QApplication::processEvents();
}

// Esc in the in-place editor on the screen, when there is one.
inline void EscapeShownEditor() {
  if (ShownInPlaceEditor()) QTest::keyClick(FocusedControl(), Qt::Key_Escape);
  QApplication::processEvents();
}

// What a panel's timers do a moment after it appeared, done now as their timeouts do it, after
// the frame got the test's size (a busy machine brings them at any time, or ran the placement
// before): the frame goes to its place, the list gets its first fill.
inline void SettlePanel(CObjectPanelView* view) {
  view->FireTimer(kPanelTimerPlace);
  if (view->IsTimerActive(kPanelTimerFill)) view->FireTimer(kPanelTimerFill);
}

// The window made the active one, as the user's click on it does.
inline void Activate(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A panel opened by its ribbon button in the main window's ribbon, its frame brought to the size
// and made the active window, placed and filled; the panel's view, or null (with a failure) when
// none opened.
template <class View>
View* OpenPanel(platform::RibbonBar* ribbon, platform::CommandId id, platform::Window* CZelvarApp::*slot,
                QSize size = QSize(1150, 420)) {
  PressRibbonButton(ribbon, id);
  auto* view = dynamic_cast<View*>(theApp.*slot);
  EXPECT_NE(view, nullptr) << id;
  if (!view) return nullptr;
  view->window()->resize(size);
  Activate(view->window());
  SettlePanel(view);
  return view;
}

// Runs `act` on a modal dialog of type T once it shows (the test's next action opens it).
template <class T>
void WhenModalShows(QObject* owner, std::function<void(T*)> act) {
  WhenShows<T>(owner, [] { return qobject_cast<T*>(QApplication::activeModalWidget()); }, std::move(act));
}

}  // namespace testing_support
