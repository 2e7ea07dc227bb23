/*
 * Builds the bytes of test files in memory. Texts come in as UTF-8 and go through iconv once,
 * numbers are appended low byte first, and a Record is overwritten in place at the offsets it is
 * given. FileBytes only appends, so its calls must follow the order of the file layout; both
 * builders return themselves so that calls chain.
 */
#include "OldFileWriter.h"

#include <iconv.h>

#include <stdexcept>

namespace oldfile_test {

namespace {

std::string Convert(const std::string& text, const char* to) {
  iconv_t cd = iconv_open(to, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv");
  // One input byte yields at most two output bytes in the encodings used here, so a single iconv
  // call has room enough.
  std::string in = text, out(text.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t left = in.size(), room = out.size();
  const std::size_t done = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv: " + text);
  out.resize(out.size() - room);
  return out;
}

void Le(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string Cp1250(const std::string& utf8) { return Convert(utf8, "CP1250"); }

Record& Record::Text(std::size_t offset, const std::string& utf8) {
  const std::string t = Cp1250(utf8);
  std::memcpy(bytes.data() + offset, t.data(), t.size());
  bytes[offset + t.size()] = '\0';
  return *this;
}

Record& Record::Unterminated(std::size_t offset, std::size_t size, char c) {
  std::memset(bytes.data() + offset, c, size);
  return *this;
}

FileBytes& FileBytes::Count(uint64_t n, bool longForm) {
  // 0xFFFF marks the long form, so 65534 still fits in two bytes while 65535 is written as FF FF
  // FF FF 00 00.
  if (n < 0xFFFF && !longForm) {
    Le(out, n, 2);
  } else {
    Le(out, 0xFFFF, 2);
    Le(out, n, 4);
  }
  return *this;
}

FileBytes& FileBytes::Array(const std::vector<Record>& records) {
  Count(records.size());
  for (const auto& r : records) out += r.bytes;
  return *this;
}

FileBytes& FileBytes::String(const std::string& utf8, StringForm form) {
  if (form == StringForm::Wide) {
    const std::string units = Convert(utf8, "UTF-16LE");
    out += "\xFF\xFE\xFF";
    Le(out, units.size() / 2, 1);
    out += units;
    return *this;
  }
  const std::string text = Cp1250(utf8);
  // Lengths count the encoded bytes, not the UTF-8 ones. FF introduces the longer forms, so Byte
  // suits texts under 255 bytes.
  switch (form) {
    case StringForm::Byte: Le(out, text.size(), 1); break;
    case StringForm::Word: out += '\xFF'; Le(out, text.size(), 2); break;
    default: out += "\xFF\xFF\xFF"; Le(out, text.size(), 4); break;
  }
  out += text;
  return *this;
}

FileBytes& FileBytes::Strings(const std::vector<std::string>& utf8, StringForm form) {
  Count(utf8.size());
  for (const auto& s : utf8) String(s, form);
  return *this;
}

}  // namespace oldfile_test
