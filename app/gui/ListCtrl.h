// The report list of the data panels: rows of texts in columns, the current row drawn in its
// own colours and the other rows striped, clicks on cells reported to the panel.
#pragma once

#include <QTableWidget>
#include <set>
#include <string>

#include "app/PanelFramework.h"

class CMyListCtrl : public QTableWidget, public CListCtrl {
  Q_OBJECT
 public:
  explicit CMyListCtrl(QWidget* parent = nullptr);

  // The highlighted row.
  int m_currentRow = -1;

  // Building the list.
  int InsertColumn(int column, const std::string& heading, int width);
  int InsertItem(int row, const std::string& text);
  void DeleteItem(int row);
  void DeleteAllItems();

  // CListCtrl
  int GetItemCount() const override { return rowCount(); }
  int GetColumnCount() const override { return columnCount(); }
  std::string GetItemText(int row, int column) const override;
  void SetItemText(int row, int column, const std::string& text) override;
  int GetTopIndex() const override;
  int GetCountPerPage() const override;
  int GetRowTop(int row) const override;
  int GetCurrentRow() const override { return m_currentRow; }
  void SetCurrentRow(int row) override;
  void EnsureVisible(int row) override;
  void SetFocus() override { setFocus(Qt::OtherFocusReason); }
  void Invalidate() override { viewport()->update(); }

  // The cell's rectangle in the client area of the rows (the viewport), as wide as its column.
  QRect CellRect(int row, int column) const;
  // The column under client x, or -1.
  int ColumnAt(int x) const { return columnAt(x); }
  // While an in-place editor stands over a cell the list does not show its vertical scroll bar.
  void ShowVerticalScrollBar(bool show);
  // A column whose cells do nothing yet is drawn grey.
  void SetColumnEnabled(int column, bool enabled);
  bool IsColumnEnabled(int column) const;

 signals:
  // A left click in the rows' client area (viewport coordinates).
  void cellPressed(QPoint position);
  // A right click there.
  void cellRightPressed(QPoint position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Makes the column wide enough to show `text` whole.
  void WidenColumnFor(int column, const QString& text);

  std::set<int> m_disabledColumns;
};

// The colours of a row (the current row, odd and even rows) as RGB.
struct ListRowColours {
  QColor background;
  QColor text;
};
ListRowColours ListRowColour(int row, int currentRow);
