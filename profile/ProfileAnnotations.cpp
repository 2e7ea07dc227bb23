// What the annotation lists put along the profile: parallel runs of other utilities (pipe pieces
// at their levels with their name and level marks), vertical and horizontal dimensions and free
// labels with their elevation marks.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/DrawingArrays.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

// ---------------------------------------------------------------- parallel runs

void CZelvarView::BuildParallelRuns(const SKLADBA_STOKY_SCHEMA& s, double x0, double y0) {
  // The runs are rebuilt from scratch on each call. Names marked for the table take their footnote
  // numbers as they are met, so the order of the runs, and of the other builders that add
  // footnotes, decides the numbering.
  m_parallelRuns.clear();
  const double h = H();
  const bool marks = m_drawing.m_rowEnabled[ROW_SOUBEH] != 0;
  for (const auto& run : *s.parallels) {
    if (run.show == 0) continue;
    SKLADBA_SOUBEHU_VIEW view;
    const int n = run.VertexCount();
    for (int k = 1; k < n; ++k) {
      // Segment k joins vertex k-1 to vertex k and takes its diameter from the end vertex, so the
      // diameter of the first vertex is never read. The division turns millimetres into metres:
      // 300 becomes 0.3.
      const SKLADBA_SOUBEH_VRCHOL& a = run.vertices[k - 1];
      const SKLADBA_SOUBEH_VRCHOL& b = run.vertices[k];
      const double d = b.dn / 1000.0;
      // The segment is cut at every datum step inside it; each piece is drawn against the plane
      // in force on it (a step at either end belongs to the side the segment lies on).
      std::vector<double> cuts{a.station};
      const double lo = std::min(a.station, b.station), hi = std::max(a.station, b.station);
      // Strict comparisons keep a step lying exactly on an end from producing a piece of zero
      // length.
      for (const auto& plane : m_datumPlanes)
        if (plane.station > lo && plane.station < hi) cuts.push_back(plane.station);
      // The steps are collected in the order of m_datumPlanes, which has to ascend by station for
      // the cuts to run from a to b. For a segment from 120 back to 50 with steps at 60 and 100,
      // the list 120, 60, 100 becomes 120, 100, 60 and then gets 50 at its end.
      if (a.station > b.station) std::reverse(cuts.begin() + 1, cuts.end());
      cuts.push_back(b.station);
      // Linear interpolation between the two vertices. Equal stations would divide by zero, so the
      // level of a is used for them.
      auto levelAt = [&](double st) {
        return a.station == b.station ? a.level : a.level + (b.level - a.level) * (st - a.station) / (b.station - a.station);
      };
      for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double s0 = cuts[c], s1 = cuts[c + 1];
        double left = 0, right = 0;
        // The middle of a piece with some length lies off every step, so one plane is in force
        // there and the left value is enough. A piece over no plane is left out.
        if (!FindDatumPlane((s0 + s1) * 0.5, left, right)) continue;
        SKLADBA_POTRUBI_SOUBEHU piece;
        const double x1 = x0 + m_kx * s0, x2 = x0 + m_kx * s1;
        const double y1 = PaperY(y0, levelAt(s0), left), y2 = PaperY(y0, levelAt(s1), left);
        piece.bottomStart = {x1, y1};
        piece.bottomEnd = {x2, y2};
        // The top line is the bottom line raised by the diameter at the vertical scale;
        // DrawParallelRuns reads the DN back from this distance.
        piece.topStart = {x1, y1 + d * m_ky};
        piece.topEnd = {x2, y2 + d * m_ky};
        view.pieces.push_back(piece);
      }
      // The name is placed while the pieces hold the first segment only, so back() is the last
      // piece of that segment. A run with fewer than two vertices gets no name.
      if (k == 1) {
        double left = 0, right = 0;
        bool placed = true;
        if (!view.pieces.empty()) {
          view.nameX = view.pieces.back().topStart.x;
          view.nameY = view.pieces.back().topStart.y + 0.5 * h;
        } else if (FindDatumPlane(a.station, left, right)) {
          // No datum plane under the first segment: the name stands at the first row.
          view.nameX = x0 + m_kx * a.station;
          view.nameY = PaperY(y0, a.level, left) + 0.5 * h;
        } else {
          placed = false;
        }
        // An unplaced name is not sent to the footnotes either, so it uses up no number.
        if (placed) {
          view.name = platform::FixedTextUtf8(run.name);
          if (run.tableMark == u'X') AddFootnote(view.name);
        }
      }
    }
    if (marks) {
      for (int k = 0; k < n; ++k) {
        const SKLADBA_SOUBEH_VRCHOL& v = run.vertices[k];
        double left = 0, right = 0;
        // At a datum step the mark stands against the left plane only, unlike the free labels,
        // which are put against both.
        if (!FindDatumPlane(v.station, left, right)) continue;
        SKLADBA_VP mark;
        mark.text1 = platform::StrFormat("%.2f", v.level);
        // The station goes from metres to kilometres with five decimals: 1234.5 prints as km
        // 1.23450.
        mark.text2 = platform::StrFormat("km %.5f", v.station * 0.001);
        BuildLeaderLabel(mark, v.markPosition, x0 + m_kx * v.station, PaperY(y0, v.level, left));
        view.labels.push_back(mark);
      }
    }
    m_parallelRuns.push_back(std::move(view));
  }
}

void CZelvarView::DrawParallelRuns(ScreenDevice* dc) {
  const int twoLines = theApp.m_programParams.m_twoLinePipeFromDn;
  for (auto& run : m_parallelRuns) {
    DrawEach(dc, run.pieces, [&](const auto& p) {
      DrawSegment(dc, p.bottomStart, p.bottomEnd, LAYER_SOUBEH_L);
      // The DN as the paper gives it back.
      const int dn = platform::ClampToInt((p.topStart.y - p.bottomStart.y) / m_ky * 1000.0 + 0.5);
      // Below the threshold a pipe is shown by its bottom line alone.
      if (dn >= twoLines) DrawSegment(dc, p.topStart, p.topEnd, LAYER_SOUBEH_L);
    });
    DrawEach(dc, run.labels, [&](auto& mark) {
      // Only positions 0 to 7 are drawn. For 0 to 3 the kilometre text is horizontal, for 4 to 7
      // it is vertical.
      if (mark.kind < 0 || mark.kind > 7) return;
      DrawLeaderLabel(dc, mark, LAYER_OBJEKTY_L, LAYER_OBJEKTY_T);
      // The text calls take no coordinates, so the point has to be put before each of them.
      PutPoint(mark.textPlace2.x, mark.textPlace2.y);
      if (mark.kind <= 3) m_entity.DrawText(dc, LAYER_OBJEKTY_T, mark.text2);
      else m_entity.DrawTextVertical(dc, LAYER_OBJEKTY_T, mark.text2);
    });
    PutPoint(run.nameX, run.nameY);
    m_entity.DrawText(dc, LAYER_SOUBEH_T, run.name);
  }
}

// ---------------------------------------------------------------- vertical dimensions

void CZelvarView::BuildVerticalDimensions(const SKLADBA_STOKY_SCHEMA& s, double x0, double y0) {
  m_verticalDims.clear();
  ProfileQueries& q = ModelQueries();
  const double h = H(), tall = theApp.m_programParams.m_tallTextHeight;
  for (const auto& e : *s.vdims) {
    double datum = 0, right = 0;
    // An entry without a datum plane is dropped before its text can take a footnote number. At a
    // step the left plane is used.
    if (!FindDatumPlane(e.station, datum, right)) continue;
    SKLADBA_KOTY_S_VIEW v;
    v.font = e.font;
    std::string text = platform::FixedTextUtf8(e.text);
    // The footnote number has to replace the text before the label is composed: a value of 1.25
    // with the third footnote reads "1.25 (3)".
    if (e.tableMark == u'X' && !text.empty()) AddFootnote(text);
    // The absolute value makes the printed number independent of which of the two levels is the
    // higher one.
    const double value = std::fabs(e.upperLevel - e.lowerLevel);
    v.text = text.empty() ? platform::StrFormat("%.2f", value) : platform::StrFormat("%.2f %s", value, text.c_str());
    // The width is measured at the height that belongs to the font, because the leader and the
    // text position below depend on it.
    const double t = q.EstimateTextWidth(v.text, e.font == u'N' ? h : tall);
    const double x = x0 + m_kx * e.station;
    const double yL = PaperY(y0, e.lowerLevel, datum), yU = PaperY(y0, e.upperLevel, datum);
    // Types 0 to 2 stand right of the station line, 3 to 5 left of it.
    const int type = e.type >= 0 && e.type <= 5 ? e.type : 0;
    const bool left = type >= 3;
    // The dimension line stands at c, and the slanted ticks run between tick and base with c in
    // their middle. With x = 100 and h = 2, the right side gives c = 103 and ticks from 102 to
    // 104; the left side gives c = 99 and ticks from 98 to 100.
    const double c = left ? x - 0.5 * h : x + 1.5 * h;
    const double outer = left ? x - h : x + 2.0 * h, tick = left ? x - h : x + h, base = left ? x : x + 2.0 * h;
    // The points follow one continuous path: out along the lower level, over its tick, up the
    // dimension line, over the upper tick and back to the station line. The point at c repeats so
    // that the path returns to the dimension line after each tick; changing the order would add
    // stray lines.
    const SKLADBA_BODU_2D points[12] = {{x, yL},
                                        {outer, yL},
                                        {c, yL},
                                        {tick, yL + 0.5 * h},
                                        {base, yL - 0.5 * h},
                                        {c, yL},
                                        {c, yU},
                                        {base, yU - 0.5 * h},
                                        {tick, yU + 0.5 * h},
                                        {c, yU},
                                        {left ? x - h : x + h, yU},
                                        {x, yU}};
    std::copy(std::begin(points), std::end(points), v.points);
    // The remainder chooses where the text goes, the same way on both sides: 0 above the upper
    // level, 1 between the levels, 2 below the lower one. Type 4 is therefore left of the station
    // line with the text in the middle.
    switch (type % 3) {
      case 0:
        v.leader = {c, yU, c, yU + t};
        v.textX = c - 0.2 * h;
        v.textY = yU + 0.5 * h;
        break;
      case 1:
        // A text between the levels needs no extension of the dimension line, so the leader has no
        // length.
        v.leader = {c, yL, c, yL};
        v.textX = c - 0.2 * h;
        // Centres the text: with yL = 50, yU = 90 and t = 10 it starts at 65 and ends at 75,
        // around the middle at 70.
        v.textY = (yU + yL - t) * 0.5;
        break;
      default:
        // The line is extended downwards by the text width, and the text starts at its lower end
        // to read up towards the level.
        v.leader = {c, yL, c, yL - t};
        v.textX = c - 0.2 * h;
        v.textY = yL - t;
        break;
    }
    m_verticalDims.push_back(std::move(v));
  }
}

void CZelvarView::DrawVerticalDimensions(ScreenDevice* dc) {
  DrawEach(dc, m_verticalDims, [&](auto& v) {
    DrawOrthoPoints(dc, v.points, 12, LAYER_SOUBEH_L);
    DrawSegment(dc, {v.leader.x1, v.leader.y1}, {v.leader.x2, v.leader.y2}, LAYER_SOUBEH_L);
    PutPoint(v.textX, v.textY);
    if (v.font == u'N') m_entity.DrawTextVertical(dc, LAYER_SOUBEH_T, v.text);
    else m_entity.DrawTextVerticalFixedLayer(dc, v.text);
  });
}

// ---------------------------------------------------------------- horizontal dimensions

void CZelvarView::BuildHorizontalDimensions(const SKLADBA_STOKY_SCHEMA& s, double x0) {
  m_horizontalDims.clear();
  ProfileQueries& q = ModelQueries();
  const double h = H(), tall = theApp.m_programParams.m_tallTextHeight;
  for (const auto& e : *s.hdims) {
    SKLADBA_KOTY_V_VIEW v;
    v.font = e.font;
    const double x1 = x0 + m_kx * e.stationFrom, x2 = x0 + m_kx * e.stationTo;
    // The stored position is a height on the sheet, whatever the datum planes.
    const double p = e.verticalPosition;
    // One path again: down 5 h at the first station, across at 4.5 h below the stored position,
    // and up at the second station, with a slanted tick at each corner. No datum plane is
    // consulted, so no entry is skipped.
    const SKLADBA_BODU_2D points[12] = {{x1, p},
                                        {x1, p - 5.0 * h},
                                        {x1, p - 4.5 * h},
                                        {x1 - 0.5 * h, p - 5.0 * h},
                                        {x1 + 0.5 * h, p - 4.0 * h},
                                        {x1, p - 4.5 * h},
                                        {x2, p - 4.5 * h},
                                        {x2 - 0.5 * h, p - 5.0 * h},
                                        {x2 + 0.5 * h, p - 4.0 * h},
                                        {x2, p - 4.5 * h},
                                        {x2, p - 5.0 * h},
                                        {x2, p}};
    std::copy(std::begin(points), std::end(points), v.points);
    v.firstText = platform::StrFormat("%.2f", e.stationFrom);
    v.firstX = x1 - 0.2 * h;
    v.firstY = p - 4.0 * h;
    v.secondText = platform::StrFormat("%.2f", e.stationTo);
    v.secondX = x2 - 0.2 * h;
    v.secondY = p - 4.0 * h;
    v.label = platform::FixedTextUtf8(e.text);
    // The footnote number replaces the label before the width is measured, so that what is centred
    // is the text really drawn.
    if (e.tableMark == u'X') AddFootnote(v.label);
    const double t = q.EstimateTextWidth(v.label, e.font == u'N' ? h : tall);
    // With x1 = 100, x2 = 160 and t = 20 the label starts at 120 and its middle falls on 130,
    // halfway between the stations.
    v.labelX = (x1 + x2) / 2.0 - t / 2.0;
    v.labelY = p - 4.5 * h + 0.2 * h;
    m_horizontalDims.push_back(std::move(v));
  }
}

void CZelvarView::DrawHorizontalDimensions(ScreenDevice* dc) {
  DrawEach(dc, m_horizontalDims, [&](auto& v) {
    DrawOrthoPoints(dc, v.points, 12, LAYER_SOUBEH_L);
    PutPoint(v.firstX, v.firstY);
    m_entity.DrawTextVertical(dc, LAYER_SOUBEH_T, v.firstText);
    PutPoint(v.secondX, v.secondY);
    m_entity.DrawTextVertical(dc, LAYER_SOUBEH_T, v.secondText);
    PutPoint(v.labelX, v.labelY);
    if (v.font == u'N') m_entity.DrawText(dc, LAYER_SOUBEH_T, v.label);
    else m_entity.DrawTextScaled(dc, LAYER_SOUBEH_T, v.label);
  });
}

// ---------------------------------------------------------------- free labels

void CZelvarView::BuildFreeLabels(const SKLADBA_STOKY_SCHEMA& s, int index, double x0, double y0) {
  m_freeLabels.clear();
  ProfileQueries& q = ModelQueries();
  // The level of a label is worked out against a sewer, so a negative index leaves the list empty.
  const int sewer = ResolveSewerIndex(index);
  for (const auto& e : *s.labels) {
    double left = 0, right = 0;
    if (!FindDatumPlane(e.station, left, right)) continue;
    double level = 0.0;
    // The level is stored as text and may fail to parse. Such an entry is dropped before
    // AddFootnote, so the numbering gets no gap.
    if (sewer < 0 || !q.ParseLevelInput(e.station, platform::FixedTextUtf8(e.level), sewer, level)) continue;
    std::string label = platform::FixedTextUtf8(e.text);
    // Done once, outside the lambda, so that both copies of a label on a datum step carry the same
    // footnote number.
    if (e.tableMark == u'X') AddFootnote(label);
    const double x = x0 + m_kx * e.station;
    const bool withMark = e.markPosition >= 0 && e.markPosition <= 7;
    // Builds one label against the given datum. The level and the text are the same for both
    // planes; only the height on paper changes.
    auto entry = [&](double datum) {
      SKLADBA_VOLNEHO_POPISU f;
      const double y = PaperY(y0, level, datum);
      if (withMark) {
        f.mark.text1 = label.empty() ? platform::StrFormat("%.2f", level)
                                     : platform::StrFormat("%.2f, %s", level, label.c_str());
        BuildLeaderLabel(f.mark, e.markPosition, x, y);
        f.hasMark = 1;
      } else {
        // Without a mark the level follows the label; a label without a text is the level alone.
        f.text = label.empty() ? platform::StrFormat("%.2f", level) : platform::StrFormat("%s, %.2f", label.c_str(), level);
        f.x = x;
        f.y = y;
      }
      m_freeLabels.push_back(std::move(f));
    };
    entry(left);
    // On a datum step the label stands against both planes.
    if (right != left) entry(right);
  }
}

void CZelvarView::DrawFreeLabels(ScreenDevice* dc) {
  DrawEach(dc, m_freeLabels, [&](auto& f) {
    if (f.hasMark) {
      // A mark with a count of zero is passed over.
      if (f.mark.count > 0) DrawLeaderLabel(dc, f.mark, LAYER_OBJEKTY_L, LAYER_OBJEKTY_T);
    } else if (f.x != 0.0) {
      PutPoint(f.x, f.y);
      m_entity.DrawTextVertical(dc, LAYER_OBJEKTY_T, f.text);
    }
  });
}
