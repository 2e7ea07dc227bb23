// The window of the parallel runs panel (panels/annotations/SoubehyForm): the list, the input
// row (description, "zobraz" and "popis do tabulky" flags, "přidat"), the two "pro vše", "txt"
// and the modes. The "[...]" column is drawn grey while no parallel-run dialog is installed.
#pragma once

#include "panels/annotations/SoubehyForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CSoubehyFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CSoubehyFormView(QWidget* parent = nullptr);
  ~CSoubehyFormView() override;
  void OnInitialUpdate() override;

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CSoubehyForm m_form;
};
