// The flows panel's window ("Průtoky"): the list of the reaches and below it the flow and the
// roughness for all reaches or a stretch, the roughness presets, the two switches with their
// "pro vše", the export and the red warning label; the roughness presets' dialog. Its logic is
// CPrutokyForm (panels/objects/PrutokyForm).
#pragma once

#include <QDialog>

#include "panels/objects/PrutokyForm.h"
#include "panels/objects/gui/PointPanelView.h"

class QLabel;

class CPrutokyFormView final : public CPointPanelView, public PrutokyFormHost {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CPrutokyFormView(QWidget* parent = nullptr);
  ~CPrutokyFormView() override;
  CPrutokyForm& Form() { return m_form; }
  QLabel* WarningLabel() const { return m_warning; }

  // PrutokyFormHost
  void ShowWarning(const std::string& text) override;

 protected:
  bool ExchangeControls(bool save) override;

 private:
  CPrutokyForm m_form;
  QLabel* m_warning = nullptr;
};

// "Provozní drsnost [mm]": the seven presets, a button each; a click chooses and closes.
class CDrsnostDlgWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit CDrsnostDlgWnd(CDrsnostDlg& data, QWidget* parent = nullptr);
  QPushButton* PresetButton(int button) const;

 private:
  CDrsnostDlg& m_data;
  std::vector<QPushButton*> m_buttons;
};

// The presets' window as the runner of CDrsnostDlg, and the roughness cell.
void InstallRoughnessWindows();
