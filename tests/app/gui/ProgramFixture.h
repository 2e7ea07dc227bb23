// The program started offscreen as every window test starts it (support/gui/ProgramWindowTest),
// with one selected sewer "Hlavní" and the test panel registered for "Trasa", "Šachty" and
// "Přípojky".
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
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "TestPanel.h"

class ProgramFixture : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    BeforeStart();
    StartProgram(1000, 700);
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
    frame->UpdateCommandUI();
  }

  // Lets a test prepare the program folder before the start.
  virtual void BeforeStart() {}

  void TearDown() override {
    ExitProgram();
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
  }

  // A second sewer "Vedlejší", not selected: a branch of "Hlavní" (a sewer without a parent is
  // removed by the scheme's check).
  SKLADBA_STOKY_SCHEMA& AddSecondSewer() {
    SKLADBA_STOKY_SCHEMA other = CZelvarDoc::MakeDefaultSewer();
    other.selected = 0;
    other.parentSewer = 0;
    other.parentPoint = 1;
    other.joinSide = u'L';
    platform::SetFixedText(other.name, "Vedlejší");
    theApp.m_sewers.push_back(other);
    return theApp.m_sewers.back();
  }

  // The test panel in a slot, or null.
  TestPanel* Panel(int slot) { return dynamic_cast<TestPanel*>(theApp.PanelSlotRef(slot)); }

  // Presses a ribbon button as the user does.
  void Press(CommandId id, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    testing_support::PressRibbonButton(frame->Ribbon(), id, modifiers);
  }
};
