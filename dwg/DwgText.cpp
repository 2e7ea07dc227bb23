#include "dwg/DwgText.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dwg {
namespace {

// Unicode of the Windows-1250 bytes 0x80..0xFF; the five bytes the code page leaves undefined
// keep their own value.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading blanks and one sign, as the C library's conversions take them; true for a minus.
bool SkipBlanksAndSign(std::string_view text, std::size_t& i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view cp1250) {
  std::string out;
  out.reserve(cp1250.size() + cp1250.size() / 4);
  for (char c : cp1250) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(kHigh[b - 0x80]));
  }
  return out;
}

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string NativePath(std::string_view path) {
  std::string out = IsUtf8(path) ? std::string(path) : Cp1250ToUtf8(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

void AsciiUpperInPlace(std::string& text) {
  for (char& c : text) c = AsciiUpper(c);
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  AsciiUpperInPlace(out);
  return out;
}

namespace {

// "00" to "99": two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* PutPair(char* p, unsigned v) {
  std::memcpy(p, kDigitPairs + 2 * v, 2);
  return p + 2;
}

// The digits of a number below 10^8, without leading zeros (one "0" for zero).
char* PutWhole(char* p, unsigned v) {
  const int n = v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : v < 100000 ? 5 : v < 1000000 ? 6 : v < 10000000 ? 7 : 8;
  char* d = p + n;
  for (; v >= 100; v /= 100) {
    d -= 2;
    PutPair(d, v % 100);
  }
  if (v >= 10)
    PutPair(d - 2, v);
  else
    d[-1] = static_cast<char>('0' + v);
  return p + n;
}

}  // namespace

bool FormatFixed6Quick(char* out, double value, std::size_t& size) {
  // Below ten million (every coordinate of a drawing) the millionths are one product away: it
  // differs from the exact one by less than 2^-10, so unless its fraction lies that near to a
  // half it rounds as the exact value does. Not a number fails the comparison.
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e7)) return false;
  const double scaled = magnitude * 1e6;
  // Below 2^53 the truncation is exact and is the floor of a value that is not negative.
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (!(std::fabs(fraction - 0.5) > 1.0 / 256)) return false;
  const auto millionths = static_cast<std::uint64_t>(whole + (fraction > 0.5 ? 1 : 0));
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  p = PutWhole(p, static_cast<unsigned>(millionths / 1000000));
  *p++ = '.';
  const auto decimals = static_cast<unsigned>(millionths % 1000000);
  p = PutPair(p, decimals / 10000);
  p = PutPair(p, decimals / 100 % 100);
  p = PutPair(p, decimals % 100);
  size = static_cast<std::size_t>(p - out);
  return true;
}

bool FormatFixed6(char* buf, std::size_t capacity, double value, std::size_t& size) {
  size = 0;
  if (!(value == value) || value > 1.7976931348623157e308 || value < -1.7976931348623157e308)
    return false;
  if (capacity >= kQuickFixed6Room && FormatFixed6Quick(buf, value, size)) return true;
  const auto r = std::to_chars(buf, buf + capacity, value, std::chars_format::fixed, 6);
  if (r.ec != std::errc()) return false;
  size = static_cast<std::size_t>(r.ptr - buf);
  return true;
}

bool AppendFixed6(std::string& out, double value) {
  char buf[400];
  std::size_t n = 0;
  if (!FormatFixed6(buf, sizeof buf, value, n)) return false;
  out.append(buf, n);
  return true;
}

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The numbers the library writes ("%f": digits, a point, six decimals) read without the general
// conversion: at most 15 significant digits and 22 decimals, no exponent. The digits make an
// integer that a double holds exactly, and one division by an exact power of ten rounds as the
// general conversion does. False when the text is of another form.
bool ParsePlainDecimal(std::string_view text, std::size_t i, double& value) {
  const char* p = text.data() + i;
  const char* const end = text.data() + text.size();
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
  std::uint64_t mantissa = 0;
  const char* const first = p;
  while (p < end && *p == '0') ++p;  // leading zeros are not significant
  const char* const significantStart = p;
  while (p < end && digit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  std::ptrdiff_t significant = p - significantStart, digits = p - first, decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    if (mantissa == 0)
      while (p < end && *p == '0') ++p;
    const char* const fractionSignificant = p;
    while (p < end && digit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    significant += p - fractionSignificant;
    decimals = p - fraction;
    digits += decimals;
  }
  // The mantissa overflows past 19 digits, but such a text is refused here anyway.
  if (digits == 0 || significant > 15 || decimals > 22 || (p < end && (*p == 'e' || *p == 'E'))) return false;
  value = static_cast<double>(mantissa) / kExactPowersOfTen[decimals];
  return true;
}

}  // namespace

namespace {

double ParseAnyNumber(std::string_view text) {
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, i);
  if (double plain = 0.0; ParsePlainDecimal(text, i, plain)) return negative ? -plain : plain;
  // from_chars takes no sign of its own beyond '-', which is handled above.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;
  double value = 0.0;
  const auto r = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                 std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return 0.0;
  if (r.ec == std::errc::result_out_of_range) {
    // atof gives +-HUGE_VAL for an overflow and 0 for an underflow; the writer treats both as
    // not usable, so 0 is the safe value.
    return 0.0;
  }
  return negative ? -value : value;
}

// The values of the number texts read last: a drawing repeats its coordinates and levels from
// line to line. A text of 8 to 16 bytes (every number the library writes below ten million) is
// known by its length and its first and last eight bytes, which together hold all of it.
struct NumberOfText {
  std::uint64_t head = 0, tail = 0;
  std::size_t size = 0;  // 0: the entry is empty
  double value = 0.0;
};
NumberOfText g_numbersOfTexts[64];

}  // namespace

namespace {

// The form the library writes ("%f" below 10^8): an optional '-', one to eight digits, a point
// and six digits. The same integer of at most fourteen digits and the same division as
// ParsePlainDecimal, with the six decimals taken at once; false for any other text.
bool ParseWrittenNumber(std::string_view text, double& value) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  if (text.size() < first + 8) return false;
  const std::size_t point = text.size() - 7;
  if (point - first > 8 || text[point] != '.') return false;
  std::uint64_t whole = 0;
  for (std::size_t k = first; k < point; ++k) {
    const unsigned d = static_cast<unsigned char>(text[k]) - unsigned{'0'};
    if (d > 9) return false;
    whole = whole * 10 + d;
  }
  unsigned d[6];
  for (int k = 0; k < 6; ++k) d[k] = static_cast<unsigned char>(text[point + 1 + k]) - unsigned{'0'};
  if ((d[0] | d[1] | d[2] | d[3] | d[4] | d[5]) > 9) return false;
  const unsigned millionths = d[0] * 100000 + d[1] * 10000 + d[2] * 1000 + d[3] * 100 + d[4] * 10 + d[5];
  const double plain = static_cast<double>(whole * 1000000 + millionths) / kExactPowersOfTen[6];
  value = negative ? -plain : plain;
  return true;
}

}  // namespace

double ParseNumber(std::string_view text) {
  if (text.size() < 8 || text.size() > 16) return ParseAnyNumber(text);
  std::uint64_t head = 0, tail = 0;
  std::memcpy(&head, text.data(), 8);
  std::memcpy(&tail, text.data() + text.size() - 8, 8);
  NumberOfText& known =
      g_numbersOfTexts[((head ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ text.size()) * 0x9E3779B97F4A7C15ull) >> 58];
  if (known.size == text.size() && known.head == head && known.tail == tail) return known.value;
  double value = 0.0;
  if (!ParseWrittenNumber(text, value)) value = ParseAnyNumber(text);
  known = {head, tail, text.size(), value};
  return value;
}

int ParseInt(std::string_view text) {
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(text, i);
  long long value = 0;
  bool any = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    any = true;
    if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (!any) return 0;
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace dwg
