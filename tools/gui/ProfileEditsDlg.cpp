/*
 * Provides one generic form and assembles the windows of several profile edits from it. A runner
 * creates the form, adds fields bound to members of its logic object, calls Finish() and runs it
 * modally. Values travel both ways through the bindings: ShowFields() fills the controls,
 * WriteFields() stores them, and Exchange() wraps a change made by the logic between the two. On
 * OK the fields are stored before the callback judges them, and its answer decides whether the
 * form closes. The installer also connects the ribbon commands to the functions that start the
 * edits.
 */
#include "tools/gui/ProfileEditsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CommandIds.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"
#include "tools/ProfileEdits.h"
#include "tools/SewerMerge.h"

using platform::Q;
using platform::S;

ProfileEditDlg::ProfileEditDlg(const char* title, std::function<bool()> onOk, QWidget* parent)
    : QDialog(parent), m_onOk(std::move(onOk)) {
  setWindowTitle(QString::fromUtf8(title));
  // On top of every window, as long as it is open.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_column = new QVBoxLayout(this);
  m_form = new QFormLayout;
  m_column->addLayout(m_form);
}

// Keeps the address of the bound string, which therefore has to outlive the form. The field stays
// empty until Finish() shows the bound values.
QLineEdit* ProfileEditDlg::AddEdit(const char* label, std::string& bound) {
  auto* edit = new QLineEdit(this);
  m_form->addRow(QString::fromUtf8(label), edit);
  m_edits.push_back({edit, &bound});
  return edit;
}

QCheckBox* ProfileEditDlg::AddCheck(const char* label, bool& bound) {
  auto* check = new QCheckBox(QString::fromUtf8(label), this);
  // The row is added without a separate label, since the check box carries its own text; such a
  // row spans both columns of the form.
  m_form->addRow(check);
  m_checks.push_back({check, &bound});
  return check;
}

// The list is not bound to a value: ShowFields() and WriteFields() pass it by, and the caller has
// to connect the returned box to act on a choice.
QComboBox* ProfileEditDlg::AddCombo(const char* label, const std::vector<std::string>& items) {
  auto* combo = new QComboBox(this);
  for (const auto& item : items) combo->addItem(Q(item));
  combo->setCurrentIndex(-1);
  m_form->addRow(QString::fromUtf8(label), combo);
  m_combos.push_back(combo);
  return combo;
}

// Notes go into the column and not into the form, which was placed first in it. A note therefore
// stands below all the labelled rows, even those added after it.
void ProfileEditDlg::AddNote(const char* text) { m_column->addWidget(new QLabel(QString::fromUtf8(text), this)); }

// The entries are copied from the range now, so its logic has to be started beforehand. Just one
// range is remembered; a second call would take over m_range and m_rangeLists.
void ProfileEditDlg::AddRange(COdDoDlg& range) {
  m_range = &range;
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QString::fromUtf8("staničení"), this), 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("šachty"), this), 0, 2);
  const char* labels[] = {"od [m]", "do [m]"};
  for (int row = 0; row < 2; ++row) {
    auto* stations = new QComboBox(this);
    stations->setEditable(true);
    auto* names = new QComboBox(this);
    for (std::size_t i = 0; i < range.m_stations.size(); ++i) {
      stations->addItem(Q(range.m_stations[i]));
      // Names are read with the index of the stations, so m_names needs at least as many entries
      // as m_stations.
      names->addItem(Q(range.m_names[i]));
    }
    stations->setCurrentIndex(-1);
    names->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QString::fromUtf8(labels[row]), this), row + 1, 0);
    grid->addWidget(stations, row + 1, 1);
    grid->addWidget(names, row + 1, 2);
    // Two slots per row: row 0 fills 0 (station) and 1 (name), row 1 fills 2 and 3. ShowFields()
    // and WriteFields() rely on this layout.
    m_rangeLists[2 * row] = stations;
    m_rangeLists[2 * row + 1] = names;
    // A choice in either list chooses the same point in the other.
    for (QComboBox* list : {stations, names}) {
      // The row is captured by value because the handler runs long after the loop has ended.
      connect(list, &QComboBox::activated, this, [this, row](int index) {
        Exchange([this, row, index] { row == 0 ? m_range->OnSelectFrom(index) : m_range->OnSelectTo(index); });
      });
    }
  }
  m_column->addLayout(grid);
  m_whole = new QPushButton(QString::fromUtf8("pro vše"), this);
  m_whole->setAutoDefault(false);
  m_column->addWidget(m_whole);
  connect(m_whole, &QPushButton::clicked, this, [this] { Exchange([this] { m_range->OnWholeSewer(); }); });
}

// Has to come after the last field. Besides placing the buttons it shows the bound values; a field
// added later would stay blank and on OK would overwrite its bound string with that blank.
void ProfileEditDlg::Finish(const char* cancelCaption) {
  const auto [ok, cancel] = AddOkCancelRow(this, m_column, cancelCaption);
  m_ok = ok;
  m_cancel = cancel;
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  ShowFields();
}

void ProfileEditDlg::ShowFields() {
  for (auto& [edit, bound] : m_edits) SetEditText(edit, *bound);
  for (auto& [check, bound] : m_checks) check->setChecked(*bound);
  if (!m_range) return;
  const std::string* texts[] = {&m_range->m_from, &m_range->m_to};
  const int chosen[] = {m_range->m_fromIndex, m_range->m_toIndex};
  for (int row = 0; row < 2; ++row) {
    QComboBox* stations = m_rangeLists[2 * row];
    QComboBox* names = m_rangeLists[2 * row + 1];
    // Selecting an entry of an editable list also replaces its text, so the index goes first and
    // the text second. With index 2 the text of entry 2 appears and is then replaced by m_from or
    // m_to. With -1 the station list keeps its selection and shows just the text, while the name
    // list goes blank.
    if (chosen[row] >= 0) stations->setCurrentIndex(chosen[row]);
    stations->setEditText(Q(*texts[row]));
    names->setCurrentIndex(chosen[row]);
  }
}

void ProfileEditDlg::WriteFields() {
  for (auto& [edit, bound] : m_edits) *bound = S(edit->text());
  for (auto& [check, bound] : m_checks) *bound = check->isChecked();
  if (!m_range) return;
  // Slots 0 and 2 are the station lists. The name lists are not read, because a choice in them has
  // already reached the range through Exchange().
  m_range->m_from = S(m_rangeLists[0]->currentText());
  m_range->m_to = S(m_rangeLists[2]->currentText());
}

// The fields are stored first because ShowFields() rewrites them all from the logic. If a shift
// was typed and a manhole is then picked, the shift would otherwise fall back to its former value.
void ProfileEditDlg::Exchange(const std::function<void()>& change) {
  WriteFields();
  change();
  ShowFields();
}

void ProfileEditDlg::accept() {
  WriteFields();
  // After a refusal the typed values remain both in the logic and on screen, so the user can
  // correct them and press OK again.
  if (!m_onOk()) return;
  QDialog::accept();
}

namespace {

// Reads the main frame when a dialog is opened, not when the runners are installed.
QWidget* MainWindow() { return WidgetOf(theApp.m_pMainFrame); }

bool Run(ProfileEditDlg& dlg) { return dlg.exec() == QDialog::Accepted; }

// The range of the selected sewer and the three lines, as clearing and loading lines ask for them.
void AddRangeAndLines(ProfileEditDlg& dlg, CVypustitLinii& data) {
  // Starts the logic before AddRange() copies the stations and names out of m_range.
  data.OnInitDialog();
  dlg.AddRange(data.m_range);
  dlg.AddCheck("Terén", data.m_terrain);
  dlg.AddCheck("HTU", data.m_htu);
  dlg.AddCheck("UT", data.m_ut);
}

}  // namespace

void InstallProfileEditWindows(CMainFrame& frame) {
  ModalRunner<CPosunV>::run = [](CPosunV& data) {
    ProfileEditDlg dlg("Posun profilu", [&] { return data.OnOK(); }, MainWindow());
    dlg.AddEdit("Staničení od:", data.m_fromText);
    dlg.AddEdit("Posun:", data.m_shiftText);
    dlg.AddNote("Posun části nebo celého profilu,\nkladné číslo posouvá vpravo,\nzáporné vlevo.");
    dlg.Finish("Zrušit");
    return Run(dlg);
  };
  ModalRunner<CVypustitUsek>::run = [](CVypustitUsek& data) {
    ProfileEditDlg dlg("Vypustit úsek v profilu", [&] { return data.OnOK(); }, MainWindow());
    dlg.AddEdit("Staničení od [m]", data.m_fromText);
    dlg.AddEdit("Staničení do [m]", data.m_toText);
    dlg.Finish("Zrušit");
    return Run(dlg);
  };
  ModalRunner<CPosunS>::run = [](CPosunS& data) {
    // Started before the form is built, because the names of m_points are collected just below.
    data.OnInitDialog();
    ProfileEditDlg dlg("Svislý posun profilu", [&] { return data.OnOK(); }, MainWindow());
    std::vector<std::string> names;
    for (const auto& p : data.m_points) names.push_back(p.name);
    dlg.AddEdit("Staničení od:", data.m_fromText);
    dlg.AddEdit("Staničení do:", data.m_toText);
    dlg.AddEdit("Posun:", data.m_shiftText);
    // Both lists follow the order of m_points, so the index of a choice is also the position of
    // the manhole there.
    QComboBox* from = dlg.AddCombo("Od šachty", names);
    QComboBox* to = dlg.AddCombo("K šachtě", names);
    dlg.AddCheck("Terén", data.m_terrain);
    dlg.AddCheck("H. T. U.", data.m_htu);
    dlg.AddCheck("U. T.", data.m_ut);
    dlg.AddCheck("Kóta potrubí", data.m_pipe);
    dlg.AddNote("Svislý posun části nebo celého profilu,\nkladné číslo posouvá nahoru,\nzáporné dolu.");
    dlg.Finish("Zrušit");
    // The handlers hold references to the local form and to the logic. They stay valid because
    // Run() returns only after the form has closed, and the connection ends with the form, its
    // context object.
    QObject::connect(from, &QComboBox::activated, &dlg,
                     [&](int index) { dlg.Exchange([&] { data.OnSelectFromManhole(index); }); });
    QObject::connect(to, &QComboBox::activated, &dlg,
                     [&](int index) { dlg.Exchange([&] { data.OnSelectToManhole(index); }); });
    return Run(dlg);
  };
  ModalRunner<COdDoDlg>::run = [](COdDoDlg& data) {
    data.OnInitDialog();
    // The callback accepts whatever was entered: OK stores the range and closes, and judging it is
    // left to the caller.
    ProfileEditDlg dlg("od - do", [] { return true; }, MainWindow());
    dlg.AddRange(data);
    dlg.Finish("Zruš");
    CentreOver(&dlg, data.m_parent);
    return Run(dlg);
  };
  ModalRunner<CVypustitLinii>::run = [](CVypustitLinii& data) {
    ProfileEditDlg dlg("od - do", [&] { return data.OnOK(); }, MainWindow());
    AddRangeAndLines(dlg, data);
    dlg.Finish("Zruš");
    return Run(dlg);
  };
  ModalRunner<CNacistLinii>::run = [](CNacistLinii& data) {
    ProfileEditDlg dlg("od - do", [&] { return data.OnOK(); }, MainWindow());
    dlg.AddNote("Ovliněný úsek a linie na cílové stoce:");
    AddRangeAndLines(dlg, data);
    dlg.AddEdit("Počátek trasy QEX umístit v cílové stoce na staničení:", data.m_originText);
    dlg.Finish("Zruš");
    return Run(dlg);
  };

  auto& commands = frame.Commands();
  commands.Add(ID_POSUN_VODOROVNE, [] { OnPosunVodorovne(); });
  commands.Add(ID_POSUN_SVISLE, [] { OnPosunSvisle(); });
  commands.Add(ID_SLOUCIT, [] { OnSloucit(); });
  commands.Add(ID_VYPUSTIT_USEK, [] { OnVypustitUsek(); });
  commands.Add(ID_BUTTONVYPUSTIT_LINII, [] { OnButtonvypustitLinii(); });
  commands.Add(ID_BUTTON_NACIST_LINII, [] { OnButtonNacistLinii(); });
  commands.Add(ID_ZRCADLIT, [] { OnZrcadlit(); });
}
