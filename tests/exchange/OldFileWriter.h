// A small writer of project files of the versions 2, 3 and 4, for the tests of their import. It
// is written from the file layouts alone and shares nothing with the program's readers: records
// are byte buffers filled at their offsets, 8-bit texts are encoded by the C library's iconv, and
// archived strings are written in each of their length forms.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace oldfile_test {

// UTF-8 to Windows-1250 (iconv).
std::string Cp1250(const std::string& utf8);

// One fixed-size record, zero at first.
class Record {
 public:
  explicit Record(std::size_t size) : bytes(size, '\0') {}
  template <class T>
  Record& Set(std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return *this;
  }
  Record& I8(std::size_t offset, int8_t v) { return Set(offset, v); }
  Record& I32(std::size_t offset, int32_t v) { return Set(offset, v); }
  Record& U16(std::size_t offset, uint16_t v) { return Set(offset, v); }
  Record& F32(std::size_t offset, float v) { return Set(offset, v); }
  Record& F64(std::size_t offset, double v) { return Set(offset, v); }
  Record& Char(std::size_t offset, char c) { return Set(offset, c); }
  // An 8-bit text with its terminating zero (the test keeps it inside the field).
  Record& Text(std::size_t offset, const std::string& utf8);
  // A field filled to its end without a terminating zero.
  Record& Unterminated(std::size_t offset, std::size_t size, char c);
  std::string bytes;
};

// A file being written.
class FileBytes {
 public:
  // An element count in the archive's form: 16 bits, or 0xFFFF and 32 bits.
  FileBytes& Count(uint64_t n, bool longForm = false);
  FileBytes& Raw(const std::string& bytes) {
    out += bytes;
    return *this;
  }
  FileBytes& Array(const std::vector<Record>& records);
  // How an archived string is written.
  enum class StringForm { Byte, Word, DWord, Wide };
  FileBytes& String(const std::string& utf8, StringForm form = StringForm::Byte);
  FileBytes& Strings(const std::vector<std::string>& utf8, StringForm form = StringForm::Byte);
  std::string out;
};

}  // namespace oldfile_test
