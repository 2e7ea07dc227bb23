#include "profile/gui/AgentLogDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Text.h"

AgentLogDialog::AgentLogDialog() {
  setObjectName("agentLog");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QString::fromUtf8("Automatické úpravy dat"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 10, 10);
  auto* row = new QHBoxLayout;
  clear_ = new QPushButton(QString::fromUtf8("Smazat historii"), this);
  // Enter belongs to the text, never to a default button.
  clear_->setAutoDefault(false);
  row->addWidget(clear_);
  row->addStretch(1);
  column->addLayout(row);
  edit_ = new QPlainTextEdit(this);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(edit_, 1);
  resize(400, 260);
  connect(clear_, &QPushButton::clicked, this, [this] { log_.OnClearLog(); });
  log_.SetHost(this);
}

AgentLogDialog::~AgentLogDialog() {
  MarkDestroying();
  log_.OnDestroy();
  log_.SetHost(nullptr);
}

AgentLogDialog* AgentLogDialog::Open() {
  // The log opens from a timer while the user may be typing in another window: it appears
  // without taking the keys, and where the window system activates it anyway, the window that
  // had them gets them back.
  QPointer<QWidget> active = QApplication::activeWindow();
  auto* dialog = new AgentLogDialog;
  dialog->setAttribute(Qt::WA_ShowWithoutActivating);
  dialog->log_.OnInitDialog();
  dialog->show();
  if (active && active != dialog) active->activateWindow();
  return dialog;
}

bool AgentLogDialog::GetEditText(std::string& text) {
  // The control keeps line breaks as LF; the log's lines end in CR LF.
  text = platform::ReplaceAll(edit_->toPlainText().toStdString(), "\n", "\r\n");
  return true;
}

void AgentLogDialog::SetEditText(const std::string& text) {
  edit_->setPlainText(QString::fromStdString(platform::ReplaceAll(text, "\r\n", "\n")));
  // The newest lines in sight.
  edit_->moveCursor(QTextCursor::End);
  edit_->ensureCursorVisible();
}

void AgentLogDialog::reject() { log_.OnClose(); }

void AgentLogDialog::closeEvent(QCloseEvent* event) {
  log_.OnClose();
  event->accept();
}
