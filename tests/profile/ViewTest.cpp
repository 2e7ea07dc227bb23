// The view as a window, headless: what its timers do, its scroll sizes, its commands and
// messages.
#include "FixtureProfile.h"
#include "app/Messages.h"
#include "app/ProjectFile.h"
#include "app/ZelvarDoc.h"

using namespace profile_test;

// It adds no members to ProfileTest; the tests drive the inherited view, viewHost, frame and host
// directly. theApp is global, so a test that stores the address of a local document or ribbon in
// it sets that pointer back to nullptr before the local goes away.
class ViewTest : public ProfileTest {};

// One OnTimer(0) call stands for one minute. The first save comes one tick later than the
// interval, and from then on the saves are exactly one interval apart.
TEST_F(ViewTest, AutosaveEveryNMinutesAndNeverBehindAFileDialog) {
  int saves = 0;
  view.hooks.save = [&] { ++saves; };
  // Every minute: the first save at the second minute.
  theApp.m_programParams.m_autosaveMinutes = 1;
  std::vector<int> savedAt;
  for (int minute = 1; minute <= 4; ++minute) {
    const int before = saves;
    view.OnTimer(0);
    if (saves > before) savedAt.push_back(minute);
  }
  EXPECT_EQ(savedAt, (std::vector<int>{2, 3, 4}));

  // A file dialog open: the count stands still and nothing is saved.
  const int ticks = view.m_autosaveTicks;
  view.m_fileDialogOpen = true;
  for (int i = 0; i < 5; ++i) view.OnTimer(0);
  EXPECT_EQ(view.m_autosaveTicks, ticks);
  view.m_fileDialogOpen = false;

  // 0 minutes: counting, no saving.
  theApp.m_programParams.m_autosaveMinutes = 0;
  // The loops above have already counted saves, so the counter restarts before the check that none
  // is added.
  saves = 0;
  for (int i = 0; i < 5; ++i) view.OnTimer(0);
  EXPECT_EQ(saves, 0);

  // Every 3 minutes, counted from a fresh start: the 4th minute, then every 3.
  CZelvarView fresh;
  // Hooks and the tick count belong to the view object. The first view has gone on counting, so
  // only a new one can show where the first save of a 3-minute interval falls.
  fresh.hooks.save = [&] { ++saves; };
  theApp.m_programParams.m_autosaveMinutes = 3;
  savedAt.clear();
  for (int minute = 1; minute <= 10; ++minute) {
    const int before = saves;
    fresh.OnTimer(0);
    if (saves > before) savedAt.push_back(minute);
  }
  EXPECT_EQ(savedAt, (std::vector<int>{4, 7, 10}));
}

TEST_F(ViewTest, TitleCarriesOneSewerSuffix) {
  frame.title = "projekt.zvr5 - zelvar";
  // This sewer is also the selected one. The title takes its name, and clearing the flag further
  // down removes the suffix again.
  AddSewer("A");
  view.OnTimer(5);
  view.OnTimer(5);
  EXPECT_EQ(frame.title, "projekt.zvr5 - zelvar (Stoka: A)");
  // The second tick finds the right title already there and does not set it again; the suffix is
  // neither doubled nor rewritten each time.
  EXPECT_EQ(frame.titleChanges, 1);
  theApp.m_sewers[0].selected = 0;
  view.OnTimer(5);
  EXPECT_EQ(frame.title, "projekt.zvr5 - zelvar");
}

TEST_F(ViewTest, OneShotTimersDoTheirWorkThroughTheirHooks) {
  int checks = 0, updates = 0, placed = 0, editors = 0;
  view.hooks.syncSharedManholes = [&] { ++checks; };
  view.hooks.updateCheck = [&] { ++updates; };
  view.hooks.placeMainWindow = [&] { ++placed; };
  view.hooks.createEditors = [&] { ++editors; };
  view.OnTimer(2);
  view.OnTimer(3);
  view.OnTimer(8);
  view.OnTimer(9);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(editors, 1);
  // Both options are read when the timer fires, not when it is started: the same two ticks now
  // leave their hooks uncalled and the counts at 1.
  theApp.m_programParams.m_checkSharedManholes = 0;
  theApp.m_programParams.m_checkForUpdate = 0;
  view.OnTimer(2);
  view.OnTimer(3);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(updates, 1);
}

TEST_F(ViewTest, FirstUpdateRegistersTheViewAndStartsItsTimersOnce) {
  BuildFixtureProfile();
  view.OnInitialUpdate();
  EXPECT_EQ(theApp.m_pView, &view);
  EXPECT_EQ(viewHost.timers, (std::vector<int>{0, 2, 3, 5, 7, 8, 9, 1}));
  view.OnInitialUpdate();
  // The first update started eight timers. A second one adds a single entry, so a repeated update
  // must not start the others twice.
  EXPECT_EQ(viewHost.timers.size(), 9u);  // only timer 1 again
  EXPECT_EQ(view.m_xMax, 120.0);
  EXPECT_EQ(theApp.m_zoom, 1.0);
  // Destroying the view stops timers 0, 2, 5 and 7 and clears theApp.m_pView, which would
  // otherwise point at a view that is gone.
  view.OnDestroy();
  EXPECT_EQ(viewHost.killed, (std::vector<int>{0, 2, 5, 7}));
  EXPECT_EQ(theApp.m_pView, nullptr);
}

TEST_F(ViewTest, NoSelectedSewerAtTheFirstUpdateMakesANewDocument) {
  int created = 0;
  view.hooks.newDocument = [&] { ++created; };
  view.OnInitialUpdate();
  EXPECT_EQ(created, 1);
}

TEST_F(ViewTest, ScrollSizesCoverTheProfileAndItsTables) {
  BuildFixtureProfile();
  viewHost.height = 574;  // 2 px per mm
  view.RebuildProfile(-1);
  // (120 x 5 + 90) x 2 = 1380 px wide; the height is 297 x 2 = 594 px.
  EXPECT_EQ(viewHost.scrollWidth, static_cast<int>((120 * 5.0 + 90.0) * 2.0));
  EXPECT_EQ(viewHost.scrollHeight, 297 * 2);
  theApp.m_zoom = 2.0;
  // A changed zoom needs only the scroll sizes worked out again, not the profile: the height
  // doubles from 594 to 1188.
  view.UpdateScrollSizes();
  EXPECT_EQ(viewHost.scrollHeight, 297 * 4);
}

TEST_F(ViewTest, LegendWidthOfTheTables) {
  view.m_charWidth = 2.0;
  // With no footnotes the legend takes no width at all, not even the fixed part of the formula.
  EXPECT_EQ(view.ComputeLegendWidth(), 0.0);
  view.m_footnotes = {"abc", "abcdefghijklmnopqrst"};
  // m = 20 characters, W = 5h.
  EXPECT_NEAR(view.ComputeLegendWidth(), 20 * 2.0 * 0.8 + (5 * 2.0 + 5 * 2.5), 1e-12);
}

TEST_F(ViewTest, ShowStationScrollsTheStationToTheMiddle) {
  BuildFixtureProfile();
  viewHost.width = 400;
  viewHost.height = 574;
  view.RebuildProfile(-1);
  // The message carries no station; the view reads it from theApp, so it has to be set before
  // sending.
  theApp.m_showStation = 60.0;
  platform::SendMessage(&view, UWM_VIEW_SHOW_STATION);
  // (60 + 80/5) x 1380 / (90/5 + 120) - 200
  EXPECT_EQ(viewHost.scrollX, static_cast<int>((60.0 + 16.0) * 1380.0 / (18.0 + 120.0) - 200.0));
  // Station 0 would give 16 x 10 - 200 = -40; the scroll position stops at 0 instead.
  theApp.m_showStation = 0.0;
  platform::SendMessage(&view, UWM_VIEW_SHOW_STATION);
  EXPECT_EQ(viewHost.scrollX, 0);
}

TEST_F(ViewTest, DatumStepAndLineSpreadCommands) {
  CZelvarDoc document;
  theApp.m_pDocument = &document;
  auto& s = BuildFixtureProfile();
  s.drawing.m_datumStep = 1;
  view.OnCommand(ID_BUTTON_ODSKOK_ROVINY);
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_datumStep, 2);
  EXPECT_TRUE(document.IsModified());
  view.m_shiftDown = true;
  // With Shift the command steps down. Four steps from 2 end at 0 and not at -2.
  for (int i = 0; i < 4; ++i) view.OnCommand(ID_BUTTON_ODSKOK_ROVINY);
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_datumStep, 0);
  // Shift is still held here, so the 4 expected below is the result of the command with Shift.
  view.OnCommand(ID_BUTTON_ROZPTYL_LINII);
  EXPECT_EQ(theApp.m_sewers[0].drawing.m_lineSpread, 4);
  theApp.m_pDocument = nullptr;

  theApp.m_sewers[0].selected = 0;
  view.OnCommand(ID_BUTTON_ODSKOK_ROVINY);
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
}

TEST_F(ViewTest, ButtonStatesOfTheViewsCommands) {
  // As the main window asks: the view first.
  platform::CommandTarget* target = &view;
  EXPECT_EQ(platform::QueryCommand({target}, ID_CHECK_KLAVESNICE_CZ).checked, 1);
  EXPECT_EQ(platform::QueryCommand({target}, ID_CHECK_KLAVESNICE_US).checked, 0);
  EXPECT_FALSE(platform::QueryCommand({target}, ID_DWG_VSE).enabled);  // no library bound in this test
  EXPECT_TRUE(platform::QueryCommand({target}, ID_VIEW_LUPA_2).enabled);
  platform::CmdUI save{ID_FILE_SAVE};
  // A true result means the view answered for this command itself.
  EXPECT_TRUE(view.OnUpdateCommand(save));  // the project-file commands are the view's
  EXPECT_TRUE(save.enabled);
  EXPECT_TRUE(platform::RouteCommand({target}, ID_VIEW_LUPA_2));
  EXPECT_EQ(theApp.m_zoom, 2.0);
}

TEST_F(ViewTest, CheckCommandsFlipTheirOptions) {
  view.OnCommand(ID_CHECK_PEVNA_LEGENDA);
  EXPECT_TRUE(view.IsFixedLegendChecked());
  EXPECT_TRUE(view.m_fixedLegendShown);
  // Dragging the scroll thumb hides the fixed legend only for the time of the drag. The option
  // stays checked, which is how the legend knows to come back.
  view.OnThumbTrack(true);
  EXPECT_FALSE(view.m_fixedLegendShown);
  view.OnThumbTrack(false);
  EXPECT_TRUE(view.m_fixedLegendShown);
  view.OnCommand(ID_CHECK_OCHRANNA_PASMA);
  EXPECT_TRUE(view.IsProtectionZonesChecked());
  EXPECT_TRUE(view.m_protectionZonesShown);
  const bool cz = theApp.m_keyboardCz;
  view.OnCommand(ID_CHECK_KLAVESNICE_US);
  EXPECT_NE(theApp.m_keyboardCz, cz);
}

TEST_F(ViewTest, RebuildMessageRebuildsAndStartsTheCheck) {
  BuildFixtureProfile();
  int checks = 0;
  view.hooks.startConsistencyCheck = [&] { ++checks; };
  // The message parameter is unsigned, so the -1 that RebuildProfile takes elsewhere is cast to
  // travel through it.
  platform::SendMessage(&view, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1));
  EXPECT_EQ(view.m_xMax, 120.0);
  EXPECT_EQ(checks, 1);
}

TEST_F(ViewTest, ZoomCommands) {
  BuildFixtureProfile();
  view.RebuildProfile(-1);
  const int width = viewHost.scrollWidth;
  view.OnCommand(ID_VIEW_LUPA_4);
  EXPECT_EQ(theApp.m_zoom, 4.0);
  // Sizes are whole pixels. A fraction of a pixel dropped at zoom 1 counts four times at zoom 4,
  // hence the tolerance of 4.
  EXPECT_NEAR(viewHost.scrollWidth, 4 * width, 4);
  view.OnCommand(ID_VIEW_LUPA_1);
  EXPECT_EQ(theApp.m_zoom, 1.0);
}

TEST_F(ViewTest, DestroyingTheViewReleasesTheExclusiveProjectFile) {
  testing_support::TempFolder folder;
  const std::string path = folder / "projekt.zvr5";
  testing_support::WriteFileBytes(path, "x");
  CZelvarDoc document;
  document.SetPathName(path);
  theApp.m_pDocument = &document;
  // Exclusive mode stays on for both OnDestroy calls; m_holdsExclusivity alone decides whether the
  // read-only flag is removed.
  theApp.m_windowState.m_exclusiveMode = 1;
  theApp.m_holdsExclusivity = 0;
  ASSERT_TRUE(SetFileReadOnly(path, true));
  view.OnDestroy();  // the lock is another instance's: the file stays read-only
  EXPECT_TRUE(IsFileReadOnly(path));
  theApp.m_holdsExclusivity = 1;
  view.OnDestroy();
  EXPECT_FALSE(IsFileReadOnly(path));
  theApp.m_holdsExclusivity = 0;
  theApp.m_pDocument = nullptr;
}

namespace {

// A combo kept in memory, each item pairing its text with a number, the sewer's index in these
// tests. SetCurSel sends no command, so a test must route one itself. The item getters check no
// range: an index must lie between 0 and GetCount() - 1, and -1 for no selection must not reach
// them.
class FakeCombo final : public CComboBox {
 public:
  void ResetContent() override { items.clear(); selected = -1; }
  int AddString(const std::string& text, std::intptr_t data) override {
    items.emplace_back(text, data);
    return static_cast<int>(items.size()) - 1;
  }
  void SetCurSel(int index) override { selected = index; }
  int GetCurSel() const override { return selected; }
  int GetCount() const override { return static_cast<int>(items.size()); }
  std::intptr_t GetItemData(int index) const override { return items[static_cast<std::size_t>(index)].second; }
  std::string GetItemText(int index) const override { return items[static_cast<std::size_t>(index)].first; }
  std::vector<std::pair<std::string, std::intptr_t>> items;
  int selected = -1;
};

// The ribbon owns its combo, so the pointer from SewerCombo is good only as long as the ribbon
// lives.
class FakeRibbon final : public CRibbonBar {
 public:
  CComboBox* SewerCombo() override { return &combo; }
  bool IsMinimized() const override { return minimized; }
  void ToggleMinimized() override { minimized = !minimized; }
  FakeCombo combo;
  bool minimized = false;
};

}  // namespace

TEST_F(ViewTest, TheRibbonsSewerComboSelectsASewer) {
  FakeRibbon ribbon;
  theApp.m_pMainRibbon = &ribbon;
  BuildFixtureProfile();
  // Added unselected, so the fixture's sewer stays the selected one until the combo changes it.
  auto& b = AddSewer("Stoka B", false);
  *b.route = {Route(0, 250), Route(30, 251)};
  view.OnInitialUpdate();  // fills the combo; the ribbon follows the window block (not expanded)
  EXPECT_TRUE(ribbon.minimized);
  ASSERT_EQ(ribbon.combo.GetCount(), 2);
  // The user picks "Stoka B".
  for (int i = 0; i < ribbon.combo.GetCount(); ++i)
    if (ribbon.combo.GetItemText(i) == "Stoka B") ribbon.combo.SetCurSel(i);
  EXPECT_TRUE(platform::RouteCommand({&view}, ID_COMBO_SEZNAM_STOK));
  EXPECT_EQ(theApp.m_sewers[1].selected, 1);
  EXPECT_EQ(theApp.m_sewers[0].selected, 0);
  view.RebuildProfile(-1);
  // The route of "Stoka B" ends at 30 while the fixture's profile reaches 120, so this value shows
  // which sewer was rebuilt.
  EXPECT_EQ(view.m_xMax, 30.0);
  theApp.m_pMainRibbon = nullptr;
}

// The stepping goes by combo position and then takes the sewer index from the item's data. The
// differing order tells the two apart: wrapping to position 0 must select sewer 2, not sewer 0.
TEST_F(ViewTest, CtrlF12AndCtrlF11StepThroughTheSewerComboWrappingRound) {
  theApp.m_sewers.resize(3);
  for (auto& s : theApp.m_sewers) theApp.InitSewerRecord(s);
  theApp.m_sewers[0].selected = 1;
  FakeRibbon ribbon;
  theApp.m_pMainRibbon = &ribbon;
  // The combo lists the sewers in another order than the model: 2, 0, 1.
  ribbon.combo.items = {{"C", 2}, {"A", 0}, {"B", 1}};
  // Gives the index in the model, not the combo position, or -1 when no sewer is selected.
  auto selected = [] {
    for (std::size_t i = 0; i < theApp.m_sewers.size(); ++i)
      if (theApp.m_sewers[i].selected) return static_cast<int>(i);
    return -1;
  };
  ribbon.combo.selected = 2;  // "B", the last item
  platform::SendMessage(&view, UWM_NEXT_SEWER);
  EXPECT_EQ(selected(), 2);  // wrapped to the first item, "C"
  ribbon.combo.items = {{"C", 2}, {"A", 0}, {"B", 1}};  // the step refilled the combo from the model
  ribbon.combo.selected = 0;
  platform::SendMessage(&view, UWM_PREV_SEWER);
  EXPECT_EQ(selected(), 1);  // wrapped to the last item, "B"
  theApp.m_pMainRibbon = nullptr;
}
