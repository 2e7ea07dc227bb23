/*
 * Lays out the labels panel and moves its input values between the controls and the form. The
 * constructor attaches the form, then builds the controls under their identifiers, and the button
 * clicks call straight into the form. ExchangePanelControls finds the same controls again by those
 * identifiers and copies in the direction of its flag. The reference line is held twice, in the
 * radios and in m_referenceLine; both the radio signal and the exchange bring the two together.
 */
#include "panels/annotations/gui/PopisyFormView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

const CAnnotationPanelView::Columns kColumns = {
    {"staničení\n[m]", 78}, {"kóta\n[m.n.m]", 80}, {"poloha\nvýškopisné\nznačky", 70}, {"popis", 240},
    {"popis\ndo\ntabulky", 60}, {"přidat\nvyjmout", 64}, {"oko\n<O>", 44},
};

}  // namespace

CPopisyFormView::CPopisyFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_POPISY, &theApp.m_windowState.m_placePopisy.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CPopisyForm");
  AddEdit(IDC_POPISY_STATION, 0, 0);
  AddEdit(IDC_POPISY_LEVEL, 0, 1);
  auto* mark = new QLineEdit(this);
  // The bare edit is registered, so the exchange finds it although the grid holds the field
  // wrapped around it.
  RegisterControl(IDC_POPISY_MARK, mark);
  m_grid->addWidget(NewFieldWithDots(mark, IDC_POPISY_MARK_PICK), 0, 2);
  connect(Button(IDC_POPISY_MARK_PICK), &QPushButton::clicked, this, [this] { m_form.OnPickMarkPosition(); });
  AddCombo(IDC_POPISY_TEXT, true, 0, 3);
  AddFlagButton(IDC_POPISY_FLAG, 0, 4);
  AddButton(IDC_POPISY_ADD, "přidat", 0, 5, [this] { m_form.OnAdd(); });
  AddButton(IDC_POPISY_FLAG_ALL, "pro vše", 1, 4, [this] { m_form.OnSetFlagForAll(); });
  AddCatalogueButton(IDC_POPISY_TXT, 1, 3);
  // "Hloubku uvažovat": the line of a signed level that names none.
  auto* group = new QGroupBox(QString::fromUtf8("Hloubku uvažovat"), this);
  auto* lines = new QHBoxLayout(group);
  const char* captions[4] = {"k linii T", "k linii HTU", "k linii UT", "k linii dna potrubí"};
  const int ids[4] = {IDC_POPISY_LINE_T, IDC_POPISY_LINE_HTU, IDC_POPISY_LINE_UT, IDC_POPISY_LINE_PIPE};
  for (int line = 0; line < 4; ++line) {
    m_lines[line] = new QRadioButton(QString::fromUtf8(captions[line]), group);
    lines->addWidget(m_lines[line]);
    RegisterControl(ids[line], m_lines[line]);
    connect(m_lines[line], &QRadioButton::toggled, this, [this, line](bool on) {
      if (on) m_form.m_referenceLine = line;
    });
  }
  // Comes after the connections, so the signal also sets the form's line to 0.
  m_lines[0]->setChecked(true);
  QPushButton* help = NewButton(IDC_POPISY_LEVEL_HELP, "?");
  help->setFixedWidth(24);
  lines->addWidget(help);
  connect(help, &QPushButton::clicked, this, [] { CPopisyForm::OnLevelHelp(); });
  m_grid->addWidget(group, 1, 0, 1, 3);
  FinishPanelLayout(IDC_POPISY_EYE, IDC_POPISY_EYE_HELP);
}

CPopisyFormView::~CPopisyFormView() { OnDestroy(); }

// The station edit is not copied here in either direction.
bool CPopisyFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_level = platform::S(Edit(IDC_POPISY_LEVEL)->text());
    m_form.m_mark = platform::S(Edit(IDC_POPISY_MARK)->text());
    m_form.m_text = platform::S(Combo(IDC_POPISY_TEXT)->currentText());
    m_form.m_flag = Flag(IDC_POPISY_FLAG);
    for (int line = 0; line < 4; ++line)
      if (m_lines[line]->isChecked()) m_form.m_referenceLine = line;
  } else {
    SetEditText(Edit(IDC_POPISY_LEVEL), m_form.m_level);
    SetEditText(Edit(IDC_POPISY_MARK), m_form.m_mark);
    Combo(IDC_POPISY_TEXT)->setEditText(platform::Q(m_form.m_text));
    SetFlag(IDC_POPISY_FLAG, m_form.m_flag);
    // An index outside 0 to 3 leaves the radios as they are.
    if (m_form.m_referenceLine >= 0 && m_form.m_referenceLine < 4) m_lines[m_form.m_referenceLine]->setChecked(true);
  }
  return true;
}
