/*
 * Builds the route panel and carries its entry values to and from CTrasaForm, which acts on them.
 * Controls are registered under IDC_TRASA_ identifiers, by which ExchangeControls finds them
 * again. It copies the whole set of values in either direction, while typing a name or a search
 * text and changing the kind also write into the form at once. RunGradeLineDialog, the window's
 * part as TrasaFormHost, shows a modal dialog and reports whether it was accepted.
 */
#include "panels/objects/gui/TrasaFormView.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "tools/NiveletaEkvidistantou.h"
#include "tools/gui/NiveletaEkvidistantouDlg.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// The TRASA_COL_ constants index this table for the widths of the entry row, so both must keep the
// same order.
const std::vector<std::pair<const char*, int>> CTrasaFormView::kColumns = {
    {"objekt", 90},
    {"typ\nobjektu", 52},
    {"staničení\n[m]", 78},
    {"detailní\nzadání \nobjektu", 58},
    {"terén\n[m.n.m]", 72},
    {"H. T. U. \n[m.n.n]", 72},
    {"začátky a konce\nH. T. U.", 108},
    {"U. T. \n[m.n.m]", 72},
    {"začátky a konce\nU. T. ", 108},
    {"vzdálenosti\nšachet do\ntabulky", 78},
    {"svislá\nkóta", 50},
    {"přidat\nvyjmout", 70},
    {"oko\n<O>", 44},
};

CTrasaFormView::CTrasaFormView(QWidget* parent)
    : CObjectPanelView(SLOT_TRASA, &theApp.m_windowState.m_placeTrasa.rect, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CTrasaForm");

  QVBoxLayout* top = NewPanelColumn(10);

  // The entry row: one control over each column.
  auto* entry = new QHBoxLayout;
  // No gaps between the controls, so that each stays over its column: with a spacing of 6 px the
  // tenth control would already stand 9 x 6 = 54 px too far to the right.
  entry->setSpacing(0);
  entry->setContentsMargins(1, 0, 0, 0);
  const auto width = [](int column) { return kColumns[static_cast<std::size_t>(column)].second; };
  // The helpers append to the right end of the row. The column argument gives only the width, so
  // the order of the calls below decides where a control stands and must follow kColumns.
  const auto addEdit = [&](int id, int column) {
    auto* e = new QLineEdit(this);
    e->setFixedWidth(width(column));
    entry->addWidget(e);
    RegisterControl(id, e);
    return e;
  };
  const auto addCombo = [&](int id, int column, const std::vector<std::string>& items) {
    auto* c = new QComboBox(this);
    for (const auto& item : items) c->addItem(Q(item));
    c->setFixedWidth(width(column));
    entry->addWidget(c);
    RegisterControl(id, c);
    return c;
  };
  const auto addButton = [&](int id, int column, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setFixedWidth(width(column));
    entry->addWidget(b);
    RegisterControl(id, b);
    return b;
  };
  QLineEdit* name = addEdit(IDC_TRASA_NAME, TRASA_COL_NAME);
  QComboBox* kind = addCombo(IDC_TRASA_KIND, TRASA_COL_KIND, CTrasaForm::kKindItems);
  // A combo selects its first item when it is filled, so the neutral kind is set explicitly. The
  // signal is not connected yet and the form is not told.
  kind->setCurrentIndex(CTrasaForm::kKindNone);
  // Its list is 200 pixels wider than the combo while open.
  kind->view()->setMinimumWidth(width(TRASA_COL_KIND) + 200);
  addEdit(IDC_TRASA_STATION, TRASA_COL_STATION);
  QPushButton* detail = addButton(IDC_TRASA_DETAIL, TRASA_COL_DETAIL, "[...]");
  detail->setEnabled(false);
  addEdit(IDC_TRASA_T, TRASA_COL_T);
  addEdit(IDC_TRASA_HTU, TRASA_COL_HTU);
  // Index 2 is the starting mark of both combos. ExchangeControls falls back to the same index
  // when it does not find a mark's text, so the two places belong together.
  addCombo(IDC_TRASA_HTU_MARK, TRASA_COL_HTU_MARK, CTrasaForm::kMarkItems)->setCurrentIndex(2);
  addEdit(IDC_TRASA_UT, TRASA_COL_UT);
  addCombo(IDC_TRASA_UT_MARK, TRASA_COL_UT_MARK, CTrasaForm::kMarkItems)->setCurrentIndex(2);
  QPushButton* tableDistance = addButton(IDC_TRASA_TABLE_DISTANCE, TRASA_COL_DISTANCE, "");
  tableDistance->setCheckable(true);
  QPushButton* verticalLevel = addButton(IDC_TRASA_VERTICAL_LEVEL, TRASA_COL_VLEVEL, "X");
  verticalLevel->setCheckable(true);
  // The "X" is given at creation because toggled is connected only further down; this call does
  // not set the caption.
  verticalLevel->setChecked(true);
  QPushButton* add = addButton(IDC_TRASA_ADD, TRASA_COL_DELETE, "přidat");
  entry->addStretch(1);
  top->addLayout(entry);

  CreateList(kColumns);
  top->addWidget(m_list, 1);

  // Below the list.
  auto* below = new QHBoxLayout;
  auto* depth = new QGroupBox(QString::fromUtf8("Zadání hloubkou odměřovat od linie:"), this);
  auto* depthRow = new QHBoxLayout(depth);
  auto* htuReference = new QComboBox(depth);
  // ExchangeControls stores the index and not the text, so the order of the items counts: 1 means
  // UT here, but HTU in the other combo.
  htuReference->addItems({"T", "UT"});
  auto* utReference = new QComboBox(depth);
  utReference->addItems({"T", "HTU"});
  auto* help1 = new QPushButton("?", depth);
  auto* help2 = new QPushButton("?", depth);
  for (QPushButton* b : {help1, help2}) b->setFixedWidth(24);
  depthRow->addWidget(new QLabel("HTU:", depth));
  depthRow->addWidget(htuReference);
  depthRow->addWidget(help1);
  depthRow->addWidget(new QLabel("UT:", depth));
  depthRow->addWidget(utReference);
  depthRow->addWidget(help2);
  RegisterControl(IDC_TRASA_HTU_REFERENCE, htuReference);
  RegisterControl(IDC_TRASA_UT_REFERENCE, utReference);
  RegisterControl(IDC_TRASA_LINE_HELP_1, help1);
  RegisterControl(IDC_TRASA_LINE_HELP_2, help2);
  below->addWidget(depth);

  auto* tools = new QVBoxLayout;
  auto* gradeLine = new QPushButton(QString::fromUtf8("niveleta ekvidistantou"), this);
  auto* setAll = new QPushButton(QString::fromUtf8("pro vše"), this);
  RegisterControl(IDC_TRASA_GRADE_LINE, gradeLine);
  RegisterControl(IDC_TRASA_SET_ALL, setAll);
  tools->addWidget(gradeLine);
  tools->addWidget(setAll);
  below->addLayout(tools);

  auto* search = new QGroupBox(QString::fromUtf8("Hledat staničení"), this);
  auto* searchRow = new QHBoxLayout(search);
  auto* searchEdit = new QLineEdit(search);
  auto* searchGo = new QPushButton(">", search);
  searchGo->setFixedWidth(28);
  searchRow->addWidget(searchEdit);
  searchRow->addWidget(searchGo);
  RegisterControl(IDC_TRASA_SEARCH, searchEdit);
  RegisterControl(IDC_TRASA_SEARCH_GO, searchGo);
  below->addWidget(search);

  AddModesAndEye(below, IDC_TRASA_EYE, IDC_TRASA_EYE_HELP);
  top->addLayout(below);

  // What the controls do.
  connect(name, &QLineEdit::textEdited, this, [this, name, kind](const QString& text) {
    // textEdited comes from typing and not from setText, so a refresh does not land here. The form
    // gets the name and the current kind before OnNameEdited, and the kind is read back afterwards
    // so that a change made there shows in the combo.
    m_form.m_entryName = S(text);
    m_form.m_entryKind = kind->currentIndex();
    m_form.OnNameEdited();
    kind->setCurrentIndex(m_form.m_entryKind);
    (void)name;
  });
  // This signal also follows changes made by code, which keeps m_entryKind equal to the combo.
  // Setting the index it already has emits nothing, so the handler above and this one cannot call
  // each other endlessly.
  connect(kind, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.m_entryKind = index; });
  connect(detail, &QPushButton::clicked, this, [this] { m_form.OnDetailEntry(); });
  connect(add, &QPushButton::clicked, this, [this] { m_form.OnAddRow(); });
  // toggled, unlike clicked, is also emitted by setChecked, so the caption follows a state set
  // from the form in ExchangeControls.
  connect(tableDistance, &QPushButton::toggled, this, [this, tableDistance] { ShowToggleCaption(tableDistance); });
  connect(verticalLevel, &QPushButton::toggled, this, [this, verticalLevel] { ShowToggleCaption(verticalLevel); });
  connect(help1, &QPushButton::clicked, this, [] { CTrasaForm::OnLineEntryHelp(); });
  connect(help2, &QPushButton::clicked, this, [] { CTrasaForm::OnLineEntryHelp(); });
  connect(gradeLine, &QPushButton::clicked, this, [this] { m_form.OnGradeLineEquidistant(); });
  connect(setAll, &QPushButton::clicked, this, [this] { m_form.OnSetAllRows(); });
  connect(searchEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_form.m_searchText = S(text);
    m_form.OnSearchTextChanged();
  });
  connect(searchGo, &QPushButton::clicked, this, [this, searchEdit] {
    // The text is read again from the field, so the search uses what is shown even if it was not
    // typed.
    m_form.m_searchText = S(searchEdit->text());
    m_form.OnFindStation();
  });

  resize(sizeHint());
}

// m_form is still alive here; members are destroyed before the base destructor runs.
CTrasaFormView::~CTrasaFormView() { OnDestroy(); }


void CTrasaFormView::ShowToggleCaption(QPushButton* button) { button->setText(button->isChecked() ? "X" : ""); }

// The three tables pair a control with a pointer to the form's field, and both directions run over
// them, so a new field of these kinds needs only a new row. The two toggle buttons are handled
// separately in each branch.
bool CTrasaFormView::ExchangeControls(bool save) {
  struct TextField {
    int id;
    std::string* value;
  } texts[] = {{IDC_TRASA_NAME, &m_form.m_entryName}, {IDC_TRASA_STATION, &m_form.m_entryStation},
               {IDC_TRASA_T, &m_form.m_entryT},       {IDC_TRASA_HTU, &m_form.m_entryHtu},
               {IDC_TRASA_UT, &m_form.m_entryUt},     {IDC_TRASA_SEARCH, &m_form.m_searchText}};
  struct Choice {
    int id;
    int* value;
  } choices[] = {{IDC_TRASA_KIND, &m_form.m_entryKind},
                 {IDC_TRASA_HTU_REFERENCE, &m_form.m_depthRefHtu},
                 {IDC_TRASA_UT_REFERENCE, &m_form.m_depthRefUt}};
  struct Mark {
    int id;
    std::string* value;
  } marks[] = {{IDC_TRASA_HTU_MARK, &m_form.m_entryHtuMark}, {IDC_TRASA_UT_MARK, &m_form.m_entryUtMark}};
  if (save) {
    for (const auto& t : texts) *t.value = S(Edit(t.id)->text());
    // A combo without a selection gives -1, which is stored as 0.
    for (const auto& c : choices) *c.value = std::max(0, Combo(c.id)->currentIndex());
    for (const auto& m : marks) *m.value = S(Combo(m.id)->currentText());
    m_form.m_tableDistance = Button(IDC_TRASA_TABLE_DISTANCE)->isChecked();
    m_form.m_verticalLevel = Button(IDC_TRASA_VERTICAL_LEVEL)->isChecked();
  } else {
    // Only a differing text is written: setText moves the cursor to the end and clears the undo
    // history, which would disturb a user typing in the field during a refresh.
    for (const auto& t : texts)
      if (Edit(t.id)->text() != Q(*t.value)) Edit(t.id)->setText(Q(*t.value));
    // An index outside the list leaves the combo without a selection. A change of the kind also
    // runs its handler, which writes the combo's index back to the form.
    for (const auto& c : choices) Combo(c.id)->setCurrentIndex(*c.value);
    for (const auto& m : marks) {
      const int index = Combo(m.id)->findText(Q(*m.value));
      Combo(m.id)->setCurrentIndex(index >= 0 ? index : 2);
    }
    Button(IDC_TRASA_TABLE_DISTANCE)->setChecked(m_form.m_tableDistance);
    Button(IDC_TRASA_VERTICAL_LEVEL)->setChecked(m_form.m_verticalLevel);
  }
  return true;
}

// Blocks until the dialog is closed. The window lives on the stack and works with the caller's
// object; closing it in any way but accepting returns false.
bool CTrasaFormView::RunGradeLineDialog(CNiveletaEkvidistantou& dialog) {
  CNiveletaEkvidistantouDlg dlg(dialog, window());
  return dlg.exec() == QDialog::Accepted;
}
