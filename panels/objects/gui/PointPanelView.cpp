/*
 * Builds the common window of the point panels: a list that takes the spare height, with a grid
 * below it that derived views fill through the Add functions. Those functions register each
 * control under its id, and SetComboItems, SetFlag and Flag find it again by that id. A derived
 * constructor adds its controls first and calls FinishLayout last, because the stretch column and
 * the window size are taken from what the grid holds at that moment.
 */
#include "panels/objects/gui/PointPanelView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "app/ZelvarApp.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/PanelHelpers.h"

CPointPanelView::CPointPanelView(int slot, RECT* placement, const std::vector<std::pair<const char*, int>>& columns,
                                 QWidget* parent)
    : CObjectPanelView(slot, placement, parent) {
  QVBoxLayout* top = NewPanelColumn(10);
  CreateList(columns);
  top->addWidget(m_list, 1);
  m_grid = new QGridLayout;
  m_grid->setHorizontalSpacing(4);
  top->addLayout(m_grid);
}


void CPointPanelView::SetComboItems(int id, const std::vector<std::string>& items) {
  // The leading :: picks the free function that takes a combo; without it the name would find this
  // member. An id with no combo is skipped.
  if (QComboBox* combo = Combo(id)) ::SetComboItems(combo, items);
}

QPushButton* CPointPanelView::AddButton(int id, const char* caption, int row, int column,
                                        std::function<void()> onClick, int span) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setAutoDefault(false);
  m_grid->addWidget(b, row, column, 1, span);
  RegisterControl(id, b);
  // An empty function makes no connection; AddFlagButton passes one and connects its own signal.
  if (onClick) connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  return b;
}

QPushButton* CPointPanelView::AddFlagButton(int id, int row, int column) {
  QPushButton* b = AddButton(id, "", row, column, {});
  b->setCheckable(true);
  b->setFixedWidth(32);
  // The toggled signal also follows a state change made by code, so the caption keeps up with more
  // than clicks.
  connect(b, &QPushButton::toggled, b, [b](bool on) { b->setText(on ? "X" : ""); });
  return b;
}

QLineEdit* CPointPanelView::AddEdit(int id, int row, int column, int span) {
  auto* e = new QLineEdit(this);
  m_grid->addWidget(e, row, column, 1, span);
  RegisterControl(id, e);
  return e;
}

QComboBox* CPointPanelView::AddCombo(int id, bool editable, int row, int column, int span) {
  auto* c = new QComboBox(this);
  c->setEditable(editable);
  m_grid->addWidget(c, row, column, 1, span);
  RegisterControl(id, c);
  return c;
}

void CPointPanelView::FinishLayout(bool modeRadios) {
  // columnCount() is one past the highest used column, so the stretch falls on an empty column and
  // keeps the controls packed to the left.
  m_grid->setColumnStretch(m_grid->columnCount(), 1);
  if (modeRadios) {
    auto* modes = new QHBoxLayout;
    AddModeRadios(modes);
    modes->addStretch(1);
    // The cast relies on the window's layout being the vertical column made in the constructor.
    static_cast<QVBoxLayout*>(layout())->addLayout(modes);
  }
  resize(sizeHint());
}

void CPointPanelView::AddCaptionsAboveList(const std::vector<std::pair<const char*, int>>& spans) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  // Each caption with its first column and the number of columns it spans.
  std::vector<std::tuple<QLabel*, int, int>> labels;
  int column = 0;
  for (const auto& [caption, columns] : spans) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setAlignment(Qt::AlignCenter);
    if (*caption) label->setFrameShape(QFrame::Box);
    row->addWidget(label);
    labels.emplace_back(label, column, columns);
    // Spans of 2 and 3 columns start at columns 0 and 2, and leave 5 for the next one.
    column += columns;
  }
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
  // The captions stay over their columns when a column grows to show its texts.
  const auto follow = [list = m_list, labels] {
    for (const auto& [label, first, count] : labels) {
      int width = 0;
      for (int c = first; c < first + count; ++c) width += list->columnWidth(c);
      label->setFixedWidth(width);
    }
  };
  follow();
  connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, follow);
}

void CPointPanelView::SetFlag(int id, bool pressed) {
  if (QPushButton* b = Button(id)) {
    b->setChecked(pressed);
    // Set directly as well, since setChecked emits no signal when the state stays the same.
    b->setText(pressed ? "X" : "");
  }
}

bool CPointPanelView::Flag(int id) const {
  const QPushButton* b = Button(id);
  return b && b->isChecked();
}
