#include "app/SewerTree.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/Messages.h"
#include "platform/Host.h"

namespace {

bool ValidSewer(const SewerArray& sewers, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < sewers.size();
}

std::size_t PointCount(const SKLADBA_STOKY_SCHEMA& sewer) { return sewer.points ? sewer.points->size() : 0; }

bool HasLink(const SKLADBA_STOKY_SCHEMA& sewer, int parentSewer, int parentPoint) {
  return sewer.parentSewer == parentSewer && sewer.parentPoint == parentPoint;
}

}  // namespace

// ---------------------------------------------------------------- links and searches

bool CZelvarApp::GetParentLinks(const SewerArray& sewers, int sewer, int& parentSewer, int& parentPoint) {
  if (!ValidSewer(sewers, sewer)) {
    platform::AfxMessageBox("Chyba ve schematu 1");
    return false;
  }
  const auto& record = sewers[static_cast<std::size_t>(sewer)];
  parentSewer = record.parentSewer;
  parentPoint = record.parentPoint;
  if (parentSewer == -1 || parentPoint == -1) return false;
  // A link that names no sewer or no point of it is damaged: nobody may follow it.
  if (!ValidSewer(sewers, parentSewer) || parentPoint < 0) return false;
  return static_cast<std::size_t>(parentPoint) < PointCount(sewers[static_cast<std::size_t>(parentSewer)]);
}

bool CZelvarApp::FindSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int& found) {
  return FindNextSewerByParent(sewers, parentSewer, parentPoint, -1, found);
}

bool CZelvarApp::FindNextSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int after,
                                       int& found) {
  const int count = static_cast<int>(sewers.size());
  for (int i = std::max(after + 1, 0); i < count; ++i) {
    if (HasLink(sewers[static_cast<std::size_t>(i)], parentSewer, parentPoint)) {
      found = i;
      return true;
    }
  }
  return false;
}

bool CZelvarApp::FindPrevSewerByParent(const SewerArray& sewers, int parentSewer, int parentPoint, int before,
                                       int& found) {
  for (int i = static_cast<int>(sewers.size()) - 1; i >= 0; --i) {
    if (i < before && HasLink(sewers[static_cast<std::size_t>(i)], parentSewer, parentPoint)) {
      found = i;
      return true;
    }
  }
  return false;
}

bool CZelvarApp::FindPrevSewerOnSameSide(const SewerArray& sewers, int parentSewer, int parentPoint, int before,
                                         char16_t side, int& found) {
  for (int i = static_cast<int>(sewers.size()) - 1; i >= 0; --i) {
    const auto& s = sewers[static_cast<std::size_t>(i)];
    if (i < before && HasLink(s, parentSewer, parentPoint) && s.joinSide == side) {
      found = i;
      return true;
    }
  }
  return false;
}

bool CZelvarApp::CollectChildSewers(const SewerArray& sewers, int parentSewer, int parentPoint,
                                    std::vector<int>& out) {
  out.clear();
  int index = -1;
  if (!FindSewerByParent(sewers, parentSewer, parentPoint, index)) return false;
  do out.push_back(index);
  while (FindNextSewerByParent(sewers, parentSewer, parentPoint, index, index));
  return true;
}

bool CZelvarApp::CollectChildSewersOnSide(const SewerArray& sewers, int parentSewer, int parentPoint,
                                          std::vector<int>& out, char16_t side) {
  CollectChildSewers(sewers, parentSewer, parentPoint, out);
  out.erase(std::remove_if(out.begin(), out.end(),
                           [&](int i) { return sewers[static_cast<std::size_t>(i)].joinSide != side; }),
            out.end());
  return !out.empty();
}

void CZelvarApp::CollectSewersAtPoint(const SewerArray& sewers, int parentSewer, int parentPoint,
                                      std::vector<int>& out) {
  out.clear();
  for (std::size_t i = 0; i < sewers.size(); ++i)
    if (HasLink(sewers[i], parentSewer, parentPoint)) out.push_back(static_cast<int>(i));
}

bool CZelvarApp::HangsBelowJunction(const SewerArray& sewers, int sewer, int junctionSewer, int junctionPoint,
                                    char16_t side) {
  if (sewer == junctionSewer) return false;
  int current = sewer;
  // In a sound tree every step goes one level up, so there are fewer steps than sewers; more
  // steps mean the links form a cycle.
  for (std::size_t step = 0; step < sewers.size(); ++step) {
    int parentSewer = -1, parentPoint = -1;
    if (!GetParentLinks(sewers, current, parentSewer, parentPoint)) return false;
    if (parentSewer == junctionSewer && parentPoint == junctionPoint)
      return side == 0 || sewers[static_cast<std::size_t>(current)].joinSide == side;
    current = parentSewer;
    if (current <= 0) return false;
  }
  return false;
}

int CZelvarApp::CollectSewersBelowJunction(const SewerArray& sewers, int junctionSewer, int junctionPoint,
                                           std::vector<int>& out, char16_t side) {
  out.clear();
  for (int i = 1; i < static_cast<int>(sewers.size()); ++i)
    if (HangsBelowJunction(sewers, i, junctionSewer, junctionPoint, side)) out.push_back(i);
  return static_cast<int>(out.size());
}

platform::Window* CZelvarApp::GetActiveDrawingView() const {
  return platform::IsWindow(m_pSchemeView) ? m_pSchemeView : m_pView;
}

// ---------------------------------------------------------------- manholes

void CZelvarApp::CollectSewersAtManhole(const SewerArray& sewers, int point, int sewer,
                                        CArray<SKLADBA_ZAVISLOST>& out) {
  out.clear();
  if (!ValidSewer(sewers, sewer)) return;
  out.push_back({point, sewer});
  const int count = static_cast<int>(sewers.size());
  for (int i = 0; i < count; ++i)
    if (HasLink(sewers[static_cast<std::size_t>(i)], sewer, point)) out.push_back({0, i});
  if (sewer < 1 || point != 0) return;

  int parentSewer = -1, parentPoint = -1;
  if (!GetParentLinks(sewers, sewer, parentSewer, parentPoint)) return;
  // The parent's point goes first, then the siblings: the nearest lower ones downwards, then the
  // higher ones upwards.
  out.insert(out.begin(), {parentPoint, parentSewer});
  for (int i = sewer - 1; i >= 0; --i)
    if (HasLink(sewers[static_cast<std::size_t>(i)], parentSewer, parentPoint)) out.push_back({0, i});
  for (int i = sewer + 1; i < count; ++i)
    if (HasLink(sewers[static_cast<std::size_t>(i)], parentSewer, parentPoint)) out.push_back({0, i});
}

JunctionIndex::JunctionIndex(const SewerArray& sewers) : bySewer_(sewers.size()), points_(sewers.size()) {
  // Every link to a sewer of the model: (parent, point, child), then grouped by parent and point.
  struct Link {
    int parent, point, child;
  };
  std::vector<Link> links;
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    const auto& s = sewers[i];
    if (ValidSewer(sewers, s.parentSewer)) links.push_back({s.parentSewer, s.parentPoint, static_cast<int>(i)});
  }
  std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
    if (a.parent != b.parent) return a.parent < b.parent;
    if (a.point != b.point) return a.point < b.point;
    return a.child < b.child;
  });
  children_.reserve(links.size());
  for (const Link& l : links) {
    auto& junctions = bySewer_[static_cast<std::size_t>(l.parent)];
    if (junctions.empty() || junctions.back().point != l.point) {
      junctions.push_back({l.point, static_cast<int>(children_.size()), 0});
      points_[static_cast<std::size_t>(l.parent)].push_back(l.point);
    }
    ++junctions.back().count;
    children_.push_back(l.child);
  }
}

std::span<const int> JunctionIndex::ChildrenAt(int sewer, int point) const {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= bySewer_.size()) return {};
  const auto& junctions = bySewer_[static_cast<std::size_t>(sewer)];
  const auto it = std::lower_bound(junctions.begin(), junctions.end(), point,
                                   [](const Junction& j, int p) { return j.point < p; });
  if (it == junctions.end() || it->point != point) return {};
  return {children_.data() + it->first, static_cast<std::size_t>(it->count)};
}

std::span<const int> JunctionIndex::JunctionPoints(int sewer) const {
  if (sewer < 0 || static_cast<std::size_t>(sewer) >= points_.size()) return {};
  return points_[static_cast<std::size_t>(sewer)];
}

void CollectSewersAtManhole(const SewerArray& sewers, const JunctionIndex& index, int point, int sewer,
                            CArray<SKLADBA_ZAVISLOST>& out) {
  out.clear();
  if (!ValidSewer(sewers, sewer)) return;
  out.push_back({point, sewer});
  for (int child : index.ChildrenAt(sewer, point)) out.push_back({0, child});
  if (sewer < 1 || point != 0) return;
  int parentSewer = -1, parentPoint = -1;
  if (!CZelvarApp::GetParentLinks(sewers, sewer, parentSewer, parentPoint)) return;
  out.insert(out.begin(), {parentPoint, parentSewer});
  const std::span<const int> siblings = index.ChildrenAt(parentSewer, parentPoint);
  // The siblings: the nearest lower ones downwards, then the higher ones upwards.
  const auto split = std::lower_bound(siblings.begin(), siblings.end(), sewer);
  for (auto it = split; it != siblings.begin();) {
    --it;
    out.push_back({0, *it});
  }
  for (auto it = split; it != siblings.end(); ++it)
    if (*it != sewer) out.push_back({0, *it});
}

void CZelvarApp::BuildManholeDependencyLists(const SewerArray& sewers, ManholeDependencyLists& out, int sewer) {
  FreeManholeDependencyLists(out);
  if (!ValidSewer(sewers, sewer) || !sewers[static_cast<std::size_t>(sewer)].points) return;
  const auto& points = *sewers[static_cast<std::size_t>(sewer)].points;
  for (std::size_t j = 0; j < points.size(); ++j) {
    if (points[j].kind == KIND_CONNECTION || points[j].type == 4) continue;
    out.emplace_back();
    CollectSewersAtManhole(sewers, static_cast<int>(j), sewer, out.back());
  }
}

void CZelvarApp::FreeManholeDependencyLists(ManholeDependencyLists& lists) { lists.clear(); }

void CZelvarApp::CollectManholeConnections(int point, int sewer, CArray<SKLADBA_ZAVISLE_PRIPOJKY>& out) {
  out.clear();
  if (!ValidSewer(m_sewers, sewer) || !m_sewers[static_cast<std::size_t>(sewer)].points) return;
  const CArray<SKLADBA_SACHTA>& points = *m_sewers[static_cast<std::size_t>(sewer)].points;
  if (point < 0 || static_cast<std::size_t>(point) >= points.size()) return;
  const double c = points[static_cast<std::size_t>(point)].station;
  for (const auto& p : points) {
    const double r = p.diameter * 0.0005;
    if (!(c - r < p.station && p.station < c + r) || p.station == c) continue;
    SKLADBA_ZAVISLE_PRIPOJKY entry;
    if (p.connectionInflowLevel != 0.0) {
      entry.inflowLevel = p.connectionInflowLevel;
    } else {
      double level = 0.0;
      if (InterpolateLevel(sewer, u'P', p.station, level)) entry.inflowLevel = level + p.inflowHeight * 0.001;
    }
    entry.dn = p.connectionDn;
    entry.angle = p.directionAngle;
    if (entry.angle == 0.0) entry.angle = p.connectionType == 1 ? 270.0 : p.connectionType == 2 ? 90.0 : 0.0;
    out.push_back(entry);
  }
}

// ---------------------------------------------------------------- changes of the tree

bool CZelvarApp::RemoveSewer(SewerArray& sewers, int index) {
  if (!ValidSewer(sewers, index)) return false;
  FreeSewerSubArrays(sewers[static_cast<std::size_t>(index)]);
  sewers.erase(sewers.begin() + index);
  // A sewer that hung on it has lost its parent (a state the project file keeps and the scheme's
  // check reports); it is never moved onto another sewer.
  LowerParentLinksAfterRemoval(sewers, index);
  return true;
}

void CZelvarApp::CollectBranch(const SewerArray& sewers, int sewer, std::vector<int>& out, int firstPoint) {
  out.clear();
  if (!ValidSewer(sewers, sewer)) return;
  const int points = static_cast<int>(PointCount(sewers[static_cast<std::size_t>(sewer)]));
  std::vector<char> taken(sewers.size(), 0);
  std::vector<int> below;
  for (int p = std::max(0, firstPoint); p < points; ++p) {
    CollectSewersBelowJunction(sewers, sewer, p, below);
    for (int i : below) taken[static_cast<std::size_t>(i)] = 1;
  }
  for (std::size_t i = 0; i < sewers.size(); ++i)
    if (taken[i] && static_cast<int>(i) != sewer) out.push_back(static_cast<int>(i));
}

bool CZelvarApp::DeleteSewerBranch(int sewer) {
  if (sewer <= 0 || !ValidSewer(m_sewers, sewer)) return false;
  std::vector<int> branch;
  CollectBranch(m_sewers, sewer, branch, 1);
  branch.push_back(sewer);
  int parent = m_sewers[static_cast<std::size_t>(sewer)].parentSewer;
  const int parentPoint = m_sewers[static_cast<std::size_t>(sewer)].parentPoint;
  const bool validParent = ValidSewer(m_sewers, parent) &&
                           std::find(branch.begin(), branch.end(), parent) == branch.end();
  // Its first point is the parent's manhole: the sewers joined there stay on that manhole.
  if (validParent)
    for (auto& s : m_sewers)
      if (s.parentSewer == sewer && s.parentPoint == 0) {
        s.parentSewer = parent;
        s.parentPoint = parentPoint;
      }
  // From the highest index down: each removal leaves the indexes still to go as they are.
  std::sort(branch.begin(), branch.end(), std::greater<>());
  for (int i : branch) RemoveSewer(m_sewers, i);
  for (auto& s : m_sewers) s.selected = 0;
  if (validParent) {
    parent -= static_cast<int>(std::count_if(branch.begin(), branch.end(), [&](int i) { return i < parent; }));
    m_sewers[static_cast<std::size_t>(parent)].selected = 1;
  } else if (!m_sewers.empty()) {
    m_sewers.front().selected = 1;   // one sewer is always selected
  }
  return true;
}

bool CZelvarApp::DeleteSewerSelectParent(int index) {
  if (index <= 0 || !ValidSewer(m_sewers, index)) return false;
  int parent = m_sewers[static_cast<std::size_t>(index)].parentSewer;
  const bool validParent = ValidSewer(m_sewers, parent) && parent != index;
  RemoveSewer(m_sewers, index);
  if (parent > index) --parent;
  if (validParent) {
    for (auto& s : m_sewers) s.selected = 0;
    m_sewers[static_cast<std::size_t>(parent)].selected = 1;
  } else if (!m_sewers.empty() &&
             std::none_of(m_sewers.begin(), m_sewers.end(), [](const auto& s) { return s.selected != 0; })) {
    m_sewers.front().selected = 1;   // one sewer is always selected
  }
  return true;
}

bool CZelvarApp::DeleteSelectedObject(SewerArray& sewers) {
  SKLADBA_STOKY_SCHEMA selected;
  int s = -1;
  if (!GetSelectedSewer(sewers, selected, s)) return false;
  SKLADBA_STOKY_SCHEMA holder;
  int p = -1;
  if (!GetSelectedObject(sewers, holder, p)) return false;
  // The point is the selected sewer's own selected point; a selection in another sewer does not
  // name a point of this one.
  p = selected.selectedPoint;
  if (p < 0 || static_cast<std::size_t>(p) >= PointCount(selected)) return false;
  int hanging = -1;
  if (FindSewerByParent(sewers, s, p, hanging)) return false;   // it would move onto another point

  selected.points->erase(selected.points->begin() + p);
  for (auto& record : sewers) {
    record.selectedPoint = -1;
    if (record.parentSewer == s && record.parentPoint > p) --record.parentPoint;
  }
  return true;
}

void CZelvarApp::FixChildLinksAfterMove(int oldIndex, int newIndex, int sewer) {
  if (oldIndex == newIndex) return;
  for (auto& record : m_sewers) {
    if (record.parentSewer != sewer) continue;
    const int k = record.parentPoint;
    if (k == oldIndex) record.parentPoint = newIndex;
    else if (oldIndex < newIndex && k > oldIndex && k <= newIndex) record.parentPoint = k - 1;
    else if (newIndex < oldIndex && k >= newIndex && k < oldIndex) record.parentPoint = k + 1;
  }
}

bool CZelvarApp::StepTowardsOutlet(CArray<SKLADBA_ZDP>& walk) {
  if (walk.empty()) return false;
  // Every step goes to a parent, so a walk longer than the model means the links form a cycle.
  if (walk.size() > m_sewers.size()) return false;
  const int t = walk.back().sewer;
  const double x = walk.back().station;
  if (!ValidSewer(m_sewers, t)) return false;

  double level = 0.0;
  if (InterpolateLevel(t, u'P', x, level)) {
    walk.back().level = level;
    return false;
  }
  const auto& first = m_sewers[static_cast<std::size_t>(t)];
  if (PointCount(first) == 0) return false;
  const int32_t kind = first.points->front().kind;
  if (kind != KIND_MANHOLE && kind != KIND_TANK && kind != KIND_CONNECTION) return false;

  // Appends the step onto the junction of the current sewer; false when there is none.
  auto stepUp = [&](int current, int& parentSewer, const SKLADBA_SACHTA*& junction) {
    int parentPoint = -1;
    if (!GetParentLinks(m_sewers, current, parentSewer, parentPoint)) return false;
    junction = &(*m_sewers[static_cast<std::size_t>(parentSewer)].points)[static_cast<std::size_t>(parentPoint)];
    if (junction->station == kNoStation) return false;
    walk.push_back({parentSewer, junction->station, 0.0});
    return true;
  };

  int current = t;
  for (std::size_t step = 0; step < m_sewers.size() && walk.size() <= m_sewers.size(); ++step) {
    int parentSewer = -1;
    const SKLADBA_SACHTA* junction = nullptr;
    if (!stepUp(current, parentSewer, junction)) return false;
    if (kind == KIND_CONNECTION || junction->kind == KIND_CONNECTION) return true;
    current = parentSewer;
  }
  return false;
}
