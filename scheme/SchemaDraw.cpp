// The scheme's picture: on the screen through a SchemeDevice, or as a 2D DWG drawing through the
// drawing library. Both draw every sewer as a chain of symbols (circles for manholes and tanks,
// squares for everything else) joined by lines, from the cells and squares of the last layout;
// objects the layout could not place are left out. The screen adds the frame around the sewer
// under the cursor, the selected sewer and object in blue and the names at the cursor, and draws
// only the symbols and lines that can show in the window; the DWG drawing adds the names of all
// sewers and objects.
#include <unistd.h>

#include <algorithm>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"
#include "profile/Entity.h"
#include "scheme/SchemaView.h"

namespace {

constexpr ScreenColour kBlack{0, 0, 0};
constexpr ScreenColour kWhite{255, 255, 255};
constexpr ScreenColour kBlue{0, 0, 255};
const char* const kLayer = "schema";
const char* const kTextStyle = "STYL_SCHEMA";

const CArray<SKLADBA_SACHTA>& Objects(const SKLADBA_STOKY_SCHEMA& sewer) {
  static const CArray<SKLADBA_SACHTA> none;
  return sewer.points ? *sewer.points : none;
}

bool Round(const SKLADBA_SACHTA& o) { return o.kind == KIND_MANHOLE || o.kind == KIND_TANK; }

int CentreX(const SchemePlace& o) { return (o.rect.left + o.rect.right) / 2; }
int CentreY(const SchemePlace& o) { return (o.rect.top + o.rect.bottom) / 2; }

// Whether anything drawn over the box (the edges in either order) with the scheme's pens (at
// most 2 px wide, reaching past the box by a pixel and another for rounding) can show in the
// area; without an area everything is drawn.
bool Meets(const ScreenBox* area, int x1, int y1, int x2, int y2) {
  if (!area) return true;
  constexpr long long kReach = 2;
  return static_cast<long long>(std::min(x1, x2)) - kReach <= area->right &&
         static_cast<long long>(std::max(x1, x2)) + kReach >= area->left &&
         static_cast<long long>(std::min(y1, y2)) - kReach <= area->bottom &&
         static_cast<long long>(std::max(y1, y2)) + kReach >= area->top;
}

// The symbols of a sewer's objects, then the lines between the centres of neighbours, those
// that can show in the area. With a selected object index, that object is filled blue.
void DrawSewer(SchemeDevice* dc, const SKLADBA_STOKY_SCHEMA& sewer, int blueObject, const ScreenBox* area) {
  const auto& objects = Objects(sewer);
  const std::vector<SchemePlace>* places = CurrentSchemePlaces(sewer);
  auto place = [&](std::size_t k) { return places ? (*places)[k] : StoredSchemePlace(objects[k]); };
  for (std::size_t k = 0; k < objects.size(); ++k) {
    const SchemePlace o = place(k);
    if (!IsSchemeCellPlaced(o) || !Meets(area, o.rect.left, o.rect.top, o.rect.right, o.rect.bottom)) continue;
    if (blueObject >= -1) dc->SelectBrush(static_cast<int>(k) == blueObject ? kBlue : kWhite);
    if (Round(objects[k])) dc->Ellipse(o.rect.left, o.rect.top, o.rect.right, o.rect.bottom);
    else dc->Rectangle(o.rect.left, o.rect.top, o.rect.right, o.rect.bottom);
  }
  for (std::size_t k = 0; k + 1 < objects.size(); ++k) {
    const SchemePlace a = place(k), b = place(k + 1);
    if (!IsSchemeCellPlaced(a) || !IsSchemeCellPlaced(b)) continue;
    if (!Meets(area, CentreX(a), CentreY(a), CentreX(b), CentreY(b))) continue;
    dc->MoveTo(CentreX(a), CentreY(a));
    dc->LineTo(CentreX(b), CentreY(b));
  }
}

void Warning(const std::string& text) {
  theApp.WithPanelsHidden([&] { return platform::MessageBox(text, "Varování", platform::MB_OK | platform::MB_ICONWARNING); });
}

}  // namespace

int SchemeRecorder::TextWidth(const std::string& utf8) {
  return static_cast<int>(platform::Utf8ToUtf16(utf8).size()) * (font_.height / 2);
}

bool CSchemaView::DrawScheme(SchemeDevice* dc) {
  if (!dc) return DrawDwg();
  DrawScreen(dc);
  return true;
}

void CSchemaView::DrawScreen(SchemeDevice* dc) {
  const ProgramParams& p = theApp.m_programParams;
  const int h = static_cast<int>(p.m_schemeCellHeight * 0.6);
  ScreenFont label;
  label.face = "MS Shell Dlg";
  label.height = h;
  label.weight = 500;
  label.charSet = 238;

  dc->BeginDrawing();
  dc->SelectPen(PEN_SOLID, 1, kBlack);
  dc->SelectBrush(kWhite);
  dc->SelectFont(label);
  // The dotted frame of the sewer last found under the cursor, below everything else.
  if (m_hoverBox.right > m_hoverBox.left && m_hoverBox.bottom > m_hoverBox.top) {
    dc->SelectPen(PEN_DOT, 1, kBlue);
    dc->RoundRect(m_hoverBox.left, m_hoverBox.top, m_hoverBox.right, m_hoverBox.bottom, 16, 16);
  }
  // Only what can show in the window (the sheet of a large network is many windows wide).
  ScreenBox visible;
  const ScreenBox* area = dc->VisibleArea(visible) ? &visible : nullptr;
  const SKLADBA_STOKY_SCHEMA* selected = nullptr;
  for (const auto& sewer : theApp.m_sewers) {
    if (!selected && sewer.selected != 0) selected = &sewer;
    dc->SelectPen(PEN_SOLID, 1, kBlack);
    dc->SelectBrush(kWhite);
    DrawSewer(dc, sewer, -2, area);
  }
  // The selected sewer again, in blue, its selected object filled.
  if (selected) {
    dc->SelectPen(PEN_SOLID, 2, kBlue);
    DrawSewer(dc, *selected, std::max(-1, selected->selectedPoint), area);
  }
  // The names of the sewer and the object under the cursor.
  if (p.m_schemeNamesAtCursor && m_hoverSewer >= 0 && m_hoverSewer < static_cast<int>(theApp.m_sewers.size())) {
    const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(m_hoverSewer)];
    const auto& objects = Objects(sewer);
    if (m_hoverObject >= 0 && m_hoverObject < static_cast<int>(objects.size())) {
      const SKLADBA_SACHTA& o = objects[static_cast<std::size_t>(m_hoverObject)];
      const SchemePlace place = SchemePlaceOf(sewer, static_cast<std::size_t>(m_hoverObject));
      const std::string sewerName = platform::FixedTextUtf8(sewer.name), objectName = platform::FixedTextUtf8(o.name);
      const bool equal = sewerName == objectName;
      const int w = std::max(dc->TextWidth(sewerName), dc->TextWidth(objectName));
      const int left = place.rect.right + h, top = place.rect.top;
      const int right = left + w, bottom = top + (equal ? h : 2 * h);
      const int grow = h / 3;
      dc->SelectPen(PEN_SOLID, 1, kBlack);
      dc->SelectBrush(kWhite);
      dc->RoundRect(left - grow, top - grow, right + grow, bottom + grow, 16, 16);
      dc->TextOut(left, top, sewerName);
      if (!equal) dc->TextOut(left, top + h, objectName);
    }
  }
  dc->EndDrawing();
}

bool CSchemaView::DrawDwg() {
  if (!IsDwgLibraryBound()) {
    Warning("Knihovna DWG.DLL není načtena.\nVýkres dwg nebyl vytvořen.");
    return false;
  }
  if (!SetDwgOutPath(m_dwgPath)) {
    Warning(platform::StrFormat("Cesta k souboru je příliš dlouhá:\n%s", m_dwgPath.c_str()));
    return false;
  }
  const ProgramParams& p = theApp.m_programParams;
  const std::string scratch = CEntity::ScratchPath();
  // A scratch file that cannot be opened has been reported by the library.
  if (!g_pfnDwg.Hlavicka(scratch.c_str(), g_drawX, g_drawY, g_drawZ)) {
    Warning(platform::StrFormat("Výkres dwg nebyl vytvořen:\n%s", m_dwgPath.c_str()));
    return false;
  }
  g_pfnDwg.Hladina(kLayer, 64, 7, 0);
  DwgViewScaleAndFont();
  g_pfnDwg.TextovyStyl(kTextStyle, DwgFontName().c_str());

  const double W = theApp.m_schemeSpacing[0], H = theApp.m_schemeSpacing[1];
  int lowest = 0;
  for (const auto& sewer : theApp.m_sewers)
    for (std::size_t k = 0; k < Objects(sewer).size(); ++k)
      if (const SchemePlace o = SchemePlaceOf(sewer, k); IsSchemeCellPlaced(o)) lowest = std::max(lowest, o.row);
  const double top = H * lowest;
  auto x = [&](const SchemePlace& o) { return o.column * W; };
  auto y = [&](const SchemePlace& o) { return top - o.row * H; };

  for (const auto& sewer : theApp.m_sewers) {
    const auto& objects = Objects(sewer);
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const SchemePlace o = SchemePlaceOf(sewer, k);
      if (!IsSchemeCellPlaced(o)) continue;
      if (Round(objects[k])) {
        g_drawX[0] = x(o);
        g_drawY[0] = y(o);
        g_drawX[1] = H / 4;
        g_pfnDwg.Kruznice(kLayer);
      } else {
        const double q = H / 4, cx = x(o), cy = y(o);
        const double xs[5] = {cx - q, cx + q, cx + q, cx - q, cx - q}, ys[5] = {cy - q, cy - q, cy + q, cy + q, cy - q};
        std::copy(xs, xs + 5, g_drawX);
        std::copy(ys, ys + 5, g_drawY);
        g_pfnDwg.Usecka(kLayer, 5);
      }
    }
    for (std::size_t k = 0; k + 1 < objects.size(); ++k) {
      const SchemePlace a = SchemePlaceOf(sewer, k), b = SchemePlaceOf(sewer, k + 1);
      if (!IsSchemeCellPlaced(a) || !IsSchemeCellPlaced(b)) continue;
      g_drawX[0] = x(a);
      g_drawY[0] = y(a);
      g_drawX[1] = x(b);
      g_drawY[1] = y(b);
      g_pfnDwg.Usecka(kLayer, 2);
    }
  }
  const double t = p.m_schemeCellHeight * 0.25;
  for (const auto& sewer : theApp.m_sewers) {
    const auto& objects = Objects(sewer);
    if (objects.empty()) continue;
    // The sewer's name upright beside its last object, ending half a row below it.
    if (const SchemePlace last = SchemePlaceOf(sewer, objects.size() - 1); IsSchemeCellPlaced(last)) {
      const std::string name = CEntity::LibraryText(platform::FixedTextUtf8(sewer.name));
      g_drawX[0] = x(last) + 0.6 * t;
      g_drawY[0] = y(last) - H / 2 - static_cast<double>(name.size()) * 0.5 * t;
      g_drawX[1] = t;
      g_drawY[1] = 90.0;
      g_drawX[2] = p.m_textWidthFactor;
      g_pfnDwg.TextSf(kLayer, name.c_str(), kTextStyle);
    }
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const SchemePlace o = SchemePlaceOf(sewer, k);
      if (!IsSchemeCellPlaced(o)) continue;
      const std::string name = CEntity::LibraryText(platform::FixedTextUtf8(objects[k].name));
      g_drawX[0] = x(o) + H / 4;
      g_drawY[0] = y(o);
      g_drawX[1] = t;
      g_drawY[1] = 0.0;
      g_drawX[2] = p.m_textWidthFactor;
      g_pfnDwg.TextSf(kLayer, name.c_str(), kTextStyle);
    }
  }
  const bool written = g_pfnDwg.ZavriCRT(g_dwgOutPath) != 0;
  unlink(scratch.c_str());
  if (!written) {
    Warning(platform::StrFormat("Výkres dwg nebyl vytvořen:\n%s", m_dwgPath.c_str()));
    return false;
  }
  return true;
}
