// Small sewer networks built in code for the tests of the model services and of everything that
// reads the model (profile, panels, tools, exchange).
//
// Builders make single records with every other field zero; SampleNetwork() builds the network
// below; ModelScope puts a network into theApp for one test and restores the previous model.
//
// The sample network (stations in m, levels in m above sea level):
//
//   0 "A"  the trunk (root, selected). Drawing block: the defaults (trench depth to the lowest
//          line, pipe-bottom depth to the lowest line).
//          Route points (station: T / HTU / UT, marks):
//            0: 280.0            10: 281.0 / HTU 280.6 'Z'    20: 282.0 / HTU 281.4 'K'
//            30: 283.0 / UT 283.3 'Z'    40: 284.0 / UT 284.1    50: 285.0 / UT 285.5 'K'
//            60: 286.0           80: 288.0
//          So HTU exists from 10 to 20 and UT from 30 to 50; elsewhere 'H' and 'U' follow T.
//          Points (index: name, kind, station, outflow / inflow level, DN, wall mm, bedding m):
//            0: "A1" manhole  0    278.00            DN 300  wall 20  bedding 0.10  "PVC"
//            1: "A2" manhole  30   278.30 / 278.40   DN 300  wall 20  bedding 0.10  "PVC"
//            2: "N1" tank     45   278.55 / 278.65   DN 400  wall 25  bedding 0.15  "beton"
//                             E 2, F 3, G 1: the tank ends at 51
//            3: "P1" house connection 60: inflow height 200 mm, type 1, connection DN 150
//            4: "P2" house connection 79.6: inflow height 100 mm, type 2, connection DN 125,
//                             diameter field 1000 (it enters "A3": 0.4 m < 0.5 m)
//            5: "A3" manhole  80   278.94            DN 500  wall 30  bedding 0.20  "kamenina"
//          The pipe bottom falls 1 % on every reach: 278.00 at 0, 278.30 / 278.40 at 30,
//          278.55 at 45, 278.65 at 51 (tank end), 278.74 at 60, 278.94 at 80.
//   1 "B"  branch on (A, 1) "A2", joins from the left ('L').
//          Route 0: 283.0, 40: 286.0. Points "A2" manhole 0 (278.60), "B1" manhole 40 (279.00, DN 250).
//   2 "C"  straight continuation on (A, 5) "A3" (join side 0).
//          Route 0: 288.0, 50: 290.0. Points "A3" manhole 0 (279.00), "C1" manhole 50 (279.50, DN 300).
//   3 "D"  side sewer on (A, 3) the house connection "P1", joins from the right ('P').
//          Route 0: 286.0, 20: 287.0. Points "P1" house connection 0, "D1" manhole 20 (279.30, DN 150).
//   4 "E"  grandchild on (B, 1) "B1", joins from the right ('P').
//          Route 0: 286.0, 30: 287.5. Points "B1" manhole 0 (279.10), "E1" manhole 30 (279.40, DN 200).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "app/Model.h"
#include "app/ZelvarApp.h"

class CZelvarDoc;

namespace fixtures {

// Indexes of the sample network.
enum SampleSewer : int { kTrunkA = 0, kBranchB = 1, kContinuationC = 2, kSideD = 3, kGrandchildE = 4 };
enum SampleTrunkPoint : int { kA1 = 0, kA2 = 1, kN1 = 2, kP1 = 3, kP2 = 4, kA3 = 5 };

SKLADBA_TRASA RoutePoint(double station, double terrain, double htu = 0.0, double ut = 0.0, char16_t htuMark = 0,
                         char16_t utMark = 0);
// A manhole as the program creates it (diameter 1000, cover 'P', elevation line 'T') with its
// station and levels.
SKLADBA_SACHTA Manhole(const char* name, double station, double outflow = 0.0, double inflow = 0.0);
// The same with the values of the reach that ends at it.
SKLADBA_SACHTA ReachManhole(const char* name, double station, double outflow, double inflow, int dn, int wallMm,
                            double bedding, const char* material);
SKLADBA_SACHTA Tank(const char* name, double station, double outflow, double inflow, double e, double f, double g);
SKLADBA_SACHTA HouseConnection(const char* name, double station, int inflowHeightMm = 0, int type = 0,
                               int connectionDn = 0);

// The annotation records as their panels fill them: texts and level texts as typed, switches
// 'X' or 0, every other field zero.
// A cadastral area, parcel or surface entry ending its stretch at the station.
SKLADBA_KATASTR StretchEntry(double station, const char* text);
// A crossing: its level text ("249.000" or "T-1.500"), shape 0..7, DN or width and height in mm,
// its text and the diameter prefix ("DN"); the level mark at position 8 (in the label).
SKLADBA_KRIZENI Crossing(double station, const char* level, int shape, int dn, int height, const char* text,
                         const char* prefix = "");
SKLADBA_CHRANICKA Sleeve(double station, double length, int dn, const char* text);
// A parallel run shown in the profile ("zobraz"), with its rows (station, level, mark position, DN).
struct RunRow {
  double station, level;
  int markPosition, dn;
};
SKLADBA_SOUBEH ParallelRun(const char* name, std::initializer_list<RunRow> rows);
// A horizontal dimension at the panel's proposed height of 100 mm, low text.
SKLADBA_KOTA_V HorizontalDimension(double from, double to, const char* text, int position = 100);
// A vertical dimension of type 0..5, low text.
SKLADBA_KOTA_S VerticalDimension(double station, double upper, double lower, const char* text, int type = 0);
// A label with its level text and mark position (0..7 an elevation mark, 8 a plain text).
SKLADBA_POPIS Label(double station, const char* level, const char* text, int markPosition);
// A stretch of surface reinstatement under line 'T', 'H' or 'U' with hatch choice, angle and density.
SKLADBA_ZP_POVRCH Reinstatement(double from, double to, double thicknessStart, double thicknessEnd, char line,
                                const char* text, int hatch, double angle, double density);

// A sewer record with its fourteen empty lists, the default drawing block and the given link.
SKLADBA_STOKY_SCHEMA Sewer(const char* name, int parentSewer = -1, int parentPoint = -1, char16_t joinSide = 0);
// A sewer with the given points (and no route), for tests of the tree alone.
SKLADBA_STOKY_SCHEMA SewerWithPoints(const char* name, int pointCount, int parentSewer = -1, int parentPoint = -1,
                                     char16_t joinSide = 0);

SewerArray SampleNetwork();
// The sample network with a sixth sewer "F" (index kSecondBranchF) joining the trunk's "A2" from
// the right, beside "B": points "A2" manhole 0 and "F1" manhole 25, no route.
constexpr int kSecondBranchF = 5;
SewerArray SampleNetworkWithSecondBranch();

// A network of a generated shape, for the scheme's tests and benchmarks (one seed, one network):
// every sewer but the root joins an object of another sewer from the left, the right or
// straight on; sewers hold manholes "<sewer>.<k>" and empty lists otherwise.
struct NetworkShape {
  int sewers = 10;
  int minObjects = 1;
  int maxObjects = 5;
  double straightShare = 0.1;    // share of straight joins among the others
  // 1: the parent is any earlier sewer (bushy); smaller: one of the last sewers (longer chains).
  double spread = 1.0;
  bool shuffled = false;         // indexes shuffled: children may come before their parents
  // Branches may also join the first object of a sewer other than the trunk (the junction
  // manhole it shares with its own parent), which the program itself never does.
  bool joinFirstObjects = false;
  int brokenLinks = 0;           // links broken on purpose: lost parents, objects, own parents, cycles
  unsigned seed = 1;
};
SewerArray GeneratedNetwork(const NetworkShape& shape);

// Fills every list of every sewer with a few records whose fields the interchange file carries
// hold generated values (reals of three decimals, texts of up to their field's length without
// ";" or line breaks, parallel runs of 0 to 100 vertices in use); the fields the file does not
// carry stay zero. One seed, one filling.
void FillEveryList(SewerArray& sewers, unsigned seed);

// Every list of every sewer of `sewers` filled with generated records (one seed, one filling), for
// the property tests of the whole-sewer edits: route points with T, HTU and UT and whole HTU and
// UT stretches, levels and cover levels on the points, parallel runs (rows in use, then a row out
// of use that still has a station), and records in every annotation list and both reserve lists.
// Points keep their stations; every other station is a whole multiple of 1/1024 m between 0 and
// the sewer's last point (so that sums and differences of stations are exact).
void FillListsForProfileEdits(SewerArray& sewers, unsigned seed);

// The name of a sewer or point as UTF-8.
std::string NameOf(const SKLADBA_STOKY_SCHEMA& sewer);
std::string NameOf(const SKLADBA_SACHTA& point);

// The document as right after the model now in theApp was opened: its undo ring starts with
// this model, every step is counted from here, and the project is not modified.
void StartUndoRing(CZelvarDoc& doc);

// Puts a model (and default program parameters) into theApp for the lifetime of the scope and
// restores the previous model and parameters afterwards.
class ModelScope {
 public:
  explicit ModelScope(SewerArray sewers);
  ~ModelScope();
  ModelScope(const ModelScope&) = delete;
  ModelScope& operator=(const ModelScope&) = delete;

  SewerArray& sewers() { return theApp.m_sewers; }
  SKLADBA_STOKY_SCHEMA& sewer(int i) { return theApp.m_sewers.at(static_cast<std::size_t>(i)); }
  CArray<SKLADBA_SACHTA>& points(int i) { return *sewer(i).points; }
  CArray<SKLADBA_TRASA>& route(int i) { return *sewer(i).route; }
  // Makes sewer i the only selected one.
  void Select(int i);
  // A click in the scheme on object `object` of sewer `sewer` (-1: between its objects): that
  // sewer becomes the selected one with that object chosen, every other loses both.
  void Choose(int sewer, int object);

 private:
  SewerArray previous_;
  ProgramParams previousParams_;
};

// The model of `scope` replaced by `sewers` as a project just opened: sewer `selected` selected,
// the document's undo ring starting with it.
void UseAsOpened(std::unique_ptr<ModelScope>& scope, SewerArray sewers, int selected, CZelvarDoc& doc);

// The program's catalogue files (resources/catalogues) copied into a folder, which becomes the
// program folder of theApp for the lifetime of the scope (the previous one comes back).
class CatalogueScope {
 public:
  explicit CatalogueScope(const std::string& folder);
  ~CatalogueScope();
  CatalogueScope(const CatalogueScope&) = delete;
  CatalogueScope& operator=(const CatalogueScope&) = delete;

 private:
  std::string previous_;
};

// The sample network with setting-out coordinates, crossings and a few more point details, for
// the drawings in plan (the 3D drawing). Plan X is a record's first setting-out coordinate (its
// `y`), plan Y its second (`x`); every sewer runs straight, so stations and plan distances agree:
//   A  east from (1000, 500): plan (1000 + station, 500). Route point 40, the tank "N1" and the
//      manhole "A3" have no coordinates. "A1" has the cover level "280,50" and a 300 mm sump,
//      "A2" the cover level "-0,2" (under the terrain). "N1": A 0.5, B 1.0, C 1.2, D 0.7, width
//      2.0, type 0, with a roof. Crossings: at 20 "plyn" (level "T-1.500", round, DN 300, with
//      coordinates (1020, 500)) and at 40 "kabel" (no level, frame 1000 x 500, no coordinates).
//   B  north from "A2" (1030, 500): plan (1030, 500 + station).
//   C  east from "A3" (1080, 500): plan (1080 + station, 500). "C1" is square (type 5).
//   D  south from "P1" (1060, 500): plan (1060, 500 - station). "D1" is not drawn (type 4).
//   E  west from "B1" (1030, 540): plan (1030 - station, 540).
SewerArray SampleNetworkWithCoordinates();

}  // namespace fixtures
