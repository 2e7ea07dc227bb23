// The measuring tool "Měření délek": a small top-most window in which the user picks two points
// in the profile (optionally snapping to construction points of the selected sewer) and reads
// the horizontal distance dX, the vertical distance dY and the length L between them. The
// measurements can be collected in a list with a note each, saved to and loaded from ".mer5"
// files and exported as a spreadsheet.
//
// This is the logic; its window (profile/gui/MereniDialog) owns it, forwards its buttons and
// answers through MereniHost. The view does the picking (ProfileInteraction.cpp) and reads the
// snap points from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigBlocks.h"
#include "profile/FloatingWindow.h"

class CListCtrl;
class CXls;

// A construction point to snap to. The tool fills the station and the level; the view fills
// the rest whenever it draws the snap squares.
struct SKLADBA_MAGNETU_MERENI {
  int32_t x = 0, y = 0;          // device pixels
  RECT square;                   // the marker square in device pixels
  double paperX = 0.0, paperY = 0.0;
  double station = 0.0;          // m
  double level = 0.0;            // m above sea level
};

// One row of the list: the values as shown ("%.3f" when added) and the note.
struct MeasureRow {
  std::string dx, dy, l, note;
  bool operator==(const MeasureRow&) const = default;
};

// The ".mer5" file: the number of rows as a 32-bit little-endian integer, then per row the four
// texts dX, dY, L and the note as archive strings (WriteArchiveString).
std::string WriteMeasureFile(const std::vector<MeasureRow>& rows);
// Reads the rows of a ".mer5" file. False, with the reason, for a negative count, a count or a
// text longer than the file, a text without its end or bytes after the last row; nothing is
// then read into `rows`.
bool ReadMeasureFile(std::string_view bytes, std::vector<MeasureRow>& rows, std::string& why);

// What the tool asks of its window besides what every floating window does.
class MereniHost : public FloatingWindowHost {
 public:
  // The three value fields: `save` takes what they show into the members, else the members go
  // into the fields.
  virtual void UpdateData(bool save) = 0;
  // The list shows the rows anew (the highlighted row kept where it can be).
  virtual void ShowRows() = 0;
  // The list part shown or hidden; the window keeps its top-left corner.
  virtual void ShowListPart(bool shown) = 0;
  virtual CListCtrl* List() = 0;
  virtual void SetSnapCheck(bool on) = 0;
  virtual void SetWindowCaption(const std::string& text) = 0;
};

class CMereni : public CFloatingWindow {
 public:
  CMereni() = default;
  ~CMereni() override;

  void SetHost(MereniHost* host) {
    m_host = host;
    SetFloatingHost(host);
  }

  // ---- lifecycle
  void OnInitDialog();
  void OnTimer(int id);
  // The close box: false when the user keeps the unsaved list (the tool stays open).
  bool OnClose();
  // The window is going. askFirst: the unsaved-list question comes first (the program ends;
  // the window goes whatever the answer).
  void OnDestroy(bool askFirst);

  // ---- buttons
  void OnPickFirst();    // "<"
  void OnPickSecond();   // ">"
  void OnToggleList();   // "Rozvinout seznam" / "Sbalit seznam"
  void ApplyListState();
  void OnSnap(bool on);  // "Úchop na konstrukční body"
  void OnAdd();          // "Přidat"
  void OnSave();         // "Uložit"
  void OnLoad();         // "Načíst"
  void OnExportXls();    // "Export xls"
  // A click in the list: the note column opens its editor, the "[X]" column deletes the row.
  void OnListClick(int row, int column);

  // ---- messages (UWM_MEASURE_PICKED, UWM_MEASURE_RESET, UWM_CELL_COMMIT_NEXT, UWM_CELL_COMMIT)
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnPicked();

  // The snap points of the selected sewer, in the order the tool offers them.
  void BuildSnapPoints();
  // The list into a file; false (with its message) when it could not be written.
  bool SaveTo(const std::string& path);
  // A list from a file; false (with its message) when the file was refused.
  bool LoadFrom(const std::string& path);
  void WriteXlsRows(CXls& xls) const;
  void WriteSylkRows(CXls& xls) const;

  // The program ends (or the registry destroys its dialogs): the unsaved-list question, then
  // the window goes whatever the answer.
  void DestroyWindow() override;
  void SetCaption(const std::string& text) override;

  // What the window shows and the view reads.
  std::string m_dx, m_dy, m_l;
  std::vector<MeasureRow> m_rows;
  bool m_listShown = false;
  bool m_snap = false;
  bool m_modified = false;
  int m_clickedRow = -1;
  std::vector<SKLADBA_MAGNETU_MERENI> m_snapPoints;

 private:
  void CommitCell();
  void WriteRows(CXls& xls, bool biff) const;
  void RepaintView();
  MereniHost* m_host = nullptr;
  bool m_destroyed = false;
};

