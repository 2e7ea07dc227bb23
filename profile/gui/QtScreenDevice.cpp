#include "profile/gui/QtScreenDevice.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

QColor ToQt(ScreenColour c) { return QColor(c.red, c.green, c.blue); }

Qt::PenStyle ToQt(ScreenPenStyle style) {
  switch (style) {
    case PEN_DASH: return Qt::DashLine;
    case PEN_DOT: return Qt::DotLine;
    case PEN_DASHDOT: return Qt::DashDotLine;
    case PEN_DASHDOTDOT: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The angle of a point seen from the centre of a box, in degrees counter-clockwise from the
// x axis (the box's own aspect taken out, as an elliptic arc measures it).
double AngleOf(int left, int top, int right, int bottom, int x, int y) {
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = std::max(1.0, (right - left) / 2.0), ry = std::max(1.0, (bottom - top) / 2.0);
  return qRadiansToDegrees(std::atan2(-(y - cy) / ry, (x - cx) / rx));
}

// What glyph runs cover: each glyph's outline at its place (a glyph may reach past its advance
// and the line's height: italics, "f", "j"), and the runs' own boxes, grown by a few pixels for
// the edges that rounding and antialiasing add.
QRectF InkOf(const QList<QGlyphRun>& runs) {
  QRectF ink;
  for (const QGlyphRun& run : runs) {
    ink |= run.boundingRect();
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i)
      ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
  }
  constexpr qreal kEdge = 3;
  return ink.adjusted(-kEdge, -kEdge, kEdge, kEdge);
}

}  // namespace

std::size_t QtFontCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>()(k.face);
  for (int v : {k.height, k.width, k.bold ? 1 : 0}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

QtFontCache::Entry& QtFontCache::Find(const ScreenFont& font) {
  Key key{font.face, font.height, font.width, font.weight >= 700};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Every zoom brings its own sizes: the fonts of old zooms go rather than pile up.
  constexpr std::size_t kMaxFonts = 256;
  if (fonts_.size() >= kMaxFonts) {
    fonts_.clear();
    shapedTexts_ = 0;
    pictureBytes_ = 0;
  }
  Entry entry;
  entry.font = QtScreenDevice::MakeFont(font);
  return fonts_.emplace(std::move(key), std::move(entry)).first->second;
}

QtShapedText& QtFontCache::Shape(Entry& entry, const std::string& utf8, const QString& text, const QPainter& painter) {
  const int dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
  if (entry.dpi != dpi || entry.direction != painter.layoutDirection()) {
    DropTexts(entry);
    entry.dpi = dpi;
    entry.direction = painter.layoutDirection();
  }
  auto it = entry.texts.find(utf8);
  if (it != entry.texts.end()) return it->second;
  // A drawing's texts are a few thousand; a cache grown past many drawings' worth starts again.
  constexpr std::size_t kMaxTexts = 50000;
  if (shapedTexts_ >= kMaxTexts) {
    for (auto& [key, other] : fonts_) DropTexts(other);
  }
  // One line as QPainter::drawText lays it out: the painter's font (made for its device) and
  // direction, no wrapping.
  QTextLayout layout(text, painter.font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(painter.layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QtShapedText shaped;
  if (line.isValid()) {
    shaped.runs = line.glyphRuns();
    shaped.ascent = line.ascent();
    shaped.ink = InkOf(shaped.runs).translated(0, -shaped.ascent);
  }
  ++shapedTexts_;
  return entry.texts.emplace(utf8, std::move(shaped)).first->second;
}

void QtFontCache::DropTexts(Entry& entry) {
  for (auto& [utf8, text] : entry.texts)
    for (const QtTextPicture& picture : text.pictures)
      pictureBytes_ -= std::min(pictureBytes_, static_cast<std::size_t>(picture.pixels.sizeInBytes()));
  shapedTexts_ -= std::min(shapedTexts_, entry.texts.size());
  entry.texts.clear();
}

void QtFontCache::DropPictures() {
  for (auto& [key, entry] : fonts_)
    for (auto& [utf8, text] : entry.texts) text.pictures.clear();
  pictureBytes_ = 0;
}

QtTextPicture& QtFontCache::Picture(QtShapedText& text, const QtTextPicture& key) {
  for (QtTextPicture& picture : text.pictures)
    if (picture.colour == key.colour && picture.escapement == key.escapement && picture.format == key.format &&
        picture.hints == key.hints && picture.alignedX == key.alignedX && picture.alignedY == key.alignedY)
      return picture;
  // A large zoom over a long sewer brings a few hundred pictures of a few hundred kilobytes;
  // past that they start again.
  constexpr std::size_t kMaxPictureBytes = std::size_t{96} << 20;
  if (pictureBytes_ >= kMaxPictureBytes) DropPictures();
  QtTextPicture picture = key;
  picture.state = QtTextPicture::State::New;
  picture.pixels = QImage();
  return text.pictures.emplace_back(std::move(picture));
}

void QtFontCache::Painted(QtTextPicture& picture, QImage pixels) {
  picture.pixels = std::move(pixels);
  pictureBytes_ += static_cast<std::size_t>(picture.pixels.sizeInBytes());
}

QtScreenDevice::QtScreenDevice(QPainter& painter, QtFontCache* fonts)
    : painter_(painter), fonts_(fonts ? *fonts : ownFonts_) {}

QFont QtScreenDevice::MakeFont(const ScreenFont& font) {
  QFont f(QString::fromStdString(font.face));
  // The requested height is the character cell; most of it is the font's em.
  f.setPixelSize(std::max(1, static_cast<int>(font.height * 0.8)));
  f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  if (font.width > 0 && font.height > 0) {
    // Width is the average character width; Arial's is about half its cell height.
    const int stretch = static_cast<int>(std::lround(100.0 * font.width / (0.5 * font.height)));
    f.setStretch(std::clamp(stretch, 1, 4000));
  }
  return f;
}

void QtScreenDevice::BeginDrawing() {
  painter_.save();
  painterFont_.reset();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  pen_ = QPen(Qt::black, 1);
  penSet_ = false;
  brush_ = QBrush(Qt::black);
  textColour_ = Qt::black;
  opaqueText_ = false;
}

bool PainterVisibleArea(const QPainter& painter, ScreenBox& area) {
  const QPaintDevice* device = painter.device();
  if (!device) return false;
  bool invertible = false;
  const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
  if (!invertible) return false;
  QRectF visible = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
  if (painter.hasClipping()) visible &= painter.clipBoundingRect();
  const double limit = 2.0e9;
  area = {static_cast<int>(std::clamp(std::floor(visible.left()), -limit, limit)),
          static_cast<int>(std::clamp(std::floor(visible.top()), -limit, limit)),
          static_cast<int>(std::clamp(std::ceil(visible.right()), -limit, limit)),
          static_cast<int>(std::clamp(std::ceil(visible.bottom()), -limit, limit))};
  return true;
}

bool QtScreenDevice::VisibleArea(ScreenBox& area) const { return PainterVisibleArea(painter_, area); }

void QtScreenDevice::EndDrawing() {
  painter_.restore();
  painterFont_.reset();
  penSet_ = false;
}

void QtScreenDevice::SelectPen(ScreenPenStyle style, int width, ScreenColour colour) {
  pen_ = QPen(ToQt(colour), std::max(0, width), ToQt(style));
  pen_.setCosmetic(true);
  penSet_ = false;
}

void QtScreenDevice::SelectBrush(ScreenColour colour) { brush_ = QBrush(ToQt(colour)); }

void QtScreenDevice::SelectFont(const ScreenFont& font) {
  font_ = &fonts_.Find(font);
  escapement_ = font.escapement;
}

void QtScreenDevice::SetTextColour(ScreenColour colour) { textColour_ = ToQt(colour); }

void QtScreenDevice::SetTextBackground(bool opaque, ScreenColour colour) {
  opaqueText_ = opaque;
  textBackground_ = ToQt(colour);
}

void QtScreenDevice::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void QtScreenDevice::UsePen() {
  if (penSet_) return;
  painter_.setPen(pen_);
  penSet_ = true;
}

void QtScreenDevice::LineTo(int x, int y) {
  UsePen();
  painter_.drawLine(current_, QPoint(x, y));
  current_ = QPoint(x, y);
}

void QtScreenDevice::Polygon(const ScreenPoint* points, int count) {
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  UsePen();
  painter_.setBrush(brush_);
  painter_.drawPolygon(polygon, Qt::WindingFill);
  painter_.setBrush(Qt::NoBrush);
}

void QtScreenDevice::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  UsePen();
  painter_.setBrush(Qt::NoBrush);
  const QRect box(QPoint(left, top), QPoint(right, bottom));
  if (xStart == xEnd && yStart == yEnd) {
    painter_.drawEllipse(box);
    return;
  }
  const double start = AngleOf(left, top, right, bottom, xStart, yStart);
  double span = AngleOf(left, top, right, bottom, xEnd, yEnd) - start;
  while (span <= 0) span += 360.0;
  painter_.drawArc(box, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
}

namespace {

// Texts that Qt lays out the same as one line of a QTextLayout as in QPainter::drawText:
// printable characters of the scripts written left to right before Hebrew (Latin, Greek,
// Cyrillic and their signs). Others (control characters, right-to-left scripts) go to drawText.
bool LaidOutAsOneLine(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x0590) return false;
  }
  return true;
}

}  // namespace

void QtScreenDevice::TextOut(int x, int y, const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  // The painter keeps the text's font and colour afterwards (the other operations set their
  // own pen); only the placement goes back as it was. A text drawn from its picture needs no
  // pen.
  const QFont& font = font_->font;
  if (!painterFont_ || !font.isCopyOf(*painterFont_)) {
    painter_.setFont(font);
    painterFont_ = font;
  }
  const QTransform placement = painter_.worldTransform();
  painter_.translate(x, y);
  if (escapement_ != 0) painter_.rotate(-escapement_ / 10.0);
  // A text seen before in this font is drawn from its glyph runs, shaped once: the same glyphs
  // at the same places as drawText, so the same pixels.
  QtShapedText* shaped = LaidOutAsOneLine(text) ? &fonts_.Shape(*font_, utf8, text, painter_) : nullptr;
  // Such a text wholly off the device is left out: Qt would only find out itself, at a cost.
  bool shown = true;
  if (opaqueText_) {
    const QFontMetrics metrics(font);
    int advance = shaped ? shaped->advance : -1;
    if (advance < 0) advance = metrics.horizontalAdvance(text);
    if (shaped) shaped->advance = advance;
    const QRect background(0, -metrics.ascent(), advance, metrics.height());
    shown = !shaped || Meets(shaped->ink | QRectF(background));
    if (shown) painter_.fillRect(background, textBackground_);
  } else {
    shown = !shaped || Meets(shaped->ink);
  }
  if (shown && !(shaped && DrawPicture(*shaped))) {
    painter_.setPen(textColour_);
    penSet_ = false;
    if (shaped) {
      for (const QGlyphRun& run : shaped->runs) painter_.drawGlyphRun(QPointF(0, -shaped->ascent), run);
    } else {
      painter_.drawText(QPoint(0, 0), text);
    }
  }
  painter_.setWorldTransform(placement);
}

namespace {

// Qt keeps the glyphs of a font up to 64 pixels as images, which it blends one glyph after
// another, and fills larger ones from their outlines, a text's glyphs as one outline, at every
// draw (a text of 6 glyphs of 112 pixels: about 0.17 ms); a little above, to stay clear of how
// it rounds the size.
constexpr int kOutlineGlyphs = 66;

// Whether a number is a whole one that an int holds.
bool Whole(qreal v) { return v == std::floor(v) && std::abs(v) < 1.0e9; }

// Whether a transformation only turns by quarter turns and moves by whole pixels.
bool QuarterTurnOnWholePixels(const QTransform& t) {
  if (t.m13() != 0 || t.m23() != 0 || t.m33() != 1 || !Whole(t.dx()) || !Whole(t.dy())) return false;
  const qreal m[4] = {t.m11(), t.m12(), t.m21(), t.m22()};
  for (qreal v : m)
    if (v != 0 && v != 1 && v != -1) return false;
  return std::abs(t.m11() * t.m22() - t.m12() * t.m21()) == 1;
}

// Pixels of every colour (the same ones every time), for comparing two ways of drawing.
void FillWithNoise(QImage& image) {
  std::uint32_t state = 2463534242u;
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      line[x] = state | 0xff000000u;
    }
  }
}

// Whether two glyphs of a run cover one pixel, each glyph drawn alone by `draw` into an image
// of `size` (premultiplied: a pixel is 0 where the glyph does not cover it).
template <typename Draw>
bool GlyphsShareAPixel(const QGlyphRun& run, QSize size, const Draw& draw) {
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  if (glyphs.size() < 2) return false;
  const int width = size.width(), height = size.height();
  std::vector<unsigned char> covered(static_cast<std::size_t>(width) * height, 0);
  QImage alone(size, QImage::Format_ARGB32_Premultiplied);
  QGlyphRun one = run;
  for (qsizetype g = 0; g < glyphs.size(); ++g) {
    one.setGlyphIndexes({glyphs[g]});
    one.setPositions({positions[g]});
    alone.fill(Qt::transparent);
    draw(alone, one);
    // A glyph covers a few of the pixels: they are looked at eight at a time.
    for (int y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(alone.constScanLine(y));
      unsigned char* mark = covered.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; x += 8) {
        const int end = std::min(width, x + 8);
        QRgb any = 0;
        for (int i = x; i < end; ++i) any |= line[i];
        if (any == 0) continue;
        for (int i = x; i < end; ++i) {
          if (line[i] == 0) continue;
          if (mark[i]) return true;
          mark[i] = 1;
        }
      }
    }
  }
  return false;
}

// The smallest rectangle that holds every pixel of an image that is not transparent (the
// box of a text's line is up to half empty above and below its glyphs); an empty image's
// first pixel.
QRect Inked(const QImage& image) {
  const int width = image.width(), height = image.height();
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (line[x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// Qt blends a glyph, the image it keeps or the outline it fills, as colour × coverage over each
// pixel (premultiplied, over what the pixel keeps of itself); an image that holds colour ×
// coverage, laid over the device, gives the same bytes wherever the blending is that
// arithmetic and each pixel is blended once. The coverage depends only on where the glyphs lie
// against the pixels while the text is turned by quarter turns and moved by whole pixels,
// except at the device's top and left edge, past which an outline has negative coordinates
// that Qt rounds otherwise: a picture of a text reaching past them begins at that edge and
// holds for that place only. A text of one run only (a second run would blend over the first),
// and of glyph images only where no two glyphs cover one pixel (Qt blends the second over the
// first, rounding in between, which one picture of both does not repeat: at small sizes
// neighbouring glyphs often share an edge pixel). Should Qt draw a text otherwise after all
// (another size above which it fills outlines, glyphs of colour, blending in linear light), a
// new picture is checked by drawing the text both ways over pixels of every colour, and one
// that differs is not used. The picture is made when the text is seen a second time (a text
// that shows once costs a look-up more, one that stays in the window over repaints and scrolls
// a fraction of its drawing).
bool QtScreenDevice::DrawPicture(QtShapedText& shaped) {
  static const bool qtSizeChanged = qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE");
  if (qtSizeChanged) return false;
  if (shaped.runs.size() != 1 || escapement_ % 900 != 0 || textColour_.alpha() != 255 || painter_.opacity() != 1.0 ||
      painter_.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  QPaintEngine* engine = painter_.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return false;
  const QImage::Format format = static_cast<const QImage*>(engine->paintDevice())->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  // Where the text starts on the device, and the turn.
  const QTransform toDevice = painter_.deviceTransform();
  const QTransform rest = painter_.worldTransform().inverted() * toDevice;
  if (!QuarterTurnOnWholePixels(toDevice) || rest.type() > QTransform::TxTranslate || !Whole(rest.dx()) ||
      !Whole(rest.dy()))
    return false;
  const int startX = static_cast<int>(toDevice.dx()), startY = static_cast<int>(toDevice.dy());
  const QTransform turn(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0);
  const QRectF ink = turn.mapRect(shaped.ink);
  QRect box(QPoint(static_cast<int>(std::floor(ink.left())) - 1, static_cast<int>(std::floor(ink.top())) - 1),
            QPoint(static_cast<int>(std::ceil(ink.right())) + 1, static_cast<int>(std::ceil(ink.bottom())) + 1));
  QtTextPicture key;
  key.colour = textColour_.rgba();
  key.escapement = escapement_;
  key.format = static_cast<int>(format);
  key.hints = static_cast<int>(painter_.renderHints());
  if (startX + box.left() < 0) {
    key.alignedX = startX;
    box.setLeft(-startX);
  }
  if (startY + box.top() < 0) {
    key.alignedY = startY;
    box.setTop(-startY);
  }
  // A text larger than a window is drawn as ever rather than kept (4 MB a picture at most).
  constexpr qint64 kMaxPixels = qint64{1} << 20;
  if (box.isEmpty() || qint64{box.width()} * box.height() > kMaxPixels) return false;
  QtTextPicture& picture = fonts_.Picture(shaped, key);
  if (picture.state == QtTextPicture::State::Differs) return false;
  if (picture.state == QtTextPicture::State::New) {
    picture.state = QtTextPicture::State::Seen;
    return false;
  }
  if (picture.state == QtTextPicture::State::Seen) {
    // Making a picture costs several drawings of the text: a repaint makes a few, so that the
    // repaint after a window full of new texts is not much slower than the first.
    constexpr int kPicturesPerRepaint = 16;
    if (picturesMade_ >= kPicturesPerRepaint) return false;
    ++picturesMade_;
    // The picture, and the text drawn both ways over the same pixels, as they lie on the device
    // (a picture begun at the device's edge: the edge where the device's is).
    const QTransform place(turn.m11(), turn.m12(), turn.m21(), turn.m22(), -box.left(), -box.top());
    const auto drawGlyphs = [&](QImage& image, const QGlyphRun& run) {
      QPainter painter(&image);
      painter.setRenderHints(painter_.renderHints());
      painter.setTransform(place);
      painter.setPen(textColour_);
      painter.drawGlyphRun(QPointF(0, -shaped.ascent), run);
    };
    if (font_->font.pixelSize() < kOutlineGlyphs && GlyphsShareAPixel(shaped.runs.front(), box.size(), drawGlyphs)) {
      picture.state = QtTextPicture::State::Differs;
      return false;
    }
    QImage pixels(box.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    drawGlyphs(pixels, shaped.runs.front());
    QImage direct(box.size(), format);
    FillWithNoise(direct);
    QImage laid = direct;
    drawGlyphs(direct, shaped.runs.front());
    {
      QPainter painter(&laid);
      painter.drawImage(QPoint(0, 0), pixels);
    }
    if (laid != direct) {
      picture.state = QtTextPicture::State::Differs;
      return false;
    }
    picture.state = QtTextPicture::State::Drawn;
    const QRect inked = Inked(pixels);
    picture.corner = box.topLeft() + inked.topLeft();
    fonts_.Painted(picture, inked.size() == pixels.size() ? std::move(pixels) : pixels.copy(inked));
  }
  painter_.setWorldTransform(QTransform::fromTranslate(startX + picture.corner.x() - rest.dx(),
                                                       startY + picture.corner.y() - rest.dy()));
  painter_.drawImage(QPoint(0, 0), picture.pixels);
  return true;
}

bool QtScreenDevice::Meets(const QRectF& box) const {
  const QPaintDevice* device = painter_.device();
  if (!device) return true;
  const QTransform toDevice = painter_.combinedTransform();
  QRectF visible(0, 0, device->width(), device->height());
  if (painter_.hasClipping()) visible &= toDevice.mapRect(painter_.clipBoundingRect());
  return toDevice.mapRect(box).intersects(visible);
}

void QtScreenDevice::FillRect(int left, int top, int right, int bottom, ScreenColour colour) {
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), ToQt(colour));
}
