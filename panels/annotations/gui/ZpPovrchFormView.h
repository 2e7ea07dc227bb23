// The window of the surface reinstatement panel (panels/annotations/ZpPovrchForm): the list of
// stretches, under it the input row (start station and thickness, end station and thickness, the
// line the layer begins on, the description, the flag, the hatch with its angle and density,
// "Vložit"), the offer of the surfaces panel's entries, "pro vše", "txt", the modes and the eye
// switch.
#pragma once

#include "panels/annotations/ZpPovrchForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CZpPovrchFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CZpPovrchFormView(QWidget* parent = nullptr);
  ~CZpPovrchFormView() override;
  CZpPovrchForm& Form() { return m_form; }

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CZpPovrchForm m_form;
};
