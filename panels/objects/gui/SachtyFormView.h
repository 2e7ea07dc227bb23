// The manholes panel's window ("Šachty"): the help buttons and the entry row above the list (one
// control per column), the list, the "pro vše" buttons under their columns, "Hloubku uvažovat",
// "txt", the move mode and the eye. Its logic is CSachtyForm (panels/objects/SachtyForm).
#pragma once

#include "panels/objects/SachtyForm.h"
#include "panels/objects/gui/ObjectPanelView.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CSachtyFormView final : public CObjectPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CSachtyFormView(QWidget* parent = nullptr);
  ~CSachtyFormView() override;

  CSachtyForm& Form() { return m_form; }

 protected:
  bool ExchangeControls(bool save) override;

 private:
  CSachtyForm m_form;
};
