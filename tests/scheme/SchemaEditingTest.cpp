// The scheme's editing commands on the sample network: adding sewers by the kind of the chosen
// object, the sewer-name dialog's answers (a new sewer, a rename, another join side, a duplicate
// name), removing a sewer with its branch, inserting, editing and removing objects with the
// station rules, and the move mode. Every refusal leaves the model as it was; every change is
// one undo step.
#include "SchemaEditingSupport.h"

#include "app/SewerTree.h"
#include "platform/Format.h"
#include "platform/Text.h"

using namespace scheme_test;
using namespace schema_text;
using fixtures::kA1;
using fixtures::kA2;
using fixtures::kA3;
using fixtures::kBranchB;
using fixtures::kContinuationC;
using fixtures::kGrandchildE;
using fixtures::kN1;
using fixtures::kP1;
using fixtures::kP2;
using fixtures::kSideD;
using fixtures::kTrunkA;
using fixtures::NameOf;
using fixtures::SampleNetwork;
using fixtures::SewerWithPoints;

namespace {

// A sewer joined at (sewer, object) from a side: its first object the junction, then one more.
SKLADBA_STOKY_SCHEMA Joined(const char* name, int sewer, int object, char16_t side) {
  return SewerWithPoints(name, 2, sewer, object, side);
}

using NetworkChange = std::function<void(SewerArray&)>;

// Sewers joined at one object.
NetworkChange JoinAt(int sewer, int object, std::initializer_list<char16_t> list) {
  // The sides are copied into a vector because the lambda runs later, when UseSample applies it,
  // and the array behind an initializer_list does not outlive the call that made it.
  return [sewer, object, sides = std::vector<char16_t>(list)](SewerArray& s) {
    int n = 0;
    // The sample has five sewers, so the first one added gets index 5 and the name X0, the next
    // index 6 and X1. Cases that address an added sewer rely on this order.
    for (char16_t side : sides) s.push_back(Joined(("X" + std::to_string(n++)).c_str(), sewer, object, side));
  };
}

}  // namespace

// ---------------------------------------------------------------- adding sewers

TEST_F(SchemeEditingTest, AddingASewerFollowsTheRulesOfTheChosenObject) {
  // One press of an add command. A null setup leaves the sample as it is; side 0 means straight
  // on, u'L' and u'P' the two sides. Messages and dialog are independent: a notice may come
  // together with an open dialog, while a refusal leaves it closed.
  struct Case {
    const char* what;
    NetworkChange setup;
    int sewer, object;
    char16_t side;
    std::vector<std::string> messages;
    bool dialog;
  };
  // The setups count on what the sample already joins: B at A2, C straight on at A3, D at P1 from
  // u'P'. So A2 needs three more side sewers to be full (B + 3 = 4), while N1, where nothing
  // joins, needs four. The opposite side of P1 gives a message and still opens the dialog; its
  // taken side gives a message and does not.
  const std::vector<Case> cases = {
      {"side sewer on a manhole", nullptr, kTrunkA, kA2, u'P', {}, true},
      {"fifth side sewer on a manhole", JoinAt(kTrunkA, kA2, {u'P', u'L', u'P'}), kTrunkA, kA2, u'L', {kFourSewersPerManhole}, false},
      {"a tank counts as a manhole", JoinAt(kTrunkA, kN1, {u'P', u'L', u'P', u'L'}), kTrunkA, kN1, u'P', {kFourSewersPerManhole}, false},
      {"straight beside four side sewers", JoinAt(kContinuationC, 1, {u'P', u'L', u'P', u'L'}), kContinuationC, 1, 0, {}, true},
      {"straight on an inner manhole", nullptr, kTrunkA, kA2, 0, {kStraightOnLastOnly}, false},
      {"second straight on the last manhole", nullptr, kTrunkA, kA3, 0, {kStraightAlreadyJoined}, false},
      {"first side sewer on a house connection", nullptr, kTrunkA, kP2, u'L', {}, true},
      {"opposite side of a house connection", nullptr, kTrunkA, kP1, u'L', {kOppositeConnections}, true},
      {"taken side of a house connection", nullptr, kTrunkA, kP1, u'P', {kTwoSewersPerConnection}, false},
      {"straight on a house connection", nullptr, kTrunkA, kP2, 0, {kNoStraightOnConnection}, false},
      {"house connection with a straight sewer", JoinAt(kTrunkA, kP2, {0}), kTrunkA, kP2, u'L', {kOneStraightPerSewer}, false},
      {"an object of another kind has no rule",
       [](SewerArray& s) {
         (*s[0].points)[kA2].kind = 5;
         // With B this makes four side sewers on A2, the number that refuses a fifth in the second
         // case. Here the fifth is let through, so the changed kind alone makes the difference.
         JoinAt(kTrunkA, kA2, {u'P', u'L', u'P'})(s);
       },
       kTrunkA, kA2, u'L', {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSample(c.setup);
    Choose(c.sewer, c.object);
    // Taken after Choose, so that setting the choice cannot count as a change made by the command.
    const std::string before = Model();
    editing.AddSewer(c.side);
    EXPECT_EQ(messages.MessageTexts(), c.messages);
    EXPECT_EQ(host.sewerDialogOpen, c.dialog);
    if (c.dialog) {
      EXPECT_EQ(theApp.m_schemeName, "?");
      EXPECT_EQ(theApp.m_pSchemeSide, c.side);
      EXPECT_EQ(editing.m_nameMode[0], 'N');
    }
    EXPECT_TRUE(Model() == before) << "the command itself changes nothing";
    // Opening the dialog takes no undo step; the step comes with an accepted answer.
    EXPECT_EQ(UndoSteps(), 0);
  }
}

TEST_F(SchemeEditingTest, AddingNeedsTheSelectedSewersOwnObject) {
  Use(SampleNetwork());
  // The trunk is chosen between its objects; an object chosen in another sewer before is none
  // of the trunk's.
  Choose(kTrunkA, -1);
  // Each sewer record holds its own selectedPoint, so B can hold 1 while the selected trunk holds
  // -1. A command that searched all sewers for a chosen object would join the new one to B.
  S(kBranchB).selectedPoint = 1;
  editing.OnButtonPridatStokuL();
  EXPECT_FALSE(host.sewerDialogOpen);
  EXPECT_FALSE(CSchemaEditing::OnUpdateNeedsSelectedObject());
  // No sewer chosen at all: the selection message.
  S(kTrunkA).selected = 0;
  editing.OnButtonPridatStokuL();
  // The whole list is compared, so the single entry also shows that the earlier press, with a
  // sewer but no object chosen, was refused without a message.
  EXPECT_EQ(messages.MessageTexts(), std::vector<std::string>{"Není selektovaná žádná stoka"});
  // The first object of a joined sewer is its parent's junction manhole: nothing joins there.
  Choose(kBranchB, 0);
  editing.OnButtonPridatStokuP();
  EXPECT_FALSE(host.sewerDialogOpen);
}

TEST_F(SchemeEditingTest, NewSewerJoinsTheChosenObject) {
  auto sewers = SampleNetwork();
  // A2 gets an angle so that the check on the new sewer's junction can tell a cleared field from
  // one that was empty in the parent too.
  platform::SetFixedText((*sewers[0].points)[kA2].angle, "45.0");
  Use(std::move(sewers));
  Choose(kTrunkA, kA2);
  editing.OnButtonPridatStokuP();
  ASSERT_TRUE(host.sewerDialogOpen);
  AnswerSewerName("F", u'P');
  EXPECT_FALSE(host.sewerDialogOpen);
  // An ASSERT, since S(5) below needs the sixth sewer to exist.
  ASSERT_EQ(theApp.m_sewers.size(), 6u);
  const auto& f = S(5);
  EXPECT_EQ(NameOf(f), "F");
  EXPECT_EQ(f.parentSewer, kTrunkA);
  EXPECT_EQ(f.parentPoint, kA2);
  EXPECT_EQ(f.joinSide, u'P');
  EXPECT_EQ(f.selected, 0);
  EXPECT_EQ(f.selectedPoint, -1);
  EXPECT_EQ(std::memcmp(&f.drawing, &theApp.m_drawingDefaults, sizeof f.drawing), 0);
  EXPECT_EQ(f.heading.tallFont[0], 1);
  ASSERT_EQ(f.points->size(), 2u);
  // The junction manhole, as the parent has it, at station 0 and without the parent's angle.
  const auto& junction = (*f.points)[0];
  EXPECT_EQ(NameOf(junction), "A2");
  EXPECT_EQ(junction.station, 0.0);
  EXPECT_EQ(junction.outflowLevel, 278.30);
  EXPECT_EQ(junction.dn, 300);
  EXPECT_EQ(platform::FixedTextUtf8(junction.angle), "");
  const auto& next = (*f.points)[1];
  // The expected record starts from all zeros and is compared byte by byte, so a field the command
  // sets beyond those named here makes the test fail, as does a default that changes.
  auto expected = ZeroRecord<SKLADBA_SACHTA>();
  platform::SetFixedText(expected.name, "?");
  expected.station = 10.0;
  expected.diameter = 1000;
  expected.cover = u'P';
  expected.elevationLine = u'T';
  EXPECT_EQ(std::memcmp(&next, &expected, sizeof next), 0);
  EXPECT_TRUE(f.route->empty());
  // The choice stays where it was.
  EXPECT_EQ(SelectedSewer(), kTrunkA);
  EXPECT_EQ(S(kTrunkA).selectedPoint, kA2);
  // The sewer and its two objects come in as a single step, so one undo takes all of it back.
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(messages.messages.empty());
}

// The side rules are applied twice: when the command opens the dialog, and again to the side and
// object in force when the answer arrives. The answer may differ from the command in both.
TEST_F(SchemeEditingTest, TheDialogsJoinSideKeepsTheRulesOfAdding) {
  Use(SampleNetwork());
  Choose(kTrunkA, kA2);
  editing.OnButtonPridatStokuL();
  // Straight on is chosen in the dialog for an inner manhole: refused, the dialog stays.
  AnswerSewerName("F", 0);
  EXPECT_EQ(messages.MessageTexts(), std::vector<std::string>{kStraightOnLastOnly});
  EXPECT_TRUE(host.sewerDialogOpen);
  // Opening the dialog for a new sewer does not count as raising it, so this 1 comes from the
  // refusal. Opening it for a rename does count, which is why the rename test expects 1 and then
  // 2.
  EXPECT_EQ(host.sewerDialogTopped, 1);
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  EXPECT_EQ(UndoSteps(), 0);
  AnswerSewerName("F", u'L');
  EXPECT_EQ(theApp.m_sewers.size(), 6u);

  // A house connection: the notice once for what the command checked; the taken side refused.
  Choose(kTrunkA, kP1);
  messages.Clear();
  editing.OnButtonPridatStokuL();
  AnswerSewerName("G", u'P');
  // The first text is the notice the command gave for u'L' on P1. The second refuses the answer
  // u'P', the side D already takes.
  EXPECT_EQ(messages.MessageTexts(), (std::vector<std::string>{kOppositeConnections, kTwoSewersPerConnection}));
  AnswerSewerName("G", u'L');
  // Still two messages: the answer u'L' matches what the command checked, so the notice about
  // opposite connections is not shown again.
  EXPECT_EQ(messages.messages.size(), 2u);
  ASSERT_EQ(theApp.m_sewers.size(), 7u);
  EXPECT_EQ(S(6).joinSide, u'L');
  EXPECT_EQ(S(6).parentPoint, kP1);
  // A later choice of another object is what the answer joins, under its own rules.
  Choose(kTrunkA, kA2);
  editing.OnButtonPridatStokuL();
  Choose(kTrunkA, kA3);
  AnswerSewerName("H", 0);
  // The text tells which object was judged. A2 is an inner manhole and would have given
  // kStraightOnLastOnly; A3 is the last one and already has C straight on, hence
  // kStraightAlreadyJoined.
  EXPECT_EQ(messages.MessageTexts().back(), kStraightAlreadyJoined);
  EXPECT_EQ(theApp.m_sewers.size(), 7u);
}

TEST_F(SchemeEditingTest, ANewSewerNamedLikeAnotherIsCreatedOnlyWhenWanted) {
  Use(SampleNetwork());
  Choose(kTrunkA, kA2);
  editing.OnButtonPridatStokuL();
  // The scripted reply to the question box. No keeps the dialog open with nothing created, so the
  // next answer goes to the same dialog without a new press of the command.
  messages.answers = {platform::IDNO};
  AnswerSewerName("B", u'L');
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "Stoka s názvem B již ve schématu existuje.\nChcete pokračovat?");
  EXPECT_EQ(messages.messages[0].caption, "Dotaz");
  EXPECT_EQ(messages.messages[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
  EXPECT_TRUE(host.sewerDialogOpen);
  EXPECT_EQ(theApp.m_sewers.size(), 5u);
  messages.answers = {platform::IDYES};
  AnswerSewerName("B", u'L');
  EXPECT_EQ(SewerNames(), (std::vector<std::string>{"A", "B", "C", "D", "E", "B"}));
  // The default name "?" is never asked about.
  messages.Clear();
  // Two rounds are needed, because only in the second does a sewer named "?" already exist. They
  // also fill A2: the sample's B, the second B and two of "?" make four side sewers, so the long
  // name below is tried on A3.
  for (int i = 0; i < 2; ++i) {
    editing.OnButtonPridatStokuL();
    AnswerSewerName("?", u'L');
  }
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(theApp.m_sewers.size(), 8u);
  // A long name is cut to its field.
  Choose(kTrunkA, kA3);
  editing.OnButtonPridatStokuP();
  AnswerSewerName(std::string(200, 'x'), u'P');
  // 159 of the 200 characters remain. The new sewer has index 8, after the five of the sample and
  // the three added above.
  EXPECT_EQ(NameOf(S(8)), std::string(159, 'x'));
}

TEST_F(SchemeEditingTest, RenamingAndAnotherJoinSide) {
  // One answer to the rename dialog. An empty message list means that the name and side are
  // accepted; otherwise the model must stay unchanged and the dialog open.
  struct Case {
    const char* what;
    NetworkChange setup;
    int sewer;
    std::string name;
    char16_t side;
    std::vector<std::string> messages;
  };
  // A side change is judged with the other sewers on the same object. X0 at A3 cannot be
  // straightened because C already runs straight on there; C itself cannot turn to u'L' once four
  // side sewers share A3, as it would be the fifth. E may be straightened because B1 is the last
  // object of B.
  const std::vector<Case> cases = {
      {"a new name", nullptr, kBranchB, "Hlavní", u'L', {}},
      {"the trunk joins from a side", nullptr, kTrunkA, "A", u'L', {kRootOnlyStraight}},
      {"straightening a sewer on an inner manhole", nullptr, kBranchB, "B", 0, {kStraightenNotLast}},
      {"straightening beside a straight sewer", JoinAt(kTrunkA, kA3, {u'L'}), 5, "X0", 0, {kStraightAlreadyJoined}},
      {"straightening at the parent's last manhole", nullptr, kGrandchildE, "E", 0, {}},
      {"a straight sewer turned to a side", nullptr, kContinuationC, "C", u'P', {}},
      {"the other side of a house connection taken", JoinAt(kTrunkA, kP1, {u'L'}), kSideD, "D", u'L', {kTwoSewersPerConnection}},
      {"the other side of a house connection free", nullptr, kSideD, "D", u'L', {}},
      {"a fifth side sewer by a side change", JoinAt(kTrunkA, kA3, {u'L', u'P', u'L', u'P'}), kContinuationC, "C", u'L',
       {kFourSewersPerManhole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSample(c.setup);
    // No object is chosen: renaming a sewer needs just the selected sewer.
    Choose(c.sewer, -1);
    editing.OnButtonZmenitNazevStoky();
    EXPECT_EQ(theApp.m_schemeName, NameOf(S(c.sewer)));
    EXPECT_EQ(theApp.m_pSchemeSide, S(c.sewer).joinSide);
    EXPECT_EQ(host.sewerDialogTopped, 1);
    const std::string before = Model();
    AnswerSewerName(c.name, c.side);
    EXPECT_EQ(messages.MessageTexts(), c.messages);
    if (c.messages.empty()) {
      EXPECT_EQ(NameOf(S(c.sewer)), c.name);
      EXPECT_EQ(S(c.sewer).joinSide, c.side);
      EXPECT_FALSE(host.sewerDialogOpen);
      EXPECT_EQ(host.viewUpdates, 1);
      EXPECT_EQ(UndoSteps(), 1);
    } else {
      EXPECT_TRUE(Model() == before);
      EXPECT_TRUE(host.sewerDialogOpen);
      // One raise from opening the dialog for the rename and one from the refusal.
      EXPECT_EQ(host.sewerDialogTopped, 2);
      EXPECT_EQ(UndoSteps(), 0);
    }
  }
  // Renames are not checked for duplicates; a rename that changes nothing takes no step.
  Use(SampleNetwork());
  Choose(kBranchB, -1);
  editing.OnButtonZmenitNazevStoky();
  AnswerSewerName("A", u'L');
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(UndoSteps(), 1);
  // The same name and side again: the dialog closes as after any accepted answer, but the undo
  // count stays at 1.
  editing.OnButtonZmenitNazevStoky();
  AnswerSewerName("A", u'L');
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_FALSE(host.sewerDialogOpen);
  // "Zruš" closes the dialog; its answer then means nothing.
  editing.OnButtonZmenitNazevStoky();
  editing.OnSewerNameClosed();
  EXPECT_FALSE(host.sewerDialogOpen);
  // Closing has ended the rename, so a late answer must not reach B, although B is still the
  // selected sewer.
  AnswerSewerName("Z", u'L');
  EXPECT_EQ(NameOf(S(kBranchB)), "A");
}

TEST_F(SchemeEditingTest, RemovingASewerTakesItsWholeBranchInOneStep) {
  // B (on A2) goes with its grandchild E; a sewer F joined at B's first object, which is A's
  // manhole A2, stays on that manhole with G hanging on F.
  auto sewers = SampleNetwork();
  // F gets index 5 and G index 6. F's link (B, 0) names B's copy of A2, so it must be rewritten to
  // the trunk's own A2 before B goes; otherwise F would lose its parent or be removed with B's
  // branch.
  sewers.push_back(Joined("F", kBranchB, 0, u'P'));
  sewers.push_back(Joined("G", 5, 1, u'L'));
  Use(std::move(sewers));
  Choose(kBranchB, -1);
  const std::string before = Model();
  editing.OnButtonVyjmoutStoku();
  EXPECT_EQ(SewerNames(), (std::vector<std::string>{"A", "C", "D", "F", "G"}));
  // Removing B (1) and E (4) closes the gaps: C, D, F and G move from 2, 3, 5 and 6 to 1, 2, 3 and
  // 4. F now joins the trunk at A2, and G's parent index follows F from 5 to 3.
  EXPECT_EQ(Links(),
            (std::vector<std::pair<int, int>>{{-1, -1}, {kTrunkA, kA3}, {kTrunkA, kP1}, {kTrunkA, kA2}, {3, 1}}));
  EXPECT_EQ(S(3).joinSide, u'P');
  // The choice passes to the parent of the removed sewer, here the trunk.
  EXPECT_EQ(SelectedSewer(), kTrunkA);
  EXPECT_EQ(host.forgotHover, std::vector<bool>{false});
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "");
  // One undo brings all of it back.
  Choose(kTrunkA, -1);
  doc->OnButtonZpet();
  // The text in before was taken with B chosen, so the same choice is set again and the comparison
  // is left to judge what the undo restored.
  Choose(kBranchB, -1);
  EXPECT_TRUE(Model() == before);

  // The trunk is never removed; the last sewer of a chain selects its parent.
  Choose(kTrunkA, kA1);
  editing.OnButtonVyjmoutStoku();
  EXPECT_EQ(theApp.m_sewers.size(), 7u);
  EXPECT_FALSE(CSchemaEditing::OnUpdateButtonVyjmoutStoku());
  // The undo has brought back the old numbering: index 6 is G, whose parent F has index 5. G has
  // no branch, so one sewer goes and F becomes the selected one.
  Choose(6, -1);
  editing.OnButtonVyjmoutStoku();
  EXPECT_EQ(SelectedSewer(), 5);
  EXPECT_EQ(theApp.m_sewers.size(), 6u);
}

// ---------------------------------------------------------------- objects

TEST_F(SchemeEditingTest, StationRulesOfInsertingAndEditing) {
  // S0 at 0, S1 at 10, S2 at 20, joined to another sewer (its first object is not the trunk's).
  const auto s = SewerWithPoints("S", 3, 0, 0, u'L');
  // A call of the station check: the new station, the index of the chosen object and the mode, 'P'
  // to insert before it, 'Z' to insert after it, 'N' to edit it.
  struct Case {
    double station;
    int index;
    char mode;
    std::string message;   // empty: accepted
  };
  // Modes 'P' and 'Z' compare with the chosen object itself, then all modes require a station
  // strictly between its two neighbours. For S1 these are 0 and 20, so 20 is refused in mode 'N'.
  // Where a neighbour is missing, its name is empty and the limit is -99999999 or 99999999: 15
  // after S0 passes the first test (15 > 0) but fails the second, as S1 lies at 10.
  const std::vector<Case> cases = {
      {5, 1, 'P', ""},
      {10, 1, 'P', "Při vkládání nové šachty PŘED šachtu S1\nmusí být cílové staničení 10.000 menší než 10.000."},
      {0, 1, 'P', "Při vkládání nové šachty mezi šachty S0 a S2\nmusí ležet cílové staničení 0.000\nmezi hodnotami 0.000 a 20.000."},
      {15, 1, 'Z', ""},
      {10, 1, 'Z', "Při vkládání nové šachty ZA šachtu S1\nmusí být cílové staničení 10.000 větší než 10.000."},
      {25, 1, 'Z', "Při vkládání nové šachty mezi šachty S0 a S2\nmusí ležet cílové staničení 25.000\nmezi hodnotami 0.000 a 20.000."},
      {-1000, 0, 'P', ""},
      {30, 2, 'Z', ""},
      {15, 0, 'Z', "Při vkládání nové šachty mezi šachty  a S1\nmusí ležet cílové staničení 15.000\nmezi hodnotami -99999999.000 a 10.000."},
      {1e8, 2, 'Z', "Při vkládání nové šachty mezi šachty S1 a \nmusí ležet cílové staničení 100000000.000\nmezi hodnotami 10.000 a 99999999.000."},
      {12, 1, 'N', ""},
      {20, 1, 'N', "Při vkládání nové šachty mezi šachty S0 a S2\nmusí ležet cílové staničení 20.000\nmezi hodnotami 0.000 a 20.000."},
  };
  for (const Case& c : cases) {
    // The text is preset so that an accepted station must be seen to clear it: the check expects
    // an empty message then, not the one passed in.
    std::string message = "(unchanged)";
    const bool ok = CSchemaEditing::CheckManholeStationing(c.station, s, c.index, c.mode, message);
    EXPECT_EQ(ok, c.message.empty()) << c.station << " " << c.mode << c.index;
    EXPECT_EQ(message, c.message) << c.station << " " << c.mode << c.index;
  }
  // The second argument is an object to leave out, -1 for none. 10.0005 is 0.0005 from S1 and
  // counts as taken, unless S1 itself is the one being edited; 10.002 is 0.002 away and is free.
  // The tolerance therefore lies between these two distances.
  EXPECT_FALSE(CSchemaEditing::IsObjectStationFree(s, -1, 10.0005));
  EXPECT_TRUE(CSchemaEditing::IsObjectStationFree(s, 1, 10.0005));
  EXPECT_TRUE(CSchemaEditing::IsObjectStationFree(s, -1, 10.002));
}

TEST_F(SchemeEditingTest, InsertingBeforeKeepsTheJoinsOnTheirManholes) {
  Use(SampleNetwork());
  Choose(kTrunkA, kA2);
  // A choice left in another sewer is not where the object goes.
  S(kBranchB).selectedPoint = 1;
  editing.OnButtonPridatSachtuPred();
  ASSERT_TRUE(host.objectDialogOpen);
  EXPECT_EQ(theApp.m_schemeName, "?");
  EXPECT_EQ(theApp.m_pSchemeObjectType, 0);
  EXPECT_EQ(theApp.m_schemeStation, 0.0);
  // The first character is 'N' for a new object or 'E' for an edit; for a new one the second is
  // 'P' before or 'Z' after the chosen object. Two characters are read by count, so no terminator
  // is needed.
  EXPECT_EQ(std::string(editing.m_nameMode, 2), "NP");
  AnswerObjectName("Š", KIND_TANK, 20.5);
  EXPECT_FALSE(host.objectDialogOpen);
  EXPECT_EQ(ObjectNames(kTrunkA), (std::vector<std::string>{"A1", "Š", "A2", "N1", "P1", "P2", "A3"}));
  EXPECT_EQ(ObjectNames(kBranchB), (std::vector<std::string>{"A2", "B1"}));
  // The new object takes index 1, so links to later trunk objects grow by one: B from 1 to 2, C
  // from 5 to 6, D from 3 to 4. E joins B, not the trunk, and keeps (1, 1).
  EXPECT_EQ(Links(), (std::vector<std::pair<int, int>>{{-1, -1}, {0, 2}, {0, 6}, {0, 4}, {1, 1}}));
  // The chosen index moves from 1 to 2 with its object; left at 1 it would point at the new tank.
  EXPECT_EQ(S(kTrunkA).selectedPoint, 2) << "the choice stays on A2";
  auto expected = ZeroRecord<SKLADBA_SACHTA>();
  expected.kind = KIND_TANK;
  platform::SetFixedText(expected.name, "Š");
  expected.station = 20.5;
  expected.diameter = 1000;
  expected.cover = u'P';
  expected.elevationLine = u'T';
  EXPECT_EQ(std::memcmp(&Points(kTrunkA)[1], &expected, sizeof expected), 0);
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SchemeEditingTest, InsertingAfterAndTheRefusals) {
  Use(SampleNetwork());
  Choose(kBranchB, 1);
  editing.OnButtonPridatSachtuZa();
  EXPECT_EQ(std::string(editing.m_nameMode, 2), "NZ");
  AnswerObjectName("B2", KIND_MANHOLE, 55);
  EXPECT_EQ(ObjectNames(kBranchB), (std::vector<std::string>{"A2", "B1", "B2"}));
  // B2 is placed behind B1 at index 2, so links to index 1 need no shift.
  EXPECT_EQ(S(kGrandchildE).parentPoint, 1) << "E stays on B1";
  EXPECT_EQ(S(kBranchB).selectedPoint, 1);
  EXPECT_EQ(UndoSteps(), 1);

  struct Case {
    int sewer, object;
    bool after;
    int kind;
    double station;
    std::string message;
  };
  // Each row breaks one rule. C runs straight on from A3, so nothing may follow there. 29.9995
  // does lie before A2 at 30, but only by 0.0005, and is refused as taken. 50 lies after A2 but
  // beyond N1 at 45.
  const std::vector<Case> refusals = {
      {kTrunkA, kA3, true, KIND_MANHOLE, 90, kNothingAfterStraightJunction},
      {kTrunkA, kA1, false, KIND_CONNECTION, -5, kConnectionFirstOnRoot},
      {kTrunkA, kA2, false, KIND_MANHOLE, 29.9995, kStationTaken},
      {kTrunkA, kA2, true, KIND_MANHOLE, 50,
       "Při vkládání nové šachty mezi šachty A1 a N1\nmusí ležet cílové staničení 50.000\nmezi hodnotami 0.000 a 45.000."},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.message);
    Choose(c.sewer, c.object);
    messages.Clear();
    // Reset for each row, so that the 1 expected below is the raise by this row's refusal.
    host.objectDialogTopped = 0;
    const std::string before = Model();
    c.after ? editing.OnButtonPridatSachtuZa() : editing.OnButtonPridatSachtuPred();
    AnswerObjectName("X", c.kind, c.station);
    EXPECT_EQ(messages.MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(host.objectDialogOpen);
    EXPECT_EQ(host.objectDialogTopped, 1);
    // The same choice is set again before comparing, so the model is compared under the choice it
    // was recorded with.
    Choose(c.sewer, c.object);
    EXPECT_TRUE(Model() == before);
  }
  // The one step is the accepted B2; the four refusals added none.
  EXPECT_EQ(UndoSteps(), 1);
  // A manhole before the trunk's first object is allowed.
  Choose(kTrunkA, kA1);
  editing.OnButtonPridatSachtuPred();
  // The same place and station as the refused connection in the table above, so the kind decides
  // and not the negative station.
  AnswerObjectName("A0", KIND_MANHOLE, -5);
  EXPECT_EQ(NameOf(Points(kTrunkA)[0]), "A0");
  EXPECT_EQ(Links()[kBranchB], (std::pair<int, int>{0, 2}));
}

TEST_F(SchemeEditingTest, EditingAnObjectRenamesTheManholeInEverySewer) {
  auto sewers = SampleNetwork();
  // F is a second sewer on A2, so an edit has a sibling's copy to reach besides B's. Its first
  // object is then overwritten with A2's record at station 0, to hold the same data as the
  // trunk's.
  sewers.push_back(Joined("F", kTrunkA, kA2, u'P'));
  (*sewers[5].points)[0] = (*sewers[0].points)[kA2];
  (*sewers[5].points)[0].station = 0.0;
  Use(std::move(sewers));
  Choose(kTrunkA, kA2);
  editing.OnButtonZmenitNazevSachty();
  EXPECT_EQ(theApp.m_schemeName, "A2");
  EXPECT_EQ(theApp.m_pSchemeObjectType, KIND_MANHOLE);
  EXPECT_EQ(theApp.m_schemeStation, 30.0);
  EXPECT_EQ(std::string(editing.m_nameMode, 2), "EN");
  EXPECT_EQ(host.objectDialogTopped, 1);
  AnswerObjectName("Š2", KIND_TANK, 31);
  // The manhole is stored three times: at index kA2 in the trunk and as object 0 of both B and F.
  // Name and kind go to all three, but 31 goes to the trunk's record alone, because a station is
  // measured along its own sewer.
  for (int s : {int{kTrunkA}, int{kBranchB}, 5}) {
    const auto& p = Points(s)[s == kTrunkA ? kA2 : 0];
    EXPECT_EQ(NameOf(p), "Š2") << s;
    EXPECT_EQ(p.kind, KIND_TANK) << s;
    EXPECT_EQ(p.station, s == kTrunkA ? 31.0 : 0.0) << "each sewer keeps its own station: " << s;
  }
  EXPECT_EQ(UndoSteps(), 1);
  // The object may keep its own station.
  editing.OnButtonZmenitNazevSachty();
  // 31 is the station the object already has. It is accepted because the object is left out when
  // the check looks for a taken station.
  AnswerObjectName("Š3", KIND_MANHOLE, 31);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(NameOf(Points(kBranchB)[0]), "Š3");
  // The junction manhole of a joined sewer: the parent's record takes the name, not the station.
  Choose(kBranchB, 0);
  editing.OnButtonZmenitNazevSachty();
  AnswerObjectName("J", KIND_MANHOLE, 0.5);
  EXPECT_EQ(NameOf(Points(kTrunkA)[kA2]), "J");
  EXPECT_EQ(Points(kTrunkA)[kA2].station, 31.0);
  EXPECT_EQ(Points(kBranchB)[0].station, 0.5);
  // F is reached too, though the edit began in B: the change spreads from the shared manhole, not
  // just between a sewer and its parent.
  EXPECT_EQ(NameOf(Points(5)[0]), "J");
  // The trunk's first object never becomes a house connection.
  Choose(kTrunkA, kA1);
  editing.OnButtonZmenitNazevSachty();
  AnswerObjectName("A1", KIND_CONNECTION, 0);
  EXPECT_EQ(messages.MessageTexts(), std::vector<std::string>{kConnectionFirstOnRoot});
  EXPECT_EQ(Points(kTrunkA)[kA1].kind, KIND_MANHOLE);
}

TEST_F(SchemeEditingTest, RemovingAnObject) {
  Use(SampleNetwork());
  struct Case {
    int sewer, object;
    bool enabled;
  };
  for (const Case& c : std::vector<Case>{{kTrunkA, kN1, true},
                                         {kTrunkA, kA2, false},        // B joins there
                                         {kBranchB, 1, false},         // E joins there
                                         {kGrandchildE, 1, false},     // E keeps two objects
                                         {kTrunkA, -1, false}}) {
    Choose(c.sewer, c.object);
    EXPECT_EQ(CSchemaEditing::OnUpdateButtonVyjmoutSachtu(), c.enabled) << c.sewer << "/" << c.object;
  }
  // The keys reach the command whatever the ribbon shows.
  Choose(kTrunkA, kA2);
  // The command must check the rule for itself, since a key press does not pass through the
  // enabling tested above. B joins at A2, so removing it would leave B without its junction.
  editing.OnButtonVyjmoutSachtu();
  EXPECT_EQ(Points(kTrunkA).size(), 6u);
  EXPECT_EQ(UndoSteps(), 0);
  Choose(kTrunkA, kN1);
  editing.OnButtonVyjmoutSachtu();
  EXPECT_EQ(ObjectNames(kTrunkA), (std::vector<std::string>{"A1", "A2", "P1", "P2", "A3"}));
  // N1 had index 2: the links behind it drop by one, C from 5 to 4 and D from 3 to 2, while B at 1
  // stays.
  EXPECT_EQ(Links(), (std::vector<std::pair<int, int>>{{-1, -1}, {0, 1}, {0, 4}, {0, 2}, {1, 1}}));
  EXPECT_EQ(S(kTrunkA).selectedPoint, -1);
  EXPECT_EQ(host.forgotHover, std::vector<bool>{true});
  EXPECT_EQ(UndoSteps(), 1);
}

// ---------------------------------------------------------------- move mode

TEST_F(SchemeEditingTest, MoveModeReattachesTheSelectedSewer) {
  // One drag with the given sewer selected. Object pairs are (sewer, object), with -1, -1 for
  // empty space. There are three outcomes: a refusal text, a new link, or neither, which leaves
  // the mode on for another try.
  struct Case {
    const char* what;
    NetworkChange setup;
    int sewer;
    int fromSewer, fromObject, toSewer, toObject;
    std::string refusal;                  // flashed; empty: see `moved`
    std::pair<int, int> moved{-1, -1};    // the new link; (-1, -1): none, the mode stays on
  };
  // The full manhole A1 holds three side sewers and a straight one, so a move counts the straight
  // one among the four. A source without sewers is refused with a text, but P1, where D joins and
  // not the selected B, is passed over silently. Objects of E are refused for B because E hangs on
  // B, and the move would close a loop.
  const std::vector<Case> cases = {
      {"a side sewer to another manhole", nullptr, kBranchB, 0, kA2, 0, kA1, "", {0, kA1}},
      {"a house connection's sewer to another connection", nullptr, kSideD, 0, kP1, 0, kP2, "", {0, kP2}},
      {"a straight sewer to another sewer's last manhole", nullptr, kContinuationC, 0, kA3, kBranchB, 1, "", {kBranchB, 1}},
      {"released over nothing", nullptr, kBranchB, 0, kA2, -1, -1, kMoveNoTarget},
      {"pressed over nothing", nullptr, kBranchB, -1, -1, 0, kA1, kMoveNoTarget},
      {"onto a joined sewer's own junction copy", nullptr, kBranchB, 0, kA2, kGrandchildE, 0, kMoveNoTarget},
      {"onto a manhole with four sewers", JoinAt(kTrunkA, kA1, {u'L', u'P', u'L', 0}), kBranchB, 0, kA2, 0, kA1,
       kMoveTargetFull},
      {"a straight sewer onto a straight junction", JoinAt(kBranchB, 1, {0}), kContinuationC, 0, kA3, kBranchB, 1,
       kMoveStraightOnStraight},
      {"a straight sewer onto an inner manhole", nullptr, kContinuationC, 0, kA3, 0, kA2, kMoveStraightOnLast},
      {"from a manhole without sewers", nullptr, kBranchB, 0, kA1, 0, kA3, kMoveNoSewerAtSource},
      {"a manhole's sewer onto a house connection", nullptr, kBranchB, 0, kA2, 0, kP2, kMoveKindsDiffer},
      {"onto its own branch", nullptr, kBranchB, 0, kA2, kGrandchildE, 1, kMoveIntoOwnBranch},
      {"onto itself", nullptr, kBranchB, 0, kA2, kBranchB, 1, kMoveIntoOwnBranch},
      {"from where another sewer joins", nullptr, kBranchB, 0, kP1, 0, kP2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSample(c.setup);
    Choose(c.sewer, -1);
    // Cells as a layout left them.
    for (std::size_t s = 0; s < theApp.m_sewers.size(); ++s)
      for (std::size_t k = 0; k < Points(static_cast<int>(s)).size(); ++k) {
        SettleSchemePlaces(theApp.m_sewers[s]);
        // Column 10 * s + k and row s give each object a cell of its own. When B moves to A1, its
        // first object must go from column 10, row 1 to A1's column 0, row 0, so a cell left
        // behind shows at once.
        Points(static_cast<int>(s))[k].schemeColumn = static_cast<int>(10 * s + k);
        Points(static_cast<int>(s))[k].schemeRow = static_cast<int>(s);
      }
    const std::string before = Model();
    ASSERT_TRUE(CSchemaEditing::OnUpdateButtonPresun());
    editing.OnButtonPresun();
    Drag(c.fromSewer, c.fromObject, c.toSewer, c.toObject);
    EXPECT_FALSE(editing.IsDragging());
    if (!c.refusal.empty()) {
      EXPECT_EQ(host.flashed, std::vector<std::string>{c.refusal});
      EXPECT_EQ(host.flashMilliseconds, 500);
      EXPECT_FALSE(editing.IsMoveModeOn());
      EXPECT_EQ(host.cursor, 0);
      EXPECT_TRUE(Model() == before);
      EXPECT_EQ(UndoSteps(), 0);
    } else if (c.moved.first < 0) {
      // The drag did not start at the selected sewer's junction: no text, no change, and the mode
      // stays on.
      EXPECT_TRUE(host.flashed.empty());
      EXPECT_TRUE(editing.IsMoveModeOn());
      EXPECT_TRUE(Model() == before);
      EXPECT_EQ(UndoSteps(), 0);
    } else {
      EXPECT_TRUE(host.flashed.empty());
      EXPECT_EQ(std::make_pair(S(c.sewer).parentSewer, S(c.sewer).parentPoint), c.moved);
      const SchemePlace target = SchemePlaceOf(S(c.toSewer), static_cast<std::size_t>(c.toObject));
      EXPECT_EQ(SchemePlaceOf(S(c.sewer), 0).column, target.column);
      EXPECT_EQ(SchemePlaceOf(S(c.sewer), 0).row, target.row);
      // The moved sewer takes the cell of its new junction but not its data: B, now on A1, still
      // names its first object A2.
      EXPECT_EQ(NameOf(Points(c.sewer)[0]), NameOf(SampleNetwork()[static_cast<std::size_t>(c.sewer)].points->at(0)))
          << "the junction manhole keeps its data";
      EXPECT_FALSE(editing.IsMoveModeOn());
      EXPECT_EQ(host.cursor, 0);
      EXPECT_EQ(host.viewUpdates, 1);
      EXPECT_EQ(UndoSteps(), 1);
      EXPECT_TRUE(doc->IsModified());
    }
    EXPECT_TRUE(messages.messages.empty());
  }
}

TEST_F(SchemeEditingTest, MoveModeCursorAndTheViewsOwnClicks) {
  Use(SampleNetwork());
  Choose(kBranchB, -1);
  EXPECT_FALSE(editing.OnMoveModeMouseMove(0, kA2)) << "the mode is off: the view's own handling";
  editing.OnButtonPresun();
  EXPECT_TRUE(editing.IsMoveModeOn());
  editing.OnMoveModeMouseMove(0, kA1);
  EXPECT_EQ(host.cursor, 1);
  editing.OnMoveModeMouseMove(0, kA2);
  // B joins at A2 and nothing joins at A1; the cursor differs between the two, and changes once
  // more when A2's kind is altered below.
  EXPECT_EQ(host.cursor, 2);
  Points(kTrunkA)[kA2].kind = 3;
  editing.OnMoveModeMouseMove(0, kA2);
  EXPECT_EQ(host.cursor, 3);
  // A release without a press is an ordinary click of the view.
  EXPECT_FALSE(editing.OnMoveModeButtonUp(0, kA1));
  // Dropped where the sewer joins already: the mode ends, nothing changes.
  Points(kTrunkA)[kA2].kind = KIND_MANHOLE;
  // Press and release on the same manhole are taken as a finished move with no effect: the mode
  // ends as after a real one, but no undo step is spent.
  Drag(0, kA2, 0, kA2);
  EXPECT_FALSE(editing.IsMoveModeOn());
  EXPECT_EQ(UndoSteps(), 0);
  editing.OnButtonPresun();
  // The same command switches the mode on and off, and switching it off restores cursor 0.
  editing.OnButtonPresun();
  EXPECT_FALSE(editing.IsMoveModeOn());
  EXPECT_EQ(host.cursor, 0);
  // The trunk cannot be moved.
  Choose(kTrunkA, -1);
  EXPECT_FALSE(CSchemaEditing::OnUpdateButtonPresun());
}

TEST_F(SchemeEditingTest, CommandsAreEnabledByTheChoice) {
  Use(SampleNetwork());
  Choose(kTrunkA, kA2);
  EXPECT_TRUE(CSchemaEditing::OnUpdateNeedsSelectedObject());
  EXPECT_FALSE(CSchemaEditing::OnUpdateButtonPridatStokuR());
  EXPECT_TRUE(CSchemaEditing::OnUpdateButtonZmenitNazevStoky());
  EXPECT_FALSE(CSchemaEditing::OnUpdateButtonVyjmoutStoku());
  Choose(kTrunkA, kA3);
  // Enabled because A3 is the last object, although C already joins straight on there. That second
  // rule is left to the command, which answers with kStraightAlreadyJoined.
  EXPECT_TRUE(CSchemaEditing::OnUpdateButtonPridatStokuR());
  Choose(kBranchB, -1);
  EXPECT_FALSE(CSchemaEditing::OnUpdateNeedsSelectedObject());
  EXPECT_TRUE(CSchemaEditing::OnUpdateButtonVyjmoutStoku());
  // With no sewer selected, the enabling answers false silently, where the add command itself
  // shows a message.
  S(kBranchB).selected = 0;
  EXPECT_FALSE(CSchemaEditing::OnUpdateButtonZmenitNazevStoky());
  EXPECT_TRUE(messages.messages.empty()) << "the enabling shows no message";
}
