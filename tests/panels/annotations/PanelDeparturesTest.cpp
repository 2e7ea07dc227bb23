// What single annotation panels add to the shared protocol: the sleeves' kind cell and
// "DN / délka", the route-end station of the cadastral, parcel and surface panels and the notice
// of a new surface kind to the surface reinstatement panel.
#include <gtest/gtest.h>

#include "AnnotationCases.h"
#include "panels/objects/PointPanelSupport.h"
#include "panels/annotations/VzDlg.h"
#include "platform/Text.h"

namespace {

class SleevesPanel : public point_test::PointPanelTest<CChranickyForm, &CZelvarApp::m_pChranickyPanel,
                                                       CHRANICKY_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    Use({fixtures::Sewer("Hlavní")});
  }
};

TEST_F(SleevesPanel, KindCellAndDnLength) {
  panel.m_stationInput = "5";
  panel.m_dn = "abc";
  panel.OnAdd();
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{"„abc“ není číslo."});
  EXPECT_TRUE(S(0).sleeves->empty());
  panel.m_dn = "";
  panel.OnAdd();
  ASSERT_EQ(S(0).sleeves->size(), 1u);
  // DN and length 0 show empty cells.
  EXPECT_EQ(Cell(0, CHRANICKY_COL_DN), "");
  EXPECT_EQ(Cell(0, CHRANICKY_COL_LENGTH), "");
  EXPECT_EQ(Cell(0, CHRANICKY_COL_KIND), "C");
  panel.m_mode = PANEL_MOVE_NONE;
  Type(0, CHRANICKY_COL_KIND, "p");
  EXPECT_EQ((*S(0).sleeves)[0].kind, u'P');
  Type(0, CHRANICKY_COL_KIND, "x");
  EXPECT_EQ((*S(0).sleeves)[0].kind, u'C');
  EXPECT_EQ(Cell(0, CHRANICKY_COL_KIND), "C");
  // "C" typed over "C" in another case changes nothing and takes no step.
  const int steps = UndoSteps();
  Type(0, CHRANICKY_COL_KIND, "c");
  EXPECT_EQ(UndoSteps(), steps);

  // "DN / délka": after the description, or before a blank when there is none.
  panel.m_dn = "300";
  panel.m_length = "12.5";
  panel.m_text = "";
  panel.OnAppendDnLength();
  EXPECT_EQ(panel.m_text, "300/12.5 ");
  panel.m_text = "ocel";
  panel.OnAppendDnLength();
  EXPECT_EQ(panel.m_text, "ocel 300/12.5");
}

class ReinstatementWnd final : public platform::Window {
 public:
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) override {
    if (message == UWM_SURFACES_CHANGED) ++notices;
    return 0;
  }
  int notices = 0;
};

class SurfacesPanel
    : public point_test::PointPanelTest<CPovrchyForm, &CZelvarApp::m_pPovrchyPanel, KATASTRY_COLUMN_COUNT> {};

TEST_F(SurfacesPanel, RouteEndAndTheNoticeOfANewSurface) {
  auto sewer = fixtures::Sewer("Hlavní");
  EXPECT_EQ(CKatastryForm::RouteEndText(sewer), "0.000");
  *sewer.route = {fixtures::RoutePoint(0, 253), fixtures::RoutePoint(80, 254)};
  EXPECT_EQ(CKatastryForm::RouteEndText(sewer), "80.000");
  *sewer.points = {fixtures::ReachManhole("A1", 0, 249.8, 0, 300, 0, 0, ""),
                   fixtures::ReachManhole("A2", 92.5, 250.3, 0, 300, 0, 0, "")};
  EXPECT_EQ(CKatastryForm::RouteEndText(sewer), "92.500");
  Use({sewer});

  ReinstatementWnd reinstatement;
  theApp.m_pZpPovrchPanel = &reinstatement;
  panel.m_stationInput = "40";
  panel.m_text = "asfalt";
  panel.OnAdd();
  EXPECT_EQ(reinstatement.notices, 1);
  // Editing or deleting a kind tells nothing.
  panel.m_mode = PANEL_MOVE_NONE;
  Type(0, KATASTRY_COL_TEXT, "tráva");
  panel.OnListClick(0, 0, KATASTRY_COL_DELETE);
  EXPECT_TRUE(S(0).surfaces->empty());
  EXPECT_EQ(reinstatement.notices, 1);
  theApp.m_pZpPovrchPanel = nullptr;
}

class LabelsPanel : public point_test::PointPanelTest<CPopisyForm, &CZelvarApp::m_pPopisyPanel, POPISY_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    auto sewer = fixtures::Sewer("Hlavní");
    *sewer.route = {fixtures::RoutePoint(0, 253), fixtures::RoutePoint(80, 254)};
    Use({sewer});
  }
  std::string Level(std::size_t i) { return platform::FixedTextUtf8((*S(0).labels).at(i).level); }
};

TEST_F(LabelsPanel, LevelsAreReadByTheirLine) {
  struct Typed { const char* level; int line; const char* stored; };
  const Typed cases[] = {
      {"-1,8", 1, "H-1.800"},  {"t+0,5", 1, "T+0.500"}, {"280,3", 2, "280.300"}, {"", 0, "0.000"},
      {"htu-1", 0, "H-1.000"}, {"ut-2", 0, "U-2.000"},  {"-1,8=", 0, "251.700"},  // T at 40 is 253.5
  };
  for (const auto& c : cases) {
    S(0).labels->clear();
    panel.m_stationInput = "40";
    panel.m_level = c.level;
    panel.m_referenceLine = c.line;
    panel.OnAdd();
    ASSERT_EQ(S(0).labels->size(), 1u) << c.level;
    EXPECT_EQ(Level(0), c.stored) << c.level;
    // The same text typed into the level cell stores the same.
    panel.m_mode = PANEL_MOVE_NONE;
    Type(0, POPISY_COL_LEVEL, "0");
    Type(0, POPISY_COL_LEVEL, c.level);
    EXPECT_EQ(Level(0), c.stored) << c.level;
    EXPECT_EQ(Cell(0, POPISY_COL_LEVEL), c.stored);
  }
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{});
}

TEST_F(LabelsPanel, LabelsShareAStationAndTheMarkIsPicked) {
  for (const char* text : {"první", "druhý"}) {
    panel.m_stationInput = "10";
    panel.m_text = text;
    panel.OnAdd();
  }
  ASSERT_EQ(S(0).labels->size(), 2u);
  EXPECT_EQ(platform::FixedTextUtf8((*S(0).labels)[1].text), "druhý");
  EXPECT_EQ(panel.m_mark, "0");
  // "..." of the input row: the picker opens on the typed position, its choice comes back.
  int opened = -1;
  ModalRunner<CVzDlg>::run = [&](CVzDlg& picker) {
    opened = picker.m_position;
    picker.OnPosition(3);
    return true;
  };
  panel.m_mark = "8";
  panel.OnPickMarkPosition();
  EXPECT_EQ(opened, 8);
  EXPECT_EQ(panel.m_mark, "3");
  EXPECT_EQ(host.frameShown, (std::vector<bool>{false, true}));
  EXPECT_TRUE(S(0).labels->size() == 2u);
  // A position that is not a whole number opens nothing.
  opened = -1;
  panel.m_mark = "x";
  panel.OnPickMarkPosition();
  EXPECT_EQ(opened, -1);
  EXPECT_EQ(hostMessages.MessageTexts(), std::vector<std::string>{"„x“ není číslo."});
}

class ParallelRunsPanel
    : public point_test::PointPanelTest<CSoubehyForm, &CZelvarApp::m_pSoubehyPanel, SOUBEHY_COLUMN_COUNT> {
 protected:
  void SetUp() override {
    PointPanelTest::SetUp();
    Use({fixtures::Sewer("Hlavní")});
  }
  void TearDown() override {
    InstallParallelRunDialog(nullptr);
    PointPanelTest::TearDown();
  }
  const SKLADBA_SOUBEH& Run(std::size_t i) { return S(0).parallels->at(i); }
};

TEST_F(ParallelRunsPanel, RunsTheirFlagsAndTheDialogColumn) {
  panel.m_name = std::string(200, 'v');
  panel.m_show = false;
  panel.m_flag = true;
  panel.OnAdd();
  ASSERT_EQ(S(0).parallels->size(), 1u);
  EXPECT_EQ(platform::FixedTextUtf8(Run(0).name), std::string(159, 'v'));
  EXPECT_EQ(Run(0).show, 0);
  EXPECT_EQ(Run(0).tableMark, u'X');
  // The inputs back to their defaults: shown, not in the table.
  EXPECT_TRUE(panel.m_show);
  EXPECT_FALSE(panel.m_flag);
  EXPECT_EQ(panel.m_name, "");
  EXPECT_EQ(Cell(0, SOUBEHY_COL_DIALOG), "[...]");

  panel.m_mode = PANEL_MOVE_NONE;
  Type(0, SOUBEHY_COL_SHOW, "x");
  EXPECT_EQ(Run(0).show, u'X');
  EXPECT_EQ(Cell(0, SOUBEHY_COL_SHOW), "X");
  Type(0, SOUBEHY_COL_FLAG, "");
  EXPECT_EQ(Run(0).tableMark, 0);
  EXPECT_EQ(UndoSteps(), 3);

  // "[...]" opens nothing until the parallel-run dialog is there; then the clicked run's.
  panel.OnListClick(0, 0, SOUBEHY_COL_DIALOG);
  EXPECT_FALSE(HasParallelRunDialog());
  std::vector<int> opened;
  InstallParallelRunDialog([&](int run) { opened.push_back(run); });
  panel.OnListClick(0, 0, SOUBEHY_COL_DIALOG);
  EXPECT_EQ(opened, std::vector<int>{0});
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(UndoSteps(), 3);
  // No station to select from the profile.
  theApp.m_selectStation = 0.0;
  platform::SendMessage(&host.window, UWM_SELECT_STATION_ROW);
  EXPECT_EQ(host.list.GetCurrentRow(), 0);
}

}  // namespace
