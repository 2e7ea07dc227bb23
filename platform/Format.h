// Numbers in files, texts and drawings: written and read the same under any locale (a Czech
// locale must not turn "1.5" into "1,5").
#pragma once

#include <cstdarg>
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

}  // namespace platform
