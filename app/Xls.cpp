/*
 * Writes a spreadsheet to disk as BIFF2 records or SYLK lines through one CXls object. RunExport
 * drives the whole job: it asks for the file, lets a callback fill it and commits the result. The
 * small helpers at the top build little-endian byte strings, and the record and line writers pass
 * them to WriteBytes, which drops data while no file is open. No method checks the order of calls,
 * so the callback itself has to write the prologue or header first and the end mark last.
 */
#include "app/Xls.h"

#include <cstring>

#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// Low byte first on any host: 1250 (0x04E2) is appended as E2 04. Bits above the sixteenth are
// dropped.
void PutU16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

// The bits are copied with memcpy because reading a double through an integer pointer is
// undefined. Shifting then gives the low byte first whatever the host's own order.
void PutF64(std::string& s, double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Four bytes of header, type and data length, go before the data: type 0x0042 with the data E2 04
// becomes 42 00 02 00 E2 04. The length field has 16 bits, so the data must stay below 65536
// bytes.
std::string Record(uint16_t type, const std::string& data) {
  std::string r;
  PutU16(r, type);
  PutU16(r, static_cast<unsigned>(data.size()));
  return r + data;
}

// Takes ints so that values above 0x7F can be listed without a narrowing error. Zero bytes are
// kept, which a plain C string would not allow.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// BIFF2 code page of the texts: Windows-1250.
constexpr unsigned kCodePage1250 = 1250;

// A FORMAT record of a Windows-1250 text.
std::string Format(const char* cp1250) {
  // One byte counts the text, so a format may have at most 255 bytes. "0.00" gives a count of 4
  // and a record length of 5.
  const std::string text(cp1250);
  return Record(0x001E, std::string(1, static_cast<char>(text.size())) + text);
}

}  // namespace

// The result is the index of the last character, not a length: "abc" returns 2, and an empty text
// or a maxCount of 0 returns -1. The terminator is written in all cases.
int WideToCp1250(std::u16string_view text, char* out, int maxCount) {
  int n = 0;
  for (std::size_t i = 0; i < text.size() && n < maxCount; ++i) out[n++] = platform::Cp1250FromUnit(text[i]);
  out[n] = 0;
  return n - 1;
}

std::string WideToCp1250(std::string_view utf8) { return platform::Utf8ToCp1250(utf8); }

int CXls::OpenExportFile(const std::string& initialFolder) {
  // A path with '*' is still the starting pattern, so it is built again from the folder. A real
  // name from an earlier choice is kept and offered again.
  if (m_path.empty() || m_path.find('*') != std::string::npos)
    m_path = platform::StrFormat("%s/*.xls", initialFolder.c_str());
  platform::FileDialogRequest request;
  request.open = false;
  // The filter entry picked here does not decide the format; IsBiff later looks at the chosen name
  // alone.
  request.filter = "Soubory Excel 2.1 (*.xls)|*.xls|Exportní soubory Excel (*.slk)|*.slk||";
  request.defaultExtension = "xls";
  request.initialPath = m_path;
  request.overwritePrompt = true;
  const auto chosen = platform::host().FileDialog(request);
  if (!chosen) return 0;
  m_path = *chosen;
  if (m_file.Begin(m_path) != platform::WriteResult::Written) {
    platform::AfxMessageBox(platform::StrFormat("Chyba otvírání souboru %s", m_path.c_str()));
    return 0;
  }
  // Set only after Begin succeeded. After a cancel or an error it stays false, so later writes and
  // Close do nothing.
  m_open = true;
  return 1;
}

bool CXls::Close() {
  if (!m_open) return false;
  // Cleared before the commit, so a second Close returns false without another commit or message,
  // even when this one fails.
  m_open = false;
  if (m_file.Commit() != platform::WriteResult::Written) {
    platform::AfxMessageBox(platform::StrFormat("Chyba zápisu souboru %s", m_path.c_str()), platform::MB_ICONWARNING);
    return false;
  }
  return true;
}

void CXls::WriteBytes(const void* data, std::size_t size) {
  if (m_open) m_file.Write(data, size);
}

// The bytes are the same for every export and depend on no member. The records are appended in the
// order in which they must stand in the file.
std::string CXls::BiffPrologue() {
  std::string p;
  p += Record(0x0009, Bytes({0x07, 0x00, 0x10, 0x00}));
  p += Record(0x020B, Bytes({0x7D, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xA5, 0x02, 0x00, 0x00}));
  std::string codePage;
  // Must name the code page that WideToCp1250 produces, or accented letters in the labels would be
  // read as other characters.
  PutU16(codePage, kCodePage1250);
  p += Record(0x0042, codePage);
  p += Record(0x000D, Bytes({0x01, 0x00}));
  p += Record(0x000C, Bytes({0x64, 0x00}));
  p += Record(0x000F, Bytes({0x01, 0x00}));
  p += Record(0x0011, Bytes({0x00, 0x00}));
  std::string delta;
  PutF64(delta, 0.001);
  p += Record(0x0010, delta);
  p += Record(0x000E, Bytes({0x01, 0x00}));
  p += Record(0x0022, Bytes({0x00, 0x00}));
  p += Record(0x002A, Bytes({0x00, 0x00}));
  p += Record(0x002B, Bytes({0x00, 0x00}));
  p += Record(0x0025, Bytes({0xFF, 0x80}));
  for (int i = 0; i < 4; ++i) {
    p += Record(0x0031, Bytes({0xC8, 0x00, 0x00, 0x00, 0x08}) + "Arial CE");
    p += Record(0x0045, Bytes({0xFF, 0x7F}));
  }
  p += Record(0x0014, "");
  p += Record(0x0015, "");
  std::string side, topBottom;
  PutF64(side, 0.787401575);
  PutF64(topBottom, 0.984251969);
  p += Record(0x0026, side);
  p += Record(0x0027, side);
  p += Record(0x0028, topBottom);
  p += Record(0x0029, topBottom);
  p += Record(0x0040, Bytes({0x00, 0x00}));
  p += Record(0x001F, Bytes({0x15, 0x00}));
  // A FORMAT record carries no number of its own: its place in this list identifies it. Inserting
  // or moving an entry renumbers those after it.
  p += Format("General");
  p += Format("0");
  p += Format("0.00");
  p += Format("#,##0");
  p += Format("#,##0.00");
  // Format does not convert its text, so these literals are already Windows-1250: \xE8 is the
  // letter č. The backslash that follows ends the hex escape.
  p += Format("#,##0\\ \"K\xE8\";\\-#,##0\\ \"K\xE8\"");
  p += Format("#,##0\\ \"K\xE8\";[Red]\\-#,##0\\ \"K\xE8\"");
  p += Format("#,##0.00\\ \"K\xE8\";\\-#,##0.00\\ \"K\xE8\"");
  p += Format("#,##0.00\\ \"K\xE8\";[Red]\\-#,##0.00\\ \"K\xE8\"");
  p += Format("0%");
  p += Format("0.00%");
  p += Format("0.00E+00");
  p += Format("d/m/yyyy");
  p += Format("d/mmm/yy");
  p += Format("d/mmm");
  p += Format("mmm/yy");
  p += Format("h:mm\\ dop./odp.");
  p += Format("h:mm:ss\\ dop./odp.");
  p += Format("h:mm");
  p += Format("h:mm:ss");
  p += Format("d/m/yyyy\\ h:mm");
  p += Format("##0.0E+0");
  p += Format("mm:ss");
  p += Format("@");
  p += Record(0x0019, Bytes({0x00, 0x00}));
  p += Record(0x0043, Bytes({0x00, 0x00, 0x40, 0x00}));
  p += Record(0x0055, Bytes({0x08, 0x00}));
  return p;
}

// Describes a fixed block of six rows, however many the export fills. The first record takes 12
// bytes and each row record 17 (4 of header, 13 of data), 114 in all.
std::string CXls::BiffDimensions() {
  std::string d = Record(0x0000, Bytes({0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x05, 0x00}));
  for (int row = 0; row < 6; ++row) {
    std::string data;
    PutU16(data, static_cast<unsigned>(row));
    data += Bytes({0x00, 0x00, 0x05, 0x00, 0xFF, 0x80, 0x00, 0x00, 0x00});
    // The first two rows get values of their own here; rows 2 to 5 share one.
    data += Bytes({row == 0 ? 0x55 : row == 1 ? 0x5A : 0x41, 0x00});
    d += Record(0x0008, data);
  }
  return d;
}

void CXls::WriteBiffRecord(uint16_t type, const std::string& data) {
  const std::string r = Record(type, data);
  WriteBytes(r.data(), r.size());
}

void CXls::WriteBiffPrologue() {
  const std::string p = BiffPrologue();
  WriteBytes(p.data(), p.size());
}

void CXls::WriteBiffDimensions() {
  const std::string d = BiffDimensions();
  WriteBytes(d.data(), d.size());
}

// Rows and columns count from 0 in BIFF but from 1 in SYLK, so a callback serving both formats has
// to shift them by one.
void CXls::WriteBiffLabel(std::string_view text, int row, int column) {
  // The count byte holds at most 255; the length comes from the bytes actually written.
  std::string bytes = WideToCp1250(text);
  // One byte is one character in this code page, so the cut cannot split a letter. A text of 300
  // characters keeps its first 255.
  if (bytes.size() > 255) bytes.resize(255);
  std::string data;
  PutU16(data, static_cast<unsigned>(row));
  PutU16(data, static_cast<unsigned>(column));
  data += Bytes({0x40, 0x00, 0x00});
  data += static_cast<char>(bytes.size());
  data += bytes;
  WriteBiffRecord(0x0004, data);
}

// The full double is stored, without the rounding to six decimals of WriteSylkNumber.
void CXls::WriteBiffNumber(double value, int row, int column) {
  std::string data;
  PutU16(data, static_cast<unsigned>(row));
  PutU16(data, static_cast<unsigned>(column));
  data += Bytes({0x40, 0x00, 0x00});
  PutF64(data, value);
  WriteBiffRecord(0x0003, data);
}

// Each column number is cut to one byte, so both must lie within 0 to 255.
void CXls::WriteBiffColWidth(int firstColumn, int lastColumn, int width) {
  std::string data;
  data += static_cast<char>(firstColumn);
  data += static_cast<char>(lastColumn);
  PutU16(data, static_cast<unsigned>(width));
  WriteBiffRecord(0x0024, data);
}

// A record header with no data. The size is given outright because the zero bytes would end a C
// string after the first byte.
void CXls::WriteBiffEof() { WriteBytes("\x0A\x00\x00\x00", 4); }

// Has to be the first line written, since SYLK readers recognise the format by the leading "ID".
void CXls::WriteSylkHeader(const char* programId) {
  const std::string line = platform::StrFormat("ID;P%s-MORVEK\r\n", programId);
  WriteBytes(line.data(), line.size());
}

void CXls::WriteSylkText(std::string_view text, int row, int column) {
  // A cell is one line, read alike by Gnumeric and LibreOffice: ';' is doubled (a single one
  // ends the field); a double quote stays single, since both take the text between the first
  // and the last quote and would keep a doubled one doubled; a line break, which neither can keep
  // in a cell, becomes a blank (CR LF one blank), and so does ESC, which starts an escape.
  std::string escaped;
  const std::string bytes = WideToCp1250(text);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Skips a CR before LF, so that the LF alone gives the blank: "a\r\nb" becomes "a b". The
    // bound keeps a CR at the very end from looking past the text.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n' || c == '\x1B') {
      escaped += ' ';
      continue;
    }
    // Adds the extra semicolon; the next line adds the character itself, so "a;b" becomes "a;;b".
    if (c == ';') escaped += c;
    escaped += c;
  }
  const std::string line = platform::StrFormat("C;Y%d;X%d;K\"%s\"\r\n", row, column, escaped.c_str());
  WriteBytes(line.data(), line.size());
}

// Six decimals are kept: 1.5 is written as K1.500000, and 0.0000004 becomes zero.
void CXls::WriteSylkNumber(double value, int row, int column) {
  const std::string line = platform::StrFormat("C;Y%d;X%d;K%.6f\r\n", row, column, value);
  WriteBytes(line.data(), line.size());
}

void CXls::WriteSylkEnd() { WriteBytes("E", 1); }

// Looks through the whole path. The starting pattern "*.xls" also gives true, so the answer means
// something only after a file was chosen.
bool CXls::IsBiff() const { return platform::ToUpper(m_path).find(".XLS") != std::string::npos; }

bool CXls::RunExport(const std::string& initialFolder, platform::Window* front,
                     const std::function<void(CXls&, bool biff)>& write) {
  CXls xls;
  theApp.ShowAllPanels(false);
  const int opened = xls.OpenExportFile(initialFolder);
  // Runs before the result is tested, so the panels also come back after a cancel. Every hide
  // needs its matching restore because the pairs nest.
  theApp.ShowAllPanels(true, front);
  if (!opened) return false;
  write(xls, xls.IsBiff());
  // The callback returns nothing, so the commit alone decides whether the export counts as done.
  return xls.Close();
}
