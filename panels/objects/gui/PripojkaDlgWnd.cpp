#include "panels/objects/gui/PripojkaDlgWnd.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "panels/objects/TrasaForm.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;


CPripojkaDlgWnd::CPripojkaDlgWnd(QWidget* parent) : CPointDlgWnd(parent), m_dlg(this) {
  setObjectName("CPripojkaDlg");
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* heads[] = {"typ",       "kóta dna\npotrubí\n[m.n.m]", "DN\n[mm]", "zaústění\nnade dnem\n[mm]",
                         "kóta\nzaústění\n[m.n.m.]", "poloha\nkóty", "přípojka", "popis\ndo\ntabulky",
                         "směrový\núhel\n[°]"};
  for (int c = 0; c < 9; ++c) {
    auto* head = new QLabel(QString::fromUtf8(heads[c]), this);
    head->setAlignment(Qt::AlignCenter);
    grid->addWidget(head, 0, c);
  }
  const auto edit = [this](int id, int width) {
    auto* e = new QLineEdit(this);
    e->setMinimumWidth(width);
    RegisterControl(id, e);
    return e;
  };
  const auto combo = [this](int id, bool editable, int width) {
    auto* c = new QComboBox(this);
    c->setEditable(editable);
    c->setMinimumWidth(width);
    RegisterControl(id, c);
    return c;
  };
  m_type = combo(IDC_PRIPOJKADLG_TYPE, false, 60);
  m_invert = edit(IDC_PRIPOJKADLG_INVERT, 70);
  m_invert->setReadOnly(true);
  m_dn = combo(IDC_PRIPOJKADLG_DN, true, 60);
  m_height = edit(IDC_PRIPOJKADLG_HEIGHT, 60);
  m_level = edit(IDC_PRIPOJKADLG_LEVEL, 70);
  m_position = edit(IDC_PRIPOJKADLG_POSITION, 30);
  m_position->setValidator(new QIntValidator(0, 99, m_position));
  m_name = combo(IDC_PRIPOJKADLG_NAME, true, 90);
  m_table = new QPushButton(this);
  m_table->setCheckable(true);
  m_table->setAutoDefault(false);
  m_table->setFixedWidth(40);
  RegisterControl(IDC_PRIPOJKADLG_TABLE, m_table);
  m_angle = edit(IDC_PRIPOJKADLG_ANGLE, 50);
  auto* positionBox = new QWidget(this);
  auto* positionRow = new QHBoxLayout(positionBox);
  positionRow->setContentsMargins(0, 0, 0, 0);
  positionRow->setSpacing(1);
  positionRow->addWidget(m_position, 1);
  auto* pick = new QPushButton("...", positionBox);
  pick->setFixedWidth(24);
  pick->setAutoDefault(false);
  positionRow->addWidget(pick);
  RegisterControl(IDC_PRIPOJKADLG_PICK_POSITION, pick);
  QWidget* fields[] = {m_type, m_invert, m_dn, m_height, m_level, positionBox, m_name, m_table, m_angle};
  for (int c = 0; c < 9; ++c) grid->addWidget(fields[c], 1, c);
  top->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  auto* txtNames = new QPushButton(QString::fromUtf8("txt přípojky"), this);
  auto* txtDn = new QPushButton(QString::fromUtf8("txt DN"), this);
  for (QPushButton* b : {txtNames, txtDn}) {
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  RegisterControl(IDC_PRIPOJKADLG_TXT_NAMES, txtNames);
  RegisterControl(IDC_PRIPOJKADLG_TXT_DN, txtDn);
  bottom->addStretch(1);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("Zruš"), this);
  cancel->setAutoDefault(false);
  RegisterControl(IDC_PRIPOJKADLG_OK, ok);
  RegisterControl(IDC_PRIPOJKADLG_CANCEL, cancel);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  top->addLayout(bottom);

  connect(ok, &QPushButton::clicked, this, [this] { m_dlg.OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { m_dlg.OnCancel(); });
  connect(pick, &QPushButton::clicked, this, [this] { m_dlg.OnPickLabelPosition(); });
  connect(txtNames, &QPushButton::clicked, this, [this] { m_dlg.OnEditNames(); });
  connect(txtDn, &QPushButton::clicked, this, [this] { m_dlg.OnEditDns(); });
  connect(m_table, &QPushButton::toggled, this, [this](bool on) { m_table->setText(on ? "X" : ""); });
  m_type->view()->setMinimumWidth(m_type->minimumWidth() + 200);
  m_height->installEventFilter(this);
  m_level->installEventFilter(this);

  m_dlg.OnInitDialog();
  setWindowTitle(Q(m_dlg.m_caption));
  ShowOverRoutePanel();
}

bool CPripojkaDlgWnd::eventFilter(QObject* watched, QEvent* event) {
  // The inflow is given either by its height or by its level: entering one empties the other.
  if (event->type() == QEvent::FocusIn) {
    if (watched == m_height) m_dlg.OnHeightFocus();
    else if (watched == m_level) m_dlg.OnLevelFocus();
  }
  return CPointDlgWnd::eventFilter(watched, event);
}

void CPripojkaDlgWnd::UpdateData(bool save) {
  if (save) {
    m_dlg.m_type = std::max(0, m_type->currentIndex());
    m_dlg.m_dn = S(m_dn->currentText());
    m_dlg.m_height = S(m_height->text());
    m_dlg.m_labelPosition = S(m_position->text());
    m_dlg.m_name = S(m_name->currentText());
    m_dlg.m_tableFlag = m_table->isChecked();
    m_dlg.m_level = S(m_level->text());
    m_dlg.m_angle = S(m_angle->text());
    return;
  }
  SetComboItems(m_type, m_dlg.m_typeLines);
  SetComboItems(m_dn, m_dlg.m_dnLines);
  SetComboItems(m_name, m_dlg.m_nameLines);
  m_type->setCurrentIndex(m_dlg.m_type < m_type->count() ? m_dlg.m_type : -1);
  SetEditText(m_invert, m_dlg.m_invertLevel);
  m_dn->setEditText(Q(m_dlg.m_dn));
  SetEditText(m_height, m_dlg.m_height);
  SetEditText(m_position, m_dlg.m_labelPosition);
  m_name->setEditText(Q(m_dlg.m_name));
  m_table->setChecked(m_dlg.m_tableFlag);
  m_table->setText(m_dlg.m_tableFlag ? "X" : "");
  SetEditText(m_level, m_dlg.m_level);
  SetEditText(m_angle, m_dlg.m_angle);
}

void InstallConnectionDialogWindow() {
  CTrasaForm::SetPointDialogCreator(KIND_CONNECTION, [] {
    return static_cast<platform::Window*>(new CPripojkaDlgWnd(WidgetOf(theApp.m_pMainFrame)));
  });
}
