/*
 * Lays out the crossings window: an input row under the list, buttons that write one field to the
 * whole list, catalogue and help buttons, and a group of radios for the depth line. Typed values
 * reach the logic through ExchangePanelControls, whereas a click on a depth radio is stored at
 * once. The grid positions come from the column constants, and the depth line is a number from 0
 * to 3 that is shared by the radio ids, the captions and the exchange.
 */
#include "panels/annotations/gui/KrizeniFormView.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

// Listed from left to right. The input controls are placed by the KRIZENI_COL_ constants, so both
// orders have to agree for a control to stand under its column.
const CAnnotationPanelView::Columns kColumns = {
    {"typ", 44}, {"staničení\n[m]", 78}, {"kóta\n[m.n.m]", 78}, {"DN nebo šířka\n[mm]", 70}, {"\nvýška\n[mm]", 56},
    {"označení\nprůměru\nv popisu", 64}, {"poloha\nvýškopisné\nznačky", 64}, {"křížení", 200},
    {"popis\ndo\ntabulky", 56}, {"vypustit\nsvislé\nkóty", 56}, {"ochranné\npásmo\n[mm]", 64},
    {"přidat\nnahradit\nvyjmout", 70}, {"oko\n<O>", 44},
};

// The position is the value of m_depthLine: 0 for T, 1 for HTU, 2 for UT and 3 for the pipe. The
// radio captions below follow the same order.
const int kLineIds[] = {IDC_KRIZENI_LINE_T, IDC_KRIZENI_LINE_HTU, IDC_KRIZENI_LINE_UT, IDC_KRIZENI_LINE_PIPE};

}  // namespace

CKrizeniFormView::CKrizeniFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_KRIZENI, &theApp.m_windowState.m_placeKrizeni.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CKrizeniForm");
  // The input row, a control under each column.
  for (int id : {IDC_KRIZENI_SHAPE, IDC_KRIZENI_ZONE}) {
    QComboBox* combo = AddCombo(id, true, 0, id == IDC_KRIZENI_SHAPE ? KRIZENI_COL_SHAPE : KRIZENI_COL_ZONE);
    // Their lists open wider than the combo, to show the names.
    combo->view()->setMinimumWidth(combo->sizeHint().width() + 200);
  }
  AddEdit(IDC_KRIZENI_STATION, 0, KRIZENI_COL_STATION);
  AddEdit(IDC_KRIZENI_LEVEL, 0, KRIZENI_COL_LEVEL);
  AddEdit(IDC_KRIZENI_DN, 0, KRIZENI_COL_DN);
  AddEdit(IDC_KRIZENI_HEIGHT, 0, KRIZENI_COL_HEIGHT);
  // Unlike the other combos this one is not editable, so the exchange has to select an existing
  // item instead of setting a text.
  AddCombo(IDC_KRIZENI_PREFIX, false, 0, KRIZENI_COL_PREFIX);
  AddEdit(IDC_KRIZENI_MARK, 0, KRIZENI_COL_MARK);
  AddCombo(IDC_KRIZENI_TEXT, true, 0, KRIZENI_COL_TEXT);
  AddFlagButton(IDC_KRIZENI_FLAG, 0, KRIZENI_COL_FLAG);
  AddFlagButton(IDC_KRIZENI_NO_DIMS, 0, KRIZENI_COL_NO_DIMS);
  AddButton(IDC_KRIZENI_ADD, "přidat", 0, KRIZENI_COL_DELETE, [this] { m_form.OnAdd(); });
  // "pro vše" under the columns they write.
  const struct {
    int id, column;
    KrizeniForAll field;
  } forAll[] = {{IDC_KRIZENI_LEVEL_ALL, KRIZENI_COL_LEVEL, KRIZENI_ALL_LEVEL},
                {IDC_KRIZENI_DN_ALL, KRIZENI_COL_DN, KRIZENI_ALL_DN},
                {IDC_KRIZENI_HEIGHT_ALL, KRIZENI_COL_HEIGHT, KRIZENI_ALL_HEIGHT},
                {IDC_KRIZENI_PREFIX_ALL, KRIZENI_COL_PREFIX, KRIZENI_ALL_PREFIX},
                {IDC_KRIZENI_MARK_ALL, KRIZENI_COL_MARK, KRIZENI_ALL_MARK},
                {IDC_KRIZENI_FLAG_ALL, KRIZENI_COL_FLAG, KRIZENI_ALL_FLAG},
                {IDC_KRIZENI_NO_DIMS_ALL, KRIZENI_COL_NO_DIMS, KRIZENI_ALL_NO_DIMS}};
  for (const auto& f : forAll)
    AddButton(f.id, "pro vše", 1, f.column, [this, field = f.field] { m_form.OnSetForAll(field); });
  AddButton(IDC_KRIZENI_LEVEL_HELP, "?", 2, KRIZENI_COL_LEVEL, [] { CKrizeniForm::OnLevelHelp(); });
  AddButton(IDC_KRIZENI_SIZE_HELP, "?", 2, KRIZENI_COL_DN, [] { CKrizeniForm::OnSizeHelp(); });
  // This catalogue and the zone one below are opened by name, because AddCatalogueButton opens the
  // single catalogue named in the panel's traits.
  AddButton(IDC_KRIZENI_PREFIX_TXT, "txt", 2, KRIZENI_COL_PREFIX, [this] { OpenCatalogue(CKrizeniForm::kPrefixCatalogue); });
  AddButton(IDC_KRIZENI_PICK_MARK, "...", 2, KRIZENI_COL_MARK, [this] { m_form.OnPickMark(); });
  AddCatalogueButton(IDC_KRIZENI_TXT, 2, KRIZENI_COL_TEXT);
  AddButton(IDC_KRIZENI_ZONE_TXT, "txt", 2, KRIZENI_COL_ZONE, [this] { OpenCatalogue(CKrizeniForm::kZoneCatalogue); });
  AddButton(IDC_KRIZENI_EXPORT, "export XLS", 2, KRIZENI_COL_DELETE, [this] { m_form.OnExportXls(); }, 2);

  // "Hloubku křížení uvažovat": the depth line, and the depths moved onto it.
  auto* group = new QGroupBox(QString::fromUtf8("Hloubku křížení uvažovat"), this);
  auto* radios = new QHBoxLayout(group);
  // The group makes the four radios exclusive and gives them the ids 0 to 3, which idClicked then
  // reports as the line.
  auto* buttons = new QButtonGroup(this);
  const char* lines[] = {"k linii T", "k linii HTU", "k linii UT", "k linii potrubí"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(lines[i]), group);
    buttons->addButton(r, i);
    radios->addWidget(r);
    RegisterControl(kLineIds[i], r);
  }
  // The choice counts at once, for the cells too.
  connect(buttons, &QButtonGroup::idClicked, this, [this](int line) { m_form.m_depthLine = line; });
  auto* rebase = new QPushButton(QString::fromUtf8("hloubky k této linii"), group);
  rebase->setAutoDefault(false);
  RegisterControl(IDC_KRIZENI_REBASE, rebase);
  // The chosen line is already in m_depthLine by now, stored by the click on its radio.
  connect(rebase, &QPushButton::clicked, this, [this] { m_form.OnSetForAll(KRIZENI_ALL_REBASE); });
  radios->addWidget(rebase);
  // The span is a count of columns, so reaching the mark column from column 0 takes its index plus
  // one.
  m_grid->addWidget(group, 3, 0, 1, KRIZENI_COL_MARK + 1);
  FinishPanelLayout(IDC_KRIZENI_EYE, IDC_KRIZENI_EYE_HELP);
}

// Runs while m_form still exists, ahead of the destruction of the members.
CKrizeniFormView::~CKrizeniFormView() { OnDestroy(); }

bool CKrizeniFormView::ExchangePanelControls(bool save) {
  if (save) {
    int mark = 0;
    // Read before the other fields: if the text is refused, the method returns false and has not
    // changed a member of the logic. The local variable keeps a failed read away from
    // m_markPosition.
    if (!ReadTypedInteger(platform::S(Edit(IDC_KRIZENI_MARK)->text()), mark)) return false;
    m_form.m_markPosition = mark;
    m_form.m_shape = platform::S(Combo(IDC_KRIZENI_SHAPE)->currentText());
    m_form.m_level = platform::S(Edit(IDC_KRIZENI_LEVEL)->text());
    m_form.m_dn = platform::S(Edit(IDC_KRIZENI_DN)->text());
    m_form.m_height = platform::S(Edit(IDC_KRIZENI_HEIGHT)->text());
    m_form.m_prefix = platform::S(Combo(IDC_KRIZENI_PREFIX)->currentText());
    m_form.m_text = platform::S(Combo(IDC_KRIZENI_TEXT)->currentText());
    m_form.m_zone = platform::S(Combo(IDC_KRIZENI_ZONE)->currentText());
    m_form.m_flag = Flag(IDC_KRIZENI_FLAG);
    m_form.m_noDims = Flag(IDC_KRIZENI_NO_DIMS);
    // If none of the radios is checked, m_depthLine keeps its value. The cast result is used
    // without a test, so the four ids must stay registered to radio buttons.
    for (int i = 0; i < 4; ++i)
      if (qobject_cast<QRadioButton*>(Control(kLineIds[i]))->isChecked()) m_form.m_depthLine = i;
  } else {
    SetEditText(Edit(IDC_KRIZENI_MARK), platform::StrFormat("%d", m_form.m_markPosition));
    // The shape, text and zone combos take free text, so a value outside their lists is shown
    // unchanged.
    Combo(IDC_KRIZENI_SHAPE)->setEditText(platform::Q(m_form.m_shape));
    SetEditText(Edit(IDC_KRIZENI_LEVEL), m_form.m_level);
    SetEditText(Edit(IDC_KRIZENI_DN), m_form.m_dn);
    SetEditText(Edit(IDC_KRIZENI_HEIGHT), m_form.m_height);
    QComboBox* prefix = Combo(IDC_KRIZENI_PREFIX);
    // findText gives -1 for a designation that is not in the list. With five items that selects
    // item 0, and with an empty list nothing; an item 0 chosen this way becomes m_prefix at the
    // next save.
    const int at = prefix->findText(platform::Q(m_form.m_prefix));
    // The designation keeps its choice; at first the list's first line.
    prefix->setCurrentIndex(at >= 0 ? at : (prefix->count() > 0 ? 0 : -1));
    Combo(IDC_KRIZENI_TEXT)->setEditText(platform::Q(m_form.m_text));
    Combo(IDC_KRIZENI_ZONE)->setEditText(platform::Q(m_form.m_zone));
    SetFlag(IDC_KRIZENI_FLAG, m_form.m_flag);
    SetFlag(IDC_KRIZENI_NO_DIMS, m_form.m_noDims);
    // The clamp keeps the index inside kLineIds: -1 checks the first radio and 7 the last. The
    // member itself stays as it was until a save or a click stores the checked radio.
    qobject_cast<QRadioButton*>(Control(kLineIds[std::clamp(m_form.m_depthLine, 0, 3)]))->setChecked(true);
  }
  return true;
}
