/*
 * Builds the scheme window's commands as plain data: ribbon descriptions, toolbar lists and a key
 * table, all sharing the same command ids. The orientation selects between two ribbons and two
 * button orders, while the key table is common to both. Ribbons and keys are built once and handed
 * out by reference; a toolbar is put together anew on each call. Nothing here runs a command, so
 * callers get an id and dispatch it themselves.
 */
#include "scheme/SchemeRibbon.h"

using platform::RibbonCategory;
using platform::RibbonDesc;
using platform::RibbonItem;
using platform::RibbonItemKind;

namespace {

RibbonItem Button(CommandId id, const char* caption) { return RibbonItem{RibbonItemKind::Button, id, caption, "", true, 0}; }
RibbonItem Separator() { return RibbonItem{RibbonItemKind::Separator, 0, "", "", false, 0}; }

RibbonDesc Build(bool horizontal) {
  RibbonDesc desc;
  desc.rightItems = {
      RibbonItem{RibbonItemKind::Label, horizontal ? ID_BUTTON_SEZNAM_H : ID_BUTTON_SEZNAM_V, "Stoky:", "", false, 0},
      RibbonItem{RibbonItemKind::Combo, ID_COMBO_SEZNAM_STOK, "Seznam stok", "", false, 108},
  };
  // The order of this list is the order within the ribbon panel, so the straight-on button has to
  // be added between the side buttons and the removal button. The list is copied into its category
  // below and must be complete by then.
  std::vector<RibbonItem> sewers = {Button(ID_BUTTON_PRIDAT_STOKU_L, "Přidat stoku zleva"),
                                    Button(ID_BUTTON_PRIDAT_STOKU_P, "Přidat stoku zprava")};
  if (horizontal) sewers.push_back(Button(ID_BUTTON_PRIDAT_STOKU_R, "Přidat stoku rovně"));
  sewers.insert(sewers.end(), {Button(ID_BUTTON_VYJMOUT_STOKU, "Vyjmout stoku"),
                               Button(ID_BUTTON_ZMENIT_NAZEV_STOKY, "Změnit název stoky"),
                               // Pressed down while the move mode is on.
                               RibbonItem{RibbonItemKind::CheckButton, ID_BUTTON_PRESUN, "Přesouvá stoky nebo přípojky",
                                          "", true, 0},
                               Separator()});
  desc.categories = {
      RibbonCategory{"Stoky", {{"Stoky", sewers}}},
      RibbonCategory{"Šachty",
                     {{"šachty, přípojky, nádrže",
                       {Button(ID_BUTTON_PRIDAT_SACHTU_PRED, "Přidat šachtu před výběr"),
                        Button(ID_BUTTON_PRIDAT_SACHTU_ZA, "Přidat šachtu za výběr"),
                        Button(ID_BUTTON_VYJMOUT_SACHTU, "Vyjmout šachtu"),
                        Button(ID_BUTTON_ZMENIT_NAZEV_SACHTY, "Změnit název šachty")}}}},
      RibbonCategory{"Import / export",
                     {{"Import / export",
                       {Button(ID_BUTTON_IMPORT_QEX, "Import qex"), Button(ID_BUTTON_EXPORT_QEX, "Export qex"), Separator(),
                        Button(ID_BUTTON_IMPORT_ZVR2, "Import zvr2"), Button(ID_BUTTON_IMPORT_ZVR3, "Import zvr3"),
                        Button(ID_BUTTON_IMPORT_ZVR4, "Import zvr4"), Separator(),
                        Button(ID_BUTTON_EXPORT_SCHEMA_DWG, "Export dwg"),
                        Button(ID_BUTTON_DWG_SCHEMA_3D, "Export dwg 3D"),
                        Button(ID_BUTTON_EXPORT_SACHET, "Export .sachty")}}}},
      RibbonCategory{"Nastavení", {{"Parametry", {Button(ID_BUTTON_PARAM_SCHEMA, "Parametry")}}}},
  };
  return desc;
}

}  // namespace

const RibbonDesc& SchemeRibbonDesc(bool horizontal) {
  // Both orientations are built on the first call, whichever is asked for, and live until the
  // program ends. Callers may therefore keep the reference, and switching orientation rebuilds
  // nothing.
  static const RibbonDesc h = Build(true), v = Build(false);
  return horizontal ? h : v;
}

int SchemeRibbonId(bool horizontal) { return horizontal ? 318 : 319; }

ToolbarSpec SchemeToolbar(bool horizontal, int sizeIndex) {
  // Values outside 1 and 2, negative ones included, fall back to the smallest size, so the
  // arithmetic below cannot leave the three known sizes.
  const int index = (sizeIndex == 1 || sizeIndex == 2) ? sizeIndex : 0;
  ToolbarSpec t;
  // Ids of one orientation are two apart because the other orientation takes the numbers between.
  // Horizontal with index 2 gives 1320 + 4 = 1324 and 16 * 3 = 48 pixels; vertical with index 1
  // gives 1321 and 32 pixels.
  t.resourceId = (horizontal ? 1320 : 1319) + 2 * index;
  t.iconSize = 16 * (index + 1);
  if (horizontal) {
    t.buttons = {ID_BUTTON_PRIDAT_STOKU_L, ID_BUTTON_PRIDAT_STOKU_P};
    // Only the smallest horizontal toolbar has this extra 0 entry, so button positions after it
    // differ by one from the two larger sizes. Look buttons up by command id, not by position.
    if (index == 0) t.buttons.push_back(0);
    t.buttons.insert(t.buttons.end(),
                     {ID_BUTTON_PRIDAT_STOKU_R, 0, ID_BUTTON_ZMENIT_NAZEV_STOKY, 0, ID_BUTTON_VYJMOUT_STOKU, 0,
                      ID_BUTTON_PRIDAT_SACHTU_PRED, ID_BUTTON_PRIDAT_SACHTU_ZA, 0, ID_BUTTON_ZMENIT_NAZEV_SACHTY, 0,
                      ID_BUTTON_VYJMOUT_SACHTU, 0, ID_BUTTON_PRESUN, 0, ID_BUTTON_EXPORT_SCHEMA_DWG,
                      ID_BUTTON_DWG_SCHEMA_3D, 0, ID_BUTTON_IMPORT_QEX, ID_BUTTON_EXPORT_QEX, ID_BUTTON_IMPORT_ZVR2,
                      ID_BUTTON_IMPORT_ZVR3, ID_BUTTON_IMPORT_ZVR4, ID_BUTTON_EXPORT_SACHET, 0, ID_BUTTON_PARAM_SCHEMA});
  } else {
    t.buttons = {ID_BUTTON_PRIDAT_STOKU_L, ID_BUTTON_PRIDAT_STOKU_P, 0, ID_BUTTON_VYJMOUT_STOKU, 0,
                 ID_BUTTON_ZMENIT_NAZEV_STOKY, 0, ID_BUTTON_PRIDAT_SACHTU_PRED, 0, ID_BUTTON_PRIDAT_SACHTU_ZA, 0,
                 ID_BUTTON_VYJMOUT_SACHTU, 0, ID_BUTTON_ZMENIT_NAZEV_SACHTY, ID_BUTTON_PRESUN, 0,
                 ID_BUTTON_EXPORT_SCHEMA_DWG, ID_BUTTON_DWG_SCHEMA_3D, 0, ID_BUTTON_IMPORT_QEX, ID_BUTTON_EXPORT_QEX,
                 ID_BUTTON_IMPORT_ZVR2, ID_BUTTON_IMPORT_ZVR3, ID_BUTTON_IMPORT_ZVR4, ID_BUTTON_EXPORT_SACHET, 0,
                 ID_BUTTON_PARAM_SCHEMA};
  }
  return t;
}

const std::vector<SchemeAccelerator>& SchemeAccelerators() {
  // Delete appears twice and is told apart by Shift alone: plain Delete removes a sewer,
  // Shift+Delete a manhole.
  static const std::vector<SchemeAccelerator> table = {
      {'L', true, ID_BUTTON_PRIDAT_STOKU_L},   {'P', true, ID_BUTTON_PRIDAT_STOKU_P},
      {'R', true, ID_BUTTON_PRIDAT_STOKU_R},   {kDeleteKey, false, ID_BUTTON_VYJMOUT_STOKU},
      {kDeleteKey, true, ID_BUTTON_VYJMOUT_SACHTU},
  };
  return table;
}

CommandId SchemeAcceleratorCommand(int key, bool shift) {
  // Key and Shift must both match exactly, so 'L' without Shift gives 0. Orientation plays no
  // part: Shift+R yields the straight-on command even where the ribbon has no such button.
  for (const auto& a : SchemeAccelerators())
    if (a.key == key && a.shift == shift) return a.command;
  return 0;
}
