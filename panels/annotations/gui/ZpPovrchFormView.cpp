/*
 * Builds the input row of the surface reinstatement panel and copies it to and from the form. The
 * five plain number inputs are driven by one table, used both to create the edits and to exchange
 * them; the other inputs are handled one by one. Choosing an entry of the surfaces offer, like
 * pressing a button, calls the form directly.
 */
#include "panels/annotations/gui/ZpPovrchFormView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

const CAnnotationPanelView::Columns kColumns = {
    {"staničení\nod [m]", 78}, {"tloušťka\nna začátku\n[m]", 70}, {"staničení\ndo [m]", 78},
    {"tloušťka\nna konci\n[m]", 70}, {"začíná\nna\nlinii", 54}, {"popis, nabídka panelu Povrchy", 220},
    {"popis\ndo\ntabulky", 56}, {"šrafa", 120}, {"úhel\nšrafů", 56}, {"hustota\nšrafů", 56},
    {"vložit\nvyjmout", 64}, {"oko\n<O>", 44},
};

// The number inputs of the row, each under its column.
const struct {
  int id, column;
  // The pointer to member ties an edit to its form field, so reading and writing cannot pair them
  // differently; a further number input needs just one more row.
  std::string CZpPovrchForm::*member;
} kNumberInputs[] = {{IDC_ZP_THICKNESS_START, ZP_COL_THICKNESS_START, &CZpPovrchForm::m_thicknessStart},
                     {IDC_ZP_TO, ZP_COL_TO, &CZpPovrchForm::m_to},
                     {IDC_ZP_THICKNESS_END, ZP_COL_THICKNESS_END, &CZpPovrchForm::m_thicknessEnd},
                     {IDC_ZP_ANGLE, ZP_COL_ANGLE, &CZpPovrchForm::m_angle},
                     {IDC_ZP_DENSITY, ZP_COL_DENSITY, &CZpPovrchForm::m_density}};

}  // namespace

CZpPovrchFormView::CZpPovrchFormView(QWidget* parent)
    : CAnnotationPanelView(SLOT_ZP_POVRCH, &theApp.m_windowState.m_placeZpPovrch.rect, kColumns, parent) {
  Attach(m_form);
  setObjectName("CZpPovrchForm");
  AddEdit(IDC_ZP_FROM, 0, ZP_COL_FROM);
  for (const auto& input : kNumberInputs) AddEdit(input.id, 0, input.column);
  ::SetComboItems(AddCombo(IDC_ZP_LINE, false, 0, ZP_COL_LINE), CZpPovrchForm::LineInputItems());
  // The line edit exists only because this combo is created editable. The limit counts characters
  // of the edit, not UTF-8 bytes.
  AddCombo(IDC_ZP_TEXT, true, 0, ZP_COL_TEXT)->lineEdit()->setMaxLength(158);
  AddFlagButton(IDC_ZP_FLAG, 0, ZP_COL_FLAG);
  ::SetComboItems(AddCombo(IDC_ZP_HATCH, false, 0, ZP_COL_HATCH), CZpPovrchForm::HatchItems());
  AddButton(IDC_ZP_INSERT, "Vložit", 0, ZP_COL_DELETE, [this] { m_form.OnAdd(); });
  // The surfaces panel's entries: one fills start, end and description.
  m_grid->addWidget(new QLabel(QString::fromUtf8("nabídka panelu Povrchy:"), this), 1, ZP_COL_LINE);
  QComboBox* offer = AddCombo(IDC_ZP_SURFACES, false, 1, ZP_COL_TEXT);
  // The activated signal comes only from a choice by the user, also when the same entry is chosen
  // again; filling the list from code does not overwrite the row.
  connect(offer, qOverload<int>(&QComboBox::activated), this, [this](int entry) { m_form.OnTakeSurface(entry); });
  AddCatalogueButton(IDC_ZP_TXT, 2, ZP_COL_TEXT);
  AddButton(IDC_ZP_FLAG_ALL, "pro vše", 2, ZP_COL_FLAG, [this] { m_form.OnSetFlagForAll(); });
  FinishPanelLayout(IDC_ZP_EYE, IDC_ZP_EYE_HELP);
}

// Called here because m_form is destroyed as soon as this body ends.
CZpPovrchFormView::~CZpPovrchFormView() { OnDestroy(); }

bool CZpPovrchFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form.m_stationInput = platform::S(Edit(IDC_ZP_FROM)->text());
    for (const auto& input : kNumberInputs) m_form.*input.member = platform::S(Edit(input.id)->text());
    m_form.m_text = platform::S(Combo(IDC_ZP_TEXT)->currentText());
    // A combo without a selection reports -1; the form then gets 0, the first item, and never a
    // negative index.
    m_form.m_line = std::max(Combo(IDC_ZP_LINE)->currentIndex(), 0);
    m_form.m_hatch = std::max(Combo(IDC_ZP_HATCH)->currentIndex(), 0);
    m_form.m_flag = Flag(IDC_ZP_FLAG);
  } else {
    SetEditText(Edit(IDC_ZP_FROM), m_form.m_stationInput);
    for (const auto& input : kNumberInputs) SetEditText(Edit(input.id), m_form.*input.member);
    Combo(IDC_ZP_TEXT)->setEditText(platform::Q(m_form.m_text));
    // An index the list does not have leaves the combo without a selection, which the next save
    // turns into 0.
    Combo(IDC_ZP_LINE)->setCurrentIndex(m_form.m_line);
    Combo(IDC_ZP_HATCH)->setCurrentIndex(m_form.m_hatch);
    SetFlag(IDC_ZP_FLAG, m_form.m_flag);
  }
  return true;
}
