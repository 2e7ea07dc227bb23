/*
 * Shows the edit dialog of one house connection and moves its values between the widgets and the
 * logic in m_dlg. The constructor builds the row of fields, connects the buttons to m_dlg and only
 * then starts the logic with OnInitDialog. After that, UpdateData copies in the direction of its
 * argument: true reads the widgets, false refills them. The function at the end registers the
 * creator through which the route form gets this window for KIND_CONNECTION.
 */
#include "panels/objects/gui/PripojkaDlgWnd.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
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
  QGridLayout* grid = NewHeadedGrid({"typ", "kóta dna\npotrubí\n[m.n.m]", "DN\n[mm]", "zaústění\nnade dnem\n[mm]",
                                      "kóta\nzaústění\n[m.n.m.]", "poloha\nkóty", "přípojka", "popis\ndo\ntabulky",
                                      "směrový\núhel\n[°]"});
  m_type = NewCombo(IDC_PRIPOJKADLG_TYPE, false, 60);
  m_invert = NewEdit(IDC_PRIPOJKADLG_INVERT, 70);
  m_invert->setReadOnly(true);
  m_dn = NewCombo(IDC_PRIPOJKADLG_DN, true, 60);
  m_height = NewEdit(IDC_PRIPOJKADLG_HEIGHT, 60);
  m_level = NewEdit(IDC_PRIPOJKADLG_LEVEL, 70);
  m_position = NewEdit(IDC_PRIPOJKADLG_POSITION, 30);
  // The validator limits typing only; the field can still be left empty, and its text is handed to
  // m_dlg as it stands.
  m_position->setValidator(new QIntValidator(0, 99, m_position));
  m_name = NewCombo(IDC_PRIPOJKADLG_NAME, true, 90);
  m_table = NewButton(IDC_PRIPOJKADLG_TABLE, "");
  m_table->setCheckable(true);
  m_table->setFixedWidth(40);
  m_angle = NewEdit(IDC_PRIPOJKADLG_ANGLE, 50);
  QWidget* positionBox = NewFieldWithDots(m_position, IDC_PRIPOJKADLG_PICK_POSITION);
  PlaceRow(grid, 1, {m_type, m_invert, m_dn, m_height, m_level, positionBox, m_name, m_table, m_angle});
  top->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  QPushButton* txtNames = NewButton(IDC_PRIPOJKADLG_TXT_NAMES, "txt přípojky");
  QPushButton* txtDn = NewButton(IDC_PRIPOJKADLG_TXT_DN, "txt DN");
  bottom->addWidget(txtNames);
  bottom->addWidget(txtDn);
  bottom->addStretch(1);
  AddOkCancel(bottom, [this] { m_dlg.OnOK(); });
  top->addLayout(bottom);

  connect(Button(IDC_PRIPOJKADLG_PICK_POSITION), &QPushButton::clicked, this, [this] { m_dlg.OnPickLabelPosition(); });
  connect(txtNames, &QPushButton::clicked, this, [this] { m_dlg.OnEditNames(); });
  connect(txtDn, &QPushButton::clicked, this, [this] { m_dlg.OnEditDns(); });
  connect(m_table, &QPushButton::toggled, this, [this](bool on) { m_table->setText(on ? "X" : ""); });
  // The open list gets 200 pixels more than the combo's minimum width, so long type lines can be
  // read while the column stays narrow.
  m_type->view()->setMinimumWidth(m_type->minimumWidth() + 200);
  // Focus events go to the field itself, so the dialog sees them only through a filter on each of
  // the two fields.
  m_height->installEventFilter(this);
  m_level->installEventFilter(this);

  // Must follow the creation of the widgets: UpdateData uses their pointers, which have no value
  // before that. The caption is read from m_dlg afterwards.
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
    // With nothing selected currentIndex() is -1, which is stored as 0.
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
  // The lists are refilled before the values are set, because refilling a combo disturbs its
  // selection and edit text.
  SetComboItems(m_type, m_dlg.m_typeLines);
  SetComboItems(m_dn, m_dlg.m_dnLines);
  SetComboItems(m_name, m_dlg.m_nameLines);
  // An index past the end selects nothing: with 3 type lines, 3 becomes -1.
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
    // The main frame is looked up when a dialog is created, not when the creator is installed.
    return static_cast<platform::Window*>(new CPripojkaDlgWnd(WidgetOf(theApp.m_pMainFrame)));
  });
}
