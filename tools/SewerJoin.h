// "Sloučit stoky": a sewer that continues its parent straight on from the parent's last manhole is
// joined onto the parent, the inverse of "Rozdělit stoku". The child's stationing moves on to
// follow the parent's end, its lists are appended to the parent's, records that continue across
// the junction are merged, the sewers hanging on the child move over to the parent and the child
// leaves the network. The command takes one undo step.
#pragma once

#include <string>
#include <vector>

#include "app/Model.h"

// The dialog "Spojit stoky": the pairs that can be joined and the joined sewer's name.
class CSpojitStoky {
 public:
  // One line of the pair list.
  struct Pair {
    std::string text;  // "| parent > point < child |"
    int parent = -1;
    int child = -1;
  };
  // Every sewer but the first of the model that joins straight on (join side 0) at the last point
  // of its parent, in the order of the lines' texts; OK disabled.
  void OnInitDialog();
  // A pair chosen at a position of the list: the parent and the child taken, the parent's name
  // proposed, OK enabled.
  void OnSelectChain(int position);
  // OK: an empty name, or one that a sewer other than the two bears, is refused with its message
  // (false keeps the dialog open).
  bool OnOK();

  std::vector<Pair> m_pairList;  // 1070 "Seznam navazujících rovných stok"
  int m_position = -1;
  bool m_okEnabled = false;
  int m_parent = 0;
  int m_child = 0;
  std::string m_name;            // 1073 "Název spojené stoky"
};

// Whether sewer `child` of the model continues its parent straight on from the parent's last
// point, so that the two can be joined.
bool ContinuesParentStraight(const SewerArray& sewers, int child);

// Joins sewer `child` of the model onto its parent `parent` (a pair of the dialog); the joined
// sewer is named `name` (at most 159 characters) and selected. Returns its index after the child
// left the model. No undo step is taken.
int JoinSewers(int parent, int child, const std::string& name);

// The ribbon command: the dialog, the join, one undo step and a refresh. True when the model
// changed.
bool OnButtonSloucitStoky();
