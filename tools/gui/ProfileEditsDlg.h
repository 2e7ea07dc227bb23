// The windows of the profile edits over a range (tools/ProfileEdits): "Posun profilu", "Svislý
// posun profilu", "Vypustit úsek v profilu", the station range "od - do" and "Vypustit linii v
// úseku". Each is a small form over its dialog's logic: the fields are shown from the logic,
// written back on OK, and the logic's OK decides whether the dialog closes.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class COdDoDlg;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A form of labelled fields bound to strings and flags of a dialog's logic.
class ProfileEditDlg : public QDialog {
  Q_OBJECT
 public:
  // `onOk` reads the fields after they were written back; false keeps the dialog open.
  ProfileEditDlg(const char* title, std::function<bool()> onOk, QWidget* parent = nullptr);

  QLineEdit* AddEdit(const char* label, std::string& bound);
  QCheckBox* AddCheck(const char* label, bool& bound);
  QComboBox* AddCombo(const char* label, const std::vector<std::string>& items);
  void AddNote(const char* text);
  // The station range controls of a COdDoDlg: two editable station lists, two lists of names,
  // "pro vše".
  void AddRange(COdDoDlg& range);
  // The OK and cancel row, last.
  void Finish(const char* cancelCaption);

  QLineEdit* Edit(int i) const { return m_edits.at(static_cast<std::size_t>(i)).first; }
  QCheckBox* Check(int i) const { return m_checks.at(static_cast<std::size_t>(i)).first; }
  QComboBox* Combo(int i) const { return m_combos.at(static_cast<std::size_t>(i)); }
  // The range's lists: 0 from station, 1 from point, 2 to station, 3 to point.
  QComboBox* RangeList(int i) const { return m_rangeLists[i]; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* WholeSewerButton() const { return m_whole; }

  // A choice in a list: the fields written back, `change` run, the fields shown again.
  void Exchange(const std::function<void()>& change);
  void accept() override;

 private:
  void ShowFields();
  void WriteFields();

  std::function<bool()> m_onOk;
  QVBoxLayout* m_column;
  QFormLayout* m_form;
  std::vector<std::pair<QLineEdit*, std::string*>> m_edits;
  std::vector<std::pair<QCheckBox*, bool*>> m_checks;
  std::vector<QComboBox*> m_combos;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_whole = nullptr;
  COdDoDlg* m_range = nullptr;
  QComboBox* m_rangeLists[4] = {};
};

// The dialogs as the runners of their logic, and the commands on the main window's ribbon (the
// merge of a sewer of another project among them: its file dialog is the host's).
void InstallProfileEditWindows(CMainFrame& frame);
