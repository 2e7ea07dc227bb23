// The window of the sleeves panel (panels/annotations/ChranickyForm): the list of sleeves, under
// it the input row (station, DN, length, description, kind "C"/"P", flag, "přidat") and the
// buttons "pro vše", "DN / délka", "txt", "export XLS", the modes and the eye switch.
#pragma once

#include "panels/annotations/ChranickyForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CChranickyFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CChranickyFormView(QWidget* parent = nullptr);
  ~CChranickyFormView() override;

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CChranickyForm m_form;
};
