/*
 * Builds the manholes panel from widgets and moves texts and choices between them and CSachtyForm,
 * which does the work behind the buttons. The constructor creates the controls under IDC_SACHTY_
 * identifiers, and the signal wiring and ExchangeControls find them again by the same identifiers.
 * One table of column widths lays out the help buttons, the entry row, the list and the "pro vše"
 * buttons, so that they line up. ExchangeControls copies the controls into the form's entry
 * fields, or the fields back into the controls.
 */
#include "panels/objects/gui/SachtyFormView.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"
#include "panels/objects/ManholeFields.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// Heading and width in pixels. The SACHTY_COL_ constants are used as indexes into this table, so
// its order and the order of those constants must change together.
const std::vector<std::pair<const char*, int>> CSachtyFormView::kColumns = {
    {"šachta", 80},
    {"staničení\n[m]", 70},
    {"typ", 44},
    {"kóta\nodtoku\n[m.n.m]", 78},
    {"kóta\nvtoku\n[m.n.m]", 78},
    {"kóta\npoklopu\n[m.n.m.]", 70},
    {"převýšení\nuvažovat\nk linii", 64},
    {"kóta\npřevýšení", 60},
    {"hloubka\nkalojemu\n[mm]", 60},
    {"kóta\nkalojemu", 60},
    {"průměr\n(šířka)\n[mm]", 64},
    {"poklop\nmříž\nnic", 50},
    {"symbol\nDP nebo\nUV", 60},
    {"přidat\nvyjmout", 70},
    {"oko\n<O>", 44},
};

namespace {

// Indexed by m_levelReference, 0 to 3. The captions in the constructor follow the same order: 2 is
// "k linii UT" there and IDC_SACHTY_REF_UT here.
const int kReferenceIds[4] = {IDC_SACHTY_REF_T, IDC_SACHTY_REF_HTU, IDC_SACHTY_REF_UT, IDC_SACHTY_REF_COVER};

}  // namespace

// The base gets a pointer into theApp.m_windowState, not a copy of the rectangle.
CSachtyFormView::CSachtyFormView(QWidget* parent)
    : CObjectPanelView(SLOT_SACHTY, &theApp.m_windowState.m_placeSachty.rect, parent) {
  // m_form is a member and is constructed after the base class, so the two are joined here in the
  // body and not through the base constructor.
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CSachtyForm");

  QVBoxLayout* top = NewPanelColumn(50);
  const auto width = [](int column) { return kColumns[static_cast<std::size_t>(column)].second; };

  // The help buttons over the level columns.
  ColumnRow helps(top, Widths(kColumns));
  helps.Place(SACHTY_COL_OUTFLOW, NewButton(IDC_SACHTY_HELP_OUTFLOW, "?"));
  helps.Place(SACHTY_COL_INFLOW, NewButton(IDC_SACHTY_HELP_INFLOW, "?"));
  helps.Place(SACHTY_COL_COVER_LEVEL, NewButton(IDC_SACHTY_HELP_COVER, "?"));
  helps.End();

  // The entry row.
  ColumnRow entry(top, Widths(kColumns));
  entry.Place(SACHTY_COL_NAME, NewEdit(IDC_SACHTY_NAME));
  entry.Place(SACHTY_COL_STATION, NewEdit(IDC_SACHTY_STATION));
  QComboBox* type = NewCombo(IDC_SACHTY_TYPE, false);
  entry.Place(SACHTY_COL_TYPE, type);
  // The column is 44 px wide, so the open list gets at least 44 + 200 = 244 px to show longer
  // lines without widening the column.
  type->view()->setMinimumWidth(width(SACHTY_COL_TYPE) + 200);
  entry.Place(SACHTY_COL_OUTFLOW, NewFieldWithDots(NewEdit(IDC_SACHTY_OUTFLOW), IDC_SACHTY_OUTFLOW_SLOPE));
  entry.Place(SACHTY_COL_INFLOW, NewFieldWithDots(NewEdit(IDC_SACHTY_INFLOW), IDC_SACHTY_INFLOW_SLOPE));
  entry.Place(SACHTY_COL_COVER_LEVEL, NewEdit(IDC_SACHTY_COVER_LEVEL));
  entry.Place(SACHTY_COL_REFERENCE, NewCombo(IDC_SACHTY_REFERENCE, false));
  QLineEdit* elevation = NewEdit(IDC_SACHTY_ELEVATION_POS);
  entry.Place(SACHTY_COL_ELEVATION_POS, NewFieldWithDots(elevation, IDC_SACHTY_PICK_ELEVATION));
  QLineEdit* sumpDepth = NewEdit(IDC_SACHTY_SUMP_DEPTH);
  entry.Place(SACHTY_COL_SUMP_DEPTH, sumpDepth);
  QLineEdit* sumpPosition = NewEdit(IDC_SACHTY_SUMP_POS);
  entry.Place(SACHTY_COL_SUMP_POS, NewFieldWithDots(sumpPosition, IDC_SACHTY_PICK_SUMP));
  // Typing is limited to whole numbers from 0 to 999999, with no minus sign or decimal point. A
  // field may still be left empty. Each field is the parent of its validator and deletes it.
  for (QLineEdit* digits : {elevation, sumpDepth, sumpPosition}) digits->setValidator(new QIntValidator(0, 999999, digits));
  // Created with true, unlike the other combos of the row: ExchangeControls writes this one with
  // setEditText, which works only on an editable combo and accepts a diameter that is not in the
  // list.
  entry.Place(SACHTY_COL_DIAMETER, NewCombo(IDC_SACHTY_DIAMETER, true));
  entry.Place(SACHTY_COL_COVER, NewCombo(IDC_SACHTY_COVER, false));
  QComboBox* symbol = NewCombo(IDC_SACHTY_SYMBOL, false);
  entry.Place(SACHTY_COL_SYMBOL, symbol);
  symbol->view()->setMinimumWidth(width(SACHTY_COL_SYMBOL) + 200);
  entry.Place(SACHTY_COL_DELETE, NewButton(IDC_SACHTY_ADD, "přidat"));
  entry.End();

  CreateList(kColumns);
  // Stretch 1 lets the list take the spare height when the panel grows.
  top->addWidget(m_list, 1);

  // "pro vše" under the columns whose entry it gives to every manhole.
  ColumnRow all(top, Widths(kColumns));
  // Pairs a button with the column it stands under. Its action is wired further down:
  // IDC_SACHTY_RENAME on its own, the other six through setAll, so a new button needs a row in
  // both tables.
  const struct {
    int column, id;
  } forAll[] = {{SACHTY_COL_NAME, IDC_SACHTY_RENAME},           {SACHTY_COL_TYPE, IDC_SACHTY_TYPE_ALL},
                {SACHTY_COL_COVER_LEVEL, IDC_SACHTY_COVER_LEVEL_ALL}, {SACHTY_COL_REFERENCE, IDC_SACHTY_REFERENCE_ALL},
                {SACHTY_COL_SUMP_DEPTH, IDC_SACHTY_SUMP_DEPTH_ALL}, {SACHTY_COL_DIAMETER, IDC_SACHTY_DIAMETER_ALL},
                {SACHTY_COL_COVER, IDC_SACHTY_COVER_ALL}};
  for (const auto& f : forAll) all.Place(f.column, NewButton(f.id, "pro vše"));
  all.End();

  auto* below = new QHBoxLayout;
  auto* group = new QGroupBox(QString::fromUtf8("Hloubku uvažovat"), this);
  auto* radios = new QHBoxLayout(group);
  auto* buttons = new QButtonGroup(this);
  const char* references[] = {"k linii T", "k linii HTU", "k linii UT", "k poklopu"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(references[i]), group);
    buttons->addButton(r, i);
    radios->addWidget(r);
    RegisterControl(kReferenceIds[i], r);
  }
  below->addWidget(group);
  below->addWidget(NewButton(IDC_SACHTY_TXT, "txt"));
  AddModesAndEye(below, IDC_SACHTY_EYE, IDC_SACHTY_EYE_HELP);
  top->addLayout(below);

  // What the controls do.
  connect(Button(IDC_SACHTY_ADD), &QPushButton::clicked, this, [this] { m_form.OnAddManhole(); });
  connect(Button(IDC_SACHTY_RENAME), &QPushButton::clicked, this, [this] { m_form.RenameManholes(); });
  const struct {
    int id;
    SachtyAllField field;
  } setAll[] = {{IDC_SACHTY_TYPE_ALL, ALL_TYPE},           {IDC_SACHTY_DIAMETER_ALL, ALL_DIAMETER},
                {IDC_SACHTY_COVER_ALL, ALL_COVER},         {IDC_SACHTY_COVER_LEVEL_ALL, ALL_COVER_LEVEL},
                {IDC_SACHTY_REFERENCE_ALL, ALL_REFERENCE}, {IDC_SACHTY_SUMP_DEPTH_ALL, ALL_SUMP_DEPTH}};
  // The field is copied into the lambda, since setAll is a local array that is gone when the
  // button is clicked.
  for (const auto& a : setAll)
    connect(Button(a.id), &QPushButton::clicked, this, [this, field = a.field] { m_form.OnSetForAll(field); });
  connect(Button(IDC_SACHTY_OUTFLOW_SLOPE), &QPushButton::clicked, this, [this] { m_form.OnOutflowBySlope(); });
  connect(Button(IDC_SACHTY_INFLOW_SLOPE), &QPushButton::clicked, this, [this] { m_form.OnInflowBySlope(); });
  connect(Button(IDC_SACHTY_PICK_SUMP), &QPushButton::clicked, this, [this] { m_form.OnPickSumpMarkPosition(); });
  connect(Button(IDC_SACHTY_PICK_ELEVATION), &QPushButton::clicked, this, [this] { m_form.OnPickElevationMarkPosition(); });
  // activated comes only from a choice by the user, so setting the index in ExchangeControls does
  // not run OnTypeCloseUp.
  connect(type, &QComboBox::activated, this, [this] { m_form.OnTypeCloseUp(); });
  connect(Button(IDC_SACHTY_HELP_OUTFLOW), &QPushButton::clicked, this, [] { manhole::ShowOutflowHelp(); });
  connect(Button(IDC_SACHTY_HELP_INFLOW), &QPushButton::clicked, this, [] { manhole::ShowInflowHelp(); });
  connect(Button(IDC_SACHTY_HELP_COVER), &QPushButton::clicked, this, [] { manhole::ShowCoverHelp(); });
  connect(Button(IDC_SACHTY_TXT), &QPushButton::clicked, this, [this] { OpenCatalogue(manhole::kDiameterCatalogue); });

  resize(sizeHint());
}

// At this point m_form still exists; it is destroyed before the base destructor runs.
CSachtyFormView::~CSachtyFormView() { OnDestroy(); }


// With save the controls are read into m_form, otherwise they are filled from it. The tables hold
// pointers to the form's strings. A row in texts therefore works in both directions, while one in
// comboTexts is only read and needs its own line below to be shown.
bool CSachtyFormView::ExchangeControls(bool save) {
  const struct {
    int id;
    std::string* value;
  } texts[] = {{IDC_SACHTY_NAME, &m_form.m_entryName},
               {IDC_SACHTY_STATION, &m_form.m_entryStation},
               {IDC_SACHTY_OUTFLOW, &m_form.m_entryOutflow},
               {IDC_SACHTY_INFLOW, &m_form.m_entryInflow},
               {IDC_SACHTY_COVER_LEVEL, &m_form.m_entryCoverLevel},
               {IDC_SACHTY_ELEVATION_POS, &m_form.m_entryElevationPosition},
               {IDC_SACHTY_SUMP_DEPTH, &m_form.m_entrySumpDepth},
               {IDC_SACHTY_SUMP_POS, &m_form.m_entrySumpPosition}};
  const struct {
    int id;
    std::string* value;
  } comboTexts[] = {{IDC_SACHTY_REFERENCE, &m_form.m_entryReference},
                    {IDC_SACHTY_DIAMETER, &m_form.m_entryDiameter},
                    {IDC_SACHTY_COVER, &m_form.m_entryCover}};
  if (save) {
    for (const auto& t : texts) *t.value = S(Edit(t.id)->text());
    for (const auto& c : comboTexts) *c.value = S(Combo(c.id)->currentText());
    // currentIndex is -1 when nothing is selected; it is stored as 0, the first line.
    m_form.m_entryType = std::max(0, Combo(IDC_SACHTY_TYPE)->currentIndex());
    m_form.m_entrySymbol = std::max(0, Combo(IDC_SACHTY_SYMBOL)->currentIndex());
    // If no radio is checked, m_levelReference keeps its previous value.
    for (int i = 0; i < 4; ++i)
      if (qobject_cast<QRadioButton*>(Control(kReferenceIds[i]))->isChecked()) m_form.m_levelReference = i;
    return true;
  }
  // The items go in before the selections, because an index or a text can be selected only once
  // its item is in the list.
  SetComboItems(Combo(IDC_SACHTY_TYPE), m_form.m_typeLines);
  SetComboItems(Combo(IDC_SACHTY_REFERENCE), CSachtyForm::kReferenceItems);
  SetComboItems(Combo(IDC_SACHTY_DIAMETER), m_form.m_diameterLines);
  SetComboItems(Combo(IDC_SACHTY_COVER), CSachtyForm::kCoverItems);
  SetComboItems(Combo(IDC_SACHTY_SYMBOL), m_form.m_symbolLines);
  for (const auto& t : texts) SetEditText(Edit(t.id), *t.value);
  // An index past the end shows no selection: 7 with 5 lines gives -1.
  Combo(IDC_SACHTY_TYPE)->setCurrentIndex(m_form.m_entryType < Combo(IDC_SACHTY_TYPE)->count() ? m_form.m_entryType : -1);
  Combo(IDC_SACHTY_SYMBOL)->setCurrentIndex(m_form.m_entrySymbol < Combo(IDC_SACHTY_SYMBOL)->count() ? m_form.m_entrySymbol : -1);
  // findText returns -1 for a text that is not in the list, and max turns that into the first
  // item.
  Combo(IDC_SACHTY_REFERENCE)->setCurrentIndex(std::max(0, Combo(IDC_SACHTY_REFERENCE)->findText(Q(m_form.m_entryReference))));
  Combo(IDC_SACHTY_COVER)->setCurrentIndex(std::max(0, Combo(IDC_SACHTY_COVER)->findText(Q(m_form.m_entryCover))));
  Combo(IDC_SACHTY_DIAMETER)->setEditText(Q(m_form.m_entryDiameter));
  // The clamp keeps the array index valid: -1 checks the first radio and 7 the last. The form's
  // own value is not changed.
  qobject_cast<QRadioButton*>(Control(kReferenceIds[std::clamp(m_form.m_levelReference, 0, 3)]))->setChecked(true);
  return true;
}
