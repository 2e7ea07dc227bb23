// The scheme's editing commands driven without windows: a host that records what the commands
// ask of the scheme window (which dialog is open, the status bar, the cursor), the document with
// its undo ring, and the user's steps: choosing a sewer and object as a click does, answering
// the two name dialogs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "scheme/SchemaEditing.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"

namespace scheme_test {

// The scheme window as the commands see it.
class RecordingSchemeHost final : public SchemaEditingHost {
 public:
  void OpenSewerNameDialog(bool toTop) override {
    sewerDialogOpen = true;
    if (toTop) ++sewerDialogTopped;
  }
  void OpenObjectNameDialog(bool toTop) override {
    objectDialogOpen = true;
    if (toTop) ++objectDialogTopped;
  }
  void SewerNameDialogToTop() override { ++sewerDialogTopped; }
  void ObjectNameDialogToTop() override { ++objectDialogTopped; }
  void CloseSewerNameDialog() override { sewerDialogOpen = false; }
  void CloseObjectNameDialog() override { objectDialogOpen = false; }
  void UpdateView() override { ++viewUpdates; }
  void ForgetHover(bool object) override { forgotHover.push_back(object); }
  void FlashStatusBar(const std::string& text, int milliseconds) override {
    flashed.push_back(text);
    flashMilliseconds = milliseconds;
  }
  void SetMoveCursor(int index) override { cursor = index; }

  bool sewerDialogOpen = false;
  bool objectDialogOpen = false;
  int sewerDialogTopped = 0;
  int objectDialogTopped = 0;
  int viewUpdates = 0;
  std::vector<bool> forgotHover;
  std::vector<std::string> flashed;
  int flashMilliseconds = 0;
  int cursor = 0;
};

// The commands over a model in theApp, with the document's undo ring counting the steps.
class SchemeEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<CZelvarDoc>();
    theApp.m_pDocument = doc.get();
    editing.SetHost(&host);
  }
  void TearDown() override {
    theApp.m_pDocument = nullptr;
    doc.reset();
    scope.reset();
  }

  // The model the test works on; sewer `selected` is chosen, as after opening a project.
  void Use(SewerArray sewers, int selected = 0) {
    fixtures::UseAsOpened(scope, std::move(sewers), selected, *doc);
    messages.Clear();
  }
  // The sample network, changed first by `change` when there is one, with a fresh window.
  void UseSample(const std::function<void(SewerArray&)>& change) {
    SewerArray sewers = fixtures::SampleNetwork();
    if (change) change(sewers);
    Use(std::move(sewers));
    host = RecordingSchemeHost();
  }
  // Undo steps taken since Use.
  int UndoSteps() const { return doc->m_undoFloor; }

  // A click in the scheme on object `object` of sewer `sewer` (-1: on the sewer between its
  // objects): that sewer becomes the selected one with that object, every other loses both.
  void Choose(int sewer, int object) { scope->Choose(sewer, object); }

  // The sewer-name dialog answered: the name typed and the join side chosen, then OK.
  void AnswerSewerName(const std::string& name, char16_t side) {
    theApp.m_schemeName = name;
    theApp.m_pSchemeSide = side;
    editing.OnSewerNameConfirmed();
  }
  // The object-name dialog answered: name, kind and station text, then OK (the dialog turns
  // "," into "." and reads the station).
  void AnswerObjectName(const std::string& name, int kind, double station) {
    theApp.m_schemeName = name;
    theApp.m_pSchemeObjectType = kind;
    theApp.m_schemeStation = station;
    editing.OnManholeNameConfirmed();
  }
  // A drag in move mode from (sewer, object) to (sewer, object).
  void Drag(int fromSewer, int fromObject, int toSewer, int toObject) {
    editing.OnMoveModeMouseMove(fromSewer, fromObject);
    editing.OnMoveModeButtonDown(fromSewer, fromObject);
    editing.OnMoveModeMouseMove(toSewer, toObject);
    editing.OnMoveModeButtonUp(toSewer, toObject);
  }

  SKLADBA_STOKY_SCHEMA& S(int i) { return theApp.m_sewers.at(static_cast<std::size_t>(i)); }
  CArray<SKLADBA_SACHTA>& Points(int i) { return *S(i).points; }
  std::vector<std::string> SewerNames() const {
    std::vector<std::string> out;
    for (const auto& s : theApp.m_sewers) out.push_back(fixtures::NameOf(s));
    return out;
  }
  std::vector<std::string> ObjectNames(int i) {
    std::vector<std::string> out;
    for (const auto& p : Points(i)) out.push_back(fixtures::NameOf(p));
    return out;
  }
  // (parent sewer, parent object) of every sewer.
  std::vector<std::pair<int, int>> Links() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : theApp.m_sewers) out.emplace_back(s.parentSewer, s.parentPoint);
    return out;
  }
  int SelectedSewer() const {
    for (std::size_t i = 0; i < theApp.m_sewers.size(); ++i)
      if (theApp.m_sewers[i].selected) return static_cast<int>(i);
    return -1;
  }
  std::string Model() const { return testing_support::ModelImageBytes(theApp.m_sewers); }

  testing_support::ScriptedHost messages;
  std::unique_ptr<fixtures::ModelScope> scope;
  std::unique_ptr<CZelvarDoc> doc;
  RecordingSchemeHost host;
  CSchemaEditing editing;
};

}  // namespace scheme_test
