// The fixture profiles drawn by the real drawing library (libdwg64.so of the program folder) and
// read back by LibreDWG: read without error, the texts and lines where the profile put them.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <algorithm>
#include <cmath>
#include <map>

#include "DrawingOps.h"
#include "FixtureProfile.h"
#include "LibreDwgReader.h"
#include "platform/Files.h"
#include "support/DwgScratchCapture.h"

using namespace profile_test;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

class LibraryDrawingTest : public UnboundDwgTest {
 protected:
  void SetUp() override {
    UnboundDwgTest::SetUp();
    const char* dir = std::getenv("ZELVAR_PROGRAM_DIR");
    if (!dir || !platform::FileExists(std::string(dir) + "/" + kDwgLibraryFileName)) GTEST_SKIP() << "no drawing library";
    theApp.m_programFolder = dir;
    theApp.BindDwgLibrary();
    ASSERT_TRUE(IsDwgLibraryBound()) << testing::PrintToString(host.MessageTexts());
  }
  // Keeps a copy in the test output folder for people to open.
  static void Keep(const std::string& path, const std::string& name) {
    std::error_code ec;
    std::filesystem::copy_file(path, testing_support::TestOutputFolder() + "/" + name,
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  // What a drawing holds, kind by kind, as sorted keys of rounded coordinates (and texts).
  static std::map<std::string, std::vector<std::string>> Keys(const std::vector<Element>& elements) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& e : elements) {
      std::string key;
      std::vector<double> xy = e.xy;
      if (e.kind == "segment" && (xy[0] > xy[2] || (xy[0] == xy[2] && xy[1] > xy[3]))) {
        std::swap(xy[0], xy[2]);
        std::swap(xy[1], xy[3]);
      }
      for (double v : xy) key += platform::FormatFixed(v, 2) + " ";
      out[e.kind].push_back(key + e.text);
    }
    for (auto& [kind, keys] : out) std::sort(keys.begin(), keys.end());
    return out;
  }
  // The elements of the recorded drawing as a reader of the file sees them: the model space
  // (what the blocks hold stays inside them), polylines whole, an insert per block.
  static std::vector<Element> ModelSpaceOf(const std::vector<DwgCall>& calls) {
    std::vector<Element> out;
    bool inBlock = false;
    for (const auto& c : calls) {
      if (c.name == "ZacatekBloku") inBlock = true;
      if (c.name == "KonecBloku") inBlock = false;
      if (inBlock) continue;
      if (c.name == "KrivkaOrtho") {
        // The file keeps polyline vertices in single precision.
        auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
        Element e{"polyline", c.layer, {}, {}};
        for (std::size_t i = 0; i < c.x.size(); ++i) e.xy.insert(e.xy.end(), {single(c.x[i]), single(c.y[i])});
        out.push_back(e);
      } else if (c.name == "Blok") {
        out.push_back({"insert", c.layer, {c.x[0], c.y[0], c.values[0], c.values[1]}, {}});
      } else {
        for (auto& e : profile_test::ElementsOf(std::vector<DwgCall>{c})) out.push_back(e);
      }
    }
    return out;
  }
  // What LibreDWG reads; the sixteen arcs of every ellipse are gathered into `arcs`.
  static std::vector<Element> ElementsOf(const LibreDwgRead& read, std::vector<Element>& arcs) {
    std::vector<Element> out;
    for (const auto& e : read.entities) {
      auto n = [&](const std::string& k) {
        const auto it = e.numbers.find(k);
        return it == e.numbers.end() ? 0.0 : it->second;
      };
      if (e.type == "LINE") {
        out.push_back({"segment", {}, {n("startPoint.x"), n("startPoint.y"), n("endPoint.x"), n("endPoint.y")}, {}});
      } else if (e.type == "TEXT") {
        const auto text = e.texts.find("text");
        out.push_back({"text", {}, {n("startPoint.x"), n("startPoint.y")}, text == e.texts.end() ? "" : text->second});
      } else if (e.type == "SOLID") {
        out.push_back({"quad", {}, {n("corner1.x"), n("corner1.y"), n("corner2.x"), n("corner2.y"), n("corner3.x"),
                                   n("corner3.y"), n("corner4.x"), n("corner4.y")}, {}});
      } else if (e.type == "CIRCLE") {
        out.push_back({"circle", {}, {n("center.x"), n("center.y"), n("radius")}, {}});
      } else if (e.type == "POLYLINE2D") {
        Element p{"polyline", {}, {}, {}};
        for (std::size_t k = 0; e.numbers.count("vertices." + std::to_string(k) + ".x"); ++k)
          p.xy.insert(p.xy.end(), {n("vertices." + std::to_string(k) + ".x"), n("vertices." + std::to_string(k) + ".y")});
        out.push_back(p);
      } else if (e.type == "INSERT") {
        out.push_back({"insert", {}, {n("insertionPoint.x"), n("insertionPoint.y"), n("xScale"), n("yScale")}, {}});
      } else if (e.type == "ARC") {
        arcs.push_back({"arc", {}, {n("center.x"), n("center.y"), n("radius"), n("startAngle"), n("endAngle")}, {}});
      } else {
        out.push_back({e.type, {}, {}, {}});
      }
    }
    return out;
  }
  testing_support::TempFolder folder;
};

TEST_F(LibraryDrawingTest, FixtureProfileIsReadByLibreDwg) {
  BuildExtendedFixtureProfile();
  const std::string target = folder / "profil.dwg";
  host.files.push_back(target);
  testing_support::DwgScratchCapture capture;
  view.OnDwg();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  ASSERT_TRUE(platform::FileExists(target));
  Keep(target, "profile-fixture.dwg");
  // The scratch file of the drawing is gone from the work folder.
  EXPECT_FALSE(platform::FileExists(CEntity::ScratchPath()));

  const LibreDwgRead read = ReadWithLibreDwg(target);
  ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
  EXPECT_TRUE(read.problems.empty()) << testing_support::ProblemsOf(read.full);
  EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read.full));
  // Every line, polyline, text, solid, circle and block insert stands in the drawing where the
  // profile put it.
  std::vector<DwgCall> calls;
  {
    DwgRecorder recorder;
    view.DrawProfile(nullptr, true, true, true, true);
    calls = recorder.calls();
  }
  std::vector<Element> drawn = ModelSpaceOf(calls), arcs;
  std::vector<Element> ellipses;
  drawn.erase(std::remove_if(drawn.begin(), drawn.end(),
                             [&](const Element& e) {
                               if (e.kind == "ellipse") ellipses.push_back(e);
                               return e.kind == "ellipse";
                             }),
              drawn.end());
  const auto expected = Keys(drawn);
  const auto found = Keys(ElementsOf(read, arcs));
  EXPECT_EQ(found.size(), expected.size());
  for (const auto& [kind, keys] : expected) {
    ASSERT_TRUE(found.count(kind)) << kind;
    EXPECT_EQ(found.at(kind), keys) << kind;
  }
  // Every ellipse (the house connection, the crossing, the junction) as sixteen arcs whose ends
  // lie on it.
  ASSERT_EQ(ellipses.size(), 3u);
  ASSERT_EQ(arcs.size(), 16 * ellipses.size());
  for (std::size_t k = 0; k < arcs.size(); ++k) {
    const auto& el = ellipses[k / 16].xy;
    const auto& arc = arcs[k].xy;
    for (double angle : {arc[3], arc[4]}) {
      const double x = arc[0] + arc[2] * std::cos(angle), y = arc[1] + arc[2] * std::sin(angle);
      const double u = (x - el[0]) / el[2], v = (y - el[1]) / el[3];
      EXPECT_NEAR(u * u + v * v, 1.0, 1e-3) << "arc " << k;
    }
  }
  // The three hatch blocks of the reinstatement, each holding its stretch's hatch lines, and
  // their inserts at the origin.
  ASSERT_TRUE(read.full.tables.count("BLOCK_RECORD"));
  const auto& blocks = read.full.tables.at("BLOCK_RECORD");
  for (int k = 0; k < 3; ++k) {
    const std::string name = "*SR" + std::to_string(k);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), name), blocks.end()) << name;
    std::size_t segments = 0;
    for (const auto& line : view.m_reinstatement[static_cast<std::size_t>(k)].hatchLines) segments += line.size() / 2;
    const auto lines = std::count_if(read.full.blockEntities.begin(), read.full.blockEntities.end(),
                                     [&](const testing_support::Json& e) {
                                       return e["block"].Str() == name && e["type"].Str() == "LINE";
                                     });
    EXPECT_EQ(static_cast<std::size_t>(lines), segments) << name;
  }
  EXPECT_EQ(found.at("insert"), (std::vector<std::string>(3, "0.00 0.00 1.00 1.00 ")));
  // A few by name: the manhole labels, the imprint, the crossing's number, the heading.
  const auto texts = found.at("text");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "80.00 254.50 Š1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0.00 279.50 Výkres vytvořil program zelvar"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "100.00 250.00 Kanalizace Horní Ves"), texts.end());
}

TEST_F(LibraryDrawingTest, TwoProfilesSideBySideInOneFile) {
  BuildFixtureProfile();
  auto& b = AddSewer("Stoka B", false);
  *b.route = {Route(0, 250), Route(50, 251)};
  *b.points = {Manhole("B1", 0, 246.0, 0, 300), Manhole("B2", 50, 246.5, 0, 300)};
  const std::string target = folder / "vse.dwg";
  viewHost.dialogScript = [&](CDwgVse& d) {
    d.m_path = target;
    d.m_mode = 1;
    d.m_legendEach = false;
    d.OnOK();
    return true;
  };
  theApp.m_windowState.m_dwgGap = 20;
  view.OnDwgVse();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  ASSERT_TRUE(platform::FileExists(target));
  Keep(target, "profiles-one-file.dwg");
  const LibreDwgRead read = ReadWithLibreDwg(target);
  ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
  EXPECT_TRUE(read.problems.empty()) << testing_support::ProblemsOf(read.full);
  // In the dialog's order "Stoka A" (120 m: 600 mm) comes first; "Stoka B" follows after its
  // length on paper and the 20 mm gap.
  double b1 = -1, s1 = -1;
  for (const auto& e : read.entities) {
    if (e.type != "TEXT") continue;
    if (e.texts.at("text") == "B1") b1 = e.numbers.at("startPoint.x");
    if (e.texts.at("text") == "Š1") s1 = e.numbers.at("startPoint.x");
  }
  EXPECT_EQ(s1, 80.0);
  EXPECT_NEAR(b1, 80.0 + 600.0 + 20.0, 1e-6);
}

TEST_F(LibraryDrawingTest, CzechFileNamesArriveAsTheyWereChosen) {
  BuildFixtureProfile();
  const std::string target = folder / "výkres šachet Ž.dwg";
  host.files.push_back(target);
  view.OnDwg();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  EXPECT_TRUE(platform::FileExists(target));
}

// The program folder may be read-only: the scratch file and the library's templates go to this
// user's work folder, the templates copied from the program folder when missing or different, and
// nothing is written into the program folder.
TEST_F(LibraryDrawingTest, AReadOnlyProgramFolderStillExports) {
  namespace fs = std::filesystem;
  testing_support::TempFolder program, work;
  for (const char* name : kDwgTemplateFiles) fs::copy_file(fs::path(theApp.m_programFolder) / name, program / name);
  ::chmod(program.path().c_str(), 0555);
  platform::SetUserWorkFolder(work.path());
  theApp.m_programFolder = program.path();
  WriteFileBytes(work / "VYREZY.INI", "stara verze");
  BuildFixtureProfile();
  host.files.push_back(folder / "profil.dwg");
  view.OnDwg();
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  EXPECT_TRUE(platform::FileExists(folder / "profil.dwg"));
  std::size_t inProgram = 0, inWork = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(program.path())) ++inProgram;
  EXPECT_EQ(inProgram, 5u);
  for (const char* name : kDwgTemplateFiles) {
    EXPECT_EQ(ReadFileBytes(work / name), ReadFileBytes(program / name)) << name;
    ++inWork;
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(work.path())) ++files;
  EXPECT_EQ(files, inWork);  // the scratch file is gone
  ::chmod(program.path().c_str(), 0755);
  platform::SetUserWorkFolder("");
}
