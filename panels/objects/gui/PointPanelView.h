// What the windows of the point panels (tanks, flows, materials, bedding) share: the list with
// its columns, a bottom area of controls laid out in a grid under it, the three move-mode radios,
// the push-like flag buttons whose caption is "X" while pressed, and the combos filled from the
// panel's catalogues. Each panel's view adds its own controls and exchanges them with its logic.
#pragma once

#include <functional>

#include "panels/objects/PointListPanel.h"
#include "panels/objects/gui/ObjectPanelView.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class CPointPanelView : public CObjectPanelView, public virtual PointPanelHost {
  Q_OBJECT
 public:
  CPointPanelView(int slot, RECT* placement, const std::vector<std::pair<const char*, int>>& columns,
                  QWidget* parent = nullptr);


  // PointPanelHost
  void SetComboItems(int id, const std::vector<std::string>& items) override;

 protected:
  // The grid of the controls below the list: cell (row, column), spanning `span` columns.
  QPushButton* AddButton(int id, const char* caption, int row, int column, std::function<void()> onClick, int span = 1);
  // A push-like check button: "X" while pressed down, empty when released.
  QPushButton* AddFlagButton(int id, int row, int column);
  QLineEdit* AddEdit(int id, int row, int column, int span = 1);
  QComboBox* AddCombo(int id, bool editable, int row, int column, int span = 1);
  // Ends the grid (a stretch after it) and adds the move-mode radios below it (a panel without
  // a next-cell rule has none).
  void FinishLayout(bool modeRadios = true);
  // A row of captions above the list, each as wide as the columns it spans ({caption, columns}).
  void AddCaptionsAboveList(const std::vector<std::pair<const char*, int>>& spans);
  // A flag button's state and caption.
  void SetFlag(int id, bool pressed);
  bool Flag(int id) const;

  QGridLayout* m_grid = nullptr;
};
