/*
 * Shows the settings for drawing a set of sewers to DWG and moves them between the controls and
 * the CDwgVse object that the caller passes in. The constructor fills the controls from that
 * object. Each edit of the path is written back at once, before the object is asked whether OK is
 * allowed. The mode, the gap, the legend option and the ticks are written back on acceptance, just
 * before OnOK, so cancelling discards changes to those four.
 */
#include "profile/gui/DwgVseDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/Host.h"
#include "profile/DwgLibrary.h"
#include "profile/ProfileView.h"

void AddDwgTargetRow(QBoxLayout* layout, QLineEdit*& path, QPushButton*& browse) {
  auto* target = new QHBoxLayout;
  path = new QLineEdit;
  path->setObjectName("path");
  browse = new QPushButton("...");
  browse->setObjectName("browse");
  target->addWidget(path, 1);
  target->addWidget(browse);
  layout->addLayout(target);
}

DwgVseDialog::DwgVseDialog(CDwgVse& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(QString::fromUtf8("Výkresy všech stok (dwg)"));
  auto* layout = new QVBoxLayout(this);
  QPushButton* browse = nullptr;
  AddDwgTargetRow(layout, path_, browse);
  path_->setText(QString::fromStdString(data.m_path));

  separate_ = new QRadioButton(QString::fromUtf8("Výkresy do samostatných souborů"));
  oneFile_ = new QRadioButton(QString::fromUtf8("Výkresy do jednoho souboru"));
  (data.m_mode == 1 ? oneFile_ : separate_)->setChecked(true);
  layout->addWidget(separate_);
  layout->addWidget(oneFile_);

  auto* gapRow = new QHBoxLayout;
  gapRow->addWidget(new QLabel(QString::fromUtf8("Můstky mezi výkresy [mm]")));
  gap_ = new QLineEdit(QString::fromStdString(data.m_gapText));
  // The pattern also matches an empty field, so m_gapText can come back empty; a sign or a decimal
  // point cannot be typed.
  gap_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), gap_));
  gapRow->addWidget(gap_);
  layout->addLayout(gapRow);

  layout->addWidget(new QLabel(QString::fromUtf8("Seznam stok")));
  list_ = new QListWidget;
  // Runs before the loop, so the rows show the items as it leaves them. Row i of the list stands
  // for item i, and accept relies on that order.
  data_.OnInitDialog();
  for (const auto& item : data_.m_items) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.name), list_);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    row->setData(Qt::UserRole, item.sewer);
  }
  layout->addWidget(list_, 1);

  legend_ = new QCheckBox(QString::fromUtf8("Legendu a vysvětlivky u každého profilu"));
  legend_->setChecked(data.m_legendEach);
  layout->addWidget(legend_);

  auto* buttons = new QDialogButtonBox;
  ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8("Zruš"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &DwgVseDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &DwgVseDialog::reject);
  connect(browse, &QPushButton::clicked, this, &DwgVseDialog::Browse);
  // Connected after ok_ exists: the setText above emits textChanged too, and UpdateOk uses ok_.
  // The call below then gives the button its first state.
  connect(path_, &QLineEdit::textChanged, this, &DwgVseDialog::UpdateOk);
  UpdateOk();
  resize(420, 480);
}

void DwgVseDialog::UpdateOk() {
  data_.m_path = path_->text().toStdString();
  ok_->setEnabled(data_.OkEnabled());
}

void DwgVseDialog::Browse() {
  if (const auto chosen = AskDwgTarget(path_->text().toStdString())) path_->setText(QString::fromStdString(*chosen));
  UpdateOk();
}

void DwgVseDialog::accept() {
  data_.m_path = path_->text().toStdString();
  // accept is a public slot and can be reached without the button, so the condition is tested
  // again and the dialog stays open when it fails.
  if (!data_.OkEnabled()) return;
  data_.m_mode = oneFile_->isChecked() ? 1 : 0;
  data_.m_gapText = gap_->text().toStdString();
  data_.m_legendEach = legend_->isChecked();
  for (int i = 0; i < list_->count() && i < static_cast<int>(data_.m_items.size()); ++i)
    data_.m_items[static_cast<std::size_t>(i)].checked = list_->item(i)->checkState() == Qt::Checked;
  data_.OnOK();
  QDialog::accept();
}
