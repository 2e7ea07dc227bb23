#include "support/ModelFixtures.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <utility>

#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "support/ScriptedHost.h"

namespace fixtures {

SKLADBA_TRASA RoutePoint(double station, double terrain, double htu, double ut, char16_t htuMark, char16_t utMark) {
  auto r = ZeroRecord<SKLADBA_TRASA>();
  r.station = station;
  r.terrain = terrain;
  r.htu = htu;
  r.ut = ut;
  r.htuMark = htuMark;
  r.utMark = utMark;
  return r;
}

SKLADBA_SACHTA Manhole(const char* name, double station, double outflow, double inflow) {
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  p.kind = KIND_MANHOLE;
  platform::SetFixedText(p.name, name);
  p.station = station;
  p.outflowLevel = outflow;
  p.inflowLevel = inflow;
  p.diameter = 1000;
  p.cover = u'P';
  p.elevationLine = u'T';
  return p;
}

SKLADBA_SACHTA ReachManhole(const char* name, double station, double outflow, double inflow, int dn, int wallMm,
                            double bedding, const char* material) {
  auto p = Manhole(name, station, outflow, inflow);
  p.dn = dn;
  p.pipeWall = wallMm;
  p.beddingThickness = bedding;
  platform::SetFixedText(p.material, material);
  return p;
}

SKLADBA_SACHTA Tank(const char* name, double station, double outflow, double inflow, double e, double f, double g) {
  auto p = Manhole(name, station, outflow, inflow);
  p.kind = KIND_TANK;
  p.tankE = e;
  p.tankF = f;
  p.tankG = g;
  return p;
}

SKLADBA_SACHTA HouseConnection(const char* name, double station, int inflowHeightMm, int type, int connectionDn) {
  auto p = Manhole(name, station);
  p.kind = KIND_CONNECTION;
  p.inflowHeight = inflowHeightMm;
  p.connectionType = type;
  p.connectionDn = connectionDn;
  return p;
}

SKLADBA_KATASTR StretchEntry(double station, const char* text) {
  auto e = ZeroRecord<SKLADBA_KATASTR>();
  e.station = station;
  platform::SetFixedText(e.text, text);
  return e;
}

SKLADBA_KRIZENI Crossing(double station, const char* level, int shape, int dn, int height, const char* text,
                         const char* prefix) {
  auto c = ZeroRecord<SKLADBA_KRIZENI>();
  c.station = station;
  platform::SetFixedText(c.level, level);
  c.shape = shape;
  c.dn = dn;
  c.height = height;
  c.markPosition = 8;
  platform::SetFixedText(c.text, text);
  platform::SetFixedText(c.diameterPrefix, prefix);
  return c;
}

SKLADBA_CHRANICKA Sleeve(double station, double length, int dn, const char* text) {
  auto c = ZeroRecord<SKLADBA_CHRANICKA>();
  c.station = station;
  c.length = length;
  c.dn = dn;
  c.kind = u'C';
  platform::SetFixedText(c.text, text);
  return c;
}

SKLADBA_SOUBEH ParallelRun(const char* name, std::initializer_list<RunRow> rows) {
  auto run = ZeroRecord<SKLADBA_SOUBEH>();
  platform::SetFixedText(run.name, name);
  run.show = u'X';
  int k = 0;
  for (const RunRow& r : rows) {
    if (k == SKLADBA_SOUBEH::kMaxVertices) break;
    run.vertices[k].station = r.station;
    run.vertices[k].level = r.level;
    run.vertices[k].markPosition = r.markPosition;
    run.vertices[k].dn = r.dn;
    ++k;
  }
  return run;
}

SKLADBA_KOTA_V HorizontalDimension(double from, double to, const char* text, int position) {
  auto d = ZeroRecord<SKLADBA_KOTA_V>();
  d.stationFrom = from;
  d.stationTo = to;
  d.verticalPosition = position;
  d.font = u'N';
  platform::SetFixedText(d.text, text);
  return d;
}

SKLADBA_KOTA_S VerticalDimension(double station, double upper, double lower, const char* text, int type) {
  auto d = ZeroRecord<SKLADBA_KOTA_S>();
  d.station = station;
  d.upperLevel = upper;
  d.lowerLevel = lower;
  d.font = u'N';
  d.type = type;
  platform::SetFixedText(d.text, text);
  return d;
}

SKLADBA_POPIS Label(double station, const char* level, const char* text, int markPosition) {
  auto l = ZeroRecord<SKLADBA_POPIS>();
  l.station = station;
  platform::SetFixedText(l.level, level);
  platform::SetFixedText(l.text, text);
  l.markPosition = markPosition;
  return l;
}

SKLADBA_ZP_POVRCH Reinstatement(double from, double to, double thicknessStart, double thicknessEnd, char line,
                                const char* text, int hatch, double angle, double density) {
  auto z = ZeroRecord<SKLADBA_ZP_POVRCH>();
  z.stationFrom = from;
  z.stationTo = to;
  z.thicknessStart = thicknessStart;
  z.thicknessEnd = thicknessEnd;
  z.startLine = line;
  platform::SetFixedText(z.text, text);
  z.hatch = hatch;
  z.hatchAngle = angle;
  z.hatchDensity = density;
  return z;
}

SKLADBA_STOKY_SCHEMA Sewer(const char* name, int parentSewer, int parentPoint, char16_t joinSide) {
  SKLADBA_STOKY_SCHEMA s;
  s.drawing.SetDefaults();
  s.heading.tallFont[0] = 1;
  CZelvarApp::CreateSewerSubArrays(s);
  s.parentSewer = parentSewer;
  s.parentPoint = parentPoint;
  s.joinSide = joinSide;
  s.selectedPoint = -1;
  platform::SetFixedText(s.name, name);
  return s;
}

SKLADBA_STOKY_SCHEMA SewerWithPoints(const char* name, int pointCount, int parentSewer, int parentPoint,
                                     char16_t joinSide) {
  auto s = Sewer(name, parentSewer, parentPoint, joinSide);
  for (int i = 0; i < pointCount; ++i) {
    const std::string pointName = std::string(name) + std::to_string(i);
    s.points->push_back(Manhole(pointName.c_str(), 10.0 * i));
  }
  return s;
}

SewerArray SampleNetwork() {
  SewerArray sewers;

  auto a = Sewer("A");
  a.selected = 1;
  *a.route = {
      RoutePoint(0, 280.0),
      RoutePoint(10, 281.0, 280.6, 0, u'Z', 0),
      RoutePoint(20, 282.0, 281.4, 0, u'K', 0),
      RoutePoint(30, 283.0, 0, 283.3, 0, u'Z'),
      RoutePoint(40, 284.0, 0, 284.1, 0, 0),
      RoutePoint(50, 285.0, 0, 285.5, 0, u'K'),
      RoutePoint(60, 286.0),
      RoutePoint(80, 288.0),
  };
  auto n1 = Tank("N1", 45, 278.55, 278.65, 2, 3, 1);
  n1.dn = 400;
  n1.pipeWall = 25;
  n1.beddingThickness = 0.15;
  platform::SetFixedText(n1.material, "beton");
  *a.points = {
      ReachManhole("A1", 0, 278.00, 0, 300, 20, 0.10, "PVC"),
      ReachManhole("A2", 30, 278.30, 278.40, 300, 20, 0.10, "PVC"),
      n1,
      HouseConnection("P1", 60, 200, 1, 150),
      HouseConnection("P2", 79.6, 100, 2, 125),
      ReachManhole("A3", 80, 278.94, 0, 500, 30, 0.20, "kamenina"),
  };
  sewers.push_back(a);

  auto b = Sewer("B", kTrunkA, kA2, u'L');
  *b.route = {RoutePoint(0, 283.0), RoutePoint(40, 286.0)};
  *b.points = {Manhole("A2", 0, 278.60), ReachManhole("B1", 40, 279.00, 0, 250, 0, 0, "")};
  sewers.push_back(b);

  auto c = Sewer("C", kTrunkA, kA3, 0);
  *c.route = {RoutePoint(0, 288.0), RoutePoint(50, 290.0)};
  *c.points = {Manhole("A3", 0, 279.00), ReachManhole("C1", 50, 279.50, 0, 300, 0, 0, "")};
  sewers.push_back(c);

  auto d = Sewer("D", kTrunkA, kP1, u'P');
  *d.route = {RoutePoint(0, 286.0), RoutePoint(20, 287.0)};
  *d.points = {HouseConnection("P1", 0), ReachManhole("D1", 20, 279.30, 0, 150, 0, 0, "")};
  sewers.push_back(d);

  auto e = Sewer("E", kBranchB, 1, u'P');
  *e.route = {RoutePoint(0, 286.0), RoutePoint(30, 287.5)};
  *e.points = {Manhole("B1", 0, 279.10), ReachManhole("E1", 30, 279.40, 0, 200, 0, 0, "")};
  sewers.push_back(e);

  return sewers;
}

SewerArray GeneratedNetwork(const NetworkShape& shape) {
  std::mt19937 random(shape.seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1))); };
  auto chance = [&](double share) { return (random() % 10000) < share * 10000; };
  const int n = std::max(shape.sewers, 1);
  // Built in creation order (parents first), then numbered as the shape asks.
  std::vector<int> parent(static_cast<std::size_t>(n), -1), point(static_cast<std::size_t>(n), -1),
      objects(static_cast<std::size_t>(n));
  std::vector<char16_t> side(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    objects[static_cast<std::size_t>(i)] = shape.minObjects + below(shape.maxObjects - shape.minObjects + 1);
    if (i == 0) continue;
    const int window = std::max(1, static_cast<int>(i * shape.spread));
    int p = i - 1 - below(window);
    // A parent needs an object to join, and one besides its junction manhole unless branches
    // may join that one.
    const int least = (p == 0 || shape.joinFirstObjects) ? 1 : 2;
    int& parentObjects = objects[static_cast<std::size_t>(p)];
    parentObjects = std::max(parentObjects, least);
    parent[static_cast<std::size_t>(i)] = p;
    if (chance(shape.straightShare)) {
      side[static_cast<std::size_t>(i)] = 0;
      point[static_cast<std::size_t>(i)] = objects[static_cast<std::size_t>(p)] - 1;
    } else {
      side[static_cast<std::size_t>(i)] = chance(0.5) ? u'L' : u'P';
      const int count = objects[static_cast<std::size_t>(p)];
      const bool first = p == 0 || shape.joinFirstObjects || count < 2;
      point[static_cast<std::size_t>(i)] = first ? below(count) : 1 + below(count - 1);
    }
  }
  std::vector<int> order(static_cast<std::size_t>(n));  // creation -> index
  std::iota(order.begin(), order.end(), 0);
  if (shape.shuffled) std::shuffle(order.begin() + 1, order.end(), random);
  SewerArray sewers(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::string name = "S" + std::to_string(i);
    auto s = Sewer(name.c_str(), parent[static_cast<std::size_t>(i)] < 0 ? -1 : order[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])],
                   point[static_cast<std::size_t>(i)], side[static_cast<std::size_t>(i)]);
    for (int k = 0; k < objects[static_cast<std::size_t>(i)]; ++k) {
      auto o = ZeroRecord<SKLADBA_SACHTA>();
      platform::SetFixedText(o.name, name + "." + std::to_string(k));
      o.station = 10.0 * k;
      s.points->push_back(o);
    }
    sewers[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = s;
  }
  sewers[0].selected = 1;
  for (int b = 0; b < shape.brokenLinks && n > 1; ++b) {
    auto& s = sewers[static_cast<std::size_t>(1 + below(n - 1))];
    switch (below(5)) {
      case 0: s.parentPoint = -1; break;                                   // lost parent
      case 1: s.parentPoint += 3 + below(5); break;                        // lost parent object
      case 2: s.parentSewer = static_cast<int>(&s - sewers.data()); break; // its own parent
      case 3: s.parentSewer = 1 + below(n - 1); break;                     // maybe a cycle
      default: s.joinSide = u'X'; break;                                   // no known side
    }
  }
  return sewers;
}

SewerArray SampleNetworkWithSecondBranch() {
  SewerArray sewers = SampleNetwork();
  auto f = Sewer("F", kTrunkA, kA2, u'P');
  *f.points = {Manhole("A2", 0), Manhole("F1", 25)};
  sewers.push_back(f);
  return sewers;
}

void FillListsForProfileEdits(SewerArray& sewers, unsigned seed) {
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1))); };
  for (auto& s : sewers) {
    if (!s.HasLists()) continue;
    double end = 10.0;
    for (const auto& p : *s.points) end = std::max(end, p.station);
    const int ticks = static_cast<int>(end * 1024.0);
    auto station = [&] { return below(ticks + 1) / 1024.0; };
    auto stations = [&](int n) {
      std::vector<double> out;
      for (int k = 0; k < n; ++k) out.push_back(station());
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
      return out;
    };
    auto level = [&] { return 270.0 + below(20000) / 1024.0; };
    const std::string name = NameOf(s);

    // Route points: T everywhere, one HTU and one UT stretch over a run of them.
    const auto routeStations = stations(2 + below(9));
    const int n = static_cast<int>(routeStations.size());
    const int htuFrom = below(n), htuTo = htuFrom + below(n - htuFrom);
    const int utFrom = below(n), utTo = utFrom + below(n - utFrom);
    for (int k = 0; k < n; ++k) {
      auto r = RoutePoint(routeStations[static_cast<std::size_t>(k)], level());
      if (htuFrom < htuTo && k >= htuFrom && k <= htuTo) {
        r.htu = level();
        r.htuMark = k == htuFrom ? u'Z' : k == htuTo ? u'K' : 0;
      }
      if (utFrom < utTo && k >= utFrom && k <= utTo) {
        r.ut = level();
        r.utMark = k == utFrom ? u'Z' : k == utTo ? u'K' : 0;
      }
      r.y = 1000.0 + r.station;
      r.x = 500.0;
      s.route->push_back(r);
    }
    for (auto& p : *s.points) {
      p.outflowLevel = level();
      if (below(3) == 0) p.inflowLevel = p.outflowLevel + 0.5;
      platform::SetFixedText(p.coverLevel, below(2) ? platform::StrFormat("%.3f", level() + 5.0) : "+0.150");
      p.elevationLine = u'T';
    }
    // Parallel runs: rows in use in rising order, then one out of use.
    for (int k = 0, runs = 1 + below(3); k < runs; ++k) {
      auto run = ParallelRun((name + " run").c_str(), {});
      const auto rows = stations(1 + below(6));
      std::size_t r = 0;
      for (; r < rows.size(); ++r) {
        run.vertices[r].station = rows[r];
        run.vertices[r].level = level();
        run.vertices[r].dn = 100 + static_cast<int>(r);
      }
      run.vertices[r].station = station();
      s.parallels->push_back(run);
    }
    for (auto* list : {s.cadastres.get(), s.parcels.get(), s.surfaces.get()})
      for (double at : stations(1 + below(4))) list->push_back(StretchEntry(at, "k"));
    for (double at : stations(1 + below(4))) s.crossings->push_back(Crossing(at, "T-1.500", 0, 300, 0, "plyn"));
    for (double at : stations(1 + below(3))) s.sleeves->push_back(Sleeve(at, 2.0, 400, "chránička"));
    for (double at : stations(1 + below(4))) s.labels->push_back(Label(at, "", "popis", 8));
    for (double at : stations(1 + below(3))) s.vdims->push_back(VerticalDimension(at, 285.0, 280.0, "kóta"));
    for (int k = 0, count = 1 + below(4); k < count; ++k) {
      const auto ends = stations(2);
      s.hdims->push_back(HorizontalDimension(ends.front(), ends.back(), "dim"));
    }
    for (int k = 0, count = 1 + below(3); k < count; ++k) {
      const auto ends = stations(2);
      s.reinstatements->push_back(Reinstatement(ends.front(), ends.back(), 0.2, 0.3, 'T', "asfalt", 1, 45.0, 1.0));
    }
    StableSortByStation(*s.reinstatements);
    for (auto* list : {s.reserveA.get(), s.reserveB.get()}) {
      auto z = ZeroRecord<SKLADBA_ZALOHA>();
      z.value0 = station();
      z.value1 = 1.0;
      list->push_back(z);
    }
  }
}

std::string NameOf(const SKLADBA_STOKY_SCHEMA& sewer) { return platform::FixedTextUtf8(sewer.name); }
std::string NameOf(const SKLADBA_SACHTA& point) { return platform::FixedTextUtf8(point.name); }

ModelScope::ModelScope(SewerArray sewers)
    : previous_(std::move(theApp.m_sewers)), previousParams_(theApp.m_programParams) {
  theApp.m_sewers = std::move(sewers);
  theApp.m_programParams.SetDefaults();
}

ModelScope::~ModelScope() {
  theApp.ClearModel();
  theApp.m_sewers = std::move(previous_);
  theApp.m_programParams = previousParams_;
}

void ModelScope::Select(int i) {
  for (auto& s : theApp.m_sewers) s.selected = 0;
  sewer(i).selected = 1;
}

void ModelScope::Choose(int chosen, int object) {
  for (auto& s : theApp.m_sewers) {
    s.selected = 0;
    s.selectedPoint = -1;
  }
  sewer(chosen).selected = 1;
  sewer(chosen).selectedPoint = object;
}

void UseAsOpened(std::unique_ptr<ModelScope>& scope, SewerArray sewers, int selected, CZelvarDoc& doc) {
  scope.reset();  // the previous model comes back before the next one goes in
  scope = std::make_unique<ModelScope>(std::move(sewers));
  scope->Select(selected);
  StartUndoRing(doc);
}

void StartUndoRing(CZelvarDoc& doc) {
  doc.SaveUndoStep();
  doc.m_undoFloor = 0;
  doc.m_undoCount = 0;
  doc.SetModifiedFlag(false);
}

CatalogueScope::CatalogueScope(const std::string& folder) : previous_(theApp.m_programFolder) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(fs::path(testing_support::SourceFolder()) / "resources/catalogues"))
    fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), fs::copy_options::overwrite_existing);
  theApp.m_programFolder = folder;
}

CatalogueScope::~CatalogueScope() { theApp.m_programFolder = previous_; }

SewerArray SampleNetworkWithCoordinates() {
  SewerArray sewers = SampleNetwork();
  // Each sewer's plan position at a station.
  struct Run {
    double x0, y0, dx, dy;
  };
  const Run runs[] = {{1000, 500, 1, 0}, {1030, 500, 0, 1}, {1080, 500, 1, 0}, {1060, 500, 0, -1}, {1030, 540, -1, 0}};
  auto place = [](auto& record, const Run& run) {
    record.y = run.x0 + run.dx * record.station;
    record.x = run.y0 + run.dy * record.station;
  };
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    for (auto& r : *sewers[i].route) place(r, runs[i]);
    for (auto& p : *sewers[i].points) place(p, runs[i]);
  }
  auto& a = sewers[kTrunkA];
  for (auto& r : *a.route)
    if (r.station == 40) r.y = r.x = 0.0;
  auto& points = *a.points;
  points[kN1].y = points[kN1].x = 0.0;
  points[kA3].y = points[kA3].x = 0.0;
  platform::SetFixedText(points[kA1].coverLevel, "280,50");
  points[kA1].sumpDepth = 300;
  platform::SetFixedText(points[kA2].coverLevel, "-0,2");
  auto& tank = points[kN1];
  tank.tankA = 0.5;
  tank.tankB = 1.0;
  tank.tankC = 1.2;
  tank.tankD = 0.7;
  tank.tankWidth = 2.0;
  tank.generateRoof = 1;
  auto gas = Crossing(20, "T-1.500", 0, 300, 0, "plyn", "DN");
  gas.y = 1020;
  gas.x = 500;
  *a.crossings = {gas, Crossing(40, "", 1, 1000, 500, "kabel")};
  (*sewers[kContinuationC].points)[1].type = 5;
  (*sewers[kSideD].points)[1].type = 4;
  return sewers;
}

}  // namespace fixtures
