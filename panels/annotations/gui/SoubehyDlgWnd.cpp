/*
 * Shows the rows of one parallel run for editing, and a second small dialog that asks for the
 * stretch to import. The main window holds no row data: clicks go to m_logic, which calls back
 * through the host interface to read or fill the inputs, redraw the list and end the dialog. Run
 * builds the window, lets the logic load the run and only then enters the modal loop. The import
 * window instead edits the caller's data object directly and closes with OK only when that object
 * accepts the values. The install function at the end makes both reachable from the rest of the
 * program.
 */
#include "panels/annotations/gui/SoubehyDlgWnd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/QtConvert.h"
#include "panels/annotations/SoubehyForm.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

namespace {

struct ColumnCaption {
  const char* caption;
  int width;
};
// Indexed by list column, so the order must match the SOUBEH_COL_ values; the widths also align
// the input row and the "pro vše" row.
const ColumnCaption kColumns[SOUBEH_COLUMN_COUNT] = {
    {"staničení\n[m]", 90}, {"kóta\n[m.n.m],\n[+m], [-m]", 90}, {"DN\n[mm]", 60},
    {"poloha\nvýškopisné\nznačky", 80}, {"přidat\nnahradit\nvyjmout", 70},
};
const char* const kLineCaptions[4] = {"k linii T", "k linii HTU", "k linii UT", "k potrubí"};

// Typing is limited to digits, with no sign or decimal separator. The empty text also passes, so
// the logic must expect it. Text set by the program is not checked by a validator.
QLineEdit* DigitsOnly(QLineEdit* edit) {
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), edit));
  return edit;
}

}  // namespace

CSoubehyDlgWnd::CSoubehyDlgWnd(QWidget* parent) : QDialog(parent) {
  setObjectName("CSoubehyDlg");
  setWindowTitle(QString::fromUtf8("Souběh"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* column = new QVBoxLayout(this);
  std::vector<int> widths;
  for (const ColumnCaption& c : kColumns) widths.push_back(c.width);

  // The input row, each over its column.
  ColumnRow inputs(column, widths);
  inputs.Place(SOUBEH_COL_STATION, m_controls.NewEdit(IDC_SOUBEH_STATION));
  inputs.Place(SOUBEH_COL_LEVEL, m_controls.NewEdit(IDC_SOUBEH_LEVEL));
  inputs.Place(SOUBEH_COL_DN, DigitsOnly(m_controls.NewEdit(IDC_SOUBEH_DN)));
  inputs.Place(SOUBEH_COL_MARK,
               m_controls.NewFieldWithDots(DigitsOnly(m_controls.NewEdit(IDC_SOUBEH_MARK)), IDC_SOUBEH_PICK_MARK));
  QPushButton* add = m_controls.NewButton(IDC_SOUBEH_ADD, "přidat");
  add->setDefault(true);
  inputs.Place(SOUBEH_COL_DELETE, add);
  inputs.End();

  m_list = new CMyListCtrl(this);
  // The columns add up to 390, so with the starting 4 and the extra 20 below, the list is fixed at
  // 414 pixels wide.
  int listWidth = 4;
  for (int c = 0; c < SOUBEH_COLUMN_COUNT; ++c) {
    m_list->InsertColumn(c, kColumns[c].caption, kColumns[c].width);
    listWidth += kColumns[c].width;
  }
  m_list->setFixedSize(listWidth + 20, 300);
  column->addWidget(m_list);

  ColumnRow forAll(column, widths);
  forAll.Place(SOUBEH_COL_DN, m_controls.NewButton(IDC_SOUBEH_DN_ALL, "pro vše"));
  forAll.Place(SOUBEH_COL_MARK, m_controls.NewButton(IDC_SOUBEH_MARK_ALL, "pro vše"));
  forAll.End();

  // The reference line of relative levels and of the fill.
  auto* group = new QGroupBox(QString::fromUtf8("Zadat ekvidistantou k linii:"), this);
  auto* lines = new QHBoxLayout(group);
  auto* radios = new QButtonGroup(this);
  auto* radioColumn = new QVBoxLayout;
  for (int i = 0; i < 4; ++i) {
    m_lines[i] = new QRadioButton(QString::fromUtf8(kLineCaptions[i]), group);
    radios->addButton(m_lines[i], i);
    radioColumn->addWidget(m_lines[i]);
    // The four radios take consecutive identifiers, 1300 to 1303, though only the first has a
    // name; the numbers after it must stay free.
    m_controls.Register(IDC_SOUBEH_LINE_T + i, m_lines[i]);
  }
  lines->addLayout(radioColumn);
  QLineEdit* offset = m_controls.NewEdit(IDC_SOUBEH_OFFSET);
  offset->setParent(group);
  offset->setFixedWidth(80);
  lines->addWidget(offset);
  lines->addWidget(new QLabel(QString::fromUtf8("[m]\nhodnota + nad linií,\nhodnota - pod linií."), group));
  QPushButton* fill = m_controls.NewButton(IDC_SOUBEH_FILL, "od - do");
  fill->setParent(group);
  lines->addWidget(fill);
  lines->addStretch(1);
  column->addWidget(group);

  QPushButton* import = m_controls.NewButton(IDC_SOUBEH_IMPORT, "Import:\nlum5, zvr5, qex5");
  const OkCancelButtons buttons = AddOkCancelRow(this, column, "Zruš", {import});
  m_ok = buttons.ok;
  m_cancel = buttons.cancel;
  // Enter in the inputs adds a row; only a click on OK ends the dialog.
  m_ok->setDefault(false);
  m_ok->setAutoDefault(false);
  add->setDefault(true);

  connect(add, &QPushButton::clicked, this, [this] { m_logic.OnAddRow(); });
  connect(m_controls.Button(IDC_SOUBEH_PICK_MARK), &QPushButton::clicked, this, [this] { m_logic.OnPickMarkPosition(); });
  connect(m_controls.Button(IDC_SOUBEH_DN_ALL), &QPushButton::clicked, this, [this] { m_logic.OnSetDnForAll(); });
  connect(m_controls.Button(IDC_SOUBEH_MARK_ALL), &QPushButton::clicked, this,
          [this] { m_logic.OnSetMarkPositionForAll(); });
  connect(fill, &QPushButton::clicked, this, [this] { m_logic.OnFillEquidistant(); });
  connect(import, &QPushButton::clicked, this, [this] { m_logic.OnImport(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { m_logic.OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { m_logic.OnCancel(); });
  // A press outside the cells gives a negative row or column and is dropped, so the logic gets
  // only real cells. Presses in the "[vyjmout]" column take this same path.
  connect(m_list, &CMyListCtrl::cellPressed, this, [this](QPoint p) {
    const int row = m_list->rowAt(p.y());
    const int col = m_list->ColumnAt(p.x());
    if (row >= 0 && col >= 0) m_logic.OnListClick(row, col);
  });
  // Comes last because the host calls reach for the inputs, the radios and the list, which must
  // all exist by then.
  m_logic.SetHost(this);
}

// The logic shuts down with its host still attached and is detached afterwards, so it keeps no
// pointer to a window that is being torn down.
CSoubehyDlgWnd::~CSoubehyDlgWnd() {
  m_logic.OnDestroy();
  m_logic.SetHost(nullptr);
}

// The dialog lives on the stack for the length of the modal loop, and its result is not passed on.
// A hit row of 0 or more gives the list the focus; -1 leaves the focus alone.
void CSoubehyDlgWnd::Run(int run, int hitRow) {
  CSoubehyDlgWnd dialog(WidgetOf(theApp.m_pMainFrame));
  // Centred on the panel before the panel's frame is hidden.
  CentreOver(&dialog, platform::IsWindow(theApp.m_pSoubehyPanel) ? theApp.m_pSoubehyPanel : theApp.m_pMainFrame);
  dialog.m_logic.OnInitDialog(run, hitRow);
  if (hitRow >= 0) dialog.m_list->setFocus(Qt::OtherFocusReason);
  dialog.exec();
}

// The two arrays are paired by position, for example index 2 joins the DN edit with m_dnInput, so
// a new input must go into both at the same place and raise the count of 5. The texts are copied
// as typed, without parsing.
void CSoubehyDlgWnd::UpdateData(bool save) {
  QLineEdit* edits[] = {m_controls.Edit(IDC_SOUBEH_STATION), m_controls.Edit(IDC_SOUBEH_LEVEL),
                        m_controls.Edit(IDC_SOUBEH_DN), m_controls.Edit(IDC_SOUBEH_MARK),
                        m_controls.Edit(IDC_SOUBEH_OFFSET)};
  std::string* members[] = {&m_logic.m_stationInput, &m_logic.m_levelInput, &m_logic.m_dnInput,
                            &m_logic.m_markInput, &m_logic.m_offsetInput};
  for (int i = 0; i < 5; ++i) {
    if (save) *members[i] = S(edits[i]->text());
    else SetEditText(edits[i], *members[i]);
  }
  if (save) {
    for (int i = 0; i < 4; ++i)
      if (m_lines[i]->isChecked()) m_logic.m_line = i;
  } else {
    // m_line is used as an index without a check, so the logic must keep it within 0 to 3.
    m_lines[m_logic.m_line]->setChecked(true);
  }
}

// Rebuilds the whole list from the logic's rows, so list row r shows m_rows[r] and a clicked row
// number can be used as an index into them.
void CSoubehyDlgWnd::ShowRows() {
  m_list->DeleteAllItems();
  for (std::size_t r = 0; r < m_logic.m_rows.size(); ++r) {
    const ParallelRunDlgRow& row = m_logic.m_rows[r];
    const int i = m_list->InsertItem(static_cast<int>(r), row.station);
    m_list->SetItemText(i, SOUBEH_COL_LEVEL, row.level);
    m_list->SetItemText(i, SOUBEH_COL_DN, row.dn);
    m_list->SetItemText(i, SOUBEH_COL_MARK, row.mark);
    m_list->SetItemText(i, SOUBEH_COL_DELETE, "[vyjmout]");
  }
  // A current row past the end becomes -1, no row: with 4 rows left, 3 is kept and 4 is not. A
  // stored -1 passes through unchanged.
  const int current = m_logic.m_currentRow < m_list->rowCount() ? m_logic.m_currentRow : -1;
  m_list->SetCurrentRow(current);
  if (current >= 0) m_list->EnsureVisible(current);
}

CListCtrl* CSoubehyDlgWnd::List() { return m_list; }

void CSoubehyDlgWnd::FocusStationInput() { m_controls.Edit(IDC_SOUBEH_STATION)->setFocus(Qt::OtherFocusReason); }

// Uses done() directly, because reject() is overridden below and would lead back into OnCancel.
void CSoubehyDlgWnd::EndDialog(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

// Does not call the base version, so the window stays open until the logic calls EndDialog.
void CSoubehyDlgWnd::reject() { m_logic.OnCancel(); }

// ---------------------------------------------------------------- the import stretch

CSoubehImportWnd::CSoubehImportWnd(CSoubehImport& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Souběh Import QEX"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // The fields start with the values already in the data object, so the caller can preset them.
  m_start = new QLineEdit(Q(data.m_sourceStart), this);
  m_end = new QLineEdit(Q(data.m_sourceEnd), this);
  m_target = new QLineEdit(Q(data.m_target), this);
  form->addRow(QString::fromUtf8("Souběh začíná ve zdrojovém profilu na staničení: [m]"), m_start);
  form->addRow(QString::fromUtf8("Souběh končí ve zdrojovém profilu na staničení (nepovinný údaj): [m] "), m_end);
  form->addRow(QString::fromUtf8("Souběh bude umístěn v cílovém profilu na staničení: [m]"), m_target);
  column->addLayout(form);
  m_mirror = new QCheckBox(QString::fromUtf8("Je potřeba provést zrcadlení?"), this);
  m_mirror->setChecked(data.m_mirror);
  column->addWidget(m_mirror);
  const OkCancelButtons buttons = AddOkCancelRow(this, column, "Storno");
  // accept() is virtual, so the click reaches the override below and not the plain closing of
  // QDialog.
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
  CentreOver(this, data.m_owner);
}

// The data is written before OnOK because OnOK judges the stored values. When it returns false the
// window stays open, and the data already holds the rejected texts.
void CSoubehImportWnd::accept() {
  m_data.m_sourceStart = S(m_start->text());
  m_data.m_target = S(m_target->text());
  m_data.m_sourceEnd = S(m_end->text());
  m_data.m_mirror = m_mirror->isChecked();
  if (m_data.OnOK()) QDialog::accept();
}

// Should run before the parallel runs panel is initialised, since the panel checks then whether a
// dialog is available. Opened this way, the dialog has no hit row.
void InstallParallelRunDialogWindow() {
  InstallParallelRunDialog([](int run) { CSoubehyDlgWnd::Run(run, -1); });
  ModalRunner<CSoubehImport>::run = [](CSoubehImport& data) {
    CSoubehImportWnd dialog(data, WidgetOf(theApp.m_pMainFrame));
    return dialog.exec() == QDialog::Accepted;
  };
}
