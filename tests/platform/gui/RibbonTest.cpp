// The ribbon built from a description: tabs, captioned panels, buttons, check buttons, combo
// boxes, labels, the items right of the tabs, the application button with its recent files,
// commands and their states, folding the ribbon away.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "platform/gui/Ribbon.h"

namespace {

using namespace platform;

RibbonDesc Spec() {
  RibbonDesc s;
  s.fileCategory = {{RibbonItemKind::Button, 1, "&Nový", "", true, 0},
                    {RibbonItemKind::Separator, 0, "", "", false, 0},
                    {RibbonItemKind::Button, 2, "&Konec", "", true, 0}};
  s.recentCaption = "Nedávné dokumenty";
  s.recentFirstId = 100;
  s.recentCount = 4;
  s.quickAccess = {1};
  s.rightItems = {{RibbonItemKind::Label, 0, "Popisek", "", false, 0},
                  {RibbonItemKind::Combo, 50, "Stoky", "", false, 108},
                  {RibbonItemKind::Button, 51, "", "O programu", false, 0}};
  s.categories = {
      {"První", {{"Tlačítka", {{RibbonItemKind::Button, 10, "Velké tlačítko s dlouhým popisem", "", true, 0},
                               {RibbonItemKind::Button, 11, "Malé", "", false, 0},
                               {RibbonItemKind::CheckButton, 12, "Zaškrtnout", "", false, 0}}},
                 {"Popisky", {{RibbonItemKind::Label, 0, "Datum:", "", false, 0},
                              {RibbonItemKind::Label, 13, "", "", false, 0}}}}},
      {"Druhá", {{"Jiné", {{RibbonItemKind::Button, 20, "Další", "", true, 0}}}}},
  };
  return s;
}

QIcon Square(CommandId id, int size) {
  QPixmap pm(size, size);
  pm.fill(id == 0 ? Qt::darkGreen : Qt::blue);
  return QIcon(pm);
}

TEST(Ribbon, BuildsTabsPanelsAndItems) {
  RibbonBar ribbon(Spec(), Square);
  ribbon.resize(900, 160);
  ribbon.show();
  EXPECT_EQ(ribbon.CategoryCount(), 2);
  EXPECT_EQ(ribbon.CategoryCaption(1), "Druhá");
  EXPECT_EQ(ribbon.PanelCaptions(0), (std::vector<QString>{"Tlačítka", "Popisky"}));
  EXPECT_EQ(ribbon.ItemCaptions(0), (std::vector<QString>{"Velké tlačítko s dlouhým popisem", "Malé", "Zaškrtnout",
                                                          "Datum:", ""}));
  ASSERT_NE(ribbon.Button(10), nullptr);
  EXPECT_EQ(ribbon.Button(10)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_EQ(ribbon.Button(10)->text().count('\n'), 1);  // a long caption on two lines
  EXPECT_EQ(ribbon.Button(11)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_TRUE(ribbon.Button(12)->isCheckable());
  EXPECT_EQ(ribbon.Button(51)->toolTip(), "O programu");
  EXPECT_EQ(ribbon.Combo(50)->width(), 108);
  ribbon.SetLabelText(13, "Dec 17 2024 10:00:00");
  EXPECT_EQ(ribbon.Label(13)->text(), "Dec 17 2024 10:00:00");
  EXPECT_EQ(ribbon.CategoryOf(20), 1);
  EXPECT_EQ(ribbon.CategoryOf(99), -1);
  // The second tab's buttons show only on that tab.
  EXPECT_FALSE(ribbon.Button(20)->isVisible());
  ribbon.SetActiveCategory(1);
  EXPECT_TRUE(ribbon.Button(20)->isVisible());
}

TEST(Ribbon, PressesEmitCommandsAndStatesFollowTheQuery) {
  RibbonBar ribbon(Spec(), Square);
  ribbon.show();
  QSignalSpy spy(&ribbon, &RibbonBar::commandTriggered);
  QTest::mouseClick(ribbon.Button(11), Qt::LeftButton);
  QTest::mouseClick(ribbon.QuickAccessButton(1), Qt::LeftButton);
  ribbon.Combo(50)->addItems({"A", "B"});
  emit ribbon.Combo(50)->activated(1);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy[0][0].value<CommandId>(), 11u);
  EXPECT_EQ(spy[1][0].value<CommandId>(), 1u);
  EXPECT_EQ(spy[2][0].value<CommandId>(), 50u);

  ribbon.UpdateCommands([](CommandId id) {
    CmdUI ui;
    ui.id = id;
    ui.enabled = id != 11 && id != 1;
    ui.checked = id == 12;
    return ui;
  });
  EXPECT_FALSE(ribbon.Button(11)->isEnabled());
  EXPECT_FALSE(ribbon.QuickAccessButton(1)->isEnabled());
  EXPECT_FALSE(ribbon.ApplicationMenu()->FileButtons()[0]->isEnabled());
  EXPECT_TRUE(ribbon.Button(12)->isChecked());
  EXPECT_TRUE(ribbon.Combo(50)->isEnabled());
}

TEST(Ribbon, ApplicationMenuWithRecentFiles) {
  RibbonBar ribbon(Spec(), Square);
  ribbon.show();
  QSignalSpy spy(&ribbon, &RibbonBar::commandTriggered);
  ribbon.SetRecentFiles({"/a/první.zvr5", "/b/druhý.zvr5", "/c/3.zvr5", "/d/4.zvr5", "/e/5.zvr5"});
  const auto& recent = ribbon.ApplicationMenu()->RecentButtons();
  ASSERT_EQ(recent.size(), 4u);  // as many as the list holds
  EXPECT_EQ(recent[1]->text(), "&2 druhý.zvr5");
  EXPECT_EQ(recent[1]->toolTip(), "/b/druhý.zvr5");
  QTest::mouseClick(ribbon.ApplicationButton(), Qt::LeftButton);
  EXPECT_TRUE(ribbon.ApplicationMenu()->isVisible());
  QTest::mouseClick(recent[1], Qt::LeftButton);
  EXPECT_FALSE(ribbon.ApplicationMenu()->isVisible());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].value<CommandId>(), 101u);
  QStringList file;
  for (auto* b : ribbon.ApplicationMenu()->FileButtons()) file << b->text();
  EXPECT_EQ(file, QStringList({"&Nový", "&Konec"}));
}

TEST(Ribbon, DoubleClickOnTheTabsFoldsItAway) {
  RibbonBar ribbon(Spec(), Square);
  ribbon.show();
  EXPECT_FALSE(ribbon.IsMinimized());
  QTabBar* tabs = ribbon.Tabs();
  QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
  EXPECT_TRUE(ribbon.IsMinimized());
  EXPECT_FALSE(ribbon.Button(11)->isVisible());
  ribbon.SetMinimized(false);
  EXPECT_TRUE(ribbon.Button(11)->isVisible());
}

TEST(Ribbon, LoadReplacesTheWholeRibbon) {
  RibbonBar ribbon(Spec(), Square);
  RibbonDesc other;
  other.categories = {{"Jediná", {{"Panel", {{RibbonItemKind::Button, 70, "Jen toto", "", true, 0}}}}}};
  ribbon.Load(other);
  EXPECT_EQ(ribbon.CategoryCount(), 1);
  EXPECT_EQ(ribbon.Button(11), nullptr);
  EXPECT_NE(ribbon.Button(70), nullptr);
  EXPECT_EQ(ribbon.Combo(50), nullptr);
}

// A command may reload the ribbon it was pressed on (the scheme turns its orientation) or change
// the recent files whose button was pressed: the pressed button lives until its click has
// returned (Qt reads it after the signal), and goes once the event loop has it back.
TEST(Ribbon, ACommandMayRebuildTheButtonThatRanIt) {
  RibbonBar ribbon(Spec(), Square);
  ribbon.show();
  QPointer<QToolButton> pressed;
  bool aliveInTheHandler = false;
  QObject::connect(&ribbon, &RibbonBar::commandTriggered, &ribbon, [&](CommandId id) {
    if (id == 11) ribbon.Load(Spec());
    if (id == 101) ribbon.SetRecentFiles({"/b/2.zvr5", "/a/1.zvr5"});
    aliveInTheHandler = !pressed.isNull();
  });

  pressed = ribbon.Button(11);
  QTest::mouseClick(pressed, Qt::LeftButton);
  EXPECT_TRUE(aliveInTheHandler);
  EXPECT_NE(ribbon.Button(11), pressed.data());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pressed.isNull());
  QTest::mouseClick(ribbon.Button(11), Qt::LeftButton);  // the new ribbon works as the old one did

  ribbon.SetRecentFiles({"/a/1.zvr5", "/b/2.zvr5"});
  QTest::mouseClick(ribbon.ApplicationButton(), Qt::LeftButton);
  pressed = ribbon.ApplicationMenu()->RecentButtons()[1];
  QTest::mouseClick(pressed, Qt::LeftButton);
  EXPECT_TRUE(aliveInTheHandler);
  ASSERT_EQ(ribbon.ApplicationMenu()->RecentButtons().size(), 2u);
  EXPECT_EQ(ribbon.ApplicationMenu()->RecentButtons()[0]->text(), "&1 2.zvr5");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pressed.isNull());
}

}  // namespace
