// The window of "Skupinové zadání parametrů stok" (tools/SkupinoveParametryStok): the check list
// of sewers with "Vybrat vše" and "Zrušit výběr", three tabs of the six groups, each with its
// apply box, and the buttons that apply the groups and save or load a template. The logic
// decides; the window copies its controls into the logic's members and back and forwards the
// buttons and the changes of a group.
#pragma once

#include <QDialog>
#include <vector>

#include "app/gui/PanelHelpers.h"
#include "tools/SkupinoveParametryStok.h"

class CMainFrame;
class QListWidget;
class QPushButton;
class QTabWidget;
class SettingsPageWidget;

class CSkupinoveParametryStokDlg final : public QDialog, public SkupinoveParametryHost {
  Q_OBJECT
 public:
  CSkupinoveParametryStokDlg(CSkupinoveParametryStok& data, QWidget* parent = nullptr);
  ~CSkupinoveParametryStokDlg() override;

  void UpdateData(bool save) override;
  void FocusControl(int id) override;
  void BringToTop() override;

  // A control by its id (on any tab), or null.
  QWidget* Control(int id) const;
  template <class T>
  T* Get(int id) const { return qobject_cast<T*>(Control(id)); }
  QListWidget* SewerList() const { return m_sewers; }
  QTabWidget* Tabs() const { return m_tabs; }

 private:
  SettingsPageWidget* NewPage(const char* caption);
  void BuildScalePage();
  void BuildEditPage();
  void BuildSwitchPage();
  // A control of a group changed: the apply boxes into the logic, its decision shown.
  void OnGroupChanged(int control);

  CSkupinoveParametryStok& m_data;
  QListWidget* m_sewers;
  QTabWidget* m_tabs;
  std::vector<SettingsPageWidget*> m_pages;
  FormControls m_controls;  // the dialog's own controls
};

// The dialog as the runner of its logic, and the command on the main window's ribbon.
void InstallGroupParamsWindow(CMainFrame& frame);
