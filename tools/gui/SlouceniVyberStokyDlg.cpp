/*
 * Lists the names held by the logic object and hands the picked row back through OnSelChange. A
 * click and Enter take separate paths to QDialog::accept; the runner then combines the dialog
 * result with m_chosen.
 */
#include "tools/gui/SlouceniVyberStokyDlg.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "tools/SlouceniVyberStoky.h"

CSlouceniVyberStokyDlg::CSlouceniVyberStokyDlg(CSlouceniVyberStoky& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
  setWindowTitle(QStringLiteral("Výběr stoky"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  m_list = new QListWidget;
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (std::size_t i = 0; i < data.m_names.size(); ++i)
    m_list->addItem(QString::fromStdString(data.EntryText(i)));
  layout->addWidget(m_list);
  // Reset before any input, so a row left from an earlier run cannot pass the runner's m_chosen >=
  // 0 test.
  m_data.m_chosen = -1;
  // A click chooses: the selection changed by the mouse ends the dialog at once.
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_data.OnSelChange(m_list->row(item));
    // Calls the base accept directly; the override would report the list's current row a second
    // time.
    QDialog::accept();
  });
  // Enter on the list takes its current entry.
  connect(m_list, &QAbstractItemView::activated, this, &CSlouceniVyberStokyDlg::accept);
}

void CSlouceniVyberStokyDlg::accept() {
  m_data.OnSelChange(m_list->currentRow());
  QDialog::accept();
}

void InstallSewerChoiceWindow() {
  ModalRunner<CSlouceniVyberStoky>::run = [](CSlouceniVyberStoky& data) {
    CSlouceniVyberStokyDlg dialog(data, WidgetOf(theApp.m_pMainFrame));
    return dialog.exec() == QDialog::Accepted && data.m_chosen >= 0;
  };
}
