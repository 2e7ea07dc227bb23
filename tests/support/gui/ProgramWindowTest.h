// The whole program started offscreen for a window test: a temporary program folder with a small
// legend, a scripted host whose Documents folder is temporary too, a temporary data folder of the
// user, the main window at a known
// size at the top-left corner with its ribbon open and active. The program exits after the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "platform/Host.h"
#include "platform/gui/Ribbon.h"
#include "profile/gui/ProfileViewWidget.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "support/gui/UserActions.h"

namespace testing_support {

class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { StartProgram(1200, 760); }
  void TearDown() override { ExitProgram(); }

  // Before the start: the program folder as installed, the drawing library with its templates and
  // the catalogues of the pick lists linked in; with `legend`, the installed legend file too
  // (otherwise the start writes a small one). The configuration files come with the start.
  void InstallProgramFolder(bool legend = false) {
    namespace fs = std::filesystem;
    const char* programDir = std::getenv("ZELVAR_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr);
    for (const auto& entry : fs::directory_iterator(programDir)) {
      const fs::path name = entry.path().filename();
      if (entry.is_regular_file() && name != "zelvar" && name != "legenda_cz.txt" && name.extension() != ".cfg")
        fs::create_symlink(entry.path(), fs::path(folder.path()) / name);
    }
    if (legend) fs::copy_file(fs::path(programDir) / "legenda_cz.txt", fs::path(folder.path()) / "legenda_cz.txt");
  }

  // Before the start: only the named files of the installed program folder linked in (the
  // catalogues a test's pick lists need, and nothing else).
  void LinkProgramFiles(std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    const char* programDir = std::getenv("ZELVAR_PROGRAM_DIR");
    ASSERT_NE(programDir, nullptr);
    for (const char* name : names) fs::create_symlink(fs::path(programDir) / name, fs::path(folder.path()) / name);
  }

  // A legend the test put into the program folder first is kept.
  void StartProgram(int width, int height) {
    if (ReadFileBytes(folder / "legenda_cz.txt").empty()) WriteFileBytes(folder / "legenda_cz.txt", "Legenda\r\n");
    platform::SetProgramFolder(folder.path());
    platform::SetUserDataFolder(userData.path());
    host.documents = docs.path();
    program = std::make_unique<CZelvarProgram>();
    ASSERT_TRUE(program->Start({}));
    frame = program->MainFrame();
    doc = program->Document();
    // The main window goes to the rectangle of the window block once, shortly after the start:
    // done now, so that it cannot move the window in the middle of a test.
    // The view's repeating timers (the autosave, the shared manholes' check, the caption) are the
    // tests' to fire: a busy machine would bring them in the middle of any test.
    if (auto* view = dynamic_cast<ProfileViewWidget*>(frame->View())) {
      view->FireTimer(kTimerPlacement.id);
      for (const ProfileTimer& timer : {kTimerAutosave, kTimerSharedManholes, kTimerTitle}) view->KillTimer(timer.id);
    }
    // (a first start opens maximised; the tests want the window at their size)
    frame->showNormal();
    frame->resize(width, height);
    // The ribbon shown whole (its panels stay open between the presses).
    frame->Ribbon()->SetMinimized(false);
    frame->move(0, 0);
    QApplication::setActiveWindow(frame);
    frame->UpdateCommandUI();
    host.Clear();
  }
  void ExitProgram() {
    if (program) program->Exit();
    program.reset();
    EapStrArray.clear();
    platform::SetProgramFolder("");
    platform::SetUserDataFolder("");
    QApplication::processEvents();
  }

  // The program works on `sewers` from now on, as after opening them: the sewer combos filled,
  // the undo ring starting with them, every window refreshed.
  void UseModel(SewerArray sewers) {
    theApp.ClearModel();
    theApp.m_sewers = std::move(sewers);
    theApp.FillSewerCombos();
    fixtures::StartUndoRing(*doc);
    CZelvarDoc::RefreshAllPanels();
    frame->UpdateCommandUI();
    host.Clear();
  }
  // A panel opened by its ribbon button, shown, active and filled; `list` becomes its list.
  template <class View>
  View* OpenFilled(platform::CommandId id, platform::Window* CZelvarApp::*slot, QSize size = QSize(1150, 420)) {
    frame->UpdateCommandUI();
    auto* view = OpenPanel<View>(frame->Ribbon(), id, slot, size);
    if (!view) return nullptr;
    list = view->ListControl();
    EXPECT_GT(list->rowCount(), 0);
    return view;
  }

  // A ribbon button pressed with the mouse (its tab first), the commands' states brought up to
  // date before.
  void Press(platform::CommandId id) {
    frame->UpdateCommandUI();
    PressRibbonButton(frame->Ribbon(), id);
  }
  // The selected sewer's index, or -1.
  int Selected() const {
    for (int i = 0; i < static_cast<int>(theApp.m_sewers.size()); ++i)
      if (theApp.m_sewers[static_cast<std::size_t>(i)].selected) return i;
    return -1;
  }
  // The row of `list` whose cell in `column` shows `text`, or -1.
  int RowOf(const char* text, int column) const {
    for (int r = 0; r < list->rowCount(); ++r)
      if (list->GetItemText(r, column) == text) return r;
    return -1;
  }
  void ClickCell(int row, int column) { ClickListCell(list, row, column); }
  // The control that has the keys, and the in-place editor shown (null for none).
  QWidget* Keys() { return FocusedControl(); }
  CInPlaceEditor* ShownEditor() { return ShownInPlaceEditor(); }
  // A cell clicked, its text typed over and Enter pressed; the editor that moved on is closed.
  void TypeIntoCell(int row, int column, const char* text) {
    ClickCell(row, column);
    ASSERT_NE(ShownEditor(), nullptr) << row << "/" << column;
    QTest::keyClick(Keys(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Keys(), QString::fromUtf8(text));
    QTest::keyClick(Keys(), Qt::Key_Return);
    QApplication::processEvents();
    if (ShownEditor()) QTest::keyClick(Keys(), Qt::Key_Escape);
    QApplication::processEvents();
  }
  // An edit or an editable combo (of an entry row, a dialog), typed into as the user types.
  void TypeInto(QWidget* control, const char* text) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    TypeText(control, QString::fromUtf8(text));
  }
  // The drop list shown in a cell: the item picked with the keys and Enter.
  void PickInShownList(const char* item) {
    auto* dl = dynamic_cast<CComboDlAtPlace*>(ShownEditor());
    ASSERT_NE(dl, nullptr);
    const int index = dl->Combo()->findText(QString::fromUtf8(item));
    ASSERT_GE(index, 0) << item;
    while (dl->Combo()->currentIndex() != index)
      QTest::keyClick(Keys(), dl->Combo()->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(Keys(), Qt::Key_Return);
    QApplication::processEvents();
  }
  void Click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }

  // The profile view's widget and its client area.
  ProfileViewWidget* ProfileWidget() const { return dynamic_cast<ProfileViewWidget*>(frame->View()); }
  QWidget* Viewport() const { return ProfileWidget()->viewport(); }
  QPoint Scroll() const {
    return {ProfileWidget()->horizontalScrollBar()->value(), ProfileWidget()->verticalScrollBar()->value()};
  }
  // The client point of a paper point (mm) as the view shows it now.
  QPoint ClientOf(double paperX, double paperY) const {
    CZelvarView& view = ProfileWidget()->view();
    const double s = view.m_entity.ComputeScale();
    const QPoint scroll = Scroll();
    return QPoint(static_cast<int>(paperX * s) - scroll.x(),
                  static_cast<int>(view.m_entity.m_clientHeightD * theApp.m_zoom - paperY * s) - scroll.y());
  }
  // The middle of the stationing label of a station, scrolled into sight.
  QPoint LabelPoint(double station) {
    for (const auto& l : ProfileWidget()->view().m_stationLabels) {
      if (std::fabs(l.station - station) > 1e-9) continue;
      const double x = (l.rect[0].x + l.rect[3].x) / 2, y = (l.rect[0].y + l.rect[1].y) / 2;
      QPoint p = ClientOf(x, y);
      if (!Viewport()->rect().contains(p)) {
        ProfileWidget()->horizontalScrollBar()->setValue(Scroll().x() + p.x() - Viewport()->width() / 2);
        ProfileWidget()->verticalScrollBar()->setValue(Scroll().y() + p.y() - Viewport()->height() / 2);
        p = ClientOf(x, y);
      }
      return p;
    }
    ADD_FAILURE() << "no label at " << station;
    return {};
  }

  ScriptedHost host;
  TempFolder folder;
  TempFolder docs;
  TempFolder userData;
  std::unique_ptr<CZelvarProgram> program;
  CMainFrame* frame = nullptr;
  CZelvarDoc* doc = nullptr;
  CMyListCtrl* list = nullptr;
};

}  // namespace testing_support
