// The project file: the default project's exact bytes, hand-built files read into the model,
// the repairs after reading, the same bytes written back, the archive's count forms, damaged
// files refused with the model left as it was, the failed save, the lock of a read-only file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "RecordsTestSupport.h"
#include "app/Archive.h"
#include "app/Messages.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"

using records_test::GetF64;
using records_test::GetI32;
using records_test::GetU16;
using records_test::Image;
using records_test::ModelBytes;
using records_test::RecordingWindow;
using records_test::Stream;
using testing_support::ReadFileBytes;
using testing_support::ScriptedHost;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

const char* const kTruncated =
    "Soubor je poškozený nebo neúplný: jeho data končí dříve, než udávají jeho záznamy.\n"
    "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";

std::string BlockBytes(const void* block, std::size_t size) { return std::string(static_cast<const char*>(block), size); }

// The heading block of a new sewer, by hand: line 1 in the tall font, the default position.
Image NewHeading() {
  return Image(1368).I32(0, 1).I32(12, theApp.m_programParams.m_headingDefaultX).I32(16, theApp.m_programParams.m_headingDefaultY);
}

// A new point by hand: name, station, diameter 1000, cover 'P', elevation line 'T'.
Image NewPoint(const std::u16string& name, double station) {
  return Image(2584).Text(4, name).F64(328, station).I32(360, 1000).U16(364, 'P').U16(406, 'T');
}

// The stored image of a sewer by hand.
Image SewerImage(int32_t parent, int32_t parentPoint, const std::u16string& name, int32_t selected,
                 const std::string& drawing, const std::string& heading) {
  Image img(3168);
  img.I32(0, parent).I32(4, parentPoint).Raw(8, drawing.data(), 552).Raw(560, heading.data(), 1368)
      .I32(2424, -1).I32(2428, selected).Text(2432, name);
  return img;
}

// A two-sewer project built by hand, with the positions of its parts for the damage tests.
struct Project {
  std::string bytes;
  std::size_t imageCount = 0;
  std::size_t image[2] = {};
  std::size_t listCount[2][14] = {};
  std::size_t firstRecord[2][14] = {};
  std::size_t drawing[2] = {};
  std::size_t heading[2] = {};
  std::size_t program = 0;
};

struct ProjectRecipe {
  int32_t version = 2;
  int32_t parent1 = 0;
  int32_t parentPoint1 = 1;
  int32_t selected0 = 1;
  int32_t selected1 = 0;
  // The image's copy of sewer 0's drawing block differs from the copy after its lists.
  bool differentImageCopy = false;
  std::vector<Image> crossings;
  std::vector<Image> points0;
  ProgramParams program;
};

ProjectRecipe DefaultRecipe() {
  ProjectRecipe recipe;
  recipe.program = theApp.m_programParams;
  Image c(800);
  c.F64(0, 33.3).Text(8, u"H-1.800").Text(48, u"plynovod").U16(368, 'X').I32(372, 150).I32(384, 0).Text(416, u"DN")
      .F64(392, 11.0).F64(400, 22.0).F64(408, 33.0).I32(456, 1000);
  c.bytes[700] = 0x5A;  // reserved bytes are carried as they stand
  recipe.crossings.push_back(c);
  recipe.points0 = {NewPoint(u"S1", 0.0), NewPoint(u"S2", 20.0), NewPoint(u"S3", 40.0)};
  recipe.points0[1].I32(1452, 300).Text(1456, u"PVC").I32(2228, 12);
  return recipe;
}

Project BuildProject(const ProjectRecipe& recipe) {
  Project p;
  Stream s;
  s.I32(recipe.version);
  DrawingParams drawing0 = theApp.m_drawingDefaults;
  drawing0.m_scaleH = 500;
  DrawingParams imageDrawing0 = drawing0;
  if (recipe.differentImageCopy) imageDrawing0.m_scaleH = 111;
  const DrawingParams drawing1 = theApp.m_drawingDefaults;
  Image heading0 = NewHeading();
  heading0.Text(20, u"Stoka A");
  const Image heading1 = NewHeading();

  p.imageCount = s.bytes.size();
  s.Count(2);
  p.image[0] = s.bytes.size();
  s.Bytes(SewerImage(-1, -1, u"A", recipe.selected0, BlockBytes(&imageDrawing0, 552), heading0.bytes)
              .I32(2752, -999999).U16(2776, 0).bytes);
  p.image[1] = s.bytes.size();
  Image image1 = SewerImage(recipe.parent1, recipe.parentPoint1, u"B", recipe.selected1, BlockBytes(&drawing1, 552), heading1.bytes);
  image1.U16(2776, 'L').I32(2780, 1).Text(2844, u"rezerva");
  image1.bytes[2050] = 0x11;
  s.Bytes(image1.bytes);

  for (int sewer = 0; sewer < 2; ++sewer) {
    std::vector<std::vector<Image>> lists(14);
    if (sewer == 0) {
      lists[0] = {Image(448).F64(0, 0.0).F64(8, 281.0).U16(32, 'Z'), Image(448).F64(0, 40.0).F64(8, 282.0).U16(32, 'K')};
      lists[1] = recipe.points0;
      Image run(11920);
      run.Text(0, u"vodovod").U16(11528, 'X').F64(328, 5.0).F64(336, 279.5).F64(440, 15.0).F64(448, 279.8);
      lists[2] = {run};
      lists[3] = {Image(744).F64(0, 40.0).Text(8, u"Kněževes").U16(328, 'X').F64(336, 1.5)};
      lists[4] = {Image(744).F64(0, 20.0).Text(8, u"123/4")};
      lists[5] = {Image(744).F64(0, 40.0).Text(8, u"asfalt")};
      lists[6] = recipe.crossings;
      lists[7] = {Image(760).F64(0, 30.0).I32(8, 400).F64(16, 6.0).Text(24, u"ocel").U16(344, 'C')};
      lists[8] = {Image(752).F64(0, 1.0).F64(8, 9.0).I32(16, 100).Text(20, u"kóta").U16(340, 'X').U16(342, 'N')};
      lists[9] = {Image(792).F64(0, 8.0).Text(8, u"280.300").Text(48, u"vpust")};
      lists[10] = {Image(792).F64(0, 2.0).F64(8, 6.0).I32(32, 'T').Text(36, u"dlažba")};
      lists[11] = {Image(744).F64(0, 15.0).F64(8, 282.0).F64(16, 279.0).U16(346, 'V').I32(376, 3)};
      lists[12] = {Image(744).F64(0, 3.0).Text(16, u"z")};
    } else {
      lists[1] = {NewPoint(u"S2", 0.0), NewPoint(u"B1", 25.0)};
    }
    for (int l = 0; l < 14; ++l) {
      p.listCount[sewer][l] = s.bytes.size();
      s.Count(static_cast<uint16_t>(lists[l].size()));
      p.firstRecord[sewer][l] = s.bytes.size();
      for (const auto& r : lists[l]) s.Bytes(r.bytes);
    }
    p.drawing[sewer] = s.bytes.size();
    s.Bytes(sewer == 0 ? BlockBytes(&drawing0, 552) : BlockBytes(&drawing1, 552));
    p.heading[sewer] = s.bytes.size();
    s.Bytes(sewer == 0 ? heading0.bytes : heading1.bytes);
  }
  p.program = s.bytes.size();
  s.Bytes(&recipe.program, sizeof recipe.program);
  p.bytes = s.bytes;
  return p;
}

// Starts every test from a new project in a temporary program folder.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records_test::StartWithDefaults(folder.path());
    theApp.m_holdsExclusivity = 0;
    doc = std::make_unique<CZelvarDoc>();
    ASSERT_EQ(theApp.m_pDocument, doc.get());
    doc->New();
    host.Clear();
  }
  void TearDown() override {
    theApp.m_pRoutePanel = nullptr;
    theApp.m_pAgentDlg = nullptr;
    doc.reset();
    theApp.ClearModel();
    platform::SetProgramFolder("");
    // Files made read-only must be removable by the folder's clean-up.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path(), ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder / name;
    WriteFileBytes(path, bytes);
    return path;
  }

  TempFolder folder;
  ScriptedHost host;
  std::unique_ptr<CZelvarDoc> doc;
};

// ---------------------------------------------------------------- the default project

TEST_F(ProjectFileTest, NewProjectHoldsOneDefaultSewer) {
  ASSERT_EQ(theApp.m_sewers.size(), 1u);
  const auto& s = theApp.m_sewers[0];
  EXPECT_EQ(s.parentSewer, -1);
  EXPECT_EQ(s.parentPoint, -1);
  EXPECT_EQ(s.selected, 1);
  EXPECT_EQ(s.selectedPoint, -1);
  EXPECT_EQ(platform::FixedTextUtf8(s.name), "?");
  EXPECT_EQ(s.joinSide, 0);
  EXPECT_EQ(s.heading.tallFont[0], 1);
  EXPECT_EQ(s.heading.x, theApp.m_programParams.m_headingDefaultX);
  ASSERT_EQ(s.points->size(), 2u);
  EXPECT_EQ((*s.points)[1].station, 10.0);
  EXPECT_EQ((*s.points)[1].diameter, 1000);
  EXPECT_EQ((*s.points)[1].cover, u'P');
  EXPECT_EQ((*s.points)[1].elevationLine, u'T');
  EXPECT_EQ((*s.points)[1].kind, KIND_MANHOLE);
  EXPECT_TRUE(s.route->empty());
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().empty());
  EXPECT_FALSE(doc->OnUpdateButtonZpet());
  EXPECT_FALSE(doc->OnUpdateButtonVpred());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ProjectFileTest, DefaultProjectSavesAs14530BytesLaidOutByHand) {
  Stream s;
  s.I32(2).Count(1);
  s.Bytes(SewerImage(-1, -1, u"?", 1, BlockBytes(&theApp.m_drawingDefaults, 552), NewHeading().bytes).bytes);
  s.Count(0).Count(2).Bytes(NewPoint(u"?", 0.0).bytes).Bytes(NewPoint(u"?", 10.0).bytes);
  for (int i = 0; i < 12; ++i) s.Count(0);
  s.Bytes(&theApp.m_drawingDefaults, 552).Bytes(NewHeading().bytes).Bytes(&theApp.m_programParams, 4240);
  ASSERT_EQ(s.bytes.size(), 14530u);

  const std::string path = folder / "novy.zvr5";
  ASSERT_TRUE(doc->Save(path));
  const std::string written = ReadFileBytes(path);
  EXPECT_EQ(written.size(), 14530u);
  EXPECT_TRUE(written == s.bytes);
  EXPECT_EQ(GetI32(written, 0), 2);
  EXPECT_EQ(GetU16(written, 4), 1);
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(host.messages.empty());
}

// ---------------------------------------------------------------- reading

TEST_F(ProjectFileTest, HandBuiltProjectReadsIntoTheModel) {
  auto recipe = DefaultRecipe();
  recipe.differentImageCopy = true;
  const auto project = BuildProject(recipe);
  ASSERT_TRUE(doc->Open(Write("a.zvr5", project.bytes)));
  EXPECT_TRUE(host.messages.empty());
  ASSERT_EQ(theApp.m_sewers.size(), 2u);
  const auto& a = theApp.m_sewers[0];
  const auto& b = theApp.m_sewers[1];
  EXPECT_EQ(platform::FixedTextUtf8(a.name), "A");
  EXPECT_EQ(a.parentSewer, -1);
  EXPECT_EQ(a.schemeColumn, -999999);
  EXPECT_EQ(a.drawing.m_scaleH, 500);  // the copy after the lists counts, not the image's
  EXPECT_EQ(platform::FixedTextUtf8(a.heading.lines[0]), "Stoka A");
  EXPECT_EQ(b.parentSewer, 0);
  EXPECT_EQ(b.parentPoint, 1);
  EXPECT_EQ(b.joinSide, u'L');
  EXPECT_EQ(b.exclude3d, 1);
  EXPECT_EQ(platform::FixedTextUtf8(b.reserve2.text), "rezerva");
  EXPECT_EQ(b.reserve1.numeric[10], 0x11);
  ASSERT_EQ(a.route->size(), 2u);
  EXPECT_EQ((*a.route)[1].htuMark, u'K');
  ASSERT_EQ(a.points->size(), 3u);
  EXPECT_EQ((*a.points)[1].dn, 300);
  EXPECT_EQ(platform::FixedTextUtf8((*a.points)[1].material), "PVC");
  ASSERT_EQ(a.parallels->size(), 1u);
  EXPECT_EQ((*a.parallels)[0].show, u'X');
  EXPECT_EQ((*a.parallels)[0].VertexCount(), 2);
  EXPECT_EQ(platform::FixedTextUtf8((*a.cadastres)[0].text), "Kněževes");
  EXPECT_EQ((*a.cadastres)[0].reserve[0], 1.5);
  EXPECT_EQ(platform::FixedTextUtf8((*a.parcels)[0].text), "123/4");
  EXPECT_EQ(platform::FixedTextUtf8((*a.surfaces)[0].text), "asfalt");
  ASSERT_EQ(a.crossings->size(), 1u);
  EXPECT_EQ((*a.crossings)[0].dn, 150);
  EXPECT_EQ((*a.crossings)[0].x, 22.0);
  EXPECT_EQ((*a.crossings)[0].reserved460[700 - 460], 0x5A);
  EXPECT_EQ((*a.sleeves)[0].kind, u'C');
  EXPECT_EQ((*a.hdims)[0].font, u'N');
  EXPECT_EQ((*a.hdims)[0].tableMark, u'X');
  EXPECT_EQ(platform::FixedTextUtf8((*a.labels)[0].level), "280.300");
  EXPECT_EQ((*a.reinstatements)[0].startLine, 'T');
  EXPECT_EQ((*a.vdims)[0].font, u'V');
  EXPECT_EQ((*a.vdims)[0].type, 3);
  EXPECT_EQ(a.reserveA->size(), 1u);
  EXPECT_TRUE(a.reserveB->empty());
  EXPECT_EQ(b.points->size(), 2u);
  EXPECT_EQ(doc->m_versionRead, 2);
  EXPECT_EQ(doc->m_currentPath, folder / "a.zvr5");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ProjectFileTest, ProjectWrittenBackIsTheSameBytes) {
  const auto project = BuildProject(DefaultRecipe());
  ASSERT_TRUE(doc->Open(Write("a.zvr5", project.bytes)));
  const std::string copy = folder / "b.zvr5";
  ASSERT_TRUE(doc->Save(copy));
  EXPECT_TRUE(ReadFileBytes(copy) == project.bytes);
  // ... and opens to the same model.
  const std::string model = ModelBytes(theApp.m_sewers);
  ASSERT_TRUE(doc->Open(copy));
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == model);
}

// The reserve blocks are carried as they stand, even a text of theirs without its zero.
TEST_F(ProjectFileTest, ReserveBlocksAreCarriedAsTheyStand) {
  const auto project = BuildProject(DefaultRecipe());
  std::string bytes = project.bytes;
  for (std::size_t i = 0; i < 160; ++i) bytes[project.image[1] + 2844 + 2 * i] = 'R';
  bytes[project.image[1] + 2784] = 0x7F;
  const std::string path = Write("r.zvr5", bytes);
  ASSERT_TRUE(doc->Open(path));
  EXPECT_TRUE(host.messages.empty());
  const std::string copy = folder / "r2.zvr5";
  ASSERT_TRUE(doc->Save(copy));
  EXPECT_TRUE(ReadFileBytes(copy) == bytes);
}

TEST_F(ProjectFileTest, LongCountFormsAreRead) {
  const auto project = BuildProject(DefaultRecipe());
  // The route count of sewer 0 (2) as 0xFFFF + 32 bits, the point count (3) as 0xFFFF,
  // 0xFFFFFFFF + 64 bits.
  std::string bytes = project.bytes;
  const std::size_t route = project.listCount[0][0];
  const std::size_t points = project.listCount[0][1];
  Stream longPoints;
  longPoints.U16(0xFFFF).U32(0xFFFFFFFFu).U64(3);
  Stream longRoute;
  longRoute.U16(0xFFFF).U32(2);
  bytes.replace(points, 2, longPoints.bytes);
  bytes.replace(route, 2, longRoute.bytes);
  ASSERT_TRUE(doc->Open(Write("long.zvr5", bytes)));
  EXPECT_EQ(theApp.m_sewers[0].route->size(), 2u);
  EXPECT_EQ(theApp.m_sewers[0].points->size(), 3u);
  EXPECT_EQ(theApp.m_sewers[0].crossings->size(), 1u);
}

TEST(ArchiveTest, CountsInTheirThreeForms) {
  struct Case {
    uint64_t count;
    std::string bytes;
  };
  const Case cases[] = {
      {0, std::string("\x00\x00", 2)},
      {0xFFFE, std::string("\xFE\xFF", 2)},
      {0xFFFF, std::string("\xFF\xFF\xFF\xFF\x00\x00", 6)},
      {0x12345678, std::string("\xFF\xFF\x78\x56\x34\x12", 6)},
      {0xFFFFFFFEull, std::string("\xFF\xFF\xFE\xFF\xFF\xFF", 6)},
      {0xFFFFFFFFull, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 14)},
      {0x123456789Aull, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x9A\x78\x56\x34\x12\x00\x00\x00", 14)},
  };
  for (const auto& c : cases) {
    CArchive out(CArchive::store);
    out.WriteCount(c.count);
    EXPECT_TRUE(out.Bytes() == c.bytes) << c.count;
    CArchive in(c.bytes, "");
    uint64_t read = 0;
    EXPECT_TRUE(in.ReadCount(read));
    EXPECT_EQ(read, c.count);
    EXPECT_EQ(in.Remaining(), 0u);
    // One byte short fails.
    CArchive shortIn(c.bytes.substr(0, c.bytes.size() - 1), "");
    EXPECT_FALSE(shortIn.ReadCount(read));
  }
}

// Lists of every size around the batches they are read in (records larger and smaller than a
// batch's bytes), from bytes in memory and from a file, hold the records written; a list cut
// short is left as it was.
TEST(ArchiveTest, ListsHoldTheRecordsWritten) {
  struct Small {
    double value;
    int32_t index;
  };
  TempFolder folder;
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{25}, std::size_t{26}, std::size_t{27},
                            std::size_t{100}, std::size_t{4096}, std::size_t{20000}}) {
    SCOPED_TRACE(count);
    std::vector<SKLADBA_SACHTA> large(count, ZeroRecord<SKLADBA_SACHTA>());
    std::vector<Small> small(count * 3);
    for (std::size_t i = 0; i < large.size(); ++i) large[i].station = static_cast<double>(i);
    for (std::size_t i = 0; i < small.size(); ++i) small[i] = {0.5 * static_cast<double>(i), static_cast<int32_t>(i)};
    CArchive out(CArchive::store);
    WriteList(out, large);
    WriteList(out, small);
    WriteFileBytes(folder / "lists.bin", out.Bytes());
    CArchive inMemory(out.Bytes(), "");
    CArchive fromFile(CArchive::load, folder / "lists.bin");
    ASSERT_TRUE(fromFile.OpenFile());
    for (CArchive* in : {&inMemory, &fromFile}) {
      std::vector<SKLADBA_SACHTA> readLarge;
      std::vector<Small> readSmall;
      ASSERT_TRUE(ReadList(*in, readLarge) && ReadList(*in, readSmall));
      EXPECT_EQ(in->Remaining(), 0u);
      ASSERT_EQ(readLarge.size(), count);
      EXPECT_TRUE(count == 0 || std::memcmp(readLarge.data(), large.data(), count * sizeof large[0]) == 0);
      ASSERT_EQ(readSmall.size(), small.size());
      EXPECT_TRUE(small.empty() || std::memcmp(readSmall.data(), small.data(), small.size() * sizeof small[0]) == 0);
    }
    if (count == 0) continue;
    // Cut in the middle of the first list, and one byte before the end of the second.
    CArchive cutFirst(out.Bytes().substr(0, out.Bytes().size() / 2), "");
    std::vector<SKLADBA_SACHTA> kept(1, ZeroRecord<SKLADBA_SACHTA>());
    EXPECT_FALSE(ReadList(cutFirst, kept));
    EXPECT_TRUE(cutFirst.Failed());
    EXPECT_EQ(kept.size(), 1u);
    CArchive cutSecond(out.Bytes().substr(0, out.Bytes().size() - 1), "");
    std::vector<Small> keptSmall(7);
    EXPECT_TRUE(ReadList(cutSecond, kept));
    EXPECT_FALSE(ReadList(cutSecond, keptSmall));
    EXPECT_EQ(keptSmall.size(), 7u);
  }
}

// An archive that hands its bytes on in pieces stores what one in memory stores, keeping at most
// a piece; one that reads a file as it goes reads what one over the same bytes reads, in reads of
// every size, across its pieces and in large blocks; both fail where the other fails.
TEST(ArchiveTest, StreamingArchivesAgreeWithTheInMemoryOnes) {
  std::mt19937 random(29);
  CArchive memory(CArchive::store);
  std::string handed;
  std::size_t largestKept = 0;
  bool refuse = false;
  CArchive streamed(
      [&](const void* data, std::size_t size) {
        if (refuse) return false;
        handed.append(static_cast<const char*>(data), size);
        return true;
      },
      "");
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 200; ++i) {
    const std::size_t size = random() % 8 == 0 ? random() % (3 * CArchive::kPiece / 2) : random() % 5000;
    std::string block(size, static_cast<char>(i));
    if (size > 0) block[random() % size] = static_cast<char>(random());
    const uint64_t count = random() % 3 == 0 ? 0x12345678u : random() % 0x10000;
    for (CArchive* ar : {&memory, &streamed}) {
      ar->WriteCount(count);
      ar->WriteInt32(static_cast<int32_t>(i));
      ar->Write(block.data(), block.size());
    }
    largestKept = std::max(largestKept, streamed.Bytes().size());
    sizes.push_back(size);
  }
  ASSERT_TRUE(streamed.Flush());
  EXPECT_TRUE(handed == memory.Bytes());
  EXPECT_LE(largestKept, CArchive::kPiece + 16);
  refuse = true;
  streamed.Write("x", 1);
  EXPECT_FALSE(streamed.Flush());

  TempFolder folder;
  WriteFileBytes(folder / "a.bin", memory.Bytes());
  CArchive inMemory(memory.Bytes(), "");
  CArchive fromFile(CArchive::load, folder / "a.bin");
  ASSERT_TRUE(fromFile.OpenFile());
  for (std::size_t size : sizes) {
    for (CArchive* ar : {&inMemory, &fromFile}) {
      uint64_t count = 0;
      int32_t i = 0;
      std::string block(size, '\0');
      ASSERT_TRUE(ar->ReadCount(count) && ar->ReadInt32(i) && ar->Read(block.data(), size));
    }
    EXPECT_EQ(fromFile.Position(), inMemory.Position());
    EXPECT_EQ(fromFile.Remaining(), inMemory.Remaining());
  }
  char more = 0;
  EXPECT_FALSE(fromFile.Read(&more, 1));
  EXPECT_TRUE(fromFile.Failed());

  // A file cut short after it was opened fails the read that meets its end.
  WriteFileBytes(folder / "b.bin", std::string(3 * CArchive::kPiece, 'b'));
  CArchive cut(CArchive::load, folder / "b.bin");
  ASSERT_TRUE(cut.OpenFile());
  std::filesystem::resize_file(folder / "b.bin", CArchive::kPiece);
  std::string block(2 * CArchive::kPiece, '\0');
  EXPECT_FALSE(cut.Read(block.data(), block.size()));
  EXPECT_TRUE(cut.Failed());
  CArchive none(CArchive::load, folder / "chybi.bin");
  EXPECT_FALSE(none.OpenFile());
  CArchive folderItself(CArchive::load, folder.path());
  EXPECT_FALSE(folderItself.OpenFile());
}

TEST_F(ProjectFileTest, VersionOneCrossingsGetTheirDiameterPrefix) {
  struct Case {
    int32_t dn, height, shape;
    const char16_t* before;
    const char* version1;
    const char* version2;
  };
  const Case cases[] = {
      {150, 0, 4, u"x", "D", "x"},    // a cable above 100 mm: "D"
      {80, 0, 0, u"x", "DN", "x"},    // a circular pipe: "DN"
      {100, 0, 4, u"x", "x", "x"},    // a cable of 100 mm keeps its prefix
      {150, 50, 0, u"x", "x", "x"},   // a crossing with a height keeps its prefix
      {0, 0, 0, u"x", "x", "x"},      // no DN
  };
  for (int32_t version : {1, 2}) {
    auto recipe = DefaultRecipe();
    recipe.version = version;
    recipe.crossings.clear();
    double station = 1.0;
    for (const auto& c : cases)
      recipe.crossings.push_back(Image(800).F64(0, station++).I32(372, c.dn).I32(376, c.height).I32(384, c.shape).Text(416, c.before));
    ASSERT_TRUE(doc->Open(Write("v.zvr5", BuildProject(recipe).bytes)));
    const auto& crossings = *theApp.m_sewers[0].crossings;
    ASSERT_EQ(crossings.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(platform::FixedTextUtf8(crossings[i].diameterPrefix), version == 1 ? cases[i].version1 : cases[i].version2)
          << "version " << version << " case " << i;
    EXPECT_EQ(doc->m_versionRead, version);
  }
}

TEST_F(ProjectFileTest, OutOfRangePointValuesAreRepaired) {
  struct Case {
    int32_t wall;
    int32_t wallRead;
    int32_t index;
    int32_t indexRead;
  };
  const Case cases[] = {{1001, 0, 13, 0}, {-1, 0, -1, 0}, {1000, 1000, 12, 12}, {0, 0, 0, 0}};
  auto recipe = DefaultRecipe();
  recipe.points0.clear();
  double station = 0.0;
  for (const auto& c : cases) {
    Image p = NewPoint(u"S", station);
    station += 10.0;
    p.I32(2228, c.wall);
    for (int k = 0; k < 5; ++k) p.I32(2232 + 4 * static_cast<std::size_t>(k), k == 2 ? c.index : 5);
    recipe.points0.push_back(p);
  }
  ASSERT_TRUE(doc->Open(Write("p.zvr5", BuildProject(recipe).bytes)));
  const auto& points = *theApp.m_sewers[0].points;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(points[i].pipeWall, cases[i].wallRead) << i;
    EXPECT_EQ(points[i].indexes[2], cases[i].indexRead) << i;
    EXPECT_EQ(points[i].indexes[4], 5) << i;
  }
}

// The undo ring's state as opened is the project after the repairs of opening, in lists of its
// own: an edit made in place and undone brings back the repaired project, never a stored value.
TEST_F(ProjectFileTest, TheUndoRingHoldsTheProjectAsOpenedAndRepaired) {
  auto recipe = DefaultRecipe();
  recipe.version = 1;
  recipe.selected0 = 0;
  recipe.selected1 = 0;
  recipe.crossings.assign(1, Image(800).F64(0, 1.0).I32(372, 150).I32(376, 0).I32(384, 4).Text(416, u"x"));
  recipe.points0[0].I32(2228, 1001).I32(2232, 13);
  ASSERT_TRUE(doc->Open(Write("v1.zvr5", BuildProject(recipe).bytes)));
  const auto& opened = theApp.m_sewers;
  ASSERT_EQ(platform::FixedTextUtf8((*opened[0].crossings)[0].diameterPrefix), "D");
  ASSERT_EQ((*opened[0].points)[0].pipeWall, 0);
  ASSERT_EQ((*opened[0].points)[0].indexes[0], 0);
  ASSERT_EQ(opened[0].selected, 1);
  const std::string asOpened = ModelBytes(opened);
  EXPECT_TRUE(ModelBytes(doc->m_undoSlots[0]) == asOpened);
  for (std::size_t i = 0; i < opened.size(); ++i) {
    std::vector<const void*> model, ring;
    opened[i].ForEachList([&](const auto& list) { model.push_back(list.get()); });
    doc->m_undoSlots[0][i].ForEachList([&](const auto& list) { ring.push_back(list.get()); });
    for (const void* list : model) EXPECT_EQ(std::count(ring.begin(), ring.end(), list), 0) << i;
  }
  // Edits write into the lists in place, then take their step.
  platform::SetFixedText((*theApp.m_sewers[0].crossings)[0].diameterPrefix, "x");
  (*theApp.m_sewers[0].points)[0].indexes[0] = 13;
  doc->SaveUndoStep();
  doc->OnButtonZpet();
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == asOpened);
}

// Links that cannot lead anywhere wrong are taken as stored.
TEST_F(ProjectFileTest, HarmlessLinksAreAccepted) {
  const auto project = BuildProject(DefaultRecipe());
  std::string bytes = project.bytes;
  Image img(bytes.size());
  img.bytes = bytes;
  img.I32(project.image[0] + 4, 0);   // a root with a parent point
  img.I32(project.image[1] + 4, -1);  // a child with no parent point
  ASSERT_TRUE(doc->Open(Write("links.zvr5", img.bytes)));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(theApp.m_sewers[0].parentPoint, 0);
  EXPECT_EQ(theApp.m_sewers[1].parentPoint, -1);
}

TEST_F(ProjectFileTest, SelectionAfterReading) {
  auto recipe = DefaultRecipe();
  recipe.selected0 = 0;
  recipe.selected1 = 0;
  ASSERT_TRUE(doc->Open(Write("none.zvr5", BuildProject(recipe).bytes)));
  EXPECT_EQ(theApp.m_sewers[0].selected, 1);
  recipe.selected1 = 1;
  ASSERT_TRUE(doc->Open(Write("second.zvr5", BuildProject(recipe).bytes)));
  EXPECT_EQ(theApp.m_sewers[0].selected, 0);
  EXPECT_EQ(theApp.m_sewers[1].selected, 1);
}

TEST_F(ProjectFileTest, LocalSettingsStayThisComputersOwn) {
  auto recipe = DefaultRecipe();
  platform::SetFixedText(recipe.program.m_projectFolder, "/jinde/projekty");
  platform::SetFixedText(recipe.program.m_legendFile, "/jinde/legenda.txt");
  recipe.program.m_limitVelocity = 9.0;
  recipe.program.m_autosaveMinutes = 99;
  recipe.program.m_pickTargetSize = 50;
  recipe.program.m_text3dHeight = 42.0;
  recipe.program.m_tallTextHeight = 7.5;   // a project setting: comes from the file
  recipe.program.m_textOverlapMode = 5;    // out of range: 0
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "/moje/projekty");
  const ProgramParams before = theApp.m_programParams;
  ASSERT_TRUE(doc->Open(Write("l.zvr5", BuildProject(recipe).bytes)));
  const auto& p = theApp.m_programParams;
  EXPECT_EQ(platform::FixedTextUtf8(p.m_projectFolder), "/moje/projekty");
  EXPECT_EQ(platform::FixedTextUtf8(p.m_legendFile), platform::FixedTextUtf8(before.m_legendFile));
  EXPECT_EQ(p.m_limitVelocity, before.m_limitVelocity);
  EXPECT_EQ(p.m_autosaveMinutes, before.m_autosaveMinutes);
  EXPECT_EQ(p.m_pickTargetSize, before.m_pickTargetSize);
  EXPECT_EQ(p.m_text3dHeight, before.m_text3dHeight);
  EXPECT_EQ(p.m_tallTextHeight, 7.5);
  EXPECT_EQ(p.m_textOverlapMode, 0);
}

// ---------------------------------------------------------------- damaged files

struct Damage {
  std::string what;
  std::function<std::string(const Project&)> make;
  std::string message;  // empty: any message
};

std::string WithI32(std::string b, std::size_t at, int32_t v) {
  Image img(b.size());
  img.bytes = b;
  img.I32(at, v);
  return img.bytes;
}
std::string WithU16(std::string b, std::size_t at, uint16_t v) {
  Image img(b.size());
  img.bytes = b;
  img.U16(at, v);
  return img.bytes;
}
std::string WithF64(std::string b, std::size_t at, double v) {
  Image img(b.size());
  img.bytes = b;
  img.F64(at, v);
  return img.bytes;
}
std::string WithUnits(std::string b, std::size_t at, std::size_t units) {
  for (std::size_t i = 0; i < units; ++i) {
    b[at + 2 * i] = 'A';
    b[at + 2 * i + 1] = 0;
  }
  return b;
}

TEST_F(ProjectFileTest, DamagedFilesAreRefusedAndTheProjectStays) {
  const std::string refused = "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
  const std::string badLink = "Soubor je poškozený: stoka je v něm napojena na neexistující stoku nebo šachtu.\n" + refused;
  const std::string cycle = "Soubor je poškozený: napojení stok v něm tvoří uzavřený kruh.\n" + refused;
  const std::string number = "Soubor je poškozený: je v něm neplatné číslo (nekonečno nebo NaN).\n" + refused;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::string bad = "Nekorektní formát souboru.";
  const std::string newer = "Tento soubor byl vytvořen novější verzí programu.\nProveďte aktualizaci..";
  std::vector<Damage> damages = {
      {"version 0", [](const Project& p) { return WithI32(p.bytes, 0, 0); }, bad},
      {"version -1", [](const Project& p) { return WithI32(p.bytes, 0, -1); }, bad},
      {"version 11", [](const Project& p) { return WithI32(p.bytes, 0, 11); }, bad},
      {"version 3", [](const Project& p) { return WithI32(p.bytes, 0, 3); }, newer},
      {"version 10", [](const Project& p) { return WithI32(p.bytes, 0, 10); }, newer},
      {"no sewers",
       [](const Project& p) {
         Stream s;
         s.I32(2).Count(0).Bytes(p.bytes.substr(p.program));
         return s.bytes;
       },
       "Soubor neobsahuje žádnou stoku.\n" + refused},
      {"image count larger than the file", [](const Project& p) { return WithU16(p.bytes, p.imageCount, 0xFFFE); }, kTruncated},
      {"route count larger than the file", [](const Project& p) { return WithU16(p.bytes, p.listCount[0][0], 0xFFFE); }, kTruncated},
      {"32-bit count larger than the file",
       [](const Project& p) {
         std::string b = p.bytes;
         Stream c;
         c.U16(0xFFFF).U32(0xFFFFFFFEu);
         b.replace(p.listCount[0][2], 2, c.bytes);
         return b;
       },
       kTruncated},
      {"64-bit count beyond any memory",
       [](const Project& p) {
         std::string b = p.bytes;
         Stream c;
         c.U16(0xFFFF).U32(0xFFFFFFFFu).U64(0x4000000000000000ull);
         b.replace(p.listCount[1][1], 2, c.bytes);
         return b;
       },
       kTruncated},
      {"point count one too small", [](const Project& p) { return WithU16(p.bytes, p.listCount[0][1], 2); }, ""},
      {"crossing count flipped", [](const Project& p) { return WithU16(p.bytes, p.listCount[0][6], 0x0100); }, ""},
      {"parent beyond the sewers", [](const Project& p) { return WithI32(p.bytes, p.image[1], 2); }, badLink},
      {"parent -2", [](const Project& p) { return WithI32(p.bytes, p.image[1], -2); }, badLink},
      {"parent is the sewer itself", [](const Project& p) { return WithI32(p.bytes, p.image[1], 1); }, badLink},
      {"parent point beyond the parent's points", [](const Project& p) { return WithI32(p.bytes, p.image[1] + 4, 3); }, badLink},
      {"parent point -5", [](const Project& p) { return WithI32(p.bytes, p.image[1] + 4, -5); }, badLink},
      {"two sewers hanging on each other",
       [](const Project& p) { return WithI32(WithI32(p.bytes, p.image[0], 1), p.image[0] + 4, 0); }, cycle},
      {"a station far out is refused only when it is infinite",
       [](const Project& p) { return WithF64(p.bytes, p.firstRecord[0][1] + 2584 + 328, kInf); }, number},
      {"a route level that is not a number",
       [](const Project& p) { return WithF64(p.bytes, p.firstRecord[0][0] + 8, std::nan("")); }, number},
      {"a crossing's coordinate", [](const Project& p) { return WithF64(p.bytes, p.firstRecord[0][6] + 400, -kInf); }, number},
      {"a parallel run's vertex level",
       [](const Project& p) { return WithF64(p.bytes, p.firstRecord[0][2] + 328 + 112 * 50 + 8, kInf); }, number},
      {"a sleeve's length", [](const Project& p) { return WithF64(p.bytes, p.firstRecord[0][7] + 16, kInf); }, number},
      {"the text height of the program block",
       [](const Project& p) { return WithF64(p.bytes, p.program + 8, std::nan("")); }, number},
  };
  const auto project = BuildProject(DefaultRecipe());
  // Truncated at every part boundary and at many points between.
  std::vector<std::size_t> cuts = {0, 1, 3, 4, 5, 6, project.image[1], project.image[1] + 100, project.bytes.size() - 1,
                                   project.program, project.program + 1, project.drawing[1], project.heading[0] + 7};
  for (int s = 0; s < 2; ++s)
    for (int l = 0; l < 14; ++l) cuts.push_back(project.listCount[s][l] + 1);
  for (std::size_t at = 7; at < project.bytes.size(); at += 1999) cuts.push_back(at);
  for (std::size_t cut : cuts)
    damages.push_back({"cut at " + std::to_string(cut), [cut](const Project& p) { return p.bytes.substr(0, cut); }, kTruncated});

  // The project the user has open: edited and with some undo history.
  ASSERT_TRUE(doc->Open(Write("open.zvr5", project.bytes)));
  (*theApp.m_sewers[0].route)[0].terrain = 290.0;
  doc->SaveUndoStep();
  const std::string model = ModelBytes(theApp.m_sewers);
  const ProgramParams params = theApp.m_programParams;
  const std::string undoNewest = ModelBytes(doc->m_undoSlots[0]);

  RecordingWindow panel;
  theApp.m_pRoutePanel = &panel;
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    host.Clear();
    panel.minimised = panel.restored = 0;
    EXPECT_FALSE(doc->Open(Write("damaged.zvr5", d.make(project))));
    ASSERT_EQ(host.messages.size(), 1u);
    if (!d.message.empty()) {
      EXPECT_EQ(host.messages[0].text, d.message);
    }
    EXPECT_EQ(panel.minimised, 1);
    EXPECT_EQ(panel.restored, 1);
    EXPECT_TRUE(ModelBytes(theApp.m_sewers) == model);
    EXPECT_EQ(std::memcmp(&theApp.m_programParams, &params, sizeof params), 0);
    EXPECT_TRUE(ModelBytes(doc->m_undoSlots[0]) == undoNewest);
    EXPECT_EQ(doc->GetPathName(), folder / "open.zvr5");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->OnUpdateButtonZpet());
  }
  theApp.m_pRoutePanel = nullptr;
}

// Files the program may meet although it never writes them: bytes after the data are not read,
// and a text that fills its field reads as the whole field. Both save back as they were read.
TEST_F(ProjectFileTest, UnusualFilesAreRead) {
  const auto project = BuildProject(DefaultRecipe());
  ASSERT_TRUE(doc->Open(Write("pridavek.zvr5", project.bytes + std::string("\x01\x02\x03", 3))));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  const std::string model = ModelBytes(theApp.m_sewers);
  ASSERT_TRUE(doc->Open(Write("presne.zvr5", project.bytes)));
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == model);

  std::string full = WithUnits(project.bytes, project.image[1] + 2432, 160);   // sewer name
  full = WithUnits(full, project.heading[0] + 20, 160);                       // heading line
  full = WithUnits(full, project.firstRecord[0][1] + 4, 160);                  // point name
  full = WithUnits(full, project.firstRecord[0][6] + 8, 20);                   // crossing level
  full = WithUnits(full, project.program + 24, 80);                            // font name
  ASSERT_TRUE(doc->Open(Write("plne.zvr5", full)));
  EXPECT_TRUE(host.messages.empty()) << testing::PrintToString(host.MessageTexts());
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[1].name), std::string(160, 'A'));
  EXPECT_EQ(platform::FixedTextUtf8((*theApp.m_sewers[0].points)[0].name), std::string(160, 'A'));
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_programParams.m_fontFile), std::string(80, 'A'));
  // Saved, opened again and saved again: the same texts and the same file.
  ASSERT_TRUE(doc->Save(folder / "znovu.zvr5"));
  ASSERT_TRUE(doc->Open(folder / "znovu.zvr5"));
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[1].name), std::string(160, 'A'));
  EXPECT_EQ(platform::FixedTextUtf8(theApp.m_sewers[0].heading.lines[0]), std::string(160, 'A'));
  ASSERT_TRUE(doc->Save(folder / "potreti.zvr5"));
  EXPECT_TRUE(ReadFileBytes(folder / "znovu.zvr5") == ReadFileBytes(folder / "potreti.zvr5"));
}

TEST_F(ProjectFileTest, MissingFileIsReported) {
  const std::string model = ModelBytes(theApp.m_sewers);
  EXPECT_FALSE(doc->Open(folder / "neni.zvr5"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("neni.zvr5"), std::string::npos);
  EXPECT_TRUE(ModelBytes(theApp.m_sewers) == model);
}

// The bytes of fixed projects, saved and opened then saved, stay exactly what they were: a
// generated network with every list filled, and every seed file of the project reader. The
// hashes were taken before the file's reading and writing were made faster.
TEST_F(ProjectFileTest, SavedBytesOfFixedProjectsStayAsTheyWere) {
  // The settings that stay this computer's own name no temporary folder.
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "/projekty");
  platform::SetFixedText(theApp.m_programParams.m_legendFile, "legenda.txt");
  fixtures::NetworkShape shape;
  shape.sewers = 60;
  shape.maxObjects = 30;
  SewerArray sewers = fixtures::GeneratedNetwork(shape);
  fixtures::FillEveryList(sewers, 7);
  theApp.m_sewers.swap(sewers);
  ASSERT_TRUE(doc->Save(folder / "generovany.zvr5"));
  const std::string generated = ReadFileBytes(folder / "generovany.zvr5");
  EXPECT_EQ(testing_support::HashHex(generated), "2b3195d9f4f05d83") << generated.size();
  // Opened (with the repairs of reading) and saved again.
  ASSERT_TRUE(doc->Open(folder / "generovany.zvr5"));
  ASSERT_TRUE(doc->Save(folder / "znovu.zvr5"));
  EXPECT_EQ(testing_support::HashHex(ReadFileBytes(folder / "znovu.zvr5")), "11649b6b779d2a87");

  const std::string seeds = testing_support::SourceFolder() + "/fuzz/corpus/project_file/";
  const struct {
    const char* seed;
    const char* hash;
  } cases[] = {
      {"project-bytes-after-the-data.zvr5", "e4e28b3a75a2899d"}, {"project-default.zvr5", "0314d0f0a5be5c21"},
      {"project-name-fills-its-field.zvr5", "4a3a796be06382b2"}, {"project-station-1e10.zvr5", "05fb5d94c7f98306"},
      {"project-station-1e9.zvr5", "3a18eb9c47c62865"},          {"project-station-far-below-zero.zvr5", "5f134ef288f42960"},
      {"project-station-inf.zvr5", "refused"},          {"project-thousands-of-datum-steps.zvr5", "26dd5aca6899547a"},
      {"project-two-sewers.zvr5", "e4e28b3a75a2899d"},
  };
  for (const auto& c : cases) {
    const bool opened = doc->Open(seeds + c.seed);
    const std::string saved = folder / (std::string(c.seed) + ".saved");
    EXPECT_EQ(opened && doc->Save(saved) ? testing_support::HashHex(ReadFileBytes(saved)) : "refused", c.hash)
        << c.seed;
  }
}

// ---------------------------------------------------------------- saving

TEST_F(ProjectFileTest, FailedSaveSaysSoAndKeepsThePreviousFile) {
  // Into a folder that does not exist.
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->Save(folder / "chybi/a.zvr5"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("se nepodařilo uložit"), std::string::npos);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->GetPathName().empty());

  // Over a file that is read-only (another user's lock): refused, the file untouched.
  host.Clear();
  const std::string locked = Write("zamceno.zvr5", "puvodni obsah");
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  EXPECT_FALSE(doc->Save(locked));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("pouze pro čtení"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(locked), "puvodni obsah");
  // A link to it is refused the same.
  host.Clear();
  std::filesystem::create_symlink(locked, folder / "odkaz.zvr5");
  EXPECT_FALSE(doc->Save(folder / "odkaz.zvr5"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("pouze pro čtení"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(locked), "puvodni obsah");
}

TEST_F(ProjectFileTest, SaveGoesThroughALinkToTheFileItNames) {
  std::filesystem::create_directory(folder / "sit");
  const std::string real = Write("sit/projekt.zvr5", "puvodni obsah");
  std::filesystem::create_symlink("sit/projekt.zvr5", folder / "projekt.zvr5");
  ASSERT_TRUE(doc->Save(folder / "projekt.zvr5"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "projekt.zvr5"));
  EXPECT_EQ(ReadFileBytes(real).size(), 14530u);
}

TEST_F(ProjectFileTest, SaveReplacesTheFileWhole) {
  const std::string path = Write("a.zvr5", std::string(100000, 'x'));
  ASSERT_TRUE(doc->Save(path));
  EXPECT_EQ(ReadFileBytes(path).size(), 14530u);
  // Nothing is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(ProjectFileTest, SaveModifiedAsksAndSaves) {
  // Not modified: no question.
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_TRUE(host.messages.empty());

  struct Case {
    int answer;
    std::optional<std::string> dialog;
    bool result;
    bool saved;
  };
  const std::string target = folder / "ulozeny.zvr5";
  const Case cases[] = {
      {platform::IDNO, std::nullopt, true, false},
      {platform::IDCANCEL, std::nullopt, false, false},
      {platform::IDYES, std::nullopt, false, false},  // the save dialog cancelled
      {platform::IDYES, target, true, true},
  };
  for (const auto& c : cases) {
    host.Clear();
    std::filesystem::remove(target);
    doc->SetModifiedFlag(true);
    host.answers = {c.answer};
    host.files = {c.dialog};
    EXPECT_EQ(doc->SaveModified(), c.result);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].text, "Uložit změny do Bez názvu?");
    EXPECT_EQ(platform::FileExists(target), c.saved);
  }
  // With a path of its own it saves there without a dialog.
  host.Clear();
  doc->SetModifiedFlag(true);
  host.answers = {platform::IDYES};
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(host.messages[0].text, "Uložit změny do ulozeny.zvr5?");
  EXPECT_TRUE(host.fileRequests.empty());
  EXPECT_FALSE(doc->IsModified());
}

// ---------------------------------------------------------------- the lock of a read-only file

TEST_F(ProjectFileTest, ReadOnlyFileWarnsAndExclusiveUseLocksTheFile) {
  const auto project = BuildProject(DefaultRecipe());
  const std::string warning =
      "POZOR, na souboru pracuje jiný uživatel.\nPo dobu jeho práce je soubor otevřen pouze pro čtení.\n"
      "Tento soubor z bezpečnostních důvodů opusťte.";
  // Exclusive use off, the file read-only: the warning; the project stays open.
  const std::string locked = Write("locked.zvr5", project.bytes);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);  // another user's lock
  EXPECT_TRUE(doc->Open(locked));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, warning);
  EXPECT_EQ(theApp.m_sewers.size(), 2u);

  // Exclusive use on, a writable file: this instance takes the lock.
  theApp.m_windowState.m_exclusiveMode = 1;
  host.Clear();
  const std::string first = Write("first.zvr5", project.bytes);
  ASSERT_TRUE(doc->Open(first));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  EXPECT_TRUE(IsFileReadOnly(first));
  // The same file again: the lock stays, no message.
  ASSERT_TRUE(doc->Open(first));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(IsFileReadOnly(first));
  // Another file: the first is released, the second locked.
  const std::string second = Write("second.zvr5", project.bytes);
  ASSERT_TRUE(doc->Open(second));
  EXPECT_FALSE(IsFileReadOnly(first));
  EXPECT_TRUE(IsFileReadOnly(second));
  EXPECT_EQ(doc->m_previousPath, second);

  // The save question before leaving the project writes the file this instance holds, which
  // stays locked; another user's file is refused and the changes stay unsaved.
  theApp.m_sewers[0].selected = 0;
  theApp.m_sewers[1].selected = 1;
  doc->SetModifiedFlag(true);
  host.Clear();
  host.answers = {platform::IDYES};
  EXPECT_TRUE(doc->SaveModified());
  ASSERT_EQ(host.messages.size(), 1u) << host.messages.back().text;
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(IsFileReadOnly(second));
  EXPECT_EQ(theApp.m_holdsExclusivity, 1);
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(second, written));
  EXPECT_NE(written, project.bytes);

  ASSERT_TRUE(doc->Open(locked));
  EXPECT_EQ(theApp.m_holdsExclusivity, 0);
  doc->SetModifiedFlag(true);
  host.Clear();
  host.answers = {platform::IDYES};
  EXPECT_FALSE(doc->SaveModified());
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, "Soubor " + locked + " je pouze pro čtení, projekt do něj nelze uložit.");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(IsFileReadOnly(locked));
}

}  // namespace
