// The manhole information panel's window ("Údaje o šachtách ... POUZE PRO ČTENÍ"): the list of
// the manholes with their values and the sewers meeting there ("Stoka 1" to "Stoka 4"), and the
// export. Its logic is CSachtyInfoForm (panels/objects/SachtyInfoForm).
#pragma once

#include "panels/objects/SachtyInfoForm.h"
#include "panels/objects/gui/PointPanelView.h"

class CSachtyInfoFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CSachtyInfoFormView(QWidget* parent = nullptr);
  ~CSachtyInfoFormView() override;
  CSachtyInfoForm& Form() { return m_form; }

 private:
  CSachtyInfoForm m_form;
};
