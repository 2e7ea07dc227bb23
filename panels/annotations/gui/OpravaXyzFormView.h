// The XYZ corrections panel's window ("Oprava vytyčovacích souřadnic Y, X, Z"): the list of the
// whole network's setting-out coordinates with its "[bod]" column, the three columns that name
// each row's record kept hidden, and "Export XLS". No inputs and no move modes: nothing is edited
// in place. Its logic is COpravaXYZForm (panels/annotations/OpravaXyzForm).
#pragma once

#include "panels/annotations/OpravaXyzForm.h"
#include "panels/objects/gui/PointPanelView.h"

class COpravaXyzFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  explicit COpravaXyzFormView(QWidget* parent = nullptr);
  ~COpravaXyzFormView() override;
  COpravaXYZForm& Form() { return m_form; }

 private:
  COpravaXYZForm m_form;
};
