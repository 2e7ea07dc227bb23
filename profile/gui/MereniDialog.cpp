/*
 * Builds the measuring window and passes what the user does in it to tool_, which holds the values
 * and rows and decides what follows. Results come back through the host methods: UpdateData
 * carries the three fields either way, ShowRows fills the list again from tool_, and ShowListPart
 * folds the lower part in or out. Open reuses a window that theApp.m_pMereni already points to.
 * Closing also goes through tool_, which can refuse it.
 */
#include "profile/gui/MereniDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/QtConvert.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

using platform::Q;

namespace {

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

}  // namespace

MereniDialog::MereniDialog() {
  setObjectName("mereni");
  setWindowTitle(QString::fromUtf8("Měření délek"));
  auto* column = new QVBoxLayout(this);
  // The window takes the size the layout asks for, so it gets shorter when listPart_ is hidden;
  // the user cannot resize it.
  column->setSizeConstraint(QLayout::SetFixedSize);

  // The picks and the values.
  auto* values = new QGridLayout;
  auto* first = new QPushButton("<", this);
  first->setObjectName("pickFirst");
  auto* second = new QPushButton(">", this);
  second->setObjectName("pickSecond");
  for (QPushButton* b : {first, second}) {
    b->setAutoDefault(false);
    b->setFixedWidth(32);
  }
  dx_ = new QLineEdit(this);
  dy_ = new QLineEdit(this);
  l_ = new QLineEdit(this);
  const char* captions[] = {"dX [m]", "dY [m]", "L [m]"};
  QLineEdit* edits[] = {dx_, dy_, l_};
  // Field i stands in grid column i + 1, which leaves columns 0 and 4 of the lower row for the
  // pick buttons.
  for (int i = 0; i < 3; ++i) {
    values->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), 0, i + 1);
    edits[i]->setFixedWidth(90);
    values->addWidget(edits[i], 1, i + 1);
  }
  values->addWidget(first, 1, 0);
  values->addWidget(second, 1, 4);
  column->addLayout(values);

  auto* options = new QHBoxLayout;
  snap_ = new QCheckBox(QString::fromUtf8("Úchop na konstrukční body"), this);
  options->addWidget(snap_);
  options->addStretch(1);
  listButton_ = new QPushButton(QString::fromUtf8("Rozvinout seznam"), this);
  listButton_->setObjectName("listButton");
  listButton_->setCheckable(true);
  listButton_->setAutoDefault(false);
  options->addWidget(listButton_);
  column->addLayout(options);

  // The list part.
  listPart_ = new QWidget(this);
  auto* part = new QVBoxLayout(listPart_);
  part->setContentsMargins(0, 0, 0, 0);
  list_ = new CMyListCtrl(listPart_);
  const char* headings[] = {"dX", "dY", "L", "Poznámka", "[X]"};
  const int widths[] = {60, 60, 60, 120, 30};
  for (int c = 0; c < 5; ++c) list_->InsertColumn(c, headings[c], widths[c]);
  list_->setFixedSize(360, 200);
  part->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  QPushButton* add = AddButton(listPart_, buttons, "add", "Přidat");
  QPushButton* save = AddButton(listPart_, buttons, "save", "Uložit");
  QPushButton* load = AddButton(listPart_, buttons, "load", "Načíst");
  QPushButton* xls = AddButton(listPart_, buttons, "exportXls", "Export xls");
  part->addLayout(buttons);
  column->addWidget(listPart_);

  connect(first, &QPushButton::clicked, this, [this] { tool_.OnPickFirst(); });
  connect(second, &QPushButton::clicked, this, [this] { tool_.OnPickSecond(); });
  connect(listButton_, &QPushButton::clicked, this, [this] { tool_.OnToggleList(); });
  connect(snap_, &QCheckBox::toggled, this, [this](bool on) { tool_.OnSnap(on); });
  connect(add, &QPushButton::clicked, this, [this] { tool_.OnAdd(); });
  connect(save, &QPushButton::clicked, this, [this] { tool_.OnSave(); });
  connect(load, &QPushButton::clicked, this, [this] { tool_.OnLoad(); });
  connect(xls, &QPushButton::clicked, this, [this] { tool_.OnExportXls(); });
  connect(list_, &CMyListCtrl::cellPressed, this, [this](QPoint p) {
    const int row = list_->rowAt(p.y());
    const int column = list_->ColumnAt(p.x());
    if (row >= 0 && column >= 0) tool_.OnListClick(row, column);
  });
  // Set last, so that the controls exist before tool_ can call back into this window.
  tool_.SetHost(this);
}

// The mark comes first: should OnDestroy ask for DestroyWindowNow, that returns at once instead of
// deleting the window a second time. The host is taken away after OnDestroy, which may still need
// it.
MereniDialog::~MereniDialog() {
  MarkDestroying();
  tool_.OnDestroy(false);
  tool_.SetHost(nullptr);
}

void MereniDialog::Open() {
  if (platform::IsWindow(theApp.m_pMereni)) {
    theApp.m_pMereni->ShowRestored();
    theApp.m_pMereni->BringToTop();
    return;
  }
  auto* dialog = new MereniDialog;
  dialog->tool_.OnInitDialog();
  dialog->show();
  theApp.UpdatePanelCaptions();
}

QPushButton* MereniDialog::Button(const char* objectName) const { return findChild<QPushButton*>(objectName); }

// With save the fields are read into tool_, otherwise tool_ is written into the fields. The text
// is passed on as typed, without a check that it is a number.
void MereniDialog::UpdateData(bool save) {
  if (save) {
    tool_.m_dx = dx_->text().toStdString();
    tool_.m_dy = dy_->text().toStdString();
    tool_.m_l = l_->text().toStdString();
    return;
  }
  dx_->setText(Q(tool_.m_dx));
  dy_->setText(Q(tool_.m_dy));
  l_->setText(Q(tool_.m_l));
}

void MereniDialog::ShowRows() {
  // Read before the rows are deleted and set again if that row still exists. With row 4 current
  // and 3 rows left, 4 < 3 fails and -1 is set; row 2 would stay current.
  const int current = list_->m_currentRow;
  list_->DeleteAllItems();
  for (std::size_t r = 0; r < tool_.m_rows.size(); ++r) {
    const MeasureRow& row = tool_.m_rows[r];
    const int i = list_->InsertItem(static_cast<int>(r), row.dx);
    list_->SetItemText(i, 1, row.dy);
    list_->SetItemText(i, 2, row.l);
    list_->SetItemText(i, 3, row.note);
    list_->SetItemText(i, 4, "[X]");
  }
  list_->SetCurrentRow(current < list_->rowCount() ? current : -1);
}

void MereniDialog::ShowListPart(bool shown) {
  // The frame's corner is taken before the size changes and given back with the new size, so the
  // window folds and unfolds downwards from a fixed top left corner.
  const QPoint topLeft = platform::FrameRect(this).topLeft();
  listButton_->setChecked(shown);
  listButton_->setText(QString::fromUtf8(shown ? "Sbalit seznam" : "Rozvinout seznam"));
  listPart_->setVisible(shown);
  adjustSize();
  const QRect r = platform::FrameRect(this);
  platform::SetFrameRect(this, QRect(topLeft, r.size()));
}

CListCtrl* MereniDialog::List() { return list_; }

void MereniDialog::SetSnapCheck(bool on) {
  // Without the blocker setChecked would emit toggled and send the state back to tool_ through
  // OnSnap.
  const QSignalBlocker block(snap_);
  snap_->setChecked(on);
}

void MereniDialog::SetWindowCaption(const std::string& text) { setWindowTitle(Q(text)); }

// Esc arrives here. The base class's reject is not called, since it would hide the dialog without
// asking tool_.
void MereniDialog::reject() { tool_.OnClose(); }

// A window already told to go is not asked about again, because Destroying is tested before
// OnClose.
void MereniDialog::closeEvent(QCloseEvent* event) {
  // An unsaved list the user keeps keeps the tool open.
  if (Destroying() || tool_.OnClose()) event->accept();
  else event->ignore();
}
