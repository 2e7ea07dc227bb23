#!/usr/bin/python3
"""Reads a manhole-assembly file (".sachty5", ".sachty") as the web applications do: UTF-16
with a byte-order mark, CR LF line ends, pairs of a header line in square brackets and a value
line. Prints each pair as "header<TAB>value" in UTF-8; any fault is printed to standard error
and ends with status 1."""
import codecs
import sys

data = open(sys.argv[1], "rb").read()
if not data.startswith(codecs.BOM_UTF16_LE):
    sys.exit("no UTF-16 little-endian byte-order mark")
text = data.decode("utf-16")  # strict: a lone surrogate or an odd byte count fails
if "\n" in text.replace("\r\n", "") or "\r" in text.replace("\r\n", ""):
    sys.exit("a line end other than CR LF")
if text and not text.endswith("\r\n"):
    sys.exit("the last line has no CR LF")
lines = text.split("\r\n")[:-1] if text else []
if len(lines) % 2:
    sys.exit("a header without its value line")
out = []
for header, value in zip(lines[0::2], lines[1::2]):
    if not (header.startswith("[") and header.endswith("]")):
        sys.exit("not a header: %r" % header)
    if value.startswith("["):
        sys.exit("a header where a value belongs: %r" % value)
    out.append(header + "\t" + value)
sys.stdout.buffer.write(("\n".join(out) + ("\n" if out else "")).encode("utf-8"))
