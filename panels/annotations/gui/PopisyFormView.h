// The window of the labels panel (panels/annotations/PopisyForm): the list, the input row
// (station, level, mark position with "...", text, flag, "přidat"), "Hloubku uvažovat" with its
// four lines and the level syntax "?", "pro vše", "txt", the modes and the eye switch.
#pragma once

#include "panels/annotations/PopisyForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class QRadioButton;

class CPopisyFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CPopisyFormView(QWidget* parent = nullptr);
  ~CPopisyFormView() override;
  // The radio of a reference line (0 T, 1 HTU, 2 UT, 3 pipe bottom).
  QRadioButton* LineRadio(int line) const { return m_lines[line]; }

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CPopisyForm m_form;
  QRadioButton* m_lines[4] = {};
};
