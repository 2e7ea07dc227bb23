#include "app/MainFrameLogic.h"

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"

using platform::RibbonCategory;
using platform::RibbonItem;
using platform::RibbonItemKind;
using platform::RibbonPanel;
using platform::RibbonDesc;

namespace {

RibbonItem Button(CommandId id, const char* caption, bool large = true, const char* tooltip = "") {
  return RibbonItem{RibbonItemKind::Button, id, caption, tooltip, large, 0};
}
RibbonItem Check(CommandId id, const char* caption, bool large = false, const char* tooltip = "") {
  return RibbonItem{RibbonItemKind::CheckButton, id, caption, tooltip, large, 0};
}
RibbonItem Label(CommandId id, const char* caption) {
  return RibbonItem{RibbonItemKind::Label, id, caption, "", false, 0};
}
RibbonItem Separator() { return RibbonItem{RibbonItemKind::Separator, 0, "", "", false, 0}; }

const std::vector<PanelToggle>& Toggles() {
  static const std::vector<PanelToggle> toggles = {
      {ID_CHECK_SCHEMA, SLOT_SCHEMA, "Schéma", 0},
      {ID_CHECK_TRASA, SLOT_TRASA, "Trasa", 1},
      {ID_CHECK_SACHTY, SLOT_SACHTY, "Šachty", 2},
      {ID_CHECK_PRIPOJKY, SLOT_PRIPOJKY, "Přípojky", 3},
      {ID_CHECK_STOKY, SLOT_STOKY, "Napojené stoky", 4},
      {ID_CHECK_KATASTRY, SLOT_KATASTRY, "Katastry", 5},
      {ID_CHECK_PARCELY, SLOT_PARCELY, "Parcelní čísla", 6},
      {ID_CHECK_POVRCHY, SLOT_POVRCHY, "Povrchy", 7},
      {ID_CHECK_KRIZENI, SLOT_KRIZENI, "Křížení", 8},
      {ID_CHECK_NADRZE, SLOT_NADRZE, "Nádrže", 9},
      {ID_CHECK_CHRANICKY, SLOT_CHRANICKY, "Chráničky", 10},
      {ID_CHECK_MATERIAL, SLOT_MATERIAL, "Materiál", 11},
      {ID_CHECK_ULOZENI, SLOT_ULOZENI, "Uložení", 12},
      {ID_CHECK_PRUTOKY, SLOT_PRUTOKY, "Průtoky", 13},
      {ID_CHECK_KOTY_V, SLOT_KOTY_V, "Vodorovné kóty", 14},
      {ID_CHECK_KOTY_S, SLOT_KOTY_S, "Svislé kóty", 15},
      {ID_CHECK_SOUBEHY, SLOT_SOUBEHY, "Souběhy", 16},
      {ID_CHECK_POPISY, SLOT_POPISY, "Popisy", 17},
      {ID_CHECK_ZPEVNENY_POVRCH, SLOT_ZP_POVRCH, "Zpevněný povrch", 18},
      {ID_CHECK_INFO_O_SACHTACH, SLOT_SACHTY_INFO, "Informace o šachtách", 19},
      {ID_CHECK_INTERPOLACE, SLOT_INTERPOLACE, "Interpolace", 20},
  };
  return toggles;
}

RibbonDesc BuildMainRibbon() {
  RibbonDesc desc;
  desc.fileCategory = {
      Button(ID_FILE_NEW, "&Nový"),
      Button(ID_FILE_OPEN, "&Otevři..."),
      Button(ID_FILE_SAVE, "&Ulož"),
      Button(ID_FILE_SAVE_AS, "Ulož &jako..."),
      Separator(),
      Button(ID_FILE_ZVR_2, "Import *.zvr2 ..."),
      Button(ID_FILE_ZVR_3, "Import *.zvr3 ..."),
      Button(ID_FILE_ZVR_4, "Import *.zvr4 ..."),
      Separator(),
      Button(ID_APP_EXIT, "&Konec"),
  };
  desc.recentCaption = "Nedávné dokumenty";
  desc.recentWidth = 300;
  desc.recentFirstId = ID_FILE_MRU_FILE1;
  desc.recentCount = RecentFileList::kSize;
  desc.quickAccess = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS};
  RibbonItem combo{RibbonItemKind::Combo, ID_COMBO_SEZNAM_STOK, "Stoky", "", false, 108};
  desc.rightItems = {
      Label(0, "Přepínání stok Ctrl+F11, F12"),
      combo,
      Button(ID_APP_ABOUT, "", false, "O programu"),
  };

  RibbonPanel undo{"Zpět / Vpřed", {Button(ID_BUTTON_ZPET, "Zpět"), Button(ID_BUTTON_VPRED, "Vpřed")}};

  RibbonPanel panels{"Panely", {}};
  panels.items.push_back(Check(ID_CHECK_SCHEMA, "Schéma", true));
  for (const auto& t : Toggles())
    if (t.id != ID_CHECK_SCHEMA) panels.items.push_back(Check(t.id, t.caption));
  panels.items.push_back(Separator());
  panels.items.push_back(Button(ID_BUTTON_KASKADA_PANELU, "Kaskáda panelů"));
  panels.items.push_back(Check(ID_CHECK_SESTAVY_SACHET, "Sestavy šachet", true));
  panels.items.push_back(Button(ID_OPRAVA_XYZ, "Oprava vytyč. souřadnic X,Y,Z"));

  RibbonPanel view{"Pohled",
                   {Button(ID_VIEW_LUPA_1, "Lupa 1x"), Button(ID_VIEW_LUPA_2, "Lupa 2x"),
                    Button(ID_VIEW_LUPA_4, "Lupa 4x"), Button(ID_VIEW_LUPA, "Lupa oknem"),
                    Button(ID_VIEW_POSUN, "Posun"), Button(ID_VIEW_REGEN, "Regenerace (Ctrl+R)"), Separator(),
                    Check(ID_CHECK_POSUN_DNA, "Posun dna šachet", false,
                          "Zapíná posun dna šachet (velkým krokem s klávesou Shift)"),
                    Check(ID_CHECK_PEVNA_LEGENDA, "Pevná legenda"),
                    Check(ID_CHECK_OCHRANNA_PASMA, "Ochranná pásma", false, "Zobrazit ochranná pásma."),
                    Button(ID_BUTTON_ODSKOK_ROVINY, "Odskok roviny", false,
                           "Zvyšuje a snižuje odskok od srovnávací roviny"),
                    Button(ID_BUTTON_ROZPTYL_LINII, "Rozptyl linií", false, "Zvyšuje a snižuje rozptyl linií"),
                    Separator(), Check(ID_VIEW_TOOLBAR_H, "Vodorovný nástrojový panel"),
                    Check(ID_VIEW_TOOLBAR_V, "Svislý nástrojový panel"), Check(ID_VIEW_STATUS_BAR, "Stavový řádek"),
                    Separator(), Check(ID_CHECK_KLAVESNICE_CZ, "Klávesnice Cz"),
                    Check(ID_CHECK_KLAVESNICE_US, "Klávesnice Us")}};

  RibbonPanel tools{"Pomůcky",
                    {Button(ID_PARAM_PROGRAMU, "Parametry programu"), Button(ID_PARAM_VYKRESU, "Parametry výkresu"),
                     Button(ID_UDAJE_O_PROJKETU, "Údaje o projektu"), Separator(),
                     Button(ID_DWG, "Výkres dwg jedné stoky"), Button(ID_DWG_VSE, "Výkresy dwg všech stok"),
                     Separator(), Button(ID_POSUN_VODOROVNE, "Posun profilu vodorovně", false),
                     Button(ID_POSUN_SVISLE, "Posun profilu svisle", false),
                     Button(ID_SLOUCIT, "Sloučení 2 profilů vodorovně", false),
                     Button(ID_VYPUSTIT_USEK, "Vypustit úsek v profilu", false),
                     Button(ID_BUTTONVYPUSTIT_LINII, "Vypustit linii v úseku", false),
                     Button(ID_BUTTON_NACIST_LINII, "Načíst linii na úsek", false),
                     Button(ID_BUTTON_ROZDELIT_STOKU, "Rozdělit stoku", false),
                     Button(ID_BUTTON_SLOUCIT_STOKY, "Sloučit stoky", false),
                     Button(ID_ZRCADLIT, "Přezcadlit podle svislé osy", false),
                     Button(ID_SKUPINOVE_PARAM_STOK, "Skupinové parametry stok", false), Separator(),
                     Button(ID_BUTTON_MERENI, "Měření"), Button(ID_NOUZOVA_EXKLUZIVITA, "Nouzové odebrání exkluzivity")}};

  std::vector<RibbonPanel> help = {
      {"O programu", {Label(0, "Datum a čas sestavení:"), Label(IDC_STATIC_SESTAVENI, "")}},
      {"Aktualizace", {Button(ID_AKTUALIZACE, "Aktualizace"), Button(ID_SYSLINK_SEZNAM_OPRAV, "Opravy a změny")}},
      {"Kontakty", {Button(ID_BUTTON_WWW, "Web"), Button(ID_BUTTON_EMAIL, "Email")}},
  };

  desc.categories = {
      RibbonCategory{"Úpravy", {undo}},
      RibbonCategory{"Panely", {panels}},
      RibbonCategory{"Pohled", {view}},
      RibbonCategory{"Pomůcky", {tools}},
      RibbonCategory{"Pomoc", help},
  };
  return desc;
}

}  // namespace

const platform::RibbonDesc& MainRibbonDesc() {
  static const RibbonDesc desc = BuildMainRibbon();
  return desc;
}

std::string CommandCaption(CommandId id) {
  const RibbonItem* item = MainRibbonDesc().Find(id);
  if (!item) return {};
  return item->caption.empty() ? item->tooltip : item->caption;
}

int ToolbarSizeIndex(int stored) { return stored == 1 || stored == 2 ? stored : 0; }

ToolbarSpec HorizontalToolbar(int sizeIndex) {
  const int index = ToolbarSizeIndex(sizeIndex);
  ToolbarSpec t;
  t.resourceId = 1313 + index;
  t.iconSize = 16 * (index + 1);
  t.buttons = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_BUTTON_ZPET, ID_BUTTON_VPRED, 0,
               ID_VIEW_LUPA_1, ID_VIEW_LUPA_2, ID_VIEW_LUPA_4, ID_VIEW_LUPA, ID_VIEW_POSUN, ID_VIEW_REGEN, 0,
               ID_DWG, ID_DWG_VSE, 0, ID_PARAM_PROGRAMU, ID_PARAM_VYKRESU, ID_UDAJE_O_PROJKETU, 0, ID_APP_ABOUT};
  return t;
}

ToolbarSpec VerticalToolbar(int sizeIndex) {
  const int index = ToolbarSizeIndex(sizeIndex);
  ToolbarSpec t;
  t.resourceId = 1316 + index;
  t.iconSize = 16 * (index + 1);
  for (const auto& toggle : Toggles()) t.buttons.push_back(toggle.id);
  t.buttons.push_back(0);
  t.buttons.push_back(ID_BUTTON_KASKADA_PANELU);
  return t;
}

const std::vector<PanelToggle>& PanelToggles() { return Toggles(); }

const PanelToggle* FindPanelToggle(CommandId id) {
  for (const auto& t : Toggles())
    if (t.id == id) return &t;
  return nullptr;
}

ToggleDecision DecidePanelToggle(unsigned char& flag, bool panelExists, bool singlePanelOption, bool shiftDown) {
  flag = panelExists ? static_cast<unsigned char>(!flag) : 1;
  ToggleDecision d;
  d.minimizeAll = singlePanelOption && !shiftDown;
  if (!flag) d.action = ToggleDecision::Minimize;
  else d.action = panelExists ? ToggleDecision::Restore : ToggleDecision::Create;
  return d;
}

void CascadePosition(int n, const CascadeStep& step, int& left, int& top) {
  left = n * (step.frameWidth + step.buttonWidth);
  top = n * (step.frameHeight + step.buttonHeight);
}

std::string BuildLabelText(const std::string& buildDate, const std::string& buildTime) {
  // The compiler pads a one-digit day with a blank ("Dec  7 2024"): one blank between fields.
  std::string date;
  for (char c : buildDate)
    if (c != ' ' || (!date.empty() && date.back() != ' ')) date += c;
  while (!date.empty() && date.back() == ' ') date.pop_back();
  return platform::StrFormat("%s %s", date.c_str(), buildTime.c_str());
}

std::string MakerWebAddress() {
  return platform::host().ReadSetting("Odkazy/Web").value_or("https://www.morvek.cz/");
}

std::string MakerMailAddress() {
  return platform::host().ReadSetting("Odkazy/Email").value_or("mailto:podpora@morvek.cz");
}

std::string ChangeListAddress(const std::string& programName) {
  std::string web = MakerWebAddress();
  if (!web.empty() && web.back() != '/') web += '/';
  return platform::StrFormat("%supdate/%s_opravy.txt", web.c_str(), programName.c_str());
}
