// The window of the tank dialog ("Nádrž"): the picture of the tank's section with its dimension
// letters, the type, the levels with their interpolated pipe inverts, A to K and the width, the
// roof and floor levels with their fill buttons, the depth reference line, the spin buttons, the
// derived values, the four level marks with their pickers, the template buttons, OK, "Zruš" and
// "Použít". Modal on a tank of the tanks panel, modeless for the route panel (then it owns its
// logic and goes once its handler has returned). Its logic is CNadrzDlg (panels/objects/NadrzDlg).
#pragma once

#include <QDialog>
#include <memory>

#include "app/gui/PanelHelpers.h"
#include "panels/objects/NadrzDlg.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SpinButtons;

class CNadrzDlgView final : public QDialog, public platform::Window, public NadrzDlgHost {
  Q_OBJECT
 public:
  // Modal: over the given logic (the tanks panel's cell).
  CNadrzDlgView(CNadrzDlg& data, QWidget* parent);
  // Modeless: a logic of its own (the route panel's row or entry row), shown at once.
  explicit CNadrzDlgView(QWidget* parent);
  ~CNadrzDlgView() override;

  // The fields of the exchange list into the controls; false when the dialog ended at once.
  bool Open();

  CNadrzDlg& Data() { return m_data; }
  QWidget* Control(int id) const { return m_controls.Control(id); }
  QLineEdit* Edit(int id) const { return m_controls.Edit(id); }
  QPushButton* Button(int id) const { return m_controls.Button(id); }
  SpinButtons* Spin(int id) const;

  // NadrzDlgHost
  bool UpdateData(bool save) override;
  void EndDialog(bool ok) override;
  void BringParentToTop() override;
  platform::Window* DialogWindow() override { return this; }

  // platform::Window: the route panel raises an open dialog, and destroys it when it goes itself.
  void BringToTop() override;
  void DestroyWindow() override;

  // Esc and the close box are "Zruš".
  void reject() override;

 private:
  void Build();
  void RegisterControl(int id, QWidget* control) { m_controls.Register(id, control); }

  std::unique_ptr<CNadrzDlg> m_owned;
  CNadrzDlg& m_data;
  FormControls m_controls{this};
  QButtonGroup* m_lines = nullptr;
  bool m_going = false;
};

// The tank dialog's windows: the modal runner of CNadrzDlg with the tanks panel's cell, and the
// route panel's modeless tank dialog; the elevation-mark picker they use.
void InstallTankDialogWindows();
