// The window of the vertical dimensions panel (panels/annotations/SvisleKotyForm): the list of
// dimensions, under it the input row (station, upper and lower level with their "...", type with
// its "...", text, text size, flag, "přidat") and the buttons "pro vše", "txt", the modes and the
// eye switch.
#pragma once

#include "panels/annotations/SvisleKotyForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CSvisleKotyFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CSvisleKotyFormView(QWidget* parent = nullptr);
  ~CSvisleKotyFormView() override;
  CSvisleKotyForm& Form() { return m_form; }

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CSvisleKotyForm m_form;
};
