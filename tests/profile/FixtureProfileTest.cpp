// The fixture profile rebuilt headless and drawn: its recorded drawing holds the expected
// elements, and the screen and the library get the same elements in the same order.
#include <algorithm>
#include <cstdio>

#include "DrawingOps.h"
#include "FixtureProfile.h"

using namespace profile_test;

class FixtureProfileTest : public ProfileTest {
 protected:
  std::vector<Element> DrawToLibrary() {
    DwgRecorder recorder;
    SetDwgOutPath("/tmp/fixture.dwg");
    view.DrawProfile(nullptr, true, true, true, true);
    calls = recorder.calls();
    return ElementsOf(calls);
  }
  std::vector<DwgCall> calls;
};

TEST_F(FixtureProfileTest, DumpForPeople) {
  BuildExtendedFixtureProfile();
  view.RebuildProfile(-1);
  const auto elements = DrawToLibrary();
  FILE* f = std::fopen((testing_support::TestOutputFolder() + "/fixture-profile-drawing.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  for (const auto& e : elements) {
    std::fprintf(f, "%s %s", e.kind.c_str(), e.layer.c_str());
    for (double v : e.xy) std::fprintf(f, " %s", platform::FormatFixed(v, 3).c_str());
    if (!e.text.empty()) std::fprintf(f, " \"%s\"", e.text.c_str());
    std::fprintf(f, "\n");
  }
  std::fclose(f);
}

TEST_F(FixtureProfileTest, RecordedDrawingHoldsTheProfile) {
  BuildFixtureProfile();
  view.RebuildProfile(-1);
  ASSERT_EQ(view.m_xMin, 0.0);
  ASSERT_EQ(view.m_xMax, 120.0);
  ASSERT_EQ(view.m_datumPlanes.size(), 2u);
  EXPECT_NEAR(view.m_datumPlanes[1].station, 80 + 20 * (255.0 - 254.4) / (256.2 - 254.4), 1e-9);
  const auto elements = DrawToLibrary();

  // Opened first, closed last, on the target.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "Hlavicka");
  EXPECT_EQ(calls.back().name, "ZavriCRT");
  EXPECT_EQ(calls.back().texts[0], "/tmp/fixture.dwg");

  // The level lines: terrain in 7 segments (a break at the datum step) plus its legend sample,
  // HTU only inside 20..40, UT inside 60..100 in 3 segments (broken at the step).
  EXPECT_EQ(CountOn(elements, "segment", "TEREN_L"), 7 + 1);
  EXPECT_EQ(CountOn(elements, "segment", "HTU_L"), 1 + 1);
  EXPECT_EQ(CountOn(elements, "segment", "UT_L"), 3 + 1);
  // Three manholes: outline and two fills each; two reaches, the second split at the step,
  // each with invert and crown.
  EXPECT_EQ(CountOn(elements, "segment", "SACHTY_R"), 3 * 3);
  EXPECT_EQ(CountOn(elements, "quad", "SACHTY_R"), 3 * 2);
  EXPECT_EQ(CountOn(elements, "segment", "POTRUBI"), 3 * 2);
  // The house connection's label above the terrain, then the manhole names.
  EXPECT_EQ(TextsOn(elements, "OBJEKTY_T"), (std::vector<std::string>{"P1", "Š1", "Š2", "Š3"}));
  // The hectometre marks at 0 and 100 m, the datum-plane labels.
  EXPECT_EQ(CountOn(elements, "circle", "ROVINA_O"), 2);
  EXPECT_EQ(TextsOn(elements, "ROVINA_100"), (std::vector<std::string>{"0.0", "0.1"}));
  EXPECT_EQ(TextsOn(elements, "ROVINA_K"), (std::vector<std::string>{"235", "240"}));
  // The stationing labels (0 and 100 stand on hectometre marks, the house connection at 30).
  EXPECT_EQ(TextsOn(elements, "KOTY_S"),
            (std::vector<std::string>{"20.00", "30.00", "40.00", "60.00", "80.00", "86.67", "20.00"}));
  // The bands: flows, capacities, slopes, the merged pipe cell, distances.
  EXPECT_EQ(TextsOn(elements, "TABULKY_T"),
            (std::vector<std::string>{"20.0-0.95", "12.0-0.90", "79.9-1.13", "89.4-1.26", "6.7-60.00", "8.3-60.00",
                                      "DN300-PVC-120.00", "60.00", "60.00"}));
  // The pipe level row of every column, the manholes' own levels among them.
  const auto pipeLevels = TextsOn(elements, "KOTY_N");
  EXPECT_EQ(pipeLevels.front(), "246.50");
  EXPECT_EQ(pipeLevels.back(), "247.40");
  EXPECT_NE(std::find(pipeLevels.begin(), pipeLevels.end(), "246.90"), pipeLevels.end());
  // The legend column with the imprint and the scale line.
  const auto legend = TextsOn(elements, "LEGENDA");
  EXPECT_NE(std::find(legend.begin(), legend.end(), "Výkres vytvořil program zelvar"), legend.end());
  EXPECT_NE(std::find(legend.begin(), legend.end(), "Měřítko 1:200/100"), legend.end());

  // Where things stand on paper: the first manhole's axis 80 mm from the sheet's edge, its
  // cover on the terrain 250.40 above the datum 235 at 1:100.
  const double yBase = view.m_yCursor;
  const auto outline = std::find_if(elements.begin(), elements.end(),
                                    [](const Element& e) { return e.layer == "SACHTY_R"; });
  ASSERT_NE(outline, elements.end());
  EXPECT_NEAR(outline->xy[0], 80.0 - 2.5, 1e-9);
  EXPECT_NEAR(outline->xy[1], yBase + 10.0 * (250.40 - 235.0), 1e-9);
}

TEST_F(FixtureProfileTest, ScreenAndLibraryGetTheSameElements) {
  BuildExtendedFixtureProfile();
  viewHost.width = 2000;
  viewHost.height = 2870;  // 10 px per mm
  view.RebuildProfile(-1);
  const auto library = DrawToLibrary();
  ScreenRecorder screen;
  view.DrawProfile(&screen, true, true, true, true);
  const auto onScreen = ElementsOf(screen.ops, 10.0, 2870.0);
  ASSERT_EQ(onScreen.size(), library.size());
  for (std::size_t i = 0; i < library.size(); ++i) {
    ASSERT_EQ(onScreen[i].kind, library[i].kind) << i;
    EXPECT_EQ(onScreen[i].text, library[i].text) << i;
    ASSERT_EQ(onScreen[i].xy.size(), library[i].xy.size()) << i;
    for (std::size_t k = 0; k < library[i].xy.size(); ++k)
      EXPECT_NEAR(onScreen[i].xy[k], library[i].xy[k], 0.11) << i << " " << library[i].kind << " " << k;
  }
}

TEST_F(FixtureProfileTest, ScreenOverlaysComeAfterTheDrawingAndNeverReachTheLibrary) {
  BuildFullFixtureProfile();
  theApp.m_windowState.m_fixedLegend = 1;
  theApp.m_windowState.m_showProtectionZones = 1;
  view.OnInitialUpdate();
  ASSERT_TRUE(view.m_fixedLegendShown);
  ASSERT_TRUE(view.m_protectionZonesShown);
  ASSERT_EQ(view.m_protectionZones.size(), 1u);
  const auto library = DrawToLibrary();
  ScreenRecorder screen;
  view.DrawProfile(&screen, true, true, true, true);
  const auto end = std::find_if(screen.ops.begin(), screen.ops.end(), [](const ScreenOp& o) { return o.name == "end"; });
  ASSERT_NE(end, screen.ops.end());
  const std::vector<ScreenOp> drawing(screen.ops.begin(), end);
  const std::vector<ScreenOp> overlays(end, screen.ops.end());
  EXPECT_EQ(ElementsOf(drawing, 1.0, 0.0).size(), library.size());
  // The zone's two bands (closed outlines of 4 dotted red segments each) and the legend titles.
  int red = 0, segments = 0;
  for (const auto& op : overlays) {
    red += op.name == "pen" && op.colour == ScreenColour{255, 0, 0} && op.ints[0] == PEN_DOT;
    segments += op.name == "lineto";
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(segments, 8);
  int titles = 0;
  for (const auto& op : overlays) titles += op.name == "text";
  EXPECT_EQ(titles, static_cast<int>(std::count_if(view.m_legend.begin(), view.m_legend.end(),
                                                   [](const SKLADBA_LEGENDY& e) { return !e.text.empty(); })));
}

TEST_F(FixtureProfileTest, WithoutTheLegendOnlyTheSideCaptionIsDrawn) {
  BuildFixtureProfile();
  view.RebuildProfile(-1);
  DwgRecorder recorder;
  view.DrawProfile(nullptr, true, true, false, false);
  const auto elements = ElementsOf(recorder.calls());
  EXPECT_EQ(TextsOn(elements, "LEGENDA"), std::vector<std::string>{"Měřítko 1:200/100"});
  const auto caption = std::find_if(recorder.calls().begin(), recorder.calls().end(),
                                    [](const DwgCall& c) { return c.name == "TextSf" && c.layer == "LEGENDA"; });
  EXPECT_EQ(caption->values[1], 90.0);
  EXPECT_EQ(caption->x[0], 73.0);
}

TEST_F(FixtureProfileTest, AProfileWithoutExtentDrawsNothingAtAll) {
  auto& s = AddSewer("A");
  s.route->push_back(Route(12.5, 250));
  view.RebuildProfile(-1);
  EXPECT_EQ(view.m_xMin, 12.5);
  EXPECT_EQ(view.m_xMax, 12.5);
  DwgRecorder recorder;
  view.DrawProfile(nullptr, true, true, true, true);
  EXPECT_TRUE(recorder.calls().empty());
  ScreenRecorder screen;
  view.DrawProfile(&screen, true, true, true, true);
  EXPECT_TRUE(screen.ops.empty());
}

TEST_F(FixtureProfileTest, RebuildWithoutASelectedSewerKeepsThePicture) {
  BuildFixtureProfile();
  view.RebuildProfile(-1);
  const auto before = view.m_terrainLine.size();
  theApp.m_sewers[0].selected = 0;
  EXPECT_EQ(view.RebuildProfile(-1), 0);
  EXPECT_EQ(view.m_terrainLine.size(), before);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(FixtureProfileTest, ScalesAndOrigin) {
  auto& s = BuildFixtureProfile();
  s.drawing.m_scaleH = 500;
  s.drawing.m_scaleV = 50;
  view.RebuildProfile(-1);
  EXPECT_EQ(view.m_kx, 2.0);
  EXPECT_EQ(view.m_ky, 20.0);
  EXPECT_EQ(view.m_xOrigin, 80.0);
  s.drawing.m_scaleH = 0;  // a damaged block falls back to 1:200 instead of dividing by zero
  view.RebuildProfile(-1);
  EXPECT_EQ(view.m_kx, 5.0);
}
