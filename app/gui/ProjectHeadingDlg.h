// "Údaje o projektu": the modeless, top-most window of the project heading (its rules are
// COProjektu's). It registers itself as the application's first dialog while it exists, keeps its
// rectangle in the window block and deletes itself when it closes.
#pragma once

#include <QDialog>

#include "app/ProjectHeading.h"
#include "platform/Window.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class SpinButtons;

class ProjectHeadingDlg final : public QDialog, public platform::Window, public ProjectHeadingHost {
  Q_OBJECT
 public:
  // A top-most window of its own, as the panel frames: minimising it (the panels step aside
  // around a dialog) never takes the main window with it.
  ProjectHeadingDlg();
  ~ProjectHeadingDlg() override;

  COProjektu& Logic() { return m_logic; }
  QLineEdit* Line(int index) const { return m_lines[index]; }
  QCheckBox* Tall(int index) const { return m_tall[index]; }
  QLineEdit* EditX() const { return m_x; }
  QLineEdit* EditY() const { return m_y; }
  SpinButtons* SpinX() const { return m_spinX; }
  SpinButtons* SpinY() const { return m_spinY; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* DateButton() const { return m_date; }
  QPushButton* SaveButton() const { return m_save; }

  // ProjectHeadingHost
  void UpdateData(bool save) override;
  platform::Window* DialogWindow() override { return this; }
  void CloseDialog() override;
  void FocusControl(int id) override;

  // platform::Window
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void SetCaption(const std::string& text) override;
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;
  void DestroyWindow() override;
  bool IsMinimized() const override;

 public slots:
  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnDestroy();

  COProjektu m_logic{this};
  QLineEdit* m_lines[3];
  QCheckBox* m_tall[3];
  QLineEdit* m_x;
  QLineEdit* m_y;
  SpinButtons* m_spinX;
  SpinButtons* m_spinY;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QPushButton* m_date;
  QPushButton* m_save;
  bool m_destroyed = false;
};
