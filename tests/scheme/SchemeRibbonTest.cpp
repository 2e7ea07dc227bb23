// The scheme window's ribbons, toolbars and keys as data: ribbon 318 and 319 differ only in the
// label's id and "Přidat stoku rovně"; the toolbars of the three sizes; the accelerator table.
#include <gtest/gtest.h>

#include <vector>

#include "scheme/SchemeRibbon.h"

namespace {

// Keeps the order of AllItems() and any repeated captions, so comparing two results also checks
// the sequence of items and not just which ones exist.
std::vector<std::string> Captions(const platform::RibbonDesc& desc) {
  std::vector<std::string> out;
  for (const auto* item : desc.AllItems()) out.push_back(item->caption);
  return out;
}

TEST(SchemeRibbon, TheTwoRibbonsDifferOnlyInTheStraightJoinAndTheLabel) {
  const auto& h = SchemeRibbonDesc(true);
  const auto& v = SchemeRibbonDesc(false);
  EXPECT_EQ(SchemeRibbonId(true), 318);
  EXPECT_EQ(SchemeRibbonId(false), 319);
  // Fatal on purpose: the next line dereferences the result of Find, and a null pointer there
  // would crash the run instead of failing this test.
  ASSERT_NE(h.Find(ID_BUTTON_PRIDAT_STOKU_R), nullptr);
  EXPECT_EQ(h.Find(ID_BUTTON_PRIDAT_STOKU_R)->caption, "Přidat stoku rovně");
  EXPECT_EQ(v.Find(ID_BUTTON_PRIDAT_STOKU_R), nullptr);
  EXPECT_NE(h.Find(ID_BUTTON_SEZNAM_H), nullptr);
  EXPECT_NE(v.Find(ID_BUTTON_SEZNAM_V), nullptr);
  // Compares captions and not ids, because the label has ID_BUTTON_SEZNAM_H in one ribbon and
  // ID_BUTTON_SEZNAM_V in the other. Once the straight join is erased, both lists must match item
  // by item, so the label's caption has to be the same in both.
  std::vector<std::string> withoutStraight = Captions(h);
  std::erase(withoutStraight, "Přidat stoku rovně");
  EXPECT_EQ(withoutStraight, Captions(v));
  std::vector<std::string> categories;
  for (const auto& c : v.categories) categories.push_back(c.caption);
  EXPECT_EQ(categories, (std::vector<std::string>{"Stoky", "Šachty", "Import / export", "Nastavení"}));
  ASSERT_NE(v.Find(ID_COMBO_SEZNAM_STOK), nullptr);
  EXPECT_EQ(v.Find(ID_COMBO_SEZNAM_STOK)->width, 108);
  EXPECT_EQ(v.Find(ID_BUTTON_EXPORT_SCHEMA_DWG)->caption, "Export dwg");
  EXPECT_EQ(v.Find(ID_BUTTON_DWG_SCHEMA_3D)->caption, "Export dwg 3D");
  EXPECT_TRUE(h.quickAccess.empty());
}

TEST(SchemeRibbon, ToolbarsOfEverySize) {
  struct Case {
    bool horizontal;
    int size;
    int resource, icon;
  };
  // For sizes 0 to 2 the resource is 1320 + 2 * size horizontally and 1319 + 2 * size vertically,
  // with icons of 16 * (size + 1) pixels: horizontal size 2 gives 1324 and 48. The last two rows
  // pin the fallback: sizes 7 and -1 are out of range and give the small toolbar of their
  // orientation.
  for (const Case& c : std::vector<Case>{{true, 0, 1320, 16}, {true, 1, 1322, 32}, {true, 2, 1324, 48},
                                         {false, 0, 1319, 16}, {false, 1, 1321, 32}, {false, 2, 1323, 48},
                                         {true, 7, 1320, 16}, {false, -1, 1319, 16}}) {
    const ToolbarSpec t = SchemeToolbar(c.horizontal, c.size);
    EXPECT_EQ(t.resourceId, c.resource) << c.size;
    EXPECT_EQ(t.iconSize, c.icon) << c.size;
  }
  // The small horizontal toolbar has a separator between "Přidat stoku zprava" and "rovně";
  // the larger ones not.
  EXPECT_EQ(SchemeToolbar(true, 0).buttons[2], 0u);
  EXPECT_EQ(SchemeToolbar(true, 1).buttons[2], ID_BUTTON_PRIDAT_STOKU_R);
  // The whole vector is compared, so moving a button or a separator (0) fails the test.
  EXPECT_EQ(SchemeToolbar(false, 0).buttons,
            (std::vector<CommandId>{ID_BUTTON_PRIDAT_STOKU_L, ID_BUTTON_PRIDAT_STOKU_P, 0, ID_BUTTON_VYJMOUT_STOKU, 0,
                                    ID_BUTTON_ZMENIT_NAZEV_STOKY, 0, ID_BUTTON_PRIDAT_SACHTU_PRED, 0,
                                    ID_BUTTON_PRIDAT_SACHTU_ZA, 0, ID_BUTTON_VYJMOUT_SACHTU, 0,
                                    ID_BUTTON_ZMENIT_NAZEV_SACHTY, ID_BUTTON_PRESUN, 0, ID_BUTTON_EXPORT_SCHEMA_DWG,
                                    ID_BUTTON_DWG_SCHEMA_3D, 0, ID_BUTTON_IMPORT_QEX, ID_BUTTON_EXPORT_QEX,
                                    ID_BUTTON_IMPORT_ZVR2, ID_BUTTON_IMPORT_ZVR3, ID_BUTTON_IMPORT_ZVR4,
                                    ID_BUTTON_EXPORT_SACHET, 0, ID_BUTTON_PARAM_SCHEMA}));
}

TEST(SchemeRibbon, TheAcceleratorTable) {
  EXPECT_EQ(SchemeAcceleratorCommand('L', true), ID_BUTTON_PRIDAT_STOKU_L);
  EXPECT_EQ(SchemeAcceleratorCommand('P', true), ID_BUTTON_PRIDAT_STOKU_P);
  EXPECT_EQ(SchemeAcceleratorCommand('R', true), ID_BUTTON_PRIDAT_STOKU_R);
  // The second argument is the Shift state. Delete is bound both ways, so a lost Shift would
  // remove a sewer instead of a manhole.
  EXPECT_EQ(SchemeAcceleratorCommand(kDeleteKey, false), ID_BUTTON_VYJMOUT_STOKU);
  EXPECT_EQ(SchemeAcceleratorCommand(kDeleteKey, true), ID_BUTTON_VYJMOUT_SACHTU);
  // Without Shift the letter yields 0, meaning no command.
  EXPECT_EQ(SchemeAcceleratorCommand('L', false), 0u);
}

}  // namespace
