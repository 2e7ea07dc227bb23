// "Rozdělit stoku": one sewer of the network divided at one of its inner manholes into two. The
// divided sewer keeps everything up to the dividing manhole; a new sewer, joined straight on at
// that manhole, receives everything beyond it, and every list of the sewer is divided at the
// manhole's station (records that cross it are cut there). The command takes one undo step.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/Model.h"

// The dialog "Rozdělit stoku": the sewer, its dividing manhole (an inner manhole: neither the
// first nor the last of the list), the new sewer's name and whether the new sewer starts at
// station 0.
class CRozdelitStoku {
 public:
  // Every sewer in the model's natural order with its index; the selected sewer chosen (the first
  // when there is none) and its manholes listed; OK disabled.
  void OnInitDialog();
  // A sewer chosen at a position of the sewer list: its manholes (kind manhole only) listed.
  void OnSelectSewer(int position);
  // A manhole chosen: an inner one takes the sewer and the point and proposes the new name.
  void OnSelectManhole(int position);
  // OK: an empty name, or one another sewer bears, is refused with its message (false keeps the
  // dialog open).
  bool OnOK();
  // The number after the first "[...]" of a name (its text's leading digits + 1, 0 digits: 1) and
  // the bracketed part; 1 and an empty part when the name has no such brackets.
  static int NextSectionNumber(const std::string& name, std::string& bracket);

  std::vector<std::pair<std::string, int>> m_sewerList;    // 1070 "Seznam stok": name, sewer index
  std::vector<std::pair<std::string, int>> m_manholeList;  // 1071 "Výběr dělící šachty": name, point
  int m_sewerPosition = -1;
  int m_manholePosition = -1;
  bool m_shiftToZero = false;  // 1072 "Novou stoku posunout na nulté staničení"
  bool m_okEnabled = false;
  int m_sewer = -1;            // the sewer to divide
  int m_point = -1;            // its dividing manhole
  std::string m_newName;       // 1073 "Název stoky nového úseku"
};

// The name a split or a join gives a sewer: an empty name, or one that a sewer other than `skip`
// and `alsoSkip` (-1: none) bears, is refused with its message (false).
bool AcceptSewerName(const std::string& name, int skip, int alsoSkip);

// Divides sewer `sewer` of the model at its point `point` (an inner point); the new sewer, named
// `name` (at most 159 characters), is appended to the model and selected. With `shiftToZero` its
// stationing starts at 0. No undo step is taken.
void SplitSewer(int sewer, int point, const std::string& name, bool shiftToZero);

// The ribbon command: the dialog, the split, one undo step and a refresh. True when the model
// changed.
bool OnButtonRozdelitStoku();
