/*
 * Holds the window work that the annotation panels share: a derived view attaches its logic, adds
 * controls to the grid and ends with FinishPanelLayout. The logic pointer set by Attach serves the
 * exchange, the catalogue button, the layout and the clipboard menu, so Attach has to come first
 * in the derived constructor. Values travel through ExchangeControls, which moves the station
 * itself and leaves the remaining controls to the derived view.
 */
#include "panels/annotations/gui/AnnotationPanelView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/gui/ListCtrl.h"
#include "platform/gui/QtHost.h"

CAnnotationPanelView::CAnnotationPanelView(int slot, RECT* placement, const Columns& columns, QWidget* parent)
    : CPointPanelView(slot, placement, columns, parent) {}

void CAnnotationPanelView::Attach(CAnnotationPanel& logic) {
  m_panel = &logic;
  SetLogic(&logic);
  logic.SetHost(this);
  if (logic.Traits().clipboard)
    connect(m_list, &CMyListCtrl::cellRightPressed, this, [this](QPoint p) { ShowClipboardMenu(p); });
}

// Before Attach there is nothing to exchange, and that counts as success. When saving, the station
// is already stored by the time the panel's own exchange can return false.
bool CAnnotationPanelView::ExchangeControls(bool save) {
  if (!m_panel) return true;
  if (QLineEdit* station = Edit(1037)) {
    if (save) m_panel->m_stationInput = platform::S(station->text());
    else SetEditText(station, m_panel->m_stationInput);
  }
  return ExchangePanelControls(save);
}

QPushButton* CAnnotationPanelView::AddCatalogueButton(int id, int row, int column) {
  return AddButton(id, "txt", row, column, [this] {
    if (m_panel->Traits().catalogue) OpenCatalogue(m_panel->Traits().catalogue);
  });
}

QPushButton* CAnnotationPanelView::AddStateButton(int id, const char* on, const char* off, int row, int column) {
  QPushButton* b = AddButton(id, off, row, column, {});
  b->setCheckable(true);
  b->setFixedWidth(32);
  // The lambda keeps the bare pointers, so both captions must outlive the button, as string
  // literals do.
  connect(b, &QPushButton::toggled, b, [b, on, off](bool pressed) { b->setText(QString::fromUtf8(pressed ? on : off)); });
  return b;
}

void CAnnotationPanelView::SetState(int id, bool pressed) {
  if (QPushButton* b = Button(id)) {
    // Read before setChecked, which emits toggled by itself when the state really changes.
    const bool was = b->isChecked();
    b->setChecked(pressed);
    // The caption follows the state even when it did not change (a first exchange).
    if (was == pressed) emit b->toggled(pressed);
  }
}

void CAnnotationPanelView::FinishPanelLayout(int eyeId, int eyeHelpId) {
  FinishLayout(false);
  auto* row = new QHBoxLayout;
  if (m_panel->Traits().eyeSwitch) {
    AddModesAndEye(row, eyeId, eyeHelpId);
  } else {
    AddModeRadios(row);
    row->addStretch(1);
  }
  // The cast holds only while the window's top layout is a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  resize(sizeHint());
}

void CAnnotationPanelView::ShowClipboardMenu(QPoint position) {
  const int row = ListHitTestRow(*m_list, position.y());
  // The row under the cursor becomes current before the menu opens, because the copy below works
  // on the current row.
  m_list->SetCurrentRow(row);
  m_list->Invalidate();
  QMenu menu(this);
  QAction* copy = menu.addAction(QString::fromUtf8("Kopíruj"));
  QAction* paste = menu.addAction(QString::fromUtf8("Vlož"));
  m_menu = &menu;
  QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(position));
  // The menu is a local object, so the pointer is cleared before it goes out of scope. A dismissed
  // menu gives a null choice, which matches neither action.
  m_menu = nullptr;
  if (chosen == copy) m_panel->OnCopy(m_list->GetCurrentRow());
  else if (chosen == paste) m_panel->OnPaste();
}
