// The tanks panel's window ("Nádrže"): the list of the tanks and below it the two flags with
// their "pro vše". Its logic is CNadrzeForm (panels/objects/NadrzeForm).
#pragma once

#include "panels/objects/NadrzeForm.h"
#include "panels/objects/gui/PointPanelView.h"

class CNadrzeFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CNadrzeFormView(QWidget* parent = nullptr);
  ~CNadrzeFormView() override;
  CNadrzeForm& Form() { return m_form; }

 protected:
  bool ExchangeControls(bool save) override;

 private:
  CNadrzeForm m_form;
};
