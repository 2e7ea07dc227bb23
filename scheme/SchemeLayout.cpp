#include "scheme/SchemeLayout.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory_resource>
#include <queue>
#include <set>
#include <span>
#include <unordered_map>

#include "app/SewerTree.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace {

// A number of the layout in pixels as an int: truncated toward zero, kept inside the int range
// (a cell far away, such as an unplaced one with a wide cell, must not overflow).
int32_t ToPixels(double value) {
  if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int32_t>(value);
}

int32_t ClampPixels(long long value) {
  return static_cast<int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool SideL(char16_t side) { return side == u'L'; }
bool SideLP(char16_t side) { return side == u'L' || side == u'P'; }

// ---------------------------------------------------------------- one array of sewers

// A sewer of the array being laid out: the model's sewers, or the layout copy in which the
// straight-joined sewers are merged into their parents.
struct Node {
  int parent = -1;
  int point = -1;
  char16_t side = 0;
  int count = 0;        // objects
  int along = 0;        // where its own objects start
  int cross = 0;        // the line it lies in
};

// The key of a cell (line, along) of the occupancy.
uint64_t CellKey(int line, int along) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(line)) << 32) | static_cast<uint32_t>(along);
}

// The sewers a sweep still has to look at, taken lowest index first; a sewer is in it at most
// once. One bit a sewer: the sweeps take many sewers each, in index order.
class SweepQueue {
 public:
  void Reset(int n) {
    words_.assign((static_cast<std::size_t>(n) + 63) / 64, 0);
    count_ = 0;
    from_ = 0;
  }
  void Insert(int s) {
    const auto w = static_cast<std::size_t>(s) / 64;
    const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(s) % 64);
    if (words_[w] & bit) return;
    words_[w] |= bit;
    ++count_;
    from_ = std::min(from_, w);
  }
  bool Empty() const { return count_ == 0; }
  int TakeFirst() {
    while (words_[from_] == 0) ++from_;
    uint64_t& word = words_[from_];
    const int s = static_cast<int>(from_ * 64) + std::countr_zero(word);
    word &= word - 1;
    --count_;
    return s;
  }
  void Swap(SweepQueue& other) {
    words_.swap(other.words_);
    std::swap(count_, other.count_);
    std::swap(from_, other.from_);
  }

 private:
  std::vector<uint64_t> words_;   // words_[k] bit b: sewer 64 k + b
  std::size_t count_ = 0;
  std::size_t from_ = 0;          // no word before it holds a sewer
};

// A list of sewers for every sewer, all in one array.
class SewerLists {
 public:
  // Sewer s goes to the list of owner(s) (none when -1), the lists in index order.
  template <class Owner>
  void Fill(int n, Owner owner) {
    from_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int s = 0; s < n; ++s)
      if (const int o = owner(s); o >= 0) ++from_[static_cast<std::size_t>(o) + 1];
    for (std::size_t k = 1; k < from_.size(); ++k) from_[k] += from_[k - 1];
    items_.resize(from_.back());
    std::vector<int> at(from_.begin(), from_.end() - 1);
    for (int s = 0; s < n; ++s)
      if (const int o = owner(s); o >= 0) items_[static_cast<std::size_t>(at[static_cast<std::size_t>(o)]++)] = s;
  }
  std::span<const int> operator[](std::size_t s) const {
    return {items_.data() + from_[s], items_.data() + from_[s + 1]};
  }

 private:
  std::vector<int> from_;
  std::vector<int> items_;
};

class ArrayLayout {
 public:
  ArrayLayout(std::vector<Node>& nodes, const SchemeSettings& settings, SchemeLayoutStats& stats)
      : nodes_(nodes), n_(static_cast<int>(nodes.size())), settings_(settings), stats_(stats) {}

  void Run() {
    if (n_ == 0) return;
    BuildLinks();
    AssignAlongPositions();
    PlaceSewers();
    if (!settings_.noOptimisation) {
      ComputeSpans();
      ComputeBand();
      CompactTowardsZero();
      CompactTowardsParents();
    }
    Normalise();
  }

  // The cell of object k of sewer i.
  int Along(int i, int k) const {
    const Node& s = nodes_[static_cast<std::size_t>(i)];
    if (i == 0) return s.along + k;
    return (s.side == 0 || s.count >= 2) ? s.along - 1 + k : s.along;
  }
  int Cross(int i, int k) const {
    if (i == 0 || k >= 1) return nodes_[static_cast<std::size_t>(i)].cross;
    return JoinCross(i);
  }

 private:
  const Node& N(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
  Node& N(int i) { return nodes_[static_cast<std::size_t>(i)]; }

  // The parent link names a sewer of the array and an object it has.
  bool Valid(int s) const {
    const Node& x = N(s);
    if (x.parent == -1 || x.point == -1) return false;
    if (x.parent < 0 || x.parent >= n_ || x.point < 0) return false;
    return x.point < N(x.parent).count;
  }
  // The line of the sewer's junction: its parent's when the link is valid, else its own.
  int JoinCross(int s) const { return Valid(s) ? N(N(s).parent).cross : N(s).cross; }

  // Children by valid links (never the root), in index order; children by the raw parent field.
  void BuildLinks() {
    validChildren_.Fill(n_, [&](int s) { return s >= 1 && Valid(s) ? N(s).parent : -1; });
    rawChildren_.Fill(n_, [&](int s) {
      const int p = N(s).parent;
      return p >= 0 && p < n_ && p != s ? p : -1;
    });
  }

  // ---- along positions: the parent objects summed up the chain (bounded on a cycle)

  int CappedChainSum(int s) const {
    int sum = 0, cur = s;
    for (int step = 0; step < n_; ++step) {
      if (!Valid(cur)) break;
      sum += N(cur).point;
      if (N(cur).parent == 0) break;
      cur = N(cur).parent;
    }
    return sum;
  }

  void AssignAlongPositions() {
    enum : char { Unknown, OnPath, Done };
    std::vector<char> state(static_cast<std::size_t>(n_), Unknown);
    std::vector<int> sum(static_cast<std::size_t>(n_), 0);
    std::vector<int> path;
    for (int s = 1; s < n_; ++s) {
      if (state[static_cast<std::size_t>(s)] == Done) continue;
      path.clear();
      int cur = s;
      bool cyclic = false;
      for (;;) {
        char& st = state[static_cast<std::size_t>(cur)];
        if (st == Done) break;
        if (st == OnPath) {
          cyclic = true;
          break;
        }
        if (!Valid(cur)) {
          sum[static_cast<std::size_t>(cur)] = 0;
          st = Done;
          break;
        }
        if (N(cur).parent == 0) {
          sum[static_cast<std::size_t>(cur)] = N(cur).point;
          st = Done;
          break;
        }
        st = OnPath;
        path.push_back(cur);
        cur = N(cur).parent;
      }
      // A chain that runs into a cycle (or into a sewer below one): every walk on it is cut
      // after as many steps as there are sewers.
      if (cyclic || (cur != s && capped_.count(cur))) {
        for (int x : path) {
          state[static_cast<std::size_t>(x)] = Done;
          capped_.insert(x);
          sum[static_cast<std::size_t>(x)] = CappedChainSum(x);
        }
        continue;
      }
      for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const int x = *it, p = N(x).parent;
        sum[static_cast<std::size_t>(x)] = N(x).point + sum[static_cast<std::size_t>(p)];
        state[static_cast<std::size_t>(x)] = Done;
      }
    }
    N(0).along = 0;
    for (int s = 1; s < n_; ++s) {
      Node& x = N(s);
      x.along = sum[static_cast<std::size_t>(s)] + ((x.side == 0 || x.count >= 2) ? 1 : 0);
    }
  }

  // ---- cross placement

  // The distance of every placed sewer from its parent's line: what must fit between them.
  void PlaceSewers() {
    // The sewers reached from the root by valid links, parents before children.
    std::vector<int> order{0};
    for (std::size_t i = 0; i < order.size(); ++i)
      for (int c : validChildren_[static_cast<std::size_t>(order[i])]) order.push_back(c);
    // Sewers hanging below each sewer, itself included (none below a sewer not reached). These
    // counts and the sums of them below are at most the number of sewers: kept as int32 (the
    // arrays are looked at in the order of the links, so the smaller the better).
    std::vector<int32_t> desc(static_cast<std::size_t>(n_), 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      long d = 1;
      for (int c : validChildren_[static_cast<std::size_t>(*it)]) d += desc[static_cast<std::size_t>(c)];
      desc[static_cast<std::size_t>(*it)] = static_cast<int32_t>(d);
    }
    // The sewers hanging below a sewer's objects from the second one on, by the branches of
    // side 'L', 'P' or any.
    auto belowSecond = [&](int s, char16_t side) {
      long total = 0;
      if (desc[static_cast<std::size_t>(s)] == 0) return total;
      for (int c : validChildren_[static_cast<std::size_t>(s)])
        if (N(c).point >= 1 && (side == 0 || N(c).side == side)) total += desc[static_cast<std::size_t>(c)];
      return total;
    };
    // Earlier siblings of the same side: a running sum per object of the parent and side, in
    // index order (the root comes first when it has a parent).
    int most = 0;
    for (const Node& x : nodes_) most = std::max(most, x.count);
    std::vector<long> running(2 * static_cast<std::size_t>(most), 0);
    auto slot = [&](int q) -> long& {
      return running[2 * static_cast<std::size_t>(N(q).point) + (SideL(N(q).side) ? 1 : 0)];
    };
    std::vector<int32_t> earlier(static_cast<std::size_t>(n_), 0);
    auto sibling = [&](int q) {
      if (!SideLP(N(q).side)) return;
      earlier[static_cast<std::size_t>(q)] = static_cast<int32_t>(slot(q));
      slot(q) += 1 + belowSecond(q, 0);
    };
    const bool rootJoins = Valid(0) && SideLP(N(0).side);
    for (int p = 0; p < n_; ++p) {
      const bool root = rootJoins && N(0).parent == p;
      if (root) sibling(0);
      for (int q : validChildren_[static_cast<std::size_t>(p)]) sibling(q);
      // Back to 0 for the next parent.
      if (root) slot(0) = 0;
      for (int q : validChildren_[static_cast<std::size_t>(p)])
        if (SideLP(N(q).side)) slot(q) = 0;
    }
    // Later siblings of the same side: those that leave the parent's later objects.
    std::vector<int32_t> later(static_cast<std::size_t>(n_), 0);
    std::vector<std::pair<int, int>> side;   // (object of the parent, branch)
    for (int p : order)
      for (const char16_t which : {u'L', u'P'}) {
        side.clear();
        for (int c : validChildren_[static_cast<std::size_t>(p)])
          if (N(c).side == which) side.push_back({N(c).point, c});
        std::sort(side.begin(), side.end(), std::greater<>());
        long sum = 0;
        for (std::size_t a = 0; a < side.size();) {
          long group = 0;
          std::size_t b = a;
          for (; b < side.size() && side[b].first == side[a].first; ++b) {
            later[static_cast<std::size_t>(side[b].second)] = static_cast<int32_t>(sum);
            group += desc[static_cast<std::size_t>(side[b].second)];
          }
          sum += group;
          a = b;
        }
      }

    const int sign = settings_.horizontal ? 1 : -1;   // 'L': + in horizontal, - in vertical
    for (int s = 1; s < n_; ++s) N(s).cross = kSchemeUnplaced;
    N(0).cross = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
      const int s = order[i];
      Node& x = N(s);
      const Node& p = N(x.parent);
      if (!SideLP(x.side) || p.cross == kSchemeUnplaced) continue;
      const bool left = SideL(x.side);
      const long n = 1 + belowSecond(s, left ? u'P' : u'L') + earlier[static_cast<std::size_t>(s)] +
                     later[static_cast<std::size_t>(s)];
      x.cross = p.cross + static_cast<int>((left ? sign : -sign) * n);
    }
  }

  // ---- compaction
  //
  // Both passes sweep the sewers in index order, again as long as a sweep moved one; a sewer
  // moves one line towards its target line when that line is free over its span, is not its
  // parent's line and is not line 0. The result depends on the order of the moves within and
  // between the sweeps, so both passes reproduce the sweeps exactly, but without sweeping: the
  // toward-0 pass works out, for every sewer, the sweep in which it arrives at each line, from
  // those of the sewers below it (Staircases); where it cannot settle which of two sewers gets
  // somewhere first it follows the sweeps event by event instead (TowardsZero). The second
  // pass, whose moves are few, looks at the sewers that moved or whose surroundings changed.

  bool Eligible(int s) const {
    const Node& x = N(s);
    if (s < 1 || x.cross == kSchemeUnplaced) return false;
    return settings_.horizontal ? x.count >= 2 : x.count >= 1;
  }
  // The along positions of a sewer's own objects: its second object (its only one) to its last.
  int SpanFrom(int s) const { return spans_[static_cast<std::size_t>(s)].from; }
  int SpanTo(int s) const { return spans_[static_cast<std::size_t>(s)].to; }
  // What a sewer blocks on its line for the others: one cell more before a sewer of more than
  // two objects; and for its parent alone one cell more before a sewer of one or two objects.
  int BlockFrom(int j) const { return spans_[static_cast<std::size_t>(j)].blockFrom; }
  bool HasExtraCell(int j) const { return N(j).count == 1 || N(j).count == 2; }
  int ExtraCell(int j) const { return SpanFrom(j) - 1; }
  // The valid parent of a sewer, whose line it may not take; -1 none.
  int LineParent(int s) const { return Valid(s) ? N(s).parent : -1; }
  // The raw parent, for which a child of one or two objects blocks one cell more; -1 none.
  int RawParent(int j) const {
    const int p = N(j).parent;
    return (p >= 0 && p < n_ && p != j) ? p : -1;
  }
  bool ExtraBlocks(int child, int parent) const {
    return HasExtraCell(child) && ExtraCell(child) >= SpanFrom(parent) && ExtraCell(child) <= SpanTo(parent);
  }

  // The spans in one compact array (the passes look at them again and again).
  void ComputeSpans() {
    spans_.resize(static_cast<std::size_t>(n_));
    for (int s = 0; s < n_; ++s) {
      Span& x = spans_[static_cast<std::size_t>(s)];
      x.from = Along(s, N(s).count >= 2 ? 1 : 0);
      x.to = Along(s, N(s).count - 1);
      x.blockFrom = x.from - (N(s).count > 2 ? 1 : 0);
    }
  }

  // No sewer moves further than one line per sewer beyond the lines the placement used.
  void ComputeBand() {
    int lo = 0, hi = 0;
    for (const Node& x : nodes_)
      if (x.cross != kSchemeUnplaced) {
        lo = std::min(lo, x.cross);
        hi = std::max(hi, x.cross);
      }
    bandLo_ = static_cast<long long>(lo) - n_;
    bandHi_ = static_cast<long long>(hi) + n_;
  }

  // ---- the second pass: sweeps, looking only at the sewers whose test can have changed

  // The sewers with objects in a line of the band (a line holds few of them): a list through
  // the sewers, each in the line it lies in.
  std::size_t LineIndex(int line) const { return static_cast<std::size_t>(line - bandLo_); }

  void Occupy(int j, int line) {
    if (N(j).count < 1 || line == kSchemeUnplaced) return;
    int& head = lineHead_[LineIndex(line)];
    const auto at = static_cast<std::size_t>(j);
    nextInLine_[at] = head;
    prevInLine_[at] = -1;
    if (head >= 0) prevInLine_[static_cast<std::size_t>(head)] = j;
    head = j;
  }

  void Leave(int j, int line) {
    if (N(j).count < 1 || line == kSchemeUnplaced) return;
    const auto at = static_cast<std::size_t>(j);
    const int prev = prevInLine_[at], next = nextInLine_[at];
    if (prev >= 0) nextInLine_[static_cast<std::size_t>(prev)] = next;
    else lineHead_[LineIndex(line)] = next;
    if (next >= 0) prevInLine_[static_cast<std::size_t>(next)] = prev;
    // Those refused this line look again.
    int w = waitHead_[LineIndex(line)];
    waitHead_[LineIndex(line)] = -1;
    while (w >= 0) {
      const Waiter waiter = waiters_[static_cast<std::size_t>(w)];
      if (generation_[static_cast<std::size_t>(waiter.sewer)] == waiter.generation) Dirty(waiter.sewer);
      w = waiter.next;
    }
  }

  void Dirty(int s) {
    if (s < 0 || s >= n_ || !Eligible(s)) return;
    if (s > position_) current_.Insert(s);
    else next_.Insert(s);
  }

  int Target(int s) const {
    const Node& x = N(s);
    if (!SideLP(x.side)) return 0;
    const bool towardsLower = SideL(x.side) == settings_.horizontal;
    return towardsLower ? x.cross - 1 : x.cross + 1;
  }

  bool Occupied(int s, int t) {
    const int from = SpanFrom(s), to = SpanTo(s);
    for (int j = lineHead_[LineIndex(t)]; j >= 0; j = nextInLine_[static_cast<std::size_t>(j)]) {
      if (BlockFrom(j) <= to && SpanTo(j) >= from) return true;
      if (RawParent(j) == s && ExtraBlocks(j, s)) return true;
    }
    return false;
  }

  // Looks at one sewer in a sweep; true when it moved.
  bool Evaluate(int s) {
    ++stats_.evaluations;
    const uint32_t generation = ++generation_[static_cast<std::size_t>(s)];
    const int t = Target(s);
    if (t != 0 && (t < bandLo_ || t > bandHi_)) ++stats_.bandStops;
    if (t == 0 || t < bandLo_ || t > bandHi_ || JoinCross(s) == t) return false;
    if (Occupied(s, t)) {
      int& head = waitHead_[LineIndex(t)];
      waiters_.push_back({s, generation, head});
      head = static_cast<int>(waiters_.size()) - 1;
      return false;
    }
    Node& x = N(s);
    const int from = x.cross;
    x.cross = t;
    Leave(s, from);
    Occupy(s, t);
    ++stats_.moves;
    for (int c : rawChildren_[static_cast<std::size_t>(s)]) Dirty(c);
    Dirty(RawParent(s));
    return true;
  }

  void CompactTowardsParents() {
    const auto lines = static_cast<std::size_t>(bandHi_ - bandLo_ + 1);
    lineHead_.assign(lines, -1);
    waitHead_.assign(lines, -1);
    waiters_.clear();
    nextInLine_.assign(static_cast<std::size_t>(n_), -1);
    prevInLine_.assign(static_cast<std::size_t>(n_), -1);
    generation_.assign(static_cast<std::size_t>(n_), 0);
    for (int j = 0; j < n_; ++j) Occupy(j, N(j).cross);
    current_.Reset(n_);
    next_.Reset(n_);
    for (int s = 1; s < n_; ++s)
      if (Eligible(s)) current_.Insert(s);
    bool moved = true;
    while (moved) {
      ++stats_.sweeps;
      moved = false;
      position_ = 0;
      while (!current_.Empty()) {
        const int s = current_.TakeFirst();
        position_ = s;
        if (Evaluate(s)) {
          moved = true;
          next_.Insert(s);
        }
      }
      position_ = n_;
      current_.Swap(next_);
    }
    current_.Reset(0);
    next_.Reset(0);
    lineHead_.clear();
    waitHead_.clear();
    waiters_.clear();
  }

  // ---- the first pass: towards line 0, each side of it on its own

  void CompactTowardsZero() {
    for (int side : {1, -1}) {
      Staircases staircases(*this, side);
      if (staircases.Run()) continue;
      ++stats_.fallbacks;
      TowardsZero pass(*this, side);
      pass.Run();
    }
  }

  // One side of line 0 by arrival times, its lines counted from 0 outwards (line = side x
  // cross). In a sweep a sewer with a lower index than s has made its move when s is looked
  // at, one with a higher index not yet; so a blocker j of s is in line L at s's turn from the
  // sweep A_j(L) + e to A_j(L - 1) + e - 1, A_j(L) being the sweep in which j arrived at L and
  // e = 1 when j comes after s. A blocker below s stays below it, and s arrives at L in the
  // first sweep after its arrival at L + 1 in which the blockers below have left L. With
  // G_s(L) = A_s(L) + L that is
  //     G_s(L) = max(L0_s, G_j(L - 1) + 1 + e over the blockers j below s with L <= L0_j),
  // a staircase that rises as L falls, and s ends in the lowest line it reaches. Only the
  // nearest blockers below count: a blocker of a blocker arrives earlier still. A sewer that
  // blocks s but is not blocked by it (it starts one cell after s's last one, or s is a child
  // of one object on its first manhole, or the two start in one line) can come down through
  // s's line from above; it counts from the line it reached first, G_j(L) + e <= G_s(L).
  //
  // Each staircase is built from those of the blockers below, lowest sewer first: where all of
  // them are known and no sewer may pass, it shares their pieces (Shared); otherwise it is built
  // run by run (Advance, Descend). When one needs the staircase of a sewer above that has not got so far, that one is built
  // first; when two such sewers wait for each other and the chain of blockers between them
  // shows that the upper one never gets there first, it is dropped; two sewers of one line
  // that wait for each other are settled by their arrival at the line below. Otherwise (mostly
  // where branches join first manholes, so that a sewer can pass its parent's children) Run
  // answers false and the caller follows the sweeps.
  class Staircases {
   public:
    Staircases(ArrayLayout& layout, int side)
        : l_(layout), side_(side), arena_(std::max<std::size_t>(4096, static_cast<std::size_t>(layout.n_) * 256)) {}

    bool Run() {
      Build();
      for (int s : order_)
        if (l_.Eligible(s) && !S(s).done && !Drive(s)) return false;
      long lastSweep = 0;
      for (int s : order_) {
        const Sewer& x = S(s);
        if (!l_.Eligible(s)) continue;
        lastSweep = std::max(lastSweep, x.bottom - x.cur);
        l_.stats_.moves += x.start - x.cur;
        l_.N(s).cross = static_cast<int>(side_ * x.cur);
      }
      l_.stats_.sweeps += lastSweep + 1;
      return true;
    }

   private:
    static constexpr long kNone = LONG_MIN / 4;
    // G = value from line `top` down to the next piece's top + 1.
    struct Piece {
      long top;
      long value;
    };
    // A blocker below: G_j(L - 1) + add counts for L <= L0_j; `at` is the piece covering L - 1
    // of a line x has looked at (where to look from next).
    struct Below {
      int j;
      long add;
      std::size_t at;
    };
    // Sewers that may come down through s's line, lowest first, each blocking those that start
    // above it: one can get there first only after all below it have. Those that start in one
    // line are looked at together.
    struct Passing {
      enum : char { kPending, kCame, kNever };
      std::vector<int> sewers;
      std::vector<char> state;
      std::vector<std::size_t> at;   // the piece of its staircase looked at last
      std::size_t from = 0;   // the lowest of them not all come yet
      bool closed = false;    // one of them never comes: nothing above it either
      bool level = false;     // a sewer that starts in s's line
      bool Done() const { return from >= sewers.size(); }
    };
    enum : char { kIdle, kOnStack };
    // A piece of a staircase as another sees it: piece `index` of sewer `owner`'s own pieces,
    // `dt` lines higher and `dv` greater. Owner -1: past the end.
    struct Position {
      int owner = -1;
      std::size_t index = 0;
      long dt = 0;
      long dv = 0;
    };
    // A sewer's lists live in the arena of the pass (they are many and small, and all go at once).
    struct Sewer {
      explicit Sewer(std::pmr::memory_resource* arena) : pieces(arena), below(arena) {}
      long start = 0;       // L0
      long cur = 0;         // the staircase is known down to this line
      bool done = false;    // and the sewer ends there
      char state = kIdle;
      // The staircase: its own pieces, then (when `link.owner` >= 0) the pieces of another
      // sewer's staircase from `link` on, shifted (see Shared).
      std::pmr::vector<Piece> pieces;
      Position link;
      int depth = 0;        // links from here to a staircase that has none
      long bottom = 0;      // G at cur, once done
      std::pmr::vector<Below> below;
      int rare = -1;        // its record in rare_, -1 none
    };
    // What few sewers have (kept apart, so that the records of all stay small).
    struct Rare {
      explicit Rare(std::pmr::memory_resource* arena) : flat(arena), passing(arena) {}
      std::pmr::vector<Piece> flat;   // the whole staircase in one array, once asked for
      std::pmr::vector<Passing> passing;
      // Its G at line cur - 1 with everything but one sewer of its own line settled.
      long levelValue = 0;
      bool levelReady = false;
    };
    // What a sewer waits for: a blocker below (or one that came down) to know its staircase
    // further, or one that may come down through its line.
    struct Wait {
      int on = -1;
      bool passer = false;
      bool level = false;
    };

    // A record for every sewer (looked up by index, the lookups are many); only the members of
    // the side use theirs.
    Sewer& S(int s) {
      assert(Member(s));
      return sewers_[static_cast<std::size_t>(s)];
    }
    const Sewer& S(int s) const {
      assert(Member(s));
      return sewers_[static_cast<std::size_t>(s)];
    }
    bool Member(int s) const { return s >= 0 && member_[static_cast<std::size_t>(s)]; }
    Rare& R(int s) {
      Sewer& x = S(s);
      if (x.rare < 0) {
        x.rare = static_cast<int>(rare_.size());
        rare_.emplace_back(&arena_);
      }
      return rare_[static_cast<std::size_t>(x.rare)];
    }
    bool OpenPassing(int s) {
      const std::span<const Passing> passing = PassingOf(s);
      return std::any_of(passing.begin(), passing.end(), [](const Passing& p) { return !p.Done(); });
    }
    std::span<Passing> PassingOf(int s) {
      const Sewer& x = S(s);
      if (x.rare < 0) return {};
      std::pmr::vector<Passing>& p = rare_[static_cast<std::size_t>(x.rare)].passing;
      return {p.data(), p.size()};
    }

    // j blocks s: j's cells over s's span, or j is the parent whose line s may not take.
    bool Blocks(int j, int s) const {
      if (l_.LineParent(s) == j) return true;
      if (l_.N(j).count < 1) return false;
      if (l_.BlockFrom(j) <= l_.SpanTo(s) && l_.SpanTo(j) >= l_.SpanFrom(s)) return true;
      return l_.RawParent(j) == s && l_.ExtraBlocks(j, s);
    }

    void AddBelow(int s, int j) {
      if (stamp_[static_cast<std::size_t>(j)] == s) return;
      stamp_[static_cast<std::size_t>(j)] = s;
      S(s).below.push_back({j, 1 + (j > s ? 1 : 0), 0});
    }
    bool HasPassing(int s, int j) {
      for (const Passing& p : PassingOf(s))
        if (std::find(p.sewers.begin(), p.sewers.end(), j) != p.sewers.end()) return true;
      return false;
    }
    void AddPassing(int s, int j) {
      if (!l_.Eligible(s) || HasPassing(s, j)) return;
      Passing p;
      p.sewers = {j};
      p.state = {Passing::kPending};
      p.at = {0};
      p.level = S(j).start == S(s).start;
      R(s).passing.push_back(std::move(p));
    }
    // Member i of a chain has come down, or never will.
    void Decide(Passing& p, std::size_t i, char state) {
      p.state[i] = state;
      if (state == Passing::kNever) p.closed = true;
      const long group = S(p.sewers[p.from]).start;
      std::size_t end = p.from;
      bool open = false;
      while (end < p.sewers.size() && S(p.sewers[end]).start == group) open |= p.state[end++] == Passing::kPending;
      if (!open) p.from = p.closed ? p.sewers.size() : end;
    }
    void Never(int s, int c) {
      for (Passing& p : PassingOf(s))
        for (std::size_t i = p.from; i < p.sewers.size(); ++i)
          if (p.sewers[i] == c && p.state[i] == Passing::kPending) Decide(p, i, Passing::kNever);
    }
    // A sewer related to s other than by the cells of the lanes.
    void Relate(int s, int j) {
      if (!Member(j) || j == s) return;
      const long a = S(s).start, b = S(j).start;
      if (b < a) AddBelow(s, j);
      else if (b == a || !Blocks(s, j)) AddPassing(s, j);
    }

    void Build() {
      const int n = l_.n_;
      member_.assign(static_cast<std::size_t>(n), 0);
      int members = 0;
      for (int s = 1; s < n; ++s) {
        const Node& x = l_.N(s);
        if (x.cross != kSchemeUnplaced && x.count >= 1 && side_ * static_cast<long>(x.cross) >= 1) {
          member_[static_cast<std::size_t>(s)] = 1;
          ++members;
        }
      }
      sewers_.clear();
      rare_.clear();
      rare_.reserve(static_cast<std::size_t>(members));
      sewers_.reserve(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) sewers_.emplace_back(&arena_);
      stamp_.assign(static_cast<std::size_t>(n), -1);
      waits_.assign(static_cast<std::size_t>(n), {});
      order_.clear();
      int lo = INT_MAX, hi = INT_MIN;
      for (int s = 1; s < n; ++s) {
        const Node& x = l_.N(s);
        if (!Member(s)) continue;
        Sewer& y = S(s);
        y.start = y.cur = side_ * static_cast<long>(x.cross);
        y.pieces.reserve(2);   // most end with two pieces and a link
        y.pieces.push_back({y.start, y.start});
        y.bottom = y.start;
        y.done = !l_.Eligible(s);
        order_.push_back(s);
        lo = std::min(lo, l_.BlockFrom(s));
        hi = std::max(hi, l_.SpanTo(s));
      }
      // The lines in one compact array: the loops below look at many sewers' lines.
      starts_.assign(static_cast<std::size_t>(n), 0);
      for (int s : order_) starts_[static_cast<std::size_t>(s)] = S(s).start;
      auto startOf = [&](int s) { return starts_[static_cast<std::size_t>(s)]; };
      under_.assign(static_cast<std::size_t>(n), 0);
      if (order_.empty()) return;
      // Lowest line first, then lowest index: counted out by line (the lines are at most the
      // number of sewers and more).
      {
        long top = 0;
        for (int s : order_) top = std::max(top, startOf(s));
        std::vector<std::size_t> from(static_cast<std::size_t>(top) + 2, 0);
        for (int s : order_) ++from[static_cast<std::size_t>(startOf(s)) + 1];
        for (std::size_t k = 1; k < from.size(); ++k) from[k] += from[k - 1];
        std::vector<int> sorted(order_.size());
        for (int s : order_) sorted[from[static_cast<std::size_t>(startOf(s))]++] = s;
        order_.swap(sorted);
      }
      // Per lane, the sewers whose cells cover it, lowest first: one array, each lane's part
      // filled in the order of the sewers.
      const auto laneCount = static_cast<std::size_t>(hi - lo + 1);
      std::vector<std::size_t> laneFrom(laneCount + 1, 0), laneSize(laneCount, 0);
      for (int s : order_)
        for (int a = l_.BlockFrom(s), to = l_.SpanTo(s); a <= to; ++a) ++laneFrom[static_cast<std::size_t>(a - lo) + 1];
      for (std::size_t a = 0; a < laneCount; ++a) laneFrom[a + 1] += laneFrom[a];
      std::vector<int> laneSewers(laneFrom.back());
      struct Lane {
        const int* first;
        std::size_t count;
        const int* begin() const { return first; }
        const int* end() const { return first + count; }
        std::size_t size() const { return count; }
        int operator[](std::size_t q) const { return first[q]; }
      };
      auto lane = [&](int a) {
        const auto at = static_cast<std::size_t>(a - lo);
        return Lane{laneSewers.data() + laneFrom[at], laneSize[at]};
      };
      std::vector<std::size_t> atLastCell(static_cast<std::size_t>(n), 0);
      for (int s : order_) {
        const long start = startOf(s);
        if (l_.Eligible(s)) {
          for (int a = l_.BlockFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
            // Down the lane to the nearest sewer whose own objects cover it (and those in
            // its line): the ones further down block that one. In the cell before its span
            // only the sewers of its own line matter.
            const Lane list = lane(a);
            const bool own = a >= l_.SpanFrom(s);
            long nearest = kNone;
            for (std::size_t q = list.size(); q-- > 0;) {
              const int j = list[q];
              const long at = startOf(j);
              if (at < nearest || (!own && at < start)) break;
              if (at == start) {
                if (Blocks(j, s)) AddPassing(s, j);
                if (Blocks(s, j)) AddPassing(j, s);
                continue;
              }
              AddBelow(s, j);
              if (nearest == kNone && l_.SpanFrom(j) <= a) nearest = at;
            }
          }
          Relate(s, l_.LineParent(s));
          for (int c : l_.rawChildren_[static_cast<std::size_t>(s)])
            if (l_.ExtraBlocks(c, s)) Relate(s, c);
        }
        for (int a = l_.BlockFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
          const auto at = static_cast<std::size_t>(a - lo);
          laneSewers[laneFrom[at] + laneSize[at]++] = s;
        }
        atLastCell[static_cast<std::size_t>(s)] = lane(l_.SpanTo(s)).size() - 1;
      }
      // The sewers above that start one cell after s's last one, up to the first that covers
      // both cells (nothing above it passes it, and it does not pass s).
      for (int s : order_) {
        if (!l_.Eligible(s)) continue;
        const int last = l_.SpanTo(s);
        const Lane list = lane(last);
        Passing chain;
        long stop = LONG_MAX;   // the line of a sewer that nothing above passes
        for (std::size_t q = atLastCell[static_cast<std::size_t>(s)] + 1; q < list.size(); ++q) {
          const int j = list[q];
          const long at = startOf(j);
          if (at > stop) break;
          if (at == startOf(s)) continue;
          if (l_.SpanFrom(j) == last + 1) {
            if (Blocks(s, j)) stop = at;
            else if (!HasPassing(s, j)) chain.sewers.push_back(j);
          } else if (l_.SpanTo(j) > last) {
            stop = at;
          }
        }
        if (!chain.sewers.empty()) {
          chain.state.assign(chain.sewers.size(), Passing::kPending);
          chain.at.assign(chain.sewers.size(), 0);
          R(s).passing.push_back(std::move(chain));
        }
      }
    }

    // Builds the staircase of s to its end, and those it needs first.
    bool Drive(int root) {
      stack_.assign(1, root);
      S(root).state = kOnStack;
      while (!stack_.empty()) {
        const int x = stack_.back();
        Sewer& X = S(x);
        const long before = X.cur;
        if (Shared(x)) {
          X.state = kIdle;
          stack_.pop_back();
          continue;
        }
        Wait w;
        const Progress progress = Advance(x, w);
        if (progress == kShares) continue;
        if (progress == kEnded) {
          X.bottom = X.pieces.back().value;
          X.done = true;
          LinkTail(x);
          X.state = kIdle;
          stack_.pop_back();
          continue;
        }
        // What the sewer below in the stack waited for may be there now.
        if (X.cur != before && stack_.size() > 1) {
          X.state = kIdle;
          stack_.pop_back();
          continue;
        }
        if (S(w.on).state != kOnStack) {
          waits_[static_cast<std::size_t>(x)] = w;
          S(w.on).state = kOnStack;
          stack_.push_back(w.on);
          continue;
        }
        // The sewers from w.on up to x wait for one another. With one of them waiting for a
        // sewer that may pass it and the others for blockers below, that sewer is above a
        // chain of blockers down to the waiting one at every line: it never gets there first.
        int waiter = -1, passers = 0;
        for (auto it = std::find(stack_.begin(), stack_.end(), w.on); it != stack_.end(); ++it) {
          const Wait& wi = *it == x ? w : waits_[static_cast<std::size_t>(*it)];
          if (wi.passer) {
            ++passers;
            waiter = *it;
          }
        }
        // Two sewers of one line that block each other: the one that gets to the line below
        // first is below the other from there on.
        if (passers == 2 && stack_.end() - std::find(stack_.begin(), stack_.end(), w.on) == 2 && w.level &&
            waits_[static_cast<std::size_t>(w.on)].level && R(x).levelReady && R(w.on).levelReady &&
            S(x).cur == S(w.on).cur) {
          const int y = w.on;
          const long exy = y > x ? 1 : 0, eyx = 1 - exy;
          if (R(y).levelValue + exy <= R(x).levelValue) Settle(x, y, exy);
          else if (R(x).levelValue + eyx <= R(y).levelValue) Settle(y, x, eyx);
          else return false;
          S(x).state = kIdle;
          stack_.pop_back();
          continue;
        }
        if (passers != 1) return false;
        Never(waiter, waiter == x ? w.on : waits_[static_cast<std::size_t>(waiter)].on);
        while (stack_.back() != waiter) {
          S(stack_.back()).state = kIdle;
          stack_.pop_back();
        }
      }
      return true;
    }

    // ---- staircases that share the pieces of the staircases below
    //
    // A sewer whose blockers are all known and that nobody may pass (any more) builds its
    // staircase from theirs without Descend: G_s(L) = max(L0_s, C_j(L) over its blockers j) with
    // C_j(L) = G_j(L - 1) + add_j for L <= L0_j. Its own pieces are the envelope down to where
    // it has been one blocker's staircase ever since that blocker is known to stay highest;
    // from there on it is a link to that blocker's pieces, shifted by one line and add_j,
    // instead of a copy. On a bushy network the staircases of the sewers stacked over one
    // another are such shifted copies (two own pieces each, mostly), so the work no longer
    // grows with the steps of every staircase. A blocker j stays no higher than another k
    //  - when j is a blocker of k: C_k(L) >= G_j(L - 2) + add_jk + add_k >= C_j(L);
    //  - when the links of both lead to one staircase further down, j's shifted by no more
    //    lines and no more than k's: from the lines where both have reached it on;
    //  - when j's highest value (at its end) is no more than the envelope so far.
    // The positions and the counts of the sweeps are those of the run-by-run way.

    // The next piece of a staircase after p.
    void Step(Position& p) const {
      const Sewer& o = S(p.owner);
      if (++p.index < o.pieces.size()) return;
      if (o.link.owner < 0) {
        p.owner = -1;
        return;
      }
      p = {o.link.owner, o.link.index, p.dt + o.link.dt, p.dv + o.link.dv};
    }
    const Piece& At(const Position& p) const { return S(p.owner).pieces[p.index]; }

    // The staircase of a sewer that is done, in one array (the sewers that Descend builds and
    // looks at read it so).
    std::span<const Piece> Flat(int j) {
      Sewer& J = S(j);
      if (J.link.owner < 0) return J.pieces;
      std::pmr::vector<Piece>& flat = R(j).flat;
      if (flat.empty()) {
        flat.reserve(static_cast<std::size_t>(J.start - J.cur + 1));   // one piece a line at most
        for (Position p{j, 0, 0, 0}; p.owner >= 0 && At(p).top + p.dt >= J.cur; Step(p))
          flat.push_back({At(p).top + p.dt, At(p).value + p.dv});
      }
      return flat;
    }

    // G_j(line) for a line of j's staircase.
    long ValueAt(int j, long line) const {
      Position p{j, 0, 0, 0};
      for (;;) {
        const Sewer& o = S(p.owner);
        const long x = line - p.dt;
        const Position& k = o.link;
        if (k.owner < 0 || x > S(k.owner).pieces[k.index].top + k.dt) {
          const auto it = std::partition_point(o.pieces.begin() + static_cast<long>(p.index), o.pieces.end(),
                                               [&](const Piece& q) { return q.top >= x; });
          return (it - 1)->value + p.dv;
        }
        p = {k.owner, k.index, p.dt + k.dt, p.dv + k.dv};
      }
    }

    // A blocker of the sewer being built: where its shifted staircase has got to (the next piece
    // not taken into the envelope), and the lines at and below which it is known to stay below
    // another blocker.
    struct Candidate {
      int j = -1;
      long add = 0;
      long start = 0;       // L0_j
      long high = 0;        // its highest value, at its end, + add
      Position at;
      bool first = true;    // `at` is its first piece, which counts from L0_j only
      long deadFrom = LONG_MIN;
      bool killer = false;
      // Since own piece `runFrom` (-1: not now) the envelope has been this blocker's staircase,
      // from its piece `runAt` on.
      long runFrom = -1;
      Position runAt;
      // The pieces it took at the line looked at: how many, the last one's value, the first.
      int took = 0;
      long tookValue = 0;
      Position tookAt;
      bool tookFirst = false;
    };

    // The line from which a blocker's piece counts: its first piece from L0_j only.
    long Top(const Candidate& c, const Position& p, bool first) const {
      const long top = At(p).top + p.dt;
      return first ? std::min(top, c.start) : top;
    }

    // Where the staircases of two blockers (their shifted first pieces a, b) lead to the same
    // one: the pieces at which each reaches it. False when they do not within a few steps.
    bool Meet(Position& a, Position& b) const {
      auto depth = [&](const Position& p) { return S(p.owner).depth; };
      auto up = [&](Position& p) {
        const Position& k = S(p.owner).link;
        if (k.owner < 0) return false;
        p = {k.owner, k.index, p.dt + k.dt, p.dv + k.dv};
        return true;
      };
      constexpr int kSteps = 64;
      int steps = 0;
      while (depth(a) > depth(b))
        if (!up(a) || ++steps > kSteps) return false;
      while (depth(b) > depth(a))
        if (!up(b) || ++steps > kSteps) return false;
      while (a.owner != b.owner)
        if (!up(a) || !up(b) || ++steps > kSteps) return false;
      return true;
    }

    // Builds the staircase of x, on from where it has got to, from those of its blockers when
    // they are all done and no sewer may pass x any more; false (nothing done) otherwise.
    bool Shared(int x) {
      Sewer& X = S(x);
      if (OpenPassing(x)) return false;
      long floor = 1;
      for (const Below& d : X.below) {
        if (!S(d.j).done) return false;
        floor = std::max(floor, S(d.j).cur + 1);
      }
      X.done = true;
      X.bottom = X.pieces.back().value;
      if (X.cur <= floor) return true;
      // The blockers that may count: none below another blocker.
      cands_.clear();
      ++underMark_;
      for (const Below& k : X.below) {
        const Sewer& K = S(k.j);
        for (const Below& kk : K.below)
          if (K.start > starts_[static_cast<std::size_t>(kk.j)]) under_[static_cast<std::size_t>(kk.j)] = underMark_;
      }
      for (const Below& d : X.below) {
        if (under_[static_cast<std::size_t>(d.j)] == underMark_) continue;
        Candidate c;
        c.j = d.j;
        c.add = d.add;
        c.start = S(d.j).start;
        c.high = S(d.j).bottom + d.add;
        c.at = {d.j, 0, 1, d.add};
        cands_.push_back(c);
      }
      // Pairs whose staircases lead to the same one: the one shifted less and by less stays below
      // from where both have reached it. A blocker found below another finds no other below it.
      for (std::size_t a = 0; a < cands_.size(); ++a)
        for (std::size_t b = a + 1; b < cands_.size(); ++b) {
          Candidate& A = cands_[a];
          Candidate& B = cands_[b];
          Position pa = A.at, pb = B.at;
          if (!Meet(pa, pb)) continue;
          auto entry = [&](const Candidate& c, const Position& p) {
            return p.owner == c.j && p.index == 0 ? c.start : At(p).top + p.dt;
          };
          const long from = std::min(entry(A, pa), entry(B, pb));
          if (pa.dt >= pb.dt && pa.dv >= pb.dv && A.deadFrom == LONG_MIN && !B.killer) {
            B.deadFrom = std::max(B.deadFrom, from);
            A.killer = true;
          } else if (pb.dt >= pa.dt && pb.dv >= pa.dv && B.deadFrom == LONG_MIN && !A.killer) {
            A.deadFrom = std::max(A.deadFrom, from);
            B.killer = true;
          }
        }
      // The envelope, line by line where a blocker's piece starts.
      long v = X.pieces.back().value;
      for (long L = X.cur - 1;; ) {
        ++l_.stats_.evaluations;
        for (Candidate& c : cands_) {
          c.took = 0;
          if (L <= c.deadFrom) continue;
          while (c.at.owner >= 0) {
            const Piece& q = At(c.at);
            const long top = q.top + c.at.dt;
            if ((c.first ? std::min(top, c.start) : top) < L) break;
            if (c.took++ == 0) {
              c.tookAt = c.at;
              c.tookFirst = c.first;
            }
            c.tookValue = q.value + c.at.dv;
            v = std::max(v, c.tookValue);
            c.first = false;
            Step(c.at);
          }
        }
        const bool rose = v > X.pieces.back().value;
        if (rose) X.pieces.push_back({L, v});
        for (Candidate& c : cands_) {
          // The run of a blocker goes on while the envelope rises by its pieces alone.
          if (L <= c.deadFrom) {
            c.runFrom = -1;
          } else if (rose) {
            const bool its = c.took == 1 && c.tookValue == v && Top(c, c.tookAt, c.tookFirst) == L;
            if (!its) c.runFrom = -1;
            else if (c.runFrom < 0 && !c.tookFirst) c.runFrom = static_cast<long>(X.pieces.size()) - 1, c.runAt = c.tookAt;
          } else if (c.took > 0) {
            c.runFrom = -1;
          }
          if (L <= c.deadFrom) continue;
          // Pieces that would not raise the envelope: this blocker is lower there.
          while (c.at.owner >= 0 && At(c.at).value + c.at.dv <= v) {
            c.first = false;
            c.runFrom = -1;
            Step(c.at);
          }
        }
        if (L == floor) break;
        // The blockers that stay below what the envelope has reached.
        for (Candidate& c : cands_)
          if (c.deadFrom < L - 1 && c.high <= v) c.deadFrom = L - 1;
        Candidate* alone = nullptr;
        int live = 0;
        for (Candidate& c : cands_)
          if (c.deadFrom < L - 1) {
            ++live;
            alone = &c;
          }
        if (live == 0) break;
        if (live == 1 && L <= alone->start) {
          // From here on the staircase is this blocker's.
          if (alone->at.owner < 0 || At(alone->at).top + alone->at.dt < floor) break;
          // Where the envelope has been its staircase since, the link starts higher.
          if (alone->runFrom >= 1) {
            X.pieces.resize(static_cast<std::size_t>(alone->runFrom));
            X.link = alone->runAt;
          } else {
            X.link = alone->at;
          }
          X.depth = S(X.link.owner).depth + 1;
          X.cur = floor;
          X.bottom = (floor - 1 == S(alone->j).cur ? S(alone->j).bottom : ValueAt(alone->j, floor - 1)) + alone->add;
          return true;
        }
        long next = floor;
        for (Candidate& c : cands_) {
          if (c.deadFrom >= L - 1) continue;
          if (c.deadFrom >= floor) next = std::max(next, c.deadFrom + 1);
          if (c.at.owner >= 0) next = std::max(next, Top(c, c.at, c.first));
        }
        L = next;
      }
      X.cur = floor;
      X.bottom = v;
      // The envelope may have ended as one blocker's staircase: then it links to it, so that
      // the sewers above find where their blockers lead.
      const Candidate* best = nullptr;
      for (const Candidate& c : cands_)
        if (c.runFrom >= 1 && (c.at.owner < 0 || At(c.at).top + c.at.dt < floor) && (!best || c.runFrom < best->runFrom)) best = &c;
      if (best) {
        X.pieces.resize(static_cast<std::size_t>(best->runFrom));
        X.link = best->runAt;
        X.depth = S(X.link.owner).depth + 1;
      }
      return true;
    }

    // A staircase that Descend built links its pieces from where they are a blocker's on (most
    // are), so that the sewers above find where their blockers lead. The whole array stays for
    // those that look at it by index.
    void LinkTail(int x) {
      Sewer& X = S(x);
      std::size_t keep = X.pieces.size();
      Position to;
      for (const Below& d : X.below) {
        const std::span<const Piece> P = Flat(d.j);
        const long start = S(d.j).start;
        auto shifted = [&](std::size_t m) {
          return Piece{m == 0 ? std::min(P[0].top + 1, start) : P[m].top + 1, P[m].value + d.add};
        };
        const auto end = std::partition_point(P.begin(), P.end(), [&](const Piece& q) { return q.top + 1 >= X.cur; });
        if (end == P.begin()) continue;
        std::size_t i = X.pieces.size() - 1, m = static_cast<std::size_t>(end - P.begin()) - 1;
        while (i >= 1 && m >= 1 && X.pieces[i].top == shifted(m).top && X.pieces[i].value == shifted(m).value) --i, --m;
        if (i + 1 >= keep) continue;
        keep = i + 1;
        to = {d.j, 0, 1, d.add};
        for (std::size_t k = 0; k < m + 1; ++k) Step(to);
      }
      if (keep == X.pieces.size()) return;
      R(x).flat.assign(X.pieces.begin(), X.pieces.end());
      X.pieces.resize(keep);
      X.link = to;
      X.depth = S(to.owner).depth + 1;
    }

    // Of two sewers of one line, `first` got to the line below before `second`.
    void Settle(int second, int first, long e) {
      Never(second, first);
      Never(first, second);
      S(second).below.push_back({first, 1 + e, Flat(first).size() - 1});
    }

    // Extends the staircase of x as far as what it needs is known: until x has ended, it must
    // wait (w), or the rest can be shared (every blocker done, no sewer left that may pass).
    enum Progress { kEnded, kWaits, kShares };
    Progress Advance(int x, Wait& w) {
      Sewer& X = S(x);
      for (;;) {
        long floor = 1, bottom = 1;
        int limiter = -1;
        bool known = true;
        for (const Below& d : X.below) {
          const Sewer& D = S(d.j);
          if (D.done) {
            floor = std::max(floor, D.cur + 1);
            continue;
          }
          known = false;
          if (D.cur + 1 > bottom) {
            bottom = D.cur + 1;
            limiter = d.j;
          }
        }
        if (X.cur <= floor) return kEnded;
        if (known && !OpenPassing(x)) return kShares;
        if (bottom <= floor) {
          bottom = floor;
          limiter = -1;
        }
        if (bottom >= X.cur) {
          w = {limiter, false};
          return kWaits;
        }
        if (!Descend(x, bottom, known, w)) return kWaits;
      }
    }

    // The first index from `at` on at which `past` holds (it holds from there on), found by
    // steps that double: the index looked for is usually near.
    template <class Past>
    static std::size_t Gallop(std::span<const Piece> pieces, std::size_t at, Past past) {
      std::size_t lo = at, step = 1;   // past fails at every index before lo
      while (lo < pieces.size() && !past(pieces[lo])) {
        at = lo + 1;
        lo += step;
        step *= 2;
      }
      const auto end = pieces.begin() + static_cast<std::ptrdiff_t>(std::min(lo, pieces.size()));
      return static_cast<std::size_t>(std::partition_point(pieces.begin() + static_cast<std::ptrdiff_t>(at), end, [&](const Piece& p) { return !past(p); }) - pieces.begin());
    }
    // The piece covering `line`, looked for from `at` on (the lines asked for only fall).
    static std::size_t Seek(std::span<const Piece> pieces, std::size_t at, long line) {
      return Gallop(pieces, at + 1, [&](const Piece& p) { return p.top < line; }) - 1;
    }
    // The staircase of x from X.cur - 1 down to `bottom`, run by run: the upper envelope of its
    // blockers' staircases. Each blocker keeps the first of its pieces above the envelope so far
    // (its pieces only rise), so the next run starts at the highest of those, and no piece is
    // looked at twice. (A blocker is never x, so its pieces stay where they are while x's
    // grow.) False when it must wait (w) or a sewer has come down through its line (then
    // Advance looks again what is known).
    bool Descend(int x, long bottom, bool known, Wait& w) {
      Sewer& X = S(x);
      long L = X.cur - 1;
      long v = X.pieces.back().value;
      rising_.clear();
      for (Below& d : X.below) {
        const std::span<const Piece> P = Flat(d.j);
        const long start = S(d.j).start;
        Rising r{P.data(), P.size(), 0, start, d.add};
        if (L <= start) {
          d.at = Seek(P, d.at, L - 1);
          v = std::max(v, P[d.at].value + d.add);
          r.next = d.at + 1;
        } else {
          r.next = Seek(P, 0, start - 1);
        }
        r.Load();
        rising_.push_back(r);
      }
      // Sewers that may still come down (none are added while x descends).
      bool passers = OpenPassing(x);
      for (;;) {
        ++l_.stats_.evaluations;
        if (passers) {
          switch (Passers(x, L, v, w)) {
            case kWaitFor: return false;
            case kCameDown: return true;
            default: break;
          }
          passers = OpenPassing(x);
        }
        if (v > X.pieces.back().value) X.pieces.push_back({L, v});
        X.cur = L;
        // With every blocker done and the last sewer that may pass settled, the rest is shared.
        if (L == bottom || (known && !passers)) return true;
        long next = bottom;
        for (Rising& r : rising_) {
          r.Pass(v);
          next = std::max(next, r.line);
        }
        X.cur = next + 1;
        L = next;
        for (const Rising& r : rising_)
          if (r.line == L) v = std::max(v, r.value);
      }
    }

    // Whether a sewer from above is in line L at x's turn before x, x arriving with G = v:
    // then it is a blocker below from L on. The first candidate of a chain that is not there
    // in time keeps the others out; one that is not known so far must be built first.
    enum Outcome { kNoneCame, kCameDown, kWaitFor };
    // Those of its own line last, and only once the others are settled: two sewers of one line
    // may each wait for the other (Drive settles them from their values here).
    Outcome Passers(int x, long L, long v, Wait& w) {
      Sewer& X = S(x);
      for (const bool level : {false, true}) {
        int unknown = 0;
        for (Passing& p : PassingOf(x)) {
          if (p.level != level) continue;
          for (std::size_t i = p.from; !p.Done() && i < p.sewers.size() && S(p.sewers[i]).start == S(p.sewers[p.from]).start; ++i) {
            if (p.state[i] != Passing::kPending) continue;
            const int c = p.sewers[i];
            const Sewer& C = S(c);
            const std::span<const Piece> P = Flat(c);
            const long e = c > x ? 1 : 0;
            // One that does not move, or ends above L, never gets there.
            if (!l_.Eligible(c) || (C.done && C.cur > L)) {
              Decide(p, i, Passing::kNever);
              continue;
            }
            if (!C.done && C.cur > L) {
              if (P.back().value + e > v) continue;   // not in time so far
              if (unknown++ == 0) w = {c, true, level};
              if (!level) return kWaitFor;
              continue;
            }
            p.at[i] = Seek(P, p.at[i], L);
            if (P[p.at[i]].value + e > v) continue;
            Decide(p, i, Passing::kCame);
            const auto at = std::partition_point(P.begin(), P.end(), [&](const Piece& q) { return q.top >= L - 1; });
            X.below.push_back({c, 1 + e, static_cast<std::size_t>(at - P.begin()) - 1});
            return kCameDown;
          }
        }
        if (unknown > 0) {
          R(x).levelValue = v;
          R(x).levelReady = unknown == 1;
          return kWaitFor;
        }
      }
      return kNoneCame;
    }

    ArrayLayout& l_;
    const int side_;
    std::pmr::monotonic_buffer_resource arena_;
    std::vector<Sewer> sewers_;
    std::vector<Rare> rare_;     // room for one a member: never moved once made
    std::vector<char> member_;
    std::vector<int> stamp_;
    std::vector<long> starts_;   // by sewer: L0 (0 for those not on this side)
    // The blockers found below another blocker of the sewer being shared (those marked so).
    std::vector<int> under_;
    int underMark_ = 0;
    std::vector<int> order_;     // the members, lowest line first
    std::vector<int> stack_;
    std::vector<Wait> waits_;
    // A blocker's staircase as Descend walks it: its first piece above the envelope so far and
    // the highest line of x at which that piece counts.
    struct Rising {
      const Piece* pieces;
      std::size_t count;
      std::size_t next;
      long start;
      long add;
      // Of that piece (kept as the steps look at them again and again): the line, kNone past
      // the last piece, and G_j + add.
      long line = kNone;
      long value = 0;
      void Load() {
        if (next >= count) {
          line = kNone;
          return;
        }
        line = std::min(pieces[next].top + 1, start);
        value = pieces[next].value + add;
      }
      // Passes over the pieces that would not raise an envelope of `v` (mostly there are none).
      void Pass(long v) {
        if (line != kNone && value > v) return;
        next = Gallop(std::span<const Piece>(pieces, count), next, [&](const Piece& p) { return p.value + add > v; });
        Load();
      }
    };
    std::vector<Rising> rising_;
    std::vector<Candidate> cands_;
  };

  // One side of line 0, its lines counted from 0 outwards (line = side x cross). Every sewer of
  // the side is resting at its line or falling towards 0 with one line a sweep; a falling sewer
  // is at line K - k after its move in sweep k. The sewers are looked at, in the order of the
  // sweeps, only when their state can change: a resting one when what blocked it left, a
  // falling one at the first sweep it would be refused (a resting sewer in its way, a falling
  // one that holds its target at its turn, line 0).
  class TowardsZero {
   public:
    TowardsZero(ArrayLayout& layout, int side) : l_(layout), side_(side) {}

    void Run() {
      const int n = l_.n_;
      state_.assign(static_cast<std::size_t>(n), kOff);
      line_.assign(static_cast<std::size_t>(n), 0);
      frame_.assign(static_cast<std::size_t>(n), 0);
      lastLook_.assign(static_cast<std::size_t>(n), -1);
      scheduledFor_.assign(static_cast<std::size_t>(n), -1);
      int lo = INT_MAX, hi = INT_MIN;
      for (int s = 0; s < n; ++s) {
        const Node& x = l_.N(s);
        if (x.cross == kSchemeUnplaced || side_ * x.cross < 1) continue;
        state_[static_cast<std::size_t>(s)] = kResting;
        line_[static_cast<std::size_t>(s)] = side_ * x.cross;
        if (x.count >= 1) {
          lo = std::min(lo, std::min(l_.BlockFrom(s), l_.SpanFrom(s) - 1));
          hi = std::max(hi, l_.SpanTo(s));
        }
      }
      if (lo > hi) return;
      laneBase_ = lo;
      const std::size_t lanes = static_cast<std::size_t>(hi - lo + 1);
      resting_.assign(lanes, {});
      fallingSpan_.assign(lanes, {});
      for (int s = 0; s < n; ++s)
        if (state_[static_cast<std::size_t>(s)] == kResting) AddResting(s, +1);
      for (int s = 1; s < n; ++s)
        if (Member(s) && l_.Eligible(s)) Schedule(s, 1);
      long sweep = 0;
      while (!queue_.empty()) {
        const auto [k, s] = queue_.top();
        if (k > sweep) {
          // A sweep in which nothing moved ends the pass.
          if (sweep >= 1 && falling_ == 0) break;
          sweep = k;
        }
        queue_.pop();
        Look(s, k);
      }
      l_.stats_.sweeps += sweep + 1;
      for (int s = 0; s < n; ++s) {
        if (state_[static_cast<std::size_t>(s)] == kOff) continue;
        // A sewer still falling when the pass ends has moved in the last sweep.
        const long at = state_[static_cast<std::size_t>(s)] == kFalling ? frame_[static_cast<std::size_t>(s)] - sweep
                                                                       : line_[static_cast<std::size_t>(s)];
        l_.N(s).cross = static_cast<int>(side_ * at);
      }
    }

   private:
    enum : char { kOff, kResting, kFalling };

    bool Member(int s) const { return s >= 0 && state_[static_cast<std::size_t>(s)] != kOff; }
    std::size_t Lane(int a) const { return static_cast<std::size_t>(a - laneBase_); }

    // The line of a sewer as the sewer `at` sees it in sweep k (a falling sewer of a lower index
    // has made its move of the sweep already).
    long LineAt(int s, long k, int at) const {
      if (state_[static_cast<std::size_t>(s)] == kResting) return line_[static_cast<std::size_t>(s)];
      return s < at ? frame_[static_cast<std::size_t>(s)] - k : frame_[static_cast<std::size_t>(s)] - k + 1;
    }

    void Schedule(int s, long k) {
      long& at = scheduledFor_[static_cast<std::size_t>(s)];
      if (at == k) return;
      at = k;
      queue_.push({k, s});
    }

    void AddResting(int s, int delta) {
      if (l_.N(s).count < 1) return;
      const long line = line_[static_cast<std::size_t>(s)];
      for (int a = l_.BlockFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
        auto& lane = resting_[Lane(a)];
        int& count = lane[line];
        count += delta;
        if (count == 0) lane.erase(line);
        const uint64_t key = CellKey(static_cast<int>(line), a);
        if (delta > 0) ++restingCells_[key];
        else if (--restingCells_[key] == 0) restingCells_.erase(key);
      }
    }

    void SetFalling(int s, bool on) {
      if (l_.N(s).count < 1) return;
      const long K = frame_[static_cast<std::size_t>(s)];
      const std::pair<long, int> key{K, s};
      for (int a = l_.BlockFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
        auto& at = fallingBlock_[CellKey(static_cast<int>(K), a)];
        if (on) {
          at.push_back(s);
        } else {
          at.erase(std::find(at.begin(), at.end(), s));
          if (at.empty()) fallingBlock_.erase(CellKey(static_cast<int>(K), a));
        }
      }
      for (int a = l_.SpanFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
        if (on) fallingSpan_[Lane(a)].insert(key);
        else fallingSpan_[Lane(a)].erase(key);
      }
    }

    // What holds line t against sewer x in sweep k: nothing, line 0, a resting sewer's cell
    // (given back), its resting parent or child, or a falling sewer.
    enum Hold { kFree, kLineZero, kRestingCell, kRestingSewer, kFallingSewer };
    Hold Held(int x, long k, long t, int& cell) const {
      if (t <= 0) return kLineZero;
      const int from = l_.SpanFrom(x), to = l_.SpanTo(x);
      for (int a = from; a <= to; ++a)
        if (restingCells_.count(CellKey(static_cast<int>(t), a))) {
          cell = a;
          return kRestingCell;
        }
      Hold hold = kFree;
      auto holds = [&](int j) {
        if (!Member(j) || LineAt(j, k, x) != t) return;
        if (state_[static_cast<std::size_t>(j)] == kResting) hold = kRestingSewer;
        else if (hold == kFree) hold = kFallingSewer;
      };
      holds(l_.LineParent(x));
      for (int j : l_.rawChildren_[static_cast<std::size_t>(x)])
        if (l_.ExtraBlocks(j, x)) holds(j);
      if (hold == kFree && HeldByFalling(x, k, t)) hold = kFallingSewer;
      return hold;
    }

    // A falling sewer holds line t at x's turn in sweep k: lower indexes have moved to K - k,
    // higher ones are still at K - k + 1.
    bool HeldByFalling(int x, long k, long t) const {
      if (fallingBlock_.empty()) return false;
      for (int a = l_.SpanFrom(x), to = l_.SpanTo(x); a <= to; ++a) {
        auto it = fallingBlock_.find(CellKey(static_cast<int>(t + k), a));
        if (it != fallingBlock_.end())
          for (int j : it->second)
            if (j < x) return true;
        it = fallingBlock_.find(CellKey(static_cast<int>(t + k - 1), a));
        if (it != fallingBlock_.end())
          for (int j : it->second)
            if (j > x) return true;
      }
      return false;
    }

    // The sweep at which a falling sewer is looked at next: the first one at which its move
    // would be refused, as far as the resting sewers and the other falling ones show now.
    void Predict(int s, long k, int at) {
      const long K = frame_[static_cast<std::size_t>(s)];
      const long next = (at < s && lastLook_[static_cast<std::size_t>(s)] != k) ? k : k + 1;
      // A falling sewer that holds its target at its turn holds it at every sweep.
      const long line = K - next + 1;
      bool held = HeldByFalling(s, next, line - 1);
      auto holds = [&](int j) {
        if (Member(j) && state_[static_cast<std::size_t>(j)] == kFalling && LineAt(j, next, s) == line - 1) held = true;
      };
      holds(l_.LineParent(s));
      for (int j : l_.rawChildren_[static_cast<std::size_t>(s)])
        if (l_.ExtraBlocks(j, s)) holds(j);
      if (held) {
        Schedule(s, next);
        return;
      }
      long obstacle = 0;
      for (int a = l_.SpanFrom(s), to = l_.SpanTo(s); a <= to; ++a) {
        const auto& lane = resting_[Lane(a)];
        auto it = lane.lower_bound(line);
        if (it != lane.begin()) obstacle = std::max(obstacle, std::prev(it)->first);
      }
      auto below = [&](int j) {
        if (Member(j) && state_[static_cast<std::size_t>(j)] == kResting && line_[static_cast<std::size_t>(j)] < line)
          obstacle = std::max(obstacle, line_[static_cast<std::size_t>(j)]);
      };
      below(l_.LineParent(s));
      for (int j : l_.rawChildren_[static_cast<std::size_t>(s)])
        if (l_.ExtraBlocks(j, s)) below(j);
      Schedule(s, std::max(next, K - obstacle));
    }

    void Look(int x, long k) {
      if (lastLook_[static_cast<std::size_t>(x)] == k || !l_.Eligible(x)) return;
      lastLook_[static_cast<std::size_t>(x)] = k;
      ++l_.stats_.evaluations;
      const long line = LineAt(x, k, x), t = line - 1;
      int cell = 0;
      const Hold hold = Held(x, k, t, cell);
      const bool falling = state_[static_cast<std::size_t>(x)] == kFalling;
      if (hold == kFree) {
        ++l_.stats_.moves;
        if (falling) Predict(x, k, x);
        else Start(x, k, t);
        return;
      }
      if (falling) Stop(x, k, line);
      // Wait: for the resting sewer's cell to clear (a resting parent or child wakes it when it
      // starts), for the next sweep (a falling sewer has gone by then); line 0 never clears.
      if (hold == kRestingCell) waiters_[CellKey(static_cast<int>(t), cell)].push_back(x);
      else if (hold == kFallingSewer) Schedule(x, k + 1);
    }

    void Start(int x, long k, long t) {
      AddResting(x, -1);
      const long line = line_[static_cast<std::size_t>(x)];
      state_[static_cast<std::size_t>(x)] = kFalling;
      frame_[static_cast<std::size_t>(x)] = t + k;
      SetFalling(x, true);
      ++falling_;
      auto soon = [&](int y) { return y > x ? k : k + 1; };
      // Those waiting for the line it left.
      if (l_.N(x).count >= 1)
        for (int a = l_.BlockFrom(x), to = l_.SpanTo(x); a <= to; ++a) {
          const auto it = waiters_.find(CellKey(static_cast<int>(line), a));
          if (it == waiters_.end()) continue;
          for (int y : it->second) Schedule(y, soon(y));
          waiters_.erase(it);
        }
      for (int c : l_.validChildren_[static_cast<std::size_t>(x)])
        if (Member(c)) Schedule(c, soon(c));
      if (const int p = l_.RawParent(x); Member(p) && l_.ExtraBlocks(x, p)) Schedule(p, soon(p));
      // Falling sewers whose target it now holds at their turn, for good.
      const long K = frame_[static_cast<std::size_t>(x)];
      auto conflict = [&](int y) {
        if (!Member(y) || state_[static_cast<std::size_t>(y)] != kFalling || y == x) return;
        const long Ky = frame_[static_cast<std::size_t>(y)];
        if (Ky == K && y > x) Schedule(y, k);
        else if (Ky == K + 1 && y < x) Schedule(y, k + 1);
      };
      if (l_.N(x).count >= 1)
        for (int a = l_.BlockFrom(x), to = l_.SpanTo(x); a <= to; ++a) {
          const auto& lane = fallingSpan_[Lane(a)];
          for (auto it = lane.lower_bound({K, INT_MIN}); it != lane.end() && it->first <= K + 1; ++it) conflict(it->second);
        }
      for (int c : l_.validChildren_[static_cast<std::size_t>(x)]) conflict(c);
      if (const int p = l_.RawParent(x); p >= 0 && l_.ExtraBlocks(x, p)) conflict(p);
      Predict(x, k, x);
    }

    void Stop(int x, long k, long line) {
      SetFalling(x, false);
      --falling_;
      state_[static_cast<std::size_t>(x)] = kResting;
      line_[static_cast<std::size_t>(x)] = line;
      AddResting(x, +1);
      // The falling sewers that would now run into it look again: the nearest above it in each
      // of its cells (those further up cannot pass the nearest), its children, its parent.
      auto again = [&](int y) {
        if (Member(y) && state_[static_cast<std::size_t>(y)] == kFalling) Predict(y, k, x);
      };
      std::vector<int> above;
      if (l_.N(x).count >= 1)
        for (int a = l_.BlockFrom(x), to = l_.SpanTo(x); a <= to; ++a) {
          const auto& lane = fallingSpan_[Lane(a)];
          for (auto it = lane.lower_bound({line + k - 1, INT_MIN}); it != lane.end(); ++it) {
            above.push_back(it->second);
            if (LineAt(it->second, k, x) > line + 1) break;
          }
        }
      for (int c : l_.validChildren_[static_cast<std::size_t>(x)]) above.push_back(c);
      if (const int p = l_.RawParent(x); p >= 0 && l_.ExtraBlocks(x, p)) above.push_back(p);
      std::sort(above.begin(), above.end());
      above.erase(std::unique(above.begin(), above.end()), above.end());
      for (int y : above) again(y);
    }

    ArrayLayout& l_;
    const int side_;
    std::vector<char> state_;
    std::vector<long> line_;     // resting
    std::vector<long> frame_;    // falling: K
    std::vector<long> lastLook_;
    std::vector<long> scheduledFor_;
    long falling_ = 0;
    int laneBase_ = 0;
    // Resting sewers: the lines of their cells by lane, and the cells (line, lane) they hold.
    std::vector<std::map<long, int>> resting_;
    std::unordered_map<uint64_t, int> restingCells_;
    // Falling sewers by the cells (K, lane) they hold, and by frame in each lane of their span.
    std::unordered_map<uint64_t, std::vector<int>> fallingBlock_;
    std::vector<std::set<std::pair<long, int>>> fallingSpan_;
    std::unordered_map<uint64_t, std::vector<int>> waiters_;
    std::priority_queue<std::pair<long, int>, std::vector<std::pair<long, int>>, std::greater<>> queue_;
  };

  // The smallest line of the placed sewers becomes line 0.
  void Normalise() {
    int smallest = 999999;
    for (const Node& x : nodes_)
      if (x.cross != kSchemeUnplaced) smallest = std::min(smallest, x.cross);
    for (Node& x : nodes_)
      if (x.cross != kSchemeUnplaced) x.cross -= smallest;
  }

  std::vector<Node>& nodes_;
  const int n_;
  const SchemeSettings& settings_;
  SchemeLayoutStats& stats_;
  struct Span {
    int blockFrom, from, to;
  };
  std::vector<Span> spans_;
  SewerLists validChildren_;
  SewerLists rawChildren_;
  std::set<int> capped_;
  long long bandLo_ = 0, bandHi_ = 0;
  std::vector<int> lineHead_;                       // by line: a sewer in it, -1 none
  std::vector<int> nextInLine_, prevInLine_;        // by sewer: the others of its line
  // Sewers refused a line, by line (the head, then `next`), for the evaluation `generation`.
  struct Waiter {
    int sewer;
    uint32_t generation;
    int next;
  };
  std::vector<int> waitHead_;
  std::vector<Waiter> waiters_;
  std::vector<uint32_t> generation_;
  SweepQueue current_, next_;
  int position_ = 0;
};

// The cell of an array's object in the tree's (column, row) by the orientation.
void SetCell(SchemeObject& o, int along, int cross, bool horizontal) {
  o.column = horizontal ? along : cross;
  o.row = horizontal ? cross : along;
}

// The square of an object in pixels from its cell.
RECT CellRect(const SchemeObject& o, double w, double h) {
  const double x = o.column * w + w / 2, y = o.row * h + h / 4;
  return {ToPixels(x - h / 4), ToPixels(y), ToPixels(x + h / 4), ToPixels(y + h / 2)};
}

// The box of a sewer of two objects or more from its objects' squares (the root's from its
// first object, the others' from their second).
void SetBox(SchemeSewer& s, bool root, const SchemeSettings& settings) {
  if (s.objects.size() < 2) return;
  const long long w = settings.cellWidth / 4, h = settings.cellHeight / 4;
  const RECT& first = s.objects[root ? 0 : 1].rect;
  const RECT& last = s.objects.back().rect;
  s.box = {ClampPixels(first.left - w), ClampPixels(first.top - h), ClampPixels(last.right + w),
           ClampPixels(last.bottom + h)};
}

void SetGrid(SchemeSewer& s, int along, int cross, bool horizontal) {
  s.column = horizontal ? along : cross;
  s.row = horizontal ? cross : along;
}

// ---------------------------------------------------------------- the layout copy

// An object of the layout copy: where it comes from in the model and the object of a
// straight-joined sewer merged into it.
struct CopyObject {
  int originSewer;
  int originObject;
  int mergedSewer = -1;
  int mergedObject = -1;
};

// A straight-joined sewer can be merged when its parent is another sewer of the tree and the
// straight parents above it end at a sewer that is not straight-joined.
std::vector<char> MergeableStraightSewers(const SchemeTree& tree) {
  const int n = static_cast<int>(tree.size());
  std::vector<char> ok(static_cast<std::size_t>(n), 0);
  std::vector<char> known(static_cast<std::size_t>(n), 0);
  auto straight = [&](int i) { return i >= 1 && tree[static_cast<std::size_t>(i)].joinSide == 0; };
  std::vector<int> path;
  for (int i = 1; i < n; ++i) {
    if (!straight(i) || known[static_cast<std::size_t>(i)]) continue;
    path.clear();
    int cur = i;
    bool result = false;
    for (int step = 0; step <= n; ++step) {
      if (known[static_cast<std::size_t>(cur)]) {
        result = ok[static_cast<std::size_t>(cur)];
        break;
      }
      const int p = tree[static_cast<std::size_t>(cur)].parentSewer;
      path.push_back(cur);
      if (p < 0 || p >= n || p == cur) break;
      if (!straight(p)) {
        result = true;
        break;
      }
      cur = p;
    }
    for (int x : path) {
      ok[static_cast<std::size_t>(x)] = result;
      known[static_cast<std::size_t>(x)] = 1;
    }
  }
  return ok;
}

void LayoutWithStraightJoins(SchemeTree& tree, const SchemeSettings& settings, SchemeLayoutReport& report) {
  const int n = static_cast<int>(tree.size());
  const bool horizontal = settings.horizontal;
  auto straight = [&](int i) { return i >= 1 && tree[static_cast<std::size_t>(i)].joinSide == 0; };

  // 1. Every sewer's objects, with their origin: every object of the tree has one number (those
  // of sewer i from first[i] on), and a sewer's list is a chain of those numbers, so that a
  // merge hands a whole list over without copying it.
  std::vector<int> first(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i)
    first[static_cast<std::size_t>(i) + 1] = first[static_cast<std::size_t>(i)] + static_cast<int>(tree[static_cast<std::size_t>(i)].objects.size());
  const int total = first[static_cast<std::size_t>(n)];
  std::vector<CopyObject> objects(static_cast<std::size_t>(total));
  std::vector<int> next(static_cast<std::size_t>(total), -1);
  struct Chain {
    int head = -1, tail = -1, size = 0;
  };
  std::vector<Chain> lists(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int from = first[static_cast<std::size_t>(i)], to = first[static_cast<std::size_t>(i) + 1];
    for (int o = from; o < to; ++o) {
      objects[static_cast<std::size_t>(o)] = {i, o - from};
      if (o + 1 < to) next[static_cast<std::size_t>(o)] = o + 1;
    }
    if (to > from) lists[static_cast<std::size_t>(i)] = {from, to - 1, to - from};
  }
  auto forEach = [&](const Chain& chain, auto&& visit) {
    for (int o = chain.head; o != -1; o = next[static_cast<std::size_t>(o)]) visit(o, objects[static_cast<std::size_t>(o)]);
  };

  // 2. Merge, always the straight sewer with the highest index that still has objects.
  const std::vector<char> mergeable = MergeableStraightSewers(tree);
  std::priority_queue<int> pending;
  for (int i = 1; i < n; ++i)
    if (straight(i) && mergeable[static_cast<std::size_t>(i)] && lists[static_cast<std::size_t>(i)].size > 0) pending.push(i);
  while (!pending.empty()) {
    const int s = pending.top();
    pending.pop();
    Chain& from = lists[static_cast<std::size_t>(s)];
    if (from.size == 0) continue;
    const int p = tree[static_cast<std::size_t>(s)].parentSewer;
    Chain& into = lists[static_cast<std::size_t>(p)];
    if (into.size > 0) {
      // The first object of the straight sewer is the parent's last one.
      CopyObject& last = objects[static_cast<std::size_t>(into.tail)];
      const CopyObject& front = objects[static_cast<std::size_t>(from.head)];
      last.mergedSewer = front.originSewer;
      last.mergedObject = front.originObject;
      from.head = next[static_cast<std::size_t>(from.head)];
      if (--from.size == 0) from.tail = -1;
    }
    if (from.size > 0) {
      if (into.size == 0) into.head = from.head;
      else next[static_cast<std::size_t>(into.tail)] = from.head;
      into.tail = from.tail;
      into.size += from.size;
    }
    from = Chain{};
    if (straight(p) && mergeable[static_cast<std::size_t>(p)] && into.size > 0) pending.push(p);
  }

  // 3. The copy keeps the root and the sewers joined from the left or the right.
  std::vector<int> modelOf;                    // copy index -> model index
  for (int i = 0; i < n; ++i)
    if (!straight(i)) modelOf.push_back(i);
  const int m = static_cast<int>(modelOf.size());
  // Where every object of the model is in the copy (copy sewer, object); -1 not in it.
  std::vector<std::pair<int, int>> position(static_cast<std::size_t>(total), {-1, -1});
  for (int c = 0; c < m; ++c) {
    int k = 0;
    forEach(lists[static_cast<std::size_t>(modelOf[static_cast<std::size_t>(c)])],
            [&](int o, const CopyObject&) { position[static_cast<std::size_t>(o)] = {c, k++}; });
  }

  // 4. Re-link the 'L' and 'P' sewers onto the objects of the copy.
  std::vector<Node> nodes(static_cast<std::size_t>(m));
  for (int c = 0; c < m; ++c) {
    const SchemeSewer& s = tree[static_cast<std::size_t>(modelOf[static_cast<std::size_t>(c)])];
    Node& node = nodes[static_cast<std::size_t>(c)];
    node.parent = s.parentSewer;
    node.point = s.parentPoint;
    node.side = s.joinSide;
    node.count = lists[static_cast<std::size_t>(modelOf[static_cast<std::size_t>(c)])].size;
    if (c >= 1 && SideLP(s.joinSide)) {
      const bool inTree = s.parentSewer >= 0 && s.parentSewer < n && s.parentPoint >= 0 &&
                          s.parentPoint < static_cast<int>(tree[static_cast<std::size_t>(s.parentSewer)].objects.size());
      const std::pair<int, int> found =
          inTree ? position[static_cast<std::size_t>(first[static_cast<std::size_t>(s.parentSewer)] + s.parentPoint)]
                 : std::pair<int, int>{-1, -1};
      if (found.first != -1) {
        node.parent = found.first;
        node.point = found.second;
      } else {
        report.messages.push_back({"Chyba hledání náhradního napojení L, P", {}, false});
      }
    }
  }

  ArrayLayout layout(nodes, settings, report.stats);
  layout.Run();

  // Copy back: every object takes its cell in the copy, an object merged into another takes
  // that one's cell and gives it to its straight-joined sewer; an object left out of the copy
  // (a straight-joined sewer that cannot be merged) is not placed.
  for (auto& sewer : tree)
    for (auto& o : sewer.objects) o.column = o.row = kSchemeUnplaced;
  std::vector<char> gridSet(static_cast<std::size_t>(n), 0);
  for (int c = 0; c < m; ++c) {
    const int model = modelOf[static_cast<std::size_t>(c)];
    int k = 0;
    forEach(lists[static_cast<std::size_t>(model)], [&](int, const CopyObject& o) {
      const int along = layout.Along(c, k), cross = layout.Cross(c, k);
      SetCell(tree[static_cast<std::size_t>(o.originSewer)].objects[static_cast<std::size_t>(o.originObject)], along, cross,
              horizontal);
      if (o.mergedObject != -1) {
        SchemeSewer& merged = tree[static_cast<std::size_t>(o.mergedSewer)];
        SetCell(merged.objects[static_cast<std::size_t>(o.mergedObject)], along, cross, horizontal);
        SetGrid(merged, along, cross, horizontal);
        gridSet[static_cast<std::size_t>(o.mergedSewer)] = 1;
      }
      ++k;
    });
    // The root and the 'L' / 'P' sewers take their own place in the copy.
    SetGrid(tree[static_cast<std::size_t>(model)], nodes[static_cast<std::size_t>(c)].along,
            nodes[static_cast<std::size_t>(c)].cross, horizontal);
    gridSet[static_cast<std::size_t>(model)] = 1;
  }
  // A straight-joined sewer whose first object stayed its own starts in that object's cell.
  for (int i = 1; i < n; ++i) {
    SchemeSewer& s = tree[static_cast<std::size_t>(i)];
    if (!straight(i) || gridSet[static_cast<std::size_t>(i)]) continue;
    if (s.objects.empty()) s.column = s.row = kSchemeUnplaced;
    else s.column = s.objects.front().column, s.row = s.objects.front().row;
  }
}

void LayoutDirectly(SchemeTree& tree, const SchemeSettings& settings, SchemeLayoutReport& report) {
  const int n = static_cast<int>(tree.size());
  std::vector<Node> nodes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const SchemeSewer& s = tree[static_cast<std::size_t>(i)];
    nodes[static_cast<std::size_t>(i)] = {s.parentSewer, s.parentPoint, s.joinSide, static_cast<int>(s.objects.size())};
  }
  ArrayLayout layout(nodes, settings, report.stats);
  layout.Run();
  // Cells, squares and the box of a sewer at once: its objects are gone through once (on a
  // large network they no longer stay in the nearest caches between two passes).
  const double w = settings.cellWidth, h = settings.cellHeight;
  for (int i = 0; i < n; ++i) {
    SchemeSewer& s = tree[static_cast<std::size_t>(i)];
    const Node& x = nodes[static_cast<std::size_t>(i)];
    SetGrid(s, x.along, x.cross, settings.horizontal);
    if (s.objects.empty()) continue;
    // One cell each along the sewer, the first in the junction's line.
    const int along = layout.Along(i, 0);
    for (std::size_t k = 0; k < s.objects.size(); ++k) {
      SchemeObject& o = s.objects[k];
      SetCell(o, along + static_cast<int>(k), k == 0 ? layout.Cross(i, 0) : x.cross, settings.horizontal);
      o.rect = CellRect(o, w, h);
    }
    SetBox(s, i == 0, settings);
  }
}

// A rectangle of a record: four int32 left, top, right, bottom.
RECT StoredRect(const int32_t r[4]) { return RECT{r[0], r[1], r[2], r[3]}; }
void StoreRect(int32_t r[4], const RECT& rect) {
  r[0] = rect.left;
  r[1] = rect.top;
  r[2] = rect.right;
  r[3] = rect.bottom;
}

std::string Entry(const char* format, const SchemeSewer& s, int number) {
  return platform::StrFormat(format, s.name.c_str(), number);
}

}  // namespace

// ---------------------------------------------------------------- the tree and the model

SchemeSettings SchemeSettings::FromProgram(const ProgramParams& params) {
  SchemeSettings s;
  s.cellWidth = params.m_schemeCellWidth;
  s.cellHeight = params.m_schemeCellHeight;
  s.horizontal = params.m_schemeHorizontal != 0;
  s.noOptimisation = params.m_schemeNoOptimisation != 0;
  return s;
}

namespace {

// The light copy; the objects' stored cells only when asked for (a layout sets them all, and
// the object records are large: reading a few bytes of each is most of the copy's time).
SchemeTree TakeTree(const SewerArray& sewers, bool objectCells) {
  SchemeTree tree(sewers.size());
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    const SKLADBA_STOKY_SCHEMA& r = sewers[i];
    SchemeSewer& s = tree[i];
    s.parentSewer = r.parentSewer;
    s.parentPoint = r.parentPoint;
    s.joinSide = r.joinSide;
    s.name = platform::FixedTextUtf8(r.name);
    s.column = r.schemeColumn;
    s.row = r.schemeRow;
    s.box = StoredRect(r.schemeBox);
    if (!r.points) continue;
    if (!objectCells) {
      s.objects.resize(r.points->size());
      continue;
    }
    if (const std::vector<SchemePlace>* places = CurrentSchemePlaces(r)) {
      s.objects = *places;
      continue;
    }
    s.objects.reserve(r.points->size());
    for (const SKLADBA_SACHTA& p : *r.points) s.objects.push_back(StoredSchemePlace(p));
  }
  return tree;
}

}  // namespace

SchemeTree TakeSchemeTree(const SewerArray& sewers) { return TakeTree(sewers, true); }

SchemeTree TakeSchemeTreeForLayout(const SewerArray& sewers) { return TakeTree(sewers, false); }

bool SameSchemeStructure(const SchemeTree& tree, const SewerArray& sewers) {
  if (tree.size() != sewers.size()) return false;
  for (std::size_t i = 0; i < sewers.size(); ++i) {
    const SKLADBA_STOKY_SCHEMA& r = sewers[i];
    const SchemeSewer& s = tree[i];
    const std::size_t count = r.points ? r.points->size() : 0;
    if (s.parentSewer != r.parentSewer || s.parentPoint != r.parentPoint || s.joinSide != r.joinSide ||
        s.objects.size() != count || s.name != platform::FixedTextUtf8(r.name))
      return false;
  }
  return true;
}

void WriteSchemeLayout(SchemeTree&& tree, SewerArray& sewers) {
  const std::size_t n = std::min(tree.size(), sewers.size());
  for (std::size_t i = 0; i < n; ++i) {
    SKLADBA_STOKY_SCHEMA& r = sewers[i];
    SchemeSewer& s = tree[i];
    r.schemeColumn = s.column;
    r.schemeRow = s.row;
    StoreRect(r.schemeBox, s.box);
    if (!r.points) continue;
    if (s.objects.size() == r.points->size()) {
      r.schemePlaces = std::make_shared<const std::vector<SchemePlace>>(std::move(s.objects));
      continue;
    }
    // A tree of another model: what it has for the first objects goes into their records.
    SettleSchemePlaces(r);
    const std::size_t count = std::min(r.points->size(), s.objects.size());
    for (std::size_t k = 0; k < count; ++k) PutSchemePlace((*r.points)[k], s.objects[k]);
  }
}

void SchemeSpacing(const SchemeSettings& settings, double spacing[6]) {
  const double w = settings.cellWidth, h = settings.cellHeight;
  const double values[6] = {w, h, w / 2, h / 2, w / 4, h / 4};
  std::copy(values, values + 6, spacing);
}

// ---------------------------------------------------------------- the steps

bool HasStraightJoins(const SchemeTree& tree) {
  if (tree.size() < 2) return false;
  for (std::size_t i = 1; i < tree.size(); ++i)
    if (tree[i].joinSide == 0) return true;
  return false;
}

void RemoveSchemeSewer(SchemeTree& tree, int index) {
  if (index < 0 || index >= static_cast<int>(tree.size())) return;
  tree.erase(tree.begin() + index);
  LowerParentLinksAfterRemoval(tree, index);
}

void RepairSewerTree(SchemeTree& tree, SchemeLayoutReport& report) {
  struct Step {
    const char* header;
    bool (*offends)(const SchemeTree&, int);
  };
  static const Step steps[] = {
      // A parent that is gone (-1, or an index that names no sewer).
      {"Tyto stoky ztratily rodiče a musí být ze schématu vyjmuty:\n\n",
       [](const SchemeTree& t, int i) {
         const SchemeSewer& s = t[static_cast<std::size_t>(i)];
         return s.parentSewer < 0 || s.parentPoint < 0 || s.parentSewer >= static_cast<int>(t.size());
       }},
      {"Tyto stoky ztratily na rodičovské stoce rodičovskou šachtu a musí být ze schématu vyjmuty:\n\n",
       [](const SchemeTree& t, int i) {
         const SchemeSewer& s = t[static_cast<std::size_t>(i)];
         if (s.parentSewer < 0 || s.parentSewer >= static_cast<int>(t.size())) return false;
         return s.parentPoint > static_cast<int>(t[static_cast<std::size_t>(s.parentSewer)].objects.size()) - 1;
       }},
      {"Tyto stoky mají stejný svůj index a index svého rodiče.\n(Vedou samy do sebe). Musí být ze schématu vyjmuty:\n\n",
       [](const SchemeTree& t, int i) { return t[static_cast<std::size_t>(i)].parentSewer == i; }},
  };
  for (const Step& step : steps) {
    std::string entries;
    for (int i = 1; i < static_cast<int>(tree.size());) {
      if (!step.offends(tree, i)) {
        ++i;
        continue;
      }
      entries += Entry("\"%s\", (%d), ", tree[static_cast<std::size_t>(i)], i);
      RemoveSchemeSewer(tree, i);
      report.removed.push_back(i);
      i = 1;
    }
    if (!entries.empty()) report.messages.push_back({step.header + entries, "Varování", false});
  }
}

void ComputeObjectCellRects(SchemeTree& tree, const SchemeSettings& settings) {
  const double w = settings.cellWidth, h = settings.cellHeight;
  for (auto& sewer : tree)
    for (auto& o : sewer.objects) o.rect = CellRect(o, w, h);
}

void ComputeSewerBoxes(SchemeTree& tree, const SchemeSettings& settings) {
  for (std::size_t i = 0; i < tree.size(); ++i) SetBox(tree[i], i == 0, settings);
}

void LayoutSchemeTree(SchemeTree& tree, const SchemeSettings& settings, SchemeLayoutReport& report) {
  if (!settings.horizontal) RepairSewerTree(tree, report);
  if (HasStraightJoins(tree)) {
    LayoutWithStraightJoins(tree, settings, report);
    ComputeObjectCellRects(tree, settings);
    ComputeSewerBoxes(tree, settings);
  } else {
    // Writes the squares and the boxes itself.
    LayoutDirectly(tree, settings, report);
  }
}
