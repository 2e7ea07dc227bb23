/*
 * Shows the report text that its logic builds, in a read-only fixed-width box with two save
 * buttons below. Rebuild is the one path from logic to screen: it runs at the initial update and
 * again on UWM_REFRESH_PANEL, and the buttons pass their clicks straight to the logic.
 */
#include "panels/annotations/gui/InterpolaceFormView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "platform/gui/QtHost.h"

CInterpolaceFormView::CInterpolaceFormView(QWidget* parent)
    : CPanelView(SLOT_INTERPOLACE, &theApp.m_windowState.m_rectInterpolace, parent) {
  setObjectName("CInterpolaceForm");
  // The logic keeps a plain pointer to this window, which outlives it because the logic is a
  // member.
  m_form.m_window = this;
  auto* column = new QVBoxLayout(this);
  m_text = new QPlainTextEdit(this);
  m_text->setReadOnly(true);
  // Without wrapping a long line stays whole and scrolls sideways, so its columns remain under
  // those of the other lines.
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamily("Courier New");
  // If the named font is not installed, the hint steers Qt to another typewriter face.
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(10);
  m_text->setFont(font);
  column->addWidget(m_text, 1);
  auto* buttons = new QHBoxLayout;
  m_saveTxt = new QPushButton(QString::fromUtf8("Ulož TXT"), this);
  m_saveXls = new QPushButton(QString::fromUtf8("Ulož XLS"), this);
  for (QPushButton* b : {m_saveTxt, m_saveXls}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  column->addLayout(buttons);
  connect(m_saveTxt, &QPushButton::clicked, this, [this] { m_form.OnSaveTxt(); });
  connect(m_saveXls, &QPushButton::clicked, this, [this] { m_form.OnSaveXls(); });
  resize(960, 420);
}

// The logic member is still alive at this point, before the members are destroyed.
CInterpolaceFormView::~CInterpolaceFormView() { OnDestroy(); }

void CInterpolaceFormView::OnInitialUpdate() {
  CPanelView::OnInitialUpdate();
  Rebuild();
}

// A refresh is finished here with the result 0 and does not reach the base class; other messages
// go on to it.
std::intptr_t CInterpolaceFormView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == UWM_REFRESH_PANEL) {
    Rebuild();
    return 0;
  }
  return CPanelView::OnMessage(message, wParam, lParam);
}

void CInterpolaceFormView::Rebuild() {
  m_form.OnUpdate();
  m_text->setPlainText(platform::Q(m_form.m_text));
}
