// Catalogue files: plain text files in the program folder, one pick-list item per line. Two
// encodings are read: UTF-16 little-endian with the byte-order mark FF FE (lines end with
// "\r\n" or a lone "\n"), and any other file as 8-bit Windows-1250 text (lines end with "\n",
// a "\r" before it is dropped). Empty lines are items; a last line without a line end is read
// too, a file ending with a line end gives no extra empty item. The writer always writes the
// first form. Lines are UTF-8 in the program.
#pragma once

#include <string>
#include <vector>

// The lines of a file's bytes by the rules above (UTF-16 after the mark, else Windows-1250),
// appended to `lines`; the 8-bit form alone; and the bytes of the written form.
void TextLinesOfBytes(const std::string& bytes, std::vector<std::string>& lines);
void AnsiLinesOfBytes(const std::string& bytes, std::vector<std::string>& lines);
std::string UnicodeTextBytes(const std::vector<std::string>& lines);

// Whether bytes begin with the byte-order mark of UTF-16 little-endian, FF FE.
bool StartsWithUnicodeBom(const std::string& bytes);
// Whether the file exists; `bom` tells whether its first two bytes are FF FE.
bool HasUnicodeBom(const std::string& path, bool& bom);
// Append the lines of a UTF-16 file (after its mark), respectively of an 8-bit file.
void ReadUnicodeLines(const std::string& path, std::vector<std::string>& lines);
void ReadAnsiLines(const std::string& path, std::vector<std::string>& lines);

// The lines of a catalogue file into `lines` (emptied first). A missing file shows
// "Nenalezl jsem <path>" and leaves `lines` as it was; false then.
bool LoadTextFileLines(const std::string& path, std::vector<std::string>& lines);

// Fills a combo box with the lines of a catalogue file: the combo is emptied and every line
// added in file order. A missing file shows the message and leaves the combo as it was.
// Combo: anything with ResetContent() and AddString(const std::string&).
template <class Combo>
bool LoadTextList(const std::string& path, Combo& combo) {
  std::vector<std::string> lines;
  if (!LoadTextFileLines(path, lines)) return false;
  combo.ResetContent();
  for (const auto& line : lines) combo.AddString(line);
  return true;
}

// Writes the catalogue: the mark FF FE, then every line followed by "\r\n", UTF-16
// little-endian. The file is replaced only when it is complete; a failure is reported
// ("Nemohu zapisovat do: ...") and false.
bool SaveTextList(const std::string& path, const std::vector<std::string>& lines);

// The lines of a catalogue file (emptied first). A missing file gives the message
// "Nenalezl jsem %s" when `report` is set, and false.
bool LoadCatalogueLines(const std::string& path, std::vector<std::string>& lines, bool report = true);
