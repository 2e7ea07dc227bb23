// The exported drawing calls: each formats its scratch line(s) from its arguments and the
// caller's coordinate arrays and appends them to the scratch file.
#include <algorithm>
#include <string>

#include "dwg/DwgApi.h"
#include "dwg/Geometry.h"
#include "dwg/Scratch.h"
#include "dwg/Warning.h"
#include "dwg/Writer.h"

using dwg::Emit;
using dwg::FitText;
using dwg::kDegToRad;
using dwg::kFaceLine;
using dwg::kNameWidth;
using dwg::kShortLine;
using dwg::kTagWidth;
using dwg::kTextLine;
using dwg::kTextWidth;
using dwg::LineBuilder;

namespace {

// Filled by the caller before each call. Every export here checks dwg::IsOpen() before it reads an
// element through these three; keep that order when adding one.
double* X() { return dwg::State().x; }
double* Y() { return dwg::State().y; }
double* Z() { return dwg::State().z; }

// Block, style and font names go through the same limit as layer names, and attribute prompts
// share the limit of tags.
FitText Name(const char* s) { return FitText(s, kNameWidth); }
FitText Tag(const char* s) { return FitText(s, kTagWidth); }
FitText Txt(const char* s) { return FitText(s, kTextWidth); }
// An attribute string that must not be empty: "?" stands for an empty one.
std::string TxtOrQuestion(const char* s) {
  // Emptiness is judged on the fitted text, not on the raw argument.
  const FitText t = Txt(s);
  return t.empty() ? std::string("?") : std::string(t);
}
// For the calls that let the value be empty but not the tag: AtributKonst, AtributPreset and
// AtributVisib.
std::string TagOrQuestion(const char* s) {
  const FitText t = Tag(s);
  return t.empty() ? std::string("?") : std::string(t);
}

// The three numbers of a layer line stay within seven characters as written.
int LayerNumber(int v) { return std::clamp(v, -999999, 9999999); }

// The lines of one call before they are appended to the scratch file, kept between calls (the
// library writes one drawing at a time, and a call never makes another).
std::string& Lines() {
  // One string serves all callers, and each call of Lines() wipes what an earlier reference still
  // showed, so an export takes the reference once and emits before anything else asks for it.
  static std::string lines;
  lines.clear();
  return lines;
}

// Writes a single line built by `build`; the result of writing it, or -1.
template <typename Build>
int One(std::size_t capacity, const char* prefix, Build build, bool lastSemicolon = true) {
  // Must come before build(): the lambdas read the coordinate arrays.
  if (!dwg::IsOpen()) return -1;
  LineBuilder b(capacity, prefix);
  build(b);
  // An empty result means that the line could not be finished; nothing is then appended.
  const std::string_view line = b.End(lastSemicolon);
  return line.empty() ? -1 : Emit(line);
}

// The segment lines of Usecka, UseckaEx and Usecka3d; a segment whose line cannot be written
// is left out.
template <typename Build>
void Segments(int n, Build build) {
  // n counts points, not segments: n points give n - 1 segments, so 0, 1 or a negative n writes
  // nothing.
  if (!dwg::IsOpen() || n < 2) return;
  std::string& out = Lines();
  for (int i = 1; i < n; ++i) {
    build(i, out);
    // Long runs are written in pieces; every piece is whole lines.
    if (out.size() > (1u << 16)) {
      Emit(out);
      out.clear();
    }
  }
  // Nothing is left here when the last segment has just filled a piece, or when no line could be
  // written.
  if (!out.empty()) Emit(out);
}

// A head line followed by n point lines "   %f;%f;" of X[i], Y[i]: all or none.
int HeadAndPoints(LineBuilder& head, int n) {
  // On a failure the half-filled buffer is simply abandoned; the next Lines() clears it. Emit runs
  // once, at the end, so the count in the head always agrees with the point lines that follow it.
  // With n = 0 the head goes out alone.
  std::string& out = Lines();
  if (!head.EndTo(out)) return -1;
  for (int i = 0; i < n; ++i) {
    LineBuilder p(kShortLine, "   ");
    p.Num(X()[i]).Num(Y()[i]);
    if (!p.EndTo(out)) return -1;
  }
  return Emit(out);
}

// Only appends to `out`; the caller emits. Gives 1 or 0, not the -1 of the exports, so callers
// translate it. The angles are in radians, as Geometry computes them.
int WriteArc(std::string_view layer, const dwg::Arc& a, std::string& out) {
  LineBuilder b(kShortLine, "oblouk;");
  b.Str(layer).Num(a.cx).Num(a.cy).Num(a.r).Num(a.start).Num(a.end);
  return b.EndTo(out) ? 1 : 0;
}

// Shared by KrivkaArc and Prsten: two end points, the bulge between them and the width. The bulge
// is the arc's height over half its chord, so 0 is a straight line and 1 a half circle.
int WritePolyArc(std::string_view layer, double x1, double y1, double x2, double y2,
                 double bulge, double width) {
  return One(kShortLine, "polyoblouk;",
             [&](LineBuilder& b) { b.Str(layer).Num(x1).Num(y1).Num(x2).Num(y2).Num(bulge).Num(width); });
}

}  // namespace

extern "C" {

int Hlavicka(const char* scratchPath, double* x, double* y, double* z) {
  return dwg::OpenDrawing(scratchPath, x, y, z);
}

// The three numbers are clamped, not refused: 12345678 is written as 9999999 and -5000000 as
// -999999.
int Hladina(const char* layer, int flags, int colour, int lineType) {
  return One(kShortLine, "hladina;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Int(LayerNumber(flags)).Int(LayerNumber(colour)).Int(LayerNumber(lineType));
  });
}

// The third number comes from X[1]; Y[1] is not read.
int Pohled(void) {
  return One(kShortLine, "pohled;", [](LineBuilder& b) { b.Num(X()[0]).Num(Y()[0]).Num(X()[1]); });
}

// The one call of One() here that turns the last semicolon off.
int MeritkoTC(void) {
  return One(kShortLine, "meritko_tc;", [](LineBuilder& b) { b.Num(X()[0]); }, false);
}

int Font(const char* font) {
  return One(kShortLine, "font;", [&](LineBuilder& b) { b.Str(Name(font)); });
}

int TextovyStyl(const char* style, const char* font) {
  return One(kShortLine, "textovy_styl;", [&](LineBuilder& b) { b.Str(Name(style)).Str(Name(font)); });
}

int ReferencniBod(void) {
  return One(kShortLine, "vloz;", [](LineBuilder& b) { b.Num(X()[0]).Num(Y()[0]); });
}

// Joins consecutive points and does not close the outline: for a closed one the caller repeats the
// first point at the end, so a triangle takes n = 4.
void Usecka(const char* layer, int n) {
  const FitText l = Name(layer);
  Segments(n, [&](int i, std::string& out) {
    LineBuilder b(kShortLine, "usecka;");
    b.Str(l).Num(X()[i - 1]).Num(Y()[i - 1]).Num(X()[i]).Num(Y()[i]);
    return b.EndTo(out);
  });
}

// Colour and line type are repeated on every segment's line, directly after the layer.
void UseckaEx(const char* layer, int n, int colour, int lineType) {
  const FitText l = Name(layer);
  Segments(n, [&](int i, std::string& out) {
    LineBuilder b(kShortLine, "usecka_ex;");
    b.Str(l).Int(colour).Int(lineType).Num(X()[i - 1]).Num(Y()[i - 1]).Num(X()[i]).Num(Y()[i]);
    return b.EndTo(out);
  });
}

void Usecka3d(const char* layer, int n) {
  const FitText l = Name(layer);
  Segments(n, [&](int i, std::string& out) {
    LineBuilder b(kShortLine, "usecka3d;");
    b.Str(l).Num(X()[i - 1]).Num(Y()[i - 1]).Num(Z()[i - 1]).Num(X()[i]).Num(Y()[i]).Num(Z()[i]);
    return b.EndTo(out);
  });
}

int Kruznice(const char* layer) {
  return One(kShortLine, "kruznice;",
             [&](LineBuilder& b) { b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]); });
}

// Z[0] goes ahead of X[0] and Y[0], as in Text3d; Bod3d, Usecka3d and Face3d write Z last.
int Kruznice3d(const char* layer) {
  return One(kShortLine, "kruznice3d;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(Z()[0]).Num(X()[0]).Num(Y()[0]).Num(X()[1]);
  });
}

// Entry 0 is the centre, entry 1 gives only the start direction, and entry 2 gives both the end
// direction and the radius. With centre (0, 0) and points (5, 0) and (0, 2) the radius is 2, the
// start 0 and the end about 1.5708.
int Oblouk(const char* layer) {
  if (!dwg::IsOpen()) return -1;
  std::string out;
  if (!WriteArc(Name(layer), dwg::ArcOfOblouk(X(), Y()), out)) return -1;
  return Emit(out);
}

// Centre in X[0], Y[0], semi-axes in X[1], Y[1]; the ellipse is approximated by 16 circular arcs,
// each through three of 33 sample points. EllipseArcs uses the caller's arrays as work space: it
// overwrites entries 3 and 10 to 42 of both and X[4], so both need at least 43 entries.
int Elipsa(const char* layer) {
  if (!dwg::IsOpen()) return -1;
  const FitText l = Name(layer);
  int result = -1;
  for (const dwg::Arc& a : dwg::EllipseArcs(X(), Y())) {
    std::string out;
    // Each arc is appended on its own, and the value returned is that of the last one.
    result = WriteArc(l, a, out) ? Emit(out) : -1;
  }
  return result;
}

void EliptickyOblouk(void) {
  // The sample points are built as for the ellipse; the call writes no line.
  if (!dwg::IsOpen()) return;
  // Semi-axes come from X[5], Y[5] here. The effect is in the caller's arrays: entries 7 and 10 to
  // 42 of both and X[8] are overwritten.
  dwg::EllipticArcPoints(X(), Y());
}

int Bod(const char* layer, char c) {
  return One(kShortLine, "bod;",
             [&](LineBuilder& b) { b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Chr(c); });
}

int Bod3d(const char* layer, char c) {
  return One(kShortLine, "bod3d;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(Z()[0]).Chr(c);
  });
}

// Y[1] holds the angle in degrees and is written in radians: 90 becomes about 1.5708.
int Text(const char* layer, const char* text) {
  return One(kTextLine, "text;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1] * kDegToRad).Str(Txt(text));
  });
}

int TextH(const char* layer, const char* text) {
  return One(kTextLine, "text_h;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Str(Txt(text));
  });
}

// The angle is fixed at a quarter turn in radians, so Y[1] is not read.
int TextV(const char* layer, const char* text) {
  return One(kTextLine, "text_v;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(1.570796327).Str(Txt(text));
  });
}

int TextEx(const char* layer, const char* text, const char* style) {
  return One(kTextLine, "text_ex;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1] * kDegToRad).Str(Txt(text))
        .Str(Name(style));
  });
}

int TextSf(const char* layer, const char* text, const char* style) {
  return One(kTextLine, "text_sf;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1] * kDegToRad).Str(Txt(text))
        .Str(Name(style)).Num(X()[2]);
  });
}

// Y[1] and X[2] are written as they stand; no degrees are converted here, unlike in Text and
// TextEx.
int TextMb(const char* layer, const char* text) {
  return One(kTextLine, "text_mb;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1]).Num(X()[2]).Str(Txt(text));
  });
}

// The angle moves to Y[2], because Y[1] is written unconverted after X[1]. Reads X up to entry 3
// and Y up to entry 2.
int TextAlign(const char* layer, const char* text, const char* style, int align) {
  return One(kTextLine, "text_align;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1]).Num(X()[2])
        .Num(Y()[2] * kDegToRad).Num(X()[3]).Str(Txt(text)).Str(Name(style)).Int(align);
  });
}

int Text3d(const char* layer, const char* text) {
  return One(kTextLine, "text3d;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(Z()[0]).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1] * kDegToRad)
        .Str(Txt(text));
  });
}

int KrivkaOrtho(const char* layer, const double* width, int n) {
  if (!dwg::IsOpen()) return -1;
  // The count stands in the head line, so a negative one is turned into an empty list rather than
  // written.
  if (n < 0) n = 0;
  LineBuilder head(kShortLine, "polycara;");
  head.Str(Name(layer)).Int(n).Num(width ? *width : 0.0);
  return HeadAndPoints(head, n);
}

int KrivkaArc(const char* layer, const double* width) {
  if (!dwg::IsOpen()) return -1;
  // Centre in entry 0, arc from entry 1 to entry 2. For centre (0, 0), from (1, 0) to (0, 1):
  // radius 1, half angle 45 degrees, chord 1.4142, so (1 - 0.7071) * 2 / 1.4142 = 0.4142, the
  // tangent of a quarter of the angle.
  const double bulge = dwg::BulgeOfArc(X(), Y());
  return WritePolyArc(Name(layer), X()[1], Y()[1], X()[2], Y()[2], bulge, width ? *width : 0.0);
}

int Prsten(const char* layer, const double* width) {
  if (!dwg::IsOpen()) return -1;
  const double x0 = X()[0], y0 = Y()[0], size = X()[1];
  // The ends lie 0.000002 apart, so the arc is nearly a full turn; coinciding ends would leave no
  // chord to divide by. The bulge is therefore huge: 5000000 for a size of 5. The divisor must
  // stay equal to the distance between the two y values.
  return WritePolyArc(Name(layer), x0 - size, y0 - 0.000001, x0 - size, y0 + 0.000001,
                      size * 2 / 0.000002, width ? *width : 0.0);
}

int Deska(const char* layer, int n) {
  if (!dwg::IsOpen()) return -1;
  if (n < 0) n = 0;
  LineBuilder head(kShortLine, "deska;");
  head.Str(Name(layer)).Int(n);
  return HeadAndPoints(head, n);
}

int DeskaEx(const char* layer, int n, int colour) {
  if (!dwg::IsOpen()) return -1;
  if (n < 0) n = 0;
  LineBuilder head(kShortLine, "deska_ex;");
  head.Str(Name(layer)).Int(n).Int(colour);
  return HeadAndPoints(head, n);
}

// Always reads entries 0 to 3 of all three arrays; there is no point count.
int Face3d(const char* layer) {
  return One(kFaceLine, "face3d;", [&](LineBuilder& b) {
    b.Str(Name(layer));
    for (int i = 0; i < 4; ++i) b.Num(X()[i]).Num(Y()[i]).Num(Z()[i]);
  });
}

// Hatching goes out as ordinary usecka lines. The outline's last point must repeat its first,
// since only edges between consecutive points are crossed. The sweep starts at the line through
// point 0 and steps both ways until a line has fewer than two crossings: a square from (0, 0) to
// (10, 10) at angle 0 and spacing 4 gives lines at y = 0, 4 and 8.
void Srafy(const char* layer, int n, const double* angle, const double* spacing) {
  if (!dwg::IsOpen() || !angle || !spacing) return;
  bool tooMany = false;
  // Spacing is measured across the lines: at 45 degrees a spacing of 10 shifts them by about 14.14
  // along y. tooMany is set when a single line collects 200 crossings, and the sweep stops there.
  const auto segments = dwg::HatchLines(X(), Y(), n, *angle, *spacing, tooMany);
  const FitText l = Name(layer);
  std::string out;
  for (const auto& s : segments) {
    LineBuilder b(kShortLine, "usecka;");
    b.Str(l).Num(s.x1).Num(s.y1).Num(s.x2).Num(s.y2);
    b.EndTo(out);  // a segment that cannot be written is left out
    if (out.size() > (1u << 16)) {
      Emit(out);
      out.clear();
    }
  }
  if (!out.empty()) Emit(out);
  // Comes after the writing: the segments found before the limit was reached stay in the drawing.
  if (tooMany) dwg::ShowWarning("Překročen max. počet šrafů (200)");
}

int ZacatekBloku(const char* block) {
  return One(kShortLine, "zacatek_bloku;",
             [&](LineBuilder& b) { b.Str(Name(block)).Num(X()[0]).Num(Y()[0]); });
}

int KonecBloku(void) {
  // Takes no values, so the empty lambda leaves the keyword alone on the line.
  return One(kShortLine, "konec_bloku;", [](LineBuilder&) {});
}

// X[2] is written unconverted, unlike the angles of the text calls.
int Blok(const char* layer, const char* block) {
  return One(kShortLine, "blok;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Str(Name(block)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1]).Num(X()[2]);
  });
}

int BlokAtr(const char* layer, const char* block) {
  return One(kShortLine, "blok_atr;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Str(Name(block)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1]).Num(X()[2]);
  });
}

// An empty value stays empty here; no "?" replaces it as in Atribut. The line names no block;
// KonecHodnotAtr writes that.
int HodnotaAtr(const char* tag, const char* value) {
  return One(kTextLine, "hodnota_atr;", [&](LineBuilder& b) { b.Str(Tag(tag)).Str(Txt(value)); });
}

int HodnotaAtrPreset(const char* tag, const char* value) {
  return One(kTextLine, "hodnota_atr_preset;", [&](LineBuilder& b) {
    b.Str(Tag(tag)).Str(Txt(value)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Num(Y()[1]);
  });
}

int KonecHodnotAtr(const char* block) {
  return One(kShortLine, "konec_hodnot_atr;", [&](LineBuilder& b) { b.Str(Name(block)); });
}

int KonecHodnotAtrPreset(const char* block) {
  return One(kShortLine, "konec_hodnot_atr_preset;", [&](LineBuilder& b) { b.Str(Name(block)); });
}

// The line has the tag before the value, the reverse of the parameters. Only the value is replaced
// by "?" when empty.
int Atribut(const char* layer, const char* value, const char* tag) {
  return One(kTextLine, "atribut;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Str(Tag(tag)).Str(TxtOrQuestion(value));
  });
}

int AtributEx(const char* layer, const char* value, const char* tag, const char* prompt) {
  return One(kTextLine, "atribut_ex;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Str(Tag(tag)).Str(TxtOrQuestion(value))
        .Str(Tag(prompt));
  });
}

// Parameters run tag, value, but the line has the value first. Here the tag gets the "?" and the
// value may be empty, the other way round from Atribut.
int AtributKonst(const char* layer, const char* tag, const char* value, const char* style) {
  return One(kTextLine, "atribut_konst;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Str(Txt(value)).Str(TagOrQuestion(tag))
        .Num(Y()[1] * kDegToRad).Str(Name(style)).Num(X()[2]);
  });
}

// Same fields in the same order as AtributKonst; only the keyword differs, so keep the two in
// step.
int AtributPreset(const char* layer, const char* tag, const char* value, const char* style) {
  return One(kTextLine, "atribut_preset;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Str(Txt(value)).Str(TagOrQuestion(tag))
        .Num(Y()[1] * kDegToRad).Str(Name(style)).Num(X()[2]);
  });
}

// The prompt sits between the tag and the angle, and Y[2] is added at the end, so X and Y both
// need three entries.
int AtributVisib(const char* layer, const char* tag, const char* value, const char* prompt,
                 const char* style) {
  return One(kTextLine, "atribut_visib;", [&](LineBuilder& b) {
    b.Str(Name(layer)).Num(X()[0]).Num(Y()[0]).Num(X()[1]).Str(Txt(value)).Str(TagOrQuestion(tag))
        .Str(Tag(prompt)).Num(Y()[1] * kDegToRad).Str(Name(style)).Num(X()[2]).Num(Y()[2]);
  });
}

int ZavriCRT(char* target) { return dwg::CloseAndWrite(target); }

// Srafy is the export here that raises a warning itself, so install the handler before hatching.
void DwgSetWarningHandler(DwgWarningHandler handler) { dwg::SetWarningHandler(handler); }

}  // extern "C"
