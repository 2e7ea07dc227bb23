// The program started offscreen in a temporary program folder, with a scripted host, one
// selected sewer "Hlavní" and the test panel registered for "Trasa", "Šachty" and "Přípojky".
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/MainFrame.h"
#include "app/gui/PanelClasses.h"
#include "app/gui/Program.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Ribbon.h"
#include "profile/gui/ProfileViewWidget.h"
#include "support/ScriptedHost.h"
#include "support/gui/UserActions.h"
#include "TestPanel.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteFileBytes(folder / "legenda_cz.txt", "Legenda\r\n");
    platform::SetProgramFolder(folder.path());
    host.documents = docs.path();
    BeforeStart();
    program = std::make_unique<CZelvarProgram>();
    ASSERT_TRUE(program->Start({}));
    frame = program->MainFrame();
    // The main window goes to the rectangle of the window block once, shortly after the start:
    // done now, so that it cannot move the window in the middle of a test.
    if (auto* view = dynamic_cast<ProfileViewWidget*>(frame->View())) view->FireTimer(kTimerPlacement.id);
    // A first start folds the ribbon away (the window block says so); the user here works with
    // it open.
    frame->Ribbon()->SetMinimized(false);
    host.Clear();
    theApp.m_programParams.m_singlePanel = 0;
    theApp.ClearModel();
    SKLADBA_STOKY_SCHEMA sewer = CZelvarDoc::MakeDefaultSewer();
    platform::SetFixedText(sewer.name, "Hlavní");
    sewer.selected = 1;
    theApp.m_sewers.push_back(sewer);
    theApp.FillSewerCombos();
    RegisterPanelClass(SLOT_TRASA, {[] { return new TestPanel(SLOT_TRASA, &theApp.m_windowState.m_placeTrasa.rect); }, {}, {}});
    RegisterPanelClass(SLOT_SACHTY, {[] { return new TestPanel(SLOT_SACHTY, &theApp.m_windowState.m_placeSachty.rect); }, {}, {}});
    RegisterPanelClass(SLOT_PRIPOJKY, {[] { return new TestPanel(SLOT_PRIPOJKY, &theApp.m_windowState.m_placePripojky.rect); }, {}, {}});
    frame->resize(1000, 700);
    frame->move(0, 0);
    QApplication::setActiveWindow(frame);
    frame->UpdateCommandUI();
  }

  // Lets a test prepare the program folder before the start.
  virtual void BeforeStart() {}

  void TearDown() override {
    program->Exit();
    program.reset();
    for (int slot : {SLOT_TRASA, SLOT_SACHTY, SLOT_PRIPOJKY, SLOT_OPRAVA_XYZ}) UnregisterPanelClass(slot);
    theApp.m_programParams.m_singlePanel = 0;
    theApp.m_editOwner = nullptr;
    theApp.m_editList = nullptr;
    theApp.m_cellDetailDialogs.clear();
    theApp.m_openDocumentFile = nullptr;
    theApp.m_readSitePlanBlock = nullptr;
    theApp.m_pView = nullptr;
    theApp.m_pProjectDlg = nullptr;
    theApp.m_angleRequester = theApp.m_pointRequester = nullptr;
    EapStrArray.clear();
    platform::SetProgramFolder("");
    QApplication::processEvents();
  }

  // The test panel in a slot, or null.
  TestPanel* Panel(int slot) { return dynamic_cast<TestPanel*>(theApp.PanelSlotRef(slot)); }

  // Presses a ribbon button as the user does.
  void Press(CommandId id, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testing_support::PressRibbonButton(frame->Ribbon(), id, modifiers);
  }

  testing_support::ScriptedHost host;
  testing_support::TempFolder folder;
  testing_support::TempFolder docs;
  std::unique_ptr<CZelvarProgram> program;
  CMainFrame* frame = nullptr;
};
