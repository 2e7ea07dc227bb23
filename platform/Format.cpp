#include "platform/Format.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <vector>

namespace platform {
namespace {

// The "C" locale, made once; uselocale switches only the calling thread.
locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The text without the white space around it.
std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string StrFormatV(const char* format, va_list args) {
  CLocaleScope scope;
  char small[256];
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, n);
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), n);
}

std::string StrFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string s = StrFormatV(format, args);
  va_end(args);
  return s;
}

std::string FormatFixed(double value, int decimals) {
  // The exact conversion gives the text of "%.*f" in the "C" locale without the printf machinery.
  if (decimals >= 0 && decimals <= 40) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec == std::errc()) return std::string(buf, r.ptr);
  }
  return StrFormat("%.*f", decimals, value);
}

double AtoF(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  std::string buf(text.substr(i));
  CLocaleScope scope;
  return std::strtod(buf.c_str(), nullptr);
}

int AtoI(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i++] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

namespace {
// The whole text, surrounding white space and a leading '+' allowed, as one number.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  text = Stripped(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // One sign at most: "+-5" is no number.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  if (text.empty()) return false;
  T v{};
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}
}  // namespace

bool ParseDouble(std::string_view text, double& value) { return ParseWhole(text, value); }

bool ParseInt(std::string_view text, int& value) { return ParseWhole(text, value); }

bool ParseLongLong(std::string_view text, long long& value) { return ParseWhole(text, value); }

std::string CommaToPoint(std::string_view text) {
  std::string s(text);
  for (auto& c : s)
    if (c == ',') c = '.';
  return s;
}

namespace {

// A bound of a range as a Czech text: up to three decimals, a decimal comma, no trailing zeros.
std::string BoundText(double v) {
  std::string s = FormatFixed(v, 3);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  for (auto& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string RangeText(const NumberRange& range) {
  std::string s = "od " + BoundText(range.low) + " do " + BoundText(range.high);
  if (range.unit) s += range.unit;
  return s;
}

bool Bounded(const NumberRange& range) { return std::isfinite(range.low) && std::isfinite(range.high); }

}  // namespace

TypedNumber ReadTypedNumber(std::string_view text, const NumberRange& range, double whenEmpty, double& value) {
  text = Stripped(text);
  if (text.empty()) {
    value = whenEmpty;
    return TypedNumber::Ok;
  }
  const std::string t = CommaToPoint(text);
  // Digits, one sign, a point and an exponent: "inf", "nan" and hexadecimal are no numbers here.
  if (t.find_first_not_of("0123456789+-.eE") != std::string::npos) return TypedNumber::NotANumber;
  double v = 0.0;
  if (!ParseDouble(t, v)) {
    // A number beyond what a double holds ("1e999") is out of any bounded range.
    const std::size_t d = t[0] == '+' || t[0] == '-' ? 1 : 0;
    const bool numeral = d < t.size() && t[d] != '+' && t[d] != '-' && std::isinf(AtoF(t));
    return numeral && Bounded(range) ? TypedNumber::OutOfRange : TypedNumber::NotANumber;
  }
  if (range.whole && v != std::trunc(v)) return TypedNumber::NotWhole;
  if (!range.Holds(v)) return TypedNumber::OutOfRange;
  value = v;
  return TypedNumber::Ok;
}

std::string TypedNumberRefusal(TypedNumber why, std::string_view typed, const NumberRange& range) {
  const std::string shown(Stripped(typed));
  switch (why) {
    case TypedNumber::Ok: return {};
    case TypedNumber::NotANumber: return "„" + shown + "“ není číslo.";
    case TypedNumber::NotWhole: return "„" + shown + "“ není celé číslo.";
    case TypedNumber::OutOfRange: return "„" + shown + "“ není v povoleném rozsahu " + RangeText(range) + ".";
  }
  return {};
}

std::string TypedNumberPrompt(const NumberRange& range) {
  return std::string(range.whole ? "Zadejte celé číslo " : "Zadejte číslo ") + RangeText(range) + ".";
}

namespace {
template <class Int>
Int Clamped(double value) {
  if (std::isnan(value)) return 0;
  // The limits as doubles: the upper one rounds up to 2^(bits-1), which is already out of range.
  constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (value <= lo) return std::numeric_limits<Int>::min();
  if (value >= hi) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}
}  // namespace

int ClampToInt(double value) { return Clamped<int>(value); }
long long ClampToLongLong(double value) { return Clamped<long long>(value); }

}  // namespace platform
