// The bedding panel's window ("Uložení potrubí"): the list of the reaches and below it the entry
// row of the bedding for all reaches or a stretch (thickness, type with its "...", description,
// the table flag), the "txt" of the descriptions; and the bedding type dialog ("Typy uložení")
// with its three groups of choices and the list of the earthwork program's bedding files. Their
// logic is CUlozeniForm and CUlozeniKubDlg (panels/objects).
#pragma once

#include <QDialog>

#include "panels/objects/UlozeniForm.h"
#include "panels/objects/UlozeniKubDlg.h"
#include "panels/objects/gui/PointPanelView.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QTimer;

class CUlozeniFormView final : public CPointPanelView {
  Q_OBJECT
 public:
  static const std::vector<std::pair<const char*, int>> kColumns;

  explicit CUlozeniFormView(QWidget* parent = nullptr);
  ~CUlozeniFormView() override;
  CUlozeniForm& Form() { return m_form; }

 protected:
  bool ExchangeControls(bool save) override;

 private:
  CUlozeniForm m_form;
};

class CUlozeniKubDlgWnd final : public QDialog, public UlozeniKubDlgHost {
  Q_OBJECT
 public:
  explicit CUlozeniKubDlgWnd(CUlozeniKubDlg& data, QWidget* parent = nullptr);

  // The radio of a group (0 material, 1 bedding, 2 trench bottom) and choice.
  QAbstractButton* Radio(int group, int choice) const;
  QComboBox* FileCombo() const { return m_file; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* NoBeddingButton() const { return m_noBedding; }

  // UlozeniKubDlgHost
  bool UpdateData(bool save) override;
  void EndDialog(bool ok) override;
  void StartTimer(int milliseconds) override;

  int exec() override;

 private:
  CUlozeniKubDlg& m_data;
  QButtonGroup* m_groups[3] = {};
  QComboBox* m_file = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_noBedding = nullptr;
  QTimer* m_timer = nullptr;
};

// The dialog's window as the runner of CUlozeniKubDlg, and the bedding type cell.
void InstallBeddingWindows();
