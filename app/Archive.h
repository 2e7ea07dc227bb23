// The binary archive of project files: little-endian 32-bit ints, element counts in their
// compact form, raw records and raw blocks. A storing archive collects the bytes in memory; a
// loading archive reads from bytes in memory and never reads past their end: a read that would
// fails, leaves its target untouched and marks the archive failed.
//
// Count: below 0xFFFF a 16-bit value; else 0xFFFF and a 32-bit value; a count of 0xFFFFFFFF or
// more: 0xFFFF, 0xFFFFFFFF and a 64-bit value. A reader accepts all three forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive {
 public:
  enum Mode { store, load };

  // A storing archive (empty) for the file `path`.
  explicit CArchive(Mode mode, std::string path = {});
  // A loading archive over the bytes of the file `path`.
  CArchive(std::string bytes, std::string path);

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  // The path of the file the archive belongs to (may be empty).
  const std::string& GetFilePath() const { return m_path; }

  // ---- storing
  void WriteInt32(int32_t value);
  void WriteCount(uint64_t count);
  void Write(const void* data, std::size_t size);
  // Room for `size` more bytes (a storing archive that knows what it will write).
  void Reserve(std::size_t size) { m_bytes.reserve(m_bytes.size() + size); }
  // The bytes stored so far.
  const std::string& Bytes() const { return m_bytes; }
  std::string TakeBytes() { return std::move(m_bytes); }

  // ---- loading: false when the bytes end too early (and from then on)
  bool ReadInt32(int32_t& value);
  bool ReadCount(uint64_t& count);
  bool Read(void* data, std::size_t size);
  // Bytes not yet read.
  std::size_t Remaining() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
  std::size_t Position() const { return m_pos; }
  bool Failed() const { return m_failed; }
  // Marks a loading archive failed (its data are found damaged).
  void SetFailed() { m_failed = true; }

 private:
  Mode m_mode;
  std::string m_path;
  std::string m_bytes;
  std::size_t m_pos = 0;
  bool m_failed = false;
};

// A list of records: its count, then the records raw.
template <class T>
void WriteList(CArchive& ar, const std::vector<T>& list) {
  static_assert(std::is_trivially_copyable_v<T>);
  ar.WriteCount(list.size());
  if (!list.empty()) ar.Write(list.data(), list.size() * sizeof(T));
}

// Reads a list of records into `list` (replacing its contents). A count that asks for more
// records than the archive has bytes left fails before anything is allocated; on failure the
// list is left as it was.
template <class T>
bool ReadList(CArchive& ar, std::vector<T>& list) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint64_t count = 0;
  if (!ar.ReadCount(count)) return false;
  if (count > ar.Remaining() / sizeof(T)) {
    ar.SetFailed();
    return false;
  }
  std::vector<T> read(static_cast<std::size_t>(count));
  if (count != 0 && !ar.Read(read.data(), read.size() * sizeof(T))) return false;
  list.swap(read);
  return true;
}

// A text as the framework's archives store a string: the marker FF FE FF (wide text), the length
// in characters (one byte below 255; else FF and 16 bits below 65534; else FF, FFFF and 32 bits),
// then the characters as UTF-16LE without a terminator.
void WriteArchiveString(CArchive& ar, std::u16string_view text);
// Reads such a string; one without the marker holds 8-bit Windows-1250 text. A length larger
// than the bytes left fails before anything is allocated.
bool ReadArchiveString(CArchive& ar, std::u16string& text);
