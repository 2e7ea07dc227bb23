#include "app/gui/InPlaceEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

namespace {

platform::Window* EditorOf(QWidget* control) {
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (auto* editor = dynamic_cast<CInPlaceEditor*>(w)) return editor;
  return nullptr;
}

// Tells the control's editor that the focus went. `always`: also when the whole program lost
// the focus; otherwise only when it went to another window of the program. A popup opening
// (the combo's own list) is no loss.
void ReportFocusLost(QWidget* control, const QFocusEvent* event, bool always) {
  if (event->reason() == Qt::PopupFocusReason) return;
  platform::Window* editor = EditorOf(control);
  if (!editor) return;
  if (event->reason() != Qt::ActiveWindowFocusReason || always) {
    platform::SendMessage(editor, UWM_EDITOR_FOCUS_LOST);
    return;
  }
  // The control's window was deactivated: by another window of ours, or by another program.
  // Which one is known once the activation has settled.
  QPointer<QWidget> guard(control);
  QTimer::singleShot(0, control, [guard] {
    if (!guard || guard->hasFocus() || !QApplication::activeWindow()) return;
    platform::SendMessage(EditorOf(guard), UWM_EDITOR_FOCUS_LOST);
  });
}

}  // namespace

// ---------------------------------------------------------------- inner controls

CMyEapEdit::CMyEapEdit(QWidget* parent) : QLineEdit(parent) { setFrame(false); }

void CMyEapEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  ReportFocusLost(this, event, false);
}

CMyEapDdComboBox::CMyEapDdComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void CMyEapDdComboBox::hidePopup() {
  QComboBox::hidePopup();
  QPointer<CMyEapDdComboBox> guard(this);
  QTimer::singleShot(200, this, [guard] {
    if (!guard) return;
    const QString text = guard->currentText();
    if (text.startsWith(' ')) guard->setEditText(text.mid(1));
  });
}

void CMyEapDdComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  ReportFocusLost(this, event, true);
}

CMyEapDlComboBox::CMyEapDlComboBox(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void CMyEapDlComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  ReportFocusLost(this, event, false);
}

// ---------------------------------------------------------------- the shared editor

CInPlaceEditor::CInPlaceEditor(QWidget* mainWindow) : QFrame(mainWindow), m_mainWindow(mainWindow) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  hide();
}

void CInPlaceEditor::WatchKeys(QWidget* control) {
  control->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(control))
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
}

bool CInPlaceEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        OnOK();
        return true;
      case Qt::Key_Escape:
        OnCancel();
        return true;
      default: break;
    }
  }
  return QFrame::eventFilter(watched, event);
}

std::intptr_t CInPlaceEditor::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case UWM_EDITOR_SHOW: ShowAtCell(); return 0;
    case UWM_EDITOR_FOCUS_LOST: OnFocusLost(); return 0;
    default: return 0;
  }
}

void CInPlaceEditor::ShowAtCell() {
  auto* list = dynamic_cast<CMyListCtrl*>(theApp.m_editList);
  const int row = theApp.m_editRow, column = theApp.m_editColumn;
  if (!list || row < 0 || row >= list->rowCount() || column < 0 || column >= list->columnCount()) return;
  m_hidden = false;
  m_list = list;
  setParent(list->viewport());
  list->ShowVerticalScrollBar(false);
  list->EnsureVisible(row);
  m_cellRect = list->CellRect(row, column);
  Prepare(m_cellRect);
  m_text = Q(list->GetItemText(row, column));
  UpdateControls();
  const int height = LayOut(m_cellRect);
  setGeometry(m_cellRect.x(), m_cellRect.y(), m_cellRect.width(), height);
  show();
  raise();
  FocusControl()->setFocus(Qt::OtherFocusReason);
  theApp.m_editActive = true;
}

void CInPlaceEditor::Hide() {
  if (m_hidden) return;
  // An editor that is gone from its cell waits for no answer of the site-plan program.
  if (theApp.m_angleRequester == this) theApp.m_angleRequester = nullptr;
  if (m_list) m_list->ShowVerticalScrollBar(true);
  m_hidden = true;
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  lower();
  hide();
  if (hadFocus && m_list) m_list->setFocus(Qt::OtherFocusReason);
  setParent(m_mainWindow);
}

void CInPlaceEditor::OnOK() {
  Hide();
  TakeValues(true);
  theApp.m_editText = S(m_text);
  if (platform::IsWindow(theApp.m_editOwner))
    platform::SendMessage(theApp.m_editOwner, UWM_CELL_COMMIT_NEXT, IsCombo() ? 1 : 0);
}

void CInPlaceEditor::OnCancel() {
  Hide();
  if (platform::IsWindow(theApp.m_editOwner)) platform::SendMessage(theApp.m_editOwner, UWM_CELL_CANCEL);
}

void CInPlaceEditor::OnFocusLost() {
  if (m_hidden) return;  // a hidden editor's focus means nothing
  if (!platform::IsWindow(theApp.m_editOwner)) return;
  TakeValues(false);
  theApp.m_editText = S(m_text);
  if (theApp.m_editActive) platform::SendMessage(theApp.m_editOwner, UWM_CELL_COMMIT);
  Hide();
}

// ---------------------------------------------------------------- the four editors

CEditAtPlace::CEditAtPlace(QWidget* mainWindow) : CInPlaceEditor(mainWindow), m_edit(new CMyEapEdit(this)) {
  WatchKeys(m_edit);
}

void CEditAtPlace::TakeValues(bool) { m_text = m_edit->text(); }

void CEditAtPlace::UpdateControls() {
  m_edit->setText(m_text);
  m_edit->selectAll();
}

int CEditAtPlace::LayOut(const QRect& cell) {
  m_edit->setGeometry(0, 0, cell.width(), cell.height());
  return cell.height();
}

void CComboAtPlace::SetCombo(QComboBox* combo) {
  m_box = combo;
  WatchKeys(combo);
}

void CComboAtPlace::Prepare(const QRect& cell) {
  m_box->clear();
  for (const auto& item : EapStrArray) m_box->addItem(Q(item));
  // The wide-drop flag: the list 200 pixels wider than the cell.
  m_box->view()->setMinimumWidth(theApp.m_editWideDrop == 1 ? cell.width() + 200 : 0);
}

int CComboAtPlace::LayOut(const QRect& cell) {
  const int h = 4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  m_box->setGeometry(0, 0, cell.width(), h);
  return h;
}

CComboDdAtPlace::CComboDdAtPlace(QWidget* mainWindow)
    : CComboAtPlace(mainWindow), m_combo(new CMyEapDdComboBox(this)) {
  SetCombo(m_combo);
}

void CComboDdAtPlace::TakeValues(bool trim) {
  QString text = m_combo->currentText();
  if (trim) {
    int n = 0;
    while (n < text.size() && text[n] == ' ') ++n;
    text = text.mid(n);
  }
  m_text = text;
  const int index = m_combo->currentIndex();
  theApp.m_editComboSel = index >= 0 && m_combo->itemText(index) == m_combo->currentText() ? index : -1;
}

void CComboDdAtPlace::UpdateControls() {
  const int index = m_combo->findText(m_text, Qt::MatchExactly);
  m_combo->setCurrentIndex(index);
  m_combo->setEditText(m_text);
  if (m_combo->lineEdit()) m_combo->lineEdit()->selectAll();
}

CComboDlAtPlace::CComboDlAtPlace(QWidget* mainWindow)
    : CComboAtPlace(mainWindow), m_combo(new CMyEapDlComboBox(this)) {
  SetCombo(m_combo);
}

void CComboDlAtPlace::TakeValues(bool) {
  m_text = m_combo->currentText();
  theApp.m_editComboSel = m_combo->currentIndex();
}

void CComboDlAtPlace::UpdateControls() {
  int index = m_combo->findText(m_text, Qt::MatchExactly);
  if (index < 0 && !m_text.isEmpty()) index = m_combo->findText(m_text, Qt::MatchStartsWith);
  m_combo->setCurrentIndex(index);
}

CSpecAtPlace::CSpecAtPlace(QWidget* mainWindow)
    : CInPlaceEditor(mainWindow), m_edit(new CMyEapEdit(this)), m_button(new QPushButton("...", this)) {
  // The focus moving to the button commits nothing (OnFocusLost).
  m_button->setFocusPolicy(Qt::StrongFocus);
  WatchKeys(m_edit);
  connect(m_button, &QPushButton::clicked, this, &CSpecAtPlace::OnButton);
}

void CSpecAtPlace::TakeValues(bool) { m_text = m_edit->text(); }

void CSpecAtPlace::UpdateControls() {
  m_edit->setText(m_text);
  m_edit->selectAll();
}

int CSpecAtPlace::LayOut(const QRect& cell) {
  m_buttonFocus = false;
  theApp.m_editText = S(m_text);
  const SpecLayout l = SpecAtPlaceLayout(cell.width(), cell.height());
  m_edit->setGeometry(0, 0, l.editWidth, cell.height());
  m_button->setGeometry(l.editWidth, 0, l.buttonWidth, cell.height());
  m_button->setEnabled(theApp.HasCellDetailDialog(theApp.m_editKind));
  return cell.height();
}

void CSpecAtPlace::OnFocusLost() {
  if (QApplication::focusWidget() == m_button) {
    m_buttonFocus = true;
    return;
  }
  CInPlaceEditor::OnFocusLost();
}

void CSpecAtPlace::OnButton() {
  if (m_hidden) return;
  QPointer<CSpecAtPlace> self(this);
  // Out of the way while the dialog runs; the list keeps its scroll bar hidden, and the
  // editor's hidden state stays so that the focus moving to the dialog commits nothing.
  m_hidden = true;
  hide();
  TakeValues(false);
  std::string text = S(m_text);
  m_angleList = m_list;
  m_angleRow = theApp.m_editRow;
  m_angleColumn = theApp.m_editColumn;
  theApp.OpenCellDetailDialog(this, text);
  if (!self) return;
  m_hidden = false;
  m_text = Q(text);
  UpdateControls();
  show();
  raise();
  if (m_list) m_list->ShowVerticalScrollBar(false);
  m_edit->setFocus(Qt::OtherFocusReason);
}

std::intptr_t CSpecAtPlace::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message != UWM_SITEPLAN_ANGLE_READY) return CInPlaceEditor::OnMessage(message, wParam, lParam);
  const bool sameCell = !m_hidden && m_angleList && m_angleList == m_list && theApp.m_editRow == m_angleRow &&
                        theApp.m_editColumn == m_angleColumn;
  if (!sameCell) return 0;
  m_text = Q(theApp.m_editText);
  UpdateControls();
  m_edit->setFocus(Qt::OtherFocusReason);
  return 0;
}

platform::Window* CreateInPlaceEditor(int kind, QWidget* mainWindow) {
  switch (kind) {
    case EDITOR_EDIT: return new CEditAtPlace(mainWindow);
    case EDITOR_COMBO_DD: return new CComboDdAtPlace(mainWindow);
    case EDITOR_COMBO_DL: return new CComboDlAtPlace(mainWindow);
    case EDITOR_SPEC: return new CSpecAtPlace(mainWindow);
    default: return nullptr;
  }
}
