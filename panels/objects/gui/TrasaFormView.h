// The route panel's window ("Trasa"): the entry row above the list, one control per column,
// the list of the merged route, and below it the depth references of relative levels, the
// grade line at a constant depth, "pro vše", the station search, the move mode and the eye.
// Its logic is CTrasaForm (panels/objects/TrasaForm).
#pragma once

#include "panels/objects/TrasaForm.h"
#include "panels/objects/gui/ObjectPanelView.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CTrasaFormView final : public CObjectPanelView, public TrasaFormHost {
  Q_OBJECT
 public:
  // The list's columns: heading and width in pixels.
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CTrasaFormView(QWidget* parent = nullptr);
  ~CTrasaFormView() override;

  CTrasaForm& Form() { return m_form; }

  // TrasaFormHost
  bool RunGradeLineDialog(CNiveletaEkvidistantou& dialog) override;


 protected:
  bool ExchangeControls(bool save) override;

 private:
  void ShowToggleCaption(QPushButton* button);

  CTrasaForm m_form;
};
