/*
 * Paints the program's icons and wheel cursors when asked for, from code and from SVG pictures
 * compiled into the program. CommandPixmap first tries the SVG that SvgPicture names for a
 * command, then falls back to Draw, which works in 16 x 16 units on a Canvas and ends in a plain
 * page for commands it does not know. Helpers share the canvas's pen and brush, so each shape
 * takes whatever was set last, and later shapes cover earlier ones. HasCommandDrawing repeats the
 * ids of Draw's switch and must be kept in step with it. The wheel pictures are painted directly
 * in pixels.
 */
#include "resources/gui/Icons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "app/CommandIds.h"

// The SVG pictures are compiled into a static library: registered on first use (outside any
// namespace, as Qt asks).
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace resources {

namespace {

// Colours of the drawings.
const QColor kInk(40, 48, 64);
const QColor kBlue(38, 110, 190);
const QColor kGreen(46, 140, 70);
const QColor kRed(200, 56, 48);
const QColor kOrange(226, 138, 28);
const QColor kPaper(252, 252, 246);
const QColor kGrey(150, 156, 166);
const QColor kBrown(150, 100, 60);
const QColor kPipe(110, 120, 135);

// Everything is drawn on a 16 x 16 grid scaled to the icon's size.
class Canvas {
 public:
  // The painter stays open on `pm` for the canvas's whole life, so the pixmap must outlive it and
  // no second painter may be opened on it meanwhile.
  Canvas(QPixmap& pm, int size) : p_(&pm) {
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
    // Pen widths scale along with the coordinates: at size 32 the factor is 2, so a line of width
    // 1.0 comes out 2 pixels thick.
    p_.scale(size / 16.0, size / 16.0);
  }
  QPainter& p() { return p_; }
  // Replaces the whole pen, so a dashed pen set through p() is gone after this call. The round
  // caps reach half the width past each end of a line.
  void Pen(const QColor& c, double w = 1.0) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p_.setPen(pen);
  }
  void NoPen() { p_.setPen(Qt::NoPen); }
  void Fill(const QColor& c) { p_.setBrush(c); }
  void NoFill() { p_.setBrush(Qt::NoBrush); }
  void Line(double x1, double y1, double x2, double y2) { p_.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
  void Rect(double x, double y, double w, double h) { p_.drawRect(QRectF(x, y, w, h)); }
  void Round(double x, double y, double w, double h, double r) { p_.drawRoundedRect(QRectF(x, y, w, h), r, r); }
  void Ellipse(double cx, double cy, double rx, double ry) { p_.drawEllipse(QPointF(cx, cy), rx, ry); }
  // A closed polygon is filled with the current brush; an open one is a bare line that the brush
  // does not touch.
  void Poly(std::initializer_list<QPointF> pts, bool closed = true) {
    QPolygonF poly(pts);
    if (closed) p_.drawPolygon(poly);
    else p_.drawPolyline(poly);
  }
  // Box and `px` are in grid units like everything else, but the box is counted from the pixmap's
  // corner: a translation or rotation set through p() does not move the text. Pen, font and scale
  // are restored afterwards, so the caller's pen still holds.
  void Text(double x, double y, double w, double h, const QString& t, double px, const QColor& c, bool bold = true) {
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    // Text is drawn unscaled (a font of a fraction of a pixel would not render).
    p_.save();
    // Read before the reset, since it is the only record of the grid's scale here. At size 32 it
    // is 2, so a text of 6.5 units gets a font of 13 pixels and its box is doubled to match.
    const qreal s = p_.transform().m11();
    p_.resetTransform();
    // The floor of 4 pixels keeps a font size from shrinking to nothing in small icons: 4.5 units
    // at size 8 would give 2, and 4 is used.
    f.setPixelSize(std::max(4, static_cast<int>(std::lround(px * s))));
    p_.setFont(f);
    p_.setPen(c);
    p_.drawText(QRectF(x * s, y * s, w * s, h * s), Qt::AlignCenter, t);
    p_.restore();
  }
  // An arrow from (x1,y1) to (x2,y2) with a head.
  void Arrow(double x1, double y1, double x2, double y2, const QColor& c, double w = 1.4) {
    Pen(c, w);
    Line(x1, y1, x2, y2);
    // The head has its tip 0.8 past the end point and its back corners 3.2 from that point, 0.5
    // radians to either side of the shaft. For an arrow from (7, 8) to (15, 8) the angle is 0, the
    // tip lies at (15.8, 8) and the corners near (12.2, 9.5) and (12.2, 6.5).
    const double a = std::atan2(y2 - y1, x2 - x1), l = 3.2;
    // Without a pen the head keeps its exact size. Arrow leaves the canvas like this, with no pen
    // and the brush in its colour, so a caller that goes on drawing lines must set a pen again.
    NoPen();
    Fill(c);
    Poly({QPointF(x2 + std::cos(a) * 0.8, y2 + std::sin(a) * 0.8),
          QPointF(x2 - l * std::cos(a - 0.5), y2 - l * std::sin(a - 0.5)),
          QPointF(x2 - l * std::cos(a + 0.5), y2 - l * std::sin(a + 0.5))});
  }

 private:
  QPainter p_;
};

// A sheet whose upper right corner is cut by 3 units, with the fold drawn as an open line inside
// the cut; `w` and `h` therefore have to be larger than 3. It leaves the brush switched off.
void Page(Canvas& c, double x = 3, double y = 1, double w = 10, double h = 14) {
  c.Pen(kInk, 0.8);
  c.Fill(kPaper);
  c.Poly({QPointF(x, y), QPointF(x + w - 3, y), QPointF(x + w, y + 3), QPointF(x + w, y + h), QPointF(x, y + h)});
  c.NoFill();
  c.Poly({QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3)}, false);
}

// The back with its tab comes first, and the lighter slanted front is laid over its lower part.
void Folder(Canvas& c) {
  c.Pen(QColor(150, 110, 30), 0.8);
  c.Fill(QColor(240, 200, 90));
  c.Poly({QPointF(1, 4), QPointF(6, 4), QPointF(7.5, 5.5), QPointF(15, 5.5), QPointF(15, 14), QPointF(1, 14)});
  c.Fill(QColor(250, 220, 120));
  c.Poly({QPointF(1, 14), QPointF(3, 8), QPointF(16, 8), QPointF(15, 14)});
}

void Floppy(Canvas& c) {
  c.Pen(kInk, 0.8);
  c.Fill(kBlue);
  c.Poly({QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)});
  c.Fill(kPaper);
  c.Rect(4, 1.5, 7, 5);
  c.Fill(QColor(220, 226, 235));
  c.Rect(3.5, 9, 9, 5.5);
  c.Fill(kInk);
  c.Rect(8.5, 2.5, 1.5, 3);
}

// Lies in the lower right of the grid so that it can be put over another picture, as is done over
// the floppy for "save as".
void Pencil(Canvas& c) {
  c.Pen(kInk, 0.6);
  c.Fill(kOrange);
  c.Poly({QPointF(8, 15), QPointF(8.6, 12.2), QPointF(14.2, 6.6), QPointF(16, 8.4), QPointF(10.4, 14)});
}

void CurvedArrow(Canvas& c, bool back) {
  QPainterPath path;
  if (back) {
    path.moveTo(13, 12);
    path.cubicTo(13, 5, 6, 4, 4, 7.5);
  } else {
    path.moveTo(3, 12);
    path.cubicTo(3, 5, 10, 4, 12, 7.5);
  }
  c.Pen(kBlue, 1.8);
  // drawPath fills even an open curve with the current brush, which would turn the bow into a
  // solid patch.
  c.NoFill();
  c.p().drawPath(path);
  c.NoPen();
  c.Fill(kBlue);
  if (back) c.Poly({QPointF(1.5, 5), QPointF(6.5, 6), QPointF(2.5, 10.5)});
  else c.Poly({QPointF(14.5, 5), QPointF(9.5, 6), QPointF(13.5, 10.5)});
}

// The text is centred in the square around the glass, 1.5 to 11.5 both ways. With an empty text
// the glass stays free for the caller to draw in.
void Magnifier(Canvas& c, const QString& text) {
  c.Pen(kInk, 1.2);
  c.Fill(QColor(220, 236, 252));
  c.Ellipse(6.5, 6.5, 5, 5);
  c.Pen(kBrown, 2.4);
  c.Line(10.2, 10.2, 14.5, 14.5);
  if (!text.isEmpty()) c.Text(1.5, 1.5, 10, 10, text, 6.5, kBlue);
}

void FourArrows(Canvas& c) {
  c.Arrow(8, 8, 8, 1.8, kInk, 1.2);
  c.Arrow(8, 8, 8, 14.2, kInk, 1.2);
  c.Arrow(8, 8, 1.8, 8, kInk, 1.2);
  c.Arrow(8, 8, 14.2, 8, kInk, 1.2);
}

void CircleArrows(Canvas& c, const QColor& col) {
  c.Pen(col, 1.6);
  c.NoFill();
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The arcs
  // run from 30 to 180 and from 210 to 360 degrees, leaving two gaps of 30 degrees.
  c.p().drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
  c.p().drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
  c.NoPen();
  c.Fill(col);
  // The heads sit where the arcs end: at the left, where the upper arc comes down, and at the
  // right, where the lower one goes up. Both thus turn counter-clockwise.
  c.Poly({QPointF(1, 7), QPointF(5, 7), QPointF(3, 10)});
  c.Poly({QPointF(15, 9), QPointF(11, 9), QPointF(13, 6)});
}

// The title bar is the top 2.5 units of the frame, painted over it. The brush keeps the title's
// colour afterwards, so callers set their own before filling anything.
void Window(Canvas& c, double x, double y, double w, double h, const QColor& title) {
  c.Pen(kInk, 0.7);
  c.Fill(kPaper);
  c.Rect(x, y, w, h);
  c.Fill(title);
  c.Rect(x, y, w, 2.5);
}

// The small window of a data panel with its table, and a picture of what it holds.
void PanelWindow(Canvas& c) {
  Window(c, 0.5, 0.5, 15, 15, kBlue);
  c.Pen(QColor(190, 196, 206), 0.5);
  for (double y = 6; y < 15; y += 3) c.Line(1, y, 15, y);
}

// Callers draw their pipes first and the manholes after, so that the filled disc hides the line
// ends and crossings beneath it. The pen and the grey brush set here remain in force.
void Manhole(Canvas& c, double cx, double cy, double r) {
  c.Pen(kInk, 0.9);
  c.Fill(QColor(200, 204, 210));
  c.Ellipse(cx, cy, r, r);
  c.Pen(kInk, 0.5);
  c.Line(cx - r * 0.6, cy, cx + r * 0.6, cy);
  c.Line(cx, cy - r * 0.6, cx, cy + r * 0.6);
}

// The teeth keep one size whatever `r` is, and stick out 1.4 beyond it: a gear of radius 4.6 takes
// up a radius of 6. The hole is filled with the paper colour, so it is not transparent.
void Gear(Canvas& c, double cx, double cy, double r, const QColor& col) {
  c.NoPen();
  c.Fill(col);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    // Each tooth gets its own turn about the gear's centre, undone before the next; without the
    // restore the translations and angles would add up.
    c.p().save();
    c.p().translate(cx, cy);
    c.p().rotate(a * 180 / M_PI);
    // Reaches 1.2 units inside the radius, so that the disc painted afterwards joins the teeth
    // without a gap.
    c.Rect(-1.1, -r - 1.4, 2.2, 2.6);
    c.p().restore();
  }
  c.Ellipse(cx, cy, r, r);
  c.Fill(kPaper);
  c.Ellipse(cx, cy, r * 0.4, r * 0.4);
}

// A label for the lower right of the grid, x from 5 to 16, leaving the panel window's title bar in
// view above it.
void Badge(Canvas& c, const QString& text, const QColor& col) {
  c.NoPen();
  c.Fill(col);
  c.Round(5, 8.5, 11, 7, 1.5);
  c.Text(5, 8.5, 11, 7, text, 5.5, Qt::white);
}

// A panel's own picture over its window.
void PanelPicture(Canvas& c, CommandId id) {
  // An id that IsPanelToggle accepts but that has no case here shows just the empty panel window.
  switch (id) {
    case ID_CHECK_SCHEMA:
      c.Pen(kInk, 1.0);
      c.Line(8, 3, 8, 8); c.Line(3, 8, 13, 8); c.Line(3, 8, 3, 13); c.Line(13, 8, 13, 13);
      // Drawn after the lines so that the discs cover the three ends and the junction at (8, 8).
      for (auto [x, y] : {std::pair{8.0, 3.0}, {3.0, 13.0}, {13.0, 13.0}, {8.0, 8.0}}) Manhole(c, x, y, 1.8);
      return;
    case ID_CHECK_TRASA:
      c.Pen(kGreen, 1.4);
      c.NoFill();
      c.Poly({QPointF(1.5, 13), QPointF(5, 8), QPointF(9, 10), QPointF(14.5, 4)}, false);
      Manhole(c, 5, 8, 1.6);
      Manhole(c, 14.5, 4, 1.4);
      return;
    case ID_CHECK_SACHTY: Manhole(c, 8, 9.5, 5); return;
    case ID_CHECK_PRIPOJKY:
      c.Pen(kPipe, 2.2);
      c.Line(1, 12, 15, 12);
      c.Line(8, 12, 13, 5);
      c.Pen(kRed, 1.4);
      c.Rect(12.5, 3, 2.5, 2.5);
      return;
    case ID_CHECK_STOKY:
      c.Pen(kPipe, 1.8);
      c.Line(1, 12, 15, 12); c.Line(5, 12, 2, 5); c.Line(10, 12, 14, 5);
      Manhole(c, 5, 12, 1.6); Manhole(c, 10, 12, 1.6);
      return;
    case ID_CHECK_KATASTRY: Badge(c, "KÚ", kGreen); return;
    case ID_CHECK_PARCELY: Badge(c, "p.č.", kBrown); return;
    case ID_CHECK_POVRCHY:
      c.Pen(kGreen, 1.0);
      for (double x = 2; x < 15; x += 3) c.Line(x, 14, x + 2, 10);
      c.Pen(kBrown, 1.2);
      c.Line(1, 10, 15, 10);
      return;
    case ID_CHECK_KRIZENI:
      c.Pen(kPipe, 2.0);
      c.Line(1, 10, 15, 10);
      c.Pen(kRed, 1.2);
      c.Ellipse(8, 6.5, 2.2, 2.2);
      return;
    case ID_CHECK_NADRZE:
      c.Pen(kInk, 0.9);
      c.Fill(QColor(120, 170, 220));
      c.Rect(3, 6, 10, 8);
      c.Pen(kPipe, 1.8);
      c.Line(0.5, 12, 3, 12); c.Line(13, 12, 15.5, 12);
      return;
    case ID_CHECK_CHRANICKY:
      // The wide stroke goes under the thin one: 3.4 against 1.6 leaves a rim of 0.9 on either
      // side of the pipe, which also sticks out at both ends.
      c.Pen(kOrange, 3.4);
      c.Line(3, 10, 13, 10);
      c.Pen(kPipe, 1.6);
      c.Line(0.5, 10, 15.5, 10);
      return;
    case ID_CHECK_MATERIAL:
      c.Pen(kPipe, 1.8);
      c.Fill(kPaper);
      c.Ellipse(8, 9.5, 4.5, 4.5);
      c.Text(3, 5, 10, 9, "DN", 4.5, kInk);
      return;
    case ID_CHECK_ULOZENI:
      c.NoPen();
      c.Fill(QColor(230, 200, 140));
      c.Rect(2, 10, 12, 5);
      c.Pen(kPipe, 1.4);
      c.Fill(kPaper);
      c.Ellipse(8, 9, 3, 3);
      return;
    case ID_CHECK_PRUTOKY:
      c.Pen(kBlue, 1.3);
      c.NoFill();
      for (double y : {7.0, 11.0}) {
        QPainterPath w;
        w.moveTo(1.5, y);
        w.cubicTo(4, y - 2, 6, y + 2, 9, y);
        w.cubicTo(11, y - 2, 12, y + 1, 13, y);
        c.p().drawPath(w);
      }
      c.Arrow(12, 9, 15, 9, kBlue, 1.0);
      return;
    case ID_CHECK_KOTY_V:
      c.Pen(kInk, 0.9);
      c.Line(2, 6, 2, 13); c.Line(14, 6, 14, 13);
      c.Arrow(8, 10, 2.5, 10, kRed, 0.9);
      c.Arrow(8, 10, 13.5, 10, kRed, 0.9);
      return;
    case ID_CHECK_KOTY_S:
      c.Pen(kInk, 0.9);
      c.Line(4, 4, 13, 4); c.Line(4, 15, 13, 15);
      c.Arrow(9, 9.5, 9, 4.5, kRed, 0.9);
      c.Arrow(9, 9.5, 9, 14.5, kRed, 0.9);
      return;
    case ID_CHECK_SOUBEHY:
      c.Pen(kPipe, 1.6);
      c.Line(1, 7, 15, 7);
      c.Pen(kOrange, 1.6);
      c.Line(1, 12, 15, 12);
      return;
    case ID_CHECK_POPISY: Badge(c, "Abc", kBlue); return;
    case ID_CHECK_ZPEVNENY_POVRCH:
      c.Pen(kBrown, 0.8);
      c.Fill(QColor(214, 170, 130));
      // The second row starts at 0.5 instead of 2.5, half of the 4-unit step, so its joints fall
      // between those of the first. Bricks that run past the grid are cut off by the pixmap's
      // edge.
      for (int row = 0; row < 2; ++row)
        for (double x = row ? 0.5 : 2.5; x < 15; x += 4) c.Rect(x, 7.5 + row * 3.5, 3.6, 3);
      return;
    case ID_CHECK_INFO_O_SACHTACH:
      Manhole(c, 6, 10, 3.5);
      c.Text(9, 6, 7, 9, "i", 8, kBlue);
      return;
    case ID_CHECK_INTERPOLACE:
      c.Pen(kGreen, 1.2);
      c.Line(1.5, 14, 14.5, 5);
      c.NoPen();
      c.Fill(kRed);
      // The dots' heights come from the line above, which rises 9 units over 13: at x = 8 that is
      // 14 - 6.5 * 9 / 13 = 9.5. Moving the line means changing this formula too.
      for (double x : {4.0, 8.0, 12.0}) c.Ellipse(x, 14 - (x - 1.5) * 9 / 13, 1.3, 1.3);
      return;
    default: return;
  }
}

// Relies on the order of the command numbers: an id placed between the two ends counts as a panel
// and never reaches Draw's own switch. ID_CHECK_KOTY_S is tested by name, so it counts wherever
// its number lies.
bool IsPanelToggle(CommandId id) {
  return (id >= ID_CHECK_SCHEMA && id <= ID_CHECK_INTERPOLACE) || id == ID_CHECK_KOTY_S;
}

// Painted from back to front: the shell hides the inner parts of the legs and head, and the eye
// comes last.
void Turtle(Canvas& c) {
  // A pipe under the turtle.
  c.Pen(kPipe, 1.6);
  c.Line(0.5, 14.5, 15.5, 14.5);
  // Legs and head.
  c.Pen(QColor(40, 90, 40), 0.6);
  c.Fill(QColor(120, 180, 90));
  c.Ellipse(3.5, 12.3, 1.6, 1.2);
  c.Ellipse(11.5, 12.3, 1.6, 1.2);
  c.Ellipse(14, 8.5, 1.9, 1.6);
  // The shell.
  c.Fill(kGreen);
  QPainterPath shell;
  shell.moveTo(1.5, 11.5);
  shell.cubicTo(1.5, 3, 13.5, 3, 13.5, 11.5);
  // Closes the curve with a straight lower edge, so that the outline runs along the belly too.
  shell.closeSubpath();
  c.p().drawPath(shell);
  c.Pen(QColor(230, 240, 200), 0.6);
  c.Line(7.5, 5.2, 7.5, 11.5);
  c.Line(3, 8.5, 12, 8.5);
  c.NoPen();
  c.Fill(kInk);
  c.Ellipse(14.6, 8.1, 0.35, 0.35);
}

void Draw(Canvas& c, CommandId id) {
  if (IsPanelToggle(id)) {
    // The scheme's picture goes without the window because its top manhole reaches up to y = 1.2,
    // into the place of the title bar.
    if (id != ID_CHECK_SCHEMA) PanelWindow(c);
    PanelPicture(c, id);
    return;
  }
  switch (id) {
    // Number 0 stands for the program itself: ProgramPixmap asks for it.
    case 0: Turtle(c); return;
    case ID_FILE_NEW:
      Page(c);
      c.NoPen();
      c.Fill(kOrange);
      c.Ellipse(12.5, 3.5, 2.5, 2.5);
      return;
    case ID_FILE_OPEN: Folder(c); return;
    case ID_FILE_SAVE: Floppy(c); return;
    case ID_FILE_SAVE_AS: Floppy(c); Pencil(c); return;
    case ID_FILE_ZVR_2: case ID_FILE_ZVR_3: case ID_FILE_ZVR_4:
      Folder(c);
      // The digit comes from the distance to ID_FILE_ZVR_2, so the three ids have to be
      // consecutive and in this order: the second gives 2 + 1 = 3.
      c.Text(4, 7, 10, 8, QString::number(2 + static_cast<int>(id - ID_FILE_ZVR_2)), 7, kInk);
      return;
    case ID_APP_EXIT:
      c.Pen(kInk, 0.9);
      c.Fill(kPaper);
      c.Rect(2, 1.5, 8, 13);
      c.Arrow(7, 8, 15, 8, kRed, 1.6);
      return;
    case ID_APP_ABOUT:
      c.Pen(kBlue, 1.0);
      c.Fill(QColor(225, 238, 252));
      c.Ellipse(8, 8, 6.8, 6.8);
      c.Text(1, 1, 14, 14, "?", 10, kBlue);
      return;
    case ID_BUTTON_ZPET: CurvedArrow(c, true); return;
    case ID_BUTTON_VPRED: CurvedArrow(c, false); return;
    case ID_VIEW_LUPA_1: Magnifier(c, "1"); return;
    case ID_VIEW_LUPA_2: Magnifier(c, "2"); return;
    case ID_VIEW_LUPA_4: Magnifier(c, "4"); return;
    case ID_VIEW_LUPA:
      Magnifier(c, "");
      c.Pen(kRed, 0.7);
      c.NoFill();
      // Canvas::Pen makes solid lines, so the dashed pen goes straight to the painter. Qt measures
      // dashes in pen widths, so a thicker pen also gets longer dashes.
      c.p().setPen(QPen(kRed, 0.7, Qt::DashLine));
      c.Rect(3.5, 3.5, 6, 6);
      return;
    case ID_VIEW_POSUN: FourArrows(c); return;
    case ID_VIEW_REGEN: CircleArrows(c, kGreen); return;
    case ID_AKTUALIZACE:
      CircleArrows(c, kBlue);
      c.Arrow(8, 4.5, 8, 12, kGreen, 1.6);
      return;
    case ID_VIEW_TOOLBAR_H:
      Window(c, 0.5, 1.5, 15, 13, kBlue);
      c.NoPen();
      c.Fill(kOrange);
      for (double x = 1.5; x < 14; x += 3) c.Rect(x, 4.5, 2.2, 2.2);
      return;
    case ID_VIEW_TOOLBAR_V:
      Window(c, 0.5, 1.5, 15, 13, kBlue);
      c.NoPen();
      c.Fill(kOrange);
      for (double y = 4.5; y < 13; y += 3) c.Rect(1.5, y, 2.2, 2.2);
      return;
    case ID_VIEW_STATUS_BAR:
      Window(c, 0.5, 1.5, 15, 13, kBlue);
      c.NoPen();
      c.Fill(kGrey);
      c.Rect(1, 12, 14, 2);
      return;
    case ID_BUTTON_KASKADA_PANELU:
      // From back to front, each window covering the lower right part of the one before it.
      Window(c, 0.5, 0.5, 9, 7, kBlue);
      Window(c, 3.5, 4, 9, 7, kBlue);
      Window(c, 6.5, 7.5, 9, 7, kBlue);
      return;
    case ID_CHECK_SESTAVY_SACHET:
      // From the bottom up, so that each ring overlaps the one under it, as in a stack seen from
      // above.
      for (double y : {13.0, 9.5, 6.0}) {
        c.Pen(kInk, 0.8);
        c.Fill(QColor(200, 204, 210));
        c.Ellipse(8, y, 6, 2.2);
      }
      return;
    case ID_OPRAVA_XYZ:
      c.Arrow(3, 13, 3, 2, kRed, 1.1);
      c.Arrow(3, 13, 14, 13, kGreen, 1.1);
      c.Arrow(3, 13, 10, 6, kBlue, 1.1);
      return;
    case ID_CHECK_POSUN_DNA:
      Manhole(c, 6, 8, 4.5);
      c.Arrow(13, 8, 13, 2, kRed, 1.1);
      c.Arrow(13, 8, 13, 14, kRed, 1.1);
      return;
    case ID_CHECK_PEVNA_LEGENDA:
      c.Pen(kInk, 0.8);
      c.Fill(kPaper);
      c.Rect(2, 2, 7, 12);
      c.Pen(kGrey, 0.8);
      for (double y = 4.5; y < 13; y += 2.5) c.Line(3, y, 8, y);
      c.NoPen();
      c.Fill(kRed);
      c.Ellipse(12, 4, 2.2, 2.2);
      c.Pen(kInk, 1.0);
      c.Line(12, 6, 12, 12);
      return;
    case ID_CHECK_OCHRANNA_PASMA:
      c.NoPen();
      c.Fill(QColor(255, 210, 200));
      c.Rect(1, 6, 14, 6);
      c.Pen(kPipe, 1.8);
      c.Line(1, 9, 15, 9);
      c.p().setPen(QPen(kRed, 0.7, Qt::DashLine));
      c.Line(1, 6, 15, 6);
      c.Line(1, 12, 15, 12);
      return;
    case ID_BUTTON_ODSKOK_ROVINY:
      c.Pen(kInk, 1.2);
      c.Poly({QPointF(1, 12), QPointF(8, 12), QPointF(8, 6), QPointF(15, 6)}, false);
      c.Arrow(4, 9, 4, 3, kRed, 0.9);
      return;
    case ID_BUTTON_ROZPTYL_LINII:
      c.Pen(kGreen, 1.0);
      c.Line(1, 8, 15, 3);
      c.Pen(kOrange, 1.0);
      c.Line(1, 8, 15, 8);
      c.Pen(kBlue, 1.0);
      c.Line(1, 8, 15, 13);
      return;
    case ID_CHECK_KLAVESNICE_CZ: case ID_CHECK_KLAVESNICE_US:
      c.Pen(kInk, 0.8);
      c.Fill(QColor(230, 232, 236));
      c.Round(0.5, 3.5, 15, 10, 1.5);
      c.Text(0.5, 3.5, 15, 10, id == ID_CHECK_KLAVESNICE_CZ ? "CZ" : "US", 6.5, kInk);
      return;
    case ID_PARAM_PROGRAMU: Gear(c, 8, 8, 4.6, kGrey); return;
    case ID_PARAM_VYKRESU:
      Page(c, 1, 1, 9, 13);
      Gear(c, 11, 11, 3, kGrey);
      return;
    case ID_UDAJE_O_PROJKETU:
      Page(c);
      c.Text(3, 3, 10, 12, "i", 9, kBlue);
      return;
    case ID_DWG: case ID_DWG_VSE:
      // The second sheet goes first, up and to the right, so that it shows behind the one that
      // carries the text.
      if (id == ID_DWG_VSE) Page(c, 5, 0.5, 10, 12);
      Page(c, 1, 3, 10, 12.5);
      c.Text(1, 6, 10, 7, "DWG", 3.8, kRed);
      return;
    case ID_POSUN_VODOROVNE:
      c.Pen(kGreen, 1.1);
      c.Poly({QPointF(1, 6), QPointF(6, 4), QPointF(10, 7)}, false);
      c.Arrow(3, 11, 14, 11, kRed, 1.3);
      return;
    case ID_POSUN_SVISLE:
      c.Pen(kGreen, 1.1);
      c.Poly({QPointF(1, 9), QPointF(6, 7), QPointF(10, 10)}, false);
      c.Arrow(13, 13, 13, 2, kRed, 1.3);
      return;
    case ID_SLOUCIT:
      c.Pen(kGreen, 1.2);
      c.Line(1, 10, 7, 10);
      c.Pen(kBlue, 1.2);
      c.Line(9, 10, 15, 10);
      c.Arrow(2, 5, 6.5, 5, kRed, 1.0);
      c.Arrow(14, 5, 9.5, 5, kRed, 1.0);
      return;
    case ID_VYPUSTIT_USEK:
      c.Pen(kGreen, 1.2);
      c.Line(1, 9, 5, 9);
      c.Line(11, 9, 15, 9);
      c.Pen(kRed, 1.3);
      c.Line(6, 6, 10, 12);
      c.Line(10, 6, 6, 12);
      return;
    case ID_BUTTONVYPUSTIT_LINII:
      c.p().setPen(QPen(kGrey, 1.0, Qt::DashLine));
      c.Line(1, 8, 15, 8);
      c.Pen(kRed, 1.3);
      c.Line(5, 4, 11, 12);
      return;
    case ID_BUTTON_NACIST_LINII:
      c.Pen(kGreen, 1.4);
      c.Line(1, 12, 15, 8);
      c.Arrow(8, 1.5, 8, 8, kBlue, 1.2);
      return;
    case ID_BUTTON_ROZDELIT_STOKU:
      c.Pen(kPipe, 2.0);
      c.Line(1, 8, 6, 8);
      c.Line(10, 8, 15, 8);
      Manhole(c, 8, 8, 2);
      c.Pen(kRed, 1.0);
      c.Line(8, 2, 8, 14);
      return;
    case ID_BUTTON_SLOUCIT_STOKY:
      c.Pen(kPipe, 2.0);
      c.Line(1, 8, 15, 8);
      Manhole(c, 8, 8, 2);
      c.Arrow(3, 3, 6.5, 6.5, kGreen, 1.0);
      return;
    case ID_ZRCADLIT:
      c.p().setPen(QPen(kGrey, 0.8, Qt::DashLine));
      c.Line(8, 1, 8, 15);
      c.Pen(kBlue, 1.0);
      c.Fill(QColor(180, 210, 240));
      // The two triangles mirror each other about the dashed axis x = 8: 6.5 matches 9.5 and 1.5
      // matches 14.5.
      c.Poly({QPointF(6.5, 3), QPointF(6.5, 13), QPointF(1.5, 13)});
      c.Fill(kPaper);
      c.Poly({QPointF(9.5, 3), QPointF(9.5, 13), QPointF(14.5, 13)});
      return;
    case ID_SKUPINOVE_PARAM_STOK:
      for (double y : {2.0, 6.5, 11.0}) {
        c.Pen(kInk, 0.8);
        c.Fill(kPaper);
        c.Rect(1.5, y, 3, 3);
        c.Pen(kGreen, 1.0);
        c.Poly({QPointF(2, y + 1.5), QPointF(3, y + 2.6), QPointF(4.6, y + 0.4)}, false);
        c.Pen(kGrey, 1.0);
        c.Line(6.5, y + 1.5, 14.5, y + 1.5);
      }
      return;
    case ID_BUTTON_MERENI:
      // The ruler is drawn lying flat around the origin, and the painter moves it to the middle
      // and tilts it by 35 degrees. The restore below also brings back the pen and brush from
      // before.
      c.p().save();
      c.p().translate(8, 8);
      c.p().rotate(-35);
      c.Pen(kInk, 0.7);
      c.Fill(QColor(250, 220, 110));
      c.Rect(-7.5, -2.5, 15, 5);
      // Marks stand at every second unit from -6 to 6. Those at -4, 0 and 4 are long, the others
      // short, as -6 % 4 is -2 and not 0.
      for (int i = -6; i <= 6; i += 2) c.Line(i, -2.5, i, i % 4 == 0 ? 0.5 : -0.8);
      c.p().restore();
      return;
    case ID_NOUZOVA_EXKLUZIVITA:
      c.Pen(kInk, 1.4);
      c.NoFill();
      // The upper half of an ellipse, ending at y = 5.5 on both sides. Just the left end is led
      // down to the body by the next line, so the padlock looks open.
      c.p().drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
      c.Line(4.5, 5.5, 4.5, 7.5);
      c.Pen(kInk, 0.8);
      c.Fill(kOrange);
      c.Rect(3, 7.5, 10, 7);
      c.Pen(kRed, 1.4);
      c.Line(1, 15, 15, 1);
      return;
    case ID_SYSLINK_SEZNAM_OPRAV:
      Page(c);
      c.Pen(kGrey, 0.8);
      for (double y = 6; y < 14; y += 2.5) c.Line(5, y, 11, y);
      return;
    case ID_BUTTON_WWW:
      c.Pen(kBlue, 0.9);
      c.Fill(QColor(215, 235, 252));
      c.Ellipse(8, 8, 6.8, 6.8);
      c.NoFill();
      c.Ellipse(8, 8, 3, 6.8);
      c.Line(1.2, 8, 14.8, 8);
      // The ends lie on the globe's outline: 3.5 units off the centre, a circle of radius 6.8 is
      // about 5.8 wide to each side, hence 2.2 and 13.8.
      c.Line(2.2, 4.5, 13.8, 4.5);
      c.Line(2.2, 11.5, 13.8, 11.5);
      return;
    case ID_BUTTON_EMAIL:
      c.Pen(kInk, 0.9);
      c.Fill(kPaper);
      c.Rect(1, 3.5, 14, 9);
      c.NoFill();
      c.Poly({QPointF(1, 3.5), QPointF(8, 9), QPointF(15, 3.5)}, false);
      return;
    default:
      // A command without a drawing of its own: a plain page.
      Page(c);
      return;
  }
}

// The commands whose pictures are SVG files of resources/icons.
const char* SvgPicture(CommandId id) {
  // The names are those of the files under ":/icons/", without the ending. Null means there is no
  // SVG. Draw's switch has no cases for the commands listed here, so one whose file fails to load
  // would appear as the plain page.
  switch (id) {
    case ID_BUTTON_PRIDAT_STOKU_L: return "sewer-add-left";
    case ID_BUTTON_PRIDAT_STOKU_P: return "sewer-add-right";
    case ID_BUTTON_PRIDAT_STOKU_R: return "sewer-add-straight";
    case ID_BUTTON_VYJMOUT_STOKU: return "sewer-remove";
    case ID_BUTTON_ZMENIT_NAZEV_STOKY: return "sewer-rename";
    case ID_BUTTON_PRESUN: return "sewer-move";
    case ID_BUTTON_PRIDAT_SACHTU_PRED: return "manhole-add-before";
    case ID_BUTTON_PRIDAT_SACHTU_ZA: return "manhole-add-after";
    case ID_BUTTON_VYJMOUT_SACHTU: return "manhole-remove";
    case ID_BUTTON_ZMENIT_NAZEV_SACHTY: return "manhole-rename";
    case ID_BUTTON_IMPORT_QEX: return "qex-import";
    case ID_BUTTON_EXPORT_QEX: return "qex-export";
    case ID_BUTTON_IMPORT_ZVR2: return "zvr2-import";
    case ID_BUTTON_IMPORT_ZVR3: return "zvr3-import";
    case ID_BUTTON_IMPORT_ZVR4: return "zvr4-import";
    case ID_BUTTON_EXPORT_SCHEMA_DWG: return "scheme-dwg";
    case ID_BUTTON_DWG_SCHEMA_3D: return "scheme-dwg-3d";
    case ID_BUTTON_EXPORT_SACHET: return "manholes-export";
    case ID_BUTTON_PARAM_SCHEMA: return "scheme-parameters";
    default: return nullptr;
  }
}

// Draws the SVG picture `name` over the whole pixmap; false when the program has no such file.
bool DrawSvg(QPixmap& pm, const char* name) {
  // The initialiser of a local static runs once, at the first call, so the resources are
  // registered before the first look-up and not again for later pictures.
  static const bool registered = [] {
    RegisterIconResources();
    return true;
  }();
  (void)registered;
  QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
  // Leaves before a painter is opened, so the pixmap is still untouched for the drawing that takes
  // the SVG's place.
  if (!svg.isValid()) return false;
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture is stretched to the whole pixmap whatever its own proportions are; CommandPixmap
  // passes square ones.
  svg.render(&p, QRectF(0, 0, pm.width(), pm.height()));
  return true;
}

}  // namespace

// Tells whether a command has more than the plain page. A case added to Draw has to be added here
// as well, or the command is still reported as having no drawing; for SVG commands the table
// decides, without a look at the file.
bool HasCommandDrawing(platform::CommandId id) {
  if (IsPanelToggle(id) || SvgPicture(id)) return true;
  switch (id) {
    case 0: case ID_FILE_NEW: case ID_FILE_OPEN: case ID_FILE_SAVE: case ID_FILE_SAVE_AS: case ID_FILE_ZVR_2:
    case ID_FILE_ZVR_3: case ID_FILE_ZVR_4: case ID_APP_EXIT: case ID_APP_ABOUT: case ID_BUTTON_ZPET:
    case ID_BUTTON_VPRED: case ID_VIEW_LUPA_1: case ID_VIEW_LUPA_2: case ID_VIEW_LUPA_4: case ID_VIEW_LUPA:
    case ID_VIEW_POSUN: case ID_VIEW_REGEN: case ID_AKTUALIZACE: case ID_VIEW_TOOLBAR_H: case ID_VIEW_TOOLBAR_V:
    case ID_VIEW_STATUS_BAR: case ID_BUTTON_KASKADA_PANELU: case ID_CHECK_SESTAVY_SACHET: case ID_OPRAVA_XYZ:
    case ID_CHECK_POSUN_DNA: case ID_CHECK_PEVNA_LEGENDA: case ID_CHECK_OCHRANNA_PASMA:
    case ID_BUTTON_ODSKOK_ROVINY: case ID_BUTTON_ROZPTYL_LINII: case ID_CHECK_KLAVESNICE_CZ:
    case ID_CHECK_KLAVESNICE_US: case ID_PARAM_PROGRAMU: case ID_PARAM_VYKRESU: case ID_UDAJE_O_PROJKETU:
    case ID_DWG: case ID_DWG_VSE: case ID_POSUN_VODOROVNE: case ID_POSUN_SVISLE: case ID_SLOUCIT:
    case ID_VYPUSTIT_USEK: case ID_BUTTONVYPUSTIT_LINII: case ID_BUTTON_NACIST_LINII:
    case ID_BUTTON_ROZDELIT_STOKU: case ID_BUTTON_SLOUCIT_STOKY: case ID_ZRCADLIT: case ID_SKUPINOVE_PARAM_STOK:
    case ID_BUTTON_MERENI: case ID_NOUZOVA_EXKLUZIVITA: case ID_SYSLINK_SEZNAM_OPRAV: case ID_BUTTON_WWW:
    case ID_BUTTON_EMAIL:
      return true;
    default: return false;
  }
}

QPixmap CommandPixmap(platform::CommandId id, int size) {
  QPixmap pm(size, size);
  // A new QPixmap has undefined contents, and the drawings leave much of the square uncovered.
  pm.fill(Qt::transparent);
  if (const char* svg = SvgPicture(id); svg && DrawSvg(pm, svg)) return pm;
  // The canvas is opened after the attempt with the SVG, whose painter is closed by then: a pixmap
  // takes one painter at a time.
  Canvas c(pm, size);
  Draw(c, id);
  return pm;
}

QIcon CommandIcon(platform::CommandId id, int size) {
  QIcon icon;
  // The size asked for goes in first, and the loop skips it so that it is not added twice: 24
  // gives 24, 16, 32 and 48, while 16 gives 16, 32 and 48.
  icon.addPixmap(CommandPixmap(id, size));
  // The same drawing at the other sizes, so that the icon scales cleanly.
  for (int s : {16, 32, 48})
    if (s != size) icon.addPixmap(CommandPixmap(id, s));
  return icon;
}

QPixmap ProgramPixmap(int size) { return CommandPixmap(0, size); }

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn anew from the grid rather than scaled from another, so lines and edges stay
  // sharp.
  for (int s : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(s));
  return icon;
}

// Three of the numbers borrow the picture of a command, which comes in several sizes. The rest are
// drawn here at 16 pixels, and an unknown number gets the plain page.
QIcon EditorButtonIcon(int resource) {
  platform::CommandId id = 0;
  switch (resource) {
    case 137: id = ID_FILE_SAVE; break;
    case 355: id = ID_FILE_OPEN; break;
    case 166: id = ID_BUTTON_ZPET; break;
    default: break;
  }
  // Here 0 means that no command matched, so the program's own picture, which has that number,
  // cannot be reached through this function.
  if (id) return CommandIcon(id, 16);
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  Canvas c(pm, 16);
  switch (resource) {
    case 159:  // cut: scissors
      c.Pen(kInk, 1.0);
      c.Line(5, 2, 10, 10);
      c.Line(11, 2, 6, 10);
      c.NoFill();
      c.Ellipse(5, 12, 2.2, 2.2);
      c.Ellipse(11, 12, 2.2, 2.2);
      break;
    case 160:  // copy: two pages
      Page(c, 1, 1, 9, 11);
      Page(c, 6, 4, 9, 11);
      break;
    case 161:  // paste: a board with a page
      c.Pen(kInk, 0.8);
      c.Fill(kBrown);
      c.Round(1.5, 2, 10, 13, 1);
      c.Fill(kGrey);
      c.Rect(4, 1, 5, 2.5);
      // Last, so that the sheet lies over the board's lower right corner.
      Page(c, 7, 6, 8, 9.5);
      break;
    case 164:  // OK: a tick
      c.Pen(kGreen, 2.2);
      c.NoFill();
      c.Poly({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}, false);
      break;
    case 165:  // cancel: a cross
      c.Pen(kRed, 2.2);
      c.Line(3.5, 3.5, 12.5, 12.5);
      c.Line(12.5, 3.5, 3.5, 12.5);
      break;
    default: Page(c); break;
  }
  return QIcon(pm);
}

// A strip of three cells of 26 x 26 pixels, centred at x = 13, 39 and 65: arrows in all four
// directions, then left and right, then up and down. Whoever cuts it up depends on that order and
// width.
QPixmap WheelBitmap() {
  QPixmap pm(78, 26);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const auto triangle = [&p](double cx, double cy, double dx, double dy) {
    // A small triangle pointing along (dx, dy) from the centre.
    const QPointF tip(cx + dx * 10, cy + dy * 10);
    const QPointF base(cx + dx * 5, cy + dy * 5);
    // The direction turned by a quarter, giving half the width of the base; (dx, dy) has to be of
    // length 1. Pointing up in the first cell, the tip is (13, 3) and the base runs from (9.5, 8)
    // to (16.5, 8), within the disc of radius 12.
    const QPointF side(-dy * 3.5, dx * 3.5);
    p.drawPolygon(QPolygonF({tip, base + side, base - side}));
  };
  for (int cell = 0; cell < 3; ++cell) {
    const double cx = cell * 26 + 13, cy = 13;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 240, 236));
    p.drawEllipse(QPointF(cx, cy), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(cx, cy), 1.8, 1.8);
    // Cell 0 passes both tests, cell 1 just the horizontal one and cell 2 just the vertical one.
    const bool horizontal = cell != 2, vertical = cell != 1;
    if (vertical) { triangle(cx, cy, 0, -1); triangle(cx, cy, 0, 1); }
    if (horizontal) { triangle(cx, cy, -1, 0); triangle(cx, cy, 1, 0); }
  }
  return pm;
}

// Direction and colours both follow from the number. One that is not listed gives the neutral
// cursor with four arrows, so an unknown id still yields a usable picture.
QCursor WheelCursor(int id) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // `black` refers to the outline: these four numbers get white shapes edged in black, the others
  // black shapes edged in white. The contrasting edge keeps the cursor visible on light and dark
  // ground.
  const bool black = id >= 2006 && id <= 2009;
  const QColor fill = black ? Qt::white : Qt::black;
  const QColor outline = black ? Qt::black : Qt::white;
  p.setPen(QPen(outline, 1.5));
  p.setBrush(fill);
  p.drawEllipse(QPointF(16, 16), 3, 3);
  // A step of one along an axis, with y growing downwards, so dy = -1 points up. Both staying 0
  // marks the neutral cursor.
  double dx = 0, dy = 0;
  switch (id) {
    case 345: case 2009: dy = -1; break;
    case 348: case 2007: dx = -1; break;
    case 347: case 2006: dy = 1; break;
    case 349: case 2008: dx = 1; break;
    default: break;
  }
  if (dx == 0 && dy == 0) {
    // Neutral: four small arrows.
    for (auto [ax, ay] : {std::pair{0.0, -1.0}, {0.0, 1.0}, {-1.0, 0.0}, {1.0, 0.0}}) {
      const QPointF tip(16 + ax * 14, 16 + ay * 14), base(16 + ax * 8, 16 + ay * 8), side(-ay * 4, ax * 4);
      p.drawPolygon(QPolygonF({tip, base + side, base - side}));
    }
  } else {
    // One large arrow, starting 5 pixels from the centre to clear the dot of radius 3. Pointing
    // up, its tip is (16, 1) and its base runs from (9, 11) to (23, 11).
    const QPointF tip(16 + dx * 15, 16 + dy * 15), base(16 + dx * 5, 16 + dy * 5), side(-dy * 7, dx * 7);
    p.drawPolygon(QPolygonF({tip, base + side, base - side}));
  }
  // Finishes the painting before the pixmap is handed to the cursor.
  p.end();
  // The hot spot is the middle of the dot, the same for each direction, so the point aimed at
  // stays put when the arrow changes.
  return QCursor(pm, 16, 16);
}

}  // namespace resources
