// The long sewer of the profile benchmarks: 3 km of route with 1,000 route points on rolling
// terrain (datum steps), 100 manholes, 200 house connections, HTU and UT stretches, bands with
// cadastral areas, parcels and surfaces. With every family (BuildLongSewer(true)) it also has
// what the annotation lists and the other objects put into the profile: 10 tanks with roofs,
// shafts and level marks, DP/UV symbols, 40 branch sewers joined at its manholes (their
// ellipses and inflow marks), sump and cover marks, connection angles, 100 crossings (every
// fourth in the table of crossings, each with a protection zone), 20 sleeves, 5 parallel runs of
// 100 rows, 30 horizontal and 50 vertical dimensions, 50 labels, 30 hatched reinstatement
// stretches and the heading.
#pragma once

#include <cmath>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

// Adds the families of every kind to the long sewer (model index 0).
inline void AddEveryFamily();

inline void BuildLongSewer(bool everyFamily = false) {
  theApp.ClearModel();
  theApp.m_programParams.SetDefaults();
  theApp.m_programParams.ApplyChecks();
  theApp.m_drawingDefaults.SetDefaults();
  for (int i = 0; i < kLayerCount; ++i) {
    theApp.m_layers[i] = LayerRow{};
    theApp.m_layers[i].colour = 7;
  }
  theApp.InitLayerNames();
  theApp.NormalizeLayerColours();
  theApp.m_legendTexts.clear();
  for (int i = 0; i < 59; ++i) theApp.m_legendTexts.push_back(platform::StrFormat("Legenda %d", i));

  SKLADBA_STOKY_SCHEMA s;
  theApp.InitSewerRecord(s);
  s.parentSewer = s.parentPoint = s.selectedPoint = -1;
  s.selected = 1;
  platform::SetFixedText(s.name, "Dlouhá stoka");
  const double length = 3000.0;
  for (int i = 0; i < 1000; ++i) {
    auto r = ZeroRecord<SKLADBA_TRASA>();
    r.station = length * i / 999.0;
    r.terrain = 250.0 + 12.0 * std::sin(r.station / 230.0) + 0.004 * r.station;
    if (i % 100 == 10) r.htuMark = u'Z';
    if (i % 100 == 30) r.htuMark = u'K';
    if (i % 100 == 50) r.utMark = u'Z';
    if (i % 100 == 80) r.utMark = u'K';
    r.htu = r.terrain + 0.2;
    r.ut = r.terrain + 0.3;
    s.route->push_back(r);
  }
  for (int i = 0; i < 100; ++i) {
    auto m = ZeroRecord<SKLADBA_SACHTA>();
    m.kind = KIND_MANHOLE;
    m.station = length * i / 99.0;
    platform::SetFixedText(m.name, platform::StrFormat("Š%d", i + 1));
    m.outflowLevel = 240.0 + 0.008 * m.station + 2.0 * std::sin(m.station / 230.0);
    m.diameter = 1000;
    m.dn = 300 + 100 * (i / 40);
    m.roughness = 1.5;
    m.actualFlow = 10.0 + i;
    m.elevationLine = u'T';
    platform::SetFixedText(m.material, "PVC");
    s.points->push_back(m);
  }
  for (int i = 0; i < 200; ++i) {
    auto c = ZeroRecord<SKLADBA_SACHTA>();
    c.kind = KIND_CONNECTION;
    c.station = 7.5 + 15.0 * i;
    c.connectionType = 3;
    platform::SetFixedText(c.name, platform::StrFormat("P%d", i + 1));
    s.points->push_back(c);
  }
  SortManholes(*s.points);
  for (int i = 1; i <= 12; ++i) {
    auto e = ZeroRecord<SKLADBA_KATASTR>();
    e.station = 250.0 * i;
    platform::SetFixedText(e.text, platform::StrFormat("Katastr %d", i));
    s.cadastres->push_back(e);
    s.parcels->push_back(e);
    s.surfaces->push_back(e);
  }
  theApp.m_sewers.push_back(s);
  if (everyFamily) AddEveryFamily();
}

inline void AddEveryFamily() {
  theApp.m_sewers.reserve(64);  // the branches below go in without moving the trunk
  SKLADBA_STOKY_SCHEMA& s = theApp.m_sewers[0];
  auto& points = *s.points;
  platform::SetFixedText(s.heading.lines[0], "Kanalizace - dlouhá stoka");
  platform::SetFixedText(s.heading.lines[1], "Podélný profil");
  s.heading.tallFont[0] = 1;
  s.heading.x = 100;
  s.heading.y = 250;
  // Manholes: symbols, sumps, covers, angles; connections: their pipes, heights and angles.
  int manhole = 0;
  for (auto& p : points) {
    if (p.kind == KIND_CONNECTION) {
      p.connectionDn = 150;
      p.inflowHeight = 300;
      p.directionAngle = 60.0;
      continue;
    }
    ++manhole;
    if (manhole % 3 == 0) {
      p.symbol = 1 + manhole % 6;
      platform::SetFixedText(p.symbolText, platform::StrFormat("DP%d", manhole));
    }
    p.sumpDepth = 300;
    p.sumpLevelValue = 1 + manhole % 12;
    platform::SetFixedText(p.coverLevel, "+0.10");
    p.elevationValue = 1 + (manhole + 5) % 12;
    platform::SetFixedText(p.angle, "10");
  }
  // Tanks between manholes.
  for (int i = 0; i < 10; ++i) {
    auto t = ZeroRecord<SKLADBA_SACHTA>();
    t.kind = KIND_TANK;
    t.station = 150.0 + 300.0 * i;
    platform::SetFixedText(t.name, platform::StrFormat("N%d", i + 1));
    t.tankA = 2;
    t.tankB = 1;
    t.tankC = 1;
    t.tankD = 2;
    t.tankE = 2;
    t.tankF = 4;
    t.tankG = 2;
    t.tankH = 1;
    t.tankI = 1;
    t.tankJ = 1;
    t.tankK = 1;
    t.generateRoof = 1;
    t.tankType = 2;
    for (int k = 0; k < 4; ++k) t.levelMarkPositions[k] = k + 1;
    t.dn = 400;
    t.roughness = 1.5;
    platform::SetFixedText(t.material, "beton");
    points.push_back(t);
  }
  SortManholes(points);
  // Crossings, sleeves, dimensions, labels, reinstatement.
  for (int i = 0; i < 100; ++i) {
    auto c = ZeroRecord<SKLADBA_KRIZENI>();
    c.station = 13.0 + 29.7 * i;
    platform::SetFixedText(c.level, "T-1.500");
    platform::SetFixedText(c.text, i % 2 ? "Plynovod" : "Vodovod");
    platform::SetFixedText(c.diameterPrefix, "DN");
    c.shape = i % 8;
    c.dn = 150 + 50 * (i % 5);
    c.height = 300;
    c.markPosition = i % 9;
    c.tableMark = i % 4 == 0 ? u'X' : 0;
    c.protectionZone = 500;
    s.crossings->push_back(c);
  }
  for (int i = 0; i < 20; ++i) {
    auto c = ZeroRecord<SKLADBA_CHRANICKA>();
    c.station = 40.0 + 150.0 * i;
    c.length = 12.0;
    c.dn = 600;
    c.kind = u'C';
    platform::SetFixedText(c.text, "chránička");
    s.sleeves->push_back(c);
  }
  for (int r = 0; r < 5; ++r) {
    auto run = ZeroRecord<SKLADBA_SOUBEH>();
    platform::SetFixedText(run.name, platform::StrFormat("Souběh %d", r + 1));
    run.show = u'X';
    for (int k = 0; k < SKLADBA_SOUBEH::kMaxVertices; ++k) {
      run.vertices[k].station = 600.0 * r + 6.0 * k;
      run.vertices[k].level = 246.0 + 2.0 * std::sin(run.vertices[k].station / 230.0) + 0.008 * run.vertices[k].station;
      run.vertices[k].markPosition = k % 9;
      run.vertices[k].dn = 200;
    }
    s.parallels->push_back(run);
  }
  for (int i = 0; i < 30; ++i) {
    auto d = ZeroRecord<SKLADBA_KOTA_V>();
    d.stationFrom = 100.0 * i;
    d.stationTo = 100.0 * i + 60.0;
    d.verticalPosition = 100;
    d.font = i % 2 ? u'N' : u'V';
    platform::SetFixedText(d.text, "úsek");
    s.hdims->push_back(d);
  }
  for (int i = 0; i < 50; ++i) {
    auto d = ZeroRecord<SKLADBA_KOTA_S>();
    d.station = 25.0 + 60.0 * i;
    d.upperLevel = 250.0;
    d.lowerLevel = 247.0;
    d.type = i % 6;
    d.font = u'N';
    s.vdims->push_back(d);
    auto l = ZeroRecord<SKLADBA_POPIS>();
    l.station = 35.0 + 60.0 * i;
    platform::SetFixedText(l.level, "T+0.500");
    platform::SetFixedText(l.text, "sloup");
    l.markPosition = i % 9;
    s.labels->push_back(l);
  }
  for (int i = 0; i < 30; ++i) {
    auto z = ZeroRecord<SKLADBA_ZP_POVRCH>();
    z.stationFrom = 100.0 * i + 10.0;
    z.stationTo = 100.0 * i + 60.0;
    z.thicknessStart = 0.5;
    z.thicknessEnd = 0.6;
    z.startLine = 'T';
    platform::SetFixedText(z.text, "asfalt");
    z.hatch = 1 + i % 3;
    z.hatchAngle = 45.0;
    z.hatchDensity = 2.0;
    s.reinstatements->push_back(z);
  }
  // Branch sewers joined at every other manhole: the trunk draws their ellipses and marks.
  std::vector<int> joins;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].kind == KIND_MANHOLE && i > 0 && i % 8 == 0) joins.push_back(static_cast<int>(i));
  for (std::size_t k = 0; k < joins.size() && k < 40; ++k) {
    auto& junction = points[static_cast<std::size_t>(joins[k])];
    junction.ellipseFlags[1] = u'X';
    junction.indexes[1] = 9 + static_cast<int>(k % 4);
    SKLADBA_STOKY_SCHEMA b;
    theApp.InitSewerRecord(b);
    b.parentSewer = 0;
    b.parentPoint = joins[k];
    b.selected = 0;
    platform::SetFixedText(b.name, platform::StrFormat("Větev %d", static_cast<int>(k + 1)));
    auto first = junction;
    first.station = 0.0;
    first.outflowLevel = junction.outflowLevel + 0.3;
    platform::SetFixedText(first.angle, "90");
    auto last = ZeroRecord<SKLADBA_SACHTA>();
    last.kind = KIND_MANHOLE;
    last.station = 40.0;
    last.outflowLevel = first.outflowLevel + 0.4;
    last.diameter = 1000;
    last.dn = 250;
    platform::SetFixedText(last.name, "V");
    *b.points = {first, last};
    theApp.m_sewers.push_back(b);
  }
}
