/*
 * Turns the network held in theApp into the text of a manhole-assembly file and saves it. A
 * command first gets a path through ChooseExportFile, which leaves it in the string behind
 * ManholeExportPath, and ExportManholes then writes what ManholeFileText returns. ManholeFileText
 * passes each exported point to a single Writer, whose Block works out levels, pipe sizes and
 * inflows and appends header and value lines to one buffer. The Writer remembers whether it has
 * written a block yet, so the blocks have to come in sewer and point order. Pipe data is looked up
 * in theApp by sewer index and station.
 */
#include "exchange/ManholeExports.h"

#include <optional>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// For the Pelvar format this is also the upper limit.
constexpr int kSectionsShown = 5;  // inflow sections written even when empty

std::string Level(double value) { return platform::StrFormat("%.3f", value); }
// A missing level gives an empty value line, which keeps it apart from a real "0.000".
std::string Level(const std::optional<double>& value) { return value ? Level(*value) : std::string(); }

// An angle text as a number; 180 degrees when it gives 0.
double AngleOf(const char16_t (&text)[20]) {
  // A decimal comma is accepted: "92,5" is read as 92.5. An entered "0" comes out as 180 too.
  const double angle = platform::AtoF(platform::CommaToPoint(platform::FixedTextUtf8(text)));
  return angle == 0.0 ? 180.0 : angle;
}

// Turns the success flag of InterpolateLevel into an optional, so that callers can tell "no such
// line here" from a level of 0.
std::optional<double> LineLevel(int sewer, char16_t line, double station) {
  double level = 0.0;
  if (theApp.InterpolateLevel(sewer, line, station, level)) return level;
  return std::nullopt;
}

// One inflow pipe of a manhole.
struct Inflow {
  // The values are kept as finished text, so a default-made Inflow prints as a section with blank
  // values.
  std::string level, dn, wall, angle, material, slope;
};

// The text of a slope: "0.000" when there is none, and, unless negative values stand, when it
// falls the wrong way.
std::string Slope(int sewer, double station, bool keepNegative) {
  double slope = 0.0;
  if (!theApp.GetPipeSlopeAt(sewer, station, slope) || (!keepNegative && slope < 0.0)) slope = 0.0;
  return Level(slope);
}

// DN and wall thickness of a sewer's pipe at a station, by the format's rule; the DN switch is
// that of the manhole's own sewer.
void PipeSize(ManholeFileFormat format, bool innerDn, int sewer, double station, Inflow& in) {
  int dn = 0;
  double wall = 0.0;
  const bool hasWall = theApp.GetPipeWallThicknessAt(sewer, station, wall);
  if (theApp.GetPipeDnAt(sewer, station, dn)) {
    // Twice the wall in DN units, the fraction cut off: a wall of 0.05 gives 100. A DN of 300 then
    // becomes 400 for Pelvar and 200 for concrete with inner DN labels, and stays 300 for concrete
    // otherwise.
    const int twice = static_cast<int>(wall * 2000.0);
    if (format == ManholeFileFormat::Pelvar) dn += twice;
    else if (innerDn) dn -= twice;
    in.dn = platform::StrFormat("%d", dn);
  }
  if (hasWall) in.wall = platform::StrFormat("%d", static_cast<int>(wall * 1000.0));
  std::string material;
  if (theApp.GetPipeMaterialAt(sewer, station, material)) in.material = material;
}

// Collects the text of one whole file. One instance must serve all blocks, because first_ marks
// the first block of the file, not of a sewer.
class Writer {
 public:
  explicit Writer(ManholeFileFormat format) : format_(format) {}

  void Block(int sewerIndex, int pointIndex) {
    const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(sewerIndex)];
    const CArray<SKLADBA_SACHTA>& points = *sewer.points;
    const SKLADBA_SACHTA& m = points[static_cast<std::size_t>(pointIndex)];
    const double s = m.station;
    // Half the diameter, converted to station units: 1000 gives 0.5. Adding it to the station
    // gives a point at the manhole's edge, where the pipe is looked up.
    const double r = m.diameter * 0.0005;
    const bool concrete = format_ == ManholeFileFormat::Concrete;
    const bool innerDn = sewer.drawing.m_diameterLabelStyle == 1;

    Pair("[stoka]", platform::FixedTextUtf8(sewer.name));
    Pair("[šachta]", platform::FixedTextUtf8(m.name));
    Pair("[terén kóta]", Level(LineLevel(sewerIndex, u'T', s)));
    Pair("[UT kóta]", Level(LineLevel(sewerIndex, u'U', s)));
    Pair("[HTU kóta]", Level(LineLevel(sewerIndex, u'H', s)));
    Pair("[poklop kóta]", Level(CoverLevel(sewerIndex, m)));

    double outflow = 0.0;
    // A level of 0 counts as not entered. The lower of the two entered levels wins: inflow 250.10
    // with outflow 250.40 gives 250.10. Without an entered outflow level the pipe line is asked,
    // then the pipe invert.
    std::optional<double> out;
    if (m.inflowLevel != 0.0 && m.inflowLevel < m.outflowLevel) out = m.inflowLevel;
    else if (m.outflowLevel != 0.0) out = m.outflowLevel;
    else if (auto pipe = LineLevel(sewerIndex, u'P', s)) out = pipe;
    else if (theApp.GetPipeInvertLevelAt(sewerIndex, s, outflow)) out = outflow;
    // The variable is reused as the last fallback for the own inflow level below, so it must hold
    // a number even when no level was found.
    outflow = out.value_or(0.0);
    Pair("[odtok kóta]", Level(out));
    std::string dn;
    if (m.dn != 0) {
      const int wall = m.pipeWall;
      dn = platform::StrFormat("%d", concrete ? (innerDn ? m.dn - 2 * wall : m.dn) : m.dn + 2 * wall);
    }
    Pair("[odtok DN]", dn);
    if (concrete) Pair("[odtok Tl steny]", m.pipeWall != 0 ? platform::StrFormat("%d", m.pipeWall) : "");
    Pair("[odtok materiál]", m.dn != 0 ? platform::FixedTextUtf8(m.material) : "");
    // The slope is asked one radius before the manhole, but one radius after it for the first
    // block of the file. At station 0 with diameter 1000 that means 0.5 instead of -0.5.
    if (concrete) Pair("[odtok spád]", Slope(sewerIndex, first_ ? s + r : s - r, false));
    first_ = false;

    std::vector<Inflow> inflows;
    // The own sewer supplies an inflow only if it goes on to a further point, so its last manhole
    // has none.
    if (static_cast<std::size_t>(pointIndex) + 1 < points.size()) {
      const double u = s + r;
      Inflow own;
      own.level = Level(m.inflowLevel != 0.0 ? m.inflowLevel : (m.outflowLevel != 0.0 ? m.outflowLevel : outflow));
      PipeSize(format_, innerDn, sewerIndex, u, own);
      own.angle = Level(AngleOf(m.angle));
      if (concrete) own.slope = Slope(sewerIndex, u, false);
      inflows.push_back(own);
    }
    CArray<SKLADBA_ZAVISLOST> joined;
    CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, pointIndex, sewerIndex, joined);
    // The first collected entry gets no section here; the inflow of the manhole's own sewer was
    // already added above.
    for (std::size_t k = 1; k < joined.size(); ++k) {
      const int j = joined[k].sewer;
      const CArray<SKLADBA_SACHTA>& jp = *theApp.m_sewers[static_cast<std::size_t>(j)].points;
      if (joined[k].point < 0 || static_cast<std::size_t>(joined[k].point) >= jp.size()) continue;
      const SKLADBA_SACHTA& q = jp[static_cast<std::size_t>(joined[k].point)];
      const double t = q.station;
      Inflow in;
      in.level = Level(q.inflowLevel != 0.0 ? q.inflowLevel
                                            : (q.outflowLevel != 0.0 ? q.outflowLevel : LineLevel(j, u'P', t).value_or(0.0)));
      // Asked 0.001 past the joining point and not exactly on it, so that the lookup falls in the
      // stretch after that point.
      PipeSize(format_, innerDn, j, t + 0.001, in);
      in.angle = Level(AngleOf(q.angle));
      if (concrete) in.slope = Slope(j, t + 0.001, true);
      inflows.push_back(in);
    }
    if (concrete) {
      CArray<CZelvarApp::SKLADBA_ZAVISLE_PRIPOJKY> connections;
      theApp.CollectManholeConnections(pointIndex, sewerIndex, connections);
      for (const auto& c : connections)
        inflows.push_back({Level(c.inflowLevel), platform::StrFormat("%d", c.dn), "0", Level(c.angle),
                           platform::Utf16ToUtf8(platform::FixedText(c.material)), Level(c.slope)});
    } else if (inflows.size() > kSectionsShown) {
      // The own sewer's inflow was added first, so it survives the cut when there is one. With
      // seven inflows the last two are dropped.
      inflows.resize(kSectionsShown);
    }
    while (inflows.size() < kSectionsShown) inflows.push_back({});
    for (std::size_t k = 0; k < inflows.size(); ++k) Section(static_cast<int>(k + 1), inflows[k]);

    Pair("[kalojem]", m.sumpDepth != 0 ? platform::StrFormat("%d", m.sumpDepth) : "");
    Pair("[prumer]", m.diameter != 0 ? platform::StrFormat("%d", m.diameter) : "");
    Pair("[typ šachty]", "-1");
  }

  std::u16string Text() const { return platform::Utf8ToUtf16(text_); }

 private:
  // The value line is written even when blank, which keeps headers and values strictly
  // alternating.
  void Pair(const char* header, const std::string& value) {
    text_ += header;
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }

  void Section(int k, const Inflow& in) {
    const auto header = [k](const char* what) { return platform::StrFormat("[vtok %d %s]", k, what); };
    const bool concrete = format_ == ManholeFileFormat::Concrete;
    Pair(header("kóta").c_str(), in.level);
    Pair(header("DN").c_str(), in.dn);
    if (concrete) Pair(header("Tl steny").c_str(), in.wall);
    Pair(header("úhel").c_str(), in.angle);
    Pair(header("materiál").c_str(), in.material);
    if (concrete) Pair(header("spád").c_str(), in.slope);
  }

  // The cover level: a text with a sign is relative to the manhole's reference line, one without
  // is the level itself, no text is the line's own level.
  static std::optional<double> CoverLevel(int sewer, const SKLADBA_SACHTA& m) {
    // With a reference line at 250.00, "+0,15" gives 250.15 and "-0,10" gives 249.90, while
    // "250,30" is taken as 250.30. A signed text without a reference line gives no level.
    const std::string text = platform::CommaToPoint(platform::FixedTextUtf8(m.coverLevel));
    if (!text.empty() && text[0] != '+' && text[0] != '-') return platform::AtoF(text);
    std::optional<double> line = LineLevel(sewer, m.elevationLine, m.station);
    if (line && !text.empty()) *line += platform::AtoF(text);
    return line;
  }

  ManholeFileFormat format_;
  bool first_ = true;
  std::string text_;
};

// A point without a station is left out because every lookup in Block needs one.
bool Exported(ManholeFileFormat format, const SKLADBA_SACHTA& p) {
  if (p.kind != KIND_MANHOLE || p.station == kNoStation) return false;
  return p.type == 0 || p.type == (format == ManholeFileFormat::Concrete ? 2 : 5);
}

// The save dialog of an export, from the last export's path; false when cancelled.
bool ChooseExportFile(const char* extension, const char* filter) {
  std::string& path = ManholeExportPath();
  // After a cancelled dialog the path still holds the "*.ext" pattern. Its asterisk shows that no
  // real file was chosen, so the pattern is rebuilt with the present project folder and extension.
  if (path.empty() || path.find('*') != std::string::npos)
    path = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder),
                              std::string("*.") + extension);
  platform::FileDialogRequest request;
  request.open = false;
  request.filter = filter;
  request.defaultExtension = extension;
  request.initialPath = path;
  request.overwritePrompt = true;
  const std::optional<std::string> chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  if (!chosen) return false;
  path = *chosen;
  return true;
}

const char* const kFilterConcrete = "Soubory pro šachty (*.sachty5)|*.sachty5||";
const char* const kFilterPelvar = "Soubory pro šachty Pelvar (*.sachty)|*.sachty||";

}  // namespace

// Returns a reference to the one shared string, so ChooseExportFile stores a new path simply by
// assigning to it.
std::string& ManholeExportPath() {
  static std::string path;
  return path;
}

std::u16string ManholeFileText(ManholeFileFormat format) {
  Writer writer(format);
  for (std::size_t s = 0; s < theApp.m_sewers.size(); ++s) {
    const CArray<SKLADBA_SACHTA>& points = *theApp.m_sewers[s].points;
    // The first point of a joined sewer is its parent's manhole, exported with the parent.
    for (std::size_t p = s == 0 ? 0 : 1; p < points.size(); ++p)
      if (Exported(format, points[p])) writer.Block(static_cast<int>(s), static_cast<int>(p));
  }
  return u"\uFEFF" + writer.Text();
}

bool ExportManholes(ManholeFileFormat format, const std::string& path) {
  const std::u16string text = ManholeFileText(format);
  std::string bytes;
  bytes.reserve(text.size() * 2);
  // The low byte goes first whatever the machine's own byte order: U+0161 becomes 61 01, and the
  // leading U+FEFF becomes the mark FF FE.
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  if (platform::WriteFileAtomic(path, bytes)) return true;
  theApp.WithPanelsHidden([&] {
    return platform::MessageBox(platform::StrFormat("Nemohu zapisovat do %s", path.c_str()), "Varování",
                                platform::MB_OK | platform::MB_ICONINFORMATION);
  });
  return false;
}

void OnButtonExportSachet() {
  if (!ChooseExportFile("sachty5", "Soubory pro šachty (*.sachty5)|*.sachty5|Soubory pro šachty Pelvar (*.sachty)|*.sachty||"))
    return;
  const std::string& path = ManholeExportPath();
  // The chosen name decides: "a.sachty5" is written as concrete, "a.sachty" lacks the 5 and is
  // written as Pelvar.
  ExportManholes(path.find(".sachty5") != std::string::npos ? ManholeFileFormat::Concrete : ManholeFileFormat::Pelvar,
                 path);
}

void OnExportSachty5() {
  if (ChooseExportFile("sachty5", kFilterConcrete)) ExportManholes(ManholeFileFormat::Concrete, ManholeExportPath());
}

void OnExportSachty() {
  if (ChooseExportFile("sachty", kFilterPelvar)) ExportManholes(ManholeFileFormat::Pelvar, ManholeExportPath());
}

ManholeAssemblyLinks ManholeAssemblyAddresses() {
  // The built-in address applies only when ReadSetting returns no value for the key.
  const auto setting = [](const char* key, const char* fallback) {
    return platform::host().ReadSetting(key).value_or(fallback);
  };
  return {setting("Odkazy/SestavyBeton", "https://sestavy.morvek.cz/beton/"),
          setting("Odkazy/SestavyPelvar", "https://sestavy.morvek.cz/pelvar/"),
          setting("Odkazy/SestavyCenik", "https://sestavy.morvek.cz/cenik/")};
}
