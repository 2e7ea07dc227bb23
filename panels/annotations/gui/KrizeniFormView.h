// The window of the crossings panel (panels/annotations/KrizeniForm): the list of crossings, under
// it the input row (shape, station, level, DN or width, height, designation, mark position with
// its "...", text, the two flags, protection zone, "přidat"), the "pro vše" buttons, the group
// "Hloubku křížení uvažovat" with the re-basing of the depths, the three "txt" buttons, the two
// "?" of the level and the sizes, "export XLS", the modes and the eye switch.
#pragma once

#include "panels/annotations/KrizeniForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CKrizeniFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CKrizeniFormView(QWidget* parent = nullptr);
  ~CKrizeniFormView() override;
  CKrizeniForm& Form() { return m_form; }

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CKrizeniForm m_form;
};
