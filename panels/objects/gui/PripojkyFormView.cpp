/*
 * Builds the window of the house connections panel and carries its entry row to and from the logic
 * in m_form. One column table sizes both the list and the rows of controls above and below it, so
 * each control stands at its column. The clicks connected here go to functions of the form, except
 * those of the two catalogue buttons, which call OpenCatalogue. A right click on the list is
 * handled in the view, which shows the menu and passes the choice to the form.
 */
#include "panels/objects/gui/PripojkyFormView.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"
#include "panels/objects/PripojkaDlg.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// The order has to agree with the PRIPOJKY_COL_ constants, because a constant serves as an index
// into this table. Moving or inserting a column here needs the same change there, or the controls
// land at the wrong columns.
const std::vector<std::pair<const char*, int>> CPripojkyFormView::kColumns = {
    {"typ", 50},
    {"staničení\n[m]", 72},
    {"kóta dna\npotrubí\n[m.n.m.]", 72},
    {"DN\n[mm]", 60},
    {"zaústění\nnade dnem\n[mm]", 70},
    {"kóta\nzaústění\n[m.n.m.]", 72},
    {"poloha\nkóty", 56},
    {"přípojka", 110},
    {"popis\ndo\ntabulky", 56},
    {"směrový\núhel\n[°]", 66},
    {"přidat\nvyjmout", 70},
    {"oko\n<O>", 44},
};

CPripojkyFormView::CPripojkyFormView(QWidget* parent)
    : CObjectPanelView(SLOT_PRIPOJKY, &theApp.m_windowState.m_placePripojky.rect, parent) {
  // m_form is a member and is constructed after the base class, so it can be linked only here and
  // not by the base constructor. The link goes both ways: the view knows its logic and the logic
  // its host.
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CPripojkyForm");

  QVBoxLayout* top = NewPanelColumn(40);
  const auto width = [](int column) { return kColumns[static_cast<std::size_t>(column)].second; };

  ColumnRow helps(top, Widths(kColumns));
  helps.Place(PRIPOJKY_COL_LEVEL, NewButton(IDC_PRIPOJKY_INFLOW_HELP, "?"));
  helps.Place(PRIPOJKY_COL_ANGLE, NewButton(IDC_PRIPOJKY_ANGLE_HELP, "?"));
  helps.End();

  ColumnRow entry(top, Widths(kColumns));
  QComboBox* type = NewCombo(IDC_PRIPOJKY_TYPE, false);
  entry.Place(PRIPOJKY_COL_TYPE, type);
  // The open list is 200 pixels wider than the column, so a column of 50 gives a list of at least
  // 250.
  type->view()->setMinimumWidth(width(PRIPOJKY_COL_TYPE) + 200);
  entry.Place(PRIPOJKY_COL_STATION, NewEdit(IDC_PRIPOJKY_STATION));
  entry.Place(PRIPOJKY_COL_DN, NewCombo(IDC_PRIPOJKY_DN, true));
  entry.Place(PRIPOJKY_COL_HEIGHT, NewEdit(IDC_PRIPOJKY_HEIGHT));
  entry.Place(PRIPOJKY_COL_LEVEL, NewEdit(IDC_PRIPOJKY_LEVEL));
  QLineEdit* position = NewEdit(IDC_PRIPOJKY_POSITION);
  position->setValidator(new QIntValidator(0, 99, position));
  entry.Place(PRIPOJKY_COL_POSITION, NewFieldWithDots(position, IDC_PRIPOJKY_PICK_POSITION));
  entry.Place(PRIPOJKY_COL_NAME, NewCombo(IDC_PRIPOJKY_NAME, true));
  QPushButton* table = NewButton(IDC_PRIPOJKY_TABLE, "");
  table->setCheckable(true);
  entry.Place(PRIPOJKY_COL_TABLE, table);
  entry.Place(PRIPOJKY_COL_ANGLE, NewFieldWithDots(NewEdit(IDC_PRIPOJKY_ANGLE), IDC_PRIPOJKY_ASK_ANGLE));
  // Adding shares the list's "přidat / vyjmout" column, which is why the button is placed by the
  // DELETE constant.
  entry.Place(PRIPOJKY_COL_DELETE, NewButton(IDC_PRIPOJKY_ADD, "přidat"));
  entry.End();

  CreateList(kColumns);
  top->addWidget(m_list, 1);

  ColumnRow below(top, Widths(kColumns));
  below.Place(PRIPOJKY_COL_DN, NewButton(IDC_PRIPOJKY_DN_ALL, "pro vše"));
  below.Place(PRIPOJKY_COL_NAME, NewButton(IDC_PRIPOJKY_TXT_NAMES, "txt"));
  below.Place(PRIPOJKY_COL_TABLE, NewButton(IDC_PRIPOJKY_TABLE_ALL, "pro vše"));
  // The place under the DN column is taken by "pro vše", so the button of the DN catalogue stands
  // in this column.
  below.Place(PRIPOJKY_COL_DELETE, NewButton(IDC_PRIPOJKY_TXT_DN, "txt DN"));
  below.End();

  auto* tools = new QHBoxLayout;
  tools->addWidget(NewButton(IDC_PRIPOJKY_EXPORT, "export XLS"));
  AddModesAndEye(tools, IDC_PRIPOJKY_EYE, IDC_PRIPOJKY_EYE_HELP);
  top->addLayout(tools);

  connect(Button(IDC_PRIPOJKY_ADD), &QPushButton::clicked, this, [this] { m_form.OnAddConnection(); });
  connect(Button(IDC_PRIPOJKY_TABLE_ALL), &QPushButton::clicked, this, [this] { m_form.OnTableFlagForAll(); });
  connect(Button(IDC_PRIPOJKY_DN_ALL), &QPushButton::clicked, this, [this] { m_form.OnDnForAll(); });
  connect(Button(IDC_PRIPOJKY_PICK_POSITION), &QPushButton::clicked, this, [this] { m_form.OnPickLabelPosition(); });
  connect(Button(IDC_PRIPOJKY_ASK_ANGLE), &QPushButton::clicked, this, [this] { m_form.OnAskDirectionAngle(); });
  connect(Button(IDC_PRIPOJKY_EXPORT), &QPushButton::clicked, this, [this] { m_form.OnExportXls(); });
  connect(Button(IDC_PRIPOJKY_INFLOW_HELP), &QPushButton::clicked, this, [] { CPripojkyForm::OnInflowHelp(); });
  connect(Button(IDC_PRIPOJKY_ANGLE_HELP), &QPushButton::clicked, this, [] { CPripojkyForm::OnAngleHelp(); });
  connect(Button(IDC_PRIPOJKY_TXT_NAMES), &QPushButton::clicked, this, [this] { OpenCatalogue(connection::kNameCatalogue); });
  connect(Button(IDC_PRIPOJKY_TXT_DN), &QPushButton::clicked, this, [this] { OpenCatalogue(connection::kDnCatalogue); });
  connect(table, &QPushButton::toggled, this, [table](bool on) { table->setText(on ? "X" : ""); });
  connect(m_list, &CMyListCtrl::cellRightPressed, this, [this](QPoint p) { OnListRightClick(p); });

  resize(sizeHint());
}

// OnDestroy is called from this destructor because m_form is still alive here; by the time the
// base class destructor runs, the members of this class are gone.
CPripojkyFormView::~CPripojkyFormView() { OnDestroy(); }


void CPripojkyFormView::OnListRightClick(QPoint position) {
  // The row under the click becomes the current row; the menu "Schránka" opens there.
  const int row = ListHitTestRow(*m_list, position.y());
  // The row is made current before the menu opens, so CanPaste and the chosen command already work
  // with it.
  m_list->SetCurrentRow(row);
  m_list->Invalidate();
  QMenu menu(QString::fromUtf8("Schránka"), this);
  QAction* copy = menu.addAction(QString::fromUtf8("Kopíruj"));
  QAction* paste = menu.addAction(QString::fromUtf8("Vlož"));
  paste->setEnabled(m_form.CanPaste());
  // The menu is a local object, so the pointer may be used only while exec runs and is cleared
  // right after it.
  m_menu = &menu;
  // The click position is relative to the list's viewport, while exec expects screen coordinates.
  // It waits until the menu closes and returns null when nothing was chosen, in which case neither
  // branch below runs.
  QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(position));
  m_menu = nullptr;
  if (chosen == copy) m_form.OnCopyRows();
  else if (chosen == paste) m_form.OnPasteRows();
}

bool CPripojkyFormView::ExchangeControls(bool save) {
  // Each entry pairs a control id with the form field it feeds, so one table serves both
  // directions and a new text field needs just one more entry.
  const struct {
    int id;
    std::string* value;
  } texts[] = {{IDC_PRIPOJKY_STATION, &m_form.m_entryStation}, {IDC_PRIPOJKY_HEIGHT, &m_form.m_entryHeight},
               {IDC_PRIPOJKY_POSITION, &m_form.m_entryPosition}, {IDC_PRIPOJKY_LEVEL, &m_form.m_entryLevel},
               {IDC_PRIPOJKY_ANGLE, &m_form.m_entryAngle}};
  // The editable combos have a table of their own because their text is read and written by other
  // calls than that of a line edit.
  const struct {
    int id;
    std::string* value;
  } comboTexts[] = {{IDC_PRIPOJKY_DN, &m_form.m_entryDn}, {IDC_PRIPOJKY_NAME, &m_form.m_entryName}};
  if (save) {
    for (const auto& t : texts) *t.value = S(Edit(t.id)->text());
    for (const auto& c : comboTexts) *c.value = S(Combo(c.id)->currentText());
    // No selection gives -1, which is stored as 0.
    m_form.m_entryType = std::max(0, Combo(IDC_PRIPOJKY_TYPE)->currentIndex());
    m_form.m_entryTable = Button(IDC_PRIPOJKY_TABLE)->isChecked();
    return true;
  }
  // The items come before the texts and the index set below, which refilling the combos would
  // otherwise disturb.
  SetComboItems(Combo(IDC_PRIPOJKY_TYPE), m_form.m_typeLines);
  SetComboItems(Combo(IDC_PRIPOJKY_DN), m_form.m_dnLines);
  SetComboItems(Combo(IDC_PRIPOJKY_NAME), m_form.m_nameLines);
  for (const auto& t : texts) SetEditText(Edit(t.id), *t.value);
  for (const auto& c : comboTexts) Combo(c.id)->setEditText(Q(*c.value));
  QComboBox* type = Combo(IDC_PRIPOJKY_TYPE);
  // An index beyond the list clears the selection: entry type 4 with 4 lines gives -1, while 3
  // selects the last line.
  type->setCurrentIndex(m_form.m_entryType < type->count() ? m_form.m_entryType : -1);
  Button(IDC_PRIPOJKY_TABLE)->setChecked(m_form.m_entryTable);
  // Needed when the state does not change, since toggled is then not emitted and would not set the
  // caption.
  Button(IDC_PRIPOJKY_TABLE)->setText(m_form.m_entryTable ? "X" : "");
  return true;
}
