#include "app/gui/SettingsSheetDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ZelvarApp.h"
#include "app/gui/SpinButtons.h"
#include "platform/Host.h"
#include "platform/gui/QtHost.h"

using platform::Q;
using platform::S;

// ---------------------------------------------------------------- a page's window

SettingsPageWidget::SettingsPageWidget(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
  m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void SettingsPageWidget::UpdateData(bool save) {
  for (auto& binding : m_bindings) binding(save);
  if (!save && m_afterShow) m_afterShow();
}

void SettingsPageWidget::FocusControl(int id) {
  QWidget* w = Control(id);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

QWidget* SettingsPageWidget::Control(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void SettingsPageWidget::Name(QWidget* control, int id) {
  control->setObjectName(QString::number(id));
  m_controls[id] = control;
}

QLineEdit* SettingsPageWidget::Edit(int id, std::string& member) {
  auto* edit = new QLineEdit(this);
  Name(edit, id);
  m_bindings.push_back([edit, &member](bool save) {
    if (save) member = S(edit->text());
    else edit->setText(Q(member));
  });
  return edit;
}

QCheckBox* SettingsPageWidget::Check(int id, const char* caption, int& member) {
  auto* check = new QCheckBox(QString::fromUtf8(caption), this);
  Name(check, id);
  m_bindings.push_back([check, &member](bool save) {
    if (save) member = check->isChecked() ? 1 : 0;
    else check->setChecked(member != 0);
  });
  return check;
}

QButtonGroup* SettingsPageWidget::Radios(const std::vector<int>& ids, const std::vector<const char*>& captions,
                                         int& member) {
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto* radio = new QRadioButton(i < captions.size() ? QString::fromUtf8(captions[i]) : QString(), this);
    Name(radio, ids[i]);
    group->addButton(radio, static_cast<int>(i));
  }
  m_bindings.push_back([group, &member](bool save) {
    if (save) {
      member = std::max(0, group->checkedId());
    } else if (QAbstractButton* b = group->button(member)) {
      b->setChecked(true);
    }
  });
  return group;
}

QComboBox* SettingsPageWidget::EditCombo(int id, const std::vector<std::string>& items, std::string& member) {
  auto* combo = new QComboBox(this);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const auto& item : items) combo->addItem(Q(item));
  Name(combo, id);
  m_bindings.push_back([combo, &member](bool save) {
    if (save) member = S(combo->currentText());
    else combo->setEditText(Q(member));
  });
  return combo;
}

QComboBox* SettingsPageWidget::DropList(int id, const std::vector<std::string>& items, int& member) {
  auto* combo = new QComboBox(this);
  for (const auto& item : items) combo->addItem(Q(item));
  Name(combo, id);
  m_bindings.push_back([combo, &member](bool save) {
    if (save) member = combo->currentIndex();
    else combo->setCurrentIndex(member);
  });
  return combo;
}

// ---------------------------------------------------------------- pictures

namespace {

QIcon Swatch(QColor colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  painter.drawRect(0, 0, 15, 15);
  return QIcon(pixmap);
}

// The nine line types: dash and gap lengths in pixels, repeated (an empty pattern is solid).
QIcon LineTypePicture(int type) {
  static const std::vector<std::vector<int>> patterns = {
      {},                                   // solid
      {16, 3, 16, 3, 1, 3},                 // long dash, long dash, dot
      {16, 3, 5, 3},                        // long dash, short dash
      {16, 3, 1, 3},                        // long dash, dot
      {16, 4},                              // long dashes
      {16, 3, 1, 3, 1, 3},                  // long dash, two dots
      {1, 3},                               // dots
      {8, 4},                               // medium dashes
      {16, 3, 4, 3, 4, 3},                  // long dash, two short dashes
  };
  QPixmap pixmap(96, 12);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::black, 2));
  const auto& p = patterns[static_cast<std::size_t>(type)];
  if (p.empty()) {
    painter.drawLine(2, 6, 94, 6);
  } else {
    int x = 2;
    for (std::size_t i = 0; x < 94; i = (i + 2) % p.size()) {
      painter.drawLine(x, 6, std::min(94, x + p[i]), 6);
      x += p[i] + p[i + 1];
    }
  }
  return QIcon(pixmap);
}

QLabel* Label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// Controls of a page framed in a group box, side by side or one under another.
QGroupBox* Boxed(SettingsPageWidget* page, const char* caption, const std::vector<QWidget*>& controls,
                 bool vertical = false) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), page);
  QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
  for (QWidget* c : controls) {
    c->setParent(box);
    layout->addWidget(c);
  }
  return box;
}

std::vector<QWidget*> Buttons(QButtonGroup* group) {
  std::vector<QWidget*> out;
  for (QAbstractButton* b : group->buttons()) out.push_back(b);
  return out;
}

// An edit with its up-down arrows, in one row.
QWidget* WithSpinner(QWidget* parent, QLineEdit* edit, SpinButtons* spin) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  edit->setParent(box);
  spin->setParent(box);
  row->addWidget(edit);
  row->addWidget(spin);
  return box;
}

std::vector<std::string> Numbers(const std::vector<int>& values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

// ---------------------------------------------------------------- the pages

void BuildP1(SettingsPageWidget* w, CParamP1& p) {
  auto* g = w->Grid();
  g->addWidget(Label(w, "Vodorovné měřítko 1 :"), 0, 0);
  g->addWidget(w->EditCombo(1026, Numbers(CParamP1::HorizontalScales()), p.m_scaleH), 0, 1);
  g->addWidget(Label(w, "Svislé měřítko 1 :"), 1, 0);
  g->addWidget(w->EditCombo(1027, Numbers(CParamP1::VerticalScales()), p.m_scaleV), 1, 1);
}

void BuildP2(SettingsPageWidget* w, CParamP2& p) {
  auto* g = w->Grid();
  const std::vector<const char*> lines = {"Od původního terénu", "Od hrubých terénních úprav", "Od upraveného terénu",
                                          "Od nejnižší linie"};
  g->addWidget(Boxed(w, "Výpočet hloubky výkopu", Buttons(w->Radios({1300, 1301, 1302, 1303}, lines, p.m_trenchDepthRef)),
                     true),
               0, 0, 1, 2);
  auto* stepSpin = new SpinButtons;
  auto* spreadSpin = new SpinButtons;
  stepSpin->setObjectName("1069");
  spreadSpin->setObjectName("1070");
  g->addWidget(Label(w, "Odskok\n(15)"), 1, 0);
  g->addWidget(WithSpinner(w, w->Edit(1065, p.m_datumStep), stepSpin), 1, 1);
  g->addWidget(Label(w, "Rozptyl\n(5)"), 2, 0);
  g->addWidget(WithSpinner(w, w->Edit(1066, p.m_lineSpread), spreadSpin), 2, 1);
  w->Name(stepSpin, 1069);
  w->Name(spreadSpin, 1070);
  QObject::connect(stepSpin, &SpinButtons::stepped, w, [&p](int step) { p.OnSpin(1069, step); });
  QObject::connect(spreadSpin, &SpinButtons::stepped, w, [&p](int step) { p.OnSpin(1070, step); });
  g->addWidget(Boxed(w, "Výpočet hloubky dna potrubí", Buttons(w->Radios({1304, 1305, 1306, 1307}, lines, p.m_pipeDepthRef)),
                     true),
               3, 0, 1, 2);
}

void BuildP3(SettingsPageWidget* w, CParamP3& p) {
  const auto& switches = CParamP3::Switches();
  for (std::size_t i = 0; i < switches.size(); ++i)
    w->Grid()->addWidget(w->Check(switches[i].control, switches[i].caption, p.m_checks[i]), static_cast<int>(i % 9),
                         static_cast<int>(i / 9));
}

void BuildS1(SettingsPageWidget* w, CParamS1& p) {
  auto* g = w->Grid();
  QLineEdit* file = w->Edit(1067, p.m_fontFile);
  file->setMaxLength(79);
  auto* ttf = new QPushButton("TTF", w);
  auto* shx = new QPushButton("SHX", w);
  w->Name(ttf, 1052);
  w->Name(shx, 1053);
  QGroupBox* font = Boxed(w, "Výběr fontu", {file, ttf, shx});
  QObject::connect(ttf, &QPushButton::clicked, w, [&p] { p.OnButtonTtf(); });
  QObject::connect(shx, &QPushButton::clicked, w, [&p] { p.OnButtonShx(); });
  g->addWidget(font, 0, 0, 1, 2);
  const std::pair<int, const char*> heights[] = {
      {1000, "Nízké písmo"}, {1001, "Vysoké písmo"}, {1002, "Zúžení písma"}, {1003, "Písmo na 3D modelu"}};
  std::string* members[] = {&p.m_lowText, &p.m_tallText, &p.m_widthFactor, &p.m_text3d};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(Label(w, heights[i].second), i + 1, 0);
    g->addWidget(w->Edit(heights[i].first, *members[i]), i + 1, 1);
  }
}

// Radios of a page in a group box of their own.
void RadioGroup(SettingsPageWidget* w, int row, int column, const char* caption, const std::vector<int>& ids,
                const std::vector<const char*>& captions, int& member) {
  w->Grid()->addWidget(Boxed(w, caption, Buttons(w->Radios(ids, captions, member))), row, column, 1,
                       column == 0 ? 2 : 1);
}

void BuildS2(SettingsPageWidget* w, CParamS2& p) {
  auto* g = w->Grid();
  g->addWidget(w->Check(1025, "Uvést hodnotu úhlu odtok-vtok za názvem šachty", p.m_angleAfterName), 0, 0, 1, 2);
  g->addWidget(w->Check(1026, "Popisovat hlavní stoku", p.m_labelMainSewer), 1, 0, 1, 2);
  g->addWidget(Label(w, "Potrubí kreslit dvěma čarami od průměru [mm]"), 2, 0);
  g->addWidget(w->Edit(1063, p.m_twoLineFromDn), 2, 1);
  RadioGroup(w, 3, 0, "Svislé kóty na staničeních křížení", {1069, 1070},
             {"Pro křížení interpolovat pouze linii potrubí", "Pro křížení interpolovat všechny linie"},
             p.m_crossingAllLines);
  g->addWidget(w->Check(1027,
                        "Lokalizovat přípojky do podélného profilu\n(popis ve tvaru název-DN-km rodičovské stoky)",
                        p.m_placeConnections),
               4, 0, 1, 2);
  g->addWidget(w->Check(1080, "Ve výkrese skrýt objekty typu Přípojka", p.m_hideConnections), 5, 0, 1, 2);
  RadioGroup(w, 6, 0, "Přesnost spádu [‰]", {1071, 1072}, {"0,1", "0,01"}, p.m_slopeDecimals);
  RadioGroup(w, 7, 0, "Přesnost staničení [cm/dm]", {1073, 1074}, {"0,01", "0,1"}, p.m_stationDm);
  g->addWidget(Boxed(w, "Do svislých kót přidat",
                     {w->Check(1077, "Katastry", p.m_labelCadastre), w->Check(1078, "Povrchy", p.m_labelSurfaces),
                      w->Check(1079, "Parcely", p.m_labelParcels)}),
               8, 0, 1, 2);
  RadioGroup(w, 9, 0, "Stěnu potrubí kreslit", {1075, 1076}, {"Slabou čárou", "Silnou čárou"}, p.m_thickWall);
  RadioGroup(w, 10, 0, "Když se texty v tabulkách překrývají", {1130, 1131, 1132},
             {"Ponechat beze změny", "Výškově rozprostřít", "Zúžit písmo"}, p.m_textOverlap);
  g->addWidget(Boxed(w, "Výchozí poloha nadpisu nové stoky [T]",
                     {Label(w, "X"), w->Edit(1083, p.m_headingX), Label(w, "Y"), w->Edit(1091, p.m_headingY)}),
               11, 0, 1, 2);
}

void BuildS3(SettingsPageWidget* w, CParamS3& p) {
  auto* g = w->Grid();
  g->addWidget(Label(w, "Předvolená cesta k datovým souborům:"), 0, 0, 1, 2);
  g->addWidget(w->Edit(1001, p.m_projectFolder), 1, 0);
  auto* folder = new QPushButton("...", w);
  w->Name(folder, 1000);
  g->addWidget(folder, 1, 1);
  QObject::connect(folder, &QPushButton::clicked, w, [&p] { p.OnBrowseFolder(); });

  const std::vector<QWidget*> backgrounds = Buttons(w->Radios({1006, 1007, 1008}, {}, p.m_background));
  const QColor colours[] = {Qt::white, QColor(180, 180, 180), Qt::black};
  for (std::size_t i = 0; i < backgrounds.size(); ++i) qobject_cast<QAbstractButton*>(backgrounds[i])->setIcon(Swatch(colours[i]));
  g->addWidget(Boxed(w, "Pozadí výkresu", backgrounds), 2, 0, 1, 2);
  g->addWidget(w->Check(1106, "Ukládat záložní kopii datového souboru BAK", p.m_backupCopy), 3, 0, 1, 2);
  g->addWidget(Label(w, "Automaticky ukládat soubor každých ? [min]"), 4, 0);
  g->addWidget(w->DropList(1109, p.m_autosaveItems, p.m_autosaveItem), 4, 1);
  g->addWidget(Boxed(w, "Posun dna šachty, malý krok, velký krok",
                     {w->Edit(1119, p.m_stepSmall), w->Edit(1120, p.m_stepLarge), Label(w, "s klávesou <Shift>")}),
               5, 0, 1, 2);
  g->addWidget(w->Check(1124, "Otevírat pouze jeden datový panel\n(lze potlačit stisknutou klávesou Shift)",
                        p.m_singlePanel),
               6, 0, 1, 2);
  g->addWidget(w->Check(1125, "Automatická kontrola dat na styčných šachtách závislých stok", p.m_checkShared), 7, 0, 1,
               2);
  g->addWidget(Label(w, "limitní rychlost (m / s)"), 8, 0);
  g->addWidget(w->Edit(1121, p.m_limitVelocity), 8, 1);
  QCheckBox* update = w->Check(1126, "Zkontrolovat dostupnost aktualizace při startu programu", p.m_checkUpdate);
  g->addWidget(update, 9, 0, 1, 2);
  QObject::connect(update, &QCheckBox::clicked, w, [&p] { p.OnCheckUpdate(); });
  g->addWidget(w->Check(1107, "Používat datový soubor v exkluzivním režimu", p.m_exclusive), 10, 0, 1, 2);
  g->addWidget(w->Check(1127, "Hlavní menu programu rozvinuté", p.m_menuExpanded), 11, 0, 1, 2);
  g->addWidget(Label(w, "Velikost nástrojových panelů"), 12, 0);
  QComboBox* size = w->DropList(1002, CParamS3::ToolbarSizeItems(), p.m_toolbarSize);
  g->addWidget(size, 12, 1);
  QObject::connect(size, &QComboBox::activated, w, [&p] { p.OnToolbarSizeCloseUp(); });
  g->addWidget(Label(w, "Výběr souboru pro legendu výkresu"), 13, 0, 1, 2);
  g->addWidget(w->Edit(1003, p.m_legendFile), 14, 0);
  auto* legend = new QPushButton("...", w);
  w->Name(legend, 1004);
  g->addWidget(legend, 14, 1);
  QObject::connect(legend, &QPushButton::clicked, w, [&p] { p.OnBrowseLegend(); });
  g->addWidget(Boxed(w, "Měření", {Label(w, "Velikost výběrového terče"), w->Edit(1020, p.m_pickTarget)}), 15, 0, 1, 2);
}

void BuildS4(SettingsPageWidget* w, CParamS4& p) {
  auto* g = w->Grid();
  QButtonGroup* formats = w->Radios({1001, 1002, 1003}, {"A4 na výšku", "A3 na výšku", "Jiný formát"}, p.m_format);
  int row = 0;
  for (QAbstractButton* b : formats->buttons()) g->addWidget(b, row++, 0, 1, 2);
  g->addWidget(Label(w, "Výška výkresu [mm]"), row, 0);
  QLineEdit* height = w->Edit(1004, p.m_height);
  g->addWidget(height, row, 1);
  w->m_afterShow = [height, &p] { height->setReadOnly(p.HeightReadOnly()); };
  QObject::connect(formats, &QButtonGroup::idClicked, w, [&p](int id) { p.OnFormatRadio(id); });
}

void BuildS5(SettingsPageWidget* w, CParamS5& p) {
  auto* g = w->Grid();
  auto* list = new QListWidget(w);
  w->Name(list, 1008);
  for (const auto& name : p.m_layerNames) list->addItem(Q(name));
  g->addWidget(list, 0, 0, 3, 1);
  auto* colours = new QGroupBox(QString::fromUtf8("Barva"), w);
  auto* colourGrid = new QGridLayout(colours);
  std::vector<int> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(1010 + i);
  QButtonGroup* radios = w->Radios(ids, {}, p.m_colourRadio);
  for (int i = 0; i < 12; ++i) {
    QAbstractButton* b = radios->button(i);
    b->setParent(colours);
    int32_t r = 0, gr = 0, bl = 0;
    ColourIndexToRgb(CParamS5::kColourOfRadio[i], r, gr, bl);
    b->setIcon(Swatch(QColor(r, gr, bl)));
    colourGrid->addWidget(b, i / 4, i % 4);
  }
  g->addWidget(colours, 0, 1);
  auto* lineType = new QComboBox(w);
  lineType->setIconSize(QSize(96, 12));
  for (int t = 0; t < 9; ++t) lineType->addItem(LineTypePicture(t), QString());
  w->Name(lineType, 1022);
  g->addWidget(lineType, 1, 1);
  g->addWidget(w->Check(1082, "Výkres DWG černobíle", p.m_monochrome), 2, 1);
  w->m_afterShow = [list, lineType, &p] {
    list->setCurrentRow(p.m_layer);
    lineType->setCurrentIndex(p.m_lineType);
  };
  QObject::connect(list, &QListWidget::currentRowChanged, w, [&p](int row) { p.OnLayerSelChange(row); });
  QObject::connect(radios, &QButtonGroup::idClicked, w, [&p](int id) { p.OnColourRadio(id); });
  QObject::connect(lineType, &QComboBox::activated, w, [&p](int index) { p.OnLineTypeCloseUp(index); });
}

void BuildPage(SettingsPageWidget* w, CSettingsPage* page) {
  if (auto* p = dynamic_cast<CParamP1*>(page)) BuildP1(w, *p);
  else if (auto* p2 = dynamic_cast<CParamP2*>(page)) BuildP2(w, *p2);
  else if (auto* p3 = dynamic_cast<CParamP3*>(page)) BuildP3(w, *p3);
  else if (auto* s1 = dynamic_cast<CParamS1*>(page)) BuildS1(w, *s1);
  else if (auto* s2 = dynamic_cast<CParamS2*>(page)) BuildS2(w, *s2);
  else if (auto* s3 = dynamic_cast<CParamS3*>(page)) BuildS3(w, *s3);
  else if (auto* s4 = dynamic_cast<CParamS4*>(page)) BuildS4(w, *s4);
  else if (auto* s5 = dynamic_cast<CParamS5*>(page)) BuildS5(w, *s5);
}

}  // namespace

// ---------------------------------------------------------------- the sheet

CSettingsSheetDlg::CSettingsSheetDlg(CSettingsSheet& sheet, QWidget* parent) : QDialog(parent), m_sheet(sheet) {
  setWindowTitle(QString::fromUtf8(sheet.Title()));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  layout->addWidget(m_tabs);
  for (CSettingsPage* page : sheet.m_pages) {
    auto* w = new SettingsPageWidget(m_tabs);
    w->setObjectName(QString::number(page->DialogId()));
    BuildPage(w, page);
    m_pages.push_back(w);
    m_tabs->addTab(w, QString::fromUtf8(page->Caption()));
  }
  // "Ulož" one button pitch left of OK, as large as OK.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_save = new QPushButton(QString::fromUtf8("Ulož"), this);
  m_save->setObjectName("1400");
  m_ok = new QPushButton("OK", this);
  m_cancel = new QPushButton("Storno", this);
  m_apply = new QPushButton(QString::fromUtf8("Použít"), this);
  m_ok->setDefault(true);
  for (QPushButton* b : {m_save, m_ok, m_cancel, m_apply}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  m_ok->setDefault(true);
  layout->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &CSettingsSheetDlg::accept);
  connect(m_cancel, &QPushButton::clicked, this, &CSettingsSheetDlg::reject);
  connect(m_apply, &QPushButton::clicked, this, &CSettingsSheetDlg::OnApplyNow);
  connect(m_save, &QPushButton::clicked, this, &CSettingsSheetDlg::OnSaveDefaults);
  const int first = std::clamp(sheet.m_activePage, 0, static_cast<int>(m_pages.size()) - 1);
  m_tabs->setCurrentIndex(first);
  ShowPage(first);
  connect(m_tabs, &QTabWidget::currentChanged, this, &CSettingsSheetDlg::ShowPage);
}

CSettingsSheetDlg::~CSettingsSheetDlg() {
  for (CSettingsPage* page : m_sheet.m_pages) page->SetHost(nullptr);
}

SettingsPageWidget* CSettingsSheetDlg::Page(int index) const {
  return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void CSettingsSheetDlg::ShowPage(int index) {
  CSettingsPage* page = m_sheet.m_pages.at(static_cast<std::size_t>(index));
  if (page->HasWindow()) return;
  page->SetHost(m_pages[static_cast<std::size_t>(index)]);
  m_pages[static_cast<std::size_t>(index)]->UpdateData(false);
}

void CSettingsSheetDlg::accept() {
  m_sheet.m_activePage = m_tabs->currentIndex();
  if (!m_sheet.OnOK()) {
    m_tabs->setCurrentIndex(m_sheet.m_activePage);
    return;
  }
  m_sheet.m_activePage = m_tabs->currentIndex();
  QDialog::accept();
}

void CSettingsSheetDlg::OnApplyNow() {
  m_sheet.m_activePage = m_tabs->currentIndex();
  if (!m_sheet.ApplyShownPages()) m_tabs->setCurrentIndex(m_sheet.m_activePage);
}

void CSettingsSheetDlg::OnSaveDefaults() {
  m_sheet.m_activePage = m_tabs->currentIndex();
  m_sheet.OnSaveDefaults();
  if (m_sheet.m_activePage != m_tabs->currentIndex()) m_tabs->setCurrentIndex(m_sheet.m_activePage);
}

int RunSettingsSheet(CSettingsSheet& sheet, QWidget* parent) {
  CSettingsSheetDlg dialog(sheet, parent);
  return dialog.exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}
