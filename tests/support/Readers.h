// Independent readers of the files we write (LibreDWG for drawings, xlrd, Gnumeric and
// LibreOffice for spreadsheets). The full run (./setup.sh test, and so CI) sets
// ZELVAR_REQUIRE_READERS=1: a check whose reader is missing then fails. A developer's quick run
// without that variable skips such a check and says so.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// True when every independent reader must be present (ZELVAR_REQUIRE_READERS is set and not "0").
bool ReadersRequired();

// Runs a shell command and returns what it printed on its standard output; `status` receives
// the exit status as pclose gives it.
std::string Capture(const std::string& command, int* status = nullptr);

// The command-line readers of spreadsheets: each true when it can be run.
bool HaveXlrd();        // python3-xlrd under /usr/bin/python3
bool HaveSsconvert();   // Gnumeric
bool HaveSoffice();     // LibreOffice (headless soffice)

// A spreadsheet read by "xlrd", "gnumeric" or "libreoffice" (tests/tools/sheet-read.py): the
// cells of its first sheet as the reader gives them, rows padded to the sheet's width.
struct SheetRead {
  bool available = false;  // the reader is installed
  bool clean = false;      // it read the file and printed no error or warning
  std::vector<std::vector<std::string>> rows;
  std::string messages;    // what it printed when it was not clean
};
SheetRead ReadSheet(const std::string& reader, const std::string& path);

}  // namespace testing_support

// In a test body: the reader `name` is missing. Fails the test in the full run; skips it, saying
// so, in a quick run. Returns from the test either way.
#define ZELVAR_READER_MISSING(name)                                                                 \
  do {                                                                                             \
    if (::testing_support::ReadersRequired())                                                      \
      GTEST_FAIL() << (name) << " is missing; the full run reads our files with every independent reader"; \
    GTEST_SKIP() << (name) << " is not installed: this check is skipped in a quick run";          \
  } while (0)

// In a test body: skips or fails as above unless `available` is true.
#define ZELVAR_REQUIRE_READER(available, name) \
  do {                                          \
    if (!(available)) ZELVAR_READER_MISSING(name); \
  } while (0)
