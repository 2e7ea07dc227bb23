// The window of the cadastral area, parcel and surface panels (panels/annotations/KatastryForm):
// the list, the input row (station, text, flag, "přidat"), the route-end station button with its
// label, "pro vše", "txt", "export XLS" and the modes.
#pragma once

#include <memory>

#include "panels/annotations/KatastryForm.h"
#include "panels/annotations/gui/AnnotationPanelView.h"

class CKatastryFormView final : public CAnnotationPanelView, public ButtonCaptionHost {
  Q_OBJECT
 public:
  // The view of one of the three panels (CKatastryForm, CParcelyForm, CPovrchyForm).
  explicit CKatastryFormView(std::unique_ptr<CKatastryForm> form, QWidget* parent = nullptr);
  ~CKatastryFormView() override;

  // ButtonCaptionHost
  void SetButtonCaption(int id, const std::string& caption) override;
  std::string ButtonCaption(int id) const override;

 protected:
  bool ExchangePanelControls(bool save) override;

 private:
  std::unique_ptr<CKatastryForm> m_form;
};
