/*
 * Shows the edit dialog of one manhole and exchanges its fields with the logic in m_dlg. The
 * constructor builds a headed row of fields, the help buttons and the radios, connects them, and
 * starts the logic once the widgets exist. UpdateData then reads the widgets or refills them, as
 * its argument says. The type and the symbol travel as list indexes, the other combos as texts and
 * the radios as a number from 0 to 3. The last function registers the creator that the route form
 * uses for KIND_MANHOLE.
 */
#include "panels/objects/gui/SachtaDlgWnd.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "panels/objects/ManholeFields.h"
#include "panels/objects/TrasaForm.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;


// m_dlg receives this window before any widget exists, so it must not ask for UpdateData until the
// constructor reaches OnInitDialog.
CSachtaDlgWnd::CSachtaDlgWnd(QWidget* parent) : CPointDlgWnd(parent), m_dlg(this) {
  setObjectName("CSachtaDlg");
  auto* top = new QVBoxLayout(this);
  // These eleven heads and the eleven widgets given to PlaceRow belong together by position, so a
  // new field needs an entry at the same place in both lists.
  QGridLayout* grid = NewHeadedGrid({"typ", "kóta\nodtoku\n[m.n.m]", "kóta\nvtoku\n[m.n.m]",
                                      "kóta\npoklopu\n[m.n.m.]", "převýšení\nuvažovat\nk linii", "kóta\npřevýšení",
                                      "hloubka\nkalojemu\n[mm]", "kóta\nkalojemu", "průměr\n(šířka)\n[mm]",
                                      "poklop\nmříž\nnic", "symbol\nDP nebo\nUV"});
  grid->setHorizontalSpacing(4);
  m_type = NewCombo(IDC_SACHTADLG_TYPE, false, 60);
  m_outflow = NewEdit(IDC_SACHTADLG_OUTFLOW, 70);
  m_inflow = NewEdit(IDC_SACHTADLG_INFLOW, 70);
  m_coverLevel = NewEdit(IDC_SACHTADLG_COVER_LEVEL, 70);
  m_reference = NewCombo(IDC_SACHTADLG_REFERENCE, false);
  m_elevation = NewEdit(IDC_SACHTADLG_ELEVATION_POSITION, 30);
  m_sumpDepth = NewEdit(IDC_SACHTADLG_SUMP_DEPTH, 50);
  m_sumpPosition = NewEdit(IDC_SACHTADLG_SUMP_POSITION, 30);
  m_diameter = NewCombo(IDC_SACHTADLG_DIAMETER, true);
  m_cover = NewCombo(IDC_SACHTADLG_COVER, false);
  m_symbol = NewCombo(IDC_SACHTADLG_SYMBOL, false);
  // Typing is limited to whole numbers without a sign, at most 999999. An empty field is still
  // possible, so the logic can receive an empty text. Each validator is owned by its field.
  for (QLineEdit* digits : {m_elevation, m_sumpDepth, m_sumpPosition})
    digits->setValidator(new QIntValidator(0, 999999, digits));
  // These calls also create the "..." buttons under the given ids, so they must come before the
  // connections below that look the buttons up.
  QWidget* outflowBox = NewFieldWithDots(m_outflow, IDC_SACHTADLG_OUTFLOW_SLOPE);
  QWidget* inflowBox = NewFieldWithDots(m_inflow, IDC_SACHTADLG_INFLOW_SLOPE);
  QWidget* elevationBox = NewFieldWithDots(m_elevation, IDC_SACHTADLG_PICK_ELEVATION);
  QWidget* sumpBox = NewFieldWithDots(m_sumpPosition, IDC_SACHTADLG_PICK_SUMP);
  PlaceRow(grid, 1, {m_type, outflowBox, inflowBox, m_coverLevel, m_reference, elevationBox, m_sumpDepth, sumpBox,
                     m_diameter, m_cover, m_symbol});
  // The help buttons under the three level columns.
  const int helpIds[] = {IDC_SACHTADLG_HELP_OUTFLOW, IDC_SACHTADLG_HELP_INFLOW, IDC_SACHTADLG_HELP_COVER};
  // The two arrays run in parallel, and the index also gives the grid column: 0 is the outflow
  // help in column 1, 2 the cover help in column 3.
  void (*helps[])() = {manhole::ShowOutflowHelp, manhole::ShowInflowHelp, manhole::ShowCoverHelp};
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = NewButton(helpIds[i], "?");
    b->setFixedWidth(24);
    grid->addWidget(b, 2, i + 1, Qt::AlignCenter);
    // The function pointer is copied into the lambda, since the array is gone by the time the
    // button is clicked.
    connect(b, &QPushButton::clicked, this, [help = helps[i]] { help(); });
  }
  top->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  auto* group = new QGroupBox(QString::fromUtf8("Hloubku uvažovat"), this);
  auto* radios = new QHBoxLayout(group);
  auto* buttons = new QButtonGroup(this);
  const char* references[] = {"k linii T", "k linii HTU", "k linii UT", "ke kótě poklopu"};
  for (int i = 0; i < 4; ++i) {
    m_levelReference[i] = new QRadioButton(QString::fromUtf8(references[i]), group);
    // The group makes the four radios exclusive and numbers them 0 to 3, the same numbers that
    // UpdateData stores in m_levelReference.
    buttons->addButton(m_levelReference[i], i);
    radios->addWidget(m_levelReference[i]);
    // The control ids are counted up from the first one, so the four must stay consecutive and in
    // the order of the captions.
    RegisterControl(IDC_SACHTADLG_REF_T + i, m_levelReference[i]);
  }
  bottom->addWidget(group);
  QPushButton* txt = NewButton(IDC_SACHTADLG_TXT, "txt");
  bottom->addWidget(txt);
  bottom->addStretch(1);
  AddOkCancel(bottom, [this] { m_dlg.OnOK(); });
  top->addLayout(bottom);

  connect(Button(IDC_SACHTADLG_OUTFLOW_SLOPE), &QPushButton::clicked, this, [this] { m_dlg.OnOutflowBySlope(); });
  connect(Button(IDC_SACHTADLG_INFLOW_SLOPE), &QPushButton::clicked, this, [this] { m_dlg.OnInflowBySlope(); });
  connect(Button(IDC_SACHTADLG_PICK_ELEVATION), &QPushButton::clicked, this,
          [this] { m_dlg.OnPickElevationMarkPosition(); });
  connect(Button(IDC_SACHTADLG_PICK_SUMP), &QPushButton::clicked, this, [this] { m_dlg.OnPickSumpMarkPosition(); });
  connect(txt, &QPushButton::clicked, this, [this] { m_dlg.OnEditCatalogue(); });
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // refilling the dialog does not set off OnTypeCloseUp.
  connect(m_type, &QComboBox::activated, this, [this] { m_dlg.OnTypeCloseUp(); });
  // The type and symbol lists open 200 pixels wider than their combos.
  m_type->view()->setMinimumWidth(m_type->minimumWidth() + 200);
  m_symbol->view()->setMinimumWidth(200);

  // Comes last because UpdateData uses every field and radio made above; the caption is read once
  // the logic has started.
  m_dlg.OnInitDialog();
  setWindowTitle(Q(m_dlg.m_caption));
  ShowOverRoutePanel();
}

void CSachtaDlgWnd::UpdateData(bool save) {
  if (save) {
    // An empty selection reads as -1 and is stored as 0.
    m_dlg.m_type = std::max(0, m_type->currentIndex());
    m_dlg.m_outflow = S(m_outflow->text());
    m_dlg.m_inflow = S(m_inflow->text());
    m_dlg.m_coverLevel = S(m_coverLevel->text());
    m_dlg.m_referenceLine = S(m_reference->currentText());
    m_dlg.m_elevationPosition = S(m_elevation->text());
    m_dlg.m_sumpDepth = S(m_sumpDepth->text());
    m_dlg.m_sumpPosition = S(m_sumpPosition->text());
    m_dlg.m_diameter = S(m_diameter->currentText());
    m_dlg.m_cover = S(m_cover->currentText());
    m_dlg.m_symbol = std::max(0, m_symbol->currentIndex());
    // If no radio is checked, m_levelReference keeps the value it had.
    for (int i = 0; i < 4; ++i)
      if (m_levelReference[i]->isChecked()) m_dlg.m_levelReference = i;
    return;
  }
  // The lists are filled first, since an index or a text can be selected only among items that are
  // already there.
  SetComboItems(m_type, m_dlg.m_typeLines);
  SetComboItems(m_reference, CSachtaDlg::kReferenceLines);
  SetComboItems(m_diameter, m_dlg.m_diameterLines);
  SetComboItems(m_cover, CSachtaDlg::kCoverItems);
  SetComboItems(m_symbol, m_dlg.m_symbolLines);
  // An index beyond the list selects nothing instead of another type: with 5 lines, 5 gives -1.
  m_type->setCurrentIndex(m_dlg.m_type < m_type->count() ? m_dlg.m_type : -1);
  SetEditText(m_outflow, m_dlg.m_outflow);
  SetEditText(m_inflow, m_dlg.m_inflow);
  SetEditText(m_coverLevel, m_dlg.m_coverLevel);
  // A text that is not in the list gives -1 from findText, raised to 0, so the first line is
  // selected. The cover below follows the same rule.
  m_reference->setCurrentIndex(std::max(0, m_reference->findText(Q(m_dlg.m_referenceLine))));
  SetEditText(m_elevation, m_dlg.m_elevationPosition);
  SetEditText(m_sumpDepth, m_dlg.m_sumpDepth);
  SetEditText(m_sumpPosition, m_dlg.m_sumpPosition);
  // The diameter is set as edit text, so a value missing from the catalogue is still shown.
  m_diameter->setEditText(Q(m_dlg.m_diameter));
  m_cover->setCurrentIndex(std::max(0, m_cover->findText(Q(m_dlg.m_cover))));
  m_symbol->setCurrentIndex(m_dlg.m_symbol < m_symbol->count() ? m_dlg.m_symbol : -1);
  // The clamp keeps the array index in range: -1 checks the first radio and 7 the last. Checking
  // one releases the others through the button group.
  m_levelReference[std::clamp(m_dlg.m_levelReference, 0, 3)]->setChecked(true);
}

void InstallManholeDialogWindow() {
  // The creator runs for each new dialog and reads the main frame then, so it can be installed
  // before that frame exists.
  CTrasaForm::SetPointDialogCreator(KIND_MANHOLE, [] {
    return static_cast<platform::Window*>(new CSachtaDlgWnd(WidgetOf(theApp.m_pMainFrame)));
  });
}
