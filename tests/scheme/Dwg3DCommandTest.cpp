// "Export dwg 3D": the options dialog's rules and the command from the network check to the
// written drawing, with the options stored.
#include <functional>

#include "Dwg3DTestSupport.h"
#include "app/ZelvarDoc.h"
#include "profile/DwgRecorder.h"
#include "scheme/Dwg3DDialog.h"

using namespace dwg3d_test;

namespace {

// The window of the command: the dialog answered by a script.
class ScriptedDwg3DHost final : public CSchemaDwg3D::Host {
 public:
  bool RunDwg3DDialog(CDwg3D& dialog) override {
    ++runs;
    seen = dialog;
    dialog.OnInitDialog();
    return script ? script(dialog) : false;
  }
  std::function<bool(CDwg3D&)> script;
  int runs = 0;
  CDwg3D seen{nullptr};
};

}  // namespace

class Dwg3DDialogRules : public Dwg3DTest {
 protected:
  Dwg3DDialogRules() { theApp.m_pDocument = &document; }
  ~Dwg3DDialogRules() override { theApp.m_pDocument = nullptr; }
  CZelvarDoc document;
  std::vector<int> chosen{99};
  CDwg3D dialog{&chosen};
};

// The list holds the sewers with a route in their natural order, ticked unless left out; OK
// gives the ticked ones in the list's order, Cancel only keeps the ticks.
TEST_F(Dwg3DDialogRules, SewerListAndTicks) {
  scope.sewer(fixtures::kSideD).exclude3d = 1;
  scope.sewer(fixtures::kGrandchildE).exclude3d = 7;  // any other value is included
  scope.sewer(fixtures::kContinuationC).route->clear();
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.m_items.size(), 4u);
  EXPECT_EQ(dialog.m_items[2].name, "D");
  EXPECT_FALSE(dialog.m_items[2].checked);
  EXPECT_TRUE(dialog.m_items[3].checked);

  dialog.m_items[0].checked = false;
  dialog.OnCancel();
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(scope.sewer(fixtures::kTrunkA).exclude3d, 1);
  EXPECT_EQ(scope.sewer(fixtures::kGrandchildE).exclude3d, 0);
  EXPECT_TRUE(document.IsModified());

  dialog.OnUncheckAll();
  dialog.m_items[3].checked = dialog.m_items[1].checked = true;
  dialog.m_path = "/tmp/x.dwg";
  dialog.OnOK();
  EXPECT_EQ(chosen, (std::vector<int>{fixtures::kBranchB, fixtures::kGrandchildE}));
  dialog.OnCheckAll();
  dialog.OnOK();
  EXPECT_EQ(chosen.size(), 4u);
}

// ".dwg" is added when the path does not hold it anywhere (case-sensitive); OK only without "*".
TEST_F(Dwg3DDialogRules, TargetPath) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"/data/síť", "/data/síť.dwg"},
               {"/data/site.DWG", "/data/site.DWG.dwg"},
               {"/data/a.dwg/site", "/data/a.dwg/site"},
               {"/data/site.dwg", "/data/site.dwg"}};
  for (const auto& c : cases) {
    dialog.m_path = c.typed;
    dialog.OnOK();
    EXPECT_EQ(dialog.m_path, c.stored);
  }
  dialog.m_path = "/tmp/*.dwg";
  EXPECT_FALSE(dialog.OkEnabled());
  host.files = {std::string("/data/model.dwg")};
  dialog.OnBrowse();
  EXPECT_TRUE(dialog.OkEnabled());
  EXPECT_EQ(dialog.m_path, "/data/model.dwg");
  ASSERT_EQ(host.fileRequests.size(), 1u);
  EXPECT_EQ(host.fileRequests[0].filter, "Soubory AutoCADu dwg (*.dwg)|*.dwg||");
  EXPECT_EQ(host.fileRequests[0].initialPath, "/tmp/*.dwg");
  EXPECT_FALSE(host.fileRequests[0].open);
  host.files = {std::nullopt};
  dialog.OnBrowse();
  EXPECT_EQ(dialog.m_path, "/data/model.dwg");
}

TEST_F(Dwg3DDialogRules, ShiftToZero) {
  dialog.m_x = "-12.5";
  dialog.m_y = "1043,25";
  dialog.m_z = "278.000";
  dialog.m_du = "15.000";
  dialog.OnShiftToZero();
  EXPECT_EQ(dialog.m_dx, "12.500");
  EXPECT_EQ(dialog.m_dy, "-1043.250");
  EXPECT_EQ(dialog.m_dz, "-278.000");
  EXPECT_EQ(dialog.m_du, "15.000");
}

class Dwg3DCommand : public Dwg3DDialogRules {
 protected:
  CSchemaDwg3D command;
  ScriptedDwg3DHost window;
  DwgRecorder recorder;
};

// The network's stationing disagrees with its coordinates: the question, and No ends the command.
TEST_F(Dwg3DCommand, MismatchQuestion) {
  (*scope.sewer(fixtures::kBranchB).points)[1].x += 3.0;
  host.answers = {platform::IDNO};
  command.OnButtonDwgSchema3d(window);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].caption, "Dotaz");
  EXPECT_EQ(host.messages[0].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
  EXPECT_TRUE(host.messages[0].flags & platform::MB_DEFBUTTON2);
  EXPECT_EQ(host.messages[0].text,
            "Program zjistil rozdíl staničení a vzdálenosti vytyčovacích bodů.\n"
            "Doporučujeme Opravný odečet vytyčovacích souřadnic (menu Pomůcky).\n"
            "Chcete pokračovat při tvorbě 3D modelu?");
  EXPECT_EQ(window.runs, 0);
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_FALSE(document.IsModified());
}

// The dialog gets the stored options, the first manhole of the network and the shifts; OK stores
// them back and writes the ticked sewers with them.
TEST_F(Dwg3DCommand, OptionsInAndOut) {
  theApp.m_windowState.m_options3dMore[5] = 1;
  theApp.m_programParams.m_shift3dX = -1000.0;
  window.script = [](CDwg3D& d) {
    d.m_contents[7] = 0;  // no bodies
    d.m_names = 1;
    d.m_dx = "-1000";
    d.m_dy = "-500,5";
    d.m_du = "abc";
    d.m_path = "/tmp/model";
    d.OnUncheckAll();
    d.m_items[0].checked = true;  // "A"
    d.OnOK();
    return true;
  };
  command.OnButtonDwgSchema3d(window);
  ASSERT_EQ(window.runs, 1);
  EXPECT_EQ(window.seen.m_path, "/tmp/*.dwg");
  EXPECT_EQ(window.seen.m_x, "1000.000");
  EXPECT_EQ(window.seen.m_y, "500.000");
  EXPECT_EQ(window.seen.m_z, "278.000");
  EXPECT_EQ(window.seen.m_dx, "-1000.000");
  EXPECT_EQ(window.seen.m_du, "0.000");
  EXPECT_EQ(window.seen.m_model, 1);
  EXPECT_EQ(window.seen.m_contents[7], 1);

  EXPECT_EQ(command.m_dwg3dPath, "/tmp/model.dwg");
  EXPECT_EQ(theApp.m_windowState.m_dwg3dContents[7], 0);
  EXPECT_EQ(theApp.m_windowState.m_option3d, 1);
  EXPECT_DOUBLE_EQ(theApp.m_programParams.m_shift3dY, -500.5);
  EXPECT_DOUBLE_EQ(theApp.m_programParams.m_rotation3d, 0.0);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(recorder.lastTarget(), "/tmp/model.dwg");
  // Only "A", its bodies as empty blocks, shifted: "A1"'s block base at the shift.
  EXPECT_EQ(recorder.CallsOf("Kruznice3d").size(), 0u);
  EXPECT_EQ(recorder.CallsOf("Text3d").size(), 2u + 0u);  // the crossings' names; bodies are off
  const auto first = recorder.CallsOf("ZacatekBloku")[0];
  EXPECT_DOUBLE_EQ(first.x[0], -1000.0);
  EXPECT_DOUBLE_EQ(first.y[0], -500.5);
  // The next command offers the last target again.
  window.script = {};
  command.OnButtonDwgSchema3d(window);
  EXPECT_EQ(window.seen.m_path, "/tmp/model.dwg");
  EXPECT_EQ(window.seen.m_dy, "-500.500");
}

// Cancel writes nothing and stores nothing but the ticks; without the library the command does
// nothing at all.
TEST_F(Dwg3DCommand, CancelAndNoLibrary) {
  window.script = [](CDwg3D& d) {
    d.m_items[1].checked = false;
    d.m_contents[0] = 0;
    d.OnCancel();
    return false;
  };
  command.OnButtonDwgSchema3d(window);
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_EQ(theApp.m_windowState.m_dwg3dContents[0], 1);
  EXPECT_EQ(scope.sewer(fixtures::kBranchB).exclude3d, 1);
  EXPECT_TRUE(document.IsModified());

  ResetDwgBinding();
  EXPECT_FALSE(CSchemaDwg3D::OnUpdateButtonDwgSchema3d());
  command.OnButtonDwgSchema3d(window);
  EXPECT_EQ(window.runs, 1);
}
