/*
 * Builds the modal window in which a stretch of a sewer is picked by its two end manholes. The
 * constructor starts the logic object, fills both lists from its items and connects the controls.
 * From then on a choice goes to the logic first, and Show() copies the resulting indexes and
 * station texts back to the widgets. The window keeps no range of its own, so OK has nothing to
 * write back and the caller reads the result from the logic object.
 */
#include "tools/gui/OdSachtyKSachteDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"
#include "tools/OdSachtyKSachte.h"

using platform::Q;

COdSachtyKSachteDlg::COdSachtyKSachteDlg(COdSachtyKSachte& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Staničení od šachty k šachtě"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QString::fromUtf8("staničení"), this), 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("šachty"), this), 0, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("od [m]"), this), 1, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("do [m]"), this), 2, 0);
  m_fromStation = new QLineEdit(this);
  m_toStation = new QLineEdit(this);
  for (QLineEdit* e : {m_fromStation, m_toStation}) e->setReadOnly(true);
  m_fromCombo = new QComboBox(this);
  m_toCombo = new QComboBox(this);
  grid->addWidget(m_fromStation, 1, 1);
  grid->addWidget(m_toStation, 2, 1);
  grid->addWidget(m_fromCombo, 1, 2);
  grid->addWidget(m_toCombo, 2, 2);
  top->addLayout(grid);
  m_whole = new QPushButton(QString::fromUtf8("pro vše"), this);
  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zruš", {m_whole});
  m_ok = ok;

  // The logic is started before m_items is read, because the lists are filled just once, here.
  m_data.OnInitDialog();
  for (const auto& item : m_data.m_items) {
    m_fromCombo->addItem(Q(item.name));
    m_toCombo->addItem(Q(item.name));
  }
  // Qt selects the first entry added to an empty combo box, so -1 is needed for both lists to
  // start blank.
  m_fromCombo->setCurrentIndex(-1);
  m_toCombo->setCurrentIndex(-1);
  // The activated signal comes from a choice by the user and not from setCurrentIndex(), so Show()
  // can set the lists without calling these handlers again.
  connect(m_fromCombo, &QComboBox::activated, this, [this](int index) {
    m_data.OnSelectFromManhole(index);
    Show();
  });
  connect(m_toCombo, &QComboBox::activated, this, [this](int index) {
    m_data.OnSelectToManhole(index);
    Show();
  });
  connect(m_whole, &QPushButton::clicked, this, [this] {
    m_data.OnWholeSewer();
    Show();
  });
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  CentreOver(this, m_data.m_centre);
}

void COdSachtyKSachteDlg::Show() {
  m_fromCombo->setCurrentIndex(m_data.m_from);
  m_toCombo->setCurrentIndex(m_data.m_to);
  m_fromStation->setText(Q(m_data.m_fromStation));
  m_toStation->setText(Q(m_data.m_toStation));
}

void InstallRangeDialogWindow() {
  ModalRunner<COdSachtyKSachte>::run = [](COdSachtyKSachte& data) {
    COdSachtyKSachteDlg dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
}
