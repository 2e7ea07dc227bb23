// The house connections panel's window ("Přípojky"): the help buttons and the entry row above
// the list, the list with its right-click menu "Schránka", "pro vše" and "txt" under their
// columns, the export, the move mode and the eye. Its logic is CPripojkyForm
// (panels/objects/PripojkyForm).
#pragma once

#include "panels/objects/PripojkyForm.h"
#include "panels/objects/gui/ObjectPanelView.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

class CPripojkyFormView final : public CObjectPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CPripojkyFormView(QWidget* parent = nullptr);
  ~CPripojkyFormView() override;

  CPripojkyForm& Form() { return m_form; }
  // The right-click menu "Schránka" while it is open, or null.
  QMenu* ClipboardMenu() const { return m_menu; }

 protected:
  bool ExchangeControls(bool save) override;

 private:
  void OnListRightClick(QPoint position);

  CPripojkyForm m_form;
  QMenu* m_menu = nullptr;
};
