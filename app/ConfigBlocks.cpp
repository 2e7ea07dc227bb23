#include "app/ConfigBlocks.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <iterator>

#include "app/NumberRanges.h"
#include "platform/Text.h"

void ProgramParams::SetDefaults() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  m_tallTextHeight = 4.0;
  m_lowTextHeight = 2.5;
  m_textWidthFactor = 0.8;
  platform::SetFixedText(m_fontFile, u"romans.shx");
  m_schemeCellHeight = 32;
  m_angleAfterManholeName = 1;
  m_background = 2;
  for (auto& c : m_layerColours) c = 7;
  m_sheetHeight = 297;
  m_backupCopy = 1;
  m_autosaveMinutes = 5;  // one of the intervals the settings offer
  m_bottomStepSmall = 1;
  m_bottomStepLarge = 50;
  m_singlePanel = 1;
  m_schemeNamesAtCursor = 1;
  m_placeConnections = 1;
  m_checkSharedManholes = 1;
  m_limitVelocity = 5.0;
  m_schemeCellWidth = 32;
  m_checkForUpdate = 1;
  m_text3dHeight = 1.0;
  m_headingDefaultY = 200;
}

void ProgramParams::ApplyChecks() {
  // A number that is infinite or not a number (a damaged file) takes its default.
  ProgramParams defaults;
  defaults.SetDefaults();
  for (auto [value, fallback] : {std::pair{&m_tallTextHeight, defaults.m_tallTextHeight},
                                 std::pair{&m_lowTextHeight, defaults.m_lowTextHeight},
                                 std::pair{&m_textWidthFactor, defaults.m_textWidthFactor},
                                 std::pair{&m_limitVelocity, defaults.m_limitVelocity},
                                 std::pair{&m_shift3dX, defaults.m_shift3dX}, std::pair{&m_shift3dY, defaults.m_shift3dY},
                                 std::pair{&m_shift3dZ, defaults.m_shift3dZ},
                                 std::pair{&m_rotation3d, defaults.m_rotation3d}})
    if (!std::isfinite(*value)) *value = fallback;
  // A text that fills its field is cut by one unit: every text of the block ends inside it.
  m_fontFile[std::size(m_fontFile) - 1] = 0;
  m_projectFolder[std::size(m_projectFolder) - 1] = 0;
  m_legendFile[std::size(m_legendFile) - 1] = 0;
  if (m_schemeCellHeight == 0) m_schemeCellHeight = 32;
  for (auto& c : m_layerColours)
    if (c == 255) c = 7;
  if (m_sheetFormat == 0) m_sheetHeight = 297;
  if (m_sheetFormat == 1) m_sheetHeight = 420;
  if (m_sheetHeight < 210) m_sheetHeight = 210;
  if (m_limitVelocity == 0.0) m_limitVelocity = 5.0;
  if (m_schemeCellWidth == 0) m_schemeCellWidth = m_schemeCellHeight;
  if (!(m_text3dHeight > 0.0 && m_text3dHeight <= 100.0)) m_text3dHeight = 1.0;
  if (!ranges::kPickTarget.Holds(m_pickTargetSize)) m_pickTargetSize = 12;
  if (m_thickWall >= 2) m_thickWall = 0;
  if (m_headingDefaultX < 1 || m_headingDefaultX > 10000) m_headingDefaultX = 0;
  if (m_headingDefaultY < 1 || m_headingDefaultY > 10000) m_headingDefaultY = 200;
}

void DrawingParams::SetDefaults() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  m_trenchDepthRef = 3;
  m_scaleH = 200;
  m_scaleV = 100;
  m_datumStep = 15;
  m_lineSpread = 5;
  for (auto& b : m_bandEnabled) b = 1;
  for (auto& r : m_rowEnabled) r = 1;
  m_pipeDepthRef = 13;
  m_diameterLabelStyle = 0;
}

void WindowState::SetDefaults() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  m_mainWindowRect = {0, 0, 640, 480};
  m_schemeFrameRect = {0, 0, 640, 480};
  m_dwgGap = 20;
  for (auto& s : m_dwg3dContents) s = 1;
}

bool WindowState::IsFirstStartRect(RECT WindowState::*field, const RECT& stored) {
  WindowState defaults;
  defaults.SetDefaults();
  const RECT& d = defaults.*field;
  return stored.left == d.left && stored.top == d.top && stored.right == d.right && stored.bottom == d.bottom;
}

void WindowState::ApplyChecks() {
  for (int s : m_dwg3dContents)
    if (s != 0) return;
  for (auto& s : m_dwg3dContents) s = 1;
}

const char* const kLayerNames[LAYER_FIXED_COUNT] = {
    "TEREN_L",    "TEREN_T",    "HTU_L",     "HTU_T",      "UT_L",      "UT_T",       "POTRUBI",
    "ROVINA_L",   "ROVINA_O",   "ROVINA_100", "ROVINA_K",  "LEGENDA",   "TABULKY_L",  "TABULKY_T",
    "SACHTY_R",   "SACHTY_N",   "SACHTY_SPK", "SACHTY_SPS", "SACHTY_SPT", "KOTY",     "KOTY_UT",
    "KOTY_N",     "KOTY_L",     "KOTY_S",    "OBJEKTY_L",  "OBJEKTY_T", "NADPIS_1",   "NADPIS_2",
    "NADPIS_3",   "SOUBEH_L",   "SOUBEH_T",  "KRIZENI_L",  "KRIZENI_T", "OSY"};

namespace {
struct ColourEntry { int index, r, g, b; };
constexpr ColourEntry kColours[] = {{1, 255, 0, 0},    {2, 255, 255, 0},  {3, 0, 255, 0},   {4, 0, 255, 255},
                                    {5, 0, 0, 255},    {6, 255, 0, 255},  {7, 0, 0, 0},     {24, 130, 0, 0},
                                    {42, 130, 130, 0}, {84, 0, 130, 0},   {172, 0, 0, 130}, {214, 130, 0, 130},
                                    {255, 255, 255, 255}};
}  // namespace

bool IsAcceptedColourIndex(int colour) {
  for (const auto& c : kColours)
    if (c.index == colour) return true;
  return false;
}

void ColourIndexToRgb(int colour, int32_t& red, int32_t& green, int32_t& blue) {
  for (const auto& c : kColours)
    if (c.index == colour) {
      red = c.r;
      green = c.g;
      blue = c.b;
      return;
    }
  red = green = blue = 0;
}
