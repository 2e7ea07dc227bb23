// Spreadsheets we write, read back by readers we did not write: python3-xlrd for Excel 2.1 and
// Gnumeric's ssconvert for SYLK. Each row comes back as its cells joined by "|": xlrd gives the
// cells as Python values (texts quoted, numbers as floats), ssconvert as CSV texts.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

bool HaveXlrd();
bool HaveSsconvert();

// The rows of a file; false with the reader's output in `error` when it did not read it.
bool ReadBackXls(const std::string& path, std::vector<std::string>& rows, std::string& error);
bool ReadBackSylk(const std::string& path, std::vector<std::string>& rows, std::string& error);

}  // namespace testing_support
