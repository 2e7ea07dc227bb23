// The spreadsheet table of a panel's export: a header row of legend lines and one row per list
// row, each cell a text, a number or nothing. Excel 2.1: the prologue, the panels' fixed
// dimensions and first-row records, the header in row 0 and the data from row 1, columns from 0;
// SYLK: the header line, the header in row 1 and the data from row 2, columns from 1.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class CXls;

// A cell: nothing (std::monostate), a text or a number.
using ExportCell = std::variant<std::monostate, std::string, double>;
using ExportRow = std::vector<ExportCell>;

// Line `line` of the legend texts; empty when the legend is shorter.
std::string LegendLine(std::size_t line);

// A number as the exports write a formatted value: formatted with `format` and read back.
double FormattedNumber(const char* format, double value);

void WritePanelTable(CXls& file, bool biff, const std::vector<std::string>& header, const std::vector<ExportRow>& rows);
// The same with the panel's own records after the prologue (column widths, dimensions) in place
// of the fixed start.
void WritePanelTable(CXls& file, bool biff, const std::vector<std::string>& header, const std::vector<ExportRow>& rows,
                     const std::function<void(CXls&)>& biffStart);
