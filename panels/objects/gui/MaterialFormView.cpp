/*
 * Builds the window of the materials panel and ties its controls to CMaterialForm, which holds the
 * logic. The push buttons call a handler of m_form or open the editor of a catalogue. Values
 * travel between the controls and the members of m_form through ExchangeControls, in the direction
 * its argument gives. The two catalogue editors are told to close together, by a message or when
 * the window goes.
 */
#include "panels/objects/gui/MaterialFormView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// A static member, because the base class takes the columns in its constructor, before the members
// of this object exist. The line breaks inside the captions make headings of several lines.
const std::vector<std::pair<const char*, int>> CMaterialFormView::kColumns = {
    {"šachta", 80},
    {"staničení [m]", 78},
    {"spád-délka\n[‰-m]", 90},
    {"sklon-délka\ndo\ntabulky", 72},
    {"průměr [mm]", 70},
    {"tloušťka\nstěny\n[mm]", 62},
    {"materiál potrubí", 140},
    {"materiál\ndo\ntabulky", 62},
    {"oko\n<O>", 44},
};

CMaterialFormView::CMaterialFormView(QWidget* parent)
    : CPointPanelView(SLOT_MATERIAL, &theApp.m_windowState.m_placeMaterial.rect, kColumns, parent) {
  // The logic is attached here and not in the initialiser list, since m_form is constructed only
  // after the base class. It comes before the controls, whose handlers call into m_form.
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CMaterialForm");
  AddFlagButton(IDC_MATERIAL_SLOPE_FLAG, 0, 0);
  AddButton(IDC_MATERIAL_SLOPE_ALL, "pro vše", 0, 1, [this] { m_form.OnSlopeFlagForAll(); });
  AddCombo(IDC_MATERIAL_DN, true, 1, 0);
  AddButton(IDC_MATERIAL_DN_ALL, "vše", 1, 1, [this] { m_form.OnDnForAll(); });
  AddButton(IDC_MATERIAL_DN_RANGE, "od-do", 1, 2, [this] { m_form.OnDnForRange(); });
  AddButton(IDC_MATERIAL_DN_TXT, "txt", 1, 3, [this] { m_dnCatalogue.Open(this, "dn.txt"); });
  AddEdit(IDC_MATERIAL_WALL, 2, 0);
  AddButton(IDC_MATERIAL_WALL_ALL, "pro vše", 2, 1, [this] { m_form.OnWallForAll(); });
  AddCombo(IDC_MATERIAL_MATERIAL, true, 0, 4);
  AddButton(IDC_MATERIAL_MATERIAL_ALL, "pro vše", 0, 5, [this] { m_form.OnMaterialForAll(); });
  AddButton(IDC_MATERIAL_MATERIAL_RANGE, "od - do", 0, 6, [this] { m_form.OnMaterialForRange(); });
  AddButton(IDC_MATERIAL_MATERIAL_TXT, "txt", 0, 7, [this] { m_materialCatalogue.Open(this, "material.txt"); });
  AddFlagButton(IDC_MATERIAL_MATERIAL_FLAG, 1, 4);
  AddButton(IDC_MATERIAL_FLAG_ALL, "pro vše", 1, 5, [this] { m_form.OnMaterialFlagForAll(); });
  AddButton(IDC_MATERIAL_EXPORT, "export XLS", 2, 7, [this] { m_form.OnExportXls(); });
  QComboBox* style = AddCombo(IDC_MATERIAL_LABEL_STYLE, false, 2, 5, 2);
  // An item's position is the value ExchangeControls keeps in m_labelStyle, so the order of
  // kLabelStyleItems carries meaning.
  for (const auto& item : CMaterialForm::kLabelStyleItems) style->addItem(Q(item));
  // Every choice in the list, the same one too, sets the sewer's style.
  connect(style, &QComboBox::activated, this, [this] { m_form.OnDnLabelStyleChosen(); });
  FinishLayout();
}

// Called here while m_form and the catalogue slots still exist. OnDestroy may have run before, so
// whatever it calls must bear a second call.
CMaterialFormView::~CMaterialFormView() { OnDestroy(); }

std::intptr_t CMaterialFormView::OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == UWM_EDITOR_CLOSING) {
    // Whichever editor says it closes, both go.
    m_dnCatalogue.OnEditorClosing();
    m_materialCatalogue.OnEditorClosing();
    return 0;
  }
  return CPointPanelView::OnMessage(message, wParam, lParam);
}

void CMaterialFormView::OnDestroy() {
  CPointPanelView::OnDestroy();
  m_dnCatalogue.OnEditorClosing();
  m_materialCatalogue.OnEditorClosing();
}

bool CMaterialFormView::ExchangeControls(bool save) {
  QLineEdit* wall = Edit(IDC_MATERIAL_WALL);
  if (save) {
    m_form.m_dnText = S(Combo(IDC_MATERIAL_DN)->currentText());
    m_form.m_materialText = S(Combo(IDC_MATERIAL_MATERIAL)->currentText());
    m_form.m_wallText = S(wall->text());
    m_form.m_materialFlagForAll = Flag(IDC_MATERIAL_MATERIAL_FLAG);
    m_form.m_slopeFlagForAll = Flag(IDC_MATERIAL_SLOPE_FLAG);
    // A combo with nothing selected reports -1, which is stored as the first style, 0.
    m_form.m_labelStyle = std::max(0, Combo(IDC_MATERIAL_LABEL_STYLE)->currentIndex());
  } else {
    // These two combos are editable, so a text that is not among their items is shown as well.
    Combo(IDC_MATERIAL_DN)->setEditText(Q(m_form.m_dnText));
    Combo(IDC_MATERIAL_MATERIAL)->setEditText(Q(m_form.m_materialText));
    SetEditText(wall, m_form.m_wallText);
    SetFlag(IDC_MATERIAL_MATERIAL_FLAG, m_form.m_materialFlagForAll);
    SetFlag(IDC_MATERIAL_SLOPE_FLAG, m_form.m_slopeFlagForAll);
    Combo(IDC_MATERIAL_LABEL_STYLE)->setCurrentIndex(m_form.m_labelStyle);
  }
  // No text is refused here: a wall thickness is passed on as typed, and checking it is left to
  // m_form.
  return true;
}
