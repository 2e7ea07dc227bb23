// The 3D drawing of the sample network written by the real drawing library (libdwg64.so of the
// program folder) and read back by LibreDWG: read without error or warning, as drawn, with its
// 3D faces, 3D lines and blocks counted and their coordinates at known points.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Dwg3DTestSupport.h"
#include "platform/Files.h"
#include "profile/DwgLibrary.h"
#include "profile/Entity.h"
#include "support/DwgReadBack.h"
#include "support/DwgScratchCapture.h"

using namespace dwg3d_test;
using testing_support::Json;

namespace {

// A point of an entity as the reader gives it ({x, y, z}).
struct XYZ {
  double x, y, z;
};
XYZ PointOf(const Json& p) { return {p["x"].Num(), p["y"].Num(), p["z"].Num()}; }

bool Near(const XYZ& a, const XYZ& b) {
  return std::fabs(a.x - b.x) < 1e-3 && std::fabs(a.y - b.y) < 1e-3 && std::fabs(a.z - b.z) < 1e-3;
}

// A line of the read drawing from a to b (either way round).
bool HasLine(const std::vector<Json>& entities, const XYZ& a, const XYZ& b) {
  return std::any_of(entities.begin(), entities.end(), [&](const Json& e) {
    if (e["type"].Str() != "LINE") return false;
    const XYZ s = PointOf(e["startPoint"]), t = PointOf(e["endPoint"]);
    return (Near(s, a) && Near(t, b)) || (Near(s, b) && Near(t, a));
  });
}

// The 3D faces model with every text.
Dwg3DOptions EverythingAsFaces() {
  Dwg3DOptions options;
  options.model = 1;
  options.names = options.withStation = options.manholeLevels = options.pipeLabels = options.slopesLengths = true;
  return options;
}

int CountOf(const testing_support::DwgReadBack& read, const std::string& kind) {
  int n = 0;
  for (const auto& [block, counts] : read.summary.blocks)
    if (counts.count(kind)) n += counts.at(kind);
  return n;
}

}  // namespace

class Dwg3DLibrary : public Dwg3DTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZELVAR_PROGRAM_DIR");
    if (!dir || !platform::FileExists(std::string(dir) + "/" + kDwgLibraryFileName)) GTEST_SKIP() << "no drawing library";
    previousFolder = theApp.m_programFolder;
    theApp.m_programFolder = dir;
    binding = CurrentDwgBinding();
    ResetDwgBinding();
    theApp.BindDwgLibrary();
    ASSERT_TRUE(IsDwgLibraryBound()) << testing::PrintToString(host.MessageTexts());
  }
  void TearDown() override {
    ResetDwgBinding();
    RestoreDwgBinding(binding);
    theApp.m_programFolder = previousFolder;
  }
  DwgBindingState binding;
  std::string previousFolder;
  testing_support::TempFolder folder;
};

TEST_F(Dwg3DLibrary, SampleNetworkReadsBackAsDrawn) {
  const Dwg3DOptions options = EverythingAsFaces();
  const std::string target = folder / "síť 3D.dwg";
  CSchemaDwg3D drawing;
  testing_support::DwgScratchCapture capture;
  ASSERT_TRUE(drawing.WriteDrawing({0, 1, 2, 3, 4}, target, options, PlanTransform3D{}));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  ASSERT_TRUE(platform::FileExists(target));
  EXPECT_FALSE(platform::FileExists(CEntity::ScratchPath()));
  std::error_code ec;
  std::filesystem::copy_file(target, testing_support::TestOutputFolder() + "/network-3d.dwg",
                             std::filesystem::copy_options::overwrite_existing, ec);

  const auto read = testing_support::ReadBackDwg(target);
  ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
  EXPECT_TRUE(read.problems.empty()) << testing_support::ProblemsOf(read);
  EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));

  // 17 blocks, each inserted once: 7 bodies, the tank, 7 pipes, 2 crossings.
  EXPECT_EQ(read.summary.blocks.size(), 17u);
  EXPECT_EQ(read.summary.counts.at("INSERT"), 17);
  // Faces: six round manholes with lids (20 sectors x 3), the square "C1" (6), the tank with its
  // roof (6), seven pipes of 20 faces.
  EXPECT_EQ(CountOf(read, "3DFACE"), 6 * 60 + 6 + 6 + 7 * 20);
  // Lines in the blocks: 7 manhole axes, the tank's axis, 7 pipe axes, the crossings' outlines
  // (20 and 4) and their two level lines.
  EXPECT_EQ(CountOf(read, "LINE"), 7 + 1 + 7 + 20 + 4 + 2);
  // Lines of the model space: the pipe inverts (7), the terrain (9 + 1 + 1 + 1 + 1), HTU from 10
  // to 20 (1) and UT from 30 to 50 (3).
  EXPECT_EQ(read.summary.counts.at("LINE"), 7 + 13 + 1 + 3);
  EXPECT_EQ(read.summary.counts.count("3DFACE"), 0u);

  // Known points: the invert from "A1" to "A2", the first terrain stretch, the UT stretch into
  // the tank's station, the axis of "A1" from its cover down to its sump.
  EXPECT_TRUE(HasLine(read.entities, {1000, 500, 278.00}, {1030, 500, 278.30}));
  EXPECT_TRUE(HasLine(read.entities, {1000, 500, 280.0}, {1010, 500, 281.0}));
  EXPECT_TRUE(HasLine(read.entities, {1040, 500, 284.1}, {1045, 500, 284.8}));
  EXPECT_TRUE(HasLine(read.blockEntities, {1000, 500, 280.50}, {1000, 500, 277.70}));
  // The crossing "plyn" goes up from 280.5 to the terrain 282.0.
  EXPECT_TRUE(HasLine(read.blockEntities, {1020, 500, 280.5}, {1020, 500, 282.0}));
  // The tank's roof: 7.75 long (G + q + F + E + p with q = 0.5 and p = 7/6), 2 wide, at 279.05.
  bool roof = false;
  for (const auto& e : read.blockEntities) {
    if (e["type"].Str() != "3DFACE") continue;
    const XYZ c1 = PointOf(e["corner1"]), c3 = PointOf(e["corner3"]);
    if (std::fabs(c1.z - 279.05) < 1e-6 && std::fabs(c3.z - 279.05) < 1e-6 && std::fabs(c1.y - 499) < 1e-6 &&
        std::fabs(c3.y - 501) < 1e-6)
      roof = std::fabs((c3.x - c1.x) - (1 + 0.5 + 3 + 2 + 7.0 / 6.0)) < 1e-6;
  }
  EXPECT_TRUE(roof);
  // The texts of a body and of a pipe, in Czech where they are.
  auto texts = [&](const std::string& t) {
    return std::count_if(read.blockEntities.begin(), read.blockEntities.end(),
                         [&](const Json& e) { return e["type"].Str() == "TEXT" && e["text"].Str() == t; });
  };
  EXPECT_EQ(texts("A1, 0.00"), 1);
  EXPECT_EQ(texts("280.50"), 1);
  EXPECT_EQ(texts("(278.00)"), 1);
  EXPECT_EQ(texts("A2 DN300"), 1);
  EXPECT_EQ(texts("10.0%%‰ - 30.00m"), 2);  // "A1"-"A2" and "B1"-"E1"
  EXPECT_EQ(texts("10.0%%‰ - 40.00m"), 1);
}

// The drawing is measured before it is written: its block definitions are exactly as large as the
// library writes them, so a drawing at the limit is written and one byte less refuses it whole.
TEST_F(Dwg3DLibrary, TheMeasuredBlockDefinitionsAreTheWrittenOnes) {
  const Dwg3DOptions options = EverythingAsFaces();
  const std::string target = folder / "měřený.dwg";
  CSchemaDwg3D drawing;
  ASSERT_TRUE(drawing.WriteDrawing({0, 1, 2, 3, 4}, target, options, PlanTransform3D{}));
  // The header's size of the block definitions (the top byte holds flags).
  const std::string bytes = testing_support::ReadFileBytes(target);
  ASSERT_GT(bytes.size(), 36u);
  std::uint32_t field = 0;
  for (int i = 0; i < 4; ++i) field |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[32 + i])) << (8 * i);
  const std::uint32_t written = field & 0xFFFFFF;
  ASSERT_GT(written, 0u);
  std::filesystem::remove(target);
  drawing.m_blockBytesLimit = written - 1;
  EXPECT_FALSE(drawing.WriteDrawing({0, 1, 2, 3, 4}, target, options, PlanTransform3D{}));
  EXPECT_FALSE(platform::FileExists(target));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind("3D model je příliš velký", 0), 0u);
  host.Clear();
  drawing.m_blockBytesLimit = written;
  EXPECT_TRUE(drawing.WriteDrawing({0, 1, 2, 3, 4}, target, options, PlanTransform3D{}));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  EXPECT_TRUE(platform::FileExists(target));
}

// The block names of a 3D drawing carry the local time ("K", fourteen digits, the running
// number): the scratch lines with one fixed time in their place.
std::string FixedStamps(std::string scratch) {
  for (std::size_t at = scratch.find(";K"); at != std::string::npos; at = scratch.find(";K", at + 1)) {
    std::size_t digits = 0;
    while (at + 2 + digits < scratch.size() && std::isdigit(static_cast<unsigned char>(scratch[at + 2 + digits])))
      ++digits;
    if (digits > 14) scratch.replace(at + 2, 14, "20000101000000");
  }
  return scratch;
}

// The drawings of the sample network, as wires and as faces, keep their bytes: the scratch lines
// the drawing asks for (with a fixed time in the block names) and the drawing the library writes
// from them, as they were before the library was made faster.
TEST_F(Dwg3DLibrary, DrawingsOfTheSampleNetworkKeepTheirBytes) {
  const struct {
    int model;
    const char* scratch;
    const char* drawing;
  } cases[] = {{0, "0cc2e37be07b0664", "0b8414a42e0ff9a7"}, {1, "66ebf160187463c2", "ed63c301566f32f9"}};
  for (const auto& c : cases) {
    Dwg3DOptions options = EverythingAsFaces();
    options.model = c.model;
    CSchemaDwg3D drawing;
    std::string scratch;
    {
      testing_support::DwgScratchCapture capture;
      ASSERT_TRUE(drawing.WriteDrawing({0, 1, 2, 3, 4}, folder / "3d.dwg", options, PlanTransform3D{}));
      scratch = FixedStamps(capture.Last());
    }
    EXPECT_EQ(testing_support::HashHex(scratch), c.scratch) << c.model;
    // The same lines written by the library once more.
    double x[kDrawBufferSize] = {}, y[kDrawBufferSize] = {}, z[kDrawBufferSize] = {};
    ASSERT_EQ(g_pfnDwg.Hlavicka(CEntity::ScratchPath().c_str(), x, y, z), 1);
    testing_support::WriteFileBytes(CEntity::ScratchPath(), scratch);
    char target[kDwgPathBufferSize] = {};
    std::snprintf(target, sizeof target, "%s", (folder / "znovu.dwg").c_str());
    ASSERT_EQ(g_pfnDwg.ZavriCRT(target), 1);
    EXPECT_EQ(testing_support::HashHex(testing_support::ReadFileBytes(folder / "znovu.dwg")), c.drawing) << c.model;
  }
}
