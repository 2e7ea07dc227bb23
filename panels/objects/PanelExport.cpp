/*
 * Writes a panel's table as either Excel 2.1 or SYLK through one shared loop, so both formats
 * carry the same cells and differ only in their opening, their closing and the index of the first
 * row. The short WritePanelTable passes the fixed start record to the long one, which calls it
 * only for Excel.
 */
#include "panels/objects/PanelExport.h"

#include "app/Xls.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"

namespace {

// The dimensions (rows 0 to 1, columns 0 to 2) and the first row's record of the panels' exports.
const unsigned char kTableStart[29] = {0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                       0x02, 0x00, 0x08, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x02, 0x00, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00};

}  // namespace

std::string LegendLine(std::size_t line) {
  return line < theApp.m_legendTexts.size() ? theApp.m_legendTexts[line] : std::string();
}

double FormattedNumber(const char* format, double value) {
  // The round trip drops the digits the format does not show: 1.234 with "%.2f" is exported as
  // 1.23, the value a reader of the formatted text sees.
  return platform::AtoF(platform::StrFormat(format, value));
}

void WritePanelTable(CXls& file, bool biff, const std::vector<std::string>& header, const std::vector<ExportRow>& rows) {
  WritePanelTable(file, biff, header, rows, [](CXls& f) { f.WriteBytes(kTableStart, sizeof kTableStart); });
}

void WritePanelTable(CXls& file, bool biff, const std::vector<std::string>& header, const std::vector<ExportRow>& rows,
                     const std::function<void(CXls&)>& biffStart) {
  const int first = biff ? 0 : 1;  // the first row and column of the format
  if (biff) {
    file.WriteBiffPrologue();
    biffStart(file);
  } else {
    file.WriteSylkHeader("ZELVAR");
  }
  // An empty cell (std::monostate) matches neither branch and writes no record, yet the cells
  // after it keep their columns because the column comes from the index.
  auto put = [&](const ExportCell& cell, int row, int column) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
      if (biff) file.WriteBiffLabel(*text, row, column);
      else file.WriteSylkText(*text, row, column);
    } else if (const auto* number = std::get_if<double>(&cell)) {
      if (biff) file.WriteBiffNumber(*number, row, column);
      else file.WriteSylkNumber(*number, row, column);
    }
  };
  for (std::size_t c = 0; c < header.size(); ++c) put(header[c], first, first + static_cast<int>(c));
  // The second data row's third cell (r = 1, c = 2) lands at row 2, column 2 in Excel and at row
  // 3, column 3 in SYLK.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      put(rows[r][c], first + 1 + static_cast<int>(r), first + static_cast<int>(c));
  if (biff) file.WriteBiffEof();
  else file.WriteSylkEnd();
}
