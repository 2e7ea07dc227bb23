// The drawing order of the profile: one routine that puts the working data on paper, on the
// screen or into the drawing library, through the drawing device.
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "profile/ProfileView.h"

// With a device the profile goes to that device, with a null one to the drawing library. The begin
// and end flags are separate so that several profiles can share one drawing: the first call opens
// it, the last closes it.
void CZelvarView::DrawProfile(ScreenDevice* dc, bool begin, bool end, bool legend, bool extra) {
  // A profile without extent draws nothing, not even the opening and closing of a drawing.
  if (m_xMax == m_xMin) return;
  // Nothing may go to the drawing library while it is not bound.
  if (!dc && !IsDwgLibraryBound()) return;
  // A drawing for the library may follow changes of the working data that a repaint has not seen.
  if (!dc) m_shown.Invalidate();

  if (begin) {
    m_entity.Begin(dc);
    m_drawingBegun = true;
    m_hatchBlockCount = 0;
  }
  for (int slot : {8, 7, 6, 5, 4, 0, 1, 2, 3}) DrawBand(dc, Band(slot));
  DrawHectometresAndDatumLines(dc);
  DrawStationLabels(dc);
  DrawLevelTexts(dc);
  DrawDatumPlaneTexts(dc);
  DrawTerrainLine(dc);
  DrawHtuLine(dc);
  DrawUtLine(dc);
  if (legend) {
    DrawLegend(dc);
    DrawLineTypeLegend(dc);
  } else {
    g_drawX[0] = m_sideCaption.x;
    g_drawY[0] = m_sideCaption.y;
    // A copy is handed over, so the stored caption stays unchanged whatever the call does with its
    // argument.
    std::string caption = m_sideCaption.text;
    m_entity.DrawTextVertical(dc, LAYER_LEGENDA, caption);
  }
  DrawManholes(dc);
  DrawTanks(dc);
  DrawConnections(dc);
  DrawPipes(dc);
  DrawObjects(dc);
  DrawManholeLabels(dc);
  DrawManholeRouting(dc);
  DrawConnectionRouting(dc);
  DrawParallelRuns(dc);
  DrawHorizontalDimensions(dc);
  DrawVerticalDimensions(dc);
  DrawFreeLabels(dc);
  DrawSleeves(dc);
  DrawHeading(dc, begin, legend);
  DrawSurfaceReinstatement(dc);
  DrawJunctionEllipses(dc);
  DrawSumpDimensions(dc);
  DrawInflowDimensions(dc);
  DrawConnectionLevelDimensions(dc);
  // The tables have to come before End, which closes the drawing.
  if (extra) {
    DrawExplanationTable(dc);
    DrawCrossingTable(dc);
  }
  if (end) {
    m_entity.End(dc);
    m_drawingEnded = true;
  }
  // Drawn on a device only, so these two never reach the drawing library.
  if (dc) {
    if (m_fixedLegendShown) DrawFixedLegendTitles(dc);
    if (m_protectionZonesShown) DrawProtectionZones(dc);
  }
}

void CZelvarView::DrawBand(ScreenDevice* dc, SKLADBA_RADKU_TABULKY& band) {
  if (!band.enabled) return;
  for (int k = 0; k < 4; ++k) {
    // The remainder leads the fourth side back to the first corner and closes the frame.
    const int n = (k + 1) % 4;
    g_drawX[0] = band.frame[k].x;
    g_drawY[0] = band.frame[k].y;
    g_drawX[1] = band.frame[n].x;
    g_drawY[1] = band.frame[n].y;
    m_entity.DrawPolyline(dc, LAYER_TABULKY_L, 2);
  }
  // Texts and anchors are read by the same index, so the shorter list sets the limit.
  const std::size_t texts = std::min(band.texts.size(), band.anchors.size());
  m_shown.Draw(m_entity, dc, &band.texts, texts, [&](std::size_t i) {
    // The global arrays carry the arguments of the next entity call and not always coordinates:
    // here the second and third X hold the text height and width factor. They must be filled again
    // before each call.
    g_drawX[0] = band.anchors[i].x;
    g_drawY[0] = band.anchors[i].y;
    g_drawX[1] = i < band.textHeights.size() ? band.textHeights[i] : theApp.m_programParams.m_lowTextHeight;
    g_drawX[2] = i < band.widthFactors.size() ? band.widthFactors[i] : theApp.m_programParams.m_textWidthFactor;
    g_drawY[1] = 0.0;
    m_entity.DrawTextLabelSmall(dc, band.texts[i]);
  });
  DrawEach(dc, band.lines, [&](const auto& l) {
    g_drawX[0] = l.x1;
    g_drawY[0] = l.y1;
    g_drawX[1] = l.x2;
    g_drawY[1] = l.y2;
    m_entity.DrawPolyline(dc, LAYER_TABULKY_L, 2);
  });
}

void CZelvarView::DrawHectometresAndDatumLines(ScreenDevice* dc) {
  DrawEach(dc, m_hectometres, [&](auto& m) {
    g_drawX[0] = m.cx;
    g_drawY[0] = m.cy;
    // For a circle the second X is the radius. The first point is then overwritten with the text
    // position.
    g_drawX[1] = m.radius;
    m_entity.DrawCircle(dc, LAYER_ROVINA_O);
    g_drawX[0] = m.tx;
    g_drawY[0] = m.ty;
    m_entity.DrawTextScaled(dc, LAYER_ROVINA_100, m.text);
  });
  DrawSegments(dc, m_hectometreLine, LAYER_ROVINA_L);
}

void CZelvarView::DrawStationLabels(ScreenDevice* dc) {
  DrawEach(dc, m_stationLabels, [&](auto& l) {
    g_drawX[0] = l.tickX1;
    g_drawY[0] = l.tickY1;
    g_drawX[1] = l.tickX2;
    g_drawY[1] = l.tickY2;
    m_entity.DrawPolyline(dc, LAYER_KOTY_L, 2);
    g_drawX[0] = l.textX;
    g_drawY[0] = l.textY;
    m_entity.DrawTextVertical(dc, LAYER_KOTY_S, l.text);
  });
}

void CZelvarView::DrawDatumPlaneTexts(ScreenDevice* dc) {
  DrawEach(dc, m_datumPlanes, [&](auto& plane) {
    g_drawX[0] = plane.labelX;
    g_drawY[0] = plane.labelY;
    m_entity.DrawText(dc, LAYER_ROVINA_K, plane.label);
  });
}

void CZelvarView::DrawFixedLegendTitles(ScreenDevice* dc) {
  // The host supplies the scroll position, so both it and the device are needed.
  if (!dc || !m_host) return;
  const ProgramParams& p = theApp.m_programParams;
  int scrollX = 0, scrollY = 0;
  m_host->GetScrollPosition(scrollX, scrollY);
  ScreenFont font;
  font.height = platform::ClampToInt(5.0 * p.m_lowTextHeight);
  font.width = p.m_textWidthFactor == 1.0 ? 0 : platform::ClampToInt(5.0 * p.m_lowTextHeight * p.m_textWidthFactor * 0.5);
  dc->SelectFont(font);
  // Remembers whether an opaque text background was switched on, so that only then is it switched
  // off again at the end.
  bool opaque = true;
  if (p.m_background == 0) {
    dc->SetTextColour({255, 255, 255});
    dc->SetTextBackground(true, {0, 0, 0});
  } else if (p.m_background == 2) {
    dc->SetTextColour({0, 0, 0});
    dc->SetTextBackground(true, {255, 255, 255});
  } else {
    opaque = false;
  }
  for (const auto& e : m_legend) {
    if (e.text.empty()) continue;
    g_drawX[0] = e.x;
    g_drawY[0] = e.y;
    // Converts the point in place, so it has to be loaded afresh for each title. Only the Y result
    // is used; the X comes from the scroll position, which keeps the titles at the left edge while
    // the profile is scrolled sideways.
    m_entity.TransformPoints(dc, 1);
    dc->TextOut(scrollX, platform::ClampToInt(g_drawY[0]), e.text);
  }
  if (opaque) dc->SetTextBackground(false, {});
}
