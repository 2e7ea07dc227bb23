// The materials panel's window ("Materiál potrubí"): the list of the reaches and below it the DN
// and the material for all reaches or a stretch with the "txt" buttons of their catalogues, the
// wall thickness for all, the two flags with their "pro vše", the export and the sewer's DN label
// style. Its logic is CMaterialForm (panels/objects/MaterialForm).
#pragma once

#include "app/gui/EditorTxt.h"
#include "panels/objects/MaterialForm.h"
#include "panels/objects/gui/PointPanelView.h"

class CMaterialFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CMaterialFormView(QWidget* parent = nullptr);
  ~CMaterialFormView() override;
  CMaterialForm& Form() { return m_form; }

  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnDestroy() override;

 protected:
  bool ExchangeControls(bool save) override;

 private:
  CMaterialForm m_form;
  // The two catalogues' editors ("dn.txt", "material.txt").
  CatalogueEditorSlot m_dnCatalogue;
  CatalogueEditorSlot m_materialCatalogue;
};
