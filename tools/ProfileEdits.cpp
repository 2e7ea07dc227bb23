#include "tools/ProfileEdits.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/InterchangeFormat.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/ProfileView.h"
#include "tools/SectionEdits.h"

namespace {

std::string Fixed3(double v) { return platform::StrFormat("%.3f", v); }

bool ValidIndex(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// The typed numbers of a dialog's fields, every one read before any is taken, so that a refusal
// (with its message) leaves the values as they were.
bool ReadNumbers(std::initializer_list<std::pair<const std::string*, double*>> fields) {
  std::vector<double> values;
  for (const auto& field : fields) {
    double v = 0.0;
    if (!ReadTypedNumber(*field.first, v)) return false;
    values.push_back(v);
  }
  std::size_t k = 0;
  for (const auto& field : fields) *field.second = values[k++];
  return true;
}

// The selected sewer, with its message (shown with the panels out of the way) when there is none.
bool SelectedSewer(SKLADBA_STOKY_SCHEMA& sewer, int& index) {
  return theApp.WithPanelsHidden([&] { return theApp.GetSelectedSewer(sewer, index); });
}

// The manhole-bottom spinners of the profile stand beside the points by their stations: they are
// taken away while the stationing moves and made again afterwards, on every way out.
class SpinnersAway {
 public:
  SpinnersAway() : view_(g_spinnerMode ? theApp.m_pProfileView : nullptr) {
    if (view_) view_->DestroyBottomSpinners();
  }
  ~SpinnersAway() {
    if (view_ && g_spinnerMode) view_->CreateBottomSpinners();
  }
  SpinnersAway(const SpinnersAway&) = delete;
  SpinnersAway& operator=(const SpinnersAway&) = delete;

 private:
  CZelvarView* view_;
};

bool LineTicked(char16_t line, LineChoice lines) {
  switch (line) {
    case u'T': return lines.terrain;
    case u'H': return lines.htu;
    case u'U': return lines.ut;
    default: return false;
  }
}

// The HTU or UT stretch each route point lies in (from its 'Z' mark to the next 'K' mark, both
// included), numbered from 0; -1 outside every stretch.
std::vector<int> StretchIds(const CArray<SKLADBA_TRASA>& route, char16_t SKLADBA_TRASA::*mark) {
  std::vector<int> ids(route.size(), -1);
  int current = -1, next = 0;
  for (std::size_t i = 0; i < route.size(); ++i) {
    const char16_t m = route[i].*mark;
    if (m == u'Z') current = next++;
    ids[i] = current;
    if (m == u'K') current = -1;
  }
  return ids;
}

// The stretch of a route point that took its line anew over the range of an edit.
constexpr int kNewLine = -2;

// A line's stretches marked anew after an edit over a range. `stretch` tells for each route point
// the stretch it was in before (StretchIds), or kNewLine; `on` whether it carries the line now;
// `touched` the stretches that reached into the range. Every run of neighbouring points that carry
// the line and were in one stretch (a point with kNewLine joins the touched stretches on either
// side) becomes one whole stretch, 'Z' on its first point and 'K' on its last; a point alone gets
// no mark. The stretches the range did not touch keep their marks.
void MarkStretches(CArray<SKLADBA_TRASA>& route, char16_t SKLADBA_TRASA::*mark, const std::vector<int>& stretch,
                   const std::vector<bool>& on, const std::set<int>& touched) {
  const auto affected = [&](std::size_t i) { return stretch[i] == kNewLine || touched.count(stretch[i]) > 0; };
  const auto together = [&](std::size_t a, std::size_t b) {
    return stretch[a] == stretch[b] || (affected(a) && affected(b) && (stretch[a] == kNewLine || stretch[b] == kNewLine));
  };
  for (std::size_t i = 0; i < route.size(); ++i)
    if (affected(i)) route[i].*mark = 0;
  std::size_t i = 0;
  while (i < route.size()) {
    if (!on[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    bool marked = affected(i);
    while (j + 1 < route.size() && on[j + 1] && together(j, j + 1)) marked = affected(++j) || marked;
    if (marked && j > i) {
      route[i].*mark = u'Z';
      route[j].*mark = u'K';
    }
    i = j + 1;
  }
}

// The HTU and UT stretch of every route point, and the stretches that reach into [from, to].
struct RouteStretches {
  std::vector<int> htu, ut;
  std::set<int> htuTouched, utTouched;
};
RouteStretches StretchesAround(const CArray<SKLADBA_TRASA>& route, double from, double to) {
  RouteStretches out{StretchIds(route, &SKLADBA_TRASA::htuMark), StretchIds(route, &SKLADBA_TRASA::utMark), {}, {}};
  for (std::size_t i = 0; i < route.size(); ++i) {
    if (route[i].station < from || route[i].station > to) continue;
    if (out.htu[i] >= 0) out.htuTouched.insert(out.htu[i]);
    if (out.ut[i] >= 0) out.utTouched.insert(out.ut[i]);
  }
  return out;
}

// The record of sewer `sewer` (a copy sharing its lists), or false when there is none with lists.
bool SewerAt(const SewerArray& sewers, int sewer, SKLADBA_STOKY_SCHEMA& record) {
  if (!ValidIndex(sewer, sewers.size()) || !sewers[static_cast<std::size_t>(sewer)].HasLists()) return false;
  record = sewers[static_cast<std::size_t>(sewer)];
  return true;
}

}  // namespace

// The end of every command that changed the model: one undo step, every window refreshed, the
// profile rebuilt.
void FinishEdit() {
  CZelvarDoc::ModelChanged(nullptr);
  if (platform::IsWindow(theApp.m_pView))
    platform::SendMessage(theApp.m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
}

// ---------------------------------------------------------------- dialogs

bool CPosunV::OnOK() { return ReadNumbers({{&m_fromText, &m_from}, {&m_shiftText, &m_shift}}); }

bool CVypustitUsek::OnOK() { return ReadNumbers({{&m_fromText, &m_from}, {&m_toText, &m_to}}); }

void CPosunS::OnInitDialog() {
  m_points.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewerQuiet(sewer, s) || !sewer.points) return;
  for (const auto& p : *sewer.points)
    m_points.push_back({Fixed3(p.station), platform::FixedTextUtf8(p.name), p.station != kNoStation});
}

void CPosunS::TakeStation(int index, std::string& text) {
  if (!ValidIndex(index, m_points.size())) return;
  const auto& point = m_points[static_cast<std::size_t>(index)];
  if (!point.hasStation) {
    platform::MessageBox("Tato šachta nemá zadané staničení");
    return;
  }
  text = point.station;
}

void CPosunS::OnSelectFromManhole(int index) {
  m_fromManhole = index;
  TakeStation(index, m_fromText);
}

void CPosunS::OnSelectToManhole(int index) {
  m_toManhole = index;
  TakeStation(index, m_toText);
}

bool CPosunS::OnOK() {
  return ReadNumbers({{&m_fromText, &m_from}, {&m_toText, &m_to}, {&m_shiftText, &m_shift}});
}

void COdDoDlg::OnInitDialog() {
  m_stations.clear();
  m_names.clear();
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s) || !sewer.points) return;
  for (const auto& p : *sewer.points) {
    if (p.station == kNoStation) continue;
    m_stations.push_back(Fixed3(p.station));
    m_names.push_back(platform::FixedTextUtf8(p.name));
  }
}

void COdDoDlg::OnSelectFrom(int index) {
  if (!ValidIndex(index, m_stations.size())) return;
  m_fromIndex = index;
  m_from = m_stations[static_cast<std::size_t>(index)];
}

void COdDoDlg::OnSelectTo(int index) {
  if (!ValidIndex(index, m_stations.size())) return;
  m_toIndex = index;
  m_to = m_stations[static_cast<std::size_t>(index)];
}

void COdDoDlg::OnWholeSewer() {
  if (m_stations.empty()) return;
  OnSelectFrom(0);
  OnSelectTo(static_cast<int>(m_stations.size()) - 1);
}

bool CVypustitLinii::OnOK() { return ReadNumbers({{&m_range.m_from, &m_from}, {&m_range.m_to, &m_to}}); }

bool CNacistLinii::OnOK() {
  return ReadNumbers({{&m_range.m_from, &m_from}, {&m_range.m_to, &m_to}, {&m_originText, &m_origin}});
}

// ---------------------------------------------------------------- model edits

void ShiftLevels(SewerArray& sewers, int sewer, double from, double to, double dh, LineChoice lines, bool pipe) {
  SKLADBA_STOKY_SCHEMA record;
  if (!SewerAt(sewers, sewer, record)) return;
  const double low = from - kSectionTolerance, high = to + kSectionTolerance;
  const auto inRange = [&](double s) { return low <= s && s <= high; };
  for (auto& r : *record.route) {
    if (!inRange(r.station)) continue;
    for (auto [ticked, level] : {std::pair{lines.terrain, &r.terrain}, {lines.htu, &r.htu}, {lines.ut, &r.ut}})
      if (ticked && *level != 0.0) *level += dh;
  }
  if (pipe) {
    for (auto& p : *record.points) {
      if (p.station == kNoStation) continue;
      const bool start = std::fabs(p.station - from) <= kSectionTolerance;
      const bool end = std::fabs(p.station - to) <= kSectionTolerance;
      if (start && p.outflowLevel != 0.0) p.inflowLevel = (p.inflowLevel != 0.0 ? p.inflowLevel : p.outflowLevel) + dh;
      if (end && p.outflowLevel != 0.0) {
        if (p.inflowLevel == 0.0) p.inflowLevel = p.outflowLevel;
        p.outflowLevel += dh;
      }
      if (p.station > from + kSectionTolerance && p.station < to - kSectionTolerance) {
        if (p.outflowLevel != 0.0) p.outflowLevel += dh;
        if (p.inflowLevel != 0.0) p.inflowLevel += dh;
      }
    }
  }
  // The cover levels of the manholes in the range, in every sewer that shares them: an altitude
  // moves with its line; a rise over a line follows the line by itself.
  std::set<std::pair<int, int>> done;
  CArray<SKLADBA_ZAVISLOST> sharing;
  for (int i = 0; i < static_cast<int>(record.points->size()); ++i) {
    if (!inRange((*record.points)[static_cast<std::size_t>(i)].station)) continue;
    CZelvarApp::CollectSewersAtManhole(sewers, i, sewer, sharing);
    for (const auto& at : sharing) {
      if (!done.insert({at.sewer, at.point}).second || !ValidIndex(at.sewer, sewers.size())) continue;
      const auto& points = sewers[static_cast<std::size_t>(at.sewer)].points;
      if (!points || !ValidIndex(at.point, points->size())) continue;
      SKLADBA_SACHTA& p = (*points)[static_cast<std::size_t>(at.point)];
      const std::string text = platform::Trim(platform::FixedTextUtf8(p.coverLevel));
      if (text.empty() || text[0] == '+' || text[0] == '-' || !LineTicked(p.elevationLine, lines)) continue;
      // Read as every typed level is read: "245,50" is 245.5.
      double cover = 0.0;
      if (!ParseTypedNumber(text, cover)) continue;
      platform::SetFixedText(p.coverLevel, Fixed3(cover + dh));
    }
  }
}

void ClearLines(SewerArray& sewers, int sewer, double from, double to, LineChoice lines) {
  SKLADBA_STOKY_SCHEMA record;
  if (!SewerAt(sewers, sewer, record)) return;
  const auto inRange = [&](double s) { return from <= s && s <= to; };
  auto& route = *record.route;
  const RouteStretches before = StretchesAround(route, from, to);
  CArray<SKLADBA_TRASA> kept;
  std::vector<int> keptHtu, keptUt;
  std::vector<bool> htuOn, utOn;
  for (std::size_t i = 0; i < route.size(); ++i) {
    SKLADBA_TRASA r = route[i];
    const bool ends = i == 0 || i + 1 == route.size();
    const bool clears = inRange(r.station) && !(lines.terrain && ends);
    if (clears && (lines.terrain || lines.htu || lines.ut)) {
      const bool keepsLine =
          (!lines.terrain && r.terrain != 0.0) || (!lines.htu && r.htu != 0.0) || (!lines.ut && r.ut != 0.0);
      if (!keepsLine) continue;
      if (lines.terrain) r.terrain = 0.0;
      if (lines.htu) r.htu = 0.0, r.htuMark = 0;
      if (lines.ut) r.ut = 0.0, r.utMark = 0;
    }
    kept.push_back(r);
    keptHtu.push_back(before.htu[i]);
    keptUt.push_back(before.ut[i]);
    htuOn.push_back(before.htu[i] >= 0 && !(clears && lines.htu));
    utOn.push_back(before.ut[i] >= 0 && !(clears && lines.ut));
  }
  MarkStretches(kept, &SKLADBA_TRASA::htuMark, keptHtu, htuOn, before.htuTouched);
  MarkStretches(kept, &SKLADBA_TRASA::utMark, keptUt, utOn, before.utTouched);
  route = std::move(kept);
  // The sewers joined in the range start with the same terrain.
  std::vector<int> joined;
  for (int i = 0; i < static_cast<int>(record.points->size()); ++i) {
    if (!inRange((*record.points)[static_cast<std::size_t>(i)].station)) continue;
    CZelvarApp::CollectChildSewers(sewers, sewer, i, joined);
    for (int j : joined) {
      auto& childRoute = sewers[static_cast<std::size_t>(j)].route;
      if (!childRoute || childRoute->empty()) continue;
      SKLADBA_TRASA& first = childRoute->front();
      if (lines.terrain) first.terrain = 0.0;
      if (lines.htu) first.htu = 0.0;
      if (lines.ut) first.ut = 0.0;
    }
  }
}

void LoadLines(SewerArray& sewers, int sewer, const CArray<SKLADBA_TRASA>& rows, double from, double to,
               LineChoice lines, double origin) {
  SKLADBA_STOKY_SCHEMA record;
  if (!SewerAt(sewers, sewer, record)) return;
  const auto inRange = [&](double s) { return from <= s && s <= to; };
  auto& route = *record.route;
  const RouteStretches before = StretchesAround(route, from, to);
  const auto take = [&](SKLADBA_TRASA& point, const SKLADBA_TRASA& row) {
    if (lines.terrain) point.terrain = row.terrain;
    if (lines.htu) point.htu = row.htu;
    if (lines.ut) point.ut = row.ut;
  };
  // Each route point with the stretches it belongs to.
  struct Entry {
    SKLADBA_TRASA point;
    int htu, ut;
  };
  std::vector<Entry> entries;
  std::vector<bool> used(rows.size(), false);
  for (std::size_t i = 0; i < route.size(); ++i) {
    Entry e{route[i], before.htu[i], before.ut[i]};
    if (inRange(e.point.station)) {
      for (std::size_t k = 0; k < rows.size(); ++k) {
        if (used[k] || std::fabs(rows[k].station + origin - e.point.station) >= 0.0001) continue;
        take(e.point, rows[k]);
        used[k] = true;
      }
      if (lines.htu) e.htu = kNewLine;
      if (lines.ut) e.ut = kNewLine;
    }
    entries.push_back(e);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const double station = rows[k].station + origin;
    if (used[k] || !inRange(station)) continue;
    auto point = ZeroRecord<SKLADBA_TRASA>();
    point.station = station;
    point.y = rows[k].y;
    point.x = rows[k].x;
    point.z = rows[k].z;
    take(point, rows[k]);
    entries.push_back({point, lines.htu ? kNewLine : -1, lines.ut ? kNewLine : -1});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.point.station < b.point.station; });
  route.clear();
  std::vector<int> htu, ut;
  std::vector<bool> htuOn, utOn;
  for (const Entry& e : entries) {
    route.push_back(e.point);
    htu.push_back(e.htu);
    ut.push_back(e.ut);
    htuOn.push_back(e.htu == kNewLine ? e.point.htu != 0.0 : e.htu >= 0);
    utOn.push_back(e.ut == kNewLine ? e.point.ut != 0.0 : e.ut >= 0);
  }
  if (lines.htu) MarkStretches(route, &SKLADBA_TRASA::htuMark, htu, htuOn, before.htuTouched);
  if (lines.ut) MarkStretches(route, &SKLADBA_TRASA::utMark, ut, utOn, before.utTouched);
}

// ---------------------------------------------------------------- the commands

bool OnPosunVodorovne() {
  CPosunV dlg;
  if (!DoModal(dlg)) return false;
  SpinnersAway spinners;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!SelectedSewer(sewer, s)) return false;
  // Moving back covers the stretch before `from`: it goes first, the point at `from` stays.
  if (dlg.m_shift < 0.0 &&
      !DeleteSection(dlg.m_from + dlg.m_shift - kSectionTolerance, dlg.m_from - kSectionTolerance))
    return false;
  if (!theApp.GetSelectedSewerQuiet(sewer, s)) return false;
  ShiftStationing(sewer, dlg.m_shift, dlg.m_from);
  FinishEdit();
  return true;
}

bool OnVypustitUsek() {
  CVypustitUsek dlg;
  if (!DoModal(dlg)) return false;
  if (!DeleteSection(dlg.m_from - kSectionTolerance, dlg.m_to + kSectionTolerance)) return false;
  FinishEdit();
  return true;
}

bool OnPosunSvisle() {
  CPosunS dlg;
  if (!DoModal(dlg)) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!SelectedSewer(sewer, s)) return false;
  ShiftLevels(theApp.m_sewers, s, dlg.m_from, dlg.m_to, dlg.m_shift, {dlg.m_terrain, dlg.m_htu, dlg.m_ut}, dlg.m_pipe);
  FinishEdit();
  return true;
}

bool OnButtonvypustitLinii() {
  CVypustitLinii dlg;
  const bool ok = theApp.WithPanelsHidden([&] {
    theApp.AskSaveDocument();
    return DoModal(dlg);
  });
  if (!ok) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!SelectedSewer(sewer, s)) return false;
  ClearLines(theApp.m_sewers, s, dlg.m_from, dlg.m_to, {dlg.m_terrain, dlg.m_htu, dlg.m_ut});
  FinishEdit();
  return true;
}

bool OnButtonNacistLinii() {
  platform::FileDialogRequest request;
  request.open = true;
  request.filter = "Soubory qex (*.qex5zvr)|*.qex5zvr||";
  request.defaultExtension = "qex5zvr";
  request.initialPath = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*.qex5zvr");
  const auto path = theApp.WithPanelsHidden([&] {
    theApp.AskSaveDocument();
    return platform::host().FileDialog(request);
  });
  if (!path) return false;
  InterchangeContent file;
  if (!theApp.WithPanelsHidden([&] { return LoadInterchangeFile(*path, InterchangeKind::Sewer, file, kSectionRoute); }))
    return false;
  const CArray<SKLADBA_TRASA>& rows = *file.lists.route;
  CNacistLinii dlg;
  if (!theApp.WithPanelsHidden([&] { return DoModal(dlg); })) return false;
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!SelectedSewer(sewer, s) || sewer.route->empty()) return false;
  LoadLines(theApp.m_sewers, s, rows, dlg.m_from, dlg.m_to, {dlg.m_terrain, dlg.m_htu, dlg.m_ut}, dlg.m_origin);
  FinishEdit();
  return true;
}

bool OnZrcadlit() {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!SelectedSewer(sewer, s)) return false;
  const char* refusal = nullptr;
  if (s != 0)
    refusal = "Zrcadlit jde pouze kmenová stoka,\nnapř. právě importovaná do nového dokumentu.";
  else if (!CZelvarApp::CanMirrorSewer(theApp.m_sewers, s))
    refusal = "Zrcadlit jde pouze kmenová stoka, která nemá\npřipojené další (naplněné) stoky.";
  if (refusal) {
    theApp.WithPanelsHidden(
        [&] { return platform::MessageBox(refusal, "Varování", platform::MB_OK | platform::MB_ICONINFORMATION); });
    return false;
  }
  theApp.MirrorSewer(sewer);
  FinishEdit();
  return true;
}
