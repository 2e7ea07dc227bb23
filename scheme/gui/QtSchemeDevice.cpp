#include "scheme/gui/QtSchemeDevice.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "profile/gui/QtScreenDevice.h"

namespace {

QColor ToQt(ScreenColour c) { return QColor(c.red, c.green, c.blue); }

// A GDI box holds its right and bottom edges out.
QRect Box(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }

}  // namespace

void QtSchemeDevice::BeginDrawing() {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  pen_ = QPen(Qt::black, 1);
  brush_ = QBrush(Qt::white);
}

bool QtSchemeDevice::VisibleArea(ScreenBox& area) const { return PainterVisibleArea(painter_, area); }

void QtSchemeDevice::EndDrawing() { painter_.restore(); }

void QtSchemeDevice::SelectPen(ScreenPenStyle style, int width, ScreenColour colour) {
  pen_ = QPen(ToQt(colour), std::max(1, width), style == PEN_DOT ? Qt::DotLine : style == PEN_DASH ? Qt::DashLine : Qt::SolidLine);
}

void QtSchemeDevice::SelectBrush(ScreenColour colour) { brush_ = QBrush(ToQt(colour)); }

void QtSchemeDevice::SelectFont(const ScreenFont& font) { font_ = fonts_.Get(font); }

void QtSchemeDevice::Prepare() {
  painter_.setPen(pen_);
  painter_.setBrush(brush_);
}

void QtSchemeDevice::Ellipse(int left, int top, int right, int bottom) {
  Prepare();
  painter_.drawEllipse(Box(left, top, right, bottom));
}

void QtSchemeDevice::Rectangle(int left, int top, int right, int bottom) {
  Prepare();
  painter_.drawRect(Box(left, top, right, bottom));
}

void QtSchemeDevice::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  Prepare();
  painter_.drawRoundedRect(Box(left, top, right, bottom), cornerWidth / 2.0, cornerHeight / 2.0);
}

void QtSchemeDevice::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtSchemeDevice::LineTo(int x, int y) {
  painter_.setPen(pen_);
  painter_.drawLine(current_, QPoint(x, y));
  current_ = QPoint(x, y);
}

void QtSchemeDevice::TextOut(int x, int y, const std::string& utf8) {
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.drawText(QPoint(x, y + QFontMetrics(font_).ascent()), QString::fromStdString(utf8));
}

int QtSchemeDevice::TextWidth(const std::string& utf8) {
  return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(utf8));
}
