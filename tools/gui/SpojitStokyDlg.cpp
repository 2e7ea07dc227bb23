/*
 * Lists the pairs held by the logic object and passes a selected row to OnSelectChain, then
 * reloads the name and the OK state from it. On OK the edited name goes back and OnOK decides
 * whether the dialog closes.
 */
#include "tools/gui/SpojitStokyDlg.h"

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
#include "tools/SewerJoin.h"

using platform::Q;
using platform::S;

CSpojitStokyDlg::CSpojitStokyDlg(CSpojitStoky& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Spojit stoky"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QString::fromUtf8("Seznam navazujících rovných stok"), this));
  m_pairs = new QListWidget(this);
  // Rows follow the order of m_pairList, so row 2 stands for m_pairList[2].
  for (const auto& pair : m_data.m_pairList) m_pairs->addItem(Q(pair.text));
  m_pairs->setMinimumWidth(360);
  top->addWidget(m_pairs);
  top->addWidget(new QLabel(QString::fromUtf8("Název spojené stoky"), this));
  m_name = new QLineEdit(this);
  top->addWidget(m_name);
  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zrušit");
  m_ok = ok;
  m_ok->setEnabled(m_data.m_okEnabled);
  // accept is virtual, so the button still reaches the override below.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A pair counts once it is selected (the list taking the focus only marks a current row).
  connect(m_pairs, &QListWidget::itemSelectionChanged, this, [this] {
    const auto chosen = m_pairs->selectedItems();
    if (chosen.isEmpty()) return;
    m_data.OnSelectChain(m_pairs->row(chosen.front()));
    // Overwrites a name typed before this selection.
    m_name->setText(Q(m_data.m_name));
    m_ok->setEnabled(m_data.m_okEnabled);
  });
}

void CSpojitStokyDlg::accept() {
  m_data.m_name = S(m_name->text());
  // When OnOK returns false the window stays open with the typed text intact.
  if (m_data.OnOK()) QDialog::accept();
}

void InstallSewerJoinWindow(CMainFrame& frame) {
  ModalRunner<CSpojitStoky>::run = [](CSpojitStoky& data) {
    // Must run before the constructor, which reads m_pairList only once.
    data.OnInitDialog();
    CSpojitStokyDlg dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  frame.Commands().Add(ID_BUTTON_SLOUCIT_STOKY, [] { OnButtonSloucitStoky(); });
}
