// The tabulated bands along the profile: five pipe bands at the bottom of the sheet (cells are
// the stretches between objects) and four station bands hanging from its top.
#include <algorithm>
#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// A value rounded the way it is printed: formatted and read back.
double Rounded(double value, int decimals) { return platform::AtoF(platform::FormatFixed(value, decimals)); }

// A setting of 1 means one decimal; any other value means two.
int StationDecimals() { return theApp.m_programParams.m_stationPrecisionDm == 1 ? 1 : 2; }

// House connections open a stretch but do not close one. As the walk jumps from one end to the
// next, a connection between two manholes does not split their cell; it matters only ahead of the
// first manhole or tank.
bool IsStretchStart(const SKLADBA_SACHTA& p) {
  return p.station != kNoStation && (p.kind == KIND_MANHOLE || p.kind == KIND_CONNECTION);
}
bool IsStretchEnd(const SKLADBA_SACHTA& p) {
  return p.station != kNoStation && (p.kind == KIND_MANHOLE || p.kind == KIND_TANK);
}
bool IsTank(const SKLADBA_SACHTA& p) { return p.station != kNoStation && p.kind == KIND_TANK; }

// A tank takes up a length along the profile, the sum of three parts, so the stretch after it
// starts at its far end and not at its station.
double TankLength(const SKLADBA_SACHTA& p) { return p.tankE + p.tankF + p.tankG; }

int NextStretchEnd(const CArray<SKLADBA_SACHTA>& pts, std::size_t i) {
  for (std::size_t j = i + 1; j < pts.size(); ++j)
    if (IsStretchEnd(pts[j])) return static_cast<int>(j);
  return -1;
}

// Walks the cells of a pipe or distance band in station order: `stretch(a, b)` for a manhole
// or house connection and the next manhole or tank; `tank(t, next)` for a tank, with the end of
// the stretch that follows it (null when none does).
template <class Stretch, class Tank>
void ForEachStretch(const CArray<SKLADBA_SACHTA>& pts, Stretch&& stretch, Tank&& tank) {
  std::size_t i = 0;
  // The last point can only close a cell, and fewer than two points give none.
  while (pts.size() >= 2 && i + 1 < pts.size()) {
    const SKLADBA_SACHTA& p = pts[i];
    const bool start = IsStretchStart(p);
    if (!start && !IsTank(p)) {
      ++i;
      continue;
    }
    const int j = NextStretchEnd(pts, i);
    const SKLADBA_SACHTA* next = j >= 0 ? &pts[static_cast<std::size_t>(j)] : nullptr;
    if (!start) tank(p, next);
    else if (next) stretch(p, *next);
    // The end of one cell becomes the start of the next. Manhole, connection, connection, manhole,
    // tank gives the cells 0 to 3 and 3 to 4. Without a further end the walk goes on point by
    // point.
    i = j >= 0 ? static_cast<std::size_t>(j) : i + 1;
  }
}

// The start and end of a tank's own cell: its stations and levels, nothing else.
SKLADBA_SACHTA TankPoint(const SKLADBA_SACHTA& tank, double station) {
  // Pipe data and notes stay zero, so bands that read their text and flag from the end point get
  // an empty cell without a footnote for the tank.
  SKLADBA_SACHTA p = ZeroRecord<SKLADBA_SACHTA>();
  p.kind = KIND_TANK;
  p.station = station;
  p.outflowLevel = tank.outflowLevel;
  p.inflowLevel = tank.inflowLevel;
  return p;
}

// The band emptied, shown or not as the sewer's drawing block says.
void ResetBand(SKLADBA_RADKU_TABULKY& band, const SKLADBA_STOKY_SCHEMA& s, int slot) {
  band.enabled = s.drawing.m_bandEnabled[slot];
  band.lines.clear();
  band.anchors.clear();
  band.texts.clear();
  band.footnoteFlags.clear();
  band.textHeights.clear();
  band.widthFactors.clear();
  band.lengths.clear();
}

void RemoveCell(SKLADBA_RADKU_TABULKY& band, std::size_t next, bool withLength) {
  // Cell `next` is merged into the one before it, so `next` must be at least 1. Texts, anchors,
  // flags and lengths share one index and have to be erased together. Lines hold the end of each
  // cell: for cells ending at 50 and 80, the line at 50 goes and the one at 80 stays as the end of
  // the merged cell.
  band.texts.erase(band.texts.begin() + static_cast<long>(next));
  band.anchors.erase(band.anchors.begin() + static_cast<long>(next));
  band.footnoteFlags.erase(band.footnoteFlags.begin() + static_cast<long>(next));
  if (withLength) band.lengths.erase(band.lengths.begin() + static_cast<long>(next));
  // The separator at the end of the cell that keeps going.
  band.lines.erase(band.lines.begin() + static_cast<long>(next - 1));
}

}  // namespace

void CZelvarView::AddFootnote(std::string& text) {
  // The text moves to the footnote list and its place is taken by its number, counted from 1.
  // Equal texts are not joined; each call adds an entry.
  m_footnotes.push_back(text);
  text = platform::StrFormat("(%d)", static_cast<int>(m_footnotes.size()));
}

// ---------------------------------------------------------------- pipe bands

void CZelvarView::BuildStretchBand(SKLADBA_RADKU_TABULKY& band, int slot, double x0, double& y, int index) {
  SKLADBA_STOKY_SCHEMA s;
  // On failure both the band and y are left as they were.
  if (!TakeSewer(index, s, false)) return;
  ResetBand(band, s, slot);
  const double h = H();
  // On entry y is the lower edge of the band. It moves up by two text heights only when the band
  // is shown, so a hidden band leaves no gap in the stack.
  const double y0 = y;
  if (band.enabled) {
    const double right = (m_xMax - m_xMin) * m_kx + 80.0;
    band.frame[0] = {80.0, y0};
    band.frame[1] = {right, y0};
    band.frame[2] = {right, y0 + 2.0 * h};
    band.frame[3] = {80.0, y0 + 2.0 * h};
    const auto& pts = *s.points;
    const double origin = pts.empty() ? 0.0 : pts[0].station;
    double runningSum = 0.0;
    ProfileQueries& q = ModelQueries();

    // The separator stands at the end of the cell and the text starts half a text height inside
    // its beginning. All values come from the end point b, because a pipe's data is stored with
    // the point that closes it.
    auto addCell = [&](const SKLADBA_SACHTA& a, const SKLADBA_SACHTA& b) {
      band.lines.push_back({x0 + m_kx * b.station, y0, x0 + m_kx * b.station, y0 + 2.0 * h});
      band.anchors.push_back({x0 + m_kx * a.station + 0.5 * h, y0 + 0.5 * h});
      std::string text;
      char16_t flag = 0;
      switch (slot) {
        case 4: {
          flag = b.profileNote;
          std::string diameter;
          // The diameter is left out when the DN is 0 or the style is not 0 to 2. With both parts
          // present the cell reads like DN300-PVC; with one missing, the other stands alone
          // without the dash.
          if (b.dn != 0) {
            switch (s.drawing.m_diameterLabelStyle) {
              case 0: diameter = platform::StrFormat("DN%d", b.dn); break;
              case 1: diameter = platform::StrFormat("D%d", b.dn); break;
              case 2: diameter = platform::StrFormat("%d", b.dn); break;
              default: break;
            }
          }
          const std::string material = platform::FixedTextUtf8(b.material);
          if (!diameter.empty() && !material.empty()) text = diameter + "-" + material;
          else text = diameter.empty() ? material : diameter;
          break;
        }
        case 5: {
          flag = b.slopeNote;
          double slope = 0.0;
          // Asked just before the end station, so that the answer belongs to the pipe ending there
          // and not to the one starting there. The text stays empty if no slope is found.
          if (q.GetPipeSlopeAt(index, b.station - 0.001, slope))
            text = platform::FormatFixed(std::fabs(slope) * 10.0, theApp.m_programParams.m_slopeDecimals == 1 ? 2 : 1);
          break;
        }
        case 6:
          flag = b.beddingNote;
          text = platform::FixedTextUtf8(b.bedding);
          break;
        case 7:
          flag = b.flowNote;
          if (b.capacityVelocity != 0.0)
            text = platform::StrFormat("%.1f-%.2f", b.capacityFlow, b.capacityVelocity);
          break;
        default:
          flag = b.flowNote;
          if (b.actualFlow != 0.0) {
            // A flow without a velocity is still shown, with a question mark in place of the
            // velocity.
            text = b.actualVelocity == 0.0 ? platform::StrFormat("%.1f-?", b.actualFlow)
                                           : platform::StrFormat("%.1f-%.2f", b.actualFlow, b.actualVelocity);
          }
          break;
      }
      band.texts.push_back(text);
      band.footnoteFlags.push_back(flag);
      if (slot == 4 || slot == 5) {
        // Each length is measured against the sum of the lengths already rounded, so rounding
        // errors do not pile up. Stations 0, 3.333, 6.667 and 10 give 3.33, 3.34 and 3.33,
        // together 10.00; rounding each stretch by itself would give 9.99.
        const double length = Rounded((b.station - origin) - runningSum, 2);
        runningSum += length;
        band.lengths.push_back(length);
      }
    };

    // A tank yields two cells: its own, and the stretch from its far end to the next manhole or
    // tank.
    ForEachStretch(pts, addCell, [&](const SKLADBA_SACHTA& tank, const SKLADBA_SACHTA* next) {
      const SKLADBA_SACHTA start = TankPoint(tank, tank.station);
      const SKLADBA_SACHTA end = TankPoint(tank, tank.station + TankLength(tank));
      addCell(start, end);
      if (next) addCell(end, *next);
    });
    y += 2.0 * h;

    if (slot == 4 || slot == 5) {
      // Equal neighbours are joined, and c stays put after a merge so that a longer row of equal
      // cells collapses into one. This has to come before the lengths are appended and the
      // footnotes numbered, since either would make equal texts differ. The first cell's flag
      // survives.
      for (std::size_t c = 0; c + 1 < band.texts.size();) {
        if (band.texts[c] == band.texts[c + 1]) {
          // Only a merged length is rounded to the station precision: at one decimal, 3.33 + 3.34
          // becomes 6.7 and prints as 6.70.
          band.lengths[c] = Rounded(band.lengths[c] + band.lengths[c + 1], StationDecimals());
          RemoveCell(band, c + 1, true);
        } else {
          ++c;
        }
      }
      // Cells without a text show no length either.
      for (std::size_t c = 0; c < band.texts.size(); ++c)
        if (!band.texts[c].empty()) band.texts[c] = band.texts[c] + platform::StrFormat("-%.2f", band.lengths[c]);
    } else {
      for (std::size_t c = 0; c + 1 < band.texts.size();) {
        if (band.texts[c] == band.texts[c + 1]) RemoveCell(band, c + 1, false);
        else ++c;
      }
    }
  }
  FinishBand(band);
}

// ---------------------------------------------------------------- station bands

void CZelvarView::BuildStationBand(SKLADBA_RADKU_TABULKY& band, int slot, double x0, double& y, int index) {
  SKLADBA_STOKY_SCHEMA s;
  if (!TakeSewer(index, s, false)) return;
  ResetBand(band, s, slot);
  const double h = H();
  const double y0 = y;
  const double right = (m_xMax - m_xMin) * m_kx + 80.0;
  // The right edge of the profile and of its bands (the export of several profiles into one
  // file places the next profile after it).
  m_tableRight = right;
  if (band.enabled) {
    // Here y is the upper edge of the band and moves down, the opposite of the pipe bands.
    band.frame[0] = {80.0, y0 - 2.0 * h};
    band.frame[1] = {right, y0 - 2.0 * h};
    band.frame[2] = {right, y0};
    band.frame[3] = {80.0, y0};
    if (slot <= 2) {
      const CArray<SKLADBA_KATASTR>& list = slot == 0 ? *s.cadastres : slot == 1 ? *s.parcels : *s.surfaces;
      for (std::size_t i = 0; i < list.size(); ++i) {
        // Each entry stores the station where its cell ends. The cell starts where the previous
        // entry ended, the first one at the left edge of the frame.
        const double ax = i == 0 ? 80.0 + 0.5 * h : x0 + m_kx * list[i - 1].station + 0.5 * h;
        band.anchors.push_back({ax, y0 - 1.5 * h});
        band.texts.push_back(platform::FixedTextUtf8(list[i].text));
        const double sx = x0 + m_kx * list[i].station;
        band.lines.push_back({sx, y0, sx, y0 - 2.0 * h});
        band.footnoteFlags.push_back(list[i].tableMark);
      }
    } else {
      const auto& pts = *s.points;
      const int decimals = StationDecimals();
      // Rounded like the stations below, so that the distances are differences of values as
      // printed.
      const double origin = pts.empty() ? 0.0 : Rounded(pts[0].station, decimals);
      double sum = 0.0;
      auto addDistance = [&](double aStation, double bStation, double value, char16_t flag) {
        band.lines.push_back({x0 + m_kx * bStation, y0, x0 + m_kx * bStation, y0 - 2.0 * h});
        band.anchors.push_back({x0 + m_kx * aStation + 0.5 * h, y0 - 1.5 * h});
        std::string text = platform::StrFormat("%.2f", value);
        if (flag != 0) AddFootnote(text);
        band.texts.push_back(text);
        // The flag was already dealt with above; a zero keeps FinishBand from turning the number
        // into a second footnote.
        band.footnoteFlags.push_back(0);
      };
      ForEachStretch(
          pts,
          [&](const SKLADBA_SACHTA& a, const SKLADBA_SACHTA& b) {
            // The distance closes the gap between the rounded station and the sum so far. At one
            // decimal, stations 0, 10.04 and 20.06 give 10.0 and 20.1 - 10.0 = 10.1, so the
            // printed distances add up to the printed station.
            const double d = Rounded(b.station, decimals) - origin - sum;
            sum += d;
            addDistance(a.station, b.station, Rounded(std::fabs(d), 2), b.distanceMark);
          },
          [&](const SKLADBA_SACHTA& p, const SKLADBA_SACHTA* b) {
            const double end = p.station + TankLength(p);
            const double sx = x0 + m_kx * p.station;
            // A tank also needs a separator at its start. Lines therefore no longer match the
            // texts by index in this band, so RemoveCell must not be used on it.
            band.lines.push_back({sx, y0, sx, y0 - 2.0 * h});
            // The tank's own length goes to the table by the tank's length flag.
            addDistance(p.station, end, end - p.station, p.tankLengthMark);
            if (!b) return;
            const double length = TankLength(p);
            // What remains after the tank's own length. With a sum of 10, a tank of 4.5 and the
            // next end at 30, d is 15.5 and the sum moves on to 30.
            const double d = Rounded(b->station, decimals) - origin - sum - length;
            addDistance(end, b->station, Rounded(std::fabs(d), 2), b->distanceMark);
            sum += length + d;
          });
    }
    y -= 2.0 * h;
  }
  FinishBand(band);
}

// ---------------------------------------------------------------- texts in their cells

void CZelvarView::FinishBand(SKLADBA_RADKU_TABULKY& band) {
  // Numbering comes before fitting, because a replaced text has a different width. The flags need
  // one entry for each text.
  for (std::size_t c = 0; c < band.texts.size(); ++c)
    if (band.footnoteFlags[c] != 0) AddFootnote(band.texts[c]);
  FitBandTexts(band);
}

bool CZelvarView::TextOverflowsCell(const SKLADBA_RADKU_TABULKY& band, std::size_t i) const {
  // The last text has no neighbour to run into and never counts as overflowing.
  if (i + 1 >= band.anchors.size()) return false;
  const double h = H();
  // Anchors sit half a text height inside their cells, so the limit is the left edge of the next
  // cell.
  return band.anchors[i].x + ModelQueries().EstimateTextWidth(band.texts[i], h) > band.anchors[i + 1].x - 0.5 * h;
}

void CZelvarView::FitBandTexts(SKLADBA_RADKU_TABULKY& band) {
  band.textHeights.clear();
  band.widthFactors.clear();
  const double h = H();
  const double w = theApp.m_programParams.m_textWidthFactor;
  const std::size_t n = band.texts.size();
  switch (theApp.m_programParams.m_textOverlapMode) {
    case 1: {
      band.textHeights.assign(n, h);
      band.widthFactors.assign(n, w);
      // The state tells where the previous overlap left the current text: C in the middle, U
      // raised, D lowered. Four texts overflowing in a row end up lowered, raised, lowered,
      // raised. A text that fits resets the state, so the next one stays in the middle. Only y
      // changes, so the overflow test is not affected.
      enum { C, U, D } state = C;
      for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!TextOverflowsCell(band, i)) {
          state = C;
          continue;
        }
        if (state == C) {
          band.anchors[i].y -= 0.5 * h;
          band.anchors[i + 1].y += 0.5 * h;
          state = U;
        } else if (state == U) {
          band.anchors[i + 1].y -= 0.5 * h;
          state = D;
        } else {
          band.anchors[i + 1].y += 0.5 * h;
          state = U;
        }
      }
      break;
    }
    case 2: {
      for (std::size_t i = 0; i + 1 < n; ++i) {
        band.textHeights.push_back(h);
        const double t = ModelQueries().EstimateTextWidth(band.texts[i], h);
        // The width test guards the division below.
        if (TextOverflowsCell(band, i) && t > 0.0) {
          // Cells narrower than half a text height would ask for a mirrored text.
          const double factor = w * (band.anchors[i + 1].x - 0.5 * h - band.anchors[i].x) / t;
          band.widthFactors.push_back(std::max(factor, 0.1 * w));
        } else
          band.widthFactors.push_back(w);
      }
      // The last text is outside the loop and keeps its full width.
      band.textHeights.push_back(h);
      band.widthFactors.push_back(w);
      break;
    }
    default:
      // In any other mode overlapping texts stay as they are.
      band.textHeights.assign(n, h);
      band.widthFactors.assign(n, w);
      break;
  }
}
