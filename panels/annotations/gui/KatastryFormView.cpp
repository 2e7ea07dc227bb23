/*
 * Serves three panels with one window class: the band of the logic passed in supplies the window
 * slot, the stored placement, the text column's caption and the object name. The view owns that
 * logic, calls it from the buttons and exchanges the text and flag with it. Through the
 * ButtonCaptionHost methods a button's caption can be read and changed by control id.
 */
#include "panels/annotations/gui/KatastryFormView.h"

#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QPushButton>

#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

namespace {

// Just the second column depends on the band; the other captions and the widths are fixed.
CAnnotationPanelView::Columns ColumnsOf(const StationBand& band) {
  return {{"staničení\n[m]", 78}, {band.textCaption, 260}, {"popis\ndo\ntabulky", 60},
          {"přidat\nnahradit\nvyjmout", 70}, {"oko\n<O>", 44}};
}

}  // namespace

// Base classes are initialised before members, so form is still filled while the base reads its
// band, and is moved into m_form afterwards. Inside the body form is empty and m_form has to be
// used.
CKatastryFormView::CKatastryFormView(std::unique_ptr<CKatastryForm> form, QWidget* parent)
    : CAnnotationPanelView(form->Band().slot, &(theApp.m_windowState.*form->Band().placement).rect,
                           ColumnsOf(form->Band()), parent),
      m_form(std::move(form)) {
  Attach(*m_form);
  setObjectName(m_form->Band().catalogue);
  AddEdit(IDC_KATASTRY_STATION, 0, 0);
  AddCombo(IDC_KATASTRY_TEXT, true, 0, 1);
  AddFlagButton(IDC_KATASTRY_FLAG, 0, 2);
  AddButton(IDC_KATASTRY_ADD, "přidat", 0, 3, [this] { m_form->OnAdd(); });
  AddButton(IDC_KATASTRY_FLAG_ALL, "pro vše", 1, 2, [this] { m_form->OnSetFlagForAll(); });
  AddCatalogueButton(IDC_KATASTRY_TXT, 1, 1);
  AddButton(IDC_KATASTRY_EXPORT, "export XLS", 1, 3, [this] { m_form->OnExportXls(); });
  auto* label = new QLabel(QString::fromUtf8("Přidat poslední staničení trasy"), this);
  m_grid->addWidget(label, 2, 1);
  RegisterControl(1158, label);
  // "0.000" is the starting caption, which SetButtonCaption can replace later.
  AddButton(IDC_KATASTRY_ROUTE_END, "0.000", 2, 0, [this] { m_form->OnAddLastRouteStation(); });
  FinishPanelLayout();
}

CKatastryFormView::~CKatastryFormView() { OnDestroy(); }

// An id without a button is ignored here, and ButtonCaption answers it with an empty string.
void CKatastryFormView::SetButtonCaption(int id, const std::string& caption) {
  if (QPushButton* b = Button(id)) b->setText(platform::Q(caption));
}

std::string CKatastryFormView::ButtonCaption(int id) const {
  const QPushButton* b = Button(id);
  return b ? platform::S(b->text()) : std::string();
}

bool CKatastryFormView::ExchangePanelControls(bool save) {
  if (save) {
    m_form->m_text = platform::S(Combo(IDC_KATASTRY_TEXT)->currentText());
    m_form->m_flag = Flag(IDC_KATASTRY_FLAG);
  } else {
    // Works on the edit line, so a text missing from the offered list is shown too.
    Combo(IDC_KATASTRY_TEXT)->setEditText(platform::Q(m_form->m_text));
    SetFlag(IDC_KATASTRY_FLAG, m_form->m_flag);
  }
  return true;
}
