#include "app/gui/ProjectHeadingDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/QtConvert.h"
#include "app/gui/SpinButtons.h"
#include "platform/gui/DeleteWhenIdle.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

ProjectHeadingDlg::ProjectHeadingDlg() : QDialog(nullptr, platform::TopMostFrameFlags()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QString::fromUtf8("Údaje o projektu"));
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"Projekt:", "", ""};
  for (int i = 0; i < 3; ++i) {
    m_lines[i] = new QLineEdit(this);
    m_lines[i]->setObjectName(QString::number(i == 0 ? 1063 : i == 1 ? 1065 : 1064));
    m_lines[i]->setMinimumWidth(360);
    m_tall[i] = new QCheckBox(QString::fromUtf8("Vysokým písmem"), this);
    m_tall[i]->setObjectName(QString::number(1077 + i));
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
    grid->addWidget(m_lines[i], i, 1);
    grid->addWidget(m_tall[i], i, 2);
  }
  auto* place = new QGroupBox(QString::fromUtf8("Poloha nadpisu"), this);
  auto* placeRow = new QHBoxLayout(place);
  m_x = new QLineEdit(place);
  m_y = new QLineEdit(place);
  m_x->setObjectName("1083");
  m_y->setObjectName("1091");
  m_spinX = new SpinButtons(place);
  m_spinY = new SpinButtons(place);
  placeRow->addWidget(new QLabel("x", place));
  placeRow->addWidget(m_x);
  placeRow->addWidget(m_spinX);
  placeRow->addWidget(new QLabel("y", place));
  placeRow->addWidget(m_y);
  placeRow->addWidget(m_spinY);
  grid->addWidget(place, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  m_ok = new QPushButton("OK", this);
  m_cancel = new QPushButton(QString::fromUtf8("Zruš"), this);
  m_date = new QPushButton("Datum", this);
  m_save = new QPushButton(QString::fromUtf8("Ulož"), this);
  for (QPushButton* b : {m_ok, m_cancel, m_date, m_save}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  m_ok->setDefault(true);
  grid->addLayout(buttons, 4, 0, 1, 3);
  connect(m_ok, &QPushButton::clicked, this, &ProjectHeadingDlg::accept);
  connect(m_cancel, &QPushButton::clicked, this, &ProjectHeadingDlg::reject);
  connect(m_date, &QPushButton::clicked, this, [this] { m_logic.OnDatum(); });
  connect(m_save, &QPushButton::clicked, this, [this] { m_logic.OnSaveDefaults(); });
  connect(m_spinX, &SpinButtons::stepped, this, [this](int step) { m_logic.OnDeltaPos(1098, step); });
  connect(m_spinY, &SpinButtons::stepped, this, [this](int step) { m_logic.OnDeltaPos(1099, step); });

  // OnInitDialog: registered, captioned, at the left and top of its saved rectangle, loaded.
  theApp.m_pProjectDlg = this;
  theApp.UpdatePanelCaptions();
  m_logic.OnRefresh();
  show();
  RECT saved = theApp.m_windowState.m_rectProjekt;
  if (!IsEmptyRect(saved)) {
    theApp.PlacePanelFrame(saved);
    const QRect frame = platform::FrameRect(this);
    platform::SetFrameRect(this, QRect(saved.left, saved.top, frame.width(), frame.height()));
  }
}

ProjectHeadingDlg::~ProjectHeadingDlg() { OnDestroy(); }

void ProjectHeadingDlg::UpdateData(bool save) {
  std::string* lines = m_logic.m_lines;
  for (int i = 0; i < 3; ++i) {
    if (save) {
      lines[i] = S(m_lines[i]->text());
      m_logic.m_tall[i] = m_tall[i]->isChecked();
    } else {
      m_lines[i]->setText(Q(lines[i]));
      m_tall[i]->setChecked(m_logic.m_tall[i] != 0);
    }
  }
  if (save) {
    m_logic.m_x = S(m_x->text());
    m_logic.m_y = S(m_y->text());
  } else {
    m_x->setText(Q(m_logic.m_x));
    m_y->setText(Q(m_logic.m_y));
  }
}

void ProjectHeadingDlg::FocusControl(int id) {
  QLineEdit* edit = id == 1083 ? m_x : m_y;
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void ProjectHeadingDlg::CloseDialog() { close(); }

void ProjectHeadingDlg::accept() { m_logic.OnOK(); }

void ProjectHeadingDlg::reject() { close(); }

void ProjectHeadingDlg::closeEvent(QCloseEvent* event) {
  OnDestroy();
  event->accept();
}

void ProjectHeadingDlg::OnDestroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  if (!isMinimized()) theApp.m_windowState.m_rectProjekt = ToRECT(platform::FrameRect(this));
  if (theApp.m_pProjectDlg == this) theApp.m_pProjectDlg = nullptr;
}

std::intptr_t ProjectHeadingDlg::OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  if (message == UWM_REFRESH_PANEL) m_logic.OnRefresh();
  return 0;
}

void ProjectHeadingDlg::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }
void ProjectHeadingDlg::ShowMinimized() { showMinimized(); }
void ProjectHeadingDlg::ShowRestored() { showNormal(); }
void ProjectHeadingDlg::BringToTop() {
  raise();
  activateWindow();
}
void ProjectHeadingDlg::DestroyWindow() {
  OnDestroy();
  platform::DeleteWhenIdle(this);
}
bool ProjectHeadingDlg::IsMinimized() const { return isMinimized(); }
