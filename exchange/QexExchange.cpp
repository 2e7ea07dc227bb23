/*
 * Moves one sewer between the model and an interchange file. Export formats the selected sewer in
 * memory and then writes it out. Import loads the file into lists of its own, corrects and
 * completes them there, derives the junction with the parent from plan coordinates, and then moves
 * the lists into the selected sewer. What is needed of the old sewer is copied before that move;
 * joined sewers and depth conversion follow it, because they address the model by sewer index. A
 * water main takes a shorter path, with placeholder manholes and an optional mirroring.
 */
#include "exchange/QexExchange.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ZelvarApp.h"
#include "exchange/ImportOperations.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// A zero in either coordinate means "not set out", so a point lying exactly on an axis, such as
// (0, 5), is passed over as well.
bool HasPlanPoint(const SKLADBA_SACHTA& o) { return o.y != 0.0 && o.x != 0.0; }
PlanPoint PlanPointOf(const SKLADBA_SACHTA& o) { return {o.y, o.x}; }

// The lists of the file become the sewer's: the sewer's own are emptied first and then filled,
// so the model (which shares them) sees the file's records.
void TakeLists(SKLADBA_STOKY_SCHEMA& sewer, SKLADBA_STOKY_SCHEMA& file) {
  // The contents are moved through the pointers and the list objects themselves stay the same
  // ones, which keeps the sharing with the model intact. The file's lists are left moved-from and
  // must not be read afterwards.
  ClearSewerArrays(sewer);
  *sewer.route = std::move(*file.route);
  *sewer.points = std::move(*file.points);
  *sewer.parallels = std::move(*file.parallels);
  *sewer.cadastres = std::move(*file.cadastres);
  *sewer.parcels = std::move(*file.parcels);
  *sewer.surfaces = std::move(*file.surfaces);
  *sewer.crossings = std::move(*file.crossings);
  *sewer.sleeves = std::move(*file.sleeves);
  *sewer.hdims = std::move(*file.hdims);
  *sewer.labels = std::move(*file.labels);
  *sewer.reinstatements = std::move(*file.reinstatements);
  *sewer.vdims = std::move(*file.vdims);
  *sewer.reserveA = std::move(*file.reserveA);
  *sewer.reserveB = std::move(*file.reserveB);
}

// A manhole as the import adds it where the file has none.
SKLADBA_SACHTA PlaceholderManhole(const char* name, double station) {
  // Fields not set below stay zero, so the placeholder has no plan point and the coordinate
  // searches pass over it.
  auto m = ZeroRecord<SKLADBA_SACHTA>();
  m.kind = KIND_MANHOLE;
  platform::SetFixedText(m.name, name);
  m.station = station;
  m.diameter = 1000;
  return m;
}

// The side a sewer joins a house connection from, by the connection's type; 0 none.
char16_t SideOfConnectionType(int32_t type) {
  if (type == 1 || type == 4) return u'L';
  if (type == 2 || type == 5) return u'P';
  return 0;
}

// The side a sewer joins a manhole from, by its connection symbol (1 and 4 by its connection type).
char16_t SideOfSymbol(const SKLADBA_SACHTA& manhole) {
  switch (manhole.symbol) {
    case 3: case 6: return u'P';
    case 2: case 5: return u'L';
    default: {
      // Symbols 1 and 4 leave the side to the connection type, with its sides the other way round.
      const char16_t side = SideOfConnectionType(manhole.connectionType);
      // Symbol 4 with connection type 1 gives L from the type and so returns P; a type without a
      // side stays 0.
      return side == u'L' ? u'P' : side == u'P' ? u'L' : 0;
    }
  }
}

// The negative levels of the sewer's objects as depths below the line: the line's level at the
// object's station added (the terrain where an HTU or UT line is missing there).
void ConvertDepths(int sewer, char16_t line) {
  // Works on the model's own list, so the imported route must already be in the model when the
  // line is interpolated.
  auto& objects = *theApp.m_sewers[static_cast<std::size_t>(sewer)].points;
  for (SKLADBA_SACHTA& o : objects) {
    for (double* level : {&o.outflowLevel, &o.inflowLevel}) {
      // Zero and positive values are levels already and stay as they are.
      if (*level >= 0.0) continue;
      double at = 0.0;
      bool found = theApp.InterpolateLevel(sewer, line, o.station, at);
      if (!found && line != u'T') found = theApp.InterpolateLevel(sewer, u'T', o.station, at);
      // A depth of -2.5 where the line lies at 250.0 becomes the level 247.5. Where neither the
      // line nor the terrain gives a level, the negative value stays.
      if (found) *level += at;
    }
  }
}

// The greatest station any record of the sewer reaches (a sleeve by its end); 0 when none.
double GreatestStation(const SKLADBA_STOKY_SCHEMA& s) {
  double most = 0.0;
  auto take = [&](double station) {
    // Placeholder manholes of a water main carry kNoStation and must not count; a single infinite
    // station would otherwise become the result.
    if (station != kNoStation && std::isfinite(station)) most = std::max(most, station);
  };
  for (const auto& r : *s.route) take(r.station);
  for (const auto& r : *s.points) take(r.station);
  for (const auto& run : *s.parallels)
    for (int k = 0; k < run.VertexCount(); ++k) take(run.vertices[k].station);
  for (const auto* list : {s.cadastres.get(), s.parcels.get(), s.surfaces.get()})
    for (const auto& r : *list) take(r.station);
  for (const auto& r : *s.crossings) take(r.station);
  // A sleeve at station 40 with length 12 reaches 52, which may lie beyond the other records.
  for (const auto& r : *s.sleeves) take(r.station + r.length);
  for (const auto& r : *s.hdims) take(std::max(r.stationFrom, r.stationTo));
  for (const auto& r : *s.labels) take(r.station);
  for (const auto& r : *s.reinstatements) take(std::max(r.stationFrom, r.stationTo));
  for (const auto& r : *s.vdims) take(r.station);
  for (const auto* list : {s.reserveA.get(), s.reserveB.get()})
    for (const auto& r : *list) take(r.value0);
  return most;
}

void Information(const char* text) { platform::MessageBox(text, "Informace", platform::MB_OK | platform::MB_ICONINFORMATION); }

}  // namespace

bool ExportSelectedSewer(const std::string& path) {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return false;
  std::string bytes, error;
  // The whole text is made before the file is touched, so a sewer that cannot be formatted leaves
  // an existing file as it was.
  if (!FormatInterchange(sewer, bytes, error)) {
    platform::AfxMessageBox(error, platform::MB_ICONWARNING);
    return false;
  }
  if (!platform::WriteFileAtomic(path, bytes)) {
    platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do %s", path.c_str()));
    return false;
  }
  return true;
}

bool ImportIntoSelectedSewer(const std::string& path, const DepthLineQuestion& depthLine) {
  InterchangeKind kind;
  if (!InterchangeKindOfFile(path, kind)) return false;
  // The depth question goes to the sewer import alone; the water-main import converts no depths.
  return kind == InterchangeKind::WaterMain ? ImportWaterMainFile(path) : ImportSewerFile(path, depthLine);
}

bool ImportSewerFile(const std::string& path, const DepthLineQuestion& depthLine) {
  InterchangeContent file;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  // The file is loaded into its own lists first, so a failure here or in the next check returns
  // with the model unchanged.
  if (!LoadInterchangeFile(path, InterchangeKind::Sewer, file) || !theApp.GetSelectedSewer(sewer, index)) return false;
  auto& route = *file.lists.route;
  auto& objects = *file.lists.points;
  // With fewer than two objects the ends are made from the first and last route points, so at
  // least one route point must exist then. Two objects without a route are accepted.
  if (route.empty() && objects.size() < 2) {
    platform::AfxMessageBox(platform::StrFormat(
        "Soubor %s nemá žádný bod trasy a méně než dva objekty, není z čeho stoku vytvořit.", path.c_str()));
    return false;
  }

  // The parent's junction and the sewer's own first object as they were.
  const int parent = sewer.parentSewer;
  // Both parent indexes are checked against the model's current sizes, since the at() calls below
  // rely on them. A sewer without a valid parent is treated as standing alone.
  const bool hangs = parent >= 0 && sewer.parentPoint >= 0 && static_cast<std::size_t>(parent) < theApp.m_sewers.size() &&
                     static_cast<std::size_t>(sewer.parentPoint) < theApp.m_sewers[static_cast<std::size_t>(parent)].points->size();
  SKLADBA_SACHTA junction{};
  // A copy, because its coordinates may be replaced below while the model must still stay
  // untouched.
  if (hangs) junction = theApp.m_sewers[static_cast<std::size_t>(parent)].points->at(static_cast<std::size_t>(sewer.parentPoint));
  const bool hadFirst = !sewer.points->empty();
  // Copied now, since the sewer's own lists are emptied when the file's lists are taken over.
  const SKLADBA_SACHTA formerFirst = hadFirst ? sewer.points->front() : SKLADBA_SACHTA{};

  bool negativeRoute = false;
  for (SKLADBA_TRASA& r : route) {
    for (double* level : {&r.terrain, &r.htu, &r.ut}) {
      if (*level < 0.0) {
        *level = 0.0;
        // Only noted here; the user is told once at the end, however many levels were set to 0.0.
        negativeRoute = true;
      }
    }
  }
  bool firstMadeManhole = false;
  if (!objects.empty()) {
    SKLADBA_SACHTA& first = objects.front();
    // The first object of a hanging sewer is the parent's junction seen from this sewer, so kind,
    // name and levels come from the parent and override the file. The angle belongs to this sewer
    // and is kept from its former first object.
    if (hangs) {
      first.kind = junction.kind;
      std::memcpy(first.name, junction.name, sizeof first.name);
      first.outflowLevel = junction.outflowLevel;
      first.inflowLevel = junction.inflowLevel;
      if (hadFirst) std::memcpy(first.angle, formerFirst.angle, sizeof first.angle);
    } else if (first.kind == KIND_CONNECTION) {
      // Without a parent there is nothing for a house connection to join at the start. Changing
      // the kind here also keeps the later loop from creating a joined sewer for it.
      first.kind = KIND_MANHOLE;
      first.type = 4;
      firstMadeManhole = true;
    }
  }
  // The route cannot be empty here, as the check after loading has refused that case. A terrain of
  // 250.0 at a route end gives an outflow level of 248.0.
  if (objects.size() < 2) {
    SKLADBA_SACHTA start = PlaceholderManhole("S", route.front().station);
    start.outflowLevel = route.front().terrain - 2.0;
    SKLADBA_SACHTA end = PlaceholderManhole("S", route.back().station);
    end.outflowLevel = route.back().terrain - 2.0;
    objects.push_back(start);
    objects.push_back(end);
  }

  // The junction's angle and side from the setting-out coordinates.
  bool junctionMoved = false;
  if (hangs) {
    const auto& parentObjects = *theApp.m_sewers[static_cast<std::size_t>(parent)].points;
    PlanPoint p, n, ownP, ownN;
    bool pFound = false, nFound = false, ownPFound = false, ownNFound = false;
    // Searching backwards on the parent gives p before the junction and n at it, or at the next
    // object with coordinates if the junction has none.
    FindNeighbourCoordinates(parentObjects, sewer.parentPoint, true, p, pFound, n, nFound);
    // Searching forwards in the file gives the sewer's own start and the next point along it.
    FindNeighbourCoordinates(objects, 0, false, ownP, ownPFound, ownN, ownNFound);
    // The file's start replaces the junction's place when the parent has none or differs by more
    // than 1.0 in either coordinate. Against (100, 200), a start at (100.5, 200.4) changes
    // nothing, while (102, 200) moves the junction.
    if (ownPFound && (!nFound || std::fabs(n.p1 - ownP.p1) > 1.0 || std::fabs(n.p2 - ownP.p2) > 1.0)) {
      junction.y = objects.front().y;
      junction.x = objects.front().x;
      junction.z = objects.front().z;
      junctionMoved = true;
      // The angle below must be measured at the moved place.
      n = ownP;
      nFound = true;
    }
    // If a point is missing, the angle and the join side stay as they were.
    if (pFound && nFound && ownPFound && ownNFound) {
      const double angle = DeflectionAngleAt(p, n, ownN);
      SKLADBA_SACHTA& first = objects.front();
      // A manhole keeps its angle as text with one decimal, a house connection as a number.
      if (first.kind == KIND_MANHOLE) platform::SetFixedText(first.angle, platform::FormatFixed(angle, 1));
      else if (first.kind == KIND_CONNECTION) first.directionAngle = angle;
      // With p (0, 0), n (10, 0) and the sewer's next point (10, 10) the angle is 90, giving P;
      // exactly 180 also gives P.
      sewer.joinSide = angle <= 180.0 ? u'P' : u'L';
    }
  }

  // From here on the model changes.
  TakeLists(sewer, file.lists);
  // The shared lists already show the file's records; this hands over the record itself with its
  // new join side.
  theApp.SetSewer(index, sewer);
  if (junctionMoved) {
    // Looked up again by index in the model; only the coordinates are written, so the parent
    // object keeps its other fields.
    SKLADBA_SACHTA& target = theApp.m_sewers[static_cast<std::size_t>(parent)].points->at(static_cast<std::size_t>(sewer.parentPoint));
    target.y = junction.y;
    target.x = junction.x;
    target.z = junction.z;
  }

  // Joined sewers: one for every house connection off the start, one for every manhole with a
  // connection symbol (not at the first object of a joined sewer, which is its parent's manhole).
  const std::size_t count = sewer.points->size();
  for (std::size_t j = 0; j < count; ++j) {
    // A copy, so the object stays valid whatever adding a joined sewer does to the lists. The
    // number of objects was also taken before the loops.
    const SKLADBA_SACHTA o = (*sewer.points)[j];
    // A connection at station 0.0 is the start of the sewer and gets no joined sewer.
    if (o.kind == KIND_CONNECTION && o.station != 0.0)
      AddJoinedSewer(index, static_cast<int>(j), 0.0, "", SideOfConnectionType(o.connectionType));
  }
  for (std::size_t j = 0; j < count; ++j) {
    const SKLADBA_SACHTA o = (*sewer.points)[j];
    // Sewer 0 is the exception: its first object may carry a joined sewer.
    if (j == 0 && index != 0) continue;
    if (o.kind == KIND_MANHOLE && o.symbol >= 1 && o.symbol <= 6)
      AddJoinedSewer(index, static_cast<int>(j), 0.0, "", SideOfSymbol(o));
  }

  const bool depths = std::any_of(sewer.points->begin(), sewer.points->end(), [](const SKLADBA_SACHTA& o) {
    return o.outflowLevel < 0.0 || o.inflowLevel < 0.0;
  });
  int line = 0;
  // The question is asked only when a negative level exists and a callback was given. On cancel
  // the levels stay negative.
  if (depths && depthLine && depthLine(line)) ConvertDepths(index, line == 1 ? u'H' : line == 2 ? u'U' : u'T');

  if (negativeRoute)
    Information("Na linii T, (HTU, UT) se vyskytla záporná niveleta.\nTato niveleta byla upravena na 0.0.\n"
                "Překontrolujte odečet v programu Darsen.");
  if (firstMadeManhole)
    Information("Přípojku není možné importovat na místo první páteřní stoky.\nProto byl objekt Přípojka na "
                "prvním řádku (nultém staničení) změněn na objekt Šachta.\nTyp šachty byl změněn na 4 (šachta se "
                "nevykresluje).");
  return true;
}

bool ImportWaterMainFile(const std::string& path) {
  InterchangeContent file;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!LoadInterchangeFile(path, InterchangeKind::WaterMain, file) || !theApp.GetSelectedSewer(sewer, index))
    return false;
  if (file.mainPoints.empty()) {
    platform::AfxMessageBox(platform::StrFormat("Soubor %s nemá žádný bod trasy vodovodu.", path.c_str()));
    return false;
  }
  // The main's points become ordinary route points, so the rest of the model handles the main like
  // a sewer.
  for (const SKLADBA_TRASA_LUM5& p : file.mainPoints) file.lists.route->push_back(RoutePointOf(p));
  // The file brings no manholes, so two placeholders stand in, without a station and therefore
  // without effect on the mirror axis.
  for (int k = 0; k < 2; ++k) {
    SKLADBA_SACHTA manhole = PlaceholderManhole("?", kNoStation);
    manhole.cover = u'P';
    manhole.elevationLine = u'T';
    file.lists.points->push_back(manhole);
  }
  TakeLists(sewer, file.lists);
  // Asked after the lists are in place, because mirroring changes the sewer's lists directly. "No"
  // is the default button.
  if (platform::MessageBox("Mám přezrcadlit podélný profil vodovodu podle svislé osy?", {},
                           platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) == platform::IDYES)
    MirrorImportedSewer(sewer);
  return true;
}

// The greatest station covers labels, crossings and dimensions too, so a record past the last
// route point still sets the length that is mirrored.
void MirrorImportedSewer(SKLADBA_STOKY_SCHEMA& sewer) { theApp.MirrorSewerAbout(sewer, GreatestStation(sewer)); }

void FindNeighbourCoordinates(const CArray<SKLADBA_SACHTA>& objects, int index, bool backwards, PlanPoint& p,
                              bool& pFound, PlanPoint& n, bool& nFound) {
  const int count = static_cast<int>(objects.size());
  // An index outside the list leaves all outputs alone, so callers must start with both flags
  // false.
  if (index < 0 || index >= count) return;
  // This search includes its starting object, while lastBefore excludes its own; the branches
  // below depend on that difference.
  auto firstFrom = [&](int from, PlanPoint& out, bool& found) {
    for (int k = from; k < count; ++k) {
      if (HasPlanPoint(objects[static_cast<std::size_t>(k)])) {
        out = PlanPointOf(objects[static_cast<std::size_t>(k)]);
        found = true;
        return;
      }
    }
  };
  auto lastBefore = [&](int before, PlanPoint& out, bool& found) {
    for (int k = before - 1; k >= 0; --k) {
      if (HasPlanPoint(objects[static_cast<std::size_t>(k)])) {
        out = PlanPointOf(objects[static_cast<std::size_t>(k)]);
        found = true;
        return;
      }
    }
  };
  const SKLADBA_SACHTA& self = objects[static_cast<std::size_t>(index)];
  if (!backwards) {
    if (HasPlanPoint(self)) {
      p = PlanPointOf(self);
      pFound = true;
    }
    firstFrom(index + 1, n, nFound);
  } else if (index == 0) {
    if (HasPlanPoint(self)) {
      n = PlanPointOf(self);
      nFound = true;
    }
    // With this object at (10, 0) and the next at (25, 5), p becomes (-5, -5), as if the line ran
    // straight through.
    PlanPoint q;
    bool qFound = false;
    firstFrom(1, q, qFound);
    if (qFound) {
      // The next point reflected through this one stands for the missing previous one.
      p = {2.0 * n.p1 - q.p1, 2.0 * n.p2 - q.p2};
      pFound = true;
    }
  } else if (index == count - 1) {
    if (HasPlanPoint(self)) {
      n = PlanPointOf(self);
      nFound = true;
    }
    lastBefore(index, p, pFound);
  } else {
    // p comes strictly from before the object, but n may be the object itself, so the two are
    // never the same entry.
    lastBefore(index, p, pFound);
    firstFrom(index, n, nFound);
  }
}

double DeflectionAngleAt(PlanPoint a, PlanPoint b, PlanPoint c) {
  const double ux = a.p1 - b.p1, uy = a.p2 - b.p2;   // from b back to a
  const double vx = c.p1 - b.p1, vy = c.p2 - b.p2;   // from b on to c
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  // Coincident or repeated points have no angle between them: taken as 0.
  if (!(lu > 0.0) || !(lv > 0.0) || !std::isfinite(lu) || !std::isfinite(lv)) return 0.0;
  // Rounding can push the cosine just past 1 or -1, where acos would give NaN; the clamp prevents
  // that.
  const double theta = std::acos(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0)) * (180.0 / std::numbers::pi);
  // Turning clockwise from the way back to the way on: past 180 degrees the angle is the reflex one.
  const double cross = ux * vy - uy * vx;
  // For a (0, 0) and b (10, 0), c (10, 10) has cross -100 and gives 90, c (10, -10) has cross 100
  // and gives 270, and c (20, 0) has cross 0 and gives 180.
  return cross > 0.0 ? 360.0 - theta : theta;
}
