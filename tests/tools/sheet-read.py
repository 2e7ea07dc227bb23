#!/usr/bin/python3
"""Reads a spreadsheet we wrote (BIFF2 with xlrd or LibreOffice, SYLK with Gnumeric or LibreOffice) with a reader we did not write and prints its first sheet as
one JSON line: a list of rows, each a list of cell texts (numbers as Python's repr of the float
for xlrd, as the reader writes them for the CSV converters). Nothing of what the reader found is
rewritten.

    /usr/bin/python3 sheet-read.py xlrd|gnumeric|libreoffice FILE

Exit status 0 with the JSON line when the reader read the file without a word; 1 with the
reader's messages on standard error when it printed any error or warning, or failed; 2 when the
reader is not installed.
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

# What the converters print about themselves, not about the file.
BENIGN = ("convert ", "Warning: failed to launch javaldx")


def run(cmd, env):
    p = subprocess.run(cmd, capture_output=True, text=True, env=env)
    said = [l for l in (p.stdout + p.stderr).splitlines() if l.strip() and not l.startswith(BENIGN)]
    return p.returncode, said


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [row for row in csv.reader(f)]


def main():
    reader, path = sys.argv[1], os.path.abspath(sys.argv[2])
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    work = tempfile.mkdtemp(prefix="zelvar-sheet-")
    try:
        if reader == "xlrd":
            try:
                import xlrd
            except ImportError:
                return 2
            log = open(os.path.join(work, "log"), "w+")
            book = xlrd.open_workbook(path, logfile=log)
            log.seek(0)
            said = [l for l in log.read().splitlines() if l.strip()]
            if said:
                print("\n".join(said), file=sys.stderr)
                return 1
            sheet = book.sheet_by_index(0)
            rows = [[v if isinstance(v, str) else repr(v) for v in sheet.row_values(r)]
                    for r in range(sheet.nrows)]
        elif reader == "gnumeric":
            if not shutil.which("ssconvert"):
                return 2
            out = os.path.join(work, "out.csv")
            rc, said = run(["ssconvert", "--import-type=Gnumeric_sylk:sylk", path, out], env)
            if rc != 0 or said:
                print("\n".join(said) or "ssconvert failed", file=sys.stderr)
                return 1
            rows = read_csv(out)
        elif reader == "libreoffice":
            if not shutil.which("soffice"):
                return 2
            # A profile of its own, so that runs in parallel never share one.
            profile = "file://" + os.path.join(work, "profile")
            # CSV: comma, double quote, UTF-8 (76), text cells quoted.
            rc, said = run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                            "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                            "--outdir", work, path], env)
            out = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + ".csv")
            if rc != 0 or said or not os.path.exists(out):
                print("\n".join(said) or "soffice wrote nothing", file=sys.stderr)
                return 1
            rows = read_csv(out)
        else:
            print("unknown reader " + reader, file=sys.stderr)
            return 2
        print(json.dumps(rows, ensure_ascii=False))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
