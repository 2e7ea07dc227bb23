// What the profile asks the network model: the level and depth queries, the hydraulic warning
// flags, the text width estimate, level texts and the sewer pick list.
// The profile reaches them only through this seam; the application's implementation answers
// from the model (CZelvarApp::m_sewers), and tests may install their own.
//
// Every query takes a sewer index, or -1 for the selected sewer, and answers with success.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/Model.h"

class ProfileQueries {
 public:
  virtual ~ProfileQueries() = default;

  // Level of line 'T', 'H', 'U' or 'P' at the station (0.0 after a failure).
  virtual bool InterpolateLevel(int sewer, double station, char line, double& level) = 0;
  virtual bool GetPipeInvertLevelAt(int sewer, double station, double& level) = 0;
  // Slope of the reach in per cent, positive when the pipe rises upstream.
  virtual bool GetPipeSlopeAt(int sewer, double station, double& slope) = 0;
  virtual bool GetPipeDnAt(int sewer, double station, int& dn) = 0;
  // Wall thickness in metres.
  virtual bool GetPipeWallThicknessAt(int sewer, double station, double& wall) = 0;
  virtual bool GetBeddingThicknessAt(int sewer, double station, double& thickness) = 0;
  virtual bool GetTrenchDepthAt(int sewer, double station, double& depth) = 0;
  virtual bool GetPipeBottomDepthAt(int sewer, double station, double& depth) = 0;
  // The three warning flags of a sewer's hydraulics.
  virtual void CheckSewerHydraulics(const SKLADBA_STOKY_SCHEMA& sewer, int index, bool& overloaded, bool& tooFast,
                                    bool& counterSlope) = 0;
  // Width of a text in the drawing's stroke font, in the unit of the height.
  virtual double EstimateTextWidth(const std::string& utf8, double height) = 0;
  // A stored level text (altitude, or a line letter with a signed value) as an altitude at the
  // station of a sewer (a valid index); false when its line cannot be interpolated there.
  virtual bool ParseLevelInput(double station, const std::string& text, int sewer, double& altitude) = 0;
  // The sewers in the pick lists' natural order: (name, sewer index).
  virtual std::vector<std::pair<std::string, int>> BuildSewerList(bool routeRequired) = 0;
};

// The queries the profile uses (the application's unless a test installed others).
ProfileQueries& ModelQueries();

// The cover level of a manhole: its cover text as an altitude, or relative to its reference line
// (T, H or U; on the line when the text is empty). `line` and `lineFound` tell the reference
// line's level at the manhole; false when the cover needs the line and the line has no level there.
bool ManholeCoverLevel(int sewer, const SKLADBA_SACHTA& point, double& cover, double& line, bool& lineFound);
// Installs other queries (null: the application's again).
void SetModelQueries(ProfileQueries* queries);
