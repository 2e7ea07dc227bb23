// The level lines of the route (terrain T, rough grading HTU, finished terrain UT) and the
// columns of vertical level texts above the stationing row.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// Both ends belong to a stretch, and an empty list contains no station.
bool InStretch(const std::vector<SKLADBA_ZK_USEKU>& stretches, double station) {
  for (const auto& z : stretches)
    if (z.start <= station && station <= z.end) return true;
  return false;
}

// The eight rows of a level-text column, from the bottom up.
struct LevelRow {
  int slot;        // text slot of the column
  int switchIndex; // index into the drawing block's row switches
  double height;   // in character widths
  int layer;
};
// The list order is the stacking order, while slot says where a row's data is stored: the invert
// row is second from the bottom but uses slot 3. The slot numbers must agree with the Slot values
// below.
constexpr LevelRow kLevelRows[8] = {
    {0, ROW_TEREN, 6.5, LAYER_KOTY},         {3, ROW_KOTA_DNA, 6.5, LAYER_KOTY_N},
    {5, ROW_HLOUBKA_DNA, 4.5, LAYER_KOTY},   {4, ROW_KOTA_VYKOPU, 6.5, LAYER_KOTY},
    {6, ROW_HLOUBKA_VYKOPU, 4.5, LAYER_KOTY}, {2, ROW_HTU, 6.5, LAYER_KOTY},
    {1, ROW_UT, 6.5, LAYER_KOTY_UT},         {7, ROW_SOUBEH, 6.5, LAYER_KOTY_UT},
};
enum Slot { SLOT_T = 0, SLOT_UT = 1, SLOT_HTU = 2, SLOT_INVERT = 3, SLOT_TRENCH = 4, SLOT_PIPE_DEPTH = 5,
            SLOT_TRENCH_DEPTH = 6, SLOT_PARALLEL = 7 };

// Columns of these kinds carry an entered level in their level field, which BuildLevelTexts prints
// instead of asking for the pipe line.
bool IsOwnLevelKind(int kind) { return kind == 'O' || kind == 'V' || kind == 'M' || kind == 'N'; }

}  // namespace

// ---------------------------------------------------------------- level lines

void CZelvarView::BuildLevelLine(CArray<SKLADBA_USECKY>& out, char line, double x0, double y0, int index) {
  // Clearing before the sewer is taken leaves an empty line, not the previous one, when that
  // fails.
  out.clear();
  SKLADBA_STOKY_SCHEMA s;
  if (!TakeSewer(index, s, false)) return;
  CArray<StationLevel> pairs;
  for (const auto& p : *s.route) {
    const double level = line == 'T' ? p.terrain : line == 'H' ? p.htu : p.ut;
    // A level of 0 means none was entered, so the line runs straight on to the next point that has
    // one.
    if (level != 0.0) pairs.push_back({p.station, level});
  }
  if (pairs.empty()) return;
  ProfileQueries& q = ModelQueries();
  const double first = pairs.front().station, last = pairs.back().station;
  // Points are added where the datum changes, so that no segment spans a step and has to be drawn
  // against two planes. For terrain, planes at or outside its first and last points are left out;
  // for the other lines the interpolation alone decides.
  for (const auto& plane : m_datumPlanes) {
    const double st = plane.station;
    if (line == 'T' && !(st > first && st < last)) continue;
    double level = 0.0;
    if (q.InterpolateLevel(index, st, line, level)) pairs.push_back({st, level});
  }
  // The datum points were appended at the end and must be sorted in before neighbours are joined.
  HeapSortByStation(pairs);
  const std::vector<SKLADBA_ZK_USEKU>* stretches =
      line == 'H' ? &theApp.m_htuSegments : line == 'U' ? &theApp.m_utSegments : nullptr;
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    // The midpoint stands for the whole segment, since an end lying on a datum step belongs to two
    // planes. With points at 0, 50 and 100 and a step at 50, the planes are looked up at 25 and
    // 75.
    const double m = (pairs[i].station + pairs[i + 1].station) * 0.5;
    if (stretches) {
      // A segment is kept or dropped whole, according to whether its midpoint lies in some stretch
      // of this line.
      const auto it = std::find_if(stretches->begin(), stretches->end(),
                                   [m](const SKLADBA_ZK_USEKU& z) { return z.start <= m && m <= z.end; });
      if (it == stretches->end()) continue;
    }
    double left = 0.0, right = 0.0;
    if (!FindDatumPlane(m, left, right)) continue;
    // Heights are measured from the datum: level 203.5 over datum 200 with m_ky = 10 lies 35 above
    // y0.
    out.push_back({x0 + m_kx * pairs[i].station, y0 + m_ky * (pairs[i].level - right),
                   x0 + m_kx * pairs[i + 1].station, y0 + m_ky * (pairs[i + 1].level - right)});
  }
}

void CZelvarView::BuildTerrainLine(double x0, double y0, int index) { BuildLevelLine(m_terrainLine, 'T', x0, y0, index); }
void CZelvarView::BuildHtuLine(double x0, double y0, int index) { BuildLevelLine(m_htuLine, 'H', x0, y0, index); }
void CZelvarView::BuildUtLine(double x0, double y0, int index) { BuildLevelLine(m_utLine, 'U', x0, y0, index); }

// ---------------------------------------------------------------- level-text columns

void CZelvarView::BuildLevelTexts(double x0, double base, double yb, int index) {
  // Works in four passes: collect the columns, sort them by station, merge those that nearly
  // coincide, then fill in texts, strokes and leaders.
  m_levelTexts.clear();
  SKLADBA_STOKY_SCHEMA s;
  if (!TakeSewer(index, s, false)) return;
  const ProgramParams& params = theApp.m_programParams;
  // The returned reference points into m_levelTexts and holds until the next add, which may move
  // the array.
  auto add = [&](double station, int kind, double level = 0.0, int type = 0) -> SKLADBA_KOTY& {
    SKLADBA_KOTY column;
    column.station = station;
    column.kind = kind;
    column.level = level;
    column.type = type;
    m_levelTexts.push_back(column);
    return m_levelTexts.back();
  };

  for (const auto& p : *s.points) {
    if (p.station == kNoStation) continue;
    if (p.kind == KIND_MANHOLE) {
      // Kind -1 marks a station without a level of its own; when merging, such a column gives way
      // to its neighbour.
      if (p.outflowLevel != 0.0) add(p.station, 'O', p.outflowLevel, p.type);
      else add(p.station, -1, 0.0, p.type);
      // The tiny offset sorts the inflow after the outflow. It is below the merge distance, but no
      // merge rule names the pair O and V, so both columns survive.
      if (p.inflowLevel != 0.0 && p.inflowLevel != p.outflowLevel) add(p.station + 0.0001, 'V', p.inflowLevel, p.type);
    } else if (p.kind == KIND_TANK) {
      // A tank gets columns only with both levels entered: the outflow at its station and the
      // inflow further on by tankE + tankF + tankG.
      if (p.outflowLevel != 0.0 && p.inflowLevel != 0.0) {
        add(p.station, 'M', p.outflowLevel);
        add(p.station + p.tankE + p.tankF + p.tankG, 'N', p.inflowLevel);
      }
    } else if (p.kind == KIND_CONNECTION) {
      // Hiding connections does not affect types 3 to 5 or those from 7 up; type 6, for instance,
      // does disappear.
      const bool shown = !params.m_hideConnections || (p.connectionType >= 3 && p.connectionType <= 5) ||
                         p.connectionType >= 7;
      if (shown) add(p.station, -1);
    }
  }
  for (const auto& r : *s.route)
    if (r.vdimMark == 0) add(r.station, 'T');
  for (const auto& run : *s.parallels)
    for (int k = 0; k < run.VertexCount(); ++k)
      if (run.vertices[k].markPosition == 8) add(run.vertices[k].station, 'S').parallelLevel = run.vertices[k].level;
  for (const auto& c : *s.crossings)
    if (c.tableMark != u'X') add(c.station, 'K');
  for (const auto& c : *s.sleeves) {
    add(c.station, -1);
    add(c.station + c.length, -1);
  }
  for (double st : m_datumStepStations) add(st, 'R');
  if (params.m_labelCadastre)
    for (const auto& e : *s.cadastres) add(e.station, -1);
  if (params.m_labelParcels)
    for (const auto& e : *s.parcels) add(e.station, -1);
  if (params.m_labelSurfaces)
    for (const auto& e : *s.surfaces) add(e.station, -1);

  // Both the merging of neighbours and the sideways spacing further down rely on rising stations.
  HeapSortByStation(m_levelTexts);

  // Columns closer than 0.9 mm of stationing are one column.
  for (std::size_t i = 0; i + 1 < m_levelTexts.size();) {
    SKLADBA_KOTY& a = m_levelTexts[i];
    SKLADBA_KOTY& b = m_levelTexts[i + 1];
    // After a drop i stays put, so the survivor is compared with the next column. Of 10.0000,
    // 10.0005 and 10.0010, the third is also merged if the second survived, but not if the first
    // did, being 0.001 away.
    if (!(std::fabs(b.station - a.station) < 0.0009)) {
      ++i;
      continue;
    }
    const int ka = a.kind, kb = b.kind;
    const bool aOV = ka == 'O' || ka == 'V', bOV = kb == 'O' || kb == 'V';
    // The first matching rule decides, so the order of the tests matters. A pair that no rule
    // names stays as two columns; a datum step R is therefore never dropped.
    enum { KEEP, DROP_A, DROP_B } result = KEEP;
    // At a manhole of type 4 the crossing replaces the outflow column, whereas at other types the
    // manhole replaces the crossing. This test must come before the general ones.
    if (ka == 'O' && a.type == 4 && kb == 'K') result = DROP_A;
    else if (ka == 'K' && kb == 'O' && b.type == 4) result = DROP_B;
    else if (ka == 'K' && kb == 'V' && b.type == 4) result = KEEP;
    else if (ka == 'K' && (bOV || kb == 'T')) result = DROP_A;
    else if (aOV && kb == 'K' && a.type != 4) result = DROP_B;
    else if (aOV && kb == 'T') result = DROP_B;
    else if (ka == 'T' && (bOV || kb == 'N' || kb == 'M')) result = DROP_A;
    else if (ka == 'T' && kb == 'K') result = DROP_B;
    else if (ka == 'T' && kb == 'S') {
      // The terrain column survives and takes over the parallel level, which would otherwise be
      // lost with the dropped column.
      a.parallelLevel = b.parallelLevel;
      result = DROP_B;
    } else if (ka == 'S' && kb == 'T') {
      b.parallelLevel = a.parallelLevel;
      result = DROP_A;
    } else if (ka == 'N' && kb == 'M') result = DROP_A;
    else if (ka == 'M' && kb == 'N') result = DROP_B;
    else if ((ka == 'N' || ka == 'M') && kb == 'T') result = DROP_B;
    else if (ka == -1) result = DROP_A;
    else if (kb == -1) result = DROP_B;
    if (result == KEEP) ++i;
    else m_levelTexts.erase(m_levelTexts.begin() + static_cast<long>(result == DROP_A ? i : i + 1));
  }

  ProfileQueries& q = ModelQueries();
  const double w = m_charWidth;
  const double h = params.m_lowTextHeight;
  int32_t switches[8] = {};
  for (const auto& row : kLevelRows) switches[row.slot] = s.drawing.m_rowEnabled[row.switchIndex];
  const bool crossingLinesStroked = params.m_crossingAllLines == 0;

  for (std::size_t i = 0; i < m_levelTexts.size(); ++i) {
    SKLADBA_KOTY& c = m_levelTexts[i];
    const double st = c.station;
    const double sx = x0 + m_kx * st;
    // Columns are pushed right to stay at least 1.4 text heights apart. With h = 2 and stations
    // drawn at 10 and 11, the texts stand at 10 and 12.8. The leaders bridge the shift between sx
    // and tx.
    const double tx = i == 0 ? sx : std::max(sx, m_levelTexts[i - 1].anchors[0].x + 1.4 * h);
    std::copy(std::begin(switches), std::end(switches), std::begin(c.switches));
    c.lowerLeader = {sx, base, tx, base + 2.0 * w};

    // Values at the station.
    double t = 0, htu = 0, ut = 0, invert = 0;
    const bool hasT = q.InterpolateLevel(index, st, 'T', t);
    // Both graded levels need a stretch around the station as well as a value, as their level
    // lines do.
    const bool hasHtu = InStretch(theApp.m_htuSegments, st) && q.InterpolateLevel(index, st, 'H', htu);
    const bool hasUt = InStretch(theApp.m_utSegments, st) && q.InterpolateLevel(index, st, 'U', ut);
    bool hasInvert = false;
    // Outflow and inflow of a manhole lie at almost the same station, so their entered levels are
    // used directly. A datum step gets no invert at all.
    if (IsOwnLevelKind(c.kind)) {
      invert = c.level;
      hasInvert = true;
    } else if (c.kind != 'R') {
      hasInvert = q.GetPipeInvertLevelAt(index, st, invert);
    }
    double bedding = 0, wall = 0;
    // An unknown bedding or wall thickness counts as 0. An invert of 200.00 with 0.10 bedding and
    // 0.02 wall gives a trench level of 199.88.
    if (!q.GetBeddingThicknessAt(index, st, bedding)) bedding = 0;
    if (!q.GetPipeWallThicknessAt(index, st, wall)) wall = 0;
    const double trench = invert - bedding - wall;
    std::string texts[8];
    if (hasT) texts[SLOT_T] = platform::StrFormat("%.2f", t);
    if (hasInvert) {
      texts[SLOT_INVERT] = platform::StrFormat("%.2f", invert);
      texts[SLOT_TRENCH] = platform::StrFormat("%.2f", trench);
    }
    if (hasHtu) texts[SLOT_HTU] = platform::StrFormat("%.2f", htu);
    if (hasUt) texts[SLOT_UT] = platform::StrFormat("%.2f", ut);
    if (c.parallelLevel != 0.0) texts[SLOT_PARALLEL] = platform::StrFormat("%.2f", c.parallelLevel);
    // The depths are differences of the printed levels.
    auto printed = [&](int slot) { return texts[slot].empty() ? 0.0 : platform::AtoF(texts[slot]); };
    // Picks the surface a depth is measured from: 1 is HTU, 2 is UT, 3 the lowest of those
    // present, others the terrain. HTU and UT fall back to the terrain when they have no text
    // here. With terrain 203.40, HTU 203.10 and no UT, reference 3 gives 203.10.
    auto top = [&](int reference) {
      const double pt = printed(SLOT_T), ph = printed(SLOT_HTU), pu = printed(SLOT_UT);
      switch (reference) {
        case 1: return ph != 0.0 ? ph : pt;
        case 2: return pu != 0.0 ? pu : pt;
        case 3: {
          double lowest = pt;
          if (ph > 0) lowest = std::min(lowest, ph);
          if (pu > 0) lowest = std::min(lowest, pu);
          return lowest;
        }
        default: return pt;
      }
    };
    // (10 to 13; a damaged block's value below them takes the terrain, as an unknown one does)
    const int pipeRef = s.drawing.m_pipeDepthRef >= 10 ? s.drawing.m_pipeDepthRef - 10 : -1;
    texts[SLOT_PIPE_DEPTH] = platform::StrFormat("%.2f", top(pipeRef) - printed(SLOT_INVERT));
    texts[SLOT_TRENCH_DEPTH] = platform::StrFormat("%.2f", top(s.drawing.m_trenchDepthRef) - printed(SLOT_TRENCH));

    const bool datumStep = c.kind == 'R';
    // A stroke replaces the text in its row. At crossings this depends on the program setting,
    // while a datum step is stroked regardless.
    const bool crossingRule = datumStep || (c.kind == 'K' && crossingLinesStroked);
    const bool ownLevel = c.kind == 'O' || c.kind == 'V';
    double depth = 0;
    bool stroke[8] = {};
    stroke[SLOT_T] = !hasT || crossingRule;
    stroke[SLOT_HTU] = !hasHtu || crossingRule;
    stroke[SLOT_UT] = !hasUt || crossingRule;
    // Tests datumStep, not crossingRule, so a crossing still shows its invert while its other
    // levels are stroked.
    stroke[SLOT_INVERT] = !hasInvert || datumStep;
    stroke[SLOT_TRENCH] = !hasInvert || crossingRule;
    // The query just tells whether a depth exists here; its value is discarded, since the text was
    // computed above. Columns with an entered manhole level do not need it.
    stroke[SLOT_PIPE_DEPTH] = (!ownLevel && !q.GetPipeBottomDepthAt(index, st, depth)) || crossingRule;
    stroke[SLOT_TRENCH_DEPTH] = (!ownLevel && !q.GetTrenchDepthAt(index, st, depth)) || crossingRule;
    stroke[SLOT_PARALLEL] = c.parallelLevel == 0.0;

    double rowBottom = base + 2.0 * w;
    bool belowShowsText = false;
    for (const auto& row : kLevelRows) {
      const double height = row.height * w;
      SKLADBA_USECKY& strokeLine = c.strokes[row.slot];
      strokeLine = {};
      c.texts[row.slot].clear();
      // Set even for a row that is switched off, because the next column takes its spacing from
      // anchors[0].
      c.anchors[row.slot] = {tx, rowBottom};
      // A row switched off adds no height, so the rows above it close up.
      if (!switches[row.slot]) continue;
      if (stroke[row.slot]) {
        // Above a text the stroke reaches one character width down to close the gap; above another
        // stroke it simply continues that one.
        strokeLine = {tx, rowBottom - (belowShowsText ? w : 0.0), tx, rowBottom + height};
        belowShowsText = false;
      } else {
        c.texts[row.slot] = texts[row.slot];
        belowShowsText = true;
      }
      rowBottom += height;
    }
    const double rowsTop = rowBottom;
    c.upperLeader[0] = {tx, rowsTop};
    c.upperLeader[1] = {sx, rowsTop + 2.0 * w};
    // Starts out equal to the second point, so the last leg has no length if no level line is
    // found above the column.
    c.upperLeader[2] = c.upperLeader[1];
    double highest = 0.0;
    bool anyLine = false;
    for (auto [has, value] : {std::pair{hasT, t}, std::pair{hasUt, ut}, std::pair{hasHtu, htu}}) {
      if (has && value > 0 && (!anyLine || value > highest)) {
        highest = value;
        anyLine = true;
      }
    }
    double left = 0, right = 0;
    // On a datum step the lower plane gives the higher point, so the leader reaches the upper of
    // the two drawn lines. Level 203 over planes 200 and 198 with m_ky = 10 ends 50 above yb.
    if (anyLine && FindDatumPlane(st, left, right))
      c.upperLeader[2] = {sx, yb + m_ky * (highest - std::min(left, right))};
  }
}

// ---------------------------------------------------------------- drawing

void CZelvarView::DrawSegments(ScreenDevice* dc, const CArray<SKLADBA_USECKY>& segments, int layer) {
  DrawEach(dc, segments, [&](const auto& s) {
    // The two ends go into the first two slots of the shared arrays, matching the point count
    // passed to DrawPolyline.
    g_drawX[0] = s.x1;
    g_drawY[0] = s.y1;
    g_drawX[1] = s.x2;
    g_drawY[1] = s.y2;
    m_entity.DrawPolyline(dc, layer, 2);
  });
}

void CZelvarView::DrawTerrainLine(ScreenDevice* dc) { DrawSegments(dc, m_terrainLine, LAYER_TEREN_L); }
void CZelvarView::DrawHtuLine(ScreenDevice* dc) { DrawSegments(dc, m_htuLine, LAYER_HTU_L); }
void CZelvarView::DrawUtLine(ScreenDevice* dc) { DrawSegments(dc, m_utLine, LAYER_UT_L); }

void CZelvarView::DrawLevelTexts(ScreenDevice* dc) {
  DrawEach(dc, m_levelTexts, [&](auto& c) {
    const bool crossing = c.kind == 'K';
    // A crossing column uses its own layers for lines and texts, overriding the layer given by the
    // row.
    const int lineLayer = crossing ? LAYER_KRIZENI_L : LAYER_KOTY_L;
    g_drawX[0] = c.lowerLeader.x1;
    g_drawY[0] = c.lowerLeader.y1;
    g_drawX[1] = c.lowerLeader.x2;
    g_drawY[1] = c.lowerLeader.y2;
    m_entity.DrawPolyline(dc, lineLayer, 2);
    for (const auto& row : kLevelRows) {
      if (!c.switches[row.slot]) continue;
      std::string& text = c.texts[row.slot];
      // An empty text means that BuildLevelTexts chose a stroke for this row, so exactly one of
      // the two is drawn.
      if (!text.empty()) {
        g_drawX[0] = c.anchors[row.slot].x;
        g_drawY[0] = c.anchors[row.slot].y;
        m_entity.DrawTextVertical(dc, crossing ? LAYER_KRIZENI_T : row.layer, text);
      } else {
        const SKLADBA_USECKY& s = c.strokes[row.slot];
        g_drawX[0] = s.x1;
        g_drawY[0] = s.y1;
        g_drawX[1] = s.x2;
        g_drawY[1] = s.y2;
        m_entity.DrawPolyline(dc, lineLayer, 2);
      }
    }
    // The three points run from the shifted text column back to the true station and then up to
    // the level line.
    for (int k = 0; k < 3; ++k) {
      g_drawX[k] = c.upperLeader[k].x;
      g_drawY[k] = c.upperLeader[k].y;
    }
    m_entity.DrawPolyline(dc, lineLayer, 3);
  });
}
