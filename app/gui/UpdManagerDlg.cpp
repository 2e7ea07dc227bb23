#include "app/gui/UpdManagerDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Host.h"
#include "platform/gui/QtHost.h"

UpdManagerDlg::UpdManagerDlg(bool force, bool verbose, QWidget* parent)
    : QDialog(parent), m_logic(this, force, verbose) {
  setWindowTitle(QString::fromUtf8("Manažer aktualizace"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("K dispozici je nová aktualizace:"), this));
  m_date = new QLabel("datum", this);
  m_date->setObjectName("1015");
  layout->addWidget(m_date);
  auto* note = new QLabel(QString::fromUtf8(" Před spuštěním aktualizace dojde k zavření programu.\n Pokud je spuštěno "
                                            "více kopií programu, uzavřete je nyní."),
                          this);
  note->setObjectName("1016");
  layout->addWidget(note);
  auto* buttons = new QHBoxLayout;
  m_download = new QPushButton(QString::fromUtf8("Stáhnout balíček s aktualizací"), this);
  m_run = new QPushButton(QString::fromUtf8("Spustit aktualizaci"), this);
  m_close = new QPushButton(QString::fromUtf8("Zavřít"), this);
  m_download->setObjectName("1017");
  m_run->setObjectName("1019");
  for (QPushButton* b : {m_download, m_run, m_close}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  m_download->setDefault(true);
  layout->addLayout(buttons);
  connect(m_download, &QPushButton::clicked, this, [this] { m_logic.OnDownload(); });
  connect(m_run, &QPushButton::clicked, this, [this] { m_logic.OnRunUpdate(); });
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

int UpdManagerDlg::Run() {
  if (!m_logic.OnInitDialog()) return m_result;
  return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void UpdManagerDlg::SetDateText(const std::string& text) { m_date->setText(platform::Q(text)); }
void UpdManagerDlg::EnableRun(bool enable) { m_run->setEnabled(enable); }
void UpdManagerDlg::EnableDownload(bool enable) { m_download->setEnabled(enable); }
void UpdManagerDlg::MakeRunDefault() {
  m_download->setDefault(false);
  m_run->setDefault(true);
}
void UpdManagerDlg::SetWaitCursor(bool on) {
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}
void UpdManagerDlg::EndDialog(int result) {
  m_result = result;
  if (isVisible()) done(result == platform::IDOK ? QDialog::Accepted : QDialog::Rejected);
}
