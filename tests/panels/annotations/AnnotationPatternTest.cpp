// The rules every annotation panel shares, run against each panel's logic from one table
// (AnnotationCases.h): the list kept in station order, a station already in the list (the
// question of the add, or the place after it; the station cell's refusal), refused numbers with
// their messages and the old value kept, the next cell after Enter by the move mode, the delete
// and eye columns, the eye switch, the clipboard, and one undo step for every change that
// changes something.
#include <gtest/gtest.h>

#include <algorithm>

#include "AnnotationCases.h"
#include "panels/objects/PointPanelSupport.h"
#include "platform/Text.h"
#include "support/ModelRoundTrip.h"

namespace {

using annotation_test::Case;
using annotation_test::EqualAdd;

template <class P>
class AnnotationPattern : public point_test::PointPanelTest<P, Case<P>::slot, Case<P>::columns> {
 protected:
  using C = Case<P>;
  using R = typename C::Record;

  void SetUp() override {
    point_test::PointPanelTest<P, C::slot, C::columns>::SetUp();
    this->Use({fixtures::Sewer("Hlavní")});
  }
  CArray<R>& Records() { return C::List(this->S(0)); }
  void Add(const std::string& station, const std::string& text) {
    C::Input(this->panel, station, text);
    this->panel.OnAdd();
  }
  std::vector<double> Stations() {
    std::vector<double> out;
    for (const R& r : Records()) {
      if constexpr (C::stations) out.push_back(r.station);
    }
    return out;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const R& r : Records()) out.push_back(C::TextOf(r));
    return out;
  }
  // Three records a, b, c (at 10, 20 and 30, added out of order); no undo step counted yet.
  void ThreeRecords() {
    if constexpr (C::stations) {
      Add("20", "b");
      Add("10", "a");
      Add("30", "c");
    } else {
      for (const char* text : {"a", "b", "c"}) Add("", text);
    }
    this->undoBase = this->doc->m_undoFloor;
    this->hostMessages.Clear();
  }
  std::vector<std::string> Messages() const { return this->hostMessages.MessageTexts(); }
};

using Panels =
    ::testing::Types<CChranickyForm, CKatastryForm, CParcelyForm, CPovrchyForm, CPopisyForm, CSoubehyForm>;
TYPED_TEST_SUITE(AnnotationPattern, Panels);

TYPED_TEST(AnnotationPattern, AddKeepsStationOrder) {
  using C = Case<TypeParam>;
  if constexpr (!C::stations) {
    // A list without stations: the key is the text, the records stay in the order added.
    this->Add("", "");
    EXPECT_EQ(this->Messages(), std::vector<std::string>{this->panel.Traits().emptyKeyMessage});
    for (const char* text : {"b", "a", "b"}) this->Add("", text);
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(this->Column(C::textColumn), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(this->UndoSteps(), 3);
    EXPECT_EQ(this->host.focus, this->panel.Traits().keyControl);
    EXPECT_EQ(this->host.list.GetCurrentRow(), 2);
    return;
  }
  this->Add("", "nic");
  EXPECT_EQ(this->Messages(), std::vector<std::string>{"Není zadané staničení."});
  EXPECT_TRUE(this->Records().empty());
  EXPECT_EQ(this->UndoSteps(), 0);
  this->Add("20", "b");
  this->Add("10", "a");
  this->Add("30,5", "c");
  EXPECT_EQ(this->Stations(), (std::vector<double>{10, 20, 30.5}));
  EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(this->Column(0), (std::vector<std::string>{"10.000", "20.000", "30.500"}));
  EXPECT_EQ(this->Column(C::textColumn), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(this->UndoSteps(), 3);
  EXPECT_TRUE(this->doc->IsModified());
  // The input row is empty again, the station input has the keys, the new row is current.
  EXPECT_EQ(this->panel.m_stationInput, "");
  EXPECT_EQ(this->host.focus, this->panel.Traits().keyControl);
  EXPECT_EQ(this->host.list.GetCurrentRow(), 2);
  // A station that is not a number adds nothing.
  this->hostMessages.Clear();
  this->Add("1x", "d");
  EXPECT_EQ(this->Messages(), std::vector<std::string>{"„1x“ není číslo."});
  EXPECT_EQ(this->Records().size(), 3u);
}

TYPED_TEST(AnnotationPattern, AStationAlreadyInTheList) {
  using C = Case<TypeParam>;
  if constexpr (!C::stations) return;
  this->ThreeRecords();
  if constexpr (C::equal == EqualAdd::Asks) {
    this->hostMessages.answers = {platform::IDNO};
    this->Add("20", "nové");
    EXPECT_EQ(this->Messages(),
              std::vector<std::string>{"Řádek s tímto staničením již v seznamu existuje.\nChcete jej nahradit?"});
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(this->UndoSteps(), 0);
    this->hostMessages.answers = {platform::IDYES};
    this->Add("20", "nové");
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "nové", "c"}));
  } else {
    this->Add("20", "nové");
    EXPECT_EQ(this->Messages(), std::vector<std::string>{});
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "b", "nové", "c"}));
  }
  EXPECT_EQ(this->UndoSteps(), 1);

  // The station cell: moved to its place, the edit follows the record.
  this->host.list.SetCurrentRow(-1);
  this->hostMessages.Clear();
  this->panel.m_mode = PANEL_MOVE_NONE;
  this->Type(0, 0, "25");
  const auto sorted = this->Stations();
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  EXPECT_EQ(this->Texts().at(static_cast<std::size_t>(theApp.m_editRow)), "a");
  EXPECT_EQ(this->Cell(theApp.m_editRow, C::textColumn), "a");
  EXPECT_EQ(this->host.list.GetCurrentRow(), theApp.m_editRow);
  EXPECT_EQ(this->UndoSteps(), 2);
  // The same station typed again changes nothing.
  this->Type(theApp.m_editRow, 0, "25.000");
  EXPECT_EQ(this->UndoSteps(), 2);
  // Onto a station another record has: refused, with the panel's message or in silence.
  const auto before = this->Stations();
  const int row = theApp.m_editRow;
  this->panel.m_mode = PANEL_MOVE_BY_ROWS;
  this->Type(row, 0, "30");
  EXPECT_EQ(this->Stations(), before);
  EXPECT_EQ(this->UndoSteps(), 2);
  if (*C::taken) {
    // (the number in the message is the one typed)
    EXPECT_EQ(this->Messages(), std::vector<std::string>{platform::StrFormat("Staničení %.3f je již použito.", 30.0)});
    EXPECT_EQ(theApp.m_editColumn, 0);  // the editor stays on the cell
    EXPECT_FALSE(this->panel.m_moveOn);
  } else {
    EXPECT_EQ(this->Messages(), std::vector<std::string>{});
    EXPECT_NE(theApp.m_editColumn, 0);  // Enter moved on
  }
}

TYPED_TEST(AnnotationPattern, RefusedNumbersKeepTheOldValue) {
  using C = Case<TypeParam>;
  this->ThreeRecords();
  this->panel.m_mode = PANEL_MOVE_BY_ROWS;
  std::vector<int> numbers;
  if (C::stations) numbers.push_back(0);
  if (C::numberColumn >= 0) numbers.push_back(C::numberColumn);
  for (int column : numbers) {
    const std::string old = this->Cell(1, column);
    this->hostMessages.Clear();
    this->Type(1, column, "abc");
    EXPECT_EQ(this->Messages(), std::vector<std::string>{"„abc“ není číslo."}) << column;
    EXPECT_EQ(this->Cell(1, column), old);
    EXPECT_EQ(theApp.m_editRow, 1);
    EXPECT_EQ(theApp.m_editColumn, column);
    // The editor is back on the cell.
    const bool special = this->panel.Columns()[static_cast<std::size_t>(column)].cell == CELL_SPECIAL;
    EXPECT_EQ(this->LastEditor(), special ? EDITOR_SPEC : EDITOR_EDIT);
    EXPECT_FALSE(this->panel.m_moveOn);
  }
  EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(this->UndoSteps(), 0);
}

TYPED_TEST(AnnotationPattern, EnterMovesByTheMode) {
  this->ThreeRecords();
  const std::vector<int> editable = [&] {
    std::vector<int> out;
    for (std::size_t c = 0; c < this->panel.Columns().size(); ++c)
      if (this->panel.Columns()[c].cell <= CELL_SPECIAL) out.push_back(static_cast<int>(c));
    return out;
  }();
  const int last = editable.back();
  // Rows: after the last editable cell of the last row, row 0 column 0.
  this->panel.m_mode = PANEL_MOVE_BY_ROWS;
  this->Type(2, last, this->Cell(2, last));
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, editable.front());
  // Columns: after the last row, row 0 of the next editable column.
  this->panel.m_mode = PANEL_MOVE_BY_COLUMNS;
  this->Type(2, editable[0], this->Cell(2, editable[0]));
  EXPECT_EQ(theApp.m_editRow, 0);
  EXPECT_EQ(theApp.m_editColumn, editable[1]);
  this->Type(0, editable[1], this->Cell(0, editable[1]));
  EXPECT_EQ(theApp.m_editRow, 1);
  EXPECT_EQ(theApp.m_editColumn, editable[1]);
  // "nepřeskakovat": the editor stays.
  this->panel.m_mode = PANEL_MOVE_NONE;
  this->shownEditors.clear();
  this->Type(1, editable[0], this->Cell(1, editable[0]));
  EXPECT_EQ(this->shownEditors.size(), 1u);  // the click's own
  EXPECT_EQ(this->UndoSteps(), 0);
}

TYPED_TEST(AnnotationPattern, DeleteEyeAndCopyToAll) {
  using C = Case<TypeParam>;
  this->ThreeRecords();
  // The eye of a row: the profile goes to its station.
  if constexpr (C::eyeColumn >= 0) {
    this->panel.OnListClick(1, 1, C::eyeColumn);
    EXPECT_EQ(this->view.shownStations, std::vector<double>{20});
  }
  // The eye switch: an add shows its station.
  if constexpr (C::eyeSwitch) {
    this->panel.m_eye = 1;
    this->Add("40", "d");
    EXPECT_EQ(this->view.shownStations, (std::vector<double>{20, 40}));
    this->panel.m_eye = 0;
    this->Add("50", "e");
    EXPECT_EQ(this->view.shownStations.size(), 2u);
    this->panel.OnListClick(4, 4, C::deleteColumn);
    this->panel.OnListClick(3, 3, C::deleteColumn);
  }
  this->undoBase = this->doc->m_undoFloor;
  // "[vyjmout]": the record goes at once, one undo step.
  this->panel.OnListClick(0, 0, C::deleteColumn);
  EXPECT_EQ(this->Texts(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(this->UndoSteps(), 1);
  // "pro vše": one step for a change, none when every record has the value already.
  C::FlagForAll(this->panel, true);
  EXPECT_EQ(C::FlagOf(this->Records()[0]), u'X');
  EXPECT_EQ(C::FlagOf(this->Records()[1]), u'X');
  EXPECT_EQ(this->UndoSteps(), 2);
  C::FlagForAll(this->panel, true);
  EXPECT_EQ(this->UndoSteps(), 2);
}

// The eye switch is one setting of the window block for every panel that has it: read at the
// first opening, written back when the panel goes (the panel closed last wins).
TYPED_TEST(AnnotationPattern, TheEyeSwitchIsShared) {
  using C = Case<TypeParam>;
  theApp.m_windowState.m_eyeColumn = 1;
  this->panel.OnInitialUpdate();
  EXPECT_EQ(this->panel.m_eye, C::eyeSwitch ? 1 : 0);
  this->panel.m_eye = 0;
  this->panel.OnDestroy();
  EXPECT_EQ(theApp.m_windowState.m_eyeColumn, C::eyeSwitch ? 0 : 1);
}

TYPED_TEST(AnnotationPattern, NothingWithoutASelectedSewer) {
  for (auto& sewer : theApp.m_sewers) sewer.selected = 0;
  this->Add("10", "a");
  EXPECT_EQ(this->Messages(), std::vector<std::string>{"Není selektovaná žádná stoka"});
  EXPECT_TRUE(this->Records().empty());
  EXPECT_EQ(this->UndoSteps(), 0);
}

TYPED_TEST(AnnotationPattern, APasteLeftWithEscChangesNothing) {
  using C = Case<TypeParam>;
  if constexpr (C::clipboard) {
    this->ThreeRecords();
    this->panel.OnCopy(2);
    this->panel.OnPaste();
    EXPECT_EQ(this->host.list.GetItemCount(), 4);
    EXPECT_EQ(this->Cell(0, 0), "");
    EXPECT_EQ(this->Cell(0, C::textColumn), "c");
    EXPECT_EQ(this->LastEditor(), EDITOR_EDIT);
    // Esc: the list as it was, in the model and on the screen.
    platform::SendMessage(&this->host.window, UWM_CELL_CANCEL);
    EXPECT_EQ(this->Stations(), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(this->host.list.GetItemCount(), 3);
    EXPECT_EQ(this->UndoSteps(), 0);
    // Completed: the copy at its station, one undo step.
    this->panel.OnPaste();
    theApp.m_editText = "15";
    platform::SendMessage(&this->host.window, UWM_CELL_COMMIT_NEXT);
    EXPECT_EQ(this->Stations(), (std::vector<double>{10, 15, 20, 30}));
    EXPECT_EQ(this->Texts(), (std::vector<std::string>{"a", "c", "b", "c"}));
    EXPECT_EQ(this->UndoSteps(), 1);
    EXPECT_EQ(this->host.list.GetItemCount(), 4);
  }
}

TYPED_TEST(AnnotationPattern, EveryKindOfChangeSavesAndReopens) {
  using C = Case<TypeParam>;
  const auto reopens = [&](const char* change) {
    EXPECT_EQ(testing_support::SaveOpenMismatch(theApp.m_sewers, theApp.m_programParams), "") << change;
  };
  this->ThreeRecords();
  reopens("add");
  this->panel.m_mode = PANEL_MOVE_NONE;
  this->Type(1, C::textColumn, "přejmenováno");
  reopens("text cell");
  for (std::size_t c = 0; c < this->panel.Columns().size(); ++c) {
    const auto& column = this->panel.Columns()[c];
    if (column.cell == CELL_FLAG || column.cell == CELL_FLAG_LIST) this->Type(0, static_cast<int>(c), "X");
  }
  reopens("flag cells");
  C::FlagForAll(this->panel, true);
  reopens("flag for all");
  if constexpr (C::stations) {
    this->Type(0, 0, "45,25");
    reopens("station cell");
    this->hostMessages.answers = {platform::IDYES};
    this->Add("20", "nahrazeno");
    reopens("replace");
  }
  if constexpr (C::clipboard) {
    this->panel.OnCopy(0);
    this->panel.OnPaste();
    theApp.m_editText = "5";
    platform::SendMessage(&this->host.window, UWM_CELL_COMMIT_NEXT);
    reopens("paste");
  }
  this->panel.OnListClick(1, 1, C::deleteColumn);
  reopens("delete");
  EXPECT_FALSE(this->Records().empty());
}

}  // namespace
