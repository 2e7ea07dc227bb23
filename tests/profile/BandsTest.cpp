// The tabulated bands: cells between objects, merging, lengths, footnotes and fitting.
#include "ProfileTestSupport.h"

using namespace profile_test;

class BandsTest : public ProfileTest {
 protected:
  void Scale(double xMin, double xMax, double kx = 1.0) {
    view.m_xMin = xMin;
    view.m_xMax = xMax;
    view.m_kx = kx;
    view.m_xOrigin = 80.0 - kx * xMin;
    view.m_charWidth = 2.0;
  }
  SKLADBA_RADKU_TABULKY& Stretch(int slot) {
    double y = 5.0;
    view.BuildStretchBand(view.Band(slot), slot, view.m_xOrigin, y, -1);
    return view.Band(slot);
  }
  SKLADBA_RADKU_TABULKY& Station(int slot) {
    double y = 280.0;
    view.BuildStationBand(view.Band(slot), slot, view.m_xOrigin, y, -1);
    return view.Band(slot);
  }
  static SKLADBA_SACHTA Pipe(const std::string& name, double station, double outflow, int dn, const char* material) {
    auto p = Manhole(name, station, outflow, 0, dn);
    platform::SetFixedText(p.material, material);
    return p;
  }
};

TEST_F(BandsTest, EqualNeighbouringCellsMergeAndTheirRoundedLengthsAddUp) {
  auto& s = AddSewer("A");
  *s.points = {Pipe("Š1", 0, 100, 300, "PVC"), Pipe("Š2", 40.004, 100.4, 300, "PVC"), Pipe("Š3", 80.008, 100.8, 300, "PVC")};
  Scale(0, 80.008);
  const auto& band = Stretch(4);
  ASSERT_EQ(band.texts.size(), 1u);
  EXPECT_EQ(band.texts[0], "DN300-PVC-80.01");
  EXPECT_EQ(band.lines.size(), 1u);
  EXPECT_EQ(band.lines[0].x1, 80.0 + 80.008);

  (*s.points)[2].dn = 400;
  const auto& split = Stretch(4);
  EXPECT_EQ(split.texts, (std::vector<std::string>{"DN300-PVC-40.00", "DN400-PVC-40.01"}));
}

TEST_F(BandsTest, DiameterLabelStyles) {
  auto& s = AddSewer("A");
  *s.points = {Pipe("Š1", 0, 100, 300, ""), Pipe("Š2", 40, 100.4, 300, "")};
  Scale(0, 40);
  const char* expected[] = {"DN300-40.00", "D300-40.00", "300-40.00", ""};
  for (int style = 0; style < 4; ++style) {
    s.drawing.m_diameterLabelStyle = style;
    EXPECT_EQ(Stretch(4).texts[0], expected[style]) << style;
  }
}

TEST_F(BandsTest, AHouseConnectionBetweenManholesStartsNoCellButAFirstOneDoes) {
  auto& s = AddSewer("A");
  auto connection = Point(KIND_CONNECTION, "p", 20, 0);
  *s.points = {connection, Pipe("Š1", 30, 100, 300, "PVC"), Point(KIND_CONNECTION, "q", 50, 0),
               Pipe("Š2", 80, 100.5, 300, "PVC")};
  Scale(20, 80);
  s.drawing.m_diameterLabelStyle = 3;
  (*s.points)[3].dn = 0;
  platform::SetFixedText((*s.points)[3].material, "PE");
  const auto& band = Stretch(4);
  ASSERT_EQ(band.texts.size(), 2u);
  EXPECT_EQ(band.texts[0], "PVC-10.00");
  EXPECT_EQ(band.texts[1], "PE-50.00");
  EXPECT_EQ(band.anchors[1].x, 80.0 + 10.0 + 1.25);
}

TEST_F(BandsTest, ATankHasACellOfItsOwnInThePipeAndDistanceBands) {
  auto& s = AddSewer("A");
  auto tank = Pipe("N", 50, 100.5, 300, "PVC");
  tank.kind = KIND_TANK;
  tank.inflowLevel = 100.5;
  tank.tankE = 2;
  tank.tankF = 3;
  tank.tankG = 1;
  *s.points = {Pipe("Š1", 0, 100, 300, "PVC"), tank, Pipe("Š2", 100, 101, 300, "PVC")};
  Scale(0, 100);
  const auto& pipe = Stretch(4);
  ASSERT_EQ(pipe.lines.size(), 3u);
  EXPECT_EQ(pipe.lines[0].x1, 80.0 + 50);
  EXPECT_EQ(pipe.lines[1].x1, 80.0 + 56);
  EXPECT_EQ(pipe.lines[2].x1, 80.0 + 100);
  EXPECT_EQ(pipe.texts[1], "");  // the tank's own cell carries no pipe
  const auto& distances = Station(3);
  EXPECT_EQ(distances.texts, (std::vector<std::string>{"50.00", "6.00", "44.00"}));
}

TEST_F(BandsTest, TheTankLengthFlagAloneSendsTheTanksOwnLengthToTheTable) {
  auto& s = AddSewer("A");
  auto tank = Pipe("N", 50, 100.5, 300, "PVC");
  tank.kind = KIND_TANK;
  tank.tankE = 2;
  tank.tankF = 3;
  tank.tankG = 1;
  *s.points = {Pipe("Š1", 0, 100, 300, "PVC"), tank, Pipe("Š2", 100, 101, 300, "PVC")};
  Scale(0, 100);
  // The tank's distance flag belongs to the reach that ends at the tank, not to its length.
  (*s.points)[1].distanceMark = u'X';
  view.m_footnotes.clear();
  EXPECT_EQ(Station(3).texts, (std::vector<std::string>{"(1)", "6.00", "44.00"}));
  EXPECT_EQ(view.m_footnotes, (std::vector<std::string>{"50.00"}));
  (*s.points)[1].distanceMark = 0;
  (*s.points)[1].tankLengthMark = u'X';
  view.m_footnotes.clear();
  EXPECT_EQ(Station(3).texts, (std::vector<std::string>{"50.00", "(1)", "44.00"}));
  EXPECT_EQ(view.m_footnotes, (std::vector<std::string>{"6.00"}));
}

TEST_F(BandsTest, FlowsAndSlopes) {
  auto& s = AddSewer("A");
  auto a = Pipe("Š1", 0, 100, 300, "");
  auto b = Pipe("Š2", 100, 100.5, 300, "");
  b.actualFlow = 12.5;
  b.capacityFlow = 73.15;
  b.capacityVelocity = 1.035;
  *s.points = {a, b};
  Scale(0, 100);
  EXPECT_EQ(Stretch(8).texts[0], "12.5-?");
  (*s.points)[1].actualVelocity = 0.8;
  EXPECT_EQ(Stretch(8).texts[0], "12.5-0.80");
  EXPECT_EQ(Stretch(7).texts[0], "73.2-1.03");  // printf rounding of 73.15 and 1.035
  EXPECT_EQ(Stretch(5).texts[0], "5.0-100.00");
  theApp.m_programParams.m_slopeDecimals = 1;
  EXPECT_EQ(Stretch(5).texts[0], "5.00-100.00");
  (*s.points)[1].capacityVelocity = 0;
  EXPECT_EQ(Stretch(7).texts[0], "");
}

TEST_F(BandsTest, StationBandCellsEndAtTheirEntries) {
  auto& s = AddSewer("A");
  auto a = ZeroRecord<SKLADBA_KATASTR>();
  a.station = 30;
  platform::SetFixedText(a.text, "A");
  auto b = a;
  b.station = 90;
  platform::SetFixedText(b.text, "B");
  *s.cadastres = {a, b};
  *s.route = {Route(0, 250), Route(100, 250)};
  Scale(0, 100, 2.0);
  const auto& band = Station(0);
  ASSERT_EQ(band.texts, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(band.anchors[0].x, 80.0 + 1.25);
  EXPECT_EQ(band.anchors[1].x, 80.0 + 60.0 + 1.25);
  EXPECT_EQ(band.lines[0].x1, 140.0);
  EXPECT_EQ(band.lines[1].x1, 260.0);
  EXPECT_EQ(band.frame[1].x, 280.0);
  EXPECT_EQ(view.m_tableRight, 280.0);
}

TEST_F(BandsTest, FlaggedTextsBecomeNumberedFootnotes) {
  auto& s = AddSewer("A");
  auto a = ZeroRecord<SKLADBA_KATASTR>();
  a.station = 30;
  a.tableMark = u'X';
  platform::SetFixedText(a.text, "Dlouhý název katastru");
  *s.cadastres = {a};
  auto m = Pipe("Š2", 100, 100.5, 300, "");
  platform::SetFixedText(m.bedding, "pískové lože");
  m.beddingNote = u'X';
  *s.points = {Pipe("Š1", 0, 100, 300, ""), m};
  Scale(0, 100);
  view.m_footnotes.clear();
  EXPECT_EQ(Station(0).texts[0], "(1)");
  EXPECT_EQ(Stretch(6).texts[0], "(2)");
  EXPECT_EQ(view.m_footnotes, (std::vector<std::string>{"Dlouhý název katastru", "pískové lože"}));
}

TEST_F(BandsTest, ADisabledBandIsEmpty) {
  auto& s = AddSewer("A");
  *s.points = {Pipe("Š1", 0, 100, 300, "PVC"), Pipe("Š2", 40, 100.4, 300, "PVC")};
  s.drawing.m_bandEnabled[4] = 0;
  Scale(0, 40);
  double y = 5.0;
  view.BuildStretchBand(view.m_bandPipe, 4, view.m_xOrigin, y, -1);
  EXPECT_EQ(y, 5.0);
  EXPECT_TRUE(view.m_bandPipe.texts.empty());
  EXPECT_EQ(view.m_bandPipe.enabled, 0);
}

TEST_F(BandsTest, OverlappingTextsSpreadInHeightOrNarrow) {
  auto& s = AddSewer("A");
  *s.points = {Pipe("Š1", 0, 100, 300, "PVC"), Pipe("Š2", 4, 100.4, 400, "PVC"), Pipe("Š3", 8, 100.8, 500, "PVC"),
               Pipe("Š4", 12, 101, 600, "PVC"), Pipe("Š5", 100, 102, 700, "PVC")};
  Scale(0, 100);
  const double h = 2.5;
  theApp.m_programParams.m_textOverlapMode = 1;
  const auto& spread = Stretch(4);
  ASSERT_EQ(spread.anchors.size(), 4u);
  const double base = 5.0 + 0.5 * h;
  // A run of overlapping texts alternates down and up.
  EXPECT_EQ(spread.anchors[0].y, base - 0.5 * h);
  EXPECT_EQ(spread.anchors[1].y, base + 0.5 * h);
  EXPECT_EQ(spread.anchors[2].y, base - 0.5 * h);
  EXPECT_EQ(spread.anchors[3].y, base + 0.5 * h);

  theApp.m_programParams.m_textOverlapMode = 2;
  const auto& narrow = Stretch(4);
  ASSERT_EQ(narrow.widthFactors.size(), 4u);
  EXPECT_LT(narrow.widthFactors[0], 0.8);
  EXPECT_EQ(narrow.widthFactors[3], 0.8);
  EXPECT_EQ(narrow.textHeights, (std::vector<double>(4, h)));
}
