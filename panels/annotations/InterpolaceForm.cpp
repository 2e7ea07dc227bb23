/*
 * Builds a table of interpolated profile values for the selected sewer and offers it as text, as a
 * text file or as a spreadsheet. OnUpdate fills m_rows and then m_text from them, and the two save
 * methods write whatever the last update left there. Zero stands for a value not found on the
 * whole way from RowAt to the output. The column order is repeated in the text, the sheet and the
 * legend's first nine lines, so a new column has to be added to each of them.
 */
#include "panels/annotations/InterpolaceForm.h"

#include <algorithm>
#include <cmath>

#include "app/Catalogue.h"
#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "panels/objects/PanelExport.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

constexpr int kColumnWidth = 10;
// Rows of the report closer than this are at one station.
constexpr double kSameStation = 0.001;
// The inflow side of a point, just past its station.
constexpr double kInflowSide = 0.0002;

// A text of `width` characters at least: padded with blanks on the left (right-aligned) or on
// the right; a longer text is kept whole.
std::string Padded(const std::string& text, bool right) {
  // The width is counted in UTF-16 units, because UTF-8 bytes would shift columns with accented
  // letters: "Šachta" has 7 bytes but 6 units and gets 4 blanks. The max keeps a longer text from
  // turning into a huge unsigned pad length.
  const int length = static_cast<int>(platform::Utf8ToUtf16(text).size());
  const std::string pad(static_cast<std::size_t>(std::max(kColumnWidth - length, 0)), ' ');
  return right ? pad + text : text + pad;
}

// Exactly 0.0 is the mark of a value not found, so it prints as a dash.
std::string Level(double value, const char* format) { return value == 0.0 ? "-" : platform::StrFormat(format, value); }

bool InStretch(const CArray<CZelvarApp::SKLADBA_ZK_USEKU>& stretches, double station) {
  return std::any_of(stretches.begin(), stretches.end(),
                     [station](const auto& z) { return z.start <= station && station <= z.end; });
}

// The row at a station: the values the model's services find there.
SKLADBA_INTER RowAt(int sewer, double station) {
  CZelvarApp& app = theApp;
  SKLADBA_INTER row;
  row.station = station;
  // One variable serves all the calls, so it is copied only after a call succeeds. Otherwise a
  // value left from an earlier call could land in the wrong column.
  double v = 0.0;
  if (app.InterpolateLevel(sewer, u'T', station, v)) row.terrain = v;
  // HTU and UT are asked for only inside their stretches, both ends included; elsewhere the field
  // keeps its 0.
  if (InStretch(app.m_htuSegments, station) && app.InterpolateLevel(sewer, u'H', station, v)) row.htu = v;
  if (InStretch(app.m_utSegments, station) && app.InterpolateLevel(sewer, u'U', station, v)) row.ut = v;
  if (app.GetPipeInvertLevelAt(sewer, station, v)) row.invert = v;
  if (app.GetBeddingThicknessAt(sewer, station, v)) row.bedding = v;
  if (app.GetPipeSlopeAt(sewer, station, v)) row.slope = v;
  if (app.GetTrenchDepthAt(sewer, station, v)) row.depth = v;
  return row;
}

}  // namespace

std::vector<SKLADBA_INTER> BuildInterpolationRows(int sewer) {
  std::vector<SKLADBA_INTER> rows;
  // The sign is tested before the cast to an unsigned index. An index outside the model gives an
  // empty list.
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= theApp.m_sewers.size()) return rows;
  const SKLADBA_STOKY_SCHEMA& s = theApp.m_sewers[static_cast<std::size_t>(sewer)];
  if (s.route)
    for (const SKLADBA_TRASA& r : *s.route) {
      SKLADBA_INTER row = RowAt(sewer, r.station);
      // The mark by which the merging loop below recognises rows that may be dropped; the rows of
      // points keep 0.
      row.kind = 'T';
      rows.push_back(row);
    }
  if (s.points)
    for (const SKLADBA_SACHTA& p : *s.points) {
      if (p.station == kNoStation) continue;
      SKLADBA_INTER row = RowAt(sewer, p.station);
      row.name = platform::Utf16ToUtf8(platform::FixedText(p.name).substr(0, 159));
      rows.push_back(row);
      // A second row needs two different levels and an inflow level that is given, 0 meaning none.
      // A point at 100 with outflow 250.10 and inflow 250.40 gets rows at 100.0000 and 100.0002,
      // both printed as 100.00.
      if (p.outflowLevel == p.inflowLevel || p.inflowLevel == 0.0) continue;
      // The inflow side: its invert and depth just past the station.
      double invert = 0.0, depth = 0.0;
      if (!theApp.GetPipeInvertLevelAt(sewer, p.station + kInflowSide, invert) ||
          !theApp.GetTrenchDepthAt(sewer, p.station + kInflowSide, depth))
        continue;
      // The first row is already stored as a copy, so the same variable is reused: name, terrain
      // lines, slope and bedding carry over from the station itself.
      row.station = p.station + kInflowSide;
      row.invert = invert;
      row.depth = depth;
      rows.push_back(row);
    }
  // By station; equal stations in the order they came (route points before points).
  std::stable_sort(rows.begin(), rows.end(), [](const SKLADBA_INTER& a, const SKLADBA_INTER& b) { return a.station < b.station; });
  // A route point at another row's station gives way to it; two route points there both go.
  for (int i = 0; i + 1 < static_cast<int>(rows.size()); i = std::max(i + 1, 0)) {
    // Positions are computed afresh from the index, because an erase invalidates the iterators
    // behind it.
    const auto at = [&](int k) { return rows.begin() + k; };
    if (std::fabs(at(i)->station - at(i + 1)->station) >= kSameStation) continue;
    // Stepping back makes the loop look at the same index again, where the surviving row now meets
    // its new neighbour. With a route point at index 4 and a manhole at 5, the manhole moves to 4
    // and is compared next.
    if (at(i)->kind == 'T') rows.erase(at(i--));
    // This is the second row of the pair in either case, since i went down if the first was
    // erased. Two erasures at index 0 bring i to -2, which the max in the loop header lifts back
    // to 0. A point's inflow row is no route point, so it stays although it is nearer than
    // kSameStation.
    if (at(i + 1)->kind == 'T') rows.erase(at(1 + i--));
  }
  return rows;
}

std::string InterpolationText(const std::vector<SKLADBA_INTER>& rows) {
  std::string text = Padded(LegendLine(0), false);
  for (std::size_t i = 1; i <= 8; ++i) text += Padded(LegendLine(i), true);
  text += "\r\n" + std::string(9 * kColumnWidth, '_') + "\r\n\r\n";
  for (const SKLADBA_INTER& r : rows) {
    // Cutting the name to 9 units leaves at least one blank before the next column.
    text += Padded(platform::Utf16ToUtf8(platform::Utf8ToUtf16(r.name).substr(0, 9)), false);
    text += Padded(platform::StrFormat("%.2f", r.station), true);
    for (double v : {r.terrain, r.htu, r.ut, r.invert, r.slope, r.depth}) text += Padded(Level(v, "%.3f"), true);
    text += Padded(Level(r.bedding, "%.2f"), true) + "\r\n";
  }
  return text;
}

void CInterpolaceForm::OnUpdate() {
  m_rows.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return;
  m_rows = BuildInterpolationRows(s);
  m_text = InterpolationText(m_rows);
}

bool CInterpolaceForm::OnSaveTxt() {
  platform::FileDialogRequest request;
  request.open = false;
  request.filter = "Soubory TXT (*.txt)|*.txt||";
  request.defaultExtension = "txt";
  // A remembered path containing an asterisk is a pattern rather than a file, so the project
  // folder is proposed instead.
  request.initialPath = m_lastPath.empty() || m_lastPath.find('*') != std::string::npos
                            ? platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder)
                            : m_lastPath;
  theApp.ShowAllPanels(false);
  const std::optional<std::string> path = platform::host().FileDialog(request);
  // The panels come back before the result is tested, so a cancelled dialog restores them too.
  theApp.ShowAllPanels(true, m_window);
  if (!path) return false;
  m_lastPath = *path;
  // The lines as the report shows them, each ended by "\r\n" in the file.
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Empty lines are kept: "A", two line ends and "B" give the lines "A", "" and "B". The test
  // after the loop adds a last line that has no line end.
  for (std::size_t end = m_text.find("\r\n"); end != std::string::npos; end = m_text.find("\r\n", start)) {
    lines.push_back(m_text.substr(start, end - start));
    start = end + 2;
  }
  if (start < m_text.size()) lines.push_back(m_text.substr(start));
  return SaveTextList(*path, lines);
}

bool CInterpolaceForm::OnSaveXls() {
  const std::string folder = platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder);
  return CXls::RunExport(folder, m_window, [this](CXls& file, bool biff) { WriteSheet(file, biff); });
}

void CInterpolaceForm::WriteSheet(CXls& file, bool biff) const {
  std::vector<std::string> header;
  for (std::size_t i = 0; i <= 8; ++i) header.push_back(LegendLine(i));
  std::vector<ExportRow> rows;
  // Unlike the text, the sheet gets the full name and plain numbers, so a value not found is
  // passed on as 0.
  for (const SKLADBA_INTER& r : m_rows)
    rows.push_back({r.name, r.station, r.terrain, r.htu, r.ut, r.invert, r.slope, r.depth, r.bedding});
  WritePanelTable(file, biff, header, rows);
}
