// Numbers in files, texts and drawings: written and read the same under any locale (a Czech
// locale must not turn "1.5" into "1,5").
#pragma once

#include <cstdarg>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// printf-style formatting in the "C" locale, whatever the process locale is.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrFormatV(const char* format, va_list args);

// A double with a fixed number of decimals ("%.*f" in the "C" locale).
std::string FormatFixed(double value, int decimals);

// The leading number of a text, as the C library's atof reads it in the "C" locale: leading
// white space skipped, the longest valid prefix taken, 0.0 when there is none.
double AtoF(std::string_view text);
// The leading integer of a text (atoi with 32-bit wrap-around avoided: clamped), 0 when none.
int AtoI(std::string_view text);

// The whole text (surrounding spaces allowed) as a number; false when anything else is in it.
bool ParseDouble(std::string_view text, double& value);
bool ParseInt(std::string_view text, int& value);
bool ParseLongLong(std::string_view text, long long& value);

// A real number as an int or a long long, truncated toward zero like a cast, but clamped to the
// type's range (a cast of a value out of range is undefined); NaN gives 0.
int ClampToInt(double value);
long long ClampToLongLong(double value);

// Every "," replaced by "." (the decimal comma of Czech entry).
std::string CommaToPoint(std::string_view text);

// The values a typed number may take, both ends included; `whole` asks for an integer, `unit`
// follows the range in a message as it stands (" m", " mm", "°"; empty for none).
struct NumberRange {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool whole = false;
  const char* unit = "";
  constexpr bool Holds(double v) const { return v >= low && v <= high; }
};

// What the reading of a typed number found.
enum class TypedNumber { Ok, NotANumber, NotWhole, OutOfRange };

// A number typed by the user into a cell, an entry field or a dialog field: every "," is a
// decimal point, blanks around it do not count, one sign at most, and the whole text is the
// number ("12abc", "1 000", "5-", "+-5", "inf" are none). An empty text is `whenEmpty`, which
// the range does not judge. `value` is set only when Ok is returned.
TypedNumber ReadTypedNumber(std::string_view text, const NumberRange& range, double whenEmpty, double& value);
// The message of a refusal, naming the text as the user typed it, and for a number out of range
// the range: "„1e15“ není v povoleném rozsahu od -100000 do 100000 m.".
std::string TypedNumberRefusal(TypedNumber why, std::string_view typed, const NumberRange& range);
// The prompt of a field that refused its text, in the words of a settings page: "Zadejte celé
// číslo od 1 do 100." or "Zadejte číslo od 0,1 do 50 m/s.".
std::string TypedNumberPrompt(const NumberRange& range);

}  // namespace platform
