/*
 * Shows the minimum-slope sets in a modal window and leaves the work on them to the CDialogMsp it
 * refers to. A command button runs one cycle: the edits go into the data, the data does its step,
 * and the result is written back over the edits. A choice in the list runs the same cycle with the
 * new row handed over in between, and a pick button closes the window when the data agrees. Only a
 * reference to the data is kept, so the data must outlive the window.
 */
#include "tools/gui/DialogMspDlg.h"

#include <functional>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

CDialogMspDlg::CDialogMspDlg(CDialogMsp& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Minimální spád potrubí"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);

  // The name over the list of the sets, as one simple combo.
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QString::fromUtf8("Název"), this));
  m_name = new QLineEdit(this);
  m_name->setMaxLength(SKLADBA_MSP::kNameChars);
  nameRow->addWidget(m_name, 1);
  top->addLayout(nameRow);
  m_list = new QListWidget(this);
  m_list->setMaximumHeight(110);
  top->addWidget(m_list);

  auto* grid = new QGridLayout;
  const char* heads[3] = {"DN", "spád ‰", "převzít"};
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(QString::fromUtf8(heads[c]), this), 0, c);
  // Lets only digits, or nothing, into the DN edits; the slope edits take free text.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  for (int row = 0; row < CDialogMsp::kRows; ++row) {
    m_dn[row] = new QLineEdit(this);
    m_dn[row]->setValidator(digits);
    m_slope[row] = new QLineEdit(this);
    m_pick[row] = new QPushButton(this);
    m_pick[row]->setAutoDefault(false);
    m_pick[row]->setFixedWidth(40);
    grid->addWidget(m_dn[row], row + 1, 0);
    grid->addWidget(m_slope[row], row + 1, 1);
    grid->addWidget(m_pick[row], row + 1, 2);
  }
  top->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  m_new = new QPushButton(QString::fromUtf8("Nový"), this);
  m_add = new QPushButton(QString::fromUtf8("Přidat"), this);
  m_cut = new QPushButton(QString::fromUtf8("Vyjmout"), this);
  m_save = new QPushButton(QString::fromUtf8("Uložit"), this);
  m_close = new QPushButton(QString::fromUtf8("Zavřít"), this);
  // With auto-default off here and on the pick buttons, Enter in an edit presses none of them.
  for (QPushButton* b : {m_new, m_add, m_cut, m_save, m_close}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  top->addLayout(buttons);

  // Each command: the controls into the data, the data's step, the data back into the controls.
  const auto act = [this](QPushButton* button, std::function<void(CDialogMsp&)> step) {
    // The step is captured by copy, since the connection outlives the constructor.
    connect(button, &QPushButton::clicked, this, [this, step] {
      TakeControls();
      step(m_data);
      ShowValues();
    });
  };
  act(m_new, [](CDialogMsp& d) { d.OnNew(); });
  act(m_add, [](CDialogMsp& d) { d.OnAdd(); });
  act(m_cut, [](CDialogMsp& d) { d.OnCut(); });
  act(m_save, [](CDialogMsp& d) { d.OnSave(); });
  for (int row = 0; row < CDialogMsp::kRows; ++row)
    connect(m_pick[row], &QPushButton::clicked, this, [this, row] {
      TakeControls();
      // A pick the data refuses leaves the window open.
      if (m_data.OnPickSlope(row)) accept();
    });
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int position) {
    // The edits are taken before the selection moves, while m_selected still names the row they
    // were shown for.
    TakeControls();
    m_data.m_selected = position;
    m_data.OnSelectionChanged();
    ShowValues();
  });

  m_data.OnInitDialog();
  ShowValues();
}

void CDialogMspDlg::TakeControls() {
  m_data.m_nameText = S(m_name->text());
  for (int row = 0; row < CDialogMsp::kRows; ++row) {
    m_data.m_dnTexts[row] = S(m_dn[row]->text());
    m_data.m_slopeTexts[row] = S(m_slope[row]->text());
  }
}

void CDialogMspDlg::ShowValues() {
  {
    // The list follows the sets; the choices made here are the data's own, not the user's.
    const QSignalBlocker block(m_list);
    // Compares the count, then the names in order: a fourth set added to three gives 3 against 4
    // and rebuilds the list, while an unchanged list keeps its items.
    bool same = m_list->count() == static_cast<int>(m_data.m_items.size());
    for (int i = 0; same && i < m_list->count(); ++i)
      same = m_list->item(i)->text() == Q(m_data.m_items[static_cast<std::size_t>(i)].name);
    if (!same) {
      m_list->clear();
      for (const auto& item : m_data.m_items) m_list->addItem(Q(item.name));
    }
    // Still under the blocker: a changed row would otherwise emit currentRowChanged and run the
    // list handler, which calls ShowValues again. A row of -1 leaves no entry current.
    m_list->setCurrentRow(m_data.m_selected);
  }
  SetEditText(m_name, m_data.m_nameText);
  for (int row = 0; row < CDialogMsp::kRows; ++row) {
    SetEditText(m_dn[row], m_data.m_dnTexts[row]);
    SetEditText(m_slope[row], m_data.m_slopeTexts[row]);
    m_pick[row]->setText(Q(m_data.m_pickCaptions[row]));
  }
}

void InstallMinSlopeWindow() {
  ModalRunner<CDialogMsp>::run = [](CDialogMsp& data) {
    // Over the dialog that opened it.
    QWidget* parent = QApplication::activeModalWidget();
    // With no modal dialog open, the main frame is the parent.
    CDialogMspDlg dlg(data, parent ? parent : WidgetOf(theApp.m_pMainFrame));
    // True only after an agreed pick; Close and Esc reject.
    return dlg.exec() == QDialog::Accepted;
  };
}
