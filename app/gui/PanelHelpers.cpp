#include "app/gui/PanelHelpers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>

#include "app/PanelFramework.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/QtConvert.h"
#include "platform/gui/PanelFrame.h"
#include "platform/gui/QtHost.h"

void AnchorControlsBottom(const std::vector<QWidget*>& controls, int bottomMargin, QWidget* parent) {
  if (controls.empty() || !parent) return;
  const int first = controls.front()->geometry().bottom() + 1;
  const int shift = parent->contentsRect().bottom() + 1 - bottomMargin - first;
  for (QWidget* c : controls) {
    c->move(c->x(), c->y() + shift);
    c->update();
  }
}

void AnchorControlRightBottom(QWidget* control, int rightMargin, int bottomMargin, QWidget* parent, bool alsoRight) {
  if (!control || !parent) return;
  const QRect client = parent->contentsRect();
  QRect r = control->geometry();
  r.setBottom(client.bottom() - bottomMargin);
  if (alsoRight) r.setRight(client.right() - rightMargin);
  control->setGeometry(r);
  control->update();
}

void FitDialogAroundList(QWidget* panel, RECT& rect) {
  if (!panel) return;
  auto* list = panel->findChild<CMyListCtrl*>();
  if (!list) return;
  QWidget* frame = panel->window();
  // The frame's own border, as far as the window system shows one, else the style's.
  const QRect outer = frame->frameGeometry(), inner = frame->geometry();
  int frameWidth = inner.left() - outer.left();
  int caption = inner.top() - outer.top() - frameWidth;
  if (frameWidth <= 0) frameWidth = frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (caption <= 0) caption = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight);
  int menu = 0;
  if (auto* main = qobject_cast<QMainWindow*>(frame))
    if (main->menuWidget() && main->menuWidget()->isVisible()) menu = main->menuWidget()->height();
  FitRectAroundList(rect, list->width(), list->height(), frameWidth, frameWidth, caption, menu);
  if (frame != panel) platform::SetFrameRect(frame, ToQRect(rect));
}

QWidget* WidgetOf(platform::Window* window) {
  return platform::IsWindow(window) ? dynamic_cast<QWidget*>(window) : nullptr;
}

void CentreOver(QWidget* dialog, platform::Window* over) {
  QWidget* widget = WidgetOf(over);
  if (!dialog || !widget) return;
  const QRect frame = widget->window()->frameGeometry();
  dialog->adjustSize();
  QRect r = dialog->frameGeometry();
  r.moveCenter(frame.center());
  dialog->move(r.topLeft());
}

void SetComboItems(QComboBox* combo, const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << platform::Q(item);
  QStringList now;
  for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
  if (now == list) return;
  const QString text = combo->currentText();
  combo->clear();
  combo->addItems(list);
  if (combo->isEditable()) combo->setEditText(text);
}

void SetEditText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != platform::Q(text)) edit->setText(platform::Q(text));
}

QWidget* FormControls::Control(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

QLineEdit* FormControls::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* FormControls::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QPushButton* FormControls::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

QPushButton* FormControls::NewButton(int id, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), m_form);
  b->setAutoDefault(false);
  Register(id, b);
  return b;
}

QLineEdit* FormControls::NewEdit(int id) {
  auto* e = new QLineEdit(m_form);
  Register(id, e);
  return e;
}

QComboBox* FormControls::NewCombo(int id, bool editable) {
  auto* c = new QComboBox(m_form);
  c->setEditable(editable);
  Register(id, c);
  return c;
}

QWidget* FormControls::NewFieldWithDots(QWidget* field, int buttonId) {
  return FieldWithButton(m_form, field, NewButton(buttonId, "..."));
}

OkCancelButtons AddOkCancelRow(QWidget* dialog, QBoxLayout* column, const char* cancelCaption,
                               const std::vector<QPushButton*>& left) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : left) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  auto* ok = new QPushButton("OK", dialog);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(cancelCaption), dialog);
  cancel->setAutoDefault(false);
  row->addWidget(ok);
  row->addWidget(cancel);
  column->addLayout(row);
  return {ok, cancel};
}

QWidget* FieldWithButton(QWidget* parent, QWidget* field, QPushButton* button) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  field->setParent(box);
  button->setParent(box);
  button->setFixedWidth(22);
  row->addWidget(field, 1);
  row->addWidget(button);
  return box;
}

ColumnRow::ColumnRow(QBoxLayout* parent, std::vector<int> widths) : m_row(new QHBoxLayout), m_widths(std::move(widths)) {
  m_row->setSpacing(0);
  m_row->setContentsMargins(1, 0, 0, 0);
  parent->addLayout(m_row);
}

void ColumnRow::Place(int column, QWidget* control) {
  for (; m_next < column && static_cast<std::size_t>(m_next) < m_widths.size(); ++m_next)
    m_row->addSpacing(m_widths[static_cast<std::size_t>(m_next)]);
  if (column >= 0 && static_cast<std::size_t>(column) < m_widths.size())
    control->setFixedWidth(m_widths[static_cast<std::size_t>(column)]);
  m_row->addWidget(control);
  m_next = column + 1;
}

void ColumnRow::End() { m_row->addStretch(1); }
