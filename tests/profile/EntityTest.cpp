// The drawing device: the same operations on the screen (pixels, layer colours, fonts) and into
// the drawing library (shifted millimetres, one call per element).
#include "ProfileTestSupport.h"

using namespace profile_test;

// Runs CEntity against two devices: a ScreenRecorder passed as the screen, or a null screen, which
// sends the same call to the drawing library. Coordinates are not arguments. They go through the
// global arrays g_drawX and g_drawY, so a test fills these slots just before each draw call.
// Screen drawing also needs Begin first, because that is where the scale is taken.
class EntityTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    entity.SetClientSource([](int& w, int& h) {
      w = 800;
      h = 574;  // (297 - 10) x 2 pixels: scale 2 px per mm
      return true;
    });
    theApp.m_programFolder = "/opt/zelvar";
    SetDwgOutPath("/tmp/out.dwg");
  }
  // Fills the slots from index 0 and leaves the later ones as they were. Tests that need a radius,
  // an axis or an angle put it into slot 1 or 2 afterwards.
  void Points(std::initializer_list<std::pair<double, double>> points) {
    int i = 0;
    for (auto [x, y] : points) {
      g_drawX[i] = x;
      g_drawY[i] = y;
      ++i;
    }
  }
  CEntity entity;
  ScreenRecorder screen;
};

TEST_F(EntityTest, ScaleFollowsTheClientHeightTheSheetAndTheZoom) {
  EXPECT_DOUBLE_EQ(entity.ComputeScale(), 2.0);
  theApp.m_zoom = 2.0;
  EXPECT_DOUBLE_EQ(entity.ComputeScale(), 4.0);
  // Without a client source there is no height to scale from, and the result is 0 rather than a
  // division or a default.
  CEntity windowless;
  EXPECT_EQ(windowless.ComputeScale(), 0.0);
}

TEST_F(EntityTest, ScreenPointsArePixelsWithYDown) {
  entity.Begin(&screen);
  Points({{10, 0}, {20, 287}});
  entity.DrawPolyline(&screen, LAYER_POTRUBI, 2);
  const auto& ops = screen.ops;
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(ops[ops.size() - 2].name, "moveto");
  // Pixel y is 574 - 2 x y, so y = 0 mm lands on the bottom edge at 574 and y = 287 mm on the top
  // edge at 0.
  EXPECT_EQ(ops[ops.size() - 2].ints, (std::vector<int>{20, 574}));
  EXPECT_EQ(ops.back().ints, (std::vector<int>{40, 0}));
  // A zoom change takes effect at the next Begin.
  theApp.m_zoom = 2.0;
  Points({{10, 0}});
  entity.TransformPoints(&screen, 1);
  // Still 10 x 2, the scale stored by the earlier Begin. TransformPoints writes the pixels back
  // into the same arrays, so the millimetres have to be entered again before the next conversion.
  EXPECT_EQ(g_drawX[0], 20.0);
  entity.Begin(&screen);
  Points({{10, 0}});
  entity.TransformPoints(&screen, 1);
  EXPECT_EQ(g_drawX[0], 40.0);
  EXPECT_EQ(g_drawY[0], 574.0 * 2);
}

TEST_F(EntityTest, LayerColoursByBackground) {
  theApp.m_layers[0].colour = 7;
  theApp.m_layers[1].colour = 255;
  struct Case {
    int scheme;
    // Colours 7 and 255 differ only in scheme 1, where 7 turns black and 255 stays white. Scheme 0
    // draws both black and scheme 2 both white.
    ScreenColour seven, white;
  } cases[] = {{0, {0, 0, 0}, {0, 0, 0}}, {1, {0, 0, 0}, {255, 255, 255}}, {2, {255, 255, 255}, {255, 255, 255}}};
  for (const auto& c : cases) {
    theApp.m_programParams.m_background = c.scheme;
    EXPECT_EQ(CEntity::LayerColour(0), c.seven) << c.scheme;
    EXPECT_EQ(CEntity::LayerColour(1), c.white) << c.scheme;
  }
  theApp.m_layers[2].colour = 1;
  theApp.NormalizeLayerColours();
  EXPECT_EQ(CEntity::LayerColour(2), (ScreenColour{255, 0, 0}));
}

TEST_F(EntityTest, PenStylesOfTheLineTypes) {
  // The position in the array is the line type number. Several types share one pen, so a type
  // cannot be recovered from its pen style.
  const ScreenPenStyle expected[] = {PEN_SOLID, PEN_DASHDOTDOT, PEN_DASHDOT, PEN_DASHDOT, PEN_DASH,
                                     PEN_DASHDOTDOT, PEN_DOT, PEN_DASH, PEN_DASHDOTDOT, PEN_SOLID};
  for (int t = 0; t < 10; ++t) EXPECT_EQ(CEntity::PenStyleOfLineType(t), expected[t]) << t;
}

TEST_F(EntityTest, SemicolonsBecomeBarsInTheCallersTextOnBothDevices) {
  entity.Begin(&screen);
  // DrawText takes the string by reference and edits it, so a caller that needs the semicolons
  // later must pass a copy.
  std::string text = "a;b;c";
  Points({{1, 1}});
  entity.DrawText(&screen, LAYER_LEGENDA, text);
  EXPECT_EQ(text, "a|b|c");
  EXPECT_EQ(screen.ops.back().text, "a|b|c");

  DwgRecorder recorder;
  std::string other = "x;y";
  Points({{1, 1}});
  entity.DrawText(nullptr, LAYER_LEGENDA, other);
  EXPECT_EQ(other, "x|y");
  ASSERT_EQ(recorder.calls().size(), 1u);
  EXPECT_EQ(recorder.calls()[0].texts[0], "x|y");
}

TEST_F(EntityTest, EmptyTextsDrawNothing) {
  DwgRecorder recorder;
  std::string empty;
  entity.DrawText(nullptr, LAYER_LEGENDA, empty);
  entity.DrawTextVertical(nullptr, LAYER_LEGENDA, empty);
  entity.DrawTextLabelSmall(nullptr, empty);
  EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(EntityTest, QuadsAreSolidsInTheDrawingAndPolygonsOnTheScreen) {
  entity.Begin(&screen);
  // The corners go in pairs, the lower two and then the upper two, not around the outline.
  Points({{0, 0}, {10, 0}, {0, 10}, {10, 10}});
  entity.DrawQuad(&screen, LAYER_SACHTY_R);
  EXPECT_EQ(screen.ops.back().name, "polygon");
  // 0, 1, 3, 2: the solid's crossed corners become an outline.
  EXPECT_EQ(screen.ops.back().ints, (std::vector<int>{0, 574, 20, 574, 20, 554, 0, 554}));

  DwgRecorder recorder;
  Points({{0, 0}, {10, 0}, {0, 10}, {10, 10}});
  entity.DrawQuad(nullptr, LAYER_SACHTY_R);
  ASSERT_EQ(recorder.calls().size(), 1u);
  EXPECT_EQ(recorder.calls()[0].name, "Deska");
  // The library receives the corners in their stored order 0, 1, 2, 3 and in millimetres; only the
  // screen swaps the last two.
  EXPECT_EQ(recorder.calls()[0].x, (std::vector<double>{0, 10, 0, 10}));
  EXPECT_EQ(recorder.calls()[0].y, (std::vector<double>{0, 0, 10, 10}));
}

TEST_F(EntityTest, TheDrawingOpensWithItsTablesAndClosesOnTheTarget) {
  DwgRecorder recorder;
  theApp.m_programParams.m_dwgMonochrome = 1;
  entity.Begin(nullptr);
  entity.End(nullptr);
  const auto& calls = recorder.calls();
  // Index 0 is the header, 1 to 34 are the layers and 35 to 39 the closing five, 40 calls in all.
  ASSERT_EQ(calls.size(), 1u + 34u + 5u);
  EXPECT_EQ(calls[0].name, "Hlavicka");
  EXPECT_EQ(calls[0].texts[0], CEntity::ScratchPath());
  // In this user's work folder (the program folder may be read-only), one per running program.
  EXPECT_EQ(calls[0].texts[0].rfind(platform::UserWorkFolder() + "/trx_5.", 0), 0u);
  // The prefix check above would also accept the plain name, so this line makes sure that
  // something more stands between the prefix and the extension.
  EXPECT_NE(calls[0].texts[0], platform::UserWorkFolder() + "/trx_5.crt");
  for (int i = 0; i < 34; ++i) {
    EXPECT_EQ(calls[1 + i].name, "Hladina");
    EXPECT_EQ(calls[1 + i].layer, kLayerNames[i]);
    EXPECT_EQ(calls[1 + i].ints, (std::vector<int>{64, 7, theApp.m_layers[i].lineType}));
  }
  EXPECT_EQ(calls[35].name, "Pohled");
  EXPECT_EQ(calls[35].values, (std::vector<double>{180, 150, 300}));
  EXPECT_EQ(calls[36].name, "MeritkoTC");
  EXPECT_EQ(calls[36].values, (std::vector<double>{10}));
  EXPECT_EQ(calls[37].name, "Font");
  EXPECT_EQ(calls[37].texts[0], "romans.shx");
  EXPECT_EQ(calls[38].name, "TextovyStyl");
  EXPECT_EQ(calls[38].texts, (std::vector<std::string>{"STYL_TRX", "romans.shx"}));
  EXPECT_EQ(calls[39].name, "ZavriCRT");
  // The target path appears only in the closing call; the header was opened on the scratch path.
  EXPECT_EQ(calls[39].texts[0], "/tmp/out.dwg");
}

TEST_F(EntityTest, OffsetsMovePointsButNeverSizesOrAngles) {
  DwgRecorder recorder;
  entity.m_dwgOffsetX = 1000;
  entity.m_dwgOffsetY = 50;
  // Slot 0 is the centre and x[1] the radius. With the offsets 1000 and 50 the centre becomes
  // (1010, 70), while the radius stays 3.
  Points({{10, 20}, {3, 0}});
  entity.DrawCircle(nullptr, LAYER_ROVINA_O);
  Points({{10, 20}});
  g_drawX[1] = 4;
  g_drawX[2] = 2;
  entity.DrawEllipse(nullptr, LAYER_OBJEKTY_L);
  Points({{10, 20}});
  std::string text = "T";
  entity.DrawTextVertical(nullptr, LAYER_KOTY_S, text);
  Points({{10, 20}});
  // The small label reads its height from x[1], its width factor from x[2] and its angle from
  // y[1]; the library gets them as height, angle, factor.
  g_drawX[1] = 1.8;
  g_drawX[2] = 0.6;
  g_drawY[1] = 0;
  entity.DrawTextLabelSmall(nullptr, text);
  Points({{10, 20}, {30, 40}});
  entity.DrawLineEx(nullptr, 6);
  const auto& c = recorder.calls();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].name, "Kruznice");
  EXPECT_EQ(c[0].x[0], 1010);
  EXPECT_EQ(c[0].y[0], 70);
  EXPECT_EQ(c[0].values[0], 3);
  EXPECT_EQ(c[1].name, "Elipsa");
  EXPECT_EQ(c[1].x[0], 1010);
  EXPECT_EQ(c[1].values, (std::vector<double>{4, 2}));
  EXPECT_EQ(c[2].name, "TextSf");
  EXPECT_EQ(c[2].layer, "KOTY_S");
  EXPECT_EQ(c[2].x[0], 1010);
  EXPECT_EQ(c[2].values, (std::vector<double>{2.5, 90, 0.8}));
  EXPECT_EQ(c[3].layer, "TABULKY_T");
  EXPECT_EQ(c[3].values, (std::vector<double>{1.8, 0, 0.6}));
  EXPECT_EQ(c[4].name, "UseckaEx");
  EXPECT_EQ(c[4].layer, "OBJEKTY_L");
  EXPECT_EQ(c[4].ints, (std::vector<int>{2, theApp.m_layers[LAYER_OBJEKTY_L].colour, 6}));
  EXPECT_EQ(c[4].x, (std::vector<double>{1010, 1030}));
  // Line type 6 travels only in the call itself. The layer's own type must remain 0, or later
  // elements on that layer would change too.
  EXPECT_EQ(theApp.m_layers[LAYER_OBJEKTY_L].lineType, 0);
}

TEST_F(EntityTest, AnEllipseWithoutSizeIsLeftOutOfTheDrawing) {
  DwgRecorder recorder;
  Points({{10, 20}});
  g_drawX[1] = 4;
  // One zero half-axis is enough to drop the ellipse, even though the other is 4.
  g_drawX[2] = 0;
  entity.DrawEllipse(nullptr, LAYER_OBJEKTY_L);
  EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(EntityTest, LibraryTextsAreWindows1250AndFitAScratchLine) {
  DwgRecorder recorder;
  std::string text = "Šachta ";
  // 7 + 40 x 9 = 367 characters, one byte each in Windows-1250, which is more than the limit, so
  // the text is cut to exactly that limit.
  for (int i = 0; i < 40; ++i) text += "žluťoučký";
  Points({{0, 0}});
  entity.DrawText(nullptr, LAYER_LEGENDA, text);
  ASSERT_EQ(recorder.calls().size(), 1u);
  const std::string& sent = recorder.calls()[0].texts[0];
  EXPECT_EQ(sent.size(), kDwgMaxTextBytes);
  EXPECT_EQ(static_cast<unsigned char>(sent[0]), 0x8A);  // Š in Windows-1250
  // Seven bytes cover six letters, because Š takes two bytes in UTF-8.
  EXPECT_EQ(recorder.calls()[0].TextUtf8().substr(0, 7), "Šachta");
}

TEST_F(EntityTest, ScreenFontsOfTheFourTextKinds) {
  entity.Begin(&screen);
  // The cast drops the fraction: 2.0 x 2.5 x 1.5 = 7.5 gives a height of 7 pixels.
  EXPECT_EQ(entity.m_fonts[0].height, static_cast<int>(2.0 * 2.5 * 1.5));
  EXPECT_EQ(entity.m_fonts[0].width, static_cast<int>(2.0 * 2.5 * 1.5 * 0.8 * 0.5));
  EXPECT_EQ(entity.m_fonts[1].escapement, 900);
  EXPECT_EQ(entity.m_fonts[2].height, static_cast<int>(2.0 * 4.0 * 1.5));
  EXPECT_EQ(entity.m_fonts[3].escapement, 900);
  EXPECT_EQ(entity.m_fonts[0].face, "Arial");
  EXPECT_EQ(entity.m_fonts[0].charSet, 238);
  std::string text = "x";
  Points({{0, 0}});
  // The angle is given in degrees, while the font's escapement counts tenths of a degree, so 45
  // becomes 450.
  g_drawY[1] = 45;
  entity.DrawTextLabelLarge(&screen, text);
  // Searched from the end, to find the font selected last and not one left from an earlier
  // operation.
  const auto font = std::find_if(screen.ops.rbegin(), screen.ops.rend(), [](const ScreenOp& o) { return o.name == "font"; });
  ASSERT_NE(font, screen.ops.rend());
  EXPECT_EQ(font->font.escapement, 450);
}

TEST_F(EntityTest, NothingGoesToALibraryThatIsNotBound) {
  // With the binding reset, all three calls below must simply return. Reaching the end without a
  // crash is the whole check.
  ResetDwgBinding();
  Points({{0, 0}, {1, 1}});
  entity.DrawPolyline(nullptr, 0, 2);  // must not call through a null pointer
  entity.Begin(nullptr);
  entity.End(nullptr);
  SUCCEED();
}
