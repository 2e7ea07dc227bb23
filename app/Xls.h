// Spreadsheet exports: Excel 2.1 (BIFF2 records) when the chosen file name contains ".xls" in any
// case, otherwise SYLK text. The panels choose the columns and header texts; this writer asks for the
// file and writes the records. Texts are written in Windows-1250 and the file says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/SafeFile.h"

namespace platform { class Window; }

// Converts text to Windows-1250: at most maxCount characters into out (which must hold
// maxCount + 1 bytes), zero-terminated; a character the code page lacks becomes '?'.
// Returns the number of bytes written less one.
int WideToCp1250(std::u16string_view text, char* out, int maxCount);
// The same for UTF-8 program text, whole.
std::string WideToCp1250(std::string_view utf8);

class CXls {
 public:
  CXls() = default;
  CXls(const CXls&) = delete;
  CXls& operator=(const CXls&) = delete;

  // Asks for the file (starting with "*.xls" in the folder) and opens it for writing, the safe
  // way (platform/SafeFile.h: through a link, never over a read-only file, the old file whole
  // until the export is complete). 1 when a file was chosen and opened, else 0 ("Chyba otvírání
  // souboru %s" when it cannot be created or is read-only).
  int OpenExportFile(const std::string& initialFolder);
  // The chosen file is written as BIFF2: its name contains ".xls", ".XLS" or any other case.
  bool IsBiff() const;
  const std::string& path() const { return m_path; }
  // Closes the file and puts it in place; false (with a message) when anything could not be
  // written, and the file that was there stays as it was.
  bool Close();

  // BIFF2 records.
  void WriteBiffPrologue();
  void WriteBiffDimensions();
  void WriteBiffLabel(std::string_view text, int row, int column);
  void WriteBiffNumber(double value, int row, int column);
  void WriteBiffColWidth(int firstColumn, int lastColumn, int width);
  void WriteBiffRecord(uint16_t type, const std::string& data);
  void WriteBiffEof();

  // SYLK lines: the header with the program's id ("ZELVAR", "TARVEL"), cells counted from 1, the end.
  void WriteSylkHeader(const char* programId = "ZELVAR");
  void WriteSylkText(std::string_view text, int row, int column);
  void WriteSylkNumber(double value, int row, int column);
  void WriteSylkEnd();

  // Writes raw bytes (for tests and panels with their own layout records).
  void WriteBytes(const void* data, std::size_t size);

  // The prologue and the dimensions block as bytes.
  static std::string BiffPrologue();
  static std::string BiffDimensions();

  // A whole export: the panels get out of the way around the file dialog, the exporting
  // panel's frame comes to the top, then `write` fills the file (biff tells the format).
  // True when a file was written.
  static bool RunExport(const std::string& initialFolder, platform::Window* front,
                        const std::function<void(CXls&, bool biff)>& write);

  // Used for a fresh export only (each export makes a new CXls).
  std::string m_path;

 private:
  platform::SafeFileWriter m_file;
  bool m_open = false;
};
