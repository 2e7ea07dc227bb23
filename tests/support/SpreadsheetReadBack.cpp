#include "support/SpreadsheetReadBack.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testing_support {

namespace {

// What a command printed (standard error too) and its status.
std::string Run(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  status = pclose(p);
  return out;
}

bool Lines(const std::string& command, std::vector<std::string>& rows, std::string& error) {
  int status = 0;
  const std::string out = Run(command, status);
  rows.clear();
  if (status != 0) {
    error = out;
    return false;
  }
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return true;
}

}  // namespace

bool HaveXlrd() { return std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") == 0; }
bool HaveSsconvert() { return std::system("command -v ssconvert >/dev/null 2>&1") == 0; }

bool ReadBackXls(const std::string& path, std::vector<std::string>& rows, std::string& error) {
  const std::string script =
      "import sys, xlrd\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "s = b.sheet_by_index(0)\n"
      "for r in range(s.nrows):\n"
      "  print('|'.join(repr(v) for v in s.row_values(r)))\n";
  return Lines("/usr/bin/python3 -c \"" + script + "\" '" + path + "'", rows, error);
}

bool ReadBackSylk(const std::string& path, std::vector<std::string>& rows, std::string& error) {
  // Gnumeric takes the SYLK bytes as Latin-1 whatever the code page declared; they are taken
  // back to Windows-1250 before the cells are compared.
  const std::string script =
      "import csv, subprocess, sys, tempfile, os\n"
      "out = os.path.join(tempfile.mkdtemp(), 'v.csv')\n"
      "subprocess.run(['ssconvert', '--import-type=Gnumeric_sylk:sylk', sys.argv[1], out], check=True, "
      "capture_output=True, env=dict(os.environ, LC_ALL='C.UTF-8'))\n"
      "text = open(out, encoding='utf-8').read().encode('latin-1').decode('cp1250')\n"
      "for row in csv.reader(text.splitlines()):\n"
      "  print('|'.join(row))\n";
  return Lines("/usr/bin/python3 -c \"" + script + "\" '" + path + "'", rows, error);
}

}  // namespace testing_support
