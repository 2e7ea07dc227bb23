// The sewer tree: parent links, the sewers hanging on a junction, the sewers sharing a manhole,
// the house connections entering it, removal of sewers and points with the renumbering of the
// links, and the walk towards the outlet. The operations are members of CZelvarApp (ZelvarApp.h);
// this header gives their run-time types their usual names.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "app/ZelvarApp.h"

using SKLADBA_ZAVISLE_PRIPOJKY = CZelvarApp::SKLADBA_ZAVISLE_PRIPOJKY;

// The sewers hanging on every junction of a model, for many look-ups while the parent links stay
// as they are (one pass over the sewers builds it). Gives the same answers as the searches over
// the whole model.
class JunctionIndex {
 public:
  explicit JunctionIndex(const SewerArray& sewers);
  // The sewers whose parent link is (sewer, point), in ascending index.
  std::span<const int> ChildrenAt(int sewer, int point) const;
  // The points of a sewer on which other sewers hang, ascending (they need not exist).
  std::span<const int> JunctionPoints(int sewer) const;

 private:
  // Per sewer: its junction points (ascending, each once) with the range of its children.
  struct Junction {
    int point;
    int first;  // into children_
    int count;
  };
  std::vector<std::vector<Junction>> bySewer_;
  std::vector<std::vector<int>> points_;
  std::vector<int> children_;
};

// The parent links of the sewers left in an array after the sewer at `index` was taken out:
// links above it move down by one, the sewers that hung on it lose their parent (-1, -1). For
// the model and for any light copy of it whose sewers carry parentSewer and parentPoint.
template <class Sewers>
void LowerParentLinksAfterRemoval(Sewers& sewers, int index) {
  for (auto& s : sewers) {
    if (s.parentSewer == index) {
      s.parentSewer = -1;
      s.parentPoint = -1;
    } else if (s.parentSewer > index) {
      --s.parentSewer;
    }
  }
}

// CZelvarApp::CollectSewersAtManhole with the look-ups in the index.
void CollectSewersAtManhole(const SewerArray& sewers, const JunctionIndex& index, int point, int sewer,
                            CArray<SKLADBA_ZAVISLOST>& out);
