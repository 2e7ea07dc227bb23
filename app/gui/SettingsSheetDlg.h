// The settings sheets as windows: a tab per page, and the buttons "Ulož", OK, "Storno" and
// "Použít". A page's window is made when its tab is first shown; it copies its controls into the
// page's members and back, and forwards its buttons to the page (app/SettingsSheets.h decides).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/SettingsSheets.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

// One page's window: its controls by control id, bound to the page's members.
class SettingsPageWidget final : public QWidget, public SettingsPageHost {
  Q_OBJECT
 public:
  explicit SettingsPageWidget(QWidget* parent = nullptr);
  void UpdateData(bool save) override;
  void FocusControl(int id) override;
  // The control of an id (a radio button of a group by its own id), or null.
  QWidget* Control(int id) const;
  template <class T>
  T* Get(int id) const { return qobject_cast<T*>(Control(id)); }

  // Builders: each control is placed into the grid at (row, column) and bound to its member.
  QGridLayout* Grid() const { return m_grid; }
  QLineEdit* Edit(int id, std::string& member);
  QCheckBox* Check(int id, const char* caption, int& member);
  QButtonGroup* Radios(const std::vector<int>& ids, const std::vector<const char*>& captions, int& member);
  QComboBox* EditCombo(int id, const std::vector<std::string>& items, std::string& member);
  QComboBox* DropList(int id, const std::vector<std::string>& items, int& member);
  void Name(QWidget* control, int id);
  // Extra work of UpdateData(false), after the bound controls (read-only states and the like).
  std::function<void()> m_afterShow;

 private:
  QGridLayout* m_grid;
  std::map<int, QWidget*> m_controls;
  std::vector<std::function<void(bool save)>> m_bindings;
};

class CSettingsSheetDlg final : public QDialog {
  Q_OBJECT
 public:
  CSettingsSheetDlg(CSettingsSheet& sheet, QWidget* parent = nullptr);
  ~CSettingsSheetDlg() override;
  QTabWidget* Tabs() const { return m_tabs; }
  // The page window of a tab (made on first showing).
  SettingsPageWidget* Page(int index) const;
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* ApplyButton() const { return m_apply; }
  QPushButton* SaveButton() const { return m_save; }

 public slots:
  void accept() override;

 private:
  void ShowPage(int index);
  void OnApplyNow();
  void OnSaveDefaults();

  CSettingsSheet& m_sheet;
  QTabWidget* m_tabs;
  std::vector<SettingsPageWidget*> m_pages;
  QPushButton* m_save;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_apply;
};

// Runs a sheet modally over the main window: IDOK or IDCANCEL.
int RunSettingsSheet(CSettingsSheet& sheet, QWidget* parent);
