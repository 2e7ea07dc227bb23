// The connected sewers panel's window ("Napojené stoky"): the list of the manholes in five
// groups of columns (the manhole, then "Stoka 1" to "Stoka 4"), the two ellipse buttons and the
// move-mode radios. Its logic is CStokyForm (panels/objects/StokyForm).
#pragma once

#include "panels/objects/StokyForm.h"
#include "panels/objects/gui/PointPanelView.h"

class CStokyFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CStokyFormView(QWidget* parent = nullptr);
  ~CStokyFormView() override;
  CStokyForm& Form() { return m_form; }

 private:
  CStokyForm m_form;
};
