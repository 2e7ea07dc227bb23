// The panel framework: what every data panel shares besides its own data. The report list
// and its hit tests, the next-cell rule of the in-place editors, the sewer combo, the detail
// dialogs behind the "..." button, window placement and the recent-file list. Everything here
// is logic; the windows (Qt) implement the small interfaces below.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"
#include "app/Model.h"
#include "app/NumberRanges.h"
#include "platform/Commands.h"
#include "platform/Format.h"
#include "platform/Window.h"

// A window message of the framework's own kind, sent to our windows like the private ones.
// WM_SHOWWINDOW: wParam 1 shows the window (a panel: its frame), 0 hides it.
constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;

// ---------------------------------------------------------------- the report list

// A report-style list (rows of texts in columns) as the framework sees it. The Qt list of the
// panels (CMyListCtrl) implements it; so can a test.
class CListCtrl {
 public:
  virtual ~CListCtrl() = default;
  virtual int GetItemCount() const = 0;
  virtual int GetColumnCount() const = 0;
  virtual std::string GetItemText(int row, int column) const = 0;
  virtual void SetItemText(int row, int column, const std::string& text) = 0;
  // The first visible row and how many rows fit on a page.
  virtual int GetTopIndex() const = 0;
  virtual int GetCountPerPage() const = 0;
  // Top edge of a row in client coordinates; for the row after the last one, the bottom edge
  // of the last row.
  virtual int GetRowTop(int row) const = 0;
  // The highlighted row (-1: none).
  virtual int GetCurrentRow() const = 0;
  virtual void SetCurrentRow(int row) = 0;
  virtual void EnsureVisible(int row) = 0;
  virtual void SetFocus() = 0;
  virtual void Invalidate() = 0;
};

// The row to highlight for a click at client y: the visible row whose span holds y; above the
// first visible row, the list's current row; below the visible rows, the last row.
int ListHitTestRow(const CListCtrl& list, int y);
// The row whose span holds client y, or -1.
int ListRowAtPoint(const CListCtrl& list, int y);
// Selects the first row whose text in the column, read as a number, lies less than 0.006 from
// the value: it becomes the current row, is shown and gets the focus. False when there is none
// (nothing changes).
bool ListSelectRowByValue(CListCtrl& list, int column, double value);

// ---------------------------------------------------------------- typed numbers

// A number typed into a cell, an entry field or a dialog field, read by platform::ReadTypedNumber:
// every "," is a decimal point, blanks around it do not count, an empty text is `whenEmpty`. A
// text that does not read as a number as a whole ("abc", "12abc", "+-5") or lies outside `range`
// (app/NumberRanges.h) is refused: its message, naming the text as typed and the range, is
// shown, false is returned and `value` is left alone, so the caller keeps the old value.
bool ReadTypedNumber(const std::string& text, double& value, const platform::NumberRange& range = {},
                     double whenEmpty = 0.0);
// The same for a whole number (millimetres, positions): a number with decimals that are not
// zero is refused too ("„text“ není celé číslo.").
bool ReadTypedInteger(const std::string& text, int& value, const platform::NumberRange& range = {},
                      int whenEmpty = 0);
// A text that may begin with its number, as the lines of a catalogue do ("2 uliční vpusť",
// "300/500"): the whole number it begins with, its description after a blank or a "/". Refused
// when it does not begin with one, or when what follows is more number ("1 000", "5-").
bool ReadLeadingInteger(const std::string& text, int& value, const platform::NumberRange& range = {},
                        int whenEmpty = 0);
// The quiet forms, of any size: the same reading without the message.
bool ParseTypedNumber(const std::string& text, double& value, double whenEmpty = 0.0);
bool ParseTypedInteger(const std::string& text, int& value, int whenEmpty = 0);

// ---------------------------------------------------------------- in-place editors

// The four in-place editors.
enum EditorKind { EDITOR_EDIT, EDITOR_COMBO_DD, EDITOR_COMBO_DL, EDITOR_SPEC, EDITOR_KIND_COUNT };

// The move mode of a panel: where Enter or Tab takes the editor after a commit (the ids of the
// panel's radio buttons).
enum MoveMode { MOVE_BY_ROWS = 1303, MOVE_BY_COLUMNS = 1304, MOVE_NONE = 1305 };

struct CellPos {
  int row = 0;
  int column = 0;
  bool operator==(const CellPos&) const = default;
};

// The next cell by the move mode. Rows: the next editable column of the same row, after the
// last one the first editable column of the next row, after the last row row 0. Columns: the
// same column in the next row, after the last row row 0 of the next editable column (after the
// last column the first one). None: no move. Nothing when the list is empty or no column is
// editable.
std::optional<CellPos> NextCell(int moveMode, CellPos at, int rowCount, const std::vector<int>& editableColumns);

// The "..." editor over a cell w x h: the button is 30 % of the width (truncated), at most
// twice the height, at the right end; the edit takes the rest.
struct SpecLayout {
  int editWidth = 0;
  int buttonWidth = 0;
};
SpecLayout SpecAtPlaceLayout(int cellWidth, int cellHeight);

// ---------------------------------------------------------------- detail dialogs of cells

// What a detail dialog behind the "..." button gets and gives back. Which fields a dialog
// uses depends on its cell kind (see CZelvarApp::OpenCellDetailDialog).
struct CellDetailIo {
  platform::Window* owner = nullptr;  // the panel
  std::string cellText;               // in: the cell's text
  int position = 0;                   // positions and types (kinds 4, 5, 6, 10, 13, 14)
  double number = 0.0;                // roughness (kind 9), level (kind 12)
  std::string text1, text2, text3;    // results (kinds 2, 3), texts (kind 12)
  int integer1 = 0, integer2 = 0;     // kind 12
};
// Runs a detail dialog modally; true on OK.
using CellDetailRunner = std::function<bool(CellDetailIo&)>;

// ---------------------------------------------------------------- modal dialogs

// The runner of a modal dialog whose logic is `Dialog`: installed by the dialog's window module
// when the program starts (or by a test), it shows the dialog over the data and returns true on
// OK. Logic runs a dialog with DoModal(dialog); without a runner the dialog counts as cancelled.
template <class Dialog>
struct ModalRunner {
  static inline std::function<bool(Dialog&)> run;
};
template <class Dialog>
bool DoModal(Dialog& dialog) {
  const auto run = ModalRunner<Dialog>::run;  // a copy: the dialog may install others
  return run ? run(dialog) : false;
}

// ---------------------------------------------------------------- sewer combo

// A combo box as the framework fills it (the ribbon's sewer combo).
class CComboBox {
 public:
  virtual ~CComboBox() = default;
  virtual void ResetContent() = 0;
  // Adds an item with its data; returns its index.
  virtual int AddString(const std::string& text, std::intptr_t data) = 0;
  virtual void SetCurSel(int index) = 0;
  virtual int GetCurSel() const = 0;
  virtual int GetCount() const = 0;
  virtual std::intptr_t GetItemData(int index) const = 0;
  virtual std::string GetItemText(int index) const = 0;
};

// A ribbon as the application reaches it.
class CRibbonBar {
 public:
  virtual ~CRibbonBar() = default;
  // The sewer combo (ID_COMBO_SEZNAM_STOK), null when the ribbon has none.
  virtual CComboBox* SewerCombo() = 0;
  virtual bool IsMinimized() const = 0;
  virtual void ToggleMinimized() = 0;
};

// One entry of the sewer combo.
struct SKLADBA_MENU {
  std::string name;        // shown name
  int32_t index = 0;       // sewer index in the model
  std::string baseName;    // the name without its trailing digits
  int32_t number = 0;      // the number of the trailing digits, 0 when none
  int32_t selected = 0;
};
// The entries of the sewer combo in the order shown: sewers with a name, sorted by base name
// and number, repeated names marked "%s (%d)", the selected one shown as "► %s".
std::vector<SKLADBA_MENU> BuildSewerMenu(const SewerArray& sewers);

// ---------------------------------------------------------------- window placement

// The screen as the placement sees it: the virtual screen (all monitors) and the taskbar.
struct ScreenGeometry {
  RECT virtualScreen;
  bool hasTaskbar = false;
  RECT taskbar;
};
// Moves a saved window rectangle into the work area without changing its size. True when it
// moved (the rectangle is changed only then).
bool PlaceRectInWorkArea(RECT& rect, const ScreenGeometry& screen, int overhang, bool taskbarHidden);

// A panel's frame rectangle fitted around its list: width list + 2 frame + 20, height grown
// (never shrunk) to list + 2 frame + caption + 20 + menu.
void FitRectAroundList(RECT& rect, int listWidth, int listHeight, int frameWidth, int frameHeight,
                       int captionHeight, int menuHeight);

// ---------------------------------------------------------------- recent files

// The framework's recent-file list: at most eight paths, the newest first, kept in the
// settings store.
class RecentFileList {
 public:
  static constexpr int kSize = 8;
  void Load();
  void Save() const;
  void Add(const std::string& path);
  void Remove(int index);
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};
