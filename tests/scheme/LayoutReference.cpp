/*
 * Gives each sewer and object of theApp.m_sewers a column and row, then pixel squares and boxes.
 * LayoutScheme puts the settings in g, which the helpers read to tell the along direction from the
 * cross one. Straight-joined sewers are first folded into their parents in a copy, which is laid
 * out and written back through links kept in its objects; without such sewers the model is laid
 * out directly. Along positions follow from the parent links, cross lines from counting sewers,
 * and compaction then closes gaps. Cells must be final before the squares, and squares before the
 * boxes.
 */
#include "LayoutReference.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace scheme_reference {
namespace {

constexpr int U = kSchemeUnplaced;

SchemeSettings g;   // the settings of the running layout

// A missing object array counts as zero. Obj makes no such check, so callers keep its index below
// Count.
int Count(const SewerArray& a, int i) {
  const auto& s = a[static_cast<std::size_t>(i)];
  return s.points ? static_cast<int>(s.points->size()) : 0;
}
SKLADBA_SACHTA& Obj(SewerArray& a, int i, int k) { return (*a[static_cast<std::size_t>(i)].points)[static_cast<std::size_t>(k)]; }
SKLADBA_STOKY_SCHEMA& Rec(SewerArray& a, int i) { return a[static_cast<std::size_t>(i)]; }

// Along and cross of a sewer and of an object cell, by the orientation.
int& AlongOf(SKLADBA_STOKY_SCHEMA& s) { return g.horizontal ? s.schemeColumn : s.schemeRow; }
int& CrossOf(SKLADBA_STOKY_SCHEMA& s) { return g.horizontal ? s.schemeRow : s.schemeColumn; }
int& AlongOf(SKLADBA_SACHTA& o) { return g.horizontal ? o.schemeColumn : o.schemeRow; }
int& CrossOf(SKLADBA_SACHTA& o) { return g.horizontal ? o.schemeRow : o.schemeColumn; }

// The origin links of an object of the layout copy: +2212 origin sewer, +2216 merged sewer,
// +2220 origin object, +2224 merged object.
int Link(SKLADBA_SACHTA& o, int i) {
  int32_t v;
  std::memcpy(&v, o.reserved2212 + 4 * i, 4);
  return v;
}
void SetLink(SKLADBA_SACHTA& o, int i, int32_t v) { std::memcpy(o.reserved2212 + 4 * i, &v, 4); }
enum { ORIGIN_SEWER = 0, MERGED_SEWER = 1, ORIGIN_OBJECT = 2, MERGED_OBJECT = 3 };

bool ParentLinks(const SewerArray& a, int s, int& p, int& k) { return CZelvarApp::GetParentLinks(a, s, p, k); }

// ---------------------------------------------------------------- along positions

int GetStartColumn(SewerArray& a, int s) {
  // The root starts at 0. Any other sewer adds up the parent object indexes on its way to the
  // root: on object 3 of a sewer that hangs on object 2 of the root, the sum is 5.
  if (s == 0) return 0;
  const int n = static_cast<int>(a.size());
  int sum = 0, cur = s;
  for (int step = 0; step < n; ++step) {
    int p = -1, k = -1;
    if (!ParentLinks(a, cur, p, k)) break;
    sum += k;
    if (p == 0) break;
    cur = p;
  }
  // Object 0 shares the position of the junction, so the start is that of object 1, one further: 6
  // for a sum of 5. An 'L' or 'P' sewer with one object or none stays at the sum.
  if (Rec(a, s).joinSide == 0 || Count(a, s) >= 2) sum += 1;
  return sum;
}

void AssignStart(SewerArray& a) {
  for (int s = 0; s < static_cast<int>(a.size()); ++s) AlongOf(Rec(a, s)) = GetStartColumn(a, s);
}

// ---------------------------------------------------------------- cross placement

int CountHanging(const SewerArray& a, int q, int m, char16_t side) {
  int count = 0;
  for (int j = 1; j < static_cast<int>(a.size()); ++j)
    if (CZelvarApp::HangsBelowJunction(a, j, q, m, side)) ++count;
  return count;
}

// Lines to leave between a sewer and its parent. With one opposite-side sewer below its own
// junctions, no earlier neighbour and two same-side sewers below later junctions of the parent,
// the result is 1 + 1 + 0 + 2 = 4.
int Distance(SewerArray& a, int s) {
  const char16_t x = Rec(a, s).joinSide, y = x == u'L' ? u'P' : u'L';
  const int p = Rec(a, s).parentSewer, k = Rec(a, s).parentPoint;
  int n = 1;
  // Sewers on the opposite side are placed back towards the parent, so they need lines between the
  // two. Object 0 is left out because it is the junction with the parent.
  for (int m = 1; m < Count(a, s); ++m) n += CountHanging(a, s, m, y);
  int before = s, q = -1;
  while (CZelvarApp::FindPrevSewerOnSameSide(a, p, k, before, x, q)) {
    n += 1;
    for (int m = 1; m < Count(a, q); ++m) n += CountHanging(a, q, m, 0);
    before = q;
  }
  // This sewer runs along past the later junctions of its parent, so it must lie further out than
  // what hangs there on the same side.
  for (int m = k + 1; m < Count(a, p); ++m) n += CountHanging(a, p, m, x);
  return n;
}

// Places the sewers below the root's junctions on one side. Each round places the first listed
// sewer whose parent already has a line, then starts again from the head of the list, so parents
// come before children whatever their index order.
void Pass(SewerArray& a, char16_t side) {
  std::vector<int> list;
  for (int k = 0; k < Count(a, 0); ++k)
    for (int s = 1; s < static_cast<int>(a.size()); ++s)
      if (CZelvarApp::HangsBelowJunction(a, s, 0, k, side)) list.push_back(s);
  for (;;) {
    bool placed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const int s = list[i];
      int p = -1, k = -1;
      if (!ParentLinks(a, s, p, k) || CrossOf(Rec(a, p)) <= U) continue;
      const char16_t x = Rec(a, s).joinSide;
      if (x != u'L' && x != u'P') continue;
      const int n = Distance(a, s);
      const int parent = CrossOf(Rec(a, p));
      // The side has opposite signs in the two orientations. With the parent on 0 and a distance
      // of 3, an 'L' sewer gets row 3 when horizontal and column -3 when vertical.
      if (g.horizontal) CrossOf(Rec(a, s)) = x == u'L' ? parent + n : parent - n;
      else CrossOf(Rec(a, s)) = x == u'L' ? parent - n : parent + n;
      list.erase(list.begin() + static_cast<long>(i));
      placed = true;
      break;
    }
    if (!placed) break;
  }
}

// The line of a sewer's object 0, which is its parent's line, or its own when it has no parent
// links. Compaction also uses it to keep a sewer off its parent's line.
int GetJoinRow(SewerArray& a, int s) {
  int p = -1, k = -1;
  if (ParentLinks(a, s, p, k)) return CrossOf(Rec(a, p));
  return CrossOf(Rec(a, s));
}

void AssignObjectCells(SewerArray& a) {
  for (int i = 0; i < static_cast<int>(a.size()); ++i) {
    auto& s = Rec(a, i);
    for (int k = 0; k < Count(a, i); ++k) {
      auto& o = Obj(a, i, k);
      if (i == 0) {
        AlongOf(o) = AlongOf(s) + k;
        CrossOf(o) = CrossOf(s);
        continue;
      }
      CrossOf(o) = k >= 1 ? CrossOf(s) : GetJoinRow(a, i);
      // With start 6 and three objects the positions are 5, 6 and 7, the first on the junction. A
      // lone object of an 'L' or 'P' sewer takes the start itself.
      AlongOf(o) = (s.joinSide == 0 || Count(a, i) >= 2) ? AlongOf(s) - 1 + k : AlongOf(s);
    }
  }
}

// ---------------------------------------------------------------- compaction

bool IsRowOccupied(SewerArray& a, int s, int t, int from, int to) {
  // Tests whether another sewer on line t shares a position with from..to, both ends included.
  for (int j = 0; j < static_cast<int>(a.size()); ++j) {
    if (j == s || CrossOf(Rec(a, j)) != t) continue;
    const int c = Count(a, j);
    if (c == 0) continue;   // a sewer without objects blocks nothing (and ends nothing)
    const int b = AlongOf(Obj(a, j, c - 1));
    int first = AlongOf(Obj(a, j, c >= 2 ? 1 : 0));
    // The stretch from the junction counts too for a sewer of more than two objects or a child of
    // the moving one. Three objects at 5, 6, 7 block a mover on 3..5; two objects at 5, 6 normally
    // occupy only 6 and let it in.
    if (c > 2 || Rec(a, j).parentSewer == s) first -= 1;
    if (first <= to && from <= b) return true;
  }
  return false;
}

void Compaction(SewerArray& a, int pass, long long lo, long long hi) {
  const int n = static_cast<int>(a.size());
  bool moved = true;
  while (moved) {
    moved = false;
    for (int s = 1; s < n; ++s) {
      auto& r = Rec(a, s);
      const int c = Count(a, s);
      if (g.horizontal ? c < 2 : c < 1) continue;
      if (CrossOf(r) == U) continue;
      const int from = AlongOf(Obj(a, s, c >= 2 ? 1 : 0)), to = AlongOf(Obj(a, s, c - 1));
      const int cross = CrossOf(r);
      int t = 0;
      if (pass == 1) {
        if (cross > 0) t = cross - 1;
        else if (cross < 0) t = cross + 1;
      } else {
        if (r.joinSide == u'L') t = g.horizontal ? cross - 1 : cross + 1;
        else if (r.joinSide == u'P') t = g.horizontal ? cross + 1 : cross - 1;
      }
      // Zero means both no move and the root's line, so a sewer on 1 or -1 is not moved onto the
      // root and cannot step across it.
      if (t == 0) continue;
      // Pass 2 moves a sewer in one direction only, so these limits make the sweeps end even when
      // nothing else stands in its way.
      if (t < lo || t > hi) continue;
      if (GetJoinRow(a, s) == t) continue;
      if (IsRowOccupied(a, s, t, from, to)) continue;
      CrossOf(r) = t;
      moved = true;
    }
  }
}

void PlaceSewers(SewerArray& a) {
  const int n = static_cast<int>(a.size());
  CrossOf(Rec(a, 0)) = 0;
  for (int s = 1; s < n; ++s)
    if (Rec(a, s).joinSide != 0) CrossOf(Rec(a, s)) = U;
  Pass(a, u'L');
  Pass(a, u'P');
  // Compaction reads the along positions of the objects, so the cells are needed before it, and
  // again after it for the changed lines.
  AssignObjectCells(a);
  if (!g.noOptimisation) {
    int lo = 0, hi = 0;
    for (int s = 0; s < n; ++s)
      if (CrossOf(Rec(a, s)) != U) lo = std::min(lo, CrossOf(Rec(a, s))), hi = std::max(hi, CrossOf(Rec(a, s)));
    Compaction(a, 1, static_cast<long long>(lo) - n, static_cast<long long>(hi) + n);
    Compaction(a, 2, static_cast<long long>(lo) - n, static_cast<long long>(hi) + n);
    AssignObjectCells(a);
  }
  // Shifts the smallest line to 0: lines -3 to 4 become 0 to 7 and the root moves from 0 to 3.
  // Objects are tested apart from their sewer, since object 0 of an unplaced sewer can lie on a
  // placed parent's line.
  int smallest = 999999;
  for (int s = 0; s < n; ++s)
    if (CrossOf(Rec(a, s)) != U) smallest = std::min(smallest, CrossOf(Rec(a, s)));
  for (int s = 0; s < n; ++s) {
    if (CrossOf(Rec(a, s)) != U) CrossOf(Rec(a, s)) -= smallest;
    for (int k = 0; k < Count(a, s); ++k)
      if (CrossOf(Obj(a, s, k)) != U) CrossOf(Obj(a, s, k)) -= smallest;
  }
}

void LayOutArray(SewerArray& a) {
  AssignStart(a);
  PlaceSewers(a);
}

// ---------------------------------------------------------------- the layout copy

bool Mergeable(const SewerArray& a, int i) {
  // Parents out of range, a sewer that is its own parent and closed rings all give false. In a
  // ring of straight sewers the merge loop would pass the objects round for ever.
  const int n = static_cast<int>(a.size());
  int cur = i;
  for (int step = 0; step <= n; ++step) {
    const int p = a[static_cast<std::size_t>(cur)].parentSewer;
    if (p < 0 || p >= n || p == cur) return false;
    if (p == 0 || a[static_cast<std::size_t>(p)].joinSide != 0) return true;
    cur = p;
  }
  return false;
}

// Searches by origin links only, so an object that was folded into another and survives just in
// its merged links is not found.
bool FindObjectByLink(SewerArray& copy, int parentSewer, int parentObject, int& sewer, int& object) {
  for (int i = 0; i < static_cast<int>(copy.size()); ++i)
    for (int k = 0; k < Count(copy, i); ++k)
      if (Link(Obj(copy, i, k), ORIGIN_SEWER) == parentSewer && Link(Obj(copy, i, k), ORIGIN_OBJECT) == parentObject) {
        sewer = i;
        object = k;
        return true;
      }
  return false;
}

// Builds the copy in steps that depend on each other: tag every object with its model indexes,
// merge, erase the straight sewers, then renumber the parent links by those tags.
void SubstituteStraightJoins(SewerArray& model, SewerArray& copy) {
  const int n = static_cast<int>(model.size());
  for (int i = 0; i < n; ++i) {
    SKLADBA_STOKY_SCHEMA r;
    r.image() = model[static_cast<std::size_t>(i)].image();
    CZelvarApp::CreateSewerSubArrays(r);
    for (int k = 0; k < Count(model, i); ++k) {
      SKLADBA_SACHTA o = Obj(model, i, k);
      SetLink(o, ORIGIN_SEWER, i);
      SetLink(o, ORIGIN_OBJECT, k);
      SetLink(o, MERGED_SEWER, -1);
      SetLink(o, MERGED_OBJECT, -1);
      r.points->push_back(o);
    }
    copy.push_back(r);
  }
  std::vector<char> mergeable(static_cast<std::size_t>(n));
  for (int i = 1; i < n; ++i) mergeable[static_cast<std::size_t>(i)] = model[static_cast<std::size_t>(i)].joinSide == 0 && Mergeable(model, i);
  // A parent with a higher index than its child may be emptied first and filled again by the
  // child, so the search restarts after each merge until no mergeable sewer holds objects.
  for (;;) {
    int s = -1;
    for (int i = n - 1; i >= 1; --i)
      if (Rec(copy, i).joinSide == 0 && Count(copy, i) > 0 && mergeable[static_cast<std::size_t>(i)]) {
        s = i;
        break;
      }
    if (s < 0) break;
    auto& from = *Rec(copy, s).points;
    auto& into = *Rec(copy, Rec(copy, s).parentSewer).points;
    // The parent's last object and the first of the straight sewer share one cell. A, B, C joined
    // by C2, D, E becomes A, B, C, D, E, with C carrying the links of C2. An empty parent takes
    // the first object itself.
    if (!into.empty()) {
      SetLink(into.back(), MERGED_SEWER, Link(from.front(), ORIGIN_SEWER));
      SetLink(into.back(), MERGED_OBJECT, Link(from.front(), ORIGIN_OBJECT));
    } else {
      into.push_back(from.front());
    }
    for (std::size_t k = 1; k < from.size(); ++k) into.push_back(from[k]);
    from.clear();
  }
  // Going backwards keeps the indexes still to be visited valid. Straight sewers that could not be
  // merged go too, with their objects.
  for (int i = n - 1; i >= 1; --i)
    if (Rec(copy, i).joinSide == 0) {
      CZelvarApp::FreeSewerSubArrays(Rec(copy, i));
      copy.erase(copy.begin() + i);
    }
  for (int c = 1; c < static_cast<int>(copy.size()); ++c) {
    auto& r = Rec(copy, c);
    if (r.joinSide != u'L' && r.joinSide != u'P') continue;
    int sewer = -1, object = -1;
    // The parent links still hold model indexes here. If sewer 4 was merged into a root of five
    // objects, a link to its object 2 becomes sewer 0, object 6.
    if (FindObjectByLink(copy, r.parentSewer, r.parentPoint, sewer, object)) {
      r.parentSewer = sewer;
      r.parentPoint = object;
    } else {
      platform::MessageBox("Chyba hledání náhradního napojení L, P");
    }
  }
}

void CopyLayoutBack(SewerArray& copy, SewerArray& model) {
  const int n = static_cast<int>(model.size());
  // Marks every object first, so those the copy does not carry stay unplaced.
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < Count(model, i); ++k) Obj(model, i, k).schemeColumn = Obj(model, i, k).schemeRow = U;
  std::vector<char> gridSet(static_cast<std::size_t>(n), 0);
  // The model sewer of every copy record: the sewers that are not straight-joined, in order.
  std::vector<int> modelOf;
  for (int i = 0; i < n; ++i)
    if (i == 0 || model[static_cast<std::size_t>(i)].joinSide != 0) modelOf.push_back(i);
  for (int c = 0; c < static_cast<int>(copy.size()); ++c) {
    for (int k = 0; k < Count(copy, c); ++k) {
      auto& o = Obj(copy, c, k);
      auto& target = Obj(model, Link(o, ORIGIN_SEWER), Link(o, ORIGIN_OBJECT));
      target.schemeColumn = o.schemeColumn;
      target.schemeRow = o.schemeRow;
      // The folded object gets the cell of the one that absorbed it, and its sewer takes the same
      // cell as its grid position.
      if (Link(o, MERGED_OBJECT) != -1) {
        auto& merged = Obj(model, Link(o, MERGED_SEWER), Link(o, MERGED_OBJECT));
        merged.schemeColumn = o.schemeColumn;
        merged.schemeRow = o.schemeRow;
        Rec(model, Link(o, MERGED_SEWER)).schemeColumn = o.schemeColumn;
        Rec(model, Link(o, MERGED_SEWER)).schemeRow = o.schemeRow;
        gridSet[static_cast<std::size_t>(Link(o, MERGED_SEWER))] = 1;
      }
    }
    const int m = modelOf[static_cast<std::size_t>(c)];
    Rec(model, m).schemeColumn = Rec(copy, c).schemeColumn;
    Rec(model, m).schemeRow = Rec(copy, c).schemeRow;
    gridSet[static_cast<std::size_t>(m)] = 1;
  }
  // Straight sewers not set above take the cell of their object 0. That covers one merged into an
  // empty parent as well as one left out of the copy, whose object still has the mark.
  for (int i = 1; i < n; ++i) {
    auto& s = Rec(model, i);
    if (s.joinSide != 0 || gridSet[static_cast<std::size_t>(i)]) continue;
    if (Count(model, i) == 0) s.schemeColumn = s.schemeRow = U;
    else s.schemeColumn = Obj(model, i, 0).schemeColumn, s.schemeRow = Obj(model, i, 0).schemeRow;
  }
  for (auto& r : copy) CZelvarApp::FreeSewerSubArrays(r);
  copy.clear();
}

// ---------------------------------------------------------------- repair, squares and boxes

void RepairSewerTree() {
  SewerArray& a = theApp.m_sewers;
  struct Step {
    const char* header;
    bool (*offends)(const SewerArray&, int);
  };
  static const Step steps[] = {
      {"Tyto stoky ztratily rodiče a musí být ze schématu vyjmuty:\n\n",
       [](const SewerArray& t, int i) {
         const auto& s = t[static_cast<std::size_t>(i)];
         return s.parentSewer < 0 || s.parentPoint < 0 || s.parentSewer >= static_cast<int>(t.size());
       }},
      {"Tyto stoky ztratily na rodičovské stoce rodičovskou šachtu a musí být ze schématu vyjmuty:\n\n",
       [](const SewerArray& t, int i) {
         const auto& s = t[static_cast<std::size_t>(i)];
         // Count indexes the array with the parent, so the range must be tested first.
         if (s.parentSewer < 0 || s.parentSewer >= static_cast<int>(t.size())) return false;
         return s.parentPoint > Count(t, s.parentSewer) - 1;
       }},
      {"Tyto stoky mají stejný svůj index a index svého rodiče.\n(Vedou samy do sebe). Musí být ze schématu vyjmuty:\n\n",
       [](const SewerArray& t, int i) { return t[static_cast<std::size_t>(i)].parentSewer == i; }},
  };
  for (const Step& step : steps) {
    std::string text;
    for (int i = 1; i < static_cast<int>(a.size());) {
      if (!step.offends(a, i)) {
        ++i;
        continue;
      }
      // The name is read before the deletion removes the record. The number shown is the index at
      // that moment, after any earlier removals.
      text += platform::StrFormat("\"%s\", (%d), ", platform::FixedTextUtf8(a[static_cast<std::size_t>(i)].name).c_str(), i);
      theApp.DeleteSewerSelectParent(i);
      // The deletion changes the array, so sewers already passed are checked again.
      i = 1;
    }
    if (!text.empty()) platform::MessageBox(step.header + text, "Varování", platform::MB_OK | platform::MB_ICONWARNING);
  }
}

// Converting an out-of-range double to int is undefined, so such values are clamped. NaN fails the
// first comparison and gives INT_MIN.
int Truncate(double v) {
  if (!(v > INT_MIN)) return INT_MIN;
  if (!(v < INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// The square has half the cell height as its side, whatever the width, and is centred in the cell.
// For 32 by 32 cells, column 2 and row 1 give 72, 40, 88, 56.
void ComputeObjectCellRects(SewerArray& a) {
  const double w = g.cellWidth, h = g.cellHeight;
  for (int i = 0; i < static_cast<int>(a.size()); ++i)
    for (int k = 0; k < Count(a, i); ++k) {
      auto& o = Obj(a, i, k);
      const double x = o.schemeColumn * w + w / 2, y = o.schemeRow * h + h / 4;
      o.schemeCell[0] = Truncate(x - h / 4);
      o.schemeCell[1] = Truncate(y);
      o.schemeCell[2] = Truncate(x + h / 4);
      o.schemeCell[3] = Truncate(y + h / 2);
    }
}

// The box runs from object 1, or object 0 for the root, to the last object, a quarter cell wider
// all round. Columns 2 to 4 on row 1 with 32 by 32 cells give 64, 32, 160, 64. Sewers with fewer
// than two objects keep the box they had.
void ComputeSewerBoxes(SewerArray& a) {
  const long long w = g.cellWidth / 4, h = g.cellHeight / 4;
  auto clamp = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
  for (int i = 0; i < static_cast<int>(a.size()); ++i) {
    if (Count(a, i) < 2) continue;
    const auto& first = Obj(a, i, i == 0 ? 0 : 1);
    const auto& last = Obj(a, i, Count(a, i) - 1);
    auto& box = Rec(a, i).schemeBox;
    box[0] = clamp(first.schemeCell[0] - w);
    box[1] = clamp(first.schemeCell[1] - h);
    box[2] = clamp(last.schemeCell[2] + w);
    box[3] = clamp(last.schemeCell[3] + h);
  }
}

bool HasStraightJoins(const SewerArray& a) {
  if (a.size() < 2) return false;
  for (std::size_t i = 1; i < a.size(); ++i)
    if (a[i].joinSide == 0) return true;
  return false;
}

}  // namespace

void LayoutScheme(const SchemeSettings& settings) {
  g = settings;
  SchemeSpacing(settings, theApp.m_schemeSpacing);
  if (!settings.horizontal) RepairSewerTree();
  SewerArray& model = theApp.m_sewers;
  if (HasStraightJoins(model)) {
    SewerArray copy;
    SubstituteStraightJoins(model, copy);
    LayOutArray(copy);
    CopyLayoutBack(copy, model);
  } else {
    LayOutArray(model);
  }
  // Squares are computed on the model because CopyLayoutBack brings over only columns and rows.
  ComputeObjectCellRects(model);
  ComputeSewerBoxes(model);
}

}  // namespace scheme_reference
