/*
 * Runs outside programs through the shell to find which spreadsheet readers are installed and to
 * read a sheet with one of them. ReadSheet starts a Python script through Capture, turns the wait
 * status into an exit code and the printed JSON into rows of text. The probes judge by exit status
 * alone and throw the output away.
 */
#include "support/Readers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/wait.h>

#include "support/Json.h"
#include "support/ScriptedHost.h"

namespace testing_support {

bool ReadersRequired() {
  const char* v = std::getenv("ZELVAR_REQUIRE_READERS");
  return v && *v && std::strcmp(v, "0") != 0;
}

std::string Capture(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

bool HaveXlrd() { return std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") == 0; }
bool HaveSsconvert() { return std::system("command -v ssconvert >/dev/null 2>&1") == 0; }
bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

SheetRead ReadSheet(const std::string& reader, const std::string& path) {
  SheetRead r;
  const std::string script = SourceFolder() + "/tests/tools/sheet-read.py";
  int status = 0;
  const std::string out =
      Capture("/usr/bin/python3 '" + script + "' " + reader + " '" + path + "' 2>&1", &status);
  // pclose gives a wait status, not an exit code; a reader ended by a signal becomes -1 and so
  // counts as available but not clean.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 2) return r;
  r.available = true;
  const auto json = code == 0 ? ParseJson(out) : std::nullopt;
  if (!json) {
    r.messages = out;
    return r;
  }
  r.clean = true;
  for (std::size_t i = 0; i < json->Size(); ++i) {
    std::vector<std::string> row;
    for (std::size_t k = 0; k < (*json)[i].Size(); ++k) row.push_back((*json)[i][k].Str());
    r.rows.push_back(std::move(row));
  }
  return r;
}

}  // namespace testing_support
