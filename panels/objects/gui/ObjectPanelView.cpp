/*
 * Links the widgets of a list panel with the logic behind m_logic, in both directions. Clicks,
 * radio changes, timeouts and messages go to the logic when one is set, while the logic drives the
 * list, timers, controls and frame through the host methods. A derived panel sets the logic and
 * makes the list and the tools it needs; the list must exist before List or SetRowCount is used.
 * UpdateData moves the shared state, and OnDestroy sets m_gone, after which timeouts and messages
 * no longer reach the logic.
 */
#include "panels/objects/gui/ObjectPanelView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"
#include "app/gui/QtConvert.h"
#include "platform/gui/PanelFrame.h"

CObjectPanelView::CObjectPanelView(int slot, RECT* placement, QWidget* parent) : CPanelView(slot, placement, parent) {}

// The timers are children of the view, so Qt deletes them later, in the QObject destructor; here
// they are only stopped.
CObjectPanelView::~CObjectPanelView() {
  for (auto& [id, timer] : m_timers) timer->stop();
}

QWidget* CObjectPanelView::Control(int id) const { return m_controls.Control(id); }

std::vector<int> CObjectPanelView::Widths(const std::vector<std::pair<const char*, int>>& columns) {
  std::vector<int> widths;
  for (const auto& c : columns) widths.push_back(c.second);
  return widths;
}

// A toolbar size outside 0 to 2 counts as the nearest end: with bottomRoom 10, size 2 gives a
// bottom margin of 50, and so does size 5.
QVBoxLayout* CObjectPanelView::NewPanelColumn(int bottomRoom) {
  auto* column = new QVBoxLayout(this);
  const int s = std::clamp(theApp.m_windowState.m_toolbarSize, 0, 2);
  column->setContentsMargins(6, 6, 20, bottomRoom + 20 * s);
  return column;
}

void CObjectPanelView::CreateList(const std::vector<std::pair<const char*, int>>& columns) {
  m_list = new CMyListCtrl(this);
  for (std::size_t c = 0; c < columns.size(); ++c)
    m_list->InsertColumn(static_cast<int>(c), columns[c].first, columns[c].second);
  m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The list shows all its columns (each as wide as its heading, and wider once its texts need it).
  FitListToColumns();
  // Several sections may resize in one go. m_fitPending folds these signals into one fit, which
  // runs when control is back in the event loop; with the view as its context, the call is dropped
  // if the view goes first.
  connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (m_fitPending) return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
      m_fitPending = false;
      FitListToColumns();
    });
  });
  connect(m_list, &CMyListCtrl::cellPressed, this, [this](QPoint p) {
    if (!m_logic) return;
    m_logic->OnListClick(ListHitTestRow(*m_list, p.y()), ListRowAtPoint(*m_list, p.y()), m_list->ColumnAt(p.x()));
  });
  RegisterControl(1001, m_list);
}

// Columns of 80, 140, 64, 64 and 44 pixels make 392, so the list gets a minimum width of 396. The
// frame is only ever widened here: if the panel needs 420 pixels and has 400, the right edge moves
// by 20.
void CObjectPanelView::FitListToColumns() {
  int width = 0;
  for (int c = 0; c < m_list->columnCount(); ++c) width += m_list->columnWidth(c);
  m_list->setMinimumWidth(width + 4);
  // A frame already on the screen grows by what its panel now lacks, and stays on the screen.
  QWidget* frame = window();
  // A panel without a frame, or with one not shown yet, gets the new minimum width only.
  if (frame == this || !frame->isVisible()) return;
  const int lacking = minimumSizeHint().width() - this->width();
  if (lacking <= 0) return;
  RECT r = ToRECT(platform::FrameRect(frame));
  r.right += lacking;
  theApp.PlacePanelFrame(r);
  platform::SetFrameRect(frame, ToQRect(r));
}

// Radio buttons with the same parent exclude each other in Qt, so no button group is needed. Their
// identifiers are 1303 to 1305, in the order of the modes.
void CObjectPanelView::AddModeRadios(QBoxLayout* layout) {
  const char* captions[3] = {"editovat po řádcích", "editovat po sloupcích", "nepřeskakovat"};
  for (int mode = 0; mode < 3; ++mode) {
    m_modeRadios[mode] = new QRadioButton(QString::fromUtf8(captions[mode]), this);
    layout->addWidget(m_modeRadios[mode]);
    RegisterControl(1303 + mode, m_modeRadios[mode]);
    // The signal also comes from the button being switched off; only the one switched on may write
    // the mode.
    connect(m_modeRadios[mode], &QRadioButton::toggled, this, [this, mode](bool on) {
      if (on && m_logic) m_logic->m_mode = mode;
    });
  }
  // Checked after the connections are made, so a logic already set gets mode 0 from this line.
  m_modeRadios[0]->setChecked(true);
}

void CObjectPanelView::AddModesAndEye(QBoxLayout* row, int eyeId, int eyeHelpId) {
  auto* modes = new QVBoxLayout;
  AddModeRadios(modes);
  row->addLayout(modes);
  m_eyeSwitch = NewButton(eyeId, "oko\n<O>");
  m_eyeSwitch->setCheckable(true);
  row->addWidget(m_eyeSwitch);
  QPushButton* eyeHelp = NewButton(eyeHelpId, "?");
  eyeHelp->setFixedWidth(24);
  row->addWidget(eyeHelp);
  row->addStretch(1);
  connect(m_eyeSwitch, &QPushButton::toggled, this, [this](bool on) {
    if (m_logic) m_logic->m_eye = on ? 1 : 0;
  });
  connect(eyeHelp, &QPushButton::clicked, this, [] { CObjectPanel::OnEyeHelp(); });
}

// ---------------------------------------------------------------- lifecycle

void CObjectPanelView::OnInitialUpdate() {
  CPanelView::OnInitialUpdate();
  if (m_logic) m_logic->OnInitialUpdate();
}

// May run twice, as from a derived destructor after the window's own end; the logic hears of it
// once. m_gone is set first, so that nothing arriving during the logic's OnDestroy is passed to
// it.
void CObjectPanelView::OnDestroy() {
  if (!m_gone) {
    m_gone = true;
    if (m_logic) m_logic->OnDestroy();
    for (auto& [id, timer] : m_timers) timer->stop();
  }
  CPanelView::OnDestroy();
}

// The closing of the catalogue editor is handled before the logic is asked, and also after
// OnDestroy. Other messages go on to CPanelView when the logic does not take them.
std::intptr_t CObjectPanelView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  std::intptr_t result = 0;
  if (message == UWM_EDITOR_CLOSING) {
    m_catalogue.OnEditorClosing();
    return 0;
  }
  if (m_logic && !m_gone && m_logic->OnMessage(message, wParam, lParam, result)) return result;
  return CPanelView::OnMessage(message, wParam, lParam);
}

// ---------------------------------------------------------------- host

CListCtrl& CObjectPanelView::List() { return *m_list; }

// The old rows go with their texts, so the caller has to fill the list again; a count of 0 leaves
// it empty.
void CObjectPanelView::SetRowCount(int rows) {
  m_list->DeleteAllItems();
  for (int r = 0; r < rows; ++r) m_list->InsertItem(r, {});
}

// With save the controls go into the logic, otherwise the logic into the controls. Radios and eye
// switch are optional, hence the null checks. A mode outside 0 to 2 leaves the radios as they are.
bool CObjectPanelView::UpdateData(bool save) {
  if (m_logic) {
    if (save) {
      for (int mode = 0; mode < 3; ++mode)
        if (m_modeRadios[mode] && m_modeRadios[mode]->isChecked()) m_logic->m_mode = mode;
      if (m_eyeSwitch) m_logic->m_eye = m_eyeSwitch->isChecked() ? 1 : 0;
    } else {
      if (m_logic->m_mode >= 0 && m_logic->m_mode < 3 && m_modeRadios[m_logic->m_mode])
        m_modeRadios[m_logic->m_mode]->setChecked(true);
      if (m_eyeSwitch) m_eyeSwitch->setChecked(m_logic->m_eye != 0);
    }
  }
  return ExchangeControls(save);
}

// Each identifier has one timer, made and connected at first use. Setting it again restarts it
// with the new interval and adds no second connection. It repeats until KillTimer.
void CObjectPanelView::SetTimer(int id, int milliseconds) {
  QTimer*& timer = m_timers[id];
  if (!timer) {
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (m_logic && !m_gone) m_logic->OnTimer(id);
    });
  }
  timer->start(milliseconds);
}

// The stopped timer stays in the map for the next SetTimer; an unknown identifier does nothing.
void CObjectPanelView::KillTimer(int id) {
  const auto it = m_timers.find(id);
  if (it != m_timers.end()) it->second->stop();
}

bool CObjectPanelView::IsTimerActive(int id) const {
  const auto it = m_timers.find(id);
  return it != m_timers.end() && it->second->isActive();
}

// Runs the logic's handler even when that timer is stopped or was never set.
void CObjectPanelView::FireTimer(int id) {
  if (m_logic && !m_gone) m_logic->OnTimer(id);
}

void CObjectPanelView::EnableControl(int id, bool enable) {
  if (QWidget* c = Control(id)) c->setEnabled(enable);
}

void CObjectPanelView::SetControlFocus(int id) {
  if (QWidget* c = Control(id)) c->setFocus(Qt::OtherFocusReason);
}

// Without a frame window() is the panel itself, which is then left as it is.
void CObjectPanelView::ShowFrame(bool show) {
  QWidget* frame = window();
  if (frame != this) frame->setVisible(show);
}

RECT CObjectPanelView::FrameRect() { return ToRECT(platform::FrameRect(this)); }

void CObjectPanelView::MoveFrame(const RECT& rect) {
  if (window() != this) platform::SetFrameRect(this, ToQRect(rect));
}

void CObjectPanelView::FitFrameToForm(RECT& rect) { FitDialogAroundList(this, rect); }
