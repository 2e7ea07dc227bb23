// What the panels that list the selected sewer's points share (tanks, flows, materials,
// bedding): a row per listed point with the point's index kept for the row, a value or flag set
// on every listed point or on the points of a stretch chosen in the manhole range dialog, and the
// one undo step and refresh that end each change.
//
// Every value of a row belongs to the pipe reach that ends at the row's point.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "panels/objects/ObjectPanel.h"

// What a point panel asks of its window besides the protocol's services. Its modal dialogs (the
// manhole range dialog and the others) run through DoModal.
class PointPanelHost : public virtual ObjectPanelHost {
 public:
  // The items of a combo of the panel (a catalogue's lines).
  virtual void SetComboItems(int id, const std::vector<std::string>& items) = 0;
};

class CPointListPanel : public CObjectPanel {
 public:
  // The choices of a flag cell.
  static const std::vector<std::string> kFlagItems;   // "X", ""
  // A flag as a cell shows it, and a cell's text as a flag.
  static std::string FlagText(char16_t flag) { return flag ? "X" : ""; }
  static char16_t FlagOf(const std::string& text) { return text.empty() ? 0 : u'X'; }

  void SetHost(PointPanelHost* host);

  // The point index of a list row, -1 for none.
  int PointOfRow(int row) const;
  // The rows' points of the last fill.
  const std::vector<int>& RowPoints() const { return m_rowPoints; }

 protected:
  // Whether the panel lists a point (by its kind).
  virtual bool Lists(const SKLADBA_SACHTA& point) const = 0;
  // The texts of the row of point `point` of the sewer.
  virtual std::vector<std::string> RowTexts(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex, int point) = 0;
  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int sewerIndex) override;

  // The point of a row in the selected sewer's list (the model's own record), or null when no
  // sewer is selected or the row stands for no point of it (the model changed under the list).
  SKLADBA_SACHTA* RowPoint(int row, int* sewerIndex = nullptr);
  // The editor's text equals what the cell shows: nothing to apply.
  bool CellUnchanged(int row, int column) const;
  // Sets `change` on every listed point of the selected sewer; one undo step and a refresh of
  // every window. False (nothing changed) when the control data or the sewer are missing.
  bool ForAllListed(const std::function<void(SKLADBA_SACHTA&)>& change);
  // A stretch chosen in the manhole range dialog (the panel's frame hidden meanwhile) and the
  // control data taken; false when it was cancelled.
  bool ChooseRange(double& from, double& to);
  // A point of the stretch: from + 0.001 <= s <= to, the reaches between the two chosen points.
  static bool InRange(const SKLADBA_SACHTA& point, double from, double to) {
    return point.station >= from + 0.001 && point.station <= to;
  }
  // `change` on the listed points of a chosen stretch; `prepare` runs after the dialog and may
  // refuse. One undo step and a refresh of every window.
  bool ForRange(const std::function<void(SKLADBA_SACHTA&)>& change, const std::function<bool()>& prepare = {});
  // The commit of a cell of one point: `change` is applied to the row's point when the editor's
  // text differs from the cell, then the undo step and the refresh (this panel as the sender:
  // it keeps its list, `shown` is the cell's new text). False when nothing was stored.
  bool CommitPointCell(int row, int column, const std::function<bool(SKLADBA_SACHTA&, std::string& shown)>& change);

  PointPanelHost* m_pointHost = nullptr;
  std::vector<int> m_rowPoints;
};

// Moves point `point` of a sewer to its place among the points with an entered station after
// its station changed; the sewers hanging on the sewer's points and the scheme's choice follow.
// Its new index.
int MovePointToStationPlace(int sewerIndex, int point);
