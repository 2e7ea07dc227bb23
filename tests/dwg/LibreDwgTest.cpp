// An independent reader, LibreDWG, reads a drawing with every kind of element the program draws
// and sees the coordinates that were drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"
#include "dwg/Scratch.h"
#include "platform/Text.h"

using dwgtest::Drawing;
using dwgtest::Json;

namespace {

// Draws through the library, closes the drawing to a DWG and reads it back with LibreDWG, so that
// both the file's structure and its values are judged by code that shares nothing with the writer.
// Larger drawings also go through ReadDwg, which reports structural problems and gives access to
// the raw header. Values pass through the scratch file with six decimals on their way, which is
// why angles are compared with a tolerance and short decimals exactly. OfType keeps the reader's
// order, and the tests count on that being the order of drawing.
std::vector<Json> OfType(const testing_support::DwgReadBack& r, const std::string& type) {
  std::vector<Json> out;
  for (const Json& e : r.entities)
    if (e["type"].Str() == type) out.push_back(e);
  return out;
}

TEST(LibreDwg, ReadsEveryKindOfElementWithItsCoordinates) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  Hladina("TEREN_L", 64, 3, 2);
  Hladina("SACHTY_T", 64, 1, 0);
  d.X[0] = 180, d.Y[0] = 150, d.X[1] = 300;
  Pohled();
  d.X[0] = 10;
  MeritkoTC();
  Font("romans.shx");
  TextovyStyl("PISMO", "romans.shx");
  // The arrays hold the input of whichever call comes next, so they are filled again before each
  // element that needs other points.
  d.X[0] = 1, d.Y[0] = 2, d.X[1] = 3, d.Y[1] = 4;
  Usecka("TEREN_L", 2);
  d.X[0] = 5, d.Y[0] = 6, d.X[1] = 7, d.Y[1] = 8;
  UseckaEx("TEREN_L", 2, 24, 4);
  d.X[0] = 10, d.Y[0] = 20, d.X[1] = 2.5;
  Kruznice("SACHTY_T");
  d.X[0] = 0, d.Y[0] = 0, d.X[1] = 2, d.Y[1] = 2, d.X[2] = -3, d.Y[2] = 0;
  Oblouk("TEREN_L");
  // The drawing calls take Windows-1250 text, while the reader returns UTF-8; the check below
  // therefore compares with the unconverted literal.
  const std::string czech = platform::Utf8ToCp1250("Šachta Š1 – Příliš žluťoučký kůň");
  // Height 2.5 and a rotation of 90 degrees, which the reader gives back in radians as 1.570796.
  d.X[0] = 30, d.Y[0] = 40, d.X[1] = 2.5, d.Y[1] = 90, d.X[2] = 0.8;
  TextSf("SACHTY_T", czech.c_str(), "PISMO");
  d.X[0] = 0, d.Y[0] = 0, d.X[1] = 4, d.Y[1] = 0, d.X[2] = 4, d.Y[2] = 3, d.X[3] = 0, d.Y[3] = 3;
  Deska("TEREN_L", 4);
  Deska("TEREN_L", 3);
  const double w = 0.35;
  // The four corners set for Deska are still in the arrays and become the vertices of this
  // polyline.
  KrivkaOrtho("TEREN_L", &w, 4);
  d.X[0] = 100, d.Y[0] = 100;
  // From here to KonecBloku the elements go into the block's definition and not into the model
  // space.
  ZacatekBloku("ZNACKA");
  d.X[0] = 0, d.Y[0] = 0, d.X[1] = 1, d.Y[1] = 1;
  Usecka("0", 2);
  d.X[0] = 0, d.Y[0] = 0;
  AtributEx("0", "", "CISLO", "Cislo");
  KonecBloku();
  // Insertion point (50, 60) and scale 2. Both inserts below use these values.
  d.X[0] = 50, d.Y[0] = 60, d.X[1] = 2, d.Y[1] = 2, d.X[2] = 0;
  Blok("SACHTY_T", "ZNACKA");
  // An insert with values takes three steps in this order: BlokAtr opens it, HodnotaAtr adds a
  // value by its tag, and KonecHodnotAtr closes it under the same block name.
  BlokAtr("SACHTY_T", "ZNACKA");
  HodnotaAtr("CISLO", "42");
  KonecHodnotAtr("ZNACKA");
  ASSERT_EQ(d.Close(), 1);

  const auto r = testing_support::ReadBackDwg(d.Path("out.dwg"));
  // The reader's presence is settled first, because without it there are no results to compare.
  ZELVAR_REQUIRE_READER(r.available, "LibreDWG");
  ASSERT_TRUE(r.finished);
  ASSERT_TRUE(r.problems.empty()) << testing_support::ProblemsOf(r);
  // at() throws when the table is absent, which fails the test as well.
  const auto& layers = r.tables.at("LAYER");
  EXPECT_NE(std::find(layers.begin(), layers.end(), "TEREN_L"), layers.end());
  const auto& styles = r.tables.at("STYLE");
  EXPECT_NE(std::find(styles.begin(), styles.end(), "PISMO"), styles.end());
  const auto& blocks = r.tables.at("BLOCK_RECORD");
  EXPECT_NE(std::find(blocks.begin(), blocks.end(), "ZNACKA"), blocks.end());
  const auto& ltypes = r.tables.at("LTYPE");
  EXPECT_NE(std::find(ltypes.begin(), ltypes.end(), "DASHED"), ltypes.end());

  const auto lines = OfType(r, "LINE");
  // Usecka was called twice and UseckaEx once, but the line inside ZNACKA belongs to the block and
  // is not among these entities.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["startPoint"]["x"].Num(), 1);
  EXPECT_EQ(lines[0]["endPoint"]["y"].Num(), 4);
  EXPECT_EQ(lines[1]["startPoint"]["x"].Num(), 5);
  const auto circles = OfType(r, "CIRCLE");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]["center"]["y"].Num(), 20);
  EXPECT_EQ(circles[0]["radius"].Num(), 2.5);
  const auto arcs = OfType(r, "ARC");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0]["radius"].Num(), 3);
  // The start point (2, 2) lies at 45 degrees from the centre, and the radius 3 above is the
  // distance of the third point.
  EXPECT_NEAR(arcs[0]["startAngle"].Num(), 0.785398, 1e-6);
  const auto texts = OfType(r, "TEXT");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]["text"].Str(), "Šachta Š1 – Příliš žluťoučký kůň");
  EXPECT_EQ(texts[0]["startPoint"]["x"].Num(), 30);
  EXPECT_EQ(texts[0]["textHeight"].Num(), 2.5);
  EXPECT_NEAR(texts[0]["rotation"].Num(), 1.570796, 1e-6);
  const auto solids = OfType(r, "SOLID");
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0]["corner3"]["x"].Num(), 4);
  EXPECT_EQ(solids[1]["corner4"]["y"].Num(), 3);  // three points: the third repeats
  const auto polylines = OfType(r, "POLYLINE2D");
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(polylines[0]["vertices"].Size(), 4u);
  EXPECT_EQ(polylines[0]["vertices"][2]["x"].Num(), 4);
  EXPECT_EQ(polylines[0]["vertices"][2]["y"].Num(), 3);
  EXPECT_NEAR(polylines[0]["startWidth"].Num(), 0.35, 1e-6);
  const auto inserts = OfType(r, "INSERT");
  // Blok and BlokAtr both come out as INSERT, the one without values first.
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0]["insertionPoint"]["x"].Num(), 50);
  EXPECT_EQ(inserts[0]["xScale"].Num(), 2);
  EXPECT_EQ(inserts[1]["insertionPoint"]["y"].Num(), 60);
}

TEST(LibreDwg, ReadsPolylineArcsWithTheirBulge) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  const double w = 0.5;
  d.X[0] = 10, d.Y[0] = 5, d.X[1] = 7, d.Y[1] = 5, d.X[2] = 13, d.Y[2] = 5;
  KrivkaArc("0", &w);
  d.X[0] = 30, d.Y[0] = 30, d.X[1] = 2;
  Prsten("0", &w);
  ASSERT_EQ(d.Close(), 1);
  const auto r = testing_support::ReadBackDwg(d.Path("out.dwg"));
  ZELVAR_REQUIRE_READER(r.available, "LibreDWG");
  ASSERT_TRUE(r.problems.empty()) << testing_support::ProblemsOf(r);
  const auto polylines = OfType(r, "POLYLINE2D");
  // An arc and a ring are both stored as polylines, in the order they were drawn.
  ASSERT_EQ(polylines.size(), 2u);
  ASSERT_EQ(polylines[0]["vertices"].Size(), 2u);
  EXPECT_EQ(polylines[0]["vertices"][0]["x"].Num(), 7);
  EXPECT_EQ(polylines[0]["vertices"][1]["x"].Num(), 13);
  // The bulge sits on the vertex where the arc begins. Here that is (7, 5), and the half circle
  // gives 1.
  EXPECT_EQ(polylines[0]["vertices"][0]["bulge"].Num(), 1);
  EXPECT_EQ(polylines[0]["vertices"][0]["startWidth"].Num(), 0.5);
}

TEST(LibreDwg, ReadsThreeDimensionalElements) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  // The 3D calls take their heights from the Z array, which the 2D tests leave at zero.
  d.X[0] = 1, d.Y[0] = 2, d.Z[0] = 3, d.X[1] = 4, d.Y[1] = 5, d.Z[1] = 6;
  Usecka3d("0", 2);
  d.X[0] = 0, d.Y[0] = 0, d.Z[0] = 0, d.X[1] = 1, d.Y[1] = 0, d.Z[1] = 0;
  d.X[2] = 1, d.Y[2] = 1, d.Z[2] = 1, d.X[3] = 0, d.Y[3] = 1, d.Z[3] = 1;
  Face3d("0");
  // Entry 0 is the centre and X[1] the radius.
  d.X[0] = 5, d.Y[0] = 6, d.Z[0] = 7, d.X[1] = 1;
  Kruznice3d("0");
  ASSERT_EQ(d.Close(), 1);
  const auto r = testing_support::ReadBackDwg(d.Path("out.dwg"));
  ZELVAR_REQUIRE_READER(r.available, "LibreDWG");
  ASSERT_TRUE(r.problems.empty()) << testing_support::ProblemsOf(r);
  const auto lines = OfType(r, "LINE");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["endPoint"]["z"].Num(), 6);
  const auto faces = OfType(r, "3DFACE");
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0]["corner3"]["z"].Num(), 1);
  const auto circles = OfType(r, "CIRCLE");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]["center"]["x"].Num(), 5);
}

}  // namespace

namespace {

// Every export of the library in one drawing: blocks nested three deep with attributes, inserts
// with attribute values, hatching, arcs, rings, every alignment of TextAlign and Czech texts.
// LibreDWG reads it cleanly and finds what the scratch file asked for, and what is counted here
// by hand.
TEST(LibreDwg, ReadsADrawingOfEveryExport) {
  // Collects the names of the exports used, so that the end of the test can show that none was
  // left out.
  std::set<std::string> called;
// The comma operator notes the name and then yields the call's own result, so CALL can also stand
// inside ASSERT_EQ.
#define CALL(fn, ...) (called.insert(#fn), fn(__VA_ARGS__))
  Drawing d;
  called.insert("DwgSetWarningHandler");  // the drawing's warning receiver
  ASSERT_EQ(CALL(Hlavicka, d.ScratchPath().c_str(), d.X, d.Y, d.Z), 1);
  CALL(Hladina, "TEREN_L", 64, 3, 2);
  CALL(Hladina, "SACHTY_T", 64, 1, 0);
  // P changes only the entries it lists. Every other entry keeps what an earlier step left there,
  // so inserting or moving a step can alter the input of the calls after it.
  P(d, {180, 300}, {150});
  CALL(Pohled);
  P(d, {10});
  CALL(MeritkoTC);
  CALL(Font, "romans.shx");
  CALL(TextovyStyl, "PISMO", "romans.shx");
  P(d, {5}, {5});
  CALL(ReferencniBod);

  const std::string czech = platform::Utf8ToCp1250("Šachta Š1 – příliš žluťoučký kůň úpěl ďábelské ódy");
  const std::string czech2 = platform::Utf8ToCp1250("Stoka ČŘ-ěščřžýáíé");
  // Blocks nested three deep; the outer one has attribute definitions of every kind.
  P(d, {0}, {0});
  CALL(ZacatekBloku, "UROVEN1");
  P(d, {0, 1}, {0, 1});
  CALL(Usecka, "0", 2);
  P(d, {0}, {0});
  // UROVEN2 is opened while UROVEN1 is still open, and KonecBloku closes the innermost one. Each
  // block is inserted only after its own definition has ended.
  CALL(ZacatekBloku, "UROVEN2");
  P(d, {0, 0.5}, {0});
  CALL(Kruznice, "0");
  P(d, {0}, {0});
  CALL(ZacatekBloku, "UROVEN3");
  P(d, {0, 1, 0.8}, {0, 0});
  CALL(TextSf, "0", czech2.c_str(), "PISMO");
  CALL(KonecBloku);
  P(d, {1, 1, 1}, {1, 1, 0});
  CALL(Blok, "0", "UROVEN3");
  CALL(KonecBloku);
  P(d, {2, 1, 1}, {2, 1, 0});
  CALL(Blok, "0", "UROVEN2");
  P(d, {0, 2.5, 0.8}, {0, 0, 0});
  // Each of these five calls makes one attribute definition, the ATTDEF count of 5 expected below.
  CALL(Atribut, "0", "", "CISLO");
  CALL(AtributEx, "0", "x", "NAZEV", "Název");
  CALL(AtributKonst, "0", "KONST", "k", "PISMO");
  CALL(AtributPreset, "0", "PRESET", "p", "PISMO");
  CALL(AtributVisib, "0", "VIDET", "v", "Popis", "PISMO");
  CALL(KonecBloku);

  // Lines, circles, arcs, points.
  P(d, {0, 10, 20}, {0, 5, 0});
  // Three points make two lines. With one each from UseckaEx and Usecka3d that gives the four
  // lines of the LINE count.
  CALL(Usecka, "TEREN_L", 3);
  CALL(UseckaEx, "TEREN_L", 2, 24, 4);
  P(d, {0, 1}, {0, 1}, {0, 1});
  CALL(Usecka3d, "TEREN_L", 2);
  P(d, {30, 2}, {30});
  CALL(Kruznice, "SACHTY_T");
  P(d, {30, 2}, {30}, {4});
  CALL(Kruznice3d, "SACHTY_T");
  P(d, {0, 2, -3}, {0, 2, 0});
  CALL(Oblouk, "TEREN_L");
  P(d, {50, 10}, {50, 5});
  CALL(Elipsa, "TEREN_L");
  // Elipsa has just written into the arrays, so the centre in entry 0 and the semi-axes in entry 5
  // are set anew. EliptickyOblouk only fills its points and adds no arc.
  P(d, {50, 60, 40, 0, 0, 10}, {50, 50, 50, 0, 0, 5});
  CALL(EliptickyOblouk);
  P(d, {1}, {2}, {3});
  CALL(Bod, "0", 2);
  CALL(Bod3d, "0", 'x');

  // Texts: every kind, every alignment, Czech letters.
  P(d, {30, 2.5, 0.8, 0}, {40, 90});
  CALL(Text, "SACHTY_T", czech.c_str());
  CALL(TextH, "SACHTY_T", "h");
  CALL(TextV, "SACHTY_T", "v");
  CALL(TextEx, "SACHTY_T", "ex", "PISMO");
  CALL(TextSf, "SACHTY_T", "sf", "PISMO");
  P(d, {30, 40, 2.5}, {40, 40});
  CALL(TextMb, "SACHTY_T", "mb");
  for (int align = 0; align <= 5; ++align) {
    // Every alignment gets its own place, 10 apart, with the second point 5 to the right of the
    // first.
    P(d, {10.0 * align, 10.0 * align + 5, 2.5, 0.8}, {60, 60, 0});
    const std::string text = "zarovnání " + std::to_string(align);
    CALL(TextAlign, "SACHTY_T", platform::Utf8ToCp1250(text).c_str(), "PISMO", align);
  }
  P(d, {1, 2.5}, {2, 0}, {9});
  CALL(Text3d, "SACHTY_T", "3d");

  // Polylines, rings, solids, faces, hatching.
  const double w = 0.35;
  P(d, {0, 4, 4}, {0, 0, 3});
  CALL(KrivkaOrtho, "TEREN_L", &w, 3);
  P(d, {10, 7, 13}, {5, 5, 5});
  CALL(KrivkaArc, "TEREN_L", &w);
  // The same call with a quarter turn, from (12, 5) to (10, 7) around (10, 5), after the half turn
  // above.
  P(d, {10, 12, 10}, {5, 5, 7});
  CALL(KrivkaArc, "TEREN_L", &w);
  P(d, {30, 2}, {30});
  CALL(Prsten, "TEREN_L", &w);
  P(d, {0, 4, 0, 4}, {0, 0, 3, 3});
  CALL(Deska, "TEREN_L", 4);
  CALL(DeskaEx, "TEREN_L", 3, 5);
  P(d, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 1});
  CALL(Face3d, "TEREN_L");
  const double angle = 45, spacing = 1;
  P(d, {0, 10, 10, 0, 0}, {0, 0, 10, 10, 0});
  CALL(Srafy, "TEREN_L", 5, &angle, &spacing);

  // Inserts: plain, with values, with preset values.
  P(d, {100, 1, 0}, {100, 1});
  CALL(Blok, "SACHTY_T", "UROVEN1");
  P(d, {120, 1, 0}, {100, 1});
  CALL(BlokAtr, "SACHTY_T", "UROVEN1");
  CALL(HodnotaAtr, "CISLO", "42");
  CALL(HodnotaAtr, "NAZEV", czech2.c_str());
  CALL(KonecHodnotAtr, "UROVEN1");
  P(d, {140, 1, 0}, {100, 1});
  CALL(BlokAtr, "SACHTY_T", "UROVEN1");
  P(d, {140, 101, 2.5}, {100, 0});
  CALL(HodnotaAtrPreset, "CISLO", "43");
  CALL(KonecHodnotAtrPreset, "UROVEN1");

  // Lines may still be buffered, so they are flushed before the file is read. The copy is taken
  // before closing and later serves as the statement of what was asked for.
  const std::string scratch = (dwg::testing::FlushScratch(), testing_support::ReadFileBytes(d.ScratchPath()));
  char target[520];
  std::snprintf(target, sizeof target, "%s", d.Path("vse.dwg").c_str());
  ASSERT_EQ(CALL(ZavriCRT, target), 1) << ::testing::PrintToString(dwgtest::Warnings::Texts());
#undef CALL
  EXPECT_TRUE(dwgtest::Warnings::Texts().empty()) << ::testing::PrintToString(dwgtest::Warnings::Texts());
#define NAME(fn) EXPECT_TRUE(called.count(#fn)) << #fn " was not drawn";
  // Expands to one check for each export, so a function added to the list fails here until this
  // drawing uses it.
  DWG_EXPORT_LIST(NAME)
#undef NAME

  const auto f = dwgtest::ReadDwg(d.Bytes("vse.dwg"));
  EXPECT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  const auto r = testing_support::ReadBackDwg(d.Path("vse.dwg"));
  ZELVAR_REQUIRE_READER(r.available, "LibreDWG");
  // Compares the reader's summary with one made from the scratch file. A call that wrote no
  // scratch line would be absent from both sides, which is what the hand counts below are for.
  EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(scratch), r));
  // Counted by hand; the hatch lines are the LINE entities past the four drawn as lines.
  const auto& c = r.summary.counts;
  // Five single texts, TextMb, six alignments and Text3d make 13. The text in UROVEN3 counts for
  // its block only.
  EXPECT_EQ(c.at("TEXT"), 13);
  // One arc from Oblouk and sixteen from Elipsa.
  EXPECT_EQ(c.at("ARC"), 17);
  EXPECT_EQ(c.at("CIRCLE"), 2);
  EXPECT_EQ(c.at("POINT"), 2);
  // KrivkaOrtho, two KrivkaArc and Prsten.
  EXPECT_EQ(c.at("POLYLINE2D"), 4);
  EXPECT_EQ(c.at("SOLID"), 2);
  EXPECT_EQ(c.at("3DFACE"), 1);
  EXPECT_EQ(c.at("INSERT"), 3);
  // Four drawn lines plus more than five hatch lines. The exact number is left to the comparison
  // with the scratch file.
  EXPECT_GT(c.at("LINE"), 4 + 5);
  const std::map<std::string, std::map<std::string, int>> blocks = {
      {"UROVEN1", {{"LINE", 1}, {"INSERT", 1}, {"ATTDEF", 5}}},
      {"UROVEN2", {{"CIRCLE", 1}, {"INSERT", 1}}},
      {"UROVEN3", {{"TEXT", 1}}},
  };
  // The whole map is compared, so an extra block, or an element that landed in the wrong one,
  // fails too.
  EXPECT_EQ(r.summary.blocks, blocks);
  EXPECT_EQ(r.summary.texts.count("Šachta Š1 – příliš žluťoučký kůň úpěl ďábelské ódy"), 1u);
  for (int align = 0; align <= 5; ++align)
    EXPECT_EQ(r.summary.texts.count("zarovnání " + std::to_string(align)), 1u) << align;
  EXPECT_TRUE(r.summary.layers.count("TEREN_L") && r.summary.layers.count("SACHTY_T"));
  std::set<std::string> styles(r.tables.at("STYLE").begin(), r.tables.at("STYLE").end());
  EXPECT_TRUE(styles.count("PISMO"));
}

}  // namespace

namespace {

// The header's extents are those of what the model space holds; block definitions do not count
// (their inserts count by their insertion point) and an empty drawing keeps the template's values.
// More blocks than a thousand, each with an attribute and inserted with its value, as the 3D
// drawing of a network writes them.
TEST(LibreDwg, ReadsADrawingOfThousandsOfBlocks) {
  constexpr int kBlocks = 1200;
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  for (int i = 0; i < kBlocks; ++i) {
    // The number makes every name unique, and the same name serves as the block, its attribute
    // text and the inserted value.
    const std::string name = "K" + std::to_string(i);
    P(d, {0}, {0});
    ZacatekBloku(name.c_str());
    // A line from (i, 0, 0) to (i, 1, 2), different in each block, so that mixed-up definitions
    // can be noticed.
    P(d, {1.0 * i, 1.0 * i}, {0, 1}, {0, 2});
    Usecka3d("0", 2);
    P(d, {0}, {0});
    AtributEx("0", name.c_str(), "SACHTA", "");
    KonecBloku();
    // Insertion point (0, 0) and scale 1, since each block already carries its position in its own
    // coordinates.
    P(d, {0, 1, 0}, {0, 1});
    BlokAtr("0", name.c_str());
    HodnotaAtr("SACHTA", name.c_str());
    KonecHodnotAtr(name.c_str());
  }
  ASSERT_EQ(d.Close(), 1);
  const auto f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  // Exactly as many blocks as were drawn, so the template contributes none to this list.
  EXPECT_EQ(f.blocks.size(), static_cast<std::size_t>(kBlocks));
  // LibreDWG reads it with the other drawings of these tests (every block and insert as drawn).
}

TEST(LibreDwg, ExtentsAreThoseOfWhatWasDrawn) {
  Drawing d;
  ASSERT_EQ(d.Open(), 1);
  P(d, {0}, {0});
  ZacatekBloku("DALEKO");
  // Far outside everything else. If block definitions counted, the minimum would be -500 and the
  // maximum 900.
  P(d, {-500, 900}, {-500, 900});
  Usecka("0", 2);
  KonecBloku();
  P(d, {1, 30}, {2, 40});
  Usecka("0", 2);
  P(d, {50, 5}, {60});
  Kruznice("0");
  P(d, {-10, 2.5}, {3, 0});
  Text("0", "t");
  P(d, {20, 1, 1, 0}, {20, 1});
  Blok("0", "DALEKO");
  // Only this line has heights, 7 and -4, so it alone decides the z extents; its start also gives
  // the smallest y, 0.
  P(d, {0, 1, 1}, {0, 1, 1}, {7, -4});
  Usecka3d("0", 2);
  ASSERT_EQ(d.Close(), 1);
  const auto f = dwgtest::ReadDwg(d.Bytes());
  ASSERT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  // Reads one double from the header image: the minimum x, y, z start at 120 and the maximum x, y,
  // z at 144. Copying the bytes avoids any demand on alignment.
  const auto at = [&](std::size_t offset) {
    double v;
    std::memcpy(&v, f.header.data() + offset, 8);
    return v;
  };
  // The smallest x comes from the text's insertion point.
  EXPECT_EQ(at(120), -10);
  EXPECT_EQ(at(128), 0);
  EXPECT_EQ(at(136), -4);
  // The circle sets both maxima, 50 + 5 = 55 in x and 60 + 5 = 65 in y.
  EXPECT_EQ(at(144), 55);
  EXPECT_EQ(at(152), 65);
  EXPECT_EQ(at(160), 7);
  const auto r = testing_support::ReadBackDwg(d.Path("out.dwg"));
  ZELVAR_REQUIRE_READER(r.available, "LibreDWG");
  ASSERT_TRUE(r.problems.empty()) << testing_support::ProblemsOf(r);
  EXPECT_EQ(r.header["EXTMIN"]["x"].Num(), -10);
  EXPECT_EQ(r.header["EXTMAX"]["y"].Num(), 65);

  Drawing empty;
  ASSERT_EQ(empty.Open(), 1);
  ASSERT_EQ(empty.Close(), 1);
  const auto g = dwgtest::ReadDwg(empty.Bytes());
  double min, max;
  std::memcpy(&min, g.header.data() + 120, 8);
  std::memcpy(&max, g.header.data() + 144, 8);
  // With nothing drawn the minimum stays above the maximum, an inverted range that cannot be taken
  // for real extents.
  EXPECT_EQ(min, 1e20);
  EXPECT_EQ(max, -1e20);
}

}  // namespace
