// Merging a sewer of another project in the running program, offscreen, with real key and mouse
// events: the second project written by the program's own save, its sewer chosen with a click in
// the sewer choice; the profile and the scheme show the merged sewer, and one undo takes the whole
// merge back. A damaged or newer file is refused with Open's message, and a merge beyond the
// junction of a straight continuation with its message; nothing changes.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <cstring>
#include <utility>

#include "app/CommandIds.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "scheme/gui/SchemaFrame.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/gui/SlouceniVyberStokyDlg.h"

using namespace fixtures;

namespace {

using Texts = std::vector<std::string>;

class SewerMergeWindow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    theApp.m_programParams.m_checkSharedManholes = 0;
    // The second project, saved by the program: "X" with X1 at 0, X2 at 20 and X3 at 50, and "Y".
    auto x = Sewer("X");
    *x.points = {Manhole("X1", 0, 279.0), Manhole("X2", 20, 279.2), Manhole("X3", 50, 279.5)};
    *x.route = {RoutePoint(0, 288.5, 0, 288.9), RoutePoint(20, 289.0), RoutePoint(50, 290.0)};
    x.selected = 1;
    auto y = SewerWithPoints("Y", 2, 0, 1, u'L');
    UseModel(SewerArray{x, y});
    second = docs / "druhy.zvr5";
    ASSERT_TRUE(doc->Save(second));
    UseModel(SampleNetwork());
  }
  // The sample network with the branch "B" selected: A2 at 0, B1 at 40 where "E" joins.
  void SelectBranch() {
    SewerArray sewers = SampleNetwork();
    sewers[kTrunkA].selected = 0;
    sewers[kBranchB].selected = 1;
    UseModel(std::move(sewers));
  }
  // Presses "Sloučení 2 profilů vodorovně" with the file and the station the file dialog gives;
  // `act` works the sewer choice. False when no choice came.
  bool MergeWithChoice(const std::string& file, const char* station,
                       const std::function<void(CSlouceniVyberStokyDlg*)>& act) {
    host.files = {file};
    host.fieldTexts = {station};
    return testing_support::WhenModalDialogShows<CSlouceniVyberStokyDlg>([&] { Press(ID_SLOUCIT); }, act);
  }
  static void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
  }
  static std::vector<std::string> PointNames(int sewer) {
    std::vector<std::string> out;
    for (const auto& p : *theApp.m_sewers[static_cast<std::size_t>(sewer)].points) out.push_back(NameOf(p));
    return out;
  }

  std::string second;
};

TEST_F(SewerMergeWindow, ASewerOfAnotherProjectAndUndo) {
  SelectBranch();
  const std::string before = testing_support::ModelBytesWithoutLayout(theApp.m_sewers);
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 40.0);
  // Esc in the sewer choice: nothing.
  ASSERT_TRUE(MergeWithChoice(second, "40", [](CSlouceniVyberStokyDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Výběr stoky");
    ASSERT_EQ(dlg->List()->count(), 2);
    EXPECT_EQ(dlg->List()->item(0)->text(), "X");
    QTest::keyClick(dlg->List(), Qt::Key_Escape);
  }));
  EXPECT_TRUE(testing_support::ModelBytesWithoutLayout(theApp.m_sewers) == before);
  EXPECT_EQ(doc->m_undoFloor, 0);

  // "X" attached at B1 (40), where E joins: B1 stays with E, X1 goes, X continues the branch.
  host.Clear();
  ASSERT_TRUE(MergeWithChoice(second, "40", [](CSlouceniVyberStokyDlg* dlg) { ClickRow(dlg->List(), 0); }));
  EXPECT_EQ(host.MessageTexts(), Texts{"Při načítání nové stoky by došlo k zavedení duplicitních staničení.\n"
                                       "V těchto případech dává program přednost původním datům."});
  EXPECT_EQ(PointNames(kBranchB), (Texts{"A2", "B1", "X2", "X3"}));
  EXPECT_EQ(theApp.m_sewers[kGrandchildE].parentPoint, 1);
  std::vector<double> stations;
  for (const auto& r : *theApp.m_sewers[kBranchB].route) stations.push_back(r.station);
  EXPECT_EQ(stations, (std::vector<double>{0, 40, 60, 90}));
  EXPECT_EQ(theApp.m_sewers[kBranchB].route->at(1).ut, 288.9) << "the route point at 40 took the UT it lacked";
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(doc->m_undoFloor, 1);
  // The profile reaches to X3; the ribbon's combo still names the branch.
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 90.0);
  EXPECT_EQ(frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK)->currentText(), "► B");
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");

  // The scheme lays the merged points out, E still on B1.
  frame->UpdateCommandUI();
  testing_support::PressRibbonButton(frame->Ribbon(), ID_CHECK_SCHEMA);
  auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
  ASSERT_NE(scheme, nullptr);
  const auto& b = theApp.m_sewers[kBranchB];
  for (std::size_t k = 0; k < b.points->size(); ++k) EXPECT_NE(SchemePlaceOf(b, k).column, -999999) << NameOf((*b.points)[k]);
  const SchemePlace e = SchemePlaceOf(theApp.m_sewers[kGrandchildE], 0), b1 = SchemePlaceOf(b, 1);
  EXPECT_EQ(std::pair(e.column, e.row), std::pair(b1.column, b1.row));

  // One undo takes the whole merge back.
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(PointNames(kBranchB), (Texts{"A2", "B1"}));
  EXPECT_EQ(theApp.m_pProfileView->m_xMax, 40.0);
  EXPECT_EQ(theApp.m_sewers[kBranchB].route->size(), 2u);
}

TEST_F(SewerMergeWindow, RefusalsChangeNothing) {
  const std::string bytes = testing_support::ReadFileBytes(second);
  std::string newer = bytes;
  const int32_t three = 3;
  std::memcpy(newer.data(), &three, sizeof three);
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"poskozeny.zvr5", bytes.substr(0, bytes.size() - 100), ProjectErrorMessage(ProjectError::Truncated)},
      {"novejsi.zvr5", newer, ProjectErrorMessage(ProjectError::NewerVersion)},
  };
  const std::string before = testing_support::ModelBytesWithoutLayout(theApp.m_sewers);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.Clear();
    testing_support::WriteFileBytes(docs / c.name, c.bytes);
    host.files = {docs / c.name};
    host.fieldTexts = {"80"};
    Press(ID_SLOUCIT);
    EXPECT_EQ(host.MessageTexts(), Texts{c.message});
    EXPECT_TRUE(testing_support::ModelBytesWithoutLayout(theApp.m_sewers) == before);
    EXPECT_EQ(doc->m_undoFloor, 0);
    EXPECT_FALSE(doc->IsModified());
  }
  // The trunk, which "C" continues straight on from A3 (80): nothing may come beyond A3.
  host.Clear();
  host.files = {second};
  host.fieldTexts = {"80"};
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CSlouceniVyberStokyDlg>(
      [&] { Press(ID_SLOUCIT); }, [](CSlouceniVyberStokyDlg* dlg) { ClickRow(dlg->List(), 0); }));
  EXPECT_EQ(host.MessageTexts(), Texts{"Šachta by ležela za připojením navazující rovné stoky,\n(viz. panel Schéma)."});
  EXPECT_TRUE(testing_support::ModelBytesWithoutLayout(theApp.m_sewers) == before);
  EXPECT_EQ(doc->m_undoFloor, 0);
}

}  // namespace
