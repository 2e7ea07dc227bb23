// The window of the interpolation report (panels/annotations/InterpolaceForm): the report as
// fixed-width read-only text and the buttons "Ulož TXT" and "Ulož XLS".
#pragma once

#include "app/gui/PanelView.h"
#include "panels/annotations/InterpolaceForm.h"

class QPlainTextEdit;
class QPushButton;

class CInterpolaceFormView final : public CPanelView {
  Q_OBJECT
 public:
  explicit CInterpolaceFormView(QWidget* parent = nullptr);
  ~CInterpolaceFormView() override;
  CInterpolaceForm& Form() { return m_form; }
  QPlainTextEdit* Text() const { return m_text; }
  QPushButton* SaveTxtButton() const { return m_saveTxt; }
  QPushButton* SaveXlsButton() const { return m_saveXls; }

  void OnInitialUpdate() override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void Rebuild();

  CInterpolaceForm m_form;
  QPlainTextEdit* m_text = nullptr;
  QPushButton* m_saveTxt = nullptr;
  QPushButton* m_saveXls = nullptr;
};
