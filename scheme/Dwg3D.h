// The three-dimensional DWG drawing of the network ("Export dwg 3D" of the scheme window).
//
// For every chosen sewer the drawing first collects five working lists from the model, in plan
// coordinates (metres; a point's first setting-out coordinate is the plan X, its second the plan
// Y) and levels (metres above sea level): the bodies on the sewer's axis (manholes, tank ends, the
// house connection that starts a side sewer), the tanks, the crossings, and the terrain, HTU and
// UT lines. Elements without setting-out coordinates are placed along the route between the ones
// that have them. The lists are checked against the stationing, then written through the drawing
// library: bodies, tanks, pipes and crossings as blocks of 3D lines, circles or faces with their
// texts and attributes, the lines as 3D lines. Every written point goes through the plan
// transform (rotation about the network's first point, then the shift).
//
// CSchemaDwg3D holds what one drawing needs: the options read from the settings, the running
// block number, the plan transform and whether a drawing call failed. The collectors only read
// the model; the command (OnButtonDwgSchema3d) asks through a host for the options dialog.
// Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/Model.h"
#include "platform/Commands.h"

class CDwg3D;
struct ProgramParams;
struct WindowState;

// A point of the drawing.
struct Point3D {
  double x = 0.0, y = 0.0, z = 0.0;
};

// The settings one 3D drawing is written with.
struct Dwg3DOptions {
  // The nine content switches, in the order of the window block.
  bool terrain = true;      // "Linie terénu"
  bool htu = true;          // "Linie HTU"
  bool ut = true;           // "Linie UT"
  bool invert = true;       // "Linie dna potrubí"
  bool pipeAxis = true;     // "Osa potrubí"
  bool pipes = true;        // "Potrubí"
  bool manholeAxes = true;  // "Osy šachet"
  bool bodies = true;       // "Šachty a nádrže"
  bool crossings = true;    // "Křížení"
  bool names = false;           // "Názvy objektů"
  bool manholeLevels = false;   // "Výškové kóty šachet"
  bool pipeLabels = false;      // "Popisy potrubí"
  bool slopesLengths = false;   // "Spády a délky potrubí"
  bool withStation = false;     // "+ staničení"
  bool inclinedLabels = false;  // "Sklon popisů potrubí"
  int model = 0;                // 0 wire model, 1 3D faces
  double textHeight = 1.0;      // h, metres
  bool stationOneDecimal = false;  // stations and levels with one decimal (else two)
  bool slopeTwoDecimals = false;   // slopes in per mille with two decimals (else one)

  static Dwg3DOptions FromSettings(const WindowState& window, const ProgramParams& program);
};

// The rotation about the network's first point (dU, degrees) and the shift that every written
// point goes through.
struct PlanTransform3D {
  double cx = 0.0, cy = 0.0;   // centre of the rotation
  double dX = 0.0, dY = 0.0, dZ = 0.0, dU = 0.0;

  void Apply(double& x, double& y, double& z) const;
};

// The angle in [0, 2*pi) of the vector with component a along a first axis and b along a second,
// measured from the first axis towards the second; 0 for the zero vector.
double AngleOfVector(double a, double b);
// A point turned about a centre in plan (for the points with x = 0 that the writers turn, the
// local y offset ends at right angles to the direction theta).
Point3D RotatePointAbout(const Point3D& p, double cx, double cy, double theta);

class CSchemaDwg3D {
 public:
  // One body on the sewer's axis: a manhole, the end of a tank, or the house connection that
  // starts a sewer.
  struct SKLADBA_SACHTY_3D {
    int32_t sewer = 0;
    int32_t point = 0;
    double x = 0.0, y = 0.0;
    double bottom = 0.0;        // the lower pipe level less the sump
    double top = 0.0;           // the cover
    double outflow = 0.0;       // where the reach towards lower stations leaves
    double inflow = 0.0;        // where the reach from higher stations arrives
    double radius = 0.0;        // m
    int32_t type = 0;           // manhole type (4: not drawn), or the tank type of a tank end
    int32_t kind = 0;           // 0 manhole, 1 tank end, 2 house connection
    std::string name;           // Windows-1250
    double station = 0.0;
    double direction = 0.0;     // of the reach arriving here, from the plan Y axis towards X
    double slopeAngle = 0.0;    // of the reach leaving towards the next record
  };
  // One tank.
  struct SKLADBA_NADRZE_3D {
    int32_t sewer = 0;
    int32_t point = 0;
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    double bottom = 0.0;        // at the start: outflow level less B
    double top = 0.0;           // at the start: outflow level plus A
    double pipeStart = 0.0;     // pipe bottom at the tank's station
    double pipeEnd = 0.0;       // pipe bottom at the station plus F
    std::string name;           // Windows-1250
    double station = 0.0;
    double direction = 0.0;     // from the start to the end, from the plan X axis towards Y
    int32_t type = 0;
    int32_t roof = 0;
    int32_t entranceLine = 0;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0, g = 0.0, h = 0.0, i = 0.0;
    double width = 0.0, j = 0.0, k = 0.0;
  };
  // One crossing with another utility.
  struct SKLADBA_KRIZENI_3D {
    double x = 0.0, y = 0.0;
    double level = 0.0;
    double station = 0.0;
    double direction = 0.0;     // of the reach that holds the crossing, from the plan X axis
    std::string text;           // Windows-1250
    int32_t width = 0;          // mm
    int32_t height = 0;         // mm
    int32_t shape = 0;
    double top = 0.0;           // the highest of T, UT and HTU at the station
  };
  // One point of the terrain, HTU or UT line.
  struct SKLADBA_TRASY_3D {
    double x = 0.0, y = 0.0, level = 0.0, station = 0.0;
    char16_t mark = 0;          // 'Z' a stretch starts, 'K' it ends (HTU and UT only)
  };
  // One entry of the stationing check.
  struct SKLADBA_KONTROLY_STANICENI {
    double station = 0.0, x = 0.0, y = 0.0;
  };
  using ManholeList = CArray<SKLADBA_SACHTY_3D>;
  using TankList = CArray<SKLADBA_NADRZE_3D>;
  using CrossingList = CArray<SKLADBA_KRIZENI_3D>;
  using LineList = CArray<SKLADBA_TRASY_3D>;

  // What the command needs of the window that runs it.
  class Host {
   public:
    virtual ~Host() = default;
    // The options dialog, modal; true for OK.
    virtual bool RunDwg3DDialog(CDwg3D& dialog) = 0;
    virtual void SetWaitCursor(bool on) {}
  };

  // ---- the command "Export dwg 3D"
  // Enabled when the drawing library is bound and the network has a sewer.
  static bool OnUpdateButtonDwgSchema3d();
  void OnButtonDwgSchema3d(Host& host);
  // Writes the drawing of the sewers (in this order) to the target with the given options and
  // plan transform: true when the file was written. All sewers are collected and the drawing
  // measured before anything is written: a sewer without a body with coordinates, more blocks
  // than a drawing holds, or block definitions larger than it holds are refused with a message
  // and nothing is written; a stationing check answered No ends the list, and the file holds
  // the sewers before it. A failed library call ends the drawing with a message and leaves no
  // file.
  bool WriteDrawing(const std::vector<int>& sewers, const std::string& target, const Dwg3DOptions& options,
                    const PlanTransform3D& transform);
  // The centre of rotation: the first point of sewer 0, or of the first sewer that has a point.
  static bool FirstNetworkPoint(const SKLADBA_SACHTA*& point);

  std::string m_dwg3dPath;      // the target of the last drawing
  int m_dwg3dBlockNo = 0;       // blocks written in the current drawing
  int m_blockLimit;             // the most blocks a drawing holds (the library's limit)
  std::uint64_t m_blockBytesLimit;  // the most bytes of block definitions a drawing holds

  // What a drawing would hold: its blocks, and the bytes of their definitions in the file.
  struct DrawingMeasure {
    int blocks = 0;
    std::uint64_t blockBytes = 0;
  };

  CSchemaDwg3D();

  // ---- collection (the model is read, never changed)
  static void CollectManholes3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes);
  static void SortManholes3D(ManholeList& manholes);
  static void PlaceUncoordinatedObjects3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes);
  static void CollectTanks3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, ManholeList& manholes, TankList& tanks);
  static void OrientManholes3D(ManholeList& manholes);
  static void CollectCrossings3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, const ManholeList& manholes,
                                 CrossingList& crossings);
  static void CollectTerrainLine3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line);
  static void CollectGradingLine3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line, char16_t letter);
  static void AddManholeStationsToLine3D(LineList& line, const ManholeList& manholes, char16_t letter, int index);
  static void PlaceUncoordinatedTerrainPoints3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line);
  static void PlaceUncoordinatedLinePoints3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, LineList& line,
                                             char16_t letter);
  // The stationing against the plan distances of the collected elements; a question when they
  // disagree somewhere. False when the user declines to go on.
  static bool CheckStationingAgainstCoordinates(const ManholeList& manholes, const TankList& tanks,
                                                const CrossingList& crossings, const LineList& terrain,
                                                const LineList& htu, const LineList& ut);
  // The stations where the stationing and the plan distances disagree ("%.3f, " each).
  static std::string StationingMismatches(const ManholeList& manholes, const TankList& tanks,
                                          const CrossingList& crossings, const LineList& terrain,
                                          const LineList& htu, const LineList& ut);
  static bool InterpolatePlanPosition3D(const ManholeList& manholes, double station, double& x, double& y);
  static bool FindReachDirection3D(const ManholeList& manholes, double& angle, double station);

  // All five lists of one sewer, collected in order; false (nothing more to write) when no body
  // with setting-out coordinates was found.
  struct SewerLists {
    ManholeList manholes;
    TankList tanks;
    CrossingList crossings;
    LineList terrain, htu, ut;
  };
  static bool CollectSewer3D(const SKLADBA_STOKY_SCHEMA& sewer, int index, SewerLists& lists);

  // ---- writing (the drawing is open)
  void WriteManholes3D(const ManholeList& manholes, int sewer);
  void DrawManhole3D(const SKLADBA_SACHTY_3D& m);
  void DrawManholeWire3D(const SKLADBA_SACHTY_3D& m);
  void DrawManholeFaces3D(const SKLADBA_SACHTY_3D& m);
  void WriteTanks3D(const TankList& tanks);
  void DrawTank3D(const SKLADBA_NADRZE_3D& t);
  void DrawTankWire3D(const SKLADBA_NADRZE_3D& t);
  void DrawTankFaces3D(const SKLADBA_NADRZE_3D& t);
  void WritePipes3D(const ManholeList& manholes, int sewer);
  void DrawPipeWire3D(const Point3D (&ringA)[21], const Point3D (&ringB)[21]);
  void WriteInvertLine3D(const ManholeList& manholes, int sewer);
  void WriteLine3D(const LineList& terrain);
  void WriteGradingLine3D(const LineList& line, char16_t letter);
  void WriteCrossings3D(const CrossingList& crossings);
  static bool IsStationInsideTank(int sewer, double station);
  // Writes the lists of one sewer in their order.
  void WriteSewer3D(const SewerLists& lists, int sewer);

  // The position and angle (degrees) of a label of width w set off by o from the pipe A-B.
  struct LabelPlace {
    double x = 0.0, y = 0.0, z = 0.0, angle = 0.0;
  };
  static LabelPlace PlacePipeLabel(const SKLADBA_SACHTY_3D& a, const SKLADBA_SACHTY_3D& b, double w, double o);

  // Transforms points 0 .. n-1 of the drawing buffers in place.
  void TransformTo3D(int n) const;

  // Set for the drawing being written.
  Dwg3DOptions m_options;
  PlanTransform3D m_transform;
  // A library call of this drawing failed (or, measuring, would fail).
  bool m_callFailed = false;

 private:
  // The library calls of the writers: the points go into the buffers, through the transform, and
  // every result is checked.
  void Line(int layer, const Point3D& a, const Point3D& b);
  void Circle(int layer, const Point3D& centre, double radius);
  void Face(int layer, const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d);
  void Text(int layer, const Point3D& at, const std::string& text, double angle = 0.0);
  std::string BeginBlock();
  // Ends the block and inserts it plainly, or with the element's name and the seven empty
  // "SPECIFIKACE" attributes under the tag.
  void EndBlock(const std::string& block, int layer);
  void EndAttributedBlock(const std::string& block, int layer, const char* tag, const std::string& name);
  // The writers run over the collected sewers without a library call, measuring the drawing.
  DrawingMeasure MeasureDrawing(const std::vector<std::pair<int, SewerLists>>& sewers);
  // While measuring: the call's record bytes counted (inside a block definition), true so that
  // the call is not made.
  bool Measured(std::uint32_t recordBytes);
  bool m_measuring = false;
  int m_blockDepth = 0;
  DrawingMeasure m_measure;
  // Puts n points into the buffers through the transform; false (and the call counted as failed)
  // when a point is not finite.
  bool PutPoints(const Point3D* points, int n);
  void Check(int result);
  // Level and station texts in the chosen precision.
  std::string LevelText(double value) const;
  std::string NameText(const std::string& name, double station) const;
  std::string PipeLevelsText(double first, double second) const;
};

// Adds "Export dwg 3D" (ID_BUTTON_DWG_SCHEMA_3D) to a window's commands: the drawing's command
// run with the window's dialog, enabled while the drawing library is bound and the network has
// a sewer.
void AddDwg3DCommand(platform::CommandMap& commands, CSchemaDwg3D& drawing, CSchemaDwg3D::Host& host);
