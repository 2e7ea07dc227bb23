// The four in-place editors of the panels' lists: a small borderless window put exactly over
// the edited cell. Enter or Tab commits and moves on (UWM_CELL_COMMIT_NEXT to the owner),
// losing the focus to another window of the program commits and stays (UWM_CELL_COMMIT), Esc
// drops the edit. Which cell, list and owner travel in the application's exchange members.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/Window.h"

class CMyListCtrl;

// The edit control inside the edit editors: tells its editor when it loses the focus to
// another window of the program (not when the whole program loses it).
class CMyEapEdit final : public QLineEdit {
  Q_OBJECT
 public:
  explicit CMyEapEdit(QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// The editable combo of CComboDdAtPlace: reports every loss of focus; one leading blank of its
// text goes 200 ms after its list closes.
class CMyEapDdComboBox final : public QComboBox {
  Q_OBJECT
 public:
  explicit CMyEapDdComboBox(QWidget* parent);
  void hidePopup() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// The drop-down list of CComboDlAtPlace: reports the loss of focus like CMyEapEdit.
class CMyEapDlComboBox final : public QComboBox {
  Q_OBJECT
 public:
  explicit CMyEapDlComboBox(QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

// What the four editors share.
class CInPlaceEditor : public QFrame, public platform::Window {
  Q_OBJECT
 public:
  explicit CInPlaceEditor(QWidget* mainWindow);

  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void DestroyWindow() override { deleteLater(); }

  // Over the cell of the exchange members (UWM_EDITOR_SHOW).
  void ShowAtCell();
  // Enter or Tab: hide, take the value, commit and move on.
  void OnOK();
  // Esc: hide only.
  void OnCancel();
  // The inner control lost the focus (UWM_EDITOR_FOCUS_LOST): commit when active, hide.
  virtual void OnFocusLost();

  bool IsHiddenFlag() const { return m_hidden; }
  const QString& Text() const { return m_text; }
  // The control that takes the keys.
  virtual QWidget* FocusControl() const = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The control's value into m_text (and the combo's selection); `trim`: leading blanks go.
  virtual void TakeValues(bool trim) = 0;
  // m_text into the control.
  virtual void UpdateControls() = 0;
  // Lays the control(s) over the cell; returns the editor's height.
  virtual int LayOut(const QRect& cell) = 0;
  // Before the controls are filled: combos take the items of EapStrArray.
  virtual void Prepare(const QRect& cell) {}
  virtual bool IsCombo() const { return false; }
  void Hide();
  void WatchKeys(QWidget* control);

  QString m_text;
  bool m_hidden = true;
  QRect m_cellRect;
  QPointer<QWidget> m_mainWindow;
  QPointer<CMyListCtrl> m_list;
};

class CEditAtPlace final : public CInPlaceEditor {
  Q_OBJECT
 public:
  explicit CEditAtPlace(QWidget* mainWindow);
  QWidget* FocusControl() const override { return m_edit; }
  CMyEapEdit* Edit() const { return m_edit; }

 protected:
  void TakeValues(bool trim) override;
  void UpdateControls() override;
  int LayOut(const QRect& cell) override;

 private:
  CMyEapEdit* m_edit;
};

// What the two combo editors share: the items of EapStrArray, the combo's own height over the
// cell, the commit that tells the owner it came from a combo.
class CComboAtPlace : public CInPlaceEditor {
  Q_OBJECT
 public:
  QWidget* FocusControl() const override { return m_box; }

 protected:
  explicit CComboAtPlace(QWidget* mainWindow) : CInPlaceEditor(mainWindow) {}
  // The combo of the derived editor, created with this editor as its parent.
  void SetCombo(QComboBox* combo);
  int LayOut(const QRect& cell) override;
  void Prepare(const QRect& cell) override;
  bool IsCombo() const override { return true; }

 private:
  QComboBox* m_box = nullptr;
};

class CComboDdAtPlace final : public CComboAtPlace {
  Q_OBJECT
 public:
  explicit CComboDdAtPlace(QWidget* mainWindow);
  CMyEapDdComboBox* Combo() const { return m_combo; }

 protected:
  void TakeValues(bool trim) override;
  void UpdateControls() override;

 private:
  CMyEapDdComboBox* m_combo;
};

class CComboDlAtPlace final : public CComboAtPlace {
  Q_OBJECT
 public:
  explicit CComboDlAtPlace(QWidget* mainWindow);
  CMyEapDlComboBox* Combo() const { return m_combo; }

 protected:
  void TakeValues(bool trim) override;
  void UpdateControls() override;

 private:
  CMyEapDlComboBox* m_combo;
};

class CSpecAtPlace final : public CInPlaceEditor {
  Q_OBJECT
 public:
  explicit CSpecAtPlace(QWidget* mainWindow);
  QWidget* FocusControl() const override { return m_edit; }
  CMyEapEdit* Edit() const { return m_edit; }
  QPushButton* Button() const { return m_button; }
  void OnFocusLost() override;
  // "...": the detail dialog of the cell.
  void OnButton();
  // UWM_SITEPLAN_ANGLE_READY: the angle the site-plan program sent for the cell this editor asked
  // for, taken into the edit when the editor still stands on that cell.
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

 protected:
  void TakeValues(bool trim) override;
  void UpdateControls() override;
  int LayOut(const QRect& cell) override;

 private:
  CMyEapEdit* m_edit;
  QPushButton* m_button;
  bool m_buttonFocus = false;
  // The cell of the last request to the site-plan program.
  QPointer<CMyListCtrl> m_angleList;
  int m_angleRow = -1, m_angleColumn = -1;
};

// Creates the editor of a kind (EditorKind) as a hidden child of the main window; what the
// application's m_createEditor calls.
platform::Window* CreateInPlaceEditor(int kind, QWidget* mainWindow);
