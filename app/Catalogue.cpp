#include "app/Catalogue.h"

#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

bool IsBom(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE;
}

bool ReadFile(const std::string& path, std::string& bytes) {
  return platform::FileExists(path) && platform::ReadWholeFile(path, bytes);
}

// Lines of a text (UTF-16 units or Windows-1250 bytes), each converted to UTF-8 by `toUtf8`: a
// line ends at "\n"; a "\r" right before it is not part of the line. A line is kept whole
// whatever its length.
template <class Text>
void SplitLines(const Text& text, std::string (*toUtf8)(std::basic_string_view<typename Text::value_type>),
                std::vector<std::string>& lines) {
  Text line;
  for (auto c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(toUtf8(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(toUtf8(line));
}

}  // namespace

bool StartsWithUnicodeBom(const std::string& bytes) { return IsBom(bytes); }

void TextLinesOfBytes(const std::string& bytes, std::vector<std::string>& lines) {
  if (IsBom(bytes)) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    SplitLines(units, &platform::Utf16ToUtf8, lines);
  } else {
    SplitLines(bytes, &platform::Cp1250ToUtf8, lines);
  }
}

void AnsiLinesOfBytes(const std::string& bytes, std::vector<std::string>& lines) {
  SplitLines(bytes, &platform::Cp1250ToUtf8, lines);
}

std::string UnicodeTextBytes(const std::vector<std::string>& lines) {
  std::string bytes = "\xFF\xFE";
  for (const auto& line : lines) {
    for (char16_t u : platform::Utf8ToUtf16(line) + u"\r\n") {
      bytes.push_back(static_cast<char>(u & 0xFF));
      bytes.push_back(static_cast<char>(u >> 8));
    }
  }
  return bytes;
}

bool HasUnicodeBom(const std::string& path, bool& bom) {
  bom = false;
  std::string bytes;
  if (!ReadFile(path, bytes)) return false;
  bom = IsBom(bytes);
  return true;
}

void ReadUnicodeLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFile(path, bytes)) return;
  if (!IsBom(bytes)) bytes.insert(0, "\xFF\xFE", 2);
  TextLinesOfBytes(bytes, lines);
}

void ReadAnsiLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (ReadFile(path, bytes)) AnsiLinesOfBytes(bytes, lines);
}

bool LoadTextFileLines(const std::string& path, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    platform::AfxMessageBox(platform::StrFormat("Nenalezl jsem %s", path.c_str()));
    return false;
  }
  lines.clear();
  TextLinesOfBytes(bytes, lines);
  return true;
}

bool SaveTextList(const std::string& path, const std::vector<std::string>& lines) {
  if (platform::WriteFileAtomic(path, UnicodeTextBytes(lines))) return true;
  platform::AfxMessageBox(platform::StrFormat("Nemohu zapisovat do:\n%s", path.c_str()), platform::MB_ICONWARNING);
  return false;
}

bool LoadCatalogueLines(const std::string& path, std::vector<std::string>& lines, bool report) {
  lines.clear();
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    if (report) platform::AfxMessageBox(platform::StrFormat("Nenalezl jsem %s", path.c_str()));
    return false;
  }
  TextLinesOfBytes(bytes, lines);
  return true;
}
