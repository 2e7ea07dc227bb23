#include "dwg/Records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dwg/DwgText.h"
#include "dwg/Warning.h"

namespace dwg {
namespace {

// A record being built: type, flags, a length that is filled in at the end (the record's bytes
// and its checksum), then the fields. The records have fixed layouts; the longest is well within
// the buffer.
class Rec {
 public:
  Rec(std::uint8_t type, std::uint8_t flags) {
    b_[0] = type;
    b_[1] = flags;
    b_[2] = b_[3] = 0;
    n_ = 4;
  }
  Rec& U8(unsigned v) {
    Room(1);
    b_[n_++] = static_cast<std::uint8_t>(v);
    return *this;
  }
  Rec& U16(unsigned v) {
    Room(2);
    b_[n_++] = static_cast<std::uint8_t>(v);
    b_[n_++] = static_cast<std::uint8_t>(v >> 8);
    return *this;
  }
  Rec& U32(std::uint32_t v) {
    Room(4);
    for (int i = 0; i < 4; ++i) b_[n_++] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
  }
  Rec& F64(double v) {
    Room(8);
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b_[n_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    return *this;
  }
  // A number rounded to single precision, stored as a 64-bit value.
  Rec& F32(double v) { return F64(static_cast<double>(static_cast<float>(v))); }
  // A string of the given width: u16 width, the text (cut to width - 1 bytes), zeros to the width.
  Rec& Str(std::size_t width, std::string_view text) {
    U16(static_cast<unsigned>(width));
    Room(width);
    const std::size_t n = std::min(text.size(), width - 1);
    std::memcpy(b_ + n_, text.data(), n);
    std::memset(b_ + n_ + n, 0, width - n);
    n_ += width;
    return *this;
  }
  Rec& Bytes(std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) U8(b);
    return *this;
  }
  const std::uint8_t* data() const { return b_; }
  std::size_t size() const { return n_; }
  Rec& Done() {
    const std::size_t len = n_ + 2;
    b_[2] = static_cast<std::uint8_t>(len);
    b_[3] = static_cast<std::uint8_t>(len >> 8);
    return *this;
  }
  std::vector<std::uint8_t> Vector() { return std::vector<std::uint8_t>(b_, b_ + n_); }

 private:
  // Every layout fits; a layout that did not would be a fault of this file.
  void Room(std::size_t k) {
    if (n_ + k > sizeof b_) std::abort();
  }
  std::uint8_t b_[512];
  std::size_t n_ = 0;
};

const char* MessageOf(Kw kw, bool inBlock) {
  switch (kw) {
    case Kw::Usecka: return "Chyba zápisu těla úsečky !";
    case Kw::UseckaEx: return "Chyba zápisu těla úsečky ex !";
    case Kw::Usecka3d: return "Chyba zápisu těla úsečky 3d!";
    case Kw::Kruznice: return "Chyba zápisu těla kružnice !";
    case Kw::Kruznice3d: return "Chyba zápisu těla kružnice 3d!";
    case Kw::Text:
    case Kw::TextV: return "Chyba zápisu textu !";
    case Kw::TextH: return "Chyba zápisu těla h-textu !";
    case Kw::TextMb: return "Chyba zápisu těla mb-textu !";
    case Kw::TextEx: return "Chyba zápisu těla textu_ex !";
    case Kw::TextSf: return inBlock ? "Chyba zápisu těla textu_sf!" : "Chyba zápisu těla textu_sf !";
    case Kw::TextAlign: return "Chyba zápisu těla textu_align !";
    case Kw::Text3d: return "Chyba zápisu textu 3d!";
    case Kw::Oblouk: return "Chyba zápisu těla oblouku !";
    case Kw::Bod: return "Chyba zápisu těla bodu !";
    case Kw::Bod3d: return "Chyba zápisu těla bodu 3d!";
    case Kw::Face3d: return "Chyba zápisu těla face 3d!";
    case Kw::Atribut:
    case Kw::AtributEx: return "Chyba zápisu těla atributu !";
    case Kw::AtributKonst:
    case Kw::AtributPreset:
    case Kw::AtributVisib: return "Chyba zápisu těla konst. atributu !";
    case Kw::Blok:
    case Kw::BlokAtr: return "Chyba zápisu bloku !";
    case Kw::HodnotaAtr:
    case Kw::HodnotaAtrPreset:
    case Kw::KonecHodnotAtr:
    case Kw::KonecHodnotAtrPreset: return "Chyba zápisu hodnoty atr !";
    default: return "Chyba zápisu DWG !";
  }
}

bool Put(RecordContext& ctx, Rec& r, const char* message) {
  r.Done();
  if (ctx.WriteRecord(r.data(), r.size())) return true;
  ShowWarning(message);
  return false;
}

std::string UpperTag(std::string_view s) { return AsciiUpper(s); }

// The four corners of a solid from its points: a solid always has four, missing ones repeat the
// last given point; points past the fourth are not used.
void Corners(Rec& r, const std::vector<Point>& pts) {
  for (int i = 0; i < 4; ++i) {
    const Point& p = pts[std::min<std::size_t>(static_cast<std::size_t>(i), pts.size() - 1)];
    r.F64(p.x).F64(p.y);
  }
}

// The points an item draws in the model space, for the drawing's extents: end points and
// vertices, the box of a circle or arc, insertion and alignment points of texts, attributes and
// inserts (what a block or a text covers beyond them is not counted), and the outermost point of
// a polyline arc.
void Extents(const Item& item, RecordContext& ctx) {
  const Fields& f = item.fields;
  const auto n = [&](std::size_t i) { return f.Number(i); };
  const auto xy = [&](std::size_t i) { ctx.Extend(n(i), n(i + 1), 0.0); };
  const auto circle = [&](double x, double y, double r, double z) {
    ctx.Extend(x - r, y - r, z);
    ctx.Extend(x + r, y + r, z);
  };
  switch (item.kw) {
    case Kw::Usecka: xy(2), xy(4); break;
    case Kw::UseckaEx: xy(4), xy(6); break;
    case Kw::Usecka3d: ctx.Extend(n(2), n(3), n(4)), ctx.Extend(n(5), n(6), n(7)); break;
    case Kw::Kruznice:
    case Kw::Oblouk: circle(n(2), n(3), std::fabs(n(4)), 0.0); break;
    case Kw::Kruznice3d: circle(n(3), n(4), std::fabs(n(5)), n(2)); break;
    case Kw::Bod: xy(2); break;
    case Kw::Bod3d: ctx.Extend(n(2), n(3), n(4)); break;
    case Kw::Face3d:
      for (std::size_t i = 2; i <= 11; i += 3) ctx.Extend(n(i), n(i + 1), n(i + 2));
      break;
    case Kw::Text3d: ctx.Extend(n(3), n(4), n(2)); break;
    case Kw::TextMb:
    case Kw::TextAlign: xy(2), xy(4); break;
    case Kw::Text: case Kw::TextV: case Kw::TextH: case Kw::TextEx: case Kw::TextSf:
    case Kw::Atribut: case Kw::AtributEx: case Kw::AtributKonst: case Kw::AtributPreset: case Kw::AtributVisib:
    case Kw::Blok: case Kw::BlokAtr:
      xy(item.kw == Kw::Blok || item.kw == Kw::BlokAtr ? 3 : 2);
      break;
    case Kw::HodnotaAtrPreset: xy(3); break;
    case Kw::Polycara: case Kw::Deska: case Kw::DeskaEx:
      for (const Point& p : item.points) ctx.Extend(p.x, p.y, 0.0);
      break;
    case Kw::Polyoblouk: {
      const double x1 = n(2), y1 = n(3), x2 = n(4), y2 = n(5), bulge = n(6);
      ctx.Extend(x1, y1, 0.0);
      ctx.Extend(x2, y2, 0.0);
      // The arc's middle lies the sagitta (bulge times half the chord) right of the chord.
      const double dx = x2 - x1, dy = y2 - y1, half = 0.5 * bulge;
      ctx.Extend(0.5 * (x1 + x2) + half * dy, 0.5 * (y1 + y2) - half * dx, 0.0);
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::uint32_t RecordSize(Kw kw, int points) {
  switch (kw) {
    case Kw::Usecka: return 42;
    case Kw::UseckaEx: return 45;
    case Kw::Usecka3d: return 58;
    case Kw::Kruznice: return 34;
    case Kw::Kruznice3d: return 42;
    case Kw::Oblouk: return 50;
    case Kw::Bod: return 26;
    case Kw::Bod3d: return 34;
    case Kw::Face3d: return 106;
    case Kw::Text:
    case Kw::TextV: return 204;
    case Kw::TextH: return 196;
    case Kw::TextEx: return 205;
    case Kw::TextSf: return 213;
    case Kw::TextMb: return 221;
    case Kw::TextAlign: return 230;
    case Kw::Text3d: return 212;
    case Kw::Atribut:
    case Kw::AtributEx: return 242;
    case Kw::AtributKonst:
    case Kw::AtributPreset: return 238;
    case Kw::AtributVisib: return 258;
    case Kw::Blok: return 60;
    case Kw::BlokAtr: return 28;
    case Kw::HodnotaAtr: return 219;
    case Kw::HodnotaAtrPreset: return 228;
    case Kw::KonecHodnotAtr:
    case Kw::KonecHodnotAtrPreset: return 14;
    case Kw::Polycara: return 40 + 26 * static_cast<std::uint32_t>(std::max(points, 0));
    case Kw::Polyoblouk: return 10 + 50 + 50 + 14;
    case Kw::Deska: return points > 0 ? 74 : 0;
    case Kw::DeskaEx: return points > 0 ? 75 : 0;
    default: return 0;
  }
}

bool WriteEntityRecords(const Item& item, RecordContext& ctx, bool inBlock) {
  if (!inBlock) Extents(item, ctx);
  const Fields& f = item.fields;
  const char* msg = MessageOf(item.kw, inBlock);
  const auto layer = [&] { return static_cast<unsigned>(ctx.LayerNumber(f[1])); };
  switch (item.kw) {
    case Kw::Usecka: {
      Rec r(1, 0x04);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).F64(f.Number(5));
      return Put(ctx, r, msg);
    }
    case Kw::UseckaEx: {
      Rec r(1, 0x07);
      r.U16(layer()).U16(0).U8(ParseInt(f[2]) & 0xFF).U8(ParseInt(f[3]) & 0xFF).U8(0);
      r.F64(f.Number(4)).F64(f.Number(5)).F64(f.Number(6)).F64(f.Number(7));
      return Put(ctx, r, msg);
    }
    case Kw::Usecka3d: {
      Rec r(1, 0x00);
      r.U16(layer()).U16(0);
      for (int i = 2; i <= 7; ++i) r.F64(f.Number(i));
      return Put(ctx, r, msg);
    }
    case Kw::Kruznice: {
      Rec r(3, 0x00);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4));
      return Put(ctx, r, msg);
    }
    case Kw::Kruznice3d: {
      Rec r(3, 0x04);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).F64(f.Number(5));
      return Put(ctx, r, msg);
    }
    case Kw::Oblouk: {
      Rec r(8, 0x00);
      r.U16(layer()).U16(0);
      for (int i = 2; i <= 6; ++i) r.F64(f.Number(i));
      return Put(ctx, r, msg);
    }
    case Kw::Bod: {
      // A point record whatever the character of the line: other type codes with this layout
      // are not entities readers know.
      Rec r(2, 0x04);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3));
      return Put(ctx, r, msg);
    }
    case Kw::Bod3d: {
      Rec r(2, 0x00);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4));
      return Put(ctx, r, msg);
    }
    case Kw::Face3d: {
      Rec r(22, 0x00);
      r.U16(layer()).U16(0);
      for (int i = 2; i <= 13; ++i) r.F64(f.Number(i));
      return Put(ctx, r, msg);
    }
    case Kw::Text:
    case Kw::TextV: {
      Rec r(7, 0x00);
      r.U16(layer()).U16(1).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[6]).F64(f.Number(5));
      return Put(ctx, r, msg);
    }
    case Kw::TextH: {
      Rec r(7, 0x00);
      r.U16(layer()).U16(0).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[5]);
      return Put(ctx, r, msg);
    }
    case Kw::TextEx: {
      Rec r(7, 0x00);
      r.U16(layer()).U16(9).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[6]).F64(f.Number(5));
      r.U8(ctx.StyleNumber(f[7]));
      return Put(ctx, r, msg);
    }
    case Kw::TextSf: {
      Rec r(7, 0x00);
      r.U16(layer()).U16(11).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[6]).F64(f.Number(5)).F64(f.Number(8));
      r.U8(ctx.StyleNumber(f[7]));
      return Put(ctx, r, msg);
    }
    case Kw::TextMb: {
      Rec r(7, 0x00);
      r.U16(layer()).U16(98).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(6)).Str(160, f[7]).F64(1.0).U8(5);
      r.F64(f.Number(4)).F64(f.Number(5));
      return Put(ctx, r, msg);
    }
    case Kw::TextAlign: {
      // No handle: the drawing has handles off, and one fixed handle on every such text made
      // readers see a single text. Options 0x6B: rotation, width factor, style, horizontal
      // alignment and the alignment point follow.
      Rec r(7, 0x00);
      r.U16(layer()).U16(0x6B);
      r.F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(6)).Str(160, f[9]).F64(f.Number(7)).F64(f.Number(8));
      r.U8(ctx.StyleNumber(f[10])).U8(ParseInt(f[11]) & 0xFF).F64(f.Number(4)).F64(f.Number(5));
      return Put(ctx, r, msg);
    }
    case Kw::Text3d: {
      Rec r(7, 0x04);
      r.U16(layer()).U16(1).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).F64(f.Number(5)).Str(160, f[7]).F64(f.Number(6));
      return Put(ctx, r, msg);
    }
    case Kw::Atribut:
    case Kw::AtributEx: {
      // Flags 9 (invisible, preset); options 16: the style number (the default style) follows.
      Rec r(15, 0x00);
      r.U16(layer()).U16(16).F64(f.Number(2)).F64(f.Number(3)).F64(0.2).Str(160, f[5]);
      r.Str(20, item.kw == Kw::Atribut ? std::string_view("Popis") : f[6]).Str(20, UpperTag(f[4]));
      r.U8(0x09).U8(0);
      return Put(ctx, r, msg);
    }
    case Kw::AtributKonst:
    case Kw::AtributPreset: {
      // Attribute flags: 2 constant + 8 preset, or 8 preset.
      Rec r(15, 0x00);
      r.U16(layer()).U16(22).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[5]).U16(0);
      r.Str(20, UpperTag(f[6])).U8(item.kw == Kw::AtributKonst ? 10 : 8);
      r.F64(f.Number(7)).F64(f.Number(9)).U8(ctx.StyleNumber(f[8]));
      return Put(ctx, r, msg);
    }
    case Kw::AtributVisib: {
      Rec r(15, 0x00);
      r.U16(layer()).U16(22).F64(f.Number(2)).F64(f.Number(3)).F64(f.Number(4)).Str(160, f[5]).Str(20, f[7]);
      r.Str(20, UpperTag(f[6])).U8(ParseInt(f[11]) & 0xFF).F64(f.Number(8)).F64(f.Number(10));
      r.U8(ctx.StyleNumber(f[9]));
      return Put(ctx, r, msg);
    }
    case Kw::Blok: {
      // Options 15: x, y and z scale and rotation; the z scale of a flat insert is 1.
      Rec r(14, 0x00);
      r.U16(layer()).U16(15).U16(ctx.BlockNumber(f[2]) & 0xFFFF).F64(f.Number(3)).F64(f.Number(4));
      r.F64(f.Number(5)).F64(f.Number(6)).F64(f.Number(7)).F64(1.0);
      return Put(ctx, r, msg);
    }
    case Kw::BlokAtr: {
      ctx.NoteInsertPosition(ctx.Position());
      Rec r(14, 0x80);
      r.U16(layer()).U16(0).U16(ctx.BlockNumberAsWritten(f[2]) & 0xFFFF).F64(f.Number(3)).F64(f.Number(4));
      return Put(ctx, r, msg);
    }
    case Kw::HodnotaAtr: {
      Rec r(16, 0x00);
      r.U16(0).U16(0).F64(0.0).F64(0.0).F64(5.0).Str(160, f[2]).Str(20, UpperTag(f[1])).U8(1);
      return Put(ctx, r, msg);
    }
    case Kw::HodnotaAtrPreset: {
      Rec r(16, 0x00);
      r.U16(0).U16(20).F64(f.Number(3)).F64(f.Number(4)).F64(f.Number(5)).Str(160, f[2]).Str(20, UpperTag(f[1]));
      // Options 20: width factor and style number 1, the first declared style, as the record
      // table gives it (readers take it also when no style is declared).
      r.U8(8).F64(f.Number(6)).U8(1);
      return Put(ctx, r, msg);
    }
    case Kw::KonecHodnotAtr:
    case Kw::KonecHodnotAtrPreset: {
      // The end of an insert's attributes points back at the insert.
      Rec r(17, 0x00);
      r.U16(0).U16(0).U32(ctx.LastInsertPosition());
      return Put(ctx, r, msg);
    }
    case Kw::Polycara: {
      const unsigned lay = layer();
      const std::uint32_t headPos = ctx.Position();
      const double width = f.Number(3);
      Rec head(19, 0x80);
      head.U16(lay).U16(6).F32(width).F32(width);
      if (!Put(ctx, head, "Chyba zápisu těla polycary1 !")) return false;
      for (const Point& p : item.points) {
        Rec v(20, 0x00);
        v.U16(lay).U16(0).F32(p.x).F32(p.y);
        if (!Put(ctx, v, "Chyba zápisu těla polycary2 !")) return false;
      }
      Rec end(17, 0x00);
      end.U16(lay).U16(0).U32(headPos);
      return Put(ctx, end, "Chyba zápisu těla polycary3 !");
    }
    case Kw::Polyoblouk: {
      // Without handles, like every other record: the drawing has handles off, and handles
      // counted from a polyline counter collided with the ones readers give the tables.
      const unsigned lay = layer();
      const std::uint32_t headPos = ctx.Position();
      Rec head(19, 0x80);
      head.U16(lay).U16(0);
      if (!Put(ctx, head, "Chyba zápisu těla polyoblouku1 !")) return false;
      for (int v = 0; v < 2; ++v) {
        // Options 7: start width, end width, bulge.
        Rec r(20, 0x00);
        r.U16(lay).U16(7);
        r.F64(f.Number(v == 0 ? 2 : 4)).F64(f.Number(v == 0 ? 3 : 5)).F64(f.Number(7)).F64(f.Number(7)).F64(f.Number(6));
        if (!Put(ctx, r, "Chyba zápisu těla polyoblouku2 !")) return false;
      }
      Rec end(17, 0x00);
      end.U16(lay).U16(0).U32(headPos);
      return Put(ctx, end, "Chyba zápisu těla polyoblouku3 !");
    }
    case Kw::Deska:
    case Kw::DeskaEx: {
      // A solid without points is not written: its short record (no corners) is read by readers
      // with four corners taken from the bytes after it.
      if (item.points.empty()) return true;
      const bool ex = item.kw == Kw::DeskaEx;
      Rec r(11, ex ? 0x01 : 0x00);
      r.U16(layer()).U16(0);
      if (ex) r.U8(ParseInt(f[3]) & 0xFF);
      Corners(r, item.points);
      return Put(ctx, r, "Chyba zápisu hlavičky desky !");
    }
    default:
      return true;
  }
}

std::vector<std::uint8_t> BlockHeadRecord(std::string_view upperName, double baseX, double baseY) {
  Rec r(12, 0x00);
  r.U16(0).U16(4).F64(baseX).F64(baseY);
  // The name: u16 32 and 32 bytes, zero-padded (all 32 may be used).
  r.U16(32);
  std::vector<std::uint8_t> rec = r.Done().Vector();
  for (std::size_t i = 0; i < 32; ++i)
    rec.push_back(i < upperName.size() ? static_cast<std::uint8_t>(upperName[i]) : 0);
  rec[2] = static_cast<std::uint8_t>(rec.size() + 2);
  rec[3] = static_cast<std::uint8_t>((rec.size() + 2) >> 8);
  return rec;
}

std::vector<std::uint8_t> BlockEndRecord() {
  Rec r(13, 0x00);
  r.U16(0).U16(0);
  return r.Done().Vector();
}

}  // namespace dwg
