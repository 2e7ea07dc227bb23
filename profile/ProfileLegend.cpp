// The legend column left of the profile, the line-type legend, the manhole name labels and the
// two tables beside the profile (explanations and crossings).
#include <algorithm>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "profile/ProfileQueries.h"
#include "profile/ProfileView.h"

namespace {

// Characters of a text (the tables measure texts by their length).
std::size_t Length(const std::string& utf8) { return platform::Utf8ToUtf16(utf8).size(); }

// The rows of a table beside the profile, laid downwards from y: a row that reaches the bottom
// of the sheet sends the table on in a new column to the right. A column is as wide as its
// longest last text plus five characters, and `lead` characters for the columns before it.
class TableColumns {
 public:
  // The caller's x, y and cursor are held by reference, so they move on with the rows, while
  // startY_ keeps a copy of the first y. It is read through y_, so y_ must stay declared before
  // it.
  TableColumns(double& x, double& y, double& tableCursor, double h, double cw, double lead)
      : x_(x), y_(y), cursor_(tableCursor), startY_(y), h_(h), cw_(cw), lead_(lead) {}

  // A row laid at the current x, y; `lastText` is the text of its last column.
  void Row(const std::string& lastText) {
    // The caller places its row first and then calls this, so y already stands at the next row on
    // return.
    y_ -= 1.5 * h_;
    longest_ = std::max(longest_, Length(lastText));
    // The row just laid stays in its column; the break affects the one after it. With h = 2, a row
    // at y = 7 leaves y = 4, which is below 5, so the next row starts at startY_ in a new column.
    if (y_ < 5.0) {
      // For example, a longest text of 20 characters, lead 5 and cw 2 give (20 + 5) * 2 + 5 * 2 =
      // 60.
      const double width = (static_cast<double>(longest_) + 5.0) * cw_ + lead_ * cw_;
      x_ += width;
      cursor_ += width;
      y_ = startY_;
      longest_ = 0;
    }
  }
  // The right edge of the column the table ends in.
  double Right() const { return x_ + (static_cast<double>(longest_) + 5.0) * cw_ + lead_ * cw_; }

 private:
  double& x_;
  double& y_;
  double& cursor_;
  const double startY_, h_, cw_, lead_;
  std::size_t longest_ = 0;
};

}  // namespace

std::string CZelvarView::Legend(std::size_t line) const {
  // A legend file with fewer lines leaves those captions empty.
  return line < theApp.m_legendTexts.size() ? theApp.m_legendTexts[line] : std::string();
}

// ---------------------------------------------------------------- legend column

void CZelvarView::BuildLegend(const DrawingParams& d, double& bottom, double yb) {
  // The captions form two stacks: one climbs from the bottom edge, the other descends from the top
  // of the sheet. A caption that is switched off leaves no gap.
  m_legend.clear();
  const ProgramParams& p = theApp.m_programParams;
  const double h = p.m_lowTextHeight, tall = p.m_tallTextHeight, wf = p.m_textWidthFactor;
  const double w = h * wf;
  const double sheet = p.m_sheetHeight;
  auto add = [&](double x, double y, std::string text) { m_legend.push_back({x, y, std::move(text)}); };

  double y = 5.0 + 0.5 * h;
  // Pairs of band switch and legend line, in the order in which they climb the sheet, so band 8 is
  // the lowest.
  const std::pair<int, int> pipeBands[] = {{8, 39}, {7, 40}, {6, 41}, {5, 42}, {4, 43}};
  for (auto [band, line] : pipeBands) {
    if (!d.m_bandEnabled[band]) continue;
    add(0.0, y, Legend(static_cast<std::size_t>(line)));
    y += 2.0 * h;
  }
  // Takes back the half text height of the start offset. With h = 2 and no band enabled, y is 6
  // and b is 5.
  const double b = y - 0.5 * h;
  add(0.0, b + 0.5 * w, Legend(44));
  // With b = 5, h = 2, a width factor of 1 and tall = 3, this is 5 + 10.8 + 3 + 3 - 3.6 = 18.2.
  const double y2 = b + 5.4 * h * wf + tall + 1.5 * h - 1.8 * w;
  add(0.0, y2, Legend(53));

  struct Row {
    int switchIndex;
    int line;
    double height;
  };
  // Order and heights match kLevelRows in ProfileLevels.cpp. Change both together, or the captions
  // no longer line up with the rows of level texts.
  const Row rows[] = {{ROW_TEREN, 45, 6.5}, {ROW_KOTA_DNA, 46, 6.5},       {ROW_HLOUBKA_DNA, 47, 4.5},
                      {ROW_KOTA_VYKOPU, 48, 6.5}, {ROW_HLOUBKA_VYKOPU, 49, 4.5}, {ROW_HTU, 50, 6.5},
                      {ROW_UT, 51, 6.5},     {ROW_SOUBEH, 52, 6.5}};
  y = y2 + 4.0 * w;
  for (const Row& row : rows) {
    if (!d.m_rowEnabled[row.switchIndex]) continue;
    add(0.0, y, Legend(static_cast<std::size_t>(row.line)));
    y += row.height * w;
  }

  const double imprint = sheet - 15.0 - h;
  add(0.0, imprint, "Výkres vytvořil program zelvar");
  add(80.0, imprint, "Morvek");

  // The upper stack starts two text heights below the imprint and works downwards.
  y = sheet - 15.0 - 3.0 * h;
  for (int band = 0; band < 4; ++band) {
    if (!d.m_bandEnabled[band]) continue;
    add(0.0, y, Legend(static_cast<std::size_t>(28 + band)));
    y -= 2.0 * h;
    // Band 3 brings two more captions, with room for the staggered manhole labels between them.
    // BuildManholeLabels stores that height, so it has to run before this method.
    if (band == 3) {
      add(0.0, y, Legend(32));
      y -= 2.0 * h + m_labelBlockHeight;
      add(0.0, y, Legend(33));
      y -= 2.0 * h;
    }
  }
  const double scaleY = y - 4.0 * h;
  add(0.0, scaleY, platform::StrFormat("%s 1:%d/%d", Legend(38).c_str(), d.m_scaleH, d.m_scaleV));
  m_sideCaption = {73.0, yb - 1.5 * h, platform::StrFormat("%s 1:%d/%d", Legend(58).c_str(), d.m_scaleH, d.m_scaleV)};
  // Hands back the level four text heights below the scale caption, where the caller can go on.
  bottom = scaleY - 4.0 * h;
}

void CZelvarView::BuildLineTypeLegend(const SKLADBA_STOKY_SCHEMA& s, double y) {
  m_lineTypeLegend.clear();
  bool htu = false, ut = false;
  // A level of 0 counts as not entered, so one nonzero value anywhere on the route is enough to
  // list that line type.
  for (const auto& r : *s.route) {
    if (r.htu != 0.0) htu = true;
    if (r.ut != 0.0) ut = true;
    if (htu && ut) break;
  }
  // With terrain as the sole line there is nothing to tell apart, and the legend stays empty.
  if (!htu && !ut) return;
  const double h = H();
  // The heading must remain entry 0, because DrawLineTypeLegend skips the sample line of that
  // entry.
  m_lineTypeLegend.push_back({0.0, y, Legend(34), {}, 0, false});
  auto sample = [&](std::size_t line, int layer) {
    // Stepping down before placing keeps the heading's y free. From y = 100 with h = 2, the
    // terrain sample lies at 96 and the next one at 92.
    y -= 2.0 * h;
    m_lineTypeLegend.push_back({0.0, y, Legend(line), {45.0, y, 75.0, y}, layer, true});
  };
  sample(35, LAYER_TEREN_L);
  if (htu) sample(36, LAYER_HTU_L);
  if (ut) sample(37, LAYER_UT_L);
}

void CZelvarView::DrawLegend(ScreenDevice* dc) {
  DrawEach(dc, m_legend, [&](auto& e) {
    // Coordinates reach the drawing calls through the shared g_draw arrays, so they must be set
    // right before each call.
    g_drawX[0] = e.x;
    g_drawY[0] = e.y;
    m_entity.DrawText(dc, LAYER_LEGENDA, e.text);
  });
}

void CZelvarView::DrawLineTypeLegend(ScreenDevice* dc) {
  for (std::size_t i = 0; i < m_lineTypeLegend.size(); ++i) {
    auto& e = m_lineTypeLegend[i];
    g_drawX[0] = e.x;
    g_drawY[0] = e.y;
    m_entity.DrawText(dc, LAYER_LEGENDA, e.text);
    if (i == 0 || !e.hasSample) continue;
    // Slot 0 is reused for the start of the sample, so the text has to be drawn before this.
    g_drawX[0] = e.sample.x1;
    g_drawY[0] = e.sample.y1;
    g_drawX[1] = e.sample.x2;
    g_drawY[1] = e.sample.y2;
    m_entity.DrawPolyline(dc, e.layer, 2);
  }
}

// ---------------------------------------------------------------- manhole name labels

void CZelvarView::BuildManholeLabels(const SKLADBA_STOKY_SCHEMA& s, double x0, double y, double& blockHeight) {
  m_manholeLabels.clear();
  m_labelRects.clear();
  const double h = H();
  const double r = 1.5 * h;
  const bool angleOption = theApp.m_programParams.m_angleAfterManholeName != 0;
  // Runs parallel to m_labelRects: a skipped point must add to neither, or texts and places drift
  // apart.
  std::vector<std::string> texts;
  for (const auto& p : *s.points) {
    // A point without a station has no place in the profile.
    if (p.station == kNoStation) continue;
    std::string text;
    const std::string name = platform::FixedTextUtf8(p.name);
    const std::string angle = platform::FixedTextUtf8(p.angle);
    if (p.kind == KIND_MANHOLE) {
      text = name;
    } else if (p.kind == KIND_TANK) {
      if (p.tankTableMark == u'X') {
        // The name moves to the footnotes and the label shows its number, which is the list's size
        // after the append. LayoutExplanationTable numbers the same list from 1, so the two agree
        // as long as the order is kept.
        m_footnotes.push_back(name);
        text = platform::StrFormat("(%d)", static_cast<int>(m_footnotes.size()));
      } else {
        text = name;
      }
    } else {
      continue;
    }
    if (angleOption && !angle.empty()) text = text + "/" + angle + "°";
    SKLADBA_DBL_RECT rect;
    rect.left = x0 + p.station * m_kx;
    rect.right = rect.left + ModelQueries().EstimateTextWidth(text, h);
    rect.bottom = y - r;
    rect.top = rect.bottom + h;
    m_labelRects.push_back(rect);
    texts.push_back(std::move(text));
  }
  // Moves a label one row down when it starts before an earlier label in the same row ends. With r
  // = 3 and three labels overlapping at 97, the second ends at 94 and the third, moved twice, at
  // 91. Comparing bottoms exactly works because they share one start value and drop by the same r.
  for (std::size_t i = 0; i + 1 < m_labelRects.size(); ++i) {
    for (std::size_t j = i + 1; j < m_labelRects.size(); ++j) {
      if (m_labelRects[j].left < m_labelRects[i].right && m_labelRects[j].bottom == m_labelRects[i].bottom) {
        m_labelRects[j].top -= r;
        m_labelRects[j].bottom -= r;
      }
    }
  }
  double highest = 0.0, lowest = 0.0;
  for (std::size_t i = 0; i < m_labelRects.size(); ++i) {
    m_manholeLabels.push_back({m_labelRects[i].left, m_labelRects[i].bottom, texts[i]});
    // The first rectangle seeds both extremes; starting from 0 would distort them for labels lying
    // wholly above or below 0.
    highest = i == 0 ? m_labelRects[i].top : std::max(highest, m_labelRects[i].top);
    lowest = i == 0 ? m_labelRects[i].bottom : std::min(lowest, m_labelRects[i].bottom);
  }
  blockHeight = m_labelRects.empty() ? 0.0 : highest - lowest;
  m_labelBlockHeight = blockHeight;
}

void CZelvarView::DrawManholeLabels(ScreenDevice* dc) {
  DrawEach(dc, m_manholeLabels, [&](auto& l) {
    g_drawX[0] = l.x;
    g_drawY[0] = l.y;
    m_entity.DrawText(dc, LAYER_OBJEKTY_T, l.text);
  });
}

// ---------------------------------------------------------------- tables beside the profile

void CZelvarView::LayoutExplanationTable(double& x, double& y, double& tableCursor) {
  m_explanationRows.clear();
  // The cursor is reset here on behalf of both tables. LayoutCrossingTable just advances it, so
  // this method has to run first, even without footnotes.
  if (!m_footnotes.empty() || !m_crossingRows.empty()) tableCursor = 0.0;
  if (m_footnotes.empty()) return;
  const double cw = m_charWidth;
  TableColumns columns(x, y, tableCursor, H(), cw, 5.0);
  auto row = [&](std::string number, const std::string& text) {
    // The position must be stored before columns.Row, which moves x and y through its references.
    m_explanationRows.push_back({x, y, x + 5.0 * cw, y, std::move(number), text});
    columns.Row(text);
  };
  row("(n)", Legend(54));
  for (std::size_t i = 0; i < m_footnotes.size(); ++i) row(platform::StrFormat("(%d)", static_cast<int>(i + 1)), m_footnotes[i]);
  if (theApp.m_windowState.m_dwgLegendEach) m_tableRight = columns.Right();
}

void CZelvarView::LayoutCrossingTable(double& x, double& y, double& tableCursor) {
  if (m_crossingRows.empty()) return;
  // The heading is stored among the rows, so this test keeps a repeated layout from inserting a
  // second one.
  if (m_crossingRows.front().texts[0] != "[n]") {
    SKLADBA_TAB_KR heading;
    heading.texts[0] = "[n]";
    heading.texts[1] = Legend(56);
    heading.texts[2] = Legend(57);
    heading.texts[3] = Legend(55);
    m_crossingRows.insert(m_crossingRows.begin(), heading);
  }
  const double cw = m_charWidth;
  // The lead of 25 characters is the offset of the last column, whose text decides how wide the
  // table becomes.
  TableColumns columns(x, y, tableCursor, H(), cw, 25.0);
  for (auto& r : m_crossingRows) {
    r.anchors[0] = {x, y};
    r.anchors[1] = {x + 5.0 * cw, y};
    r.anchors[2] = {x + 15.0 * cw, y};
    r.anchors[3] = {x + 25.0 * cw, y};
    columns.Row(r.texts[3]);
  }
  if (theApp.m_windowState.m_dwgLegendEach) m_tableRight = columns.Right();
}

void CZelvarView::DrawExplanationTable(ScreenDevice* dc) {
  DrawEach(dc, m_explanationRows, [&](auto& r) {
    g_drawX[0] = r.numberX;
    g_drawY[0] = r.numberY;
    m_entity.DrawText(dc, LAYER_OBJEKTY_T, r.number);
    g_drawX[0] = r.textX;
    g_drawY[0] = r.textY;
    m_entity.DrawText(dc, LAYER_OBJEKTY_T, r.text);
  });
}

void CZelvarView::DrawCrossingTable(ScreenDevice* dc) {
  DrawEach(dc, m_crossingRows, [&](auto& r) {
    for (int k = 0; k < 4; ++k) {
      g_drawX[0] = r.anchors[k].x;
      g_drawY[0] = r.anchors[k].y;
      m_entity.DrawText(dc, LAYER_OBJEKTY_T, r.texts[k]);
    }
  });
}
