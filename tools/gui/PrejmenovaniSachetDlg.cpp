/*
 * Shows the settings for renaming a group of manholes: a stretch between two stations, a prefix, a
 * first number, a suffix and a leading zeros flag. ShowValues() carries them from the logic to the
 * controls, accept() carries them back once the number has been read. The "Po celém profilu"
 * button lets the logic choose the stretch and then shows the values again. The runner starts the
 * logic first and opens the window only if that succeeds.
 */
#include "tools/gui/PrejmenovaniSachetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"
#include "tools/PrejmenovaniSachet.h"

using platform::Q;
using platform::S;

CPrejmenovaniSachetDlg::CPrejmenovaniSachetDlg(CPrejmenovaniSachet& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Skupinové přejmenování šachet"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  auto* stretch = new QGroupBox(QString::fromUtf8("V úseku od do [m]"), this);
  auto* grid = new QGridLayout(stretch);
  m_from = new QComboBox(stretch);
  m_to = new QComboBox(stretch);
  // Both lists hold all the stations in the order of m_stations, so a list index can be exchanged
  // with m_fromIndex and m_toIndex without any conversion.
  for (const auto& s : m_data.m_stations) {
    m_from->addItem(Q(s));
    m_to->addItem(Q(s));
  }
  grid->addWidget(new QLabel(QString::fromUtf8("Staničení od"), stretch), 0, 0);
  grid->addWidget(m_from, 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("Staničení do"), stretch), 1, 0);
  grid->addWidget(m_to, 1, 1);
  m_whole = new QPushButton(QString::fromUtf8("Po celém profilu"), stretch);
  // Buttons in a Qt dialog are auto-default, so Enter could press this one and change the stretch;
  // switching that off leaves Enter to the OK row.
  m_whole->setAutoDefault(false);
  grid->addWidget(m_whole, 2, 0, 1, 2);
  top->addWidget(stretch);

  auto* names = new QGridLayout;
  m_prefix = new QLineEdit(this);
  m_first = new QLineEdit(this);
  m_suffix = new QLineEdit(this);
  names->addWidget(new QLabel(QString::fromUtf8("Předpona"), this), 0, 0);
  names->addWidget(m_prefix, 1, 0);
  names->addWidget(new QLabel(QString::fromUtf8("První pořadové číslo n"), this), 0, 1);
  names->addWidget(m_first, 1, 1);
  names->addWidget(new QLabel(QString::fromUtf8("Přípona"), this), 0, 2);
  names->addWidget(m_suffix, 1, 2);
  m_zeros = new QCheckBox(QString::fromUtf8("Upravit na tvar 00n"), this);
  names->addWidget(m_zeros, 2, 1);
  top->addLayout(names);

  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zrušit");
  m_ok = ok;
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_whole, &QPushButton::clicked, this, [this] {
    m_data.OnWholeProfile();
    ShowValues();
  });
  ShowValues();
}

void CPrejmenovaniSachetDlg::ShowValues() {
  m_from->setCurrentIndex(m_data.m_fromIndex);
  m_to->setCurrentIndex(m_data.m_toIndex);
  m_prefix->setText(Q(m_data.m_prefix));
  m_first->setText(QString::number(m_data.m_firstNumber));
  m_suffix->setText(Q(m_data.m_suffix));
  m_zeros->setChecked(m_data.m_leadingZeros != 0);
}

void CPrejmenovaniSachetDlg::accept() {
  // The first number must read as a whole number; the dialog stays open otherwise.
  int first = 0;
  // The number is parsed into a local before any of the assignments below, so a refused number
  // leaves the stretch, prefix, suffix and zeros flag in m_data as they were.
  if (!ReadTypedInteger(S(m_first->text()), first, {}, m_data.m_firstNumber)) return;
  m_data.m_firstNumber = first;
  m_data.m_fromIndex = m_from->currentIndex();
  m_data.m_toIndex = m_to->currentIndex();
  m_data.m_prefix = S(m_prefix->text());
  m_data.m_suffix = S(m_suffix->text());
  // The flag is an integer in the logic: 1 or 0 is stored here, while ShowValues() takes any
  // nonzero value as ticked.
  m_data.m_leadingZeros = m_zeros->isChecked() ? 1 : 0;
  QDialog::accept();
}

void InstallRenameManholesWindow() {
  ModalRunner<CPrejmenovaniSachet>::run = [](CPrejmenovaniSachet& data) {
    // A failed start returns false before a window exists, which the caller can't tell from a
    // cancelled dialog.
    if (!data.OnInitDialog()) return false;
    CPrejmenovaniSachetDlg dlg(data, WidgetOf(data.m_parent));
    CentreOver(&dlg, data.m_parent);
    return dlg.exec() == QDialog::Accepted;
  };
}
