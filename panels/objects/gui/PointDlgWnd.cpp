/*
 * Gives the modeless point dialogs their common controls, showing, catalogue editors and ending. A
 * derived dialog builds its rows with the helpers, ends them with AddOkCancel and appears through
 * ShowOverRoutePanel. Every way of ending it in this class passes through DestroyDialog, which
 * closes the editors before the dialog is hidden and its deletion queued.
 */
#include "panels/objects/gui/PointDlgWnd.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"

CPointDlgWnd::CPointDlgWnd(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);
}

QWidget* CPointDlgWnd::Control(int id) const { return m_controls.Control(id); }

QLineEdit* CPointDlgWnd::NewEdit(int id, int minWidth) {
  QLineEdit* e = NewEdit(id);
  e->setMinimumWidth(minWidth);
  return e;
}

QComboBox* CPointDlgWnd::NewCombo(int id, bool editable, int minWidth) {
  QComboBox* c = NewCombo(id, editable);
  c->setMinimumWidth(minWidth);
  return c;
}

// The heads take row 0, so the fields placed with PlaceRow start at row 1.
QGridLayout* CPointDlgWnd::NewHeadedGrid(const std::vector<const char*>& heads) {
  auto* grid = new QGridLayout;
  for (std::size_t c = 0; c < heads.size(); ++c) {
    auto* head = new QLabel(QString::fromUtf8(heads[c]), this);
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, static_cast<int>(c));
  }
  return grid;
}

void CPointDlgWnd::PlaceRow(QGridLayout* grid, int row, const std::vector<QWidget*>& controls) {
  for (std::size_t c = 0; c < controls.size(); ++c) grid->addWidget(controls[c], row, static_cast<int>(c));
}

void CPointDlgWnd::ShowOverRoutePanel() {
  CentreOver(this, theApp.m_editOwner);
  show();
  raise();
  activateWindow();
}

// showNormal comes first because raising alone would not bring back a minimised dialog.
void CPointDlgWnd::BringToTop() {
  showNormal();
  raise();
  activateWindow();
}

// deleteLater leaves the object alive until the running handler has returned to the event loop.
// m_going makes a second call do nothing.
void CPointDlgWnd::DestroyDialog() {
  if (m_going) return;
  m_going = true;
  CloseCatalogues();
  hide();
  deleteLater();
}

void CPointDlgWnd::DestroyWindow() { DestroyDialog(); }

std::intptr_t CPointDlgWnd::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case UWM_CATALOGUE_SAVED: OnCatalogueSaved(); return 0;
    case UWM_EDITOR_CLOSING:
      // The editors say they are done: all of them go (the one that closes among them).
      for (auto& [name, slot] : m_catalogues) slot->OnEditorClosing();
      BringToTop();
      return 0;
    default: return 0;
  }
}

// Each file name keeps one slot, made at first use and reused later, also after CloseCatalogues,
// which does not empty the map.
void CPointDlgWnd::OpenCatalogue(const char* fileName) {
  auto& slot = m_catalogues[fileName];
  if (!slot) slot = std::make_unique<CatalogueEditorSlot>();
  slot->Open(this, fileName);
}

void CPointDlgWnd::CloseCatalogues() {
  for (auto& [name, slot] : m_catalogues) slot->OnEditorClosing();
}

// `ok` is copied into the connection, so it may outlive the caller's variable, but it must not be
// empty: calling an empty std::function throws. As the default button, OK also answers Enter.
void CPointDlgWnd::AddOkCancel(QBoxLayout* row, std::function<void()> ok) {
  auto* okButton = new QPushButton("OK", this);
  okButton->setDefault(true);
  RegisterControl(1, okButton);
  QPushButton* cancel = NewButton(2, "Zruš");
  row->addWidget(okButton);
  row->addWidget(cancel);
  connect(okButton, &QPushButton::clicked, this, [ok] { ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
