// The manhole-assembly files (".sachty5", ".sachty") of the sample network, read back by an
// independent reader (tests/tools/sachty-read.py: Python's UTF-16 codec) and checked value by
// value against the rules of each format.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "exchange/ManholeExports.h"
#include "platform/Text.h"
#include "support/ModelFixtures.h"
#include "support/Readers.h"
#include "support/ScriptedHost.h"

using namespace fixtures;
using testing_support::ScriptedHost;
using testing_support::TempFolder;

namespace {

using Block = std::vector<std::pair<std::string, std::string>>;

// The file as the independent reader finds it: its blocks of header and value pairs.
std::vector<Block> ReadBack(const std::string& path) {
  int status = 0;
  // The reader's error output is merged into the text, so a failing script explains itself in the
  // test's message. The path stands in single quotes and must not contain one itself.
  const std::string script = testing_support::SourceFolder() + "/tests/tools/sachty-read.py";
  const std::string out = testing_support::Capture("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<Block> blocks;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // A pair is a header, a tab and a value; a line without a tab is no pair and is skipped.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string header = line.substr(0, tab);
    // A block begins with \"[stoka]\", so this header opens a new one. Pairs before the first are
    // dropped, as there is no block to hold them.
    if (header == "[stoka]") blocks.emplace_back();
    if (!blocks.empty()) blocks.back().emplace_back(header, line.substr(tab + 1));
  }
  return blocks;
}

std::string Value(const Block& block, const std::string& header) {
  for (const auto& [h, v] : block)
    if (h == header) return v;
  return "<none>";
}

std::vector<std::string> Headers(const Block& block) {
  std::vector<std::string> out;
  for (const auto& pair : block) out.push_back(pair.first);
  return out;
}

// The sample network with cover levels, a Pelvar-only and a concrete-only manhole, and five
// more sewers joined at "A2" (seven inflows there in all).
SewerArray ExportNetwork() {
  SewerArray sewers = SampleNetwork();
  auto& a = *sewers[kTrunkA].points;
  // The plus sign makes the level relative to the terrain, 280 + 1.5 = 281.5; the level of \"A2\"
  // below has no sign and is absolute. Both use the decimal comma.
  platform::SetFixedText(a[kA1].coverLevel, "+1,5");
  a[kA1].elevationLine = u'T';
  a[kA1].sumpDepth = 300;
  platform::SetFixedText(a[kA2].coverLevel, "245,30");
  (*sewers[kContinuationC].points)[1].type = 5;
  (*sewers[kGrandchildE].points)[1].type = 2;
  // Outflow levels 279 to 283 differ from sewer to sewer, so an inflow's level in the file tells
  // which sewer it came from.
  for (int i = 0; i < 5; ++i) {
    SKLADBA_STOKY_SCHEMA s = SewerWithPoints(("G" + std::to_string(i)).c_str(), 2, kTrunkA, kA2, u'P');
    (*s.points)[0].outflowLevel = 279.0 + i;
    sewers.push_back(s);
  }
  return sewers;
}

// Each test gets a fresh folder, scripted host and model, so it may change the network without
// affecting the others.
class ManholeExports : public ::testing::Test {
 protected:
  // The extension is matched to the format here by hand, because ExportManholes takes the format
  // as an argument and is not asked to derive it from the path.
  std::vector<Block> Export(ManholeFileFormat format) {
    const std::string path = folder / (format == ManholeFileFormat::Concrete ? "síť.sachty5" : "síť.sachty");
    EXPECT_TRUE(ExportManholes(format, path));
    return ReadBack(path);
  }
  // The result refers into the caller's blocks, which must therefore outlive it; passing the
  // result of Export directly would leave it dangling.
  static const Block& Named(const std::vector<Block>& blocks, const std::string& manhole) {
    for (const auto& b : blocks)
      if (Value(b, "[šachta]") == manhole) return b;
    static const Block none;
    ADD_FAILURE() << manhole << " not exported";
    return none;
  }

  // Members are destroyed in reverse order, so the model goes first and the folder with the
  // exported files last.
  TempFolder folder;
  ScriptedHost host;
  ModelScope model{ExportNetwork()};
};

}  // namespace

TEST_F(ManholeExports, ConcreteFileHoldsEveryManholeOfTypes0And2) {
  const auto blocks = Export(ManholeFileFormat::Concrete);
  std::vector<std::string> names;
  for (const auto& b : blocks) names.push_back(Value(b, "[stoka]") + "/" + Value(b, "[šachta]"));
  // No tank, no house connection, no first point of a joined sewer, no type 5.
  EXPECT_EQ(names, (std::vector<std::string>{"A/A1", "A/A2", "A/A3", "B/B1", "D/D1", "E/E1", "G0/G01", "G1/G11",
                                             "G2/G21", "G3/G31", "G4/G41"}));
}

// The counterpart of the concrete list: C1, of type 5, appears and E1, of type 2, is gone, while
// the manholes of type 0 are in both.
TEST_F(ManholeExports, PelvarFileHoldsEveryManholeOfTypes0And5) {
  const auto blocks = Export(ManholeFileFormat::Pelvar);
  std::vector<std::string> names;
  for (const auto& b : blocks) names.push_back(Value(b, "[šachta]"));
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3", "B1", "C1", "D1", "G01", "G11", "G21", "G31", "G41"}));
}

// A1 shows an ordinary first manhole, A2 one with more inflows than the usual sections, and A3 the
// last point of the trunk, which has no pipe of its own upstream.
TEST_F(ManholeExports, ConcreteBlockValues) {
  const auto blocks = Export(ManholeFileFormat::Concrete);
  const Block& a1 = Named(blocks, "A1");
  EXPECT_EQ(Headers(a1).front(), "[stoka]");
  EXPECT_EQ(Value(a1, "[terén kóta]"), "280.000");
  EXPECT_EQ(Value(a1, "[poklop kóta]"), "281.500") << "relative to the terrain";
  EXPECT_EQ(Value(a1, "[odtok kóta]"), "278.000");
  EXPECT_EQ(Value(a1, "[odtok DN]"), "300");
  EXPECT_EQ(Value(a1, "[odtok Tl steny]"), "20");
  EXPECT_EQ(Value(a1, "[odtok materiál]"), "PVC");
  EXPECT_EQ(Value(a1, "[odtok spád]"), "1.000") << "the first manhole: the slope upstream of it";
  EXPECT_EQ(Value(a1, "[vtok 1 kóta]"), "278.000");
  EXPECT_EQ(Value(a1, "[vtok 1 DN]"), "300");
  EXPECT_EQ(Value(a1, "[vtok 1 Tl steny]"), "20");
  EXPECT_EQ(Value(a1, "[vtok 1 úhel]"), "180.000");
  EXPECT_EQ(Value(a1, "[vtok 1 materiál]"), "PVC");
  EXPECT_EQ(Value(a1, "[vtok 2 kóta]"), "") << "an empty section";
  EXPECT_EQ(Value(a1, "[vtok 5 DN]"), "");
  // Unused inflow sections are still written, with empty values, until there are five; a sixth
  // appears only when there is an inflow for it.
  EXPECT_EQ(Value(a1, "[vtok 6 DN]"), "<none>");
  EXPECT_EQ(Value(a1, "[kalojem]"), "300");
  EXPECT_EQ(Value(a1, "[prumer]"), "1000");
  EXPECT_EQ(Value(a1, "[typ šachty]"), "-1");

  const Block& a2 = Named(blocks, "A2");
  EXPECT_EQ(Value(a2, "[poklop kóta]"), "245.300") << "an absolute cover level";
  EXPECT_EQ(Value(a2, "[odtok kóta]"), "278.300");
  EXPECT_EQ(Value(a2, "[vtok 1 kóta]"), "278.400") << "the manhole's own inflow level";
  // The trunk's own pipe is inflow 1, B inflow 2 and the five G sewers inflows 3 to 7, so the
  // levels 279 to 283 follow in the order the sewers were added.
  EXPECT_EQ(Value(a2, "[vtok 2 kóta]"), "278.600") << "the branch B";
  EXPECT_EQ(Value(a2, "[vtok 3 kóta]"), "279.000");
  EXPECT_EQ(Value(a2, "[vtok 7 kóta]"), "283.000") << "every inflow of a .sachty5 file";
  EXPECT_EQ(Value(a2, "[vtok 8 kóta]"), "<none>");

  const Block& a3 = Named(blocks, "A3");
  EXPECT_EQ(Value(a3, "[vtok 1 kóta]"), "279.000") << "the last point: its inflows start with C";
  // The connection comes after the joined sewer C. Its wall thickness and slope are written as 0
  // and not left empty, unlike the unused sections after it.
  EXPECT_EQ(Value(a3, "[vtok 2 DN]"), "125") << "the house connection P2";
  EXPECT_EQ(Value(a3, "[vtok 2 Tl steny]"), "0");
  EXPECT_EQ(Value(a3, "[vtok 2 úhel]"), "90.000");
  EXPECT_EQ(Value(a3, "[vtok 2 spád]"), "0.000");
  EXPECT_EQ(Value(a3, "[vtok 3 kóta]"), "");
  EXPECT_EQ(Value(a3, "[vtok 5 kóta]"), "");
}

TEST_F(ManholeExports, PelvarBlockValues) {
  const auto blocks = Export(ManholeFileFormat::Pelvar);
  const Block& a1 = Named(blocks, "A1");
  // The wall counts on both sides: 300 + 2 * 20 = 340. The wall thickness has no header of its own
  // in this format.
  EXPECT_EQ(Value(a1, "[odtok DN]"), "340") << "DN outside the wall";
  EXPECT_EQ(Value(a1, "[odtok Tl steny]"), "<none>");
  EXPECT_EQ(Value(a1, "[odtok spád]"), "<none>");
  EXPECT_EQ(Value(a1, "[vtok 1 DN]"), "340");
  const Block& a2 = Named(blocks, "A2");
  // The trunk, B and the first three G sewers fill the five sections, so the last level is 279 + 2
  // = 281; the remaining two sewers are left out.
  EXPECT_EQ(Value(a2, "[vtok 5 kóta]"), "281.000") << "five inflows at most";
  EXPECT_EQ(Value(a2, "[vtok 6 kóta]"), "<none>");
  const Block& a3 = Named(blocks, "A3");
  EXPECT_EQ(Value(a3, "[vtok 2 kóta]"), "") << "no house connections in .sachty";
  EXPECT_EQ(Headers(a3).size(), 9u + 5 * 4 + 3) << "nine pairs, five sections of four, three pairs";
}

// With this style the wall is taken off on both sides, 300 - 2 * 20 = 260, for outflow and inflow
// alike. The setting belongs to the sewer, so it is changed before the export.
TEST_F(ManholeExports, InnerDnWhenTheSewerSaysSo) {
  model.sewer(kTrunkA).drawing.m_diameterLabelStyle = 1;
  const auto blocks = Export(ManholeFileFormat::Concrete);
  const Block& a1 = Named(blocks, "A1");
  EXPECT_EQ(Value(a1, "[odtok DN]"), "260");
  EXPECT_EQ(Value(a1, "[vtok 1 DN]"), "260");
}

// An empty network is no error: the export succeeds and writes a file of two bytes, which the
// independent reader finds to hold no blocks.
TEST_F(ManholeExports, NetworkWithoutManholesGivesTheByteOrderMarkOnly) {
  for (auto& s : model.sewers()) s.points->clear();
  const std::string path = folder / "prázdná.sachty5";
  ASSERT_TRUE(ExportManholes(ManholeFileFormat::Concrete, path));
  EXPECT_EQ(testing_support::ReadFileBytes(path), "\xFF\xFE");
  EXPECT_TRUE(ReadBack(path).empty());
}

TEST_F(ManholeExports, TheCommandWritesTheFormatOfTheChosenName) {
  // The last path outlives a single command, so it is emptied first; otherwise the first dialog
  // could start from another test's export.
  ManholeExportPath().clear();
  // The answers are used up in order, one for each dialog: two chosen names and then a cancel for
  // the third command.
  host.files = {folder / "a.sachty", folder / "b.sachty5", std::nullopt};
  OnButtonExportSachet();
  OnButtonExportSachet();
  ASSERT_EQ(host.fileRequests.size(), 2u);
  EXPECT_FALSE(host.fileRequests[0].open);
  EXPECT_EQ(host.fileRequests[0].defaultExtension, "sachty5");
  EXPECT_EQ(host.fileRequests[1].initialPath, folder / "a.sachty") << "the last export";
  // The same network gives DN 340 or 300 depending on the chosen extension, which shows that the
  // name decides the format and not the default offered by the dialog.
  EXPECT_EQ(Value(ReadBack(folder / "a.sachty").front(), "[odtok DN]"), "340");
  EXPECT_EQ(Value(ReadBack(folder / "b.sachty5").front(), "[odtok DN]"), "300");
  // Cancel writes nothing and keeps the path.
  OnExportSachty5();
  // The path is still that of the second export, so a cancelled dialog does not lose the starting
  // point for the next one.
  EXPECT_EQ(ManholeExportPath(), folder / "b.sachty5");
  EXPECT_TRUE(host.messages.empty());
}

// The subfolder does not exist, so the file cannot be created. The export must return false and
// tell the user once, naming the full path.
TEST_F(ManholeExports, AFileThatCannotBeWrittenIsReported) {
  const std::string path = folder / "chybí/x.sachty5";
  EXPECT_FALSE(ExportManholes(ManholeFileFormat::Concrete, path));
  // Asserted, because the caption check below indexes the first message and needs it to be there.
  ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{"Nemohu zapisovat do " + path});
  EXPECT_EQ(host.messages[0].caption, "Varování");
}
