/*
 * Shows a table of texts whose colours follow the row number instead of Qt's selection. At paint
 * time a delegate asks ListRowColour for a cell's colours, using the list's m_currentRow and its
 * set of disabled columns, so a change to either needs just a repaint of the viewport. Qt's own
 * selection and editing are switched off, and left and right presses leave as signals for the
 * panel to act on. InsertItem fills the columns that exist at that moment, so columns are added
 * before rows, and they widen as texts arrive.
 */
#include "app/gui/ListCtrl.h"

#include <QHeaderView>
#include <QStyle>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/gui/QtHost.h"

namespace {

// Paints every row in the colours of ListRowColour.
class RowColourDelegate final : public QStyledItemDelegate {
 public:
  // The list is also the delegate's parent, so Qt deletes the delegate with it and list_ stays
  // valid; setItemDelegate itself takes no ownership.
  explicit RowColourDelegate(CMyListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const ListRowColours c = ListRowColour(index.row(), list_->m_currentRow);
    option->backgroundBrush = c.background;
    option->palette.setColor(QPalette::Text, list_->IsColumnEnabled(index.column()) ? c.text : QColor(128, 128, 128));
    // Without these flags the style does not paint its own selection or focus frame over the row
    // colours.
    option->state &= ~QStyle::State_Selected;
    option->state &= ~QStyle::State_HasFocus;
  }

 private:
  CMyListCtrl* list_;
};

}  // namespace

// The current row is tested first, so it wins over the stripes: with currentRow 3, row 3 is
// highlighted, row 1 grey and row 2 white. A currentRow of -1 highlights nothing. QColor takes red
// first, so 0xFFFF80 becomes 80, FF, FF.
ListRowColours ListRowColour(int row, int currentRow) {
  // Windows colour values 0x00BBGGRR: the current row 0xFFFF80 on text 0xFF0000, odd rows
  // 0xCDCDCD, even rows white, black text.
  if (row == currentRow) return {QColor(0x80, 0xFF, 0xFF), QColor(0x00, 0x00, 0xFF)};
  if (row % 2 == 1) return {QColor(0xCD, 0xCD, 0xCD), QColor(0, 0, 0)};
  return {QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0)};
}

CMyListCtrl::CMyListCtrl(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::StrongFocus);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // GetCountPerPage and GetRowTop calculate with the default row height, so rows must not be
  // resized one by one.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
  setItemDelegate(new RowColourDelegate(this));
}

int CMyListCtrl::InsertColumn(int column, const std::string& heading, int width) {
  insertColumn(column);
  // The heading goes in before the width is set, because sectionSizeHint measures it.
  setHorizontalHeaderItem(column, new QTableWidgetItem(platform::Q(heading)));
  // At least as wide as its heading's widest line.
  setColumnWidth(column, std::max(width, horizontalHeader()->sectionSizeHint(column)));
  return column;
}

void CMyListCtrl::WidenColumnFor(int column, const QString& text) {
  // The widest line and the cell's margins on both sides.
  int width = 0;
  // Lines are measured one by one, so "ab\nabcd" needs the width of "abcd" and not of both
  // together.
  for (const QString& line : text.split('\n')) width = std::max(width, fontMetrics().horizontalAdvance(line));
  // With a focus margin of 2 pixels this adds 2 * (2 + 1) + 4 = 10.
  width += 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
  if (width > columnWidth(column)) setColumnWidth(column, width);
}

int CMyListCtrl::InsertItem(int row, const std::string& text) {
  // An index outside the list is moved to its nearest end: -1 inserts at the top, a large one
  // appends. The returned row is the real one.
  row = std::clamp(row, 0, rowCount());
  insertRow(row);
  for (int c = 0; c < columnCount(); ++c) setItem(row, c, new QTableWidgetItem(c == 0 ? platform::Q(text) : QString()));
  if (columnCount() > 0) WidenColumnFor(0, platform::Q(text));
  return row;
}

void CMyListCtrl::DeleteItem(int row) {
  if (row >= 0 && row < rowCount()) removeRow(row);
}

// The columns with their headings and widths stay.
void CMyListCtrl::DeleteAllItems() { setRowCount(0); }

std::string CMyListCtrl::GetItemText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? platform::S(it->text()) : std::string();
}

void CMyListCtrl::SetColumnEnabled(int column, bool enabled) {
  if (enabled) m_disabledColumns.erase(column);
  else m_disabledColumns.insert(column);
  viewport()->update();
}

bool CMyListCtrl::IsColumnEnabled(int column) const { return m_disabledColumns.count(column) == 0; }

void CMyListCtrl::SetItemText(int row, int column, const std::string& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  if (QTableWidgetItem* it = item(row, column)) it->setText(platform::Q(text));
  else setItem(row, column, new QTableWidgetItem(platform::Q(text)));
  // A column grows to show its texts whole (a sewer's name, say), never shrinks.
  WidenColumnFor(column, platform::Q(text));
}

int CMyListCtrl::GetTopIndex() const {
  // rowAt gives -1 when no row lies at the top edge, as in an empty list; callers get 0 then.
  const int r = rowAt(0);
  return r < 0 ? 0 : r;
}

int CMyListCtrl::GetCountPerPage() const {
  const int h = verticalHeader()->defaultSectionSize();
  // Whole rows count: a viewport of 205 pixels with rows of 20 gives 10.
  return h > 0 ? viewport()->height() / h : 0;
}

int CMyListCtrl::GetRowTop(int row) const {
  const int count = rowCount();
  const int h = verticalHeader()->defaultSectionSize();
  // Rows past the end get a position too, as if the list went on with default heights. With 3 rows
  // of 20 pixels, unscrolled, row 5 starts at 40 + 20 + (5 - 3) * 20 = 100.
  if (count == 0) return row * h;
  if (row < count) return rowViewportPosition(row);
  return rowViewportPosition(count - 1) + rowHeight(count - 1) + (row - count) * h;
}

void CMyListCtrl::SetCurrentRow(int row) {
  m_currentRow = row;
  viewport()->update();
}

void CMyListCtrl::EnsureVisible(int row) {
  if (row >= 0 && row < rowCount()) scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

QRect CMyListCtrl::CellRect(int row, int column) const {
  return QRect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column), rowHeight(row));
}

void CMyListCtrl::ShowVerticalScrollBar(bool show) {
  setVerticalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CMyListCtrl::mousePressEvent(QMouseEvent* event) {
  // The list's own press handling would select and start editing; the panel does that.
  if (event->button() == Qt::LeftButton) {
    // The focus is taken before the signal, so a slot can pass it on, to an editor for instance,
    // without losing it again here.
    setFocus(Qt::MouseFocusReason);
    emit cellPressed(event->position().toPoint());
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton) {
    emit cellRightPressed(event->position().toPoint());
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}
