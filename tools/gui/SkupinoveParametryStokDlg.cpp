/*
 * Builds the window that sets parameters for many sewers at once: a ticked list of sewers beside
 * three tabs of parameter groups, with buttons to apply them or to save and load a template.
 * Controls are found by numeric ids, in the window's own registry or on a page, and the pages bind
 * them to members of the logic object. UpdateData() moves all values in either direction. When the
 * user edits a group, OnGroupChanged() lets the logic update the "apply" ticks. The logic reaches
 * the window through the host pointer, set at the end of construction and cleared on destruction.
 */
#include "tools/gui/SkupinoveParametryStokDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/CommandIds.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/PanelHelpers.h"
#include "app/gui/SettingsSheetDlg.h"
#include "platform/gui/QtHost.h"

using platform::Q;

namespace {

const char* const kApplyCaption = "Použít pro vybrané stoky";
const char* const kApplyCaptionShort = "Použít pro vyb. stoky";
// The order matters: BuildEditPage() pairs these captions by position with four consecutive radio
// ids.
const std::vector<const char*> kDepthLines = {"Od původního terénu", "Od hrubých terénních úprav",
                                              "Od upraveného terénu", "Od nejnižší linie"};

// Turns the scale values into list entries, for example 500 into "500", because the scale boxes
// are filled with text.
std::vector<std::string> Numbers(const std::vector<int>& values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

// A group frame of a page, registered under its id, holding the controls one under another.
QVBoxLayout* Group(SettingsPageWidget* page, int id, const char* caption, int row, int column) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), page);
  page->Name(box, id);
  page->Grid()->addWidget(box, row, column, Qt::AlignTop);
  return new QVBoxLayout(box);
}

}  // namespace

CSkupinoveParametryStokDlg::CSkupinoveParametryStokDlg(CSkupinoveParametryStok& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_controls(this) {
  setWindowTitle(QString::fromUtf8("Skupinové zadání parametrů stok"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* top = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  top->addLayout(body);

  // The sewers.
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  left->addWidget(new QLabel(QString::fromUtf8("Seznam stok"), this));
  m_sewers = new QListWidget(this);
  m_sewers->setObjectName("1120");
  // Registered under its number so that Control(1120) finds the list although it belongs to no
  // page.
  m_controls.Register(1120, m_sewers);
  for (const auto& [name, index] : m_data.m_sewerList) {
    auto* item = new QListWidgetItem(Q(name), m_sewers);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows no check box until it has a check state. The actual ticks come from
    // m_ticked in the UpdateData() call that ends the constructor.
    item->setCheckState(Qt::Unchecked);
  }
  left->addWidget(m_sewers);
  auto* pick = new QHBoxLayout;
  left->addLayout(pick);
  QPushButton* all = m_controls.NewButton(1010, "Vybrat vše");
  QPushButton* none = m_controls.NewButton(1011, "Zrušit výběr");
  pick->addWidget(all);
  pick->addWidget(none);
  connect(all, &QPushButton::clicked, this, [this] { m_data.OnSelectAll(); });
  connect(none, &QPushButton::clicked, this, [this] { m_data.OnSelectNone(); });

  // The groups on three tabs.
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName("1006");
  m_controls.Register(1006, m_tabs);
  body->addWidget(m_tabs, 1);
  // The order of these calls is the order of the tabs and also of m_pages, which Control()
  // searches from the front.
  BuildScalePage();
  BuildEditPage();
  BuildSwitchPage();

  // What is done with them.
  auto* row = new QHBoxLayout;
  top->addLayout(row);
  QPushButton* apply = m_controls.NewButton(1032, "Nastavit společné parametry vybraných stok");
  QPushButton* save = m_controls.NewButton(1041, "Uložit šablonu");
  QPushButton* load = m_controls.NewButton(1042, "Načíst šablonu");
  QPushButton* close = m_controls.NewButton(2, "Zavřít");
  for (QPushButton* b : {apply, save, load}) row->addWidget(b);
  row->addStretch(1);
  row->addWidget(close);
  connect(apply, &QPushButton::clicked, this, [this] { m_data.OnApplyToSelected(); });
  connect(save, &QPushButton::clicked, this, [this] { m_data.OnSaveTemplate(); });
  connect(load, &QPushButton::clicked, this, [this] { m_data.OnLoadTemplate(); });
  // Closing with this button is a reject, even if parameters were applied or a template was loaded
  // before.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // The logic learns of the window only now, when the list, the pages and the buttons exist and
  // can answer a call. The values are shown after that.
  m_data.SetHost(this);
  UpdateData(false);
}

// The logic object outlives the window, so its host pointer is cleared before the controls are
// destroyed.
CSkupinoveParametryStokDlg::~CSkupinoveParametryStokDlg() { m_data.SetHost(nullptr); }

SettingsPageWidget* CSkupinoveParametryStokDlg::NewPage(const char* caption) {
  auto* page = new SettingsPageWidget(m_tabs);
  m_tabs->addTab(page, QString::fromUtf8(caption));
  // The tab widget owns the page; m_pages just refers to it, so that values and ids can be looked
  // up across the tabs.
  m_pages.push_back(page);
  return page;
}

void CSkupinoveParametryStokDlg::BuildScalePage() {
  SettingsPageWidget* page = NewPage("Měřítka");
  QVBoxLayout* group = Group(page, 1033, "Měřítko 1 : X / Y", 0, 0);
  group->addWidget(page->Check(1077, kApplyCaption, m_data.m_apply[GROUP_SCALE]));
  auto* scales = new QHBoxLayout;
  group->addLayout(scales);
  QComboBox* x = page->EditCombo(1026, Numbers(CParamP1::HorizontalScales()), m_data.m_scaleX);
  QComboBox* y = page->EditCombo(1027, Numbers(CParamP1::VerticalScales()), m_data.m_scaleY);
  scales->addWidget(x);
  scales->addWidget(new QLabel("/", page));
  scales->addWidget(y);
  // A choice of an entry ticks the group; typing alone does not.
  connect(x, &QComboBox::activated, this, [this] { OnGroupChanged(1026); });
  connect(y, &QComboBox::activated, this, [this] { OnGroupChanged(1027); });
}

void CSkupinoveParametryStokDlg::BuildEditPage() {
  SettingsPageWidget* page = NewPage("Úprava");
  // The two depth groups differ only in ids, caption, bound member and group number, so one loop
  // builds both from this table, side by side in row 0.
  const struct {
    int frame, apply, firstRadio;
    const char* caption;
    int* member;
    GroupParamGroup group;
  } depths[] = {{2006, 1078, 1300, "Výpočet hloubky výkopu", &m_data.m_trenchDepthRef, GROUP_TRENCH},
                {1034, 1079, 1304, "Výpočet hloubky dna potrubí", &m_data.m_pipeDepthRef, GROUP_PIPE}};
  int column = 0;
  for (const auto& d : depths) {
    QVBoxLayout* group = Group(page, d.frame, d.caption, 0, column++);
    group->addWidget(page->Check(d.apply, kApplyCaption, m_data.m_apply[d.group]));
    // The ids run on from the first one: 1300 to 1303 for the trench depth and 1304 to 1307 for
    // the pipe depth. The ranges touch, so a fifth choice in the first group would collide with
    // the second.
    const std::vector<int> ids{d.firstRadio, d.firstRadio + 1, d.firstRadio + 2, d.firstRadio + 3};
    for (QAbstractButton* radio : page->Radios(ids, kDepthLines, *d.member)->buttons()) {
      group->addWidget(radio);
      // The id is read back from the object name, so that name has to be the number as text;
      // anything else would convert to 0.
      const int id = radio->objectName().toInt();
      connect(radio, &QAbstractButton::clicked, this, [this, id] { OnGroupChanged(id); });
    }
  }
  QVBoxLayout* group = Group(page, 1035, "Srovnávací rovina", 1, 0);
  group->addWidget(page->Check(1080, kApplyCaption, m_data.m_apply[GROUP_DATUM]));
  auto* grid = new QGridLayout;
  group->addLayout(grid);
  const struct {
    int label, edit;
    const char* caption;
    std::string* member;
  } fields[] = {{1038, 1065, "Odskok\t(15)", &m_data.m_datumStep}, {1039, 1066, "Rozptyl\t(5)", &m_data.m_lineSpread}};
  int r = 0;
  for (const auto& f : fields) {
    auto* label = new QLabel(QString::fromUtf8(f.caption), page);
    page->Name(label, f.label);
    QLineEdit* edit = page->Edit(f.edit, *f.member);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r++, 1);
    const int id = f.edit;
    // The textEdited signal reports typing but not setText(), so filling the field from the logic
    // does not count as a change of the group.
    connect(edit, &QLineEdit::textEdited, this, [this, id] { OnGroupChanged(id); });
  }
}

void CSkupinoveParametryStokDlg::BuildSwitchPage() {
  SettingsPageWidget* page = NewPage("Kóty, tabulky");
  const auto& switches = GroupParamSwitches();
  QVBoxLayout* levels = Group(page, 1036, "Kóty a legenda", 0, 0);
  QVBoxLayout* tables = Group(page, 1037, "Tabulky", 0, 1);
  levels->addWidget(page->Check(1081, kApplyCaptionShort, m_data.m_apply[GROUP_LEVELS]));
  tables->addWidget(page->Check(1082, kApplyCaptionShort, m_data.m_apply[GROUP_TABLES]));
  // One index serves both the switch table and m_switches, so the two have to keep the same order.
  // Entries below kLevelSwitchCount go to the levels group and the rest to the tables group, which
  // means the level switches must come first in the table.
  for (std::size_t s = 0; s < switches.size(); ++s) {
    QCheckBox* check = page->Check(switches[s].control, switches[s].caption, m_data.m_switches[s]);
    (s < kLevelSwitchCount ? levels : tables)->addWidget(check);
    const int id = switches[s].control;
    connect(check, &QCheckBox::clicked, this, [this, id] { OnGroupChanged(id); });
  }
}

// Exchanges the "apply" ticks alone, not the parameter fields, so a number still being typed is
// left as it is.
void CSkupinoveParametryStokDlg::OnGroupChanged(int control) {
  // The ticks are read from the screen first, because the user may have changed one since the last
  // exchange and the loop at the end would put the old state back. The boxes need consecutive ids
  // in the order of the group numbers; they are created as 1077 to 1082.
  for (int g = 0; g < kGroupCount; ++g)
    m_data.m_apply[static_cast<std::size_t>(g)] = Get<QCheckBox>(kApplyBoxFirst + g)->isChecked() ? 1 : 0;
  m_data.OnGroupChanged(control);
  // Calling setChecked() does not emit clicked, so showing the ticks cannot start this handler
  // again.
  for (int g = 0; g < kGroupCount; ++g)
    Get<QCheckBox>(kApplyBoxFirst + g)->setChecked(m_data.m_apply[static_cast<std::size_t>(g)] != 0);
}

// With true the controls are read into the logic, with false they are filled from it. The pages
// handle their own bindings, and the sewer ticks are handled here.
void CSkupinoveParametryStokDlg::UpdateData(bool save) {
  for (SettingsPageWidget* page : m_pages) page->UpdateData(save);
  // The shorter length limits the loop, so neither the list nor m_ticked is read past its end: 5
  // rows and 3 flags give 3 passes.
  const int count = std::min(m_sewers->count(), static_cast<int>(m_data.m_ticked.size()));
  for (int i = 0; i < count; ++i) {
    QListWidgetItem* item = m_sewers->item(i);
    int& ticked = m_data.m_ticked[static_cast<std::size_t>(i)];
    if (save) ticked = item->checkState() == Qt::Checked ? 1 : 0;
    else item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

// Looks in the window's own controls first and then page by page, and returns null for an unknown
// id. The first match wins, so an id used twice would hide the later control.
QWidget* CSkupinoveParametryStokDlg::Control(int id) const {
  if (QWidget* w = m_controls.Control(id)) return w;
  for (SettingsPageWidget* page : m_pages)
    if (QWidget* w = page->Control(id)) return w;
  return nullptr;
}

void CSkupinoveParametryStokDlg::FocusControl(int id) {
  for (SettingsPageWidget* page : m_pages) {
    if (!page->Control(id)) continue;
    // The tab is brought forward before the focus is set, because a control on a hidden page
    // cannot take it visibly. Ids that are on no page, such as the sewer list, are ignored.
    m_tabs->setCurrentWidget(page);
    page->FocusControl(id);
  }
}

void CSkupinoveParametryStokDlg::BringToTop() {
  raise();
  // Raising changes the stacking order alone; activating is what asks for the keyboard focus.
  activateWindow();
}

void InstallGroupParamsWindow(CMainFrame& frame) {
  ModalRunner<CSkupinoveParametryStok>::run = [](CSkupinoveParametryStok& data) {
    // Runs before the constructor, which copies the sewer list and binds the pages to the members.
    data.OnInitDialog();
    CSkupinoveParametryStokDlg dlg(data, WidgetOf(theApp.m_pMainFrame));
    return dlg.exec() == QDialog::Accepted;
  };
  frame.Commands().Add(ID_SKUPINOVE_PARAM_STOK, [] { OnSkupinoveParamStok(); });
}
