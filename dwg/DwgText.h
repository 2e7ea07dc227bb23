// 8-bit text of the drawing library: Windows-1250 to UTF-8 for messages and file names, ASCII
// upper case for the names of the scratch file, and the locale-free numbers of its lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dwg {

// UTF-8 of a Windows-1250 text.
std::string Cp1250ToUtf8(std::string_view cp1250);
// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);
// A path as the library receives it (Windows-1250, or UTF-8 when it is valid UTF-8), in the
// file system's UTF-8 with '/' for every '\\'.
std::string NativePath(std::string_view path);
// A text for a message (a path or a name): UTF-8 either way.
inline std::string DisplayText(std::string_view text) {
  return IsUtf8(text) ? std::string(text) : Cp1250ToUtf8(text);
}

// Upper case of the ASCII letters only, whatever the process locale is.
inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
void AsciiUpperInPlace(std::string& text);
std::string AsciiUpper(std::string_view text);

// "%f" of the C locale (six decimals, '.'); false for a value that is not finite.
bool AppendFixed6(std::string& out, double value);
// The same into `buf` (400 bytes hold every value): its length in `size`.
bool FormatFixed6(char* buf, std::size_t capacity, double value, std::size_t& size);
// The quick way of FormatFixed6, for most values below ten million: false (nothing written) for
// a value it leaves to the general conversion. Writes at most this many bytes:
inline constexpr std::size_t kQuickFixed6Room = 32;
bool FormatFixed6Quick(char* out, double value, std::size_t& size);
// atof of the C locale: leading blanks skipped, the longest number taken, 0.0 when none.
double ParseNumber(std::string_view text);
// atoi: leading blanks skipped, optional sign, digits; clamped to 32 bits; 0 when none.
int ParseInt(std::string_view text);

}  // namespace dwg
