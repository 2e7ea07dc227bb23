// The manhole range dialog: the manholes and tanks with a station in both lists, the stations
// of the chosen points, "pro vše".
#include <gtest/gtest.h>

#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "tools/OdSachtyKSachte.h"

namespace {

using fixtures::HouseConnection;
using fixtures::Manhole;
using fixtures::Tank;

// Of the five points only A1, N and A3 can be chosen: the house connection P is left out by its
// kind and A2 because it has no station.
TEST(RangeDialog, ManholesAndTanksWithAStation) {
  testing_support::ScriptedHost host;
  SewerArray sewers;
  sewers.push_back(fixtures::Sewer("A"));
  *sewers[0].points = {Manhole("A1", 0), HouseConnection("P", 10), Tank("N", 20, 0, 0, 1, 1, 1), Manhole("A2", kNoStation),
                       Manhole("A3", 45.5)};
  fixtures::ModelScope scope(std::move(sewers));
  scope.Select(0);
  COdSachtyKSachte d;
  d.OnInitDialog();
  ASSERT_EQ(d.m_items.size(), 3u);
  EXPECT_EQ(d.m_items[1].name, "N");
  // An item keeps the point's index in the sewer's own list, not its place in the dialog: A3 is
  // item 2 but point 4, as P and A2 were skipped.
  EXPECT_EQ(d.m_items[2].point, 4);
  // The argument counts the dialog's items, so 1 is N and 2 is A3.
  d.OnSelectFromManhole(1);
  d.OnSelectToManhole(2);
  EXPECT_EQ(d.m_fromStation, "20.000");
  EXPECT_EQ(d.m_toStation, "45.500");
  EXPECT_EQ(d.m_fromName, "N");
  EXPECT_EQ(d.m_toName, "A3");
  // The whole sewer runs from the first item to the last and replaces the choice of N made above.
  d.OnWholeSewer();
  EXPECT_EQ(d.m_fromName, "A1");
  EXPECT_EQ(d.m_fromStation, "0.000");
  EXPECT_EQ(d.m_toStation, "45.500");
  EXPECT_TRUE(host.messages.empty());
}

TEST(RangeDialog, NothingToChooseFrom) {
  testing_support::ScriptedHost host;
  SewerArray sewers;
  sewers.push_back(fixtures::Sewer("A"));
  *sewers[0].points = {HouseConnection("P", 10), Manhole("A2", kNoStation)};
  fixtures::ModelScope scope(std::move(sewers));
  scope.Select(0);
  COdSachtyKSachte d;
  d.OnInitDialog();
  EXPECT_TRUE(d.m_items.empty());
  // With no items there is no first or last one to take, so the station must stay empty.
  d.OnWholeSewer();
  EXPECT_EQ(d.m_fromStation, "");
  // Without a selected sewer: its message and empty lists.
  theApp.m_sewers[0].selected = 0;
  d.OnInitDialog();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
}

}  // namespace
