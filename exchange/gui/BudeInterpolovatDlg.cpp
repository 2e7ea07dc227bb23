/*
 * Asks which line imported depths are measured from. The radio buttons carry the line numbers as
 * their ids, so the choice goes to and from the caller's variable without translation. That
 * variable is held by reference and must outlive the dialog.
 */
#include "exchange/gui/BudeInterpolovatDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BudeInterpolovatDlg::BudeInterpolovatDlg(int& line, QWidget* parent) : QDialog(parent), line_(line) {
  setWindowTitle(QStringLiteral("Hloubku uvažovat k linii"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral(
      "Importní soubor QEX obsahuje zadání hloubkou. Jedná se o zadání hlouby odtoků / vtoků šachet nebo o "
      "hloubku křížení. Ke které linii se má tato hloubka počítat?"));
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* group = new QGroupBox(QStringLiteral("Hloubku uvažovat"));
  auto* radios = new QVBoxLayout(group);
  radios_ = new QButtonGroup(this);
  const char* captions[] = {"k linii T", "k linii HTU", "k linii UT"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[i]));
    radios_->addButton(radio, i);
    radios->addWidget(radio);
  }
  // A proposal outside 0 to 2, such as 5, selects T, so one button is always checked at the start.
  radios_->button(line >= 0 && line < 3 ? line : 0)->setChecked(true);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Zruš"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // accept is virtual, so this connection reaches the override below.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void BudeInterpolovatDlg::accept() {
  // Written only on acceptance; cancelling leaves the caller's value unchanged.
  line_ = radios_->checkedId();
  QDialog::accept();
}
