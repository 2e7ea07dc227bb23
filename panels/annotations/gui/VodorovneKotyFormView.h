// The window of the horizontal dimensions panel (panels/annotations/VodorovneKotyForm): the list
// of dimensions, under it the input row (start and end station, position, text, text size, flag,
// "přidat"), "pro vše", "txt", the modes and the eye switch; and the window of its position
// dialog ("Poloha kóty": the position's edit with an up and a down arrow, OK and "Storno").
#pragma once

#include <QDialog>

#include "panels/annotations/VodorovneKotyForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class QLineEdit;
class QToolButton;

class CVodorovneKotyFormView final : public CAnnotationPanelView {
  Q_OBJECT
 public:
  explicit CVodorovneKotyFormView(QWidget* parent = nullptr);
  ~CVodorovneKotyFormView() override;
  CVodorovneKotyForm& Form() { return m_form; }

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  CVodorovneKotyForm m_form;
};

class CVodorovneKotyDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CVodorovneKotyDlgWnd(CVodorovneKotyDlg& data, QWidget* parent = nullptr);
  QLineEdit* PositionEdit() const { return m_edit; }
  QToolButton* StepButton(bool up) const { return m_steps[up ? 0 : 1]; }

 private:
  CVodorovneKotyDlg& m_data;
  QLineEdit* m_edit = nullptr;
  QToolButton* m_steps[2] = {};
};

// The window as the runner of CVodorovneKotyDlg, and the dialog as the detail dialog of the cells.
void InstallHorizontalDimensionDialogWindow();
