/*
 * Builds the flows panel on the shared point panel view, which supplies the list and the grid, and
 * adds a small dialog of roughness presets. The panel's buttons call m_form, and ExchangeControls
 * carries two texts and two flags between the controls and the form. In the dialog, a click passes
 * the preset's id to the data object and closes the window. The install function makes this dialog
 * the runner of CDrsnostDlg, so the presets can be asked for without naming the window class.
 */
#include "panels/objects/gui/PrutokyFormView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/PanelHelpers.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// The table is static because the base class constructor builds the list from it before any member
// of this object exists.
const std::vector<std::pair<const char*, int>> CPrutokyFormView::kColumns = {
    {"šachta", 80},
    {"staničení [m]", 78},
    {"kapacitní\nprůtok\n[l/s]", 70},
    {"kapacitní\nrychlost\n[m/s]", 70},
    {"skutečný\nprůtok\n[l/s]", 70},
    {"skutečná\nrychlost\n[m/s]", 70},
    {"provozní\ndrsnost\n[mm]", 70},
    {"neprovádět\nautomatický\nvýpočet", 84},
    {"popis\ndo\ntabulky", 60},
    {"oko\n<O>", 44},
};

CPrutokyFormView::CPrutokyFormView(QWidget* parent)
    : CPointPanelView(SLOT_PRUTOKY, &theApp.m_windowState.m_placePrutoky.rect, kColumns, parent) {
  SetLogic(&m_form);
  m_form.SetHost(this);
  setObjectName("CPrutokyForm");
  // The flow under its column, the roughness under its own, the switches under theirs.
  AddEdit(IDC_PRUTOKY_FLOW, 0, 0);
  AddButton(IDC_PRUTOKY_FLOW_ALL, "vše", 0, 1, [this] { m_form.OnSetFlowForAll(); });
  AddButton(IDC_PRUTOKY_FLOW_RANGE, "od-do", 0, 2, [this] { m_form.OnSetFlowForRange(); });
  AddEdit(IDC_PRUTOKY_ROUGHNESS, 1, 0);
  AddButton(IDC_PRUTOKY_ROUGHNESS_PICK, "...", 1, 3, [this] { m_form.OnPickRoughness(); });
  AddButton(IDC_PRUTOKY_ROUGHNESS_ALL, "vše", 1, 1, [this] { m_form.OnSetRoughnessForAll(); });
  AddButton(IDC_PRUTOKY_ROUGHNESS_RANGE, "od-do", 1, 2, [this] { m_form.OnSetRoughnessForRange(); });
  // The flag button makes no call to m_form; its state gets there when ExchangeControls saves.
  AddFlagButton(IDC_PRUTOKY_NO_AUTO_FLAG, 0, 4);
  AddButton(IDC_PRUTOKY_NO_AUTO_ALL, "pro vše", 0, 5, [this] { m_form.OnSetNoAutoForAll(); });
  AddFlagButton(IDC_PRUTOKY_TEXT_FLAG, 1, 4);
  AddButton(IDC_PRUTOKY_TEXT_ALL, "pro vše", 1, 5, [this] { m_form.OnSetTextToTableForAll(); });
  AddButton(IDC_PRUTOKY_EXPORT, "export XLS", 0, 6, [this] { m_form.OnExportXls(); });
  // The warning label: red, shown only with a warning.
  m_warning = new QLabel(this);
  QPalette palette = m_warning->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  m_warning->setPalette(palette);
  m_warning->setVisible(false);
  // The label covers columns 0 to 7, one more than the export button in column 6 needs, so
  // FinishLayout puts its stretch in column 8.
  m_grid->addWidget(m_warning, 2, 0, 1, 8);
  RegisterControl(IDC_PRUTOKY_WARNING, m_warning);
  // The switch's value for "pro vše" starts pressed.
  SetFlag(IDC_PRUTOKY_NO_AUTO_FLAG, true);
  FinishLayout();
}

// Called here because m_form is destroyed before the base class destructor begins.
CPrutokyFormView::~CPrutokyFormView() { OnDestroy(); }

void CPrutokyFormView::ShowWarning(const std::string& text) {
  m_warning->setText(Q(text));
  // An empty text hides the label, so passing one is the way to withdraw a warning.
  m_warning->setVisible(!text.empty());
}

bool CPrutokyFormView::ExchangeControls(bool save) {
  if (save) {
    m_form.m_flow = S(Edit(IDC_PRUTOKY_FLOW)->text());
    m_form.m_roughness = S(Edit(IDC_PRUTOKY_ROUGHNESS)->text());
    m_form.m_noAutoForAll = Flag(IDC_PRUTOKY_NO_AUTO_FLAG);
    m_form.m_textForAll = Flag(IDC_PRUTOKY_TEXT_FLAG);
  } else {
    SetEditText(Edit(IDC_PRUTOKY_FLOW), m_form.m_flow);
    SetEditText(Edit(IDC_PRUTOKY_ROUGHNESS), m_form.m_roughness);
    SetFlag(IDC_PRUTOKY_NO_AUTO_FLAG, m_form.m_noAutoForAll);
    SetFlag(IDC_PRUTOKY_TEXT_FLAG, m_form.m_textForAll);
  }
  return true;
}

// ---------------------------------------------------------------- roughness presets

CDrsnostDlgWnd::CDrsnostDlgWnd(CDrsnostDlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
  setWindowTitle(QString::fromUtf8("Provozní drsnost [mm]"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  for (const auto& preset : CDrsnostDlg::kPresets) {
    auto* b = new QPushButton(QString::fromUtf8(preset.caption), this);
    b->setAutoDefault(false);
    top->addWidget(b);
    // The buttons are kept in the order of kPresets, and PresetButton relies on both having the
    // same index.
    m_buttons.push_back(b);
    // The id is copied into the lambda, because the click comes after the loop variable is gone.
    connect(b, &QPushButton::clicked, this, [this, id = preset.button] {
      // The choice is stored before accept() ends the dialog, so the caller finds it in the data
      // when exec returns.
      m_data.OnPreset(id);
      accept();
    });
  }
  CentreOver(this, theApp.m_pPrutokyPanel);
}

QPushButton* CDrsnostDlgWnd::PresetButton(int button) const {
  for (std::size_t i = 0; i < CDrsnostDlg::kPresets.size(); ++i)
    if (CDrsnostDlg::kPresets[i].button == button) return m_buttons[i];
  // An id that belongs to no preset gives null.
  return nullptr;
}

void InstallRoughnessWindows() {
  ModalRunner<CDrsnostDlg>::run = [](CDrsnostDlg& data) {
    CDrsnostDlgWnd dlg(data, WidgetOf(theApp.m_pMainFrame));
    // True comes only from a preset click; closing the window in another way gives false, with no
    // preset passed to the data.
    return dlg.exec() == QDialog::Accepted;
  };
  InstallRoughnessCell();
}
