// The profile edits over a range in the running program, offscreen, with real key and mouse
// events: each ribbon command's dialog filled in and confirmed, its refusals with their messages,
// and its cancel; every command that changes the model is one undo step, the others none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/CommandIds.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Format.h"
#include "profile/ProfileView.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"
#include "tools/ProfileEdits.h"
#include "tools/gui/ProfileEditsDlg.h"

using namespace fixtures;

namespace {

using Texts = std::vector<std::string>;

class ProfileEditsWindow : public testing_support::ProgramWindowTest {
 protected:
  // The sample network with the trunk selected.
  void SetUp() override {
    ProgramWindowTest::SetUp();
    // The copies of shared manholes are left as they are: the model changes only by the commands.
    theApp.m_programParams.m_checkSharedManholes = 0;
    UseModel(SampleNetwork());
  }
  // Presses the ribbon button; `act` works the dialog that opens (a dialog it leaves open is
  // cancelled). False when no dialog came.
  bool WithDialog(CommandId id, const std::function<void(ProfileEditDlg*)>& act) {
    return testing_support::WhenModalDialogShows<ProfileEditDlg>([&] { Press(id); }, act);
  }
  void Ok(ProfileEditDlg* dlg) { QTest::mouseClick(dlg->OkButton(), Qt::LeftButton); }
  void Cancel(ProfileEditDlg* dlg) { QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton); }
  // A click on a check box's square.
  void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2)); }
  int Steps() const { return doc->m_undoFloor; }
  // What the commands may change: the sewers, their links and lists, the points' stations and
  // levels (the background check lays the scheme out into the records whenever it likes).
  static std::string Model() {
    std::string out;
    auto add = [&](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    for (const auto& s : theApp.m_sewers) {
      out += NameOf(s) + "|";
      add(&s.parentSewer, sizeof s.parentSewer);
      add(&s.parentPoint, sizeof s.parentPoint);
      for (const auto& p : *s.points) {
        out += NameOf(p) + platform::FixedTextUtf8(p.coverLevel) + "|";
        for (double v : {p.station, p.outflowLevel, p.inflowLevel}) add(&v, sizeof v);
      }
      s.ForEachList([&](const auto& list) {
        using T = typename std::decay_t<decltype(*list)>::value_type;
        if constexpr (!std::is_same_v<T, SKLADBA_SACHTA>) add(list->data(), list->size() * sizeof(T));
      });
    }
    return out;
  }
  std::vector<double> Stations(int sewer) const {
    std::vector<double> out;
    for (const auto& p : *theApp.m_sewers[static_cast<std::size_t>(sewer)].points) out.push_back(p.station);
    return out;
  }
  // Picks an item of a closed drop list with the keys, as the user does.
  void PickWithKeys(QComboBox* combo, int index) {
    combo->setFocus();
    if (combo->currentIndex() < 0) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() != index)
      QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
};

TEST_F(ProfileEditsWindow, HorizontalShift) {
  const std::string before = Model();
  // Cancel: nothing.
  ASSERT_TRUE(WithDialog(ID_POSUN_VODOROVNE, [&](ProfileEditDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Posun profilu");
    TypeInto(dlg->Edit(0), "0");
    Cancel(dlg);
  }));
  EXPECT_TRUE(Model() == before);
  // A text that is no number: its message, the dialog stays; then cancelled.
  ASSERT_TRUE(WithDialog(ID_POSUN_VODOROVNE, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->Edit(0), "abc");
    Ok(dlg);
    EXPECT_TRUE(dlg->isVisible());
  }));
  EXPECT_EQ(host.MessageTexts(), Texts{"„abc“ není číslo."});
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(Steps(), 0);
  // Back by 15.5 from 45, with a decimal comma: "A2" at 30 lies in the stretch the tank would
  // cover and goes with the sewers hanging on it. Declined: nothing changes, and the manhole-bottom
  // arrows of the profile are back.
  Press(ID_CHECK_POSUN_DNA);
  const std::size_t arrows = theApp.m_pProfileView->m_spinners.size();
  EXPECT_GT(arrows, 0u);
  host.Clear();
  host.answers = {platform::IDNO};
  ASSERT_TRUE(WithDialog(ID_POSUN_VODOROVNE, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->Edit(0), "45");
    TypeInto(dlg->Edit(1), "-15,5");
    Ok(dlg);
  }));
  EXPECT_EQ(host.MessageTexts(), Texts{"Dojde ke smazání těchto šachet: A2, \r\n\r\nDojde ke smazání těchto stok: B, E, "
                                       "\r\n\r\nChcete pokračovat?"});
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(theApp.m_pProfileView->m_spinners.size(), arrows);
  Press(ID_CHECK_POSUN_DNA);
  // On by 10 from 0: every station grows.
  host.Clear();
  ASSERT_TRUE(WithDialog(ID_POSUN_VODOROVNE, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->Edit(0), "0");
    TypeInto(dlg->Edit(1), "10");
    Ok(dlg);
  }));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Stations(kTrunkA), (std::vector<double>{10, 40, 55, 70, 89.6, 90}));
  EXPECT_EQ(Steps(), 1);
  EXPECT_TRUE(doc->IsModified());
  // Undo gives the model back.
  Press(ID_BUTTON_ZPET);
  EXPECT_TRUE(Model() == before);
}

TEST_F(ProfileEditsWindow, DeletingASection) {
  const std::string before = Model();
  ASSERT_TRUE(WithDialog(ID_VYPUSTIT_USEK, [&](ProfileEditDlg* dlg) { Cancel(dlg); }));
  EXPECT_TRUE(Model() == before);
  // Every point but one: refused.
  ASSERT_TRUE(WithDialog(ID_VYPUSTIT_USEK, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->Edit(0), "0");
    TypeInto(dlg->Edit(1), "79,6");
    Ok(dlg);
  }));
  EXPECT_EQ(host.MessageTexts(), Texts{"Na stoce musí zůstat alespoň 2 šachty.\nTento příkaz nelze provést."});
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(Steps(), 0);
  // From "A2" to the tank, both typed stations included, after the question.
  host.Clear();
  ASSERT_TRUE(WithDialog(ID_VYPUSTIT_USEK, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->Edit(0), "30");
    TypeInto(dlg->Edit(1), "45");
    Ok(dlg);
  }));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Varování");
  EXPECT_EQ(Stations(kTrunkA), (std::vector<double>{0, 60, 79.6, 80}));
  EXPECT_EQ(theApp.m_sewers.size(), 3u) << "B and E went with A2";
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");
}

TEST_F(ProfileEditsWindow, VerticalShift) {
  const std::string before = Model();
  ASSERT_TRUE(WithDialog(ID_POSUN_SVISLE, [&](ProfileEditDlg* dlg) { Cancel(dlg); }));
  EXPECT_TRUE(Model() == before);
  // The range chosen by the manholes' lists, the terrain ticked, the pipe as it is (ticked).
  ASSERT_TRUE(WithDialog(ID_POSUN_SVISLE, [&](ProfileEditDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Svislý posun profilu");
    EXPECT_TRUE(dlg->Check(3)->isChecked());
    PickWithKeys(dlg->Combo(0), kA2);
    PickWithKeys(dlg->Combo(1), kA3);
    EXPECT_EQ(dlg->Edit(0)->text(), "30.000");
    EXPECT_EQ(dlg->Edit(1)->text(), "80.000");
    TypeInto(dlg->Edit(2), "0,5");
    Tick(dlg->Check(0));
    Ok(dlg);
  }));
  EXPECT_TRUE(host.messages.empty());
  const auto& a = *theApp.m_sewers[kTrunkA].points;
  EXPECT_DOUBLE_EQ(a[kA2].inflowLevel, 278.9) << "the first point: its inflow rises";
  EXPECT_DOUBLE_EQ(a[kA2].outflowLevel, 278.3);
  EXPECT_DOUBLE_EQ(a[kN1].outflowLevel, 279.05);
  EXPECT_DOUBLE_EQ(a[kA3].inflowLevel, 278.94) << "the last point keeps its old level as its inflow";
  EXPECT_DOUBLE_EQ(a[kA3].outflowLevel, 279.44);
  EXPECT_DOUBLE_EQ((*theApp.m_sewers[kTrunkA].route)[3].terrain, 283.5);
  EXPECT_DOUBLE_EQ((*theApp.m_sewers[kTrunkA].route)[0].terrain, 280.0);
  EXPECT_EQ(Steps(), 1);
  // A point without a station cannot give one; a shift that is no number keeps the dialog open.
  (*theApp.m_sewers[kTrunkA].points)[kP1].station = kNoStation;
  const std::string shifted = Model();
  ASSERT_TRUE(WithDialog(ID_POSUN_SVISLE, [&](ProfileEditDlg* dlg) {
    PickWithKeys(dlg->Combo(0), kP1);  // the keys pass "N1" on the way
    EXPECT_EQ(dlg->Edit(0)->text(), "45.000");
    TypeInto(dlg->Edit(2), "o,5");
    Ok(dlg);
    EXPECT_TRUE(dlg->isVisible());
  }));
  EXPECT_EQ(host.MessageTexts(), (Texts{"Tato šachta nemá zadané staničení", "„o,5“ není číslo."}));
  EXPECT_TRUE(Model() == shifted);
  EXPECT_EQ(Steps(), 1);
}

TEST_F(ProfileEditsWindow, ClearingLinesOverARange) {
  const std::string before = Model();
  ASSERT_TRUE(WithDialog(ID_BUTTONVYPUSTIT_LINII, [&](ProfileEditDlg* dlg) { Cancel(dlg); }));
  EXPECT_TRUE(Model() == before);
  ASSERT_TRUE(WithDialog(ID_BUTTONVYPUSTIT_LINII, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->RangeList(0), "x");
    Tick(dlg->Check(0));
    Ok(dlg);
    EXPECT_TRUE(dlg->isVisible());
  }));
  EXPECT_EQ(host.MessageTexts(), Texts{"„x“ není číslo."});
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(Steps(), 0);
  host.Clear();
  // "pro vše" chooses the first and the last point; the UT line goes over the whole sewer.
  ASSERT_TRUE(WithDialog(ID_BUTTONVYPUSTIT_LINII, [&](ProfileEditDlg* dlg) {
    Click(dlg->WholeSewerButton());
    EXPECT_EQ(dlg->RangeList(0)->currentText(), "0.000");
    EXPECT_EQ(dlg->RangeList(1)->currentText(), "A1");
    EXPECT_EQ(dlg->RangeList(2)->currentText(), "80.000");
    EXPECT_EQ(dlg->RangeList(3)->currentText(), "A3");
    // A manhole chosen by its name: its station beside it.
    PickWithKeys(dlg->RangeList(3), 1);
    EXPECT_EQ(dlg->RangeList(2)->currentText(), "30.000");
    PickWithKeys(dlg->RangeList(3), 5);
    Tick(dlg->Check(2));
    Ok(dlg);
  }));
  EXPECT_TRUE(host.messages.empty());
  for (const auto& r : *theApp.m_sewers[kTrunkA].route) {
    EXPECT_EQ(r.ut, 0.0) << r.station;
    EXPECT_EQ(r.utMark, 0) << r.station;
  }
  EXPECT_EQ(theApp.m_sewers[kTrunkA].route->size(), 8u) << "every route point keeps its terrain";
  EXPECT_EQ(Steps(), 1);
  // A typed station: the HTU line from 15 on; what is left of its stretch is none. The project
  // is modified now: first the question whether to save it.
  host.answers = {platform::IDNO};
  ASSERT_TRUE(WithDialog(ID_BUTTONVYPUSTIT_LINII, [&](ProfileEditDlg* dlg) {
    TypeInto(dlg->RangeList(0), "15");
    TypeInto(dlg->RangeList(2), "80");
    Tick(dlg->Check(1));
    Ok(dlg);
  }));
  const auto& route = *theApp.m_sewers[kTrunkA].route;
  EXPECT_EQ(route[1].htu, 280.6);
  EXPECT_EQ(route[1].htuMark, 0) << "a stretch of one point is none";
  EXPECT_EQ(route[2].htu, 0.0);
  EXPECT_EQ(Steps(), 2);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "Rozpracovaný dokument není uložený.\nSouhlasíte s uložením dokumentu?");
  EXPECT_EQ(host.messages[0].caption, "Dotaz");
}

// The interchange file of a sewer as the export writes it.
std::string InterchangeFileOf(const SKLADBA_STOKY_SCHEMA& sewer) {
  std::string bytes, error;
  EXPECT_TRUE(FormatInterchange(sewer, bytes, error)) << error;
  return bytes;
}

TEST_F(ProfileEditsWindow, LoadingLinesFromAnInterchangeFile) {
  const std::string before = Model();
  // The file dialog cancelled: nothing.
  Press(ID_BUTTON_NACIST_LINII);
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory qex (*.qex5zvr)|*.qex5zvr||");
  EXPECT_EQ(host.fileRequests[0].initialPath.substr(host.fileRequests[0].initialPath.size() - 10), "/*.qex5zvr");
  EXPECT_TRUE(host.messages.empty());
  // A file that cannot be read.
  const std::string missing = folder / "chybí.qex5zvr";
  host.files = {missing};
  Press(ID_BUTTON_NACIST_LINII);
  EXPECT_EQ(host.MessageTexts(), Texts{"Nemohu číst z " + missing});
  EXPECT_TRUE(Model() == before);
  // The file of the branch "B", which joins the trunk at "A2" (30): the dialog cancelled.
  const std::string file = folder / "B.qex5zvr";
  testing_support::WriteFileBytes(file, InterchangeFileOf(theApp.m_sewers[kBranchB]));
  host.Clear();
  host.files = {file};
  ASSERT_TRUE(WithDialog(ID_BUTTON_NACIST_LINII, [&](ProfileEditDlg* dlg) { Cancel(dlg); }));
  EXPECT_TRUE(Model() == before);
  EXPECT_EQ(Steps(), 0);
  // Its terrain placed from station 30 on, over 30 to 70: the trunk gets B's terrain at 30 and a
  // new route point at 70 with B's terrain at its station 40.
  host.files = {file};
  ASSERT_TRUE(WithDialog(ID_BUTTON_NACIST_LINII, [&](ProfileEditDlg* dlg) {
    EXPECT_EQ(dlg->Edit(0)->text(), "0.0");
    PickWithKeys(dlg->RangeList(1), kA2);
    TypeInto(dlg->RangeList(2), "70");
    TypeInto(dlg->Edit(0), "30");
    Tick(dlg->Check(0));
    Ok(dlg);
  }));
  EXPECT_TRUE(host.messages.empty());
  std::vector<double> stations, terrain;
  for (const auto& r : *theApp.m_sewers[kTrunkA].route) stations.push_back(r.station), terrain.push_back(r.terrain);
  EXPECT_EQ(stations, (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(terrain, (std::vector<double>{280, 281, 282, 283, 284, 285, 286, 286, 288}));
  EXPECT_EQ(Steps(), 1);
}

TEST_F(ProfileEditsWindow, StationRangeDialog) {
  COdDoDlg range;
  bool ok = false;
  ASSERT_TRUE(testing_support::WhenModalDialogShows<ProfileEditDlg>(
      [&] { ok = DoModal(range); },
      [&](ProfileEditDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "od - do");
        // The tank chosen by its name: its station beside it; the end typed.
        PickWithKeys(dlg->RangeList(1), kN1);
        EXPECT_EQ(dlg->RangeList(0)->currentText(), "45.000");
        TypeInto(dlg->RangeList(2), "17,5");
        EXPECT_EQ(dlg->RangeList(3)->currentIndex(), -1);
        Ok(dlg);
      }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(range.m_from, "45.000");
  EXPECT_EQ(range.m_to, "17,5");
  // Cancel: the caller gets no range.
  COdDoDlg cancelled;
  ASSERT_TRUE(testing_support::WhenModalDialogShows<ProfileEditDlg>([&] { ok = DoModal(cancelled); },
                                                                   [&](ProfileEditDlg* dlg) { Cancel(dlg); }));
  EXPECT_FALSE(ok);
}

TEST_F(ProfileEditsWindow, Mirroring) {
  const std::string before = Model();
  // A branch is refused.
  theApp.SelectSewer(kBranchB);
  Press(ID_ZRCADLIT);
  EXPECT_EQ(host.MessageTexts(), Texts{"Zrcadlit jde pouze kmenová stoka,\nnapř. právě importovaná do nového dokumentu."});
  // The trunk with filled branches too.
  host.Clear();
  theApp.SelectSewer(kTrunkA);
  Press(ID_ZRCADLIT);
  EXPECT_EQ(host.MessageTexts(), Texts{"Zrcadlit jde pouze kmenová stoka, která nemá\npřipojené další (naplněné) stoky."});
  EXPECT_EQ(Steps(), 0);
  // A trunk alone is mirrored in one step.
  SewerArray trunk;
  trunk.push_back(SampleNetwork()[kTrunkA]);
  UseModel(std::move(trunk));
  host.Clear();
  Press(ID_ZRCADLIT);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(NameOf((*theApp.m_sewers[0].points)[0]), "A3");
  EXPECT_EQ(Steps(), 1);
}

}  // namespace
