// The parallel-run dialog ("Souběh"): the points of one parallel run of the selected sewer, up to
// 100 rows of station, level, DN and position of the level mark, edited in the dialog's own list
// and written into the run only by OK, as one undo step; "Zruš" leaves the run as it was. Rows are
// typed one by one (a level as an altitude, or with "+" or "-" relative to the reference line),
// filled at the breaks of a line over a station range ("od - do": an equidistant line at an
// offset), imported from the pipe of another file (ParallelRunImport: ".lum5", ".zvr5",
// ".qex5lum", ".qex5zvr"), or they are the run's own.
//
// A row the run gave keeps the point the run holds: OK writes whatever the user did not change
// exactly as it was (station and level to the last bit, the setting-out coordinates while the
// station stays, the reserved bytes), and a list left as it was writes nothing at all. A level
// that would end the run (empty or 0) is refused wherever it is typed.
//
// Opened from the "[...]" of the parallel runs panel and from a double-click on a run's point in
// the profile, modal in both: every panel is disabled and the parallel runs panel's frame hidden
// while it is open, so nothing changes the run under it. The dialog's in-place editing uses the
// application's edit state; the state of the panel that opened it comes back when it closes.
//
// The logic; panels/annotations/gui/SoubehyDlgWnd is its window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Model.h"
#include "panels/annotations/ParallelRunImport.h"
#include "platform/Window.h"

class CListCtrl;

// The columns of the dialog's list.
enum SoubehyDlgColumn : int {
  SOUBEH_COL_STATION, SOUBEH_COL_LEVEL, SOUBEH_COL_DN, SOUBEH_COL_MARK, SOUBEH_COL_DELETE, SOUBEH_COLUMN_COUNT
};

// One row of the list: its cells as shown, and for a row of the run the point the run holds.
struct ParallelRunDlgRow {
  std::string station, level, dn, mark;
  bool stored = false;
  SKLADBA_SOUBEH_VRCHOL point{};
};

// What the dialog asks of its window.
class SoubehyDlgHost {
 public:
  virtual ~SoubehyDlgHost() = default;
  // The inputs into the members (`save`), or the members into the inputs.
  virtual void UpdateData(bool save) = 0;
  // The list shows the rows anew; the current row is highlighted and in sight.
  virtual void ShowRows() = 0;
  virtual CListCtrl* List() = 0;
  // The focus to the station input (after an add).
  virtual void FocusStationInput() = 0;
  // Ends the dialog.
  virtual void EndDialog(bool ok) = 0;
};

class CSoubehyDlg : public platform::Window {
 public:
  static constexpr int kMaxRows = SKLADBA_SOUBEH::kMaxVertices;

  CSoubehyDlg() = default;
  ~CSoubehyDlg() override;
  void SetHost(SoubehyDlgHost* host) { m_host = host; }

  // The rows of run `run` of the selected sewer (none when there is no such run); with `hitRow`
  // (the profile's double-click) that row is the current one. The panels are disabled.
  void OnInitDialog(int run, int hitRow);
  // "přidat" (and Enter in the inputs): the inputs as a row at its station's place, replacing a
  // row of the same station.
  void OnAddRow();
  // A click on a cell: the editor over station, level or DN, the mark picker, or the row removed.
  void OnListClick(int row, int column);
  // "pro vše": the DN input, or the mark position, into every row.
  void OnSetDnForAll();
  void OnSetMarkPositionForAll();
  // "..." beside the mark position input.
  void OnPickMarkPosition();
  // "od - do": rows along the reference line over a station range, at the offset.
  void OnFillEquidistant();
  // "Import": the rows from the pipe of another file.
  void OnImport();
  // OK: the rows into the run (false, the dialog staying, when there is no run to write).
  bool OnOK();
  // "Zruš", Esc, the close box.
  void OnCancel();
  // The window is going, by whatever path: the panels are usable again.
  void OnDestroy();

  // UWM_CELL_COMMIT_NEXT and UWM_CELL_COMMIT: the edited cell.
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // ---- what the window shows
  std::vector<ParallelRunDlgRow> m_rows;
  int m_currentRow = -1;
  std::string m_stationInput;   // 1037
  std::string m_levelInput;     // 1060: an altitude, or "+" / "-" and a value relative to the line
  std::string m_dnInput;        // 1061
  std::string m_markInput = "0";  // 1063: 0 to 8
  std::string m_offsetInput;    // 1125
  int m_line = 0;               // 1300-1303: T, HTU, UT, pipe bottom

 private:
  // The application's edit state as the dialog found it.
  struct EditState {
    CListCtrl* list = nullptr;
    int32_t row = 0, column = 0, kind = 0, wideDrop = 0;
    platform::Window* owner = nullptr;
    std::string text;
    std::vector<std::string> items;
  };

  void CommitCell();
  // The rows the list holds into the run's points; false when nothing differs from the run.
  bool WriteRun(SKLADBA_SOUBEH& run) const;
  // Ends the dialog: the reference line kept, the edit state back, the window closed.
  void Close(bool ok);
  void RestorePanels();
  // A row of new values (DN and mark as typed).
  ParallelRunDlgRow NewRow(double station, double level) const;
  // The DN input and the mark input read; false after the message.
  bool ReadDnInput(std::string& dn) const;
  bool ReadMarkInput(int& mark) const;

  SoubehyDlgHost* m_host = nullptr;
  int m_run = -1;
  EditState m_saved;
  bool m_open = false;
};

// The dialog of the parallel-run import ("Souběh Import QEX"): the stretch of the source, the
// station of its start in the target sewer and the mirror. OK reads the three stations (an empty
// or zero end: none given); a text that is no station keeps the dialog open after its message.
class CSoubehImport {
 public:
  bool OnOK();
  std::string m_sourceStart = "0.0";  // 1000
  std::string m_target = "0.0";       // 1001
  std::string m_sourceEnd;            // 1002
  bool m_mirror = false;              // 1077
  ParallelRunImportRange m_range;
  platform::Window* m_owner = nullptr;  // the dialog is centred on it
};
