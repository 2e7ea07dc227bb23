/*
 * Forwards the profile's questions about sewers to the application object and works out manhole
 * cover levels. Callers go through ModelQueries, which picks the installed replacement or, when
 * there is none, the application-backed object. ManholeCoverLevel takes the same route, so a
 * replacement also changes the reference lines it uses.
 */
#include "profile/ProfileQueries.h"

#include "app/NameLists.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

// The application's answers: the model services of the application object.
namespace {

class AppQueries final : public ProfileQueries {
 public:
  // The line letter and the station change places between this signature and the application's.
  bool InterpolateLevel(int sewer, double station, char line, double& level) override {
    return theApp.InterpolateLevel(sewer, static_cast<char16_t>(line), station, level);
  }
  bool GetPipeInvertLevelAt(int sewer, double station, double& level) override {
    return theApp.GetPipeInvertLevelAt(sewer, station, level);
  }
  bool GetPipeSlopeAt(int sewer, double station, double& slope) override {
    return theApp.GetPipeSlopeAt(sewer, station, slope);
  }
  bool GetPipeDnAt(int sewer, double station, int& dn) override { return theApp.GetPipeDnAt(sewer, station, dn); }
  bool GetPipeWallThicknessAt(int sewer, double station, double& wall) override {
    return theApp.GetPipeWallThicknessAt(sewer, station, wall);
  }
  bool GetBeddingThicknessAt(int sewer, double station, double& thickness) override {
    return theApp.GetBeddingThicknessAt(sewer, station, thickness);
  }
  bool GetTrenchDepthAt(int sewer, double station, double& depth) override {
    return theApp.GetTrenchDepthAt(sewer, station, depth);
  }
  bool GetPipeBottomDepthAt(int sewer, double station, double& depth) override {
    return theApp.GetPipeBottomDepthAt(sewer, station, depth);
  }
  void CheckSewerHydraulics(const SKLADBA_STOKY_SCHEMA& sewer, int index, bool& overloaded, bool& tooFast,
                            bool& counterSlope) override {
    theApp.CheckSewerHydraulics(sewer, index, overloaded, tooFast, counterSlope);
  }
  // The leading :: is needed: inside the class the plain name finds this member, not the free
  // function.
  double EstimateTextWidth(const std::string& utf8, double height) override {
    return ::EstimateTextWidth(std::string_view(utf8), height);
  }
  bool ParseLevelInput(double station, const std::string& text, int sewer, double& altitude) override {
    return theApp.ParseLevelInput(station, std::string_view(text), sewer, altitude);
  }
  std::vector<std::pair<std::string, int>> BuildSewerList(bool routeRequired) override {
    std::vector<std::pair<std::string, int>> out;
    theApp.BuildSewerList([&](const std::string& name, int sewer) { out.emplace_back(name, sewer); }, routeRequired);
    return out;
  }
};

AppQueries g_appQueries;
ProfileQueries* g_queries = nullptr;

}  // namespace

ProfileQueries& ModelQueries() { return g_queries ? *g_queries : g_appQueries; }

// The pointer is kept but not owned, so the object must outlive its use here.
void SetModelQueries(ProfileQueries* queries) { g_queries = queries; }

bool ManholeCoverLevel(int sewer, const SKLADBA_SACHTA& p, double& cover, double& line, bool& lineFound) {
  // Any letter other than H or U falls back to the terrain line T.
  const char letter = p.elevationLine == u'H' ? 'H' : p.elevationLine == u'U' ? 'U' : 'T';
  line = 0.0;
  lineFound = ModelQueries().InterpolateLevel(sewer, p.station, letter, line);
  const std::string text = platform::CommaToPoint(platform::FixedTextUtf8(p.coverLevel));
  if (text.empty()) {
    cover = line;
    return lineFound;
  }
  // A sign makes the text an offset: with the line at 231.40, "+0,15" gives 231.55. A negative
  // altitude therefore cannot be written as an absolute level.
  if (text[0] == '+' || text[0] == '-') {
    cover = line + platform::AtoF(text);
    return lineFound;
  }
  // An absolute cover succeeds even without a reference line, so callers must test lineFound
  // before using line.
  cover = platform::AtoF(text);
  return true;
}
