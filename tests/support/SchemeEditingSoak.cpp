/*
 * Drives the scheme's editing commands with seeded random choices and returns the first broken
 * rule as text, empty when all hold. Impl plays the user and the window: it owns the document, the
 * command object and a scripted host, while the model lives in theApp. Step clears the records of
 * the last step, runs one command, compares the model and the undo slots by hash, then checks the
 * tree, both layouts and the save. The layout written into the model at the end of a step is what
 * the next step starts from.
 */
#include "support/SchemeEditingSoak.h"

#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "scheme/KontrolaSchema.h"
#include "scheme/SchemaEditing.h"
#include "scheme/SchemeLayout.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/ScriptedHost.h"

namespace testing_support {

namespace {

std::size_t PointCount(const SKLADBA_STOKY_SCHEMA& s) { return s.points ? s.points->size() : 0; }

// Above this many sewers the steps remove sewers more often than they add them.
constexpr int kLargeNetwork = 25;

std::string Fail(const char* format, int a, int b = 0) { return platform::StrFormat(format, a, b); }

}  // namespace

// ---------------------------------------------------------------- the tree rules

std::string SchemeEditingSoak::CheckTree(const SewerArray& sewers) {
  // The first loop checks each sewer and its link by itself; the second part uses parentSewer and
  // parentPoint as indexes without asking again, so it must come after.
  const int n = static_cast<int>(sewers.size());
  if (n == 0) return "no sewer left";
  if (std::count_if(sewers.begin(), sewers.end(), [](const auto& s) { return s.selected != 0; }) != 1)
    return "not exactly one sewer selected";
  if (sewers[0].parentSewer != -1 || sewers[0].parentPoint != -1 || sewers[0].joinSide != 0)
    return "the trunk has a parent or a side";
  for (int i = 0; i < n; ++i) {
    const auto& s = sewers[static_cast<std::size_t>(i)];
    if (PointCount(s) < 2) return Fail("sewer %d has fewer than two objects", i);
    for (std::size_t k = 1; k < PointCount(s); ++k)
      if (!((*s.points)[k - 1].station < (*s.points)[k].station)) return Fail("stations of sewer %d do not ascend at %d", i, static_cast<int>(k));
    if (s.selectedPoint < -1 || s.selectedPoint >= static_cast<int>(PointCount(s)))
      return Fail("sewer %d has a chosen object %d it does not have", i, s.selectedPoint);
    if (i == 0) continue;
    if (s.parentSewer < 0 || s.parentSewer >= n || s.parentSewer == i) return Fail("sewer %d has parent %d", i, s.parentSewer);
    const auto& parent = sewers[static_cast<std::size_t>(s.parentSewer)];
    if (s.parentPoint < 0 || s.parentPoint >= static_cast<int>(PointCount(parent)))
      return Fail("sewer %d joins object %d its parent does not have", i, s.parentPoint);
    if (s.parentSewer > 0 && s.parentPoint == 0) return Fail("sewer %d joins the first object of sewer %d", i, s.parentSewer);
    if (s.joinSide != 0 && s.joinSide != u'L' && s.joinSide != u'P') return Fail("sewer %d has join side %d", i, s.joinSide);
    // Example: on a parent with 5 objects a straight sewer must have parentPoint 4, since 4 + 1 is
    // the count.
    if (s.joinSide == 0 && s.parentPoint + 1 != static_cast<int>(PointCount(parent)))
      return Fail("straight sewer %d joins an inner object of sewer %d", i, s.parentSewer);
    // Climbs to the trunk, which a sound chain of n sewers reaches in at most n - 1 moves. With n
    // = 3 and sewers 1 and 2 naming each other as parent, the walk swaps between them until step 4
    // exceeds 3 and the circle is reported.
    int walk = i;
    for (int step = 0; walk > 0; ++step) {
      if (step > n) return Fail("sewer %d hangs on a circle of links", i);
      walk = sewers[static_cast<std::size_t>(walk)].parentSewer;
    }
  }
  // Per junction: one straight continuation, at most four side sewers at a manhole or tank.
  std::vector<std::vector<int>> straight(static_cast<std::size_t>(n)), sides(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    straight[static_cast<std::size_t>(i)].assign(PointCount(sewers[static_cast<std::size_t>(i)]), 0);
    sides[static_cast<std::size_t>(i)].assign(PointCount(sewers[static_cast<std::size_t>(i)]), 0);
  }
  for (int i = 1; i < n; ++i) {
    const auto& s = sewers[static_cast<std::size_t>(i)];
    auto& count = s.joinSide == 0 ? straight : sides;
    ++count[static_cast<std::size_t>(s.parentSewer)][static_cast<std::size_t>(s.parentPoint)];
  }
  for (int i = 0; i < n; ++i) {
    const auto& points = *sewers[static_cast<std::size_t>(i)].points;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (straight[static_cast<std::size_t>(i)][k] > 1) return Fail("two straight sewers on object %d of sewer %d", static_cast<int>(k), i);
      const bool manhole = points[k].kind == KIND_MANHOLE || points[k].kind == KIND_TANK;
      if (manhole && sides[static_cast<std::size_t>(i)][k] > 4)
        return Fail("more than four side sewers on object %d of sewer %d", static_cast<int>(k), i);
    }
  }
  return {};
}

std::string SchemeEditingSoak::CheckLayout(const SewerArray& sewers, bool horizontal) {
  SchemeSettings settings = SchemeSettings::FromProgram(theApp.m_programParams);
  settings.horizontal = horizontal;
  SchemeTree tree = TakeSchemeTree(sewers);
  SchemeLayoutReport report;
  LayoutSchemeTree(tree, settings, report);
  if (!report.removed.empty()) return Fail("the layout removed sewer %d (%d removals)", report.removed.front(),
                                           static_cast<int>(report.removed.size()));
  if (!report.messages.empty()) return "the layout says: " + report.messages.front().text;
  return CheckedTree(tree);
}

std::string SchemeEditingSoak::CheckedTree(const SchemeTree& tree) {
  const std::vector<SchemeMessage> found = CKontrolaSchema::CheckSewerTree(tree);
  return found.empty() ? std::string() : "the scheme's check says: " + found.front().text;
}

// ---------------------------------------------------------------- the driver

struct SchemeEditingSoak::Impl final : SchemaEditingHost {
  Impl(unsigned seed, SewerArray start) : rng(seed), scope(std::move(start)) {
    // The program block as the program has it after reading its configuration.
    theApp.m_programParams.ApplyChecks();
    // The scheme laid out in either orientation, now and then without the size optimisation.
    theApp.m_programParams.m_schemeHorizontal = static_cast<int32_t>(seed % 2);
    // Seeds 0 to 3 give all four pairings of the two settings: 0 is not horizontal and
    // unoptimised, 1 horizontal and optimised, 2 not horizontal and optimised, 3 horizontal and
    // unoptimised.
    theApp.m_programParams.m_schemeNoOptimisation = seed % 3 == 0 ? 1 : 0;
    previousDocument = theApp.m_pDocument;
    theApp.m_pDocument = &doc;
    scope.Select(0);
    fixtures::StartUndoRing(doc);
    editing.SetHost(this);
  }
  // This body runs before the members are destroyed, so theApp lets go of doc while it still
  // exists.
  ~Impl() override { theApp.m_pDocument = previousDocument; }

  // SchemaEditingHost: the dialogs' state; the rest is the window's own business.
  void OpenSewerNameDialog(bool) override { sewerDialog = true; }
  // The flags stand for open dialogs: the steps read them to see whether a command opened one or a
  // confirmation was refused, and Step fails when a command leaves one set.
  void OpenObjectNameDialog(bool) override { objectDialog = true; }
  void SewerNameDialogToTop() override {}
  void ObjectNameDialogToTop() override {}
  void CloseSewerNameDialog() override { sewerDialog = false; }
  void CloseObjectNameDialog() override { objectDialog = false; }
  void UpdateView() override {}
  void ForgetHover(bool) override {}
  void FlashStatusBar(const std::string&, int) override { ++flashes; }
  void SetMoveCursor(int) override {}

  // ---- random choices
  int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
  double Real(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); }
  bool Chance(double p) { return Real(0.0, 1.0) < p; }
  SKLADBA_STOKY_SCHEMA& Sewer(int s) { return theApp.m_sewers[static_cast<std::size_t>(s)]; }
  int SewerCount() const { return static_cast<int>(theApp.m_sewers.size()); }
  int ObjectCount(int s) { return static_cast<int>(PointCount(Sewer(s))); }
  double Station(int s, int o) { return (*Sewer(s).points)[static_cast<std::size_t>(o)].station; }

  // An object the scheme lets the user click: any of the trunk's, any but the first of others.
  std::pair<int, int> Pickable() {
    // Index 0 is left out on joined sewers; CheckTree wants at least two objects on each sewer, so
    // index 1 exists there. The max only keeps the range in order for the distribution, which
    // needs from <= to.
    const int s = Uniform(0, SewerCount() - 1);
    const int first = s == 0 ? 0 : 1;
    return {s, Uniform(first, std::max(first, ObjectCount(s) - 1))};
  }
  // A click on (sewer, object): that sewer chosen, every other's choice cleared.
  void Choose(int s, int o) {
    // The hash is taken after the choice is stored and before the command runs, so Step can tell
    // the command's changes from those of the click.
    scope.Choose(s, o);
    afterClick = ModelImageHash(theApp.m_sewers);
  }
  std::string Name() {
    static const char* const names[] = {"?", "A", "B", "Š1", "stoka 7", "Přípojka", ""};
    // With so short a list names often repeat, which can bring up the duplicate-name question; 6
    // gives a name of 200 characters.
    const int k = Uniform(0, 6);
    return k == 6 ? std::string(200, 'y') : names[k];
  }
  char16_t Side() {
    const int k = Uniform(0, 2);
    return k == 0 ? u'L' : k == 1 ? u'P' : 0;
  }
  int32_t Kind() {
    const double u = Real(0, 1);
    return u < 0.7 ? KIND_MANHOLE : u < 0.85 ? KIND_TANK : KIND_CONNECTION;
  }
  // A station strictly between two others, now and then anywhere.
  double Between(double lo, double hi) {
    // About one time in seven the station ignores its neighbours and falls on a whole thousandth
    // between -50 and 200, so it can be out of order. Otherwise it keeps a tenth of the gap away
    // from both ends: between 10 and 20 it lies from 11 to 19.
    if (Chance(0.15)) return std::round(Real(-50, 200) * 1000) / 1000;
    return lo + (hi - lo) * Real(0.1, 0.9);
  }
  // The duplicate-name question answered either way.
  void AnswerQuestions() { host.answers = {Chance(0.5) ? platform::IDYES : platform::IDNO}; }

  // ---- the steps
  std::string AddSewer() {
    const auto [s, o] = Pickable();
    Choose(s, o);
    const bool last = o + 1 == ObjectCount(s);
    char16_t side = Side();
    // A straight sewer at an inner object is turned into a left one four times in five; the rest
    // go through, to try the command where the button would not allow it.
    if (side == 0 && !last && Chance(0.8)) side = u'L';   // the straight button is disabled there
    editing.AddSewer(side);
    if (!sewerDialog) return "add (refused)";
    // A refused confirmation leaves the dialog open, so a second name and side are tried; if that
    // fails too, the dialog is closed below, as Step reports one left open.
    for (int attempt = 0; attempt < 2 && sewerDialog; ++attempt) {
      AnswerQuestions();
      theApp.m_schemeName = Name();
      theApp.m_pSchemeSide = Chance(0.8) ? side : Side();
      editing.OnSewerNameConfirmed();
    }
    if (sewerDialog) editing.OnSewerNameClosed();
    return platform::StrFormat("add sewer at %d/%d side %d", s, o, side);
  }
  std::string Rename() {
    const int s = Uniform(0, SewerCount() - 1);
    Choose(s, -1);
    editing.OnButtonZmenitNazevStoky();
    theApp.m_schemeName = Chance(0.5) ? Name() : theApp.m_schemeName;
    if (Chance(0.5)) theApp.m_pSchemeSide = Side();
    editing.OnSewerNameConfirmed();
    if (sewerDialog) editing.OnSewerNameClosed();
    return platform::StrFormat("rename sewer %d side %d", s, theApp.m_pSchemeSide);
  }
  std::string InsertObject() {
    const auto [s, o] = Pickable();
    Choose(s, o);
    const bool after = Chance(0.5);
    after ? editing.OnButtonPridatSachtuZa() : editing.OnButtonPridatSachtuPred();
    const double at = Station(s, o);
    // At either end of the sewer a neighbour 20 away is made up. With stations 0, 30 and 50,
    // inserting after the last aims between 52 and 68, before the first between -18 and -2, and
    // after the middle one between 32 and 48.
    const double lo = after ? at : (o > 0 ? Station(s, o - 1) : at - 20);
    const double hi = after ? (o + 1 < ObjectCount(s) ? Station(s, o + 1) : at + 20) : at;
    theApp.m_schemeName = Name();
    theApp.m_pSchemeObjectType = Kind();
    theApp.m_schemeStation = Between(lo, hi);
    editing.OnManholeNameConfirmed();
    if (objectDialog) editing.OnManholeNameClosed();
    return platform::StrFormat("insert %s %d/%d at %.3f", after ? "after" : "before", s, o, theApp.m_schemeStation);
  }
  std::string EditObject() {
    const auto [s, o] = Pickable();
    Choose(s, o);
    editing.OnButtonZmenitNazevSachty();
    if (Chance(0.6)) theApp.m_schemeName = Name();
    if (Chance(0.4)) theApp.m_pSchemeObjectType = Kind();
    if (Chance(0.6)) {
      const double lo = o > 0 ? Station(s, o - 1) : Station(s, o) - 20;
      const double hi = o + 1 < ObjectCount(s) ? Station(s, o + 1) : Station(s, o) + 20;
      theApp.m_schemeStation = Between(lo, hi);
    }
    editing.OnManholeNameConfirmed();
    if (objectDialog) editing.OnManholeNameClosed();
    return platform::StrFormat("edit object %d/%d", s, o);
  }
  std::string RemoveObject() {
    const auto [s, o] = Pickable();
    Choose(s, o);
    editing.OnButtonVyjmoutSachtu();
    return platform::StrFormat("remove object %d/%d", s, o);
  }
  std::string Move() {
    if (SewerCount() < 2) return "move (no sewer to move)";
    const int s = Uniform(1, SewerCount() - 1);
    Choose(s, -1);
    editing.OnButtonPresun();
    // The drag normally starts at the object the sewer hangs on; one in five starts at a random
    // object instead. The target (-1, -1) stands for a release over no object.
    std::pair<int, int> from{Sewer(s).parentSewer, Sewer(s).parentPoint};
    if (Chance(0.2)) from = Pickable();
    const std::pair<int, int> to = Chance(0.05) ? std::make_pair(-1, -1) : Pickable();
    editing.OnMoveModeMouseMove(from.first, from.second);
    editing.OnMoveModeButtonDown(from.first, from.second);
    editing.OnMoveModeMouseMove(to.first, to.second);
    editing.OnMoveModeButtonUp(to.first, to.second);
    // The same button turns the mode off; left on, it would carry over into the next step's
    // command.
    if (editing.IsMoveModeOn()) editing.OnButtonPresun();
    return platform::StrFormat("move sewer %d from %d/%d", s, from.first, from.second) +
           platform::StrFormat(" to %d/%d", to.first, to.second);
  }
  std::string RemoveSewer() {
    const int s = Uniform(0, SewerCount() - 1);
    Choose(s, -1);
    editing.OnButtonVyjmoutStoku();
    return platform::StrFormat("remove sewer %d", s);
  }

  std::mt19937 rng;
  // Order matters here: host is built before the scope, the document and the editing object and
  // destroyed after them, so it is there for their whole life.
  ScriptedHost host;
  fixtures::ModelScope scope;
  CZelvarDoc doc;
  CZelvarDoc* previousDocument = nullptr;
  CSchemaEditing editing;
  bool sewerDialog = false;
  bool objectDialog = false;
  long flashes = 0;
  uint64_t afterClick = 0;   // the model as the step's click left it
};

SchemeEditingSoak::SchemeEditingSoak(unsigned seed, SewerArray start)
    : m_impl(std::make_unique<Impl>(seed, start.empty() ? fixtures::SampleNetwork() : std::move(start))) {}

SchemeEditingSoak::~SchemeEditingSoak() = default;

std::string SchemeEditingSoak::Step() {
  Impl& d = *m_impl;
  d.host.Clear();
  // Clear forgets only what was shown; unused answers must be dropped separately or they would
  // answer a question of this step.
  d.host.answers.clear();
  // The slot is hashed, not the live model: the last step's layout may have changed the model
  // after that slot was filled.
  const uint64_t newestBefore = ModelImageHash(d.doc.m_undoSlots[0]);
  d.doc.SetModifiedFlag(false);
  const long flashesBefore = d.flashes;

  const double u = d.Real(0, 1);
  const bool history = u < 0.08;
  // Set here too for a step that makes no click, such as a move with only one sewer; otherwise the
  // hash of an earlier step would be compared.
  d.afterClick = ModelImageHash(theApp.m_sewers);
  if (u < 0.05) {
    d.doc.OnButtonZpet();
    m_last = "undo";
  } else if (history) {
    d.doc.OnButtonVpred();
    m_last = "redo";
  } else {
    // The one draw u also picks the command, from 0.08 upwards. A small network gets an attempt to
    // add a sewer in 27 % of all steps and to remove one in 5 %; a large one 12 % and 20 %.
    std::string (Impl::*step)() = nullptr;
    // A large network is pruned more often, so that it stays a few dozen sewers.
    const bool large = d.SewerCount() > kLargeNetwork;
    if (u < (large ? 0.20 : 0.35)) step = &Impl::AddSewer;
    else if (u < 0.40) step = &Impl::RemoveSewer;
    else if (u < 0.50) step = &Impl::Rename;
    else if (u < 0.68) step = &Impl::InsertObject;
    else if (u < 0.78) step = &Impl::EditObject;
    else if (u < 0.86) step = &Impl::RemoveObject;
    else step = &Impl::Move;
    m_last = (d.*step)();
  }
  // Message boxes count whatever they say, so a duplicate-name question adds to the refusals too.
  refusals += static_cast<long>(d.host.messages.size()) + (d.flashes - flashesBefore);

  const uint64_t after = ModelImageHash(theApp.m_sewers);
  const uint64_t newestAfter = ModelImageHash(d.doc.m_undoSlots[0]);
  if (!history) {
    // The step's click changes only the choice and takes no step; what the command changed
    // after it is one undo step that marks the project modified, and nothing else is.
    if (after != d.afterClick) {
      ++changes;
      if (!d.doc.IsModified()) return "a change that did not mark the project modified";
      if (newestAfter != after) return "the change is not the newest undo step";
      // If slot 0 held A, one step to B gives slots B, A. Had the command recorded twice, slot 1
      // would hold something other than A.
      if (ModelImageHash(d.doc.m_undoSlots[1]) != newestBefore) return "more than one undo step for one change";
    } else if (newestAfter != newestBefore || d.doc.IsModified()) {
      return "an undo step or the modified mark without a change";
    }
    if (d.sewerDialog || d.objectDialog) return "a name dialog left open";
  }
  if (std::string tree = CheckTree(theApp.m_sewers); !tree.empty()) return tree;
  // The scheme window lays every change out, in the program's orientation, and the result goes
  // with the project; the other orientation must hold as well.
  const bool horizontal = theApp.m_programParams.m_schemeHorizontal != 0;
  if (std::string layout = CheckLayout(theApp.m_sewers, !horizontal); !layout.empty()) return layout;
  // Emptied after the refusals were counted, so that a message found below can only come from the
  // layout.
  d.host.Clear();
  const std::size_t sewers = theApp.m_sewers.size();
  theApp.LayoutScheme();
  if (!d.host.messages.empty()) return "the scheme's layout says: " + d.host.messages.front().text;
  if (theApp.m_sewers.size() != sewers) return "the scheme's layout removed sewers";
  if (std::string check = CheckedTree(TakeSchemeTree(theApp.m_sewers)); !check.empty()) return check;
  if (std::string file = SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams); !file.empty()) return file;
  for (const auto& check : extraChecks)
    if (std::string found = check(); !found.empty()) return found;
  return {};
}

std::string SchemeEditingSoak::SaveAndOpenFiles(const std::string& folder) {
  Impl& d = *m_impl;
  const std::string first = platform::JoinPath(folder, "soak.zvr5");
  const std::string second = platform::JoinPath(folder, "soak-again.zvr5");
  // Taken before the save, because Open replaces the sewers in theApp.
  const std::string model = ModelImageBytes(theApp.m_sewers);
  if (!d.doc.Save(first)) return "the save failed";
  if (!d.doc.Open(first)) return "the saved file does not open";
  if (ModelImageBytes(theApp.m_sewers) != model) return "the opened file holds another model";
  if (!d.doc.Save(second)) return "the second save failed";
  std::string a, b;
  if (!platform::ReadWholeFile(first, a) || !platform::ReadWholeFile(second, b) || a != b)
    return "the second save wrote other bytes";
  return {};
}

}  // namespace testing_support
