/*
 * Runs the grade-by-slope calculation as one window that serves both CNiveletaSpadem and
 * CNiveletaSpadem2 through their common base. The step buttons and the unit radios take the slope,
 * the result and the unit into the data, run one method of it and show all fields again. OK takes
 * the controls too, and the data then decides whether the window may close. The installer at the
 * end registers the runners, which initialise the data before they build the window, and ties the
 * calculation to a cell of the manholes panel.
 */
#include "tools/gui/NiveletaSpademDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"
#include "tools/NiveletaSpadem.h"
#include "tools/gui/DialogMspDlg.h"

#include <functional>

using platform::Q;
using platform::S;

namespace {

QLineEdit* ReadOnly(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  // Neither Tab nor a click gives the field focus, so the keyboard moves only among the controls
  // that can be used.
  e->setFocusPolicy(Qt::NoFocus);
  // A station or level is shown whole.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-99999.999")) + 12);
  return e;
}

// One of the three point groups: name, station, level under their heads.
QGroupBox* PointGroup(QWidget* parent, const char* caption, QLineEdit*& name, QLineEdit*& station, QLineEdit*& level) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  auto* grid = new QGridLayout(box);
  const char* heads[3] = {"šachta", "staničení", "kóta"};
  for (int i = 0; i < 3; ++i) grid->addWidget(new QLabel(QString::fromUtf8(heads[i]), box), 0, i);
  name = ReadOnly(box);
  station = ReadOnly(box);
  grid->addWidget(name, 1, 0);
  grid->addWidget(station, 1, 1);
  // A null level asks for a new read-only edit, handed back through the reference; an edit passed
  // in is placed as it is.
  if (level) grid->addWidget(level, 1, 2);
  else grid->addWidget((level = ReadOnly(box)), 1, 2);
  return box;
}

}  // namespace

CNiveletaSpademDlg::CNiveletaSpademDlg(CNiveletaSpademBase& data, const char* title, QWidget* parent)
    : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8(title));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);

  auto* sides = new QHBoxLayout;
  // PointGroup tests the level pointer before setting it, so these must be null and not
  // uninitialised when it is called.
  m_leftLevel = m_rightLevel = nullptr;
  sides->addWidget(PointGroup(this, "nejbližší šachta vlevo", m_leftName, m_leftStation, m_leftLevel));
  QLineEdit* pointLevel = nullptr;
  sides->addWidget(PointGroup(this, "šachta", m_pointName, m_station, pointLevel));
  // The level cell of the middle group is where the result appears, so it is kept under that name.
  m_result = pointLevel;
  sides->addWidget(PointGroup(this, "nejbližší šachta vpravo", m_rightName, m_rightStation, m_rightLevel));
  top->addLayout(sides);

  m_slopeGroup = new QGroupBox(this);
  auto* slopeRow = new QHBoxLayout(m_slopeGroup);
  m_skipLeft = new QPushButton("<<", m_slopeGroup);
  m_fromLeft = new QPushButton("<", m_slopeGroup);
  m_slope = new QLineEdit(m_slopeGroup);
  m_fromRight = new QPushButton(">", m_slopeGroup);
  m_skipRight = new QPushButton(">>", m_slopeGroup);
  auto* unitGroup = new QButtonGroup(this);
  m_unitRadio[0] = new QRadioButton("%", m_slopeGroup);
  m_unitRadio[1] = new QRadioButton(QString::fromUtf8("‰"), m_slopeGroup);
  unitGroup->addButton(m_unitRadio[0], 0);
  unitGroup->addButton(m_unitRadio[1], 1);
  for (QWidget* w : {static_cast<QWidget*>(m_skipLeft), static_cast<QWidget*>(m_fromLeft), static_cast<QWidget*>(m_slope),
                     static_cast<QWidget*>(m_fromRight), static_cast<QWidget*>(m_skipRight),
                     static_cast<QWidget*>(m_unitRadio[0]), static_cast<QWidget*>(m_unitRadio[1])})
    slopeRow->addWidget(w);
  top->addWidget(m_slopeGroup);
  auto* minRow = new QHBoxLayout;
  m_minLeft = new QPushButton(QString::fromUtf8("< min. spád"), this);
  m_minRight = new QPushButton(QString::fromUtf8("min. spád >"), this);
  minRow->addWidget(m_minLeft);
  minRow->addStretch(1);
  minRow->addWidget(m_minRight);
  top->addLayout(minRow);
  // Keeps Enter in the slope field from pressing one of the step buttons.
  for (QPushButton* b : {m_skipLeft, m_fromLeft, m_fromRight, m_skipRight, m_minLeft, m_minRight})
    b->setAutoDefault(false);

  const auto [ok, cancel] = AddOkCancelRow(this, top, "Zruš");
  m_ok = ok;

  // Each button: the controls into the data, the data's step, the data back into the controls.
  const auto act = [this](QAbstractButton* button, std::function<void(CNiveletaSpademBase&)> step) {
    // The signal is clicked, not toggled: setChecked in ShowValues does not emit it, so the unit
    // radios can share this path without a loop. The new radio is already checked by then, and
    // TakeControls reads the new unit.
    connect(button, &QAbstractButton::clicked, this, [this, step] {
      TakeControls();
      step(m_data);
      ShowValues();
    });
  };
  act(m_fromLeft, [](CNiveletaSpademBase& d) { d.OnLevelFromLeft(); });
  act(m_fromRight, [](CNiveletaSpademBase& d) { d.OnLevelFromRight(); });
  act(m_skipLeft, [](CNiveletaSpademBase& d) { d.OnSkipLeft(); });
  act(m_skipRight, [](CNiveletaSpademBase& d) { d.OnSkipRight(); });
  act(m_minLeft, [](CNiveletaSpademBase& d) { d.OnMinSlopeLeft(); });
  act(m_minRight, [](CNiveletaSpademBase& d) { d.OnMinSlopeRight(); });
  for (QRadioButton* r : m_unitRadio) act(r, [](CNiveletaSpademBase& d) { d.OnUnitChanged(); });
  // The call is virtual and reaches the override below, so OK closes the window only by its rules.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The constructor does not initialise the data, unlike the minimum-slope window; whoever builds
  // this one must have called OnInitDialog before.
  ShowValues();
}

void CNiveletaSpademDlg::TakeControls() {
  m_data.m_slope = S(m_slope->text());
  // The user cannot type here, so this returns the text ShowValues last put in.
  m_data.m_result = S(m_result->text());
  m_data.m_unit = m_unitRadio[1]->isChecked() ? 1 : 0;
}

void CNiveletaSpademDlg::ShowValues() {
  // The table holds references to the data's strings, so it reads the state the last step left
  // without copying it.
  const struct {
    QLineEdit* edit;
    const std::string& text;
  } fields[] = {{m_leftName, m_data.m_leftName},         {m_leftStation, m_data.m_leftStation},
                {m_leftLevel, m_data.m_leftLevel},       {m_rightName, m_data.m_rightName},
                {m_rightStation, m_data.m_rightStation}, {m_rightLevel, m_data.m_rightLevel},
                {m_pointName, m_data.m_pointName},       {m_station, m_data.m_stationText},
                {m_slope, m_data.m_slope},               {m_result, m_data.m_result}};
  // An equal text is skipped, because setText moves the cursor to the end and drops the selection
  // and the undo history.
  for (const auto& f : fields)
    if (f.edit->text() != Q(f.text)) f.edit->setText(Q(f.text));
  // A unit of 1 checks ‰, and any other value checks %.
  m_unitRadio[m_data.m_unit == 1 ? 1 : 0]->setChecked(true);
  m_slopeGroup->setTitle(Q(m_data.m_slopeCaption));
  // Each side is switched as a whole: without a usable left side its three buttons go grey
  // together, and the right side likewise.
  for (QPushButton* b : {m_fromLeft, m_skipLeft, m_minLeft}) b->setEnabled(m_data.m_leftEnabled);
  for (QPushButton* b : {m_fromRight, m_skipRight, m_minRight}) b->setEnabled(m_data.m_rightEnabled);
}

void CNiveletaSpademDlg::accept() {
  TakeControls();
  if (m_data.ClosesBeforeAsking()) {
    // The level is taken whatever the answer: the window goes first, the question after it.
    QDialog::accept();
    // The answer cannot change the result, which is already Accepted. exec returns only after this
    // method does, so OnOK has finished before the runner goes on.
    m_data.OnOK();
    return;
  }
  // A refusal keeps the window open with the entries as they are.
  if (m_data.OnOK()) QDialog::accept();
}

void InstallGradeBySlopeWindows() {
  InstallMinSlopeWindow();
  ModalRunner<CNiveletaSpadem>::run = [](CNiveletaSpadem& data) {
    // When the data cannot be initialised no window is built, and the caller gets the same false
    // as after a cancel.
    if (!data.OnInitDialog()) return false;
    CNiveletaSpademDlg dlg(data, "Výpočet kóty dna šachty zvoleným spádem", WidgetOf(theApp.m_pMainFrame));
    CentreOver(&dlg, theApp.m_pSachtyPanel);
    return dlg.exec() == QDialog::Accepted;
  };
  ModalRunner<CNiveletaSpadem2>::run = [](CNiveletaSpadem2& data) {
    data.OnInitDialog();
    CNiveletaSpademDlg dlg(data, "Výpočet nivelety potrubí zvoleným spádem", WidgetOf(theApp.m_pMainFrame));
    // This variant is centred over the widget its data names, not over the manholes panel.
    CentreOver(&dlg, data.m_centreOn);
    return dlg.exec() == QDialog::Accepted;
  };
  // The "..." of a level cell of the manholes panel: the level of the row's point.
  theApp.m_cellDetailDialogs[3] = [](CellDetailIo& io) {
    // Despite its name this is the data object; the runner above builds the window.
    CNiveletaSpadem dlg;
    // After a cancel io stays untouched; after OK the cell's text becomes the computed level.
    if (!DoModal(dlg)) return false;
    io.text1 = dlg.m_result;
    return true;
  };
}
