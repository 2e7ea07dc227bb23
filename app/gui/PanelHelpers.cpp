#include "app/gui/PanelHelpers.h"

#include <QComboBox>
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
