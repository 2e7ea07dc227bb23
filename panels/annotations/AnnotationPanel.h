// The protocol every annotation panel follows (sleeves, cadastral areas, parcels, surfaces,
// labels, crossings, dimensions, reinstatement, parallel runs): one list of the selected sewer
// shown as a table, a row per record; an input row with "přidat" that puts a new record at its
// station (asking before it replaces one of the same station, or after the records of that
// station where they may share it); the cells edited in place, a station moving its record to its
// place; "[vyjmout]" and the eye "<O>" columns; "pro vše" buttons; the clipboard ("Kopíruj",
// "Vlož"); the catalogue of the text column; the eye switch shared by the panels that have it; the
// spreadsheet export.
//
// A panel is a table, not a copy: its columns (what each shows, which editor it takes, how it
// stores a typed text) and its departures from the protocol (AnnotationPanelTraits), plus how its
// input row makes a new record. Every change to the list is one undo step and marks the project
// modified; a change that leaves the list as it was takes none.
//
// This is the logic; panels/annotations/gui/AnnotationPanelView is its window. The object panels'
// protocol (CObjectPanel) gives the lifecycle, the timers, the clicks and the commits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "app/PanelFramework.h"
#include "app/ZelvarApp.h"
#include "panels/objects/PanelExport.h"
#include "panels/objects/PointListPanel.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

// The kind of a column: the editor its click opens, or what the click does.
enum AnnotationCell : int {
  CELL_STATION,     // the record's station: a plain edit; the record moves to its place
  CELL_EDIT,        // a number or a text in a plain edit
  CELL_CATALOGUE,   // a text with the panel's catalogue lines in an editable combo
  CELL_FLAG,        // 'X' or nothing, in an editable combo of "X" and "" (or of the column's items)
  CELL_FLAG_LIST,   // the same in a drop-down list
  CELL_CHOICE,      // one of the column's fixed items in a drop-down list
  CELL_SPECIAL,     // a plain edit with "..." opening the detail dialog of the column's kind
  CELL_DELETE,      // "[vyjmout]": the record goes
  CELL_EYE,         // "<O>": the profile goes to the row's station
  CELL_ACTION,      // a click runs the column's action on the row (none: the column is disabled)
};

// How "přidat" places a record whose station is in the list already.
enum AnnotationAdd : int {
  ADD_ASKS_TO_REPLACE,   // "Řádek s tímto staničením již v seznamu existuje. Chcete jej nahradit?"
  ADD_AFTER_EQUAL,       // it goes after the records of that station
  ADD_AT_END,            // a list without stations: at its end
};

// What a panel departs in from the protocol.
struct AnnotationPanelTraits {
  int slot = -1;                                  // its slot among the panels (SLOT_CHRANICKY, ...)
  PanelPlacement WindowState::*placement = nullptr;
  const char* catalogue = nullptr;                // file of the program folder, or none
  int catalogueCombo = 0;                         // the input row's combo that offers it
  bool eyeSwitch = false;                         // "oko <O>", shared in the window block
  bool clipboard = false;                         // the "Schránka" menu on a right click
  AnnotationAdd add = ADD_ASKS_TO_REPLACE;
  // The message of an add without a station (or without the key text of a list without stations).
  const char* emptyKeyMessage = "Není zadané staničení.";
  // A station cell committed onto a station another record has: this message with the number
  // ("%.3f") and the editor back on the cell; none: the commit is passed over in silence.
  const char* stationTakenMessage = nullptr;
  // The control that has the focus after an add (the station input).
  int keyControl = 1037;
};

// A column of a panel of records R.
template <class R>
struct AnnotationColumn {
  AnnotationCell cell = CELL_EDIT;
  // The cell's text of a record.
  std::function<std::string(const R&)> show;
  // The typed text into the record; `text` becomes what the cell shows. False when the text is
  // refused (the column gave its message); the record is then left as it was.
  std::function<bool(R&, std::string& text)> store;
  std::vector<std::string> items{}; // CELL_CHOICE, CELL_FLAG_LIST
  // The items of a list the panel loads (a further catalogue), in place of `items`.
  const std::vector<std::string>* lines = nullptr;
  int detailKind = 0;               // CELL_SPECIAL
  // CELL_ACTION: what a click does; another cell: what is done before its editor shows (the data
  // of a detail dialog).
  std::function<void(int row)> action{};
};

// A window that sets the caption of one of its buttons (a panel whose button shows a live value).
class ButtonCaptionHost {
 public:
  virtual ~ButtonCaptionHost() = default;
  virtual void SetButtonCaption(int id, const std::string& caption) = 0;
  virtual std::string ButtonCaption(int id) const = 0;
};

// ---------------------------------------------------------------- the panel, whatever its records

class CAnnotationPanel : public CObjectPanel {
 public:
  explicit CAnnotationPanel(AnnotationPanelTraits traits) : m_traits(traits) {}
  void SetHost(PointPanelHost* host) {
    m_panelHost = host;
    CObjectPanel::SetHost(host);
  }
  const AnnotationPanelTraits& Traits() const { return m_traits; }

  // "přidat" of the input row.
  virtual void OnAdd() = 0;
  // "Kopíruj" and "Vlož" of the clipboard menu; `row` is the row under the right click.
  virtual void OnCopy(int row) = 0;
  virtual void OnPaste() = 0;
  // UWM_CELL_CANCEL: the editor was left with Esc.
  virtual void OnCellCancel() {}

  void OnUpdate() override;
  bool OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) override;
  // The catalogue file of the panel's text column (program folder), empty for none.
  std::string CataloguePath() const;

  // ---- the input row's members common to the panels
  std::string m_stationInput;      // 1037

 protected:
  PanelPlacement* Placement() override;
  void FillChoiceLists() override { LoadCatalogue(); }
  void OnCatalogueSaved() override { LoadCatalogue(); }
  void LoadState() override;
  void SaveState() override;

  void LoadCatalogue();
  // Shows the editor of a column kind over the edited cell.
  void ShowCellEditor(AnnotationCell cell, const std::vector<std::string>& items, int detailKind);
  // The station input as a number; false after the message when it is empty or not a number.
  bool ReadStationInput(double& station);
  // The end of a change: the undo step, every window refreshed, the row current and in sight.
  void ListChanged(int currentRow);
  // The profile shows a station when the eye switch is on (after an add).
  void FollowWithEye(double station);
  // A field of record `row` was stepped in the model (a spin of a dialog): a run of steps of one
  // field of one row is one undo step (the first step takes it, the next ones bring it up to date
  // while no other undo step, undo or redo came between); every window is refreshed.
  void FieldStepped(int row, int field);

  AnnotationPanelTraits m_traits;
  PointPanelHost* m_panelHost = nullptr;
  std::vector<std::string> m_catalogueLines;
  // A pasted record waits in row 0 for its station; the model has it only once one is entered.
  bool m_pasting = false;

 private:
  // The run of steps the newest undo step holds: the undo serial after its last step, the field.
  struct StepRun {
    const void* doc = nullptr;
    std::uint64_t serial = 0;
    int row = -1, field = -1;
    bool operator==(const StepRun&) const = default;
  };
  StepRun m_stepRun;
};

// ---------------------------------------------------------------- the panel of records R

template <class R>
class CAnnotationListPanel : public CAnnotationPanel {
 public:
  using Column = AnnotationColumn<R>;
  // `list` is the sewer's list; `station` the records' station (null for a list without one).
  CAnnotationListPanel(AnnotationPanelTraits traits, ListRef<R> SKLADBA_STOKY_SCHEMA::*list, double R::*station,
                       std::vector<Column> columns)
      : CAnnotationPanel(traits), m_list(list), m_station(station), m_columns(std::move(columns)) {
    std::memset(&m_clipboard, 0, sizeof m_clipboard);
  }
  const std::vector<Column>& Columns() const { return m_columns; }

  void OnAdd() override {
    if (!m_host || !m_host->UpdateData(true)) return;
    CArray<R>* records = Records(false);
    if (!records) return;
    R record;
    std::memset(&record, 0, sizeof record);
    double station = 0.0;
    if (m_station && !ReadStationInput(station)) return;
    if (m_station) record.*m_station = station;
    if (!BuildNewRecord(record)) return;
    bool replace = false;
    const int at = PlaceOf(*records, station, replace);
    if (replace) {
      if (platform::MessageBox("Řádek s tímto staničením již v seznamu existuje.\nChcete jej nahradit?",
                                          "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    }
    const bool same = replace && std::memcmp(&(*records)[static_cast<std::size_t>(at)], &record, sizeof record) == 0;
    if (replace) (*records)[static_cast<std::size_t>(at)] = record;
    else records->insert(records->begin() + at, record);
    ClearInputs();
    m_host->UpdateData(false);
    m_host->SetControlFocus(m_traits.keyControl);
    if (same) OnUpdate();
    else ListChanged(at);
    if (m_station) FollowWithEye(station);
    AfterAdd();
  }

  void OnCopy(int row) override {
    if (const R* r = RecordAt(row)) m_clipboard = *r;
  }

  // The clipboard's record in row 0 with its station cell empty, the station editor on it: the
  // station typed puts it into the list at its place (one undo step); Esc, an empty station or a
  // refused one leaves the list as it was.
  void OnPaste() override {
    if (!m_host || !m_station || !Records()) return;
    OnUpdate();
    CListCtrl& list = List();
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) cells.push_back(list.GetItemText(r, c));
      rows.push_back(std::move(cells));
    }
    m_host->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
      list.SetItemText(0, static_cast<int>(c), m_columns[c].cell == CELL_STATION ? std::string() : m_columns[c].show(m_clipboard));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) list.SetItemText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
    m_pasting = true;
    list.SetCurrentRow(0);
    list.EnsureVisible(0);
    SetEditCell(0, StationColumn());
    theApp.ShowEditAtPlace();
  }

  void OnCellCancel() override {
    if (m_pasting) OnUpdate();
  }

  // Every record of the list gets `change`; one undo step when one of them changed.
  void SetForAll(const std::function<void(R&)>& change) {
    if (!m_host || !m_host->UpdateData(true)) return;
    CArray<R>* records = Records(false);
    if (!records) return;
    bool changed = false;
    for (R& r : *records) {
      const R before = r;
      change(r);
      changed = changed || std::memcmp(&before, &r, sizeof r) != 0;
    }
    if (changed) ListChanged(List().GetCurrentRow());
  }

  // The export of the list: the header's legend lines and a row of cells per record.
  void Export(const std::vector<std::size_t>& legendLines, const std::function<ExportRow(const R&)>& row,
              const std::function<void(CXls&)>& biffStart = {}) {
    if (!Records()) return;
    RunExport([&](CXls& file, bool biff) {
      std::vector<std::string> header;
      for (std::size_t line : legendLines) header.push_back(LegendLine(line));
      std::vector<ExportRow> rows;
      if (const CArray<R>* records = Records())
        for (const R& r : *records) rows.push_back(row(r));
      if (biffStart) WritePanelTable(file, biff, header, rows, biffStart);
      else WritePanelTable(file, biff, header, rows);
    });
  }

  // The record of a row of the selected sewer's list (the model's own), or null.
  R* RecordAt(int row) {
    CArray<R>* records = Records();
    if (m_pasting) --row;
    return records && ValidIndex(row, records->size()) ? &(*records)[static_cast<std::size_t>(row)] : nullptr;
  }
  // The selected sewer's list, or null when none is selected (said in a message unless `quiet`).
  CArray<R>* Records(bool quiet = true) {
    SKLADBA_STOKY_SCHEMA sewer;
    int s = -1;
    if (!(quiet ? theApp.GetSelectedSewerQuiet(sewer, s) : theApp.GetSelectedSewer(sewer, s))) return nullptr;
    auto& ref = theApp.m_sewers[static_cast<std::size_t>(s)].*m_list;
    if (!ref) ref = std::make_shared<CArray<R>>();
    return ref.get();
  }

  R m_clipboard;

 protected:
  // The new record from the input row (its station is set already); false stops the add after the
  // panel's message.
  virtual bool BuildNewRecord(R& record) = 0;
  // The input row back to its defaults after an add.
  virtual void ClearInputs() = 0;
  // After an add (a notice to another panel).
  virtual void AfterAdd() {}

  std::vector<int> EditableColumns() const override {
    std::vector<int> out;
    for (std::size_t c = 0; c < m_columns.size(); ++c)
      if (m_columns[c].cell <= CELL_SPECIAL) out.push_back(static_cast<int>(c));
    return out;
  }
  int StationColumn() const override {
    for (std::size_t c = 0; c < m_columns.size(); ++c)
      if (m_columns[c].cell == CELL_STATION) return static_cast<int>(c);
    return -1;
  }

  void FillRows(const SKLADBA_STOKY_SCHEMA& sewer, int) override {
    const auto& ref = sewer.*m_list;
    if (!ref) return;
    m_host->SetRowCount(static_cast<int>(ref->size()));
    for (std::size_t r = 0; r < ref->size(); ++r)
      for (std::size_t c = 0; c < m_columns.size(); ++c)
        List().SetItemText(static_cast<int>(r), static_cast<int>(c), m_columns[c].show((*ref)[r]));
  }

  void OnCellClick(int row, int column) override {
    if (!ValidIndex(column, m_columns.size())) return;
    const Column& col = m_columns[static_cast<std::size_t>(column)];
    // A pasted row takes only its station until it has one.
    if (m_pasting && (row != 0 || col.cell != CELL_STATION)) {
      OnUpdate();
      return;
    }
    switch (col.cell) {
      case CELL_DELETE: DeleteRow(row); break;
      case CELL_EYE: ShowRowInView(row); break;
      case CELL_ACTION:
        if (col.action) col.action(row);
        break;
      default:
        if (col.action) col.action(row);
        ShowCellEditor(col.cell, col.lines ? *col.lines : col.items, col.detailKind);
        break;
    }
  }

  bool ApplyCellEdit(int row, int column) override {
    m_moveOn = true;
    if (!m_host || !ValidIndex(column, m_columns.size())) return false;
    const Column& col = m_columns[static_cast<std::size_t>(column)];
    if (m_pasting) return PastedStation(row, column);
    R* record = RecordAt(row);
    if (!record || row >= List().GetItemCount()) return false;
    std::string text = theApp.m_editText;
    if (text == List().GetItemText(row, column)) return true;
    if (col.cell == CELL_STATION) return StationEdit(row, column, text);
    R changed = *record;
    if (!col.store || !col.store(changed, text)) return RefuseCell(EditorOf(col.cell));
    theApp.m_editText = text;
    List().SetItemText(row, column, text);
    if (std::memcmp(&changed, record, sizeof changed) == 0) return true;
    *record = changed;
    ListChanged(row);
    return true;
  }

  // The panel's sort of its list after a station changed; by default ascending by station,
  // records of one station keeping their order.
  virtual void SortRecords(CArray<R>& records) {
    std::stable_sort(records.begin(), records.end(), [this](const R& a, const R& b) { return a.*m_station < b.*m_station; });
  }

 private:
  static int EditorOf(AnnotationCell cell) {
    switch (cell) {
      case CELL_CATALOGUE: case CELL_FLAG: return EDITOR_COMBO_DD;
      case CELL_FLAG_LIST: case CELL_CHOICE: return EDITOR_COMBO_DL;
      case CELL_SPECIAL: return EDITOR_SPEC;
      default: return EDITOR_EDIT;
    }
  }

  // A station typed into a record's station cell: refused when another record has it (with the
  // panel's message, or in silence), else the record goes to its place and the edit follows it.
  bool StationEdit(int row, int column, std::string& text) {
    double station = 0.0;
    if (!CellNumber(text, station)) return false;
    CArray<R>& records = *Records();
    if (StationTakenByOther(records, station, row)) {
      if (!m_traits.stationTakenMessage) return true;
      platform::MessageBox(platform::StrFormat(m_traits.stationTakenMessage, station));
      return RefuseCell();
    }
    R& record = records[static_cast<std::size_t>(row)];
    if (record.*m_station == station) {
      List().SetItemText(row, column, m_columns[static_cast<std::size_t>(column)].show(record));
      return true;
    }
    record.*m_station = station;
    const R moved = record;
    SortRecords(records);
    int now = row;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (std::memcmp(&records[i], &moved, sizeof moved) == 0) now = static_cast<int>(i);
    theApp.m_editRow = now;
    ListChanged(now);
    return true;
  }

  // Where a new record of `station` goes by the panel's rule: at the end of a list without
  // stations; after the records of its station; or before the first greater station, `equal` set
  // when a record has exactly this one (the add then asks to replace it, at that index).
  int PlaceOf(const CArray<R>& records, double station, bool& equal) const {
    equal = false;
    if (!m_station || m_traits.add == ADD_AT_END) return static_cast<int>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const double s = records[i].*m_station;
      if (s == station && m_traits.add == ADD_ASKS_TO_REPLACE) {
        equal = true;
        return static_cast<int>(i);
      }
      if (s > station) return static_cast<int>(i);
    }
    return static_cast<int>(records.size());
  }

  // Whether a record other than row `row` stands at exactly this station.
  bool StationTakenByOther(const CArray<R>& records, double station, int row) const {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (static_cast<int>(i) != row && records[i].*m_station == station) return true;
    return false;
  }

  // The station of the pasted row: the clipboard's record at its place, one undo step.
  bool PastedStation(int row, int column) {
    const std::string text = theApp.m_editText;
    if (row != 0 || column != StationColumn() || platform::Trim(text).empty()) {
      OnUpdate();
      return true;
    }
    double station = 0.0;
    if (!CellNumber(text, station)) return false;
    CArray<R>* records = Records();
    if (!records) return false;
    if (StationTakenByOther(*records, station, -1)) {
      if (m_traits.stationTakenMessage) {
        platform::MessageBox(platform::StrFormat(m_traits.stationTakenMessage, station));
        return RefuseCell();
      }
      OnUpdate();
      return true;
    }
    R record = m_clipboard;
    record.*m_station = station;
    bool equal = false;
    const int at = PlaceOf(*records, station, equal);
    m_pasting = false;
    records->insert(records->begin() + at, record);
    theApp.m_editRow = at;
    ListChanged(at);
    return true;
  }

  void DeleteRow(int row) {
    CArray<R>* records = Records();
    if (!records || !ValidIndex(row, records->size())) return;
    records->erase(records->begin() + row);
    ListChanged(-1);
    const int shown = std::min(std::max(row - 1, 0), List().GetItemCount() - 1);
    if (shown >= 0) List().EnsureVisible(shown);
  }

  ListRef<R> SKLADBA_STOKY_SCHEMA::*m_list;
  double R::*m_station;
  std::vector<Column> m_columns;
};

// ---------------------------------------------------------------- columns

namespace annotation_columns {

// The flag cells' items and texts.
inline std::string FlagText(char16_t flag) { return flag ? "X" : ""; }

template <class R>
AnnotationColumn<R> Station(double R::*m) {
  return {CELL_STATION, [m](const R& r) { return platform::StrFormat("%.3f", r.*m); }, {}};
}
// A number "%.3f" (empty when 0 with `emptyWhenZero`).
template <class R>
AnnotationColumn<R> Number(double R::*m, bool emptyWhenZero) {
  auto show = [m, emptyWhenZero](const R& r) {
    return emptyWhenZero && r.*m == 0.0 ? std::string() : platform::StrFormat("%.3f", r.*m);
  };
  return {CELL_EDIT, show, [m, show](R& r, std::string& text) {
            double v = 0.0;
            if (!ReadTypedNumber(text, v)) return false;
            r.*m = v;
            text = show(r);
            return true;
          }};
}
// A whole number "%d" (empty when 0 with `emptyWhenZero`).
template <class R>
AnnotationColumn<R> Integer(int32_t R::*m, bool emptyWhenZero, AnnotationCell cell = CELL_EDIT, int detailKind = 0) {
  auto show = [m, emptyWhenZero](const R& r) {
    return emptyWhenZero && r.*m == 0 ? std::string() : platform::StrFormat("%d", r.*m);
  };
  AnnotationColumn<R> c{cell, show, [m, show](R& r, std::string& text) {
                          int v = 0;
                          if (!ReadTypedInteger(text, v)) return false;
                          r.*m = v;
                          text = show(r);
                          return true;
                        }};
  c.detailKind = detailKind;
  return c;
}
// A text of 160 characters, cut to 159; with the catalogue's lines, or in a plain edit.
template <class R, std::size_t N>
AnnotationColumn<R> Text(char16_t (R::*m)[N], AnnotationCell cell = CELL_CATALOGUE) {
  auto show = [m](const R& r) { return platform::FixedTextUtf8(r.*m); };
  return {cell, show, [m, show](R& r, std::string& text) {
            platform::SetFixedText(r.*m, text);
            text = show(r);
            return true;
          }};
}
// A flag 'X' or 0: any text that is not empty sets it.
template <class R>
AnnotationColumn<R> Flag(char16_t R::*m, AnnotationCell cell = CELL_FLAG) {
  AnnotationColumn<R> c{cell, [m](const R& r) { return FlagText(r.*m); }, [m](R& r, std::string& text) {
                          r.*m = text.empty() ? 0 : u'X';
                          text = FlagText(r.*m);
                          return true;
                        }};
  c.items = {"X", ""};
  return c;
}
template <class R>
AnnotationColumn<R> Delete() {
  return {CELL_DELETE, [](const R&) { return std::string("[vyjmout]"); }, {}};
}
template <class R>
AnnotationColumn<R> Eye() {
  return {CELL_EYE, [](const R&) { return std::string("<O>"); }, {}};
}

}  // namespace annotation_columns
