// What the windows of the route panel's modeless point dialogs share: a top-most dialog that is
// one of our windows, centred over the route panel, its controls by form identifier, its
// catalogue editors, and its going: hidden at once and deleted once the handler that closed it
// has returned. The close box is "Zruš".
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
#include <memory>
#include <string>
#include <vector>

#include "app/gui/EditorTxt.h"
#include "app/gui/PanelHelpers.h"
#include "panels/objects/PointDlgHost.h"

class CPointDlgWnd : public QDialog, public platform::Window, public PointDlgHost {
  Q_OBJECT
 public:
  explicit CPointDlgWnd(QWidget* parent);

  // A control by its form identifier, or null.
  QWidget* Control(int id) const;

  // platform::Window: the route panel brings an open dialog to the top and, when it goes
  // itself, destroys it without an answer.
  void BringToTop() override;
  void DestroyWindow() override;
  void ShowMinimized() override { showMinimized(); }
  void ShowRestored() override { showNormal(); }
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // PointDlgHost
  platform::Window* DialogWindow() override { return this; }
  void ShowDialog(bool show) override { setVisible(show); }
  void DestroyDialog() override;
  void OpenCatalogue(const char* fileName) override;
  void CloseCatalogues() override;

 protected:
  void RegisterControl(int id, QWidget* control) { m_controls.Register(id, control); }
  QLineEdit* NewEdit(int id) { return m_controls.NewEdit(id); }
  QComboBox* NewCombo(int id, bool editable) { return m_controls.NewCombo(id, editable); }
  QPushButton* NewButton(int id, const char* caption) { return m_controls.NewButton(id, caption); }
  // An edit or a combo at least `minWidth` pixels wide.
  QLineEdit* NewEdit(int id, int minWidth);
  QComboBox* NewCombo(int id, bool editable, int minWidth);
  QWidget* NewFieldWithDots(QWidget* field, int buttonId) { return m_controls.NewFieldWithDots(field, buttonId); }
  QPushButton* Button(int id) const { return m_controls.Button(id); }
  // The dialog's grid of fields: the column heads (centred, of several lines) in its first row.
  QGridLayout* NewHeadedGrid(const std::vector<const char*>& heads);
  // Controls into a row of the grid, one a column from the first.
  static void PlaceRow(QGridLayout* grid, int row, const std::vector<QWidget*>& controls);
  // Placed over the route panel and shown.
  void ShowOverRoutePanel();
  // "OK" (control 1, the default button) and "Zruš" (control 2) at the end of a row: OK runs
  // `ok`, "Zruš" OnCancel.
  void AddOkCancel(QBoxLayout* row, std::function<void()> ok);
  // UWM_CATALOGUE_SAVED.
  virtual void OnCatalogueSaved() {}
  // "Zruš" and the close box.
  virtual void OnCancel() = 0;
  void reject() override { OnCancel(); }

 private:
  FormControls m_controls{this};
  std::map<std::string, std::unique_ptr<CatalogueEditorSlot>> m_catalogues;
  bool m_going = false;
};
