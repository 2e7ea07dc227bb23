/*
 * Puts the fields of a CNiveletaEkvidistantou on screen and carries the user's changes back. The
 * constructor lets the data initialise itself, fills both combos from its points and only then
 * shows its values. Choosing a point or the whole profile takes the controls over, lets the data
 * act and shows the outcome. OK takes the controls once more, while cancelling leaves the data as
 * the last such step left it.
 */
#include "tools/gui/NiveletaEkvidistantouDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tools/NiveletaEkvidistantou.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

CNiveletaEkvidistantouDlg::CNiveletaEkvidistantouDlg(CNiveletaEkvidistantou& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Niveleta ekvidistantou"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);

  auto* stretch = new QGroupBox(QString::fromUtf8("V úseku od do [m]"), this);
  auto* grid = new QGridLayout(stretch);
  m_fromCombo = new QComboBox(stretch);
  m_toCombo = new QComboBox(stretch);
  m_from = new QLineEdit(stretch);
  m_to = new QLineEdit(stretch);
  grid->addWidget(new QLabel(QString::fromUtf8("Staničení od"), stretch), 0, 0);
  grid->addWidget(m_fromCombo, 0, 1);
  grid->addWidget(m_from, 0, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("Staničení do"), stretch), 1, 0);
  grid->addWidget(m_toCombo, 1, 1);
  grid->addWidget(m_to, 1, 2);
  m_wholeProfile = new QPushButton(QString::fromUtf8("Po celém profilu"), stretch);
  grid->addWidget(m_wholeProfile, 2, 0, 1, 3);
  top->addWidget(stretch);

  auto* depthRow = new QHBoxLayout;
  depthRow->addWidget(new QLabel(QString::fromUtf8("Hloubka [m] (zadává se kladným číslem)"), this));
  m_depth = new QLineEdit(this);
  depthRow->addWidget(m_depth);
  top->addLayout(depthRow);

  auto* from = new QGroupBox(QString::fromUtf8("Hloubku odměřovat od linie"), this);
  auto* fromRow = new QHBoxLayout(from);
  auto* fromGroup = new QButtonGroup(this);
  const char* sources[3] = {"Terén", "HTU", "UT"};
  for (int i = 0; i < 3; ++i) {
    m_depthLine[i] = new QRadioButton(QString::fromUtf8(sources[i]), from);
    // The ids follow the captions, 0 to 2, and match the values TakeControls stores in
    // m_depthLine.
    fromGroup->addButton(m_depthLine[i], i);
    fromRow->addWidget(m_depthLine[i]);
  }
  top->addWidget(from);
  auto* target = new QGroupBox(QString::fromUtf8("Ekvidistanta platí pro linii"), this);
  auto* targetRow = new QHBoxLayout(target);
  auto* targetGroup = new QButtonGroup(this);
  const char* targets[2] = {"HTU", "UT"};
  for (int i = 0; i < 2; ++i) {
    m_targetLine[i] = new QRadioButton(QString::fromUtf8(targets[i]), target);
    targetGroup->addButton(m_targetLine[i], i);
    targetRow->addWidget(m_targetLine[i]);
  }
  top->addWidget(target);

  auto* buttons = new QHBoxLayout;
  m_ok = new QPushButton("OK", this);
  m_ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("Zrušit"), this);
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  top->addLayout(buttons);
  // This names the base method, but the call is virtual, so OK runs the override below, which
  // takes the controls first.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  m_data.OnInitDialog();
  for (const auto& item : m_data.m_points) {
    // Entries keep the order of m_points, so a combo index is also an index into that list; the
    // point goes along as item data.
    m_fromCombo->addItem(Q(item.name), item.point);
    m_toCombo->addItem(Q(item.name), item.point);
  }
  ShowValues();

  // Only a choice by the user emits activated, setCurrentIndex does not, so ShowValues cannot
  // start this handler again.
  connect(m_fromCombo, &QComboBox::activated, this, [this](int index) {
    // Without this step ShowValues would put the older texts back over what was just typed, such
    // as a new depth.
    TakeControls();
    m_data.m_fromIndex = index;
    m_data.OnSelectFromManhole();
    ShowValues();
  });
  connect(m_toCombo, &QComboBox::activated, this, [this](int index) {
    TakeControls();
    m_data.m_toIndex = index;
    m_data.OnSelectToManhole();
    ShowValues();
  });
  connect(m_wholeProfile, &QPushButton::clicked, this, [this] {
    TakeControls();
    m_data.OnWholeProfile();
    ShowValues();
  });
}

// The combos are left out, because their indexes reach the data in the activated handlers. With no
// radio of a group checked, the data keeps its line.
void CNiveletaEkvidistantouDlg::TakeControls() {
  m_data.m_from = S(m_from->text());
  m_data.m_to = S(m_to->text());
  m_data.m_depth = S(m_depth->text());
  for (int i = 0; i < 3; ++i)
    if (m_depthLine[i]->isChecked()) m_data.m_depthLine = i;
  for (int i = 0; i < 2; ++i)
    if (m_targetLine[i]->isChecked()) m_data.m_targetLine = i;
}

void CNiveletaEkvidistantouDlg::ShowValues() {
  m_from->setText(Q(m_data.m_from));
  m_to->setText(Q(m_data.m_to));
  m_depth->setText(Q(m_data.m_depth));
  // An index of -1 shows the combo with no entry chosen.
  m_fromCombo->setCurrentIndex(m_data.m_fromIndex);
  m_toCombo->setCurrentIndex(m_data.m_toIndex);
  // Clamping keeps the array index valid: a stored 5 checks radio 2 and -1 checks radio 0. The
  // data takes the clamped value at the next TakeControls.
  m_depthLine[std::clamp(m_data.m_depthLine, 0, 2)]->setChecked(true);
  m_targetLine[std::clamp(m_data.m_targetLine, 0, 1)]->setChecked(true);
}

void CNiveletaEkvidistantouDlg::accept() {
  TakeControls();
  QDialog::accept();
}
