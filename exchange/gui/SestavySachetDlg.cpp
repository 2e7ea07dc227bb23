/*
 * Builds a dialog that offers two manhole exports, each in a frame with its steps and a web link,
 * followed by a link to the prices. The constructor does all the work: it fetches the addresses,
 * builds the frames through the local helpers and connects the buttons to the export functions.
 */
#include "exchange/gui/SestavySachetDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exchange/ManholeExports.h"

namespace {

QLabel* Link(const std::string& address, const QString& caption) {
  // Both values are filled in by one arg call, so a percent escape in the address is not taken for
  // a place marker.
  auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromStdString(address), caption));
  label->setOpenExternalLinks(true);
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  return label;
}

// The layout makes the box the parent of the button and the link, so they are destroyed with it.
QGroupBox* Frame(const QString& title, QPushButton* button, const QString& steps, QLabel* link) {
  auto* box = new QGroupBox(title);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(button);
  layout->addWidget(new QLabel(steps));
  layout->addWidget(link);
  return box;
}

}  // namespace

SestavySachetDlg::SestavySachetDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Sestavy šachet"));
  const ManholeAssemblyLinks links = ManholeAssemblyAddresses();
  concrete_ = new QPushButton(QStringLiteral("SCT *.sachty5"));
  pelvar_ = new QPushButton(QStringLiteral("SCT *.sachty"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame(QStringLiteral("Betonové šachty"), concrete_,
                          QStringLiteral("1) Tlačítkem SCT uložte soubor *.sachty5.\n2) Soubor načtěte do programu na lince:"),
                          Link(links.concrete, QString::fromStdString(links.concrete))));
  layout->addWidget(Frame(QStringLiteral("Plastové šachty Pelvar"), pelvar_,
                          QStringLiteral("1) Tlačítkem SCT uložte soubor *.sachty.\n2) Soubor načtěte do programu na lince:"),
                          Link(links.pelvar, QString::fromStdString(links.pelvar))));
  auto* prices = new QGroupBox(QStringLiteral("Ceny"));
  auto* pricesLayout = new QVBoxLayout(prices);
  pricesLayout->addWidget(new QLabel(QStringLiteral(
      "Přístup k webovým aplikacím je zpoplatněn.\nCeny tiketů jsou uvedeny v ceníku:")));
  pricesLayout->addWidget(Link(links.prices, QStringLiteral("Ceník")));
  layout->addWidget(prices);
  // The standard Cancel button is kept under another caption because it emits rejected, which
  // closes the dialog.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zavřít"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The lambda drops the checked flag of the signal. The dialog stays open after an export, so
  // both files can be saved in one visit.
  connect(concrete_, &QPushButton::clicked, this, [] { OnExportSachty5(); });
  connect(pelvar_, &QPushButton::clicked, this, [] { OnExportSachty(); });
}
