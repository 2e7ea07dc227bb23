/*
 * Shows the members of a CDwg3D as a Qt dialog and passes the user's actions on to it. The
 * constructor builds the controls, lets the logic initialise itself and only then fills the
 * controls. Afterwards the button handlers follow one cycle: copy the controls into the members,
 * call the logic, and copy the members back if the window stays open or is accepted. The logic
 * object is held by reference, so it must outlive the window, and its members hold the result
 * after closing. The host class at the end runs this window modally.
 */
#include "scheme/gui/Dwg3DWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/QtHost.h"
#include "profile/gui/DwgVseDialog.h"
#include "scheme/Dwg3DDialog.h"

using platform::Q;
using platform::S;

namespace {

// A check box indented under the one it belongs to.
QWidget* Indented(QCheckBox* box) {
  // Adding the box to the layout makes the row its parent, so the caller only has to place the
  // row. The indent is visual: the box can be ticked whatever the state of the one above it.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(20, 0, 0, 0);
  layout->addWidget(box);
  return row;
}

QCheckBox* Check(const char* caption, const char* name) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  box->setObjectName(name);
  return box;
}

QLineEdit* NumberEdit(const char* name, bool readOnly = false) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setReadOnly(readOnly);
  return edit;
}

}  // namespace

Dwg3DDialogWindow::Dwg3DDialogWindow(CDwg3D& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(Q("3D výkres sítě (dwg)"));
  auto* layout = new QVBoxLayout(this);

  QPushButton* browse = nullptr;
  // The helper hands back the path field and the browse button through its reference parameters.
  // Both must be set on return, since the connections below use them.
  AddDwgTargetRow(layout, path_, browse);

  auto* columns = new QHBoxLayout;
  layout->addLayout(columns, 1);

  // The sewers.
  auto* left = new QVBoxLayout;
  columns->addLayout(left, 1);
  auto* listHead = new QHBoxLayout;
  listHead->addWidget(new QLabel(Q("Seznam stok")));
  auto* all = new QPushButton(Q("Zavést všechny řady [X]"));
  all->setObjectName("checkAll");
  auto* none = new QPushButton(Q("Vyjmout všechny řady [  ]"));
  none->setObjectName("uncheckAll");
  listHead->addWidget(all);
  listHead->addWidget(none);
  left->addLayout(listHead);
  list_ = new QListWidget;
  list_->setObjectName("sewers");
  left->addWidget(list_, 1);

  // What to draw.
  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  auto* content = new QGroupBox(Q("Obsah výkresu"));
  auto* contentLayout = new QVBoxLayout(content);
  // The captions follow the index order of CDwg3D::m_contents, because box i is read into and
  // shown from element i. The array contents_ has nine places, so kContentCount must not exceed
  // nine, and a new switch needs a caption here as well.
  const char* const captions[CDwg3D::kContentCount] = {"Linie terénu", "Linie HTU",   "Linie UT",
                                                       "Linie dna potrubí", "Osa potrubí", "Potrubí",
                                                       "Osy šachet",   "Šachty a nádrže", "Křížení"};
  for (int i = 0; i < CDwg3D::kContentCount; ++i) {
    // The temporary string lasts until the call returns, and setObjectName keeps its own copy, so
    // passing c_str() is enough.
    contents_[i] = Check(captions[i], ("content" + std::to_string(i)).c_str());
    contentLayout->addWidget(contents_[i]);
  }
  names_ = Check("Názvy objektů", "names");
  withStation_ = Check("+ staničení", "withStation");
  levels_ = Check("Výškové kóty šachet", "levels");
  pipeLabels_ = Check("Popisy potrubí", "pipeLabels");
  slopes_ = Check("Spády a délky potrubí", "slopes");
  inclined_ = Check("Sklon popisů potrubí", "inclined");
  contentLayout->addWidget(names_);
  contentLayout->addWidget(Indented(withStation_));
  contentLayout->addWidget(levels_);
  contentLayout->addWidget(pipeLabels_);
  contentLayout->addWidget(slopes_);
  contentLayout->addWidget(Indented(inclined_));
  right->addWidget(content);

  auto* first = new QGroupBox(Q("První šachta první stoky"));
  auto* firstLayout = new QFormLayout(first);
  // The user cannot type into these three, but their text still makes the round trip through
  // ReadControls and ShowMembers like that of the other fields.
  x_ = NumberEdit("x", true);
  y_ = NumberEdit("y", true);
  z_ = NumberEdit("z", true);
  firstLayout->addRow("X", x_);
  firstLayout->addRow("Y", y_);
  firstLayout->addRow("Z", z_);
  auto* toZero = new QPushButton(Q("Posun do 0,0,0"));
  toZero->setObjectName("shiftToZero");
  firstLayout->addRow(toZero);
  right->addWidget(first);

  auto* shift = new QGroupBox(Q("Posun výkresu"));
  auto* shiftLayout = new QFormLayout(shift);
  dx_ = NumberEdit("dx");
  dy_ = NumberEdit("dy");
  dz_ = NumberEdit("dz");
  du_ = NumberEdit("du");
  shiftLayout->addRow("dX", dx_);
  shiftLayout->addRow("dY", dy_);
  shiftLayout->addRow("dZ", dz_);
  shiftLayout->addRow("dU", du_);
  right->addWidget(shift);

  // Both radio buttons end up with the dialog itself as parent, so Qt makes them exclusive.
  // Checking one clears the other, which is why ShowMembers checks only one and ReadControls asks
  // only one.
  wire_ = new QRadioButton(Q("Drátový model"));
  wire_->setObjectName("wire");
  faces_ = new QRadioButton(Q("3D plochy"));
  faces_->setObjectName("faces");
  right->addWidget(wire_);
  right->addWidget(faces_);

  auto* buttons = new QDialogButtonBox;
  ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok_->setObjectName("ok");
  buttons->addButton(Q("Zruš"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
  layout->addWidget(buttons);

  // The logic has to be initialised before its sewer items are listed and its values shown.
  data_.OnInitDialog();
  for (const auto& item : data_.m_items) {
    // Rows are added in the order of m_items and later matched to them by index, so the list must
    // not be sorted or filtered.
    auto* row = new QListWidgetItem(Q(item.name), list_);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(Qt::UserRole, item.sewer);
  }
  // This also sets a check state on every row; Qt draws no check box for an item without one.
  ShowMembers();

  connect(buttons, &QDialogButtonBox::accepted, this, &Dwg3DDialogWindow::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &Dwg3DDialogWindow::reject);
  connect(browse, &QPushButton::clicked, this, &Dwg3DDialogWindow::Browse);
  connect(path_, &QLineEdit::textChanged, this, &Dwg3DDialogWindow::UpdateOk);
  connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
  connect(toZero, &QPushButton::clicked, this, &Dwg3DDialogWindow::ShiftToZero);
  // The path was filled in before its textChanged signal was connected, so the OK button needs
  // this first update by hand.
  UpdateOk();
  resize(640, 560);
}

void Dwg3DDialogWindow::ReadControls() {
  data_.m_path = S(path_->text());
  // The loop stops at the shorter of the two lists, so a difference in length cannot index past
  // either.
  for (int i = 0; i < list_->count() && i < static_cast<int>(data_.m_items.size()); ++i)
    data_.m_items[static_cast<std::size_t>(i)].checked = list_->item(i)->checkState() == Qt::Checked;
  for (int i = 0; i < CDwg3D::kContentCount; ++i) data_.m_contents[i] = contents_[i]->isChecked() ? 1 : 0;
  data_.m_names = names_->isChecked() ? 1 : 0;
  data_.m_withStation = withStation_->isChecked() ? 1 : 0;
  data_.m_levels = levels_->isChecked() ? 1 : 0;
  data_.m_pipeLabels = pipeLabels_->isChecked() ? 1 : 0;
  data_.m_slopesLengths = slopes_->isChecked() ? 1 : 0;
  data_.m_inclinedLabels = inclined_->isChecked() ? 1 : 0;
  data_.m_x = S(x_->text());
  data_.m_y = S(y_->text());
  data_.m_z = S(z_->text());
  data_.m_dx = S(dx_->text());
  data_.m_dy = S(dy_->text());
  data_.m_dz = S(dz_->text());
  data_.m_du = S(du_->text());
  data_.m_model = faces_->isChecked() ? 1 : 0;
}

// Any nonzero switch shows as ticked and is read back as 1, so a stored 5 becomes 1. A model value
// other than 1 shows as the wire model and is read back as 0.
void Dwg3DDialogWindow::ShowMembers() {
  path_->setText(Q(data_.m_path));
  for (int i = 0; i < list_->count() && i < static_cast<int>(data_.m_items.size()); ++i)
    list_->item(i)->setCheckState(data_.m_items[static_cast<std::size_t>(i)].checked ? Qt::Checked : Qt::Unchecked);
  for (int i = 0; i < CDwg3D::kContentCount; ++i) contents_[i]->setChecked(data_.m_contents[i] != 0);
  names_->setChecked(data_.m_names != 0);
  withStation_->setChecked(data_.m_withStation != 0);
  levels_->setChecked(data_.m_levels != 0);
  pipeLabels_->setChecked(data_.m_pipeLabels != 0);
  slopes_->setChecked(data_.m_slopesLengths != 0);
  inclined_->setChecked(data_.m_inclinedLabels != 0);
  x_->setText(Q(data_.m_x));
  y_->setText(Q(data_.m_y));
  z_->setText(Q(data_.m_z));
  dx_->setText(Q(data_.m_dx));
  dy_->setText(Q(data_.m_dy));
  dz_->setText(Q(data_.m_dz));
  du_->setText(Q(data_.m_du));
  (data_.m_model == 1 ? faces_ : wire_)->setChecked(true);
}

// Runs on each change of the path text and copies only the path, since the logic judges from its
// members whether OK is allowed.
void Dwg3DDialogWindow::UpdateOk() {
  data_.m_path = S(path_->text());
  ok_->setEnabled(data_.OkEnabled());
}

void Dwg3DDialogWindow::Browse() {
  // ShowMembers overwrites every control, so edits not yet copied into the members would be lost
  // without this read. The other handlers start with it for the same reason.
  ReadControls();
  data_.OnBrowse();
  ShowMembers();
  // The explicit update covers the case where the path text stayed the same and setText sent no
  // signal.
  UpdateOk();
}

void Dwg3DDialogWindow::CheckAll(bool checked) {
  ReadControls();
  if (checked) data_.OnCheckAll();
  else data_.OnUncheckAll();
  ShowMembers();
}

void Dwg3DDialogWindow::ShiftToZero() {
  ReadControls();
  data_.OnShiftToZero();
  ShowMembers();
}

void Dwg3DDialogWindow::accept() {
  ReadControls();
  // The slot is public and can be called without the OK button, so the condition is tested again
  // on fresh values. When it fails, the dialog stays open and OnOK is not called.
  if (!data_.OkEnabled()) return;
  data_.OnOK();
  ShowMembers();
  QDialog::accept();
}

// Escape and the window's close button also arrive here. The controls are copied first, so the
// members hold the latest input even after a cancel.
void Dwg3DDialogWindow::reject() {
  ReadControls();
  data_.OnCancel();
  QDialog::reject();
}

bool QtDwg3DHost::RunDwg3DDialog(CDwg3D& dialog) {
  // The window lives only for this call, while exec blocks until it closes; the choices remain in
  // the caller's dialog object.
  Dwg3DDialogWindow window(dialog, parent_);
  return window.exec() == QDialog::Accepted;
}

void QtDwg3DHost::SetWaitCursor(bool on) {
  // Qt keeps override cursors on a stack, so each call with true needs one with false, or the wait
  // cursor stays.
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}
