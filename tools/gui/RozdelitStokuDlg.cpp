/*
 * Shows the choices for splitting a sewer and passes them to the logic object, which supplies the
 * lists, the new name and the state of the OK button. Choosing a sewer replaces the manhole list,
 * and choosing a manhole refreshes the values below it. On OK the name and the shift flag are
 * stored first, and the window closes only if the logic agrees.
 */
#include "tools/gui/RozdelitStokuDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CommandIds.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"
#include "tools/SewerSplit.h"

using platform::Q;
using platform::S;

CRozdelitStokuDlg::CRozdelitStokuDlg(CRozdelitStoku& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Rozdělit stoku"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QString::fromUtf8("Seznam stok"), this));
  m_sewers = new QListWidget(this);
  // The index paired with the name is not used here: a row is the position in m_sewerList, and
  // that position is what OnSelectSewer() receives.
  for (const auto& [name, index] : m_data.m_sewerList) m_sewers->addItem(Q(name));
  top->addWidget(m_sewers);
  top->addWidget(new QLabel(QString::fromUtf8("Výběr dělící šachty"), this));
  m_manholes = new QListWidget(this);
  top->addWidget(m_manholes);
  top->addWidget(new QLabel(QString::fromUtf8("Název stoky nového úseku"), this));
  m_name = new QLineEdit(this);
  top->addWidget(m_name);
  m_shift = new QCheckBox(QString::fromUtf8("Novou stoku posunout na nulté staničení"), this);
  top->addWidget(m_shift);
  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zrušit");
  m_ok = ok;
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Set before the signal is connected, so showing the initial sewer does not count as a new
  // choice.
  m_sewers->setCurrentRow(m_data.m_sewerPosition);
  ShowManholes();
  ShowValues();
  connect(m_sewers, &QListWidget::currentRowChanged, this, [this](int row) {
    m_data.OnSelectSewer(row);
    ShowManholes();
    ShowValues();
  });
  connect(m_manholes, &QListWidget::currentRowChanged, this, [this](int row) {
    // ShowValues() resets the box from the logic, so its present state is stored first; otherwise
    // choosing a manhole would undo a tick just made.
    m_data.m_shiftToZero = m_shift->isChecked();
    m_data.OnSelectManhole(row);
    ShowValues();
  });
}

void CRozdelitStokuDlg::ShowManholes() {
  // Clearing a list with a current row emits currentRowChanged with -1, which would reach
  // OnSelectManhole() as a choice. The blocker silences the list until the refill is done.
  const QSignalBlocker quiet(m_manholes);
  m_manholes->clear();
  for (const auto& [name, point] : m_data.m_manholeList) m_manholes->addItem(Q(name));
}

void CRozdelitStokuDlg::ShowValues() {
  m_name->setText(Q(m_data.m_newName));
  m_shift->setChecked(m_data.m_shiftToZero);
  m_ok->setEnabled(m_data.m_okEnabled);
}

void CRozdelitStokuDlg::accept() {
  m_data.m_newName = S(m_name->text());
  m_data.m_shiftToZero = m_shift->isChecked();
  if (m_data.OnOK()) QDialog::accept();
}

void InstallSewerSplitWindow(CMainFrame& frame) {
  ModalRunner<CRozdelitStoku>::run = [](CRozdelitStoku& data) {
    // The lists have to be ready before the window is constructed, since the constructor copies
    // them at once.
    data.OnInitDialog();
    CRozdelitStokuDlg dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  frame.Commands().Add(ID_BUTTON_ROZDELIT_STOKU, [] { OnButtonRozdelitStoku(); });
}
