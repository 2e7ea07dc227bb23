// The fixture profile of the profile tests: one sewer 0..120 m with a datum step (the terrain
// rises past the band of the first datum plane between 80 and 100 m), three manholes, a house
// connection, an HTU stretch 20..40 m and a UT stretch 60..100 m, pipes DN 300 PVC with flows.
#pragma once

#include "ProfileTestSupport.h"

namespace profile_test {

inline SKLADBA_STOKY_SCHEMA& BuildFixtureProfile() {
  auto& s = AddSewer("Stoka A");
  *s.route = {Route(0, 250.40),
              Route(20, 250.80, 250.90, 0, u'Z'),
              Route(40, 251.50, 251.40, 0, u'K'),
              Route(60, 253.00, 0, 253.20, 0, u'Z'),
              Route(80, 254.40, 0, 254.60),
              Route(100, 256.20, 0, 256.40, 0, u'K'),
              Route(120, 256.00)};
  auto pipe = [](SKLADBA_SACHTA p, double flow) {
    p.roughness = 1.5;
    p.actualFlow = flow;
    platform::SetFixedText(p.material, "PVC");
    return p;
  };
  auto connection = Point(KIND_CONNECTION, "P1", 30, 0, 0, 150);
  connection.connectionType = 3;
  *s.points = {pipe(Manhole("Š1", 0, 246.50, 0, 300), 0),
               connection,
               pipe(Manhole("Š2", 60, 246.90, 0, 300), 20.0),
               pipe(Manhole("Š3", 120, 247.40, 0, 300), 12.0)};
  return s;
}

// The same profile with a stretch of every kind of what the model can hold along a sewer that
// this profile draws: cadastral areas, parcels, surfaces, a sleeve and a crossing protection zone.
inline SKLADBA_STOKY_SCHEMA& BuildFullFixtureProfile() {
  using fixtures::StretchEntry;
  auto& s = BuildFixtureProfile();
  *s.cadastres = {StretchEntry(70, "Horní Ves"), StretchEntry(120, "Dolní Ves")};
  *s.parcels = {StretchEntry(50, "1234/5"), StretchEntry(120, "1234/6")};
  *s.surfaces = {StretchEntry(120, "asfalt")};
  auto sleeve = ZeroRecord<SKLADBA_CHRANICKA>();
  sleeve.station = 64;
  sleeve.length = 10;
  sleeve.dn = 500;
  s.sleeves->push_back(sleeve);
  auto crossing = ZeroRecord<SKLADBA_KRIZENI>();
  crossing.station = 44;
  platform::SetFixedText(crossing.level, "249.00");
  crossing.dn = 100;
  crossing.shape = 0;
  crossing.protectionZone = 500;
  crossing.tableMark = u'X';
  s.crossings->push_back(crossing);
  return s;
}

// Indexes of the extended fixture: the sewers and the points of "Stoka A".
enum ExtendedSewer : int { kStokaA = 0, kStokaB = 1, kStokaC = 2 };
enum ExtendedPoint : int { kS1 = 0, kP1 = 1, kS2 = 2, kN1 = 3, kS3 = 4 };

// The full fixture profile with one record of every annotation kind and every object family:
//   - the heading (line 1 tall) at (100, 250);
//   - "Š1" with its cover 0.30 above the terrain, marked by a height dimension (position 10);
//   - the house connection "P1" (type 3, DN 150, 300 mm above the invert, angle 90) on which the
//     sewer "Stoka C" hangs: its first point is that house connection;
//   - "Š2" with the DP symbol "DP1" and the angle 45, where "Stoka B" joins at 90 degrees: the
//     ellipse of its pipe and its inflow level as a height dimension (position 9);
//   - the tank "N1" at 96 (E 2, F 4, G 2; A 2, B 1, C 1, D 2) with its roof, two access shafts and
//     its four level marks (kinds 0 to 3); "Š3" with a 300 mm sump marked left of it (position 2);
//   - the crossing "Voda" at 44 in the table of crossings (protection zone 500 mm) and the gas
//     crossing at 20, a 800 x 400 frame 1.5 m under the terrain with its elevation mark (kind 0);
//   - the sleeve "chránička" 64..74, the parallel run "Plynovod" (10, 50, 100; the last segment
//     crosses the datum step), the horizontal dimension 0..60 "úsek 1", the vertical dimension at
//     60 from 246.90 to 253.00, the label "Sloupek" 0.5 m above the terrain at 80 (kind 1);
//   - three reinstatement stretches: one before the route (its line has no level there), "asfalt"
//     20..60 hatched at 45 degrees every 2 mm and listed among the explanations, and "dlažba"
//     80..100 across the datum step, hatched at 0 degrees with the default density.
inline SKLADBA_STOKY_SCHEMA& BuildExtendedFixtureProfile() {
  auto& a = BuildFullFixtureProfile();
  platform::SetFixedText(a.heading.lines[0], "Kanalizace Horní Ves");
  platform::SetFixedText(a.heading.lines[1], "Podélný profil");
  platform::SetFixedText(a.heading.lines[2], "Stoka A");
  a.heading.tallFont[0] = 1;
  a.heading.tallFont[1] = a.heading.tallFont[2] = 0;
  a.heading.x = 100;
  a.heading.y = 250;

  auto& points = *a.points;
  platform::SetFixedText(points[kS1].coverLevel, "+0.30");
  points[kS1].elevationValue = 10;
  SKLADBA_SACHTA& p1 = points[kP1];
  p1.connectionDn = 150;
  p1.inflowHeight = 300;
  p1.directionAngle = 90;
  SKLADBA_SACHTA& s2 = points[kS2];
  s2.symbol = 1;
  platform::SetFixedText(s2.symbolText, "DP1");
  platform::SetFixedText(s2.angle, "45");
  s2.ellipseFlags[1] = u'X';
  s2.indexes[1] = 9;
  SKLADBA_SACHTA& s3 = points[3];  // before the tank goes in
  s3.sumpDepth = 300;
  s3.sumpLevelValue = 2;
  auto tank = fixtures::Tank("N1", 96, 247.00, 247.10, 2, 4, 2);
  tank.tankA = 2;
  tank.tankB = 1;
  tank.tankC = 1;
  tank.tankD = 2;
  tank.generateRoof = 1;
  tank.tankH = 1;
  tank.tankI = 1;
  tank.tankJ = 1;
  tank.tankK = 1;
  tank.tankType = 2;
  for (int k = 0; k < 4; ++k) tank.levelMarkPositions[k] = k + 1;
  tank.dn = 300;
  tank.roughness = 1.5;
  platform::SetFixedText(tank.material, "PVC");
  points.insert(points.begin() + kN1, tank);

  auto& voda = a.crossings->front();
  platform::SetFixedText(voda.text, "Voda");
  platform::SetFixedText(voda.diameterPrefix, "DN");
  auto plyn = fixtures::Crossing(20, "T-1.500", 1, 800, 400, "Plyn");
  plyn.markPosition = 0;
  a.crossings->insert(a.crossings->begin(), plyn);
  platform::SetFixedText(a.sleeves->front().text, "chránička");
  a.parallels->push_back(fixtures::ParallelRun("Plynovod", {{10, 248.0, 0, 100}, {50, 248.4, 8, 100}, {100, 249.0, 5, 300}}));
  a.hdims->push_back(fixtures::HorizontalDimension(0, 60, "úsek 1"));
  a.vdims->push_back(fixtures::VerticalDimension(60, 253.00, 246.90, ""));
  a.labels->push_back(fixtures::Label(80, "T+0.500", "Sloupek", 1));
  auto asfalt = fixtures::Reinstatement(20, 60, 0.5, 0.5, 'T', "asfalt", 1, 45, 2);
  asfalt.tableMark = u'X';
  *a.reinstatements = {fixtures::Reinstatement(-10, -5, 0.3, 0.3, 'T', "mimo trasu", 1, 45, 2), asfalt,
                       fixtures::Reinstatement(80, 100, 0.4, 0.6, 'T', "dlažba", 2, 0, 0)};

  auto& b = AddSewer("Stoka B", false);
  b.parentSewer = kStokaA;
  b.parentPoint = kS2;
  *b.route = {Route(0, 252.0), Route(40, 254.0)};
  auto b0 = Manhole("Š2", 0, 247.20);
  platform::SetFixedText(b0.angle, "90");
  auto b1 = Manhole("B1", 40, 247.60, 0, 250);
  b1.roughness = 1.5;
  *b.points = {b0, b1};

  auto& c = AddSewer("Stoka C", false);
  c.parentSewer = kStokaA;
  c.parentPoint = kP1;
  *c.route = {Route(0, 251.5), Route(20, 252.0)};
  auto c0 = Point(KIND_CONNECTION, "P1", 0, 0);
  c0.connectionType = 3;
  c0.connectionDn = 150;
  auto c1 = Manhole("C1", 20, 247.50, 0, 150);
  c1.roughness = 1.5;
  *c.points = {c0, c1};
  return theApp.m_sewers[kStokaA];
}

}  // namespace profile_test
