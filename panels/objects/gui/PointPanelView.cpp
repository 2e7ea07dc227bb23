#include "panels/objects/gui/PointPanelView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
  if (QComboBox* combo = Combo(id)) ::SetComboItems(combo, items);
}

QPushButton* CPointPanelView::AddButton(int id, const char* caption, int row, int column,
                                        std::function<void()> onClick, int span) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setAutoDefault(false);
  m_grid->addWidget(b, row, column, 1, span);
  RegisterControl(id, b);
  if (onClick) connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  return b;
}

QPushButton* CPointPanelView::AddFlagButton(int id, int row, int column) {
  QPushButton* b = AddButton(id, "", row, column, {});
  b->setCheckable(true);
  b->setFixedWidth(32);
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
  m_grid->setColumnStretch(m_grid->columnCount(), 1);
  if (modeRadios) {
    auto* modes = new QHBoxLayout;
    AddModeRadios(modes);
    modes->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(modes);
  }
  resize(sizeHint());
}

void CPointPanelView::AddCaptionsAboveList(const std::vector<std::pair<const char*, int>>& spans) {
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  int column = 0;
  for (const auto& [caption, columns] : spans) {
    int width = 0;
    for (int c = column; c < column + columns; ++c) width += m_list->columnWidth(c);
    column += columns;
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setAlignment(Qt::AlignCenter);
    if (*caption) label->setFrameShape(QFrame::Box);
    label->setFixedWidth(width);
    row->addWidget(label);
  }
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
}

void CPointPanelView::SetFlag(int id, bool pressed) {
  if (QPushButton* b = Button(id)) {
    b->setChecked(pressed);
    b->setText(pressed ? "X" : "");
  }
}

bool CPointPanelView::Flag(int id) const {
  const QPushButton* b = Button(id);
  return b && b->isChecked();
}
