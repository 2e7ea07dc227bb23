// The values a designer may type for each quantity of the model and the settings: what the
// cells, the entry rows, the dialogs and the settings pages accept (app/PanelFramework.h,
// app/SettingsSheets.h), and, where the project file and the configuration files repair a stored
// value, the very range that repair keeps, so that whatever is typed survives a save and reopen.
#pragma once

#include "platform/Format.h"

namespace ranges {

using platform::NumberRange;

// Stations (m): a hundred kilometres either way covers every sewer; -999999.999 marks a station
// not entered and is never typed.
inline constexpr NumberRange kStation{-100000.0, 100000.0, false, " m"};
// Levels (m above sea level, or a height of a local datum): the deepest and highest ground a
// sewer is built in, with room for local datums below zero.
inline constexpr NumberRange kLevel{-1000.0, 10000.0, false, " m"};
// A depth below a line (m), as a grade line at a constant depth takes it.
inline constexpr NumberRange kDepth{0.0, 100.0, false, " m"};
// Diameters and widths of pipes, house connections and manholes (mm; 0 = not entered).
inline constexpr NumberRange kDiameter{0.0, 10000.0, true, " mm"};
// The pipe wall (mm): the project file keeps 0 to 1000 and reads any other value as 0.
inline constexpr NumberRange kPipeWall{0.0, 1000.0, true, " mm"};
// Sump depths and inflow heights above the invert (mm).
inline constexpr NumberRange kHeightMm{0.0, 10000.0, true, " mm"};
// The positions of a manhole's level dimensions and of the height marks of joining sewers: 0 none,
// 1 to 12 the positions of "Poloha kóty" (the project file reads a larger mark position as 0).
inline constexpr NumberRange kMarkPosition{0.0, 12.0, true, ""};
// The position of a house connection's level dimension: 0 to 3, 4 added to the vertical label.
inline constexpr NumberRange kConnectionMarkPosition{0.0, 4.0, true, ""};
// Flows (l/s): a hundred cubic metres a second is beyond any sewer.
inline constexpr NumberRange kFlow{0.0, 100000.0, false, " l/s"};
// Velocities (m/s).
inline constexpr NumberRange kVelocity{0.0, 100.0, false, " m/s"};
// The operational roughness (mm).
inline constexpr NumberRange kRoughness{0.0, 100.0, false, " mm"};
// Angles (degrees).
inline constexpr NumberRange kAngle{-360.0, 360.0, false, "°"};
// The dimensions of a tank (m).
inline constexpr NumberRange kTankDimension{0.0, 1000.0, false, " m"};
// Bedding thickness (m).
inline constexpr NumberRange kBeddingThickness{0.0, 10.0, false, " m"};

// The settings.
// Text heights of the profile (mm of the drawing) and the width factor of its font.
inline constexpr NumberRange kTextHeight{0.1, 100.0, false, " mm"};
inline constexpr NumberRange kTextWidthFactor{0.1, 10.0, false, ""};
// The text height of the 3D drawing (m); the configuration reader keeps heights above 0 up to 100.
inline constexpr NumberRange kText3dHeight{0.01, 100.0, false, " m"};
// The limit velocity (m/s); the configuration reader takes 0 for the default 5.
inline constexpr NumberRange kLimitVelocity{0.1, 50.0, false, " m/s"};
// The scales of the profile: 1:1 to 1:100000 along, 1:1 to 1:10000 in height.
inline constexpr NumberRange kScaleH{1.0, 100000.0, true, ""};
inline constexpr NumberRange kScaleV{1.0, 10000.0, true, ""};
// The datum-plane step ("Odskok").
inline constexpr NumberRange kDatumStep{0.0, 1000.0, true, ""};
// The spread of the lines over the datum plane ("Rozptyl"), at least 1.
inline constexpr NumberRange kLineSpread{1.0, 10000.0, true, ""};
// The pipe drawn with two lines from this diameter on (mm).
inline constexpr NumberRange kTwoLineFromDn{0.0, 10000.0, true, " mm"};
// The default heading position of a new sewer; the configuration reader keeps 1 to 10000 (X 0
// too).
inline constexpr NumberRange kHeadingX{0.0, 10000.0, true, ""};
inline constexpr NumberRange kHeadingY{1.0, 10000.0, true, ""};
// The steps of the manhole-bottom spinners (mm).
inline constexpr NumberRange kBottomStep{1.0, 10000.0, true, " mm"};
// The picking target of the measuring tool (pixels); the project and configuration readers take
// any other size as 12.
inline constexpr NumberRange kPickTarget{1.0, 100.0, true, ""};
// The height of the drawing sheet (mm); the configuration reader raises a lower one to 210.
inline constexpr NumberRange kSheetHeight{210.0, 10000.0, true, " mm"};
// The cells of the scheme (pixels); the configuration reader takes 0 for the default.
inline constexpr NumberRange kSchemeCell{1.0, 1000.0, true, " px"};
// A slope typed in per cent or per mille.
inline constexpr NumberRange kSlope{-1000.0, 1000.0, false, ""};

}  // namespace ranges
