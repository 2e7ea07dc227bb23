#include "scheme/gui/SchemaDialogsWnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/SettingsSheets.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

namespace {

QLineEdit* DigitsEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  return edit;
}

}  // namespace

// ---------------------------------------------------------------- "Parametry"

SchemaParamDlg::SchemaParamDlg(CSchemaParam& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(QString::fromUtf8("Parametry"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  height_ = DigitsEdit(this);
  width_ = DigitsEdit(this);
  form->addRow(QString::fromUtf8("Výška buňky"), height_);
  form->addRow(QString::fromUtf8("Šířka buňky"), width_);
  layout->addLayout(form);
  close_ = new QCheckBox(QString::fromUtf8("Zavírat schéma po výběru stoky.\nLze potlačit stikem <Shift>."), this);
  names_ = new QCheckBox(QString::fromUtf8("Zobrazovat u kurzoru název stoky a šachty"), this);
  noOptimisation_ = new QCheckBox(QString::fromUtf8("Neprovádět rozměrovou optimalizaci"), this);
  horizontal_ = new QCheckBox(QString::fromUtf8("Schéma orientovat vodorovně"), this);
  for (QCheckBox* c : {close_, names_, noOptimisation_, horizontal_}) layout->addWidget(c);
  auto* buttons = new QHBoxLayout;
  save_ = new QPushButton(QString::fromUtf8("Ulož"), this);
  ok_ = new QPushButton(QString::fromUtf8("OK"), this);
  cancel_ = new QPushButton(QString::fromUtf8("Zruš"), this);
  ok_->setDefault(true);
  for (QPushButton* b : {save_, ok_, cancel_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(save_, &QPushButton::clicked, this, [this] {
    if (Exchange()) data_.OnSave();
  });
  connect(ok_, &QPushButton::clicked, this, &SchemaParamDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &SchemaParamDlg::reject);
  // The members into the controls.
  height_->setText(QString::number(data_.m_cellHeight));
  width_->setText(QString::number(data_.m_cellWidth));
  close_->setChecked(data_.m_closeAfterChoice != 0);
  names_->setChecked(data_.m_namesAtCursor != 0);
  noOptimisation_->setChecked(data_.m_noOptimisation != 0);
  horizontal_->setChecked(data_.m_horizontal != 0);
}

QCheckBox* SchemaParamDlg::Check(int id) const {
  switch (id) {
    case 1123: return close_;
    case 1124: return names_;
    case 1129: return noOptimisation_;
    case 1130: return horizontal_;
    default: return nullptr;
  }
}

bool SchemaParamDlg::Exchange() {
  int32_t* targets[] = {&data_.m_cellHeight, &data_.m_cellWidth};
  QLineEdit* edits[] = {height_, width_};
  for (int i = 0; i < 2; ++i) {
    int32_t value = 0;
    if (!ExchangeNumber(S(edits[i]->text()), ranges::kSchemeCell, value)) {
      edits[i]->setFocus();
      edits[i]->selectAll();
      return false;
    }
    *targets[i] = value;
  }
  data_.m_closeAfterChoice = close_->isChecked() ? 1 : 0;
  data_.m_namesAtCursor = names_->isChecked() ? 1 : 0;
  data_.m_noOptimisation = noOptimisation_->isChecked() ? 1 : 0;
  data_.m_horizontal = horizontal_->isChecked() ? 1 : 0;
  return true;
}

void SchemaParamDlg::accept() {
  if (Exchange()) QDialog::accept();
}

// ---------------------------------------------------------------- the name dialogs

SchemaNameDlg::SchemaNameDlg(const QString& title, const QString& group, const QStringList& radios, QWidget* centreOn)
    : QDialog(nullptr, platform::TopMostFrameFlags() & ~Qt::WindowMinMaxButtonsHint) {
  (void)centreOn;
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  body_ = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QString::fromUtf8("Název"), this));
  name_ = new QLineEdit(this);
  nameRow->addWidget(name_);
  body_->addLayout(nameRow);
  auto* box = new QGroupBox(group, this);
  auto* boxLayout = new QVBoxLayout(box);
  radios_ = new QButtonGroup(this);
  for (int i = 0; i < radios.size(); ++i) {
    auto* radio = new QRadioButton(radios[i], box);
    radios_->addButton(radio, 1300 + i);
    boxLayout->addWidget(radio);
  }
  body_->addWidget(box);
  ok_ = new QPushButton(QString::fromUtf8("OK"), this);
  cancel_ = new QPushButton(QString::fromUtf8("Zruš"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void SchemaNameDlg::Finish(QWidget* centreOn) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  body_->addLayout(buttons);
  adjustSize();
  if (centreOn) move(centreOn->mapToGlobal(centreOn->rect().center()) - rect().center());
  show();
  raise();
}

void SchemaNameDlg::reject() {
  // "Zruš" and Esc tell the view, which ends the dialog; once it is ending, the dialog goes.
  if (!ending_) OnCancelled();
  else QDialog::reject();
}

void SchemaNameDlg::closeEvent(QCloseEvent* event) {
  if (!ending_) {
    event->ignore();
    OnCancelled();
    return;
  }
  QDialog::closeEvent(event);
}

void SchemaNameDlg::DestroyWindow() {
  ending_ = true;
  close();
}

void SchemaNameDlg::BringToTop() {
  showNormal();
  raise();
  activateWindow();
}

SchemaNazevStokyDlg::SchemaNazevStokyDlg(QWidget* centreOn)
    : SchemaNameDlg(QString::fromUtf8("Název stoky"), QString(),
                    {QString::fromUtf8("Připojení rovně"), QString::fromUtf8("Připojení zleva"),
                     QString::fromUtf8("Připojení zprava")},
                    centreOn) {
  logic_.OnInitDialog();
  name_->setText(Q(logic_.m_name));
  if (QAbstractButton* b = radios_->button(1300 + logic_.m_radio)) b->setChecked(true);
  Finish(centreOn);
}

void SchemaNazevStokyDlg::OnOk() {
  logic_.m_name = S(name_->text());
  if (radios_->checkedId() >= 1300) logic_.m_radio = radios_->checkedId() - 1300;
  else logic_.m_radio = -1;   // no radio checked: the side stays as it was
  logic_.OnOK();
}

void SchemaNazevStokyDlg::OnCancelled() { logic_.OnCancel(); }

SchemaNazevSachtyDlg::SchemaNazevSachtyDlg(QWidget* centreOn)
    : SchemaNameDlg(QString::fromUtf8("Název šachty, nádrže, přípojky"), QString::fromUtf8("Typ objektu"),
                    {QString::fromUtf8("Šachta"), QString::fromUtf8("Nádrž"), QString::fromUtf8("Přípojka")}, centreOn) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf8("Staničení"), this));
  station_ = new QLineEdit(this);
  row->addWidget(station_);
  body_->addLayout(row);
  logic_.OnInitDialog();
  name_->setText(Q(logic_.m_name));
  if (QAbstractButton* b = radios_->button(1300 + logic_.m_radio)) b->setChecked(true);
  station_->setText(Q(logic_.m_stationText));
  Finish(centreOn);
}

void SchemaNazevSachtyDlg::OnOk() {
  logic_.m_name = S(name_->text());
  logic_.m_radio = std::max(0, radios_->checkedId() - 1300);
  logic_.m_stationText = S(station_->text());
  logic_.OnOK();
}

void SchemaNazevSachtyDlg::OnCancelled() { logic_.OnCancel(); }
