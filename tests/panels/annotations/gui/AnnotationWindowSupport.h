// The annotation panels in the running program, offscreen: a sewer of three manholes on an 80 m
// route that the profile draws, the panels' catalogues in the program folder, and what a window
// test of an annotation panel does as the user does it (the input row filled and "přidat", the
// "Schránka" menu, the profile's DWG read back by LibreDWG).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "app/Catalogue.h"
#include "app/CommandIds.h"
#include "panels/annotations/gui/AnnotationPanelView.h"
#include "profile/ProfileView.h"
#include "support/DwgReadBack.h"
#include "support/gui/ProgramWindowTest.h"

namespace annotation_window {

class AnnotationWindowTest : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    testing_support::WriteFileBytes(folder / "chranicky.txt", UnicodeTextBytes({"ocel", "PE"}));
    testing_support::WriteFileBytes(folder / "katastry.txt", UnicodeTextBytes({"Horní Ves", "Dolní Ves"}));
    testing_support::WriteFileBytes(folder / "parcely.txt", UnicodeTextBytes({"1234/5"}));
    testing_support::WriteFileBytes(folder / "povrchy.txt", UnicodeTextBytes({"asfalt", "tráva"}));
    testing_support::WriteFileBytes(folder / "popisy.txt", UnicodeTextBytes({"vodovod"}));
    testing_support::WriteFileBytes(folder / "soubehy.txt", UnicodeTextBytes({"vodovod DN 100"}));
    InstallProgramFolder();
    StartProgram(1200, 760);
    auto sewer = fixtures::Sewer("Hlavní");
    *sewer.route = {fixtures::RoutePoint(0, 253), fixtures::RoutePoint(80, 254)};
    *sewer.points = {fixtures::ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""),
                     fixtures::ReachManhole("A2", 50, 250.3, 0, 300, 0, 0, ""),
                     fixtures::ReachManhole("A3", 80, 250.6, 0, 300, 0, 0, "")};
    sewer.selected = 1;
    UseModel({sewer});
  }

  // A panel opened by its ribbon toggle, shown, active and filled once.
  template <class View>
  View* Open(platform::CommandId id, platform::Window* CZelvarApp::*slot) {
    frame->UpdateCommandUI();
    auto* view = testing_support::OpenPanel<View>(frame->Ribbon(), id, slot, QSize(1100, 420));
    if (!view) return nullptr;
    list = view->ListControl();
    view->FireTimer(kPanelTimerFill);
    return view;
  }
  // An input of the panel typed into (an edit or an editable combo).
  void Fill(CAnnotationPanelView* view, int id, const char* text) {
    QWidget* w = view->Control(id);
    ASSERT_NE(w, nullptr) << id;
    if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
    TypeInto(w, text);
  }
  void Escape() { testing_support::EscapeShownEditor(); }
  // A right click on a row and an item of the "Schránka" menu picked with the keys.
  void ClipboardMenu(CAnnotationPanelView* view, int row, int item) {
    QTimer::singleShot(0, [view, item] {
      QMenu* menu = view->ClipboardMenu();
      ASSERT_NE(menu, nullptr);
      for (int i = 0; i <= item; ++i) QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, list->CellRect(row, 0).center());
    QApplication::processEvents();
    // The panel's window has the keys again once the menu is gone.
    QApplication::setActiveWindow(list->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(list->window()));
  }
  CZelvarView& View() { return *theApp.m_pProfileView; }
  SKLADBA_STOKY_SCHEMA& Sewer() { return theApp.m_sewers.at(0); }

  // The profile's DWG drawing written through "DWG" and read back by LibreDWG.
  testing_support::DwgReadBack DrawingReadBack() {
    const std::string target = docs / "stoka.dwg";
    std::filesystem::remove(target);
    host.files.push_back(target);
    frame->raise();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    Press(ID_DWG);
    EXPECT_TRUE(std::filesystem::exists(target));
    return testing_support::ReadBackDwg(target);
  }
  // The drawing read back holds each text as often as given; the panel's window is active again.
  void ExpectDrawingHolds(const std::vector<std::pair<std::string, std::size_t>>& texts, QWidget* panel) {
    const auto read = DrawingReadBack();
    Activate(panel);
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    for (const auto& [text, count] : texts) EXPECT_EQ(read.summary.texts.count(text), count) << text;
  }
  void Activate(QWidget* panel) {
    panel->window()->activateWindow();
    QApplication::setActiveWindow(panel->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(panel->window()));
  }
  // "[vyjmout]" of a row takes one record of the `count` the list holds, and undo brings it back.
  void DeleteAndUndo(int row, int column, const std::function<std::size_t()>& count) {
    const std::size_t before = count();
    ClickCell(row, column);
    EXPECT_EQ(count(), before - 1);
    EXPECT_EQ(list->rowCount(), static_cast<int>(before) - 1);
    Press(ID_BUTTON_ZPET);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(list->rowCount(), static_cast<int>(before));
  }
};

}  // namespace annotation_window
