// The binary archive of project files: little-endian 32-bit ints, element counts in their
// compact form, raw records and raw blocks. A storing archive collects the bytes in memory, or
// hands them on in pieces to a file being written; a loading archive reads from bytes in memory
// or from a file as it goes, and never reads past their end: a read that would fails, leaves its
// target untouched and marks the archive failed (a file cut short while it is read fails the read
// that finds it so, whose target may then hold part of the bytes).
//
// Count: below 0xFFFF a 16-bit value; else 0xFFFF and a 32-bit value; a count of 0xFFFFFFFF or
// more: 0xFFFF, 0xFFFFFFFF and a 64-bit value. A reader accepts all three forms.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive {
 public:
  enum Mode { store, load };
  // Where a storing archive hands its bytes as they come (a file being written); false when
  // they could not be taken.
  using Sink = std::function<bool(const void* data, std::size_t size)>;
  // The piece a streaming archive keeps in memory (a storing one before it hands it on, a
  // loading one of the file it reads ahead); a loading one reads a block of at least kDirect
  // bytes that its piece does not hold straight into its place.
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  static constexpr std::size_t kReadAhead = std::size_t{1} << 16;
  static constexpr std::size_t kDirect = std::size_t{1} << 14;

  // A storing archive (empty) for the file `path`; a loading one reads that file once OpenFile
  // has opened it.
  explicit CArchive(Mode mode, std::string path = {});
  // A loading archive over the bytes of the file `path`.
  CArchive(std::string bytes, std::string path);
  // A storing archive that hands its bytes to `sink` in pieces; Flush hands the last one.
  CArchive(Sink sink, std::string path);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return m_mode == store; }
  bool IsLoading() const { return m_mode == load; }
  // The path of the file the archive belongs to (may be empty).
  const std::string& GetFilePath() const { return m_path; }

  // ---- storing
  void WriteInt32(int32_t value);
  void WriteCount(uint64_t count);
  void Write(const void* data, std::size_t size);
  // Room for `size` more bytes (a storing archive that knows what it will write; nothing for one
  // that hands its bytes on).
  void Reserve(std::size_t size) {
    if (!m_sink) m_bytes.reserve(m_bytes.size() + size);
  }
  // Hands what is kept to the sink; false when the sink refused this or an earlier piece.
  bool Flush();
  // The bytes stored so far (of an archive with a sink: those not yet handed on).
  const std::string& Bytes() const { return m_bytes; }
  std::string TakeBytes() { return std::move(m_bytes); }

  // ---- loading: false when the bytes end too early (and from then on)
  // Opens the file of a loading archive made with its path: its bytes are read as they are
  // asked for, a piece at a time (large blocks straight into their place). False when it is
  // no file that can be read.
  bool OpenFile();
  // Lets the file go (the archive reads nothing more).
  void CloseFile();
  bool ReadInt32(int32_t& value);
  bool ReadCount(uint64_t& count);
  bool Read(void* data, std::size_t size);
  // Bytes not yet read.
  std::size_t Remaining() const;
  std::size_t Position() const { return m_file ? static_cast<std::size_t>(m_consumed) : m_pos; }
  bool Failed() const { return m_failed; }
  // Marks a loading archive failed (its data are found damaged).
  void SetFailed() { m_failed = true; }

 private:
  void HandOn();
  bool ReadFromFile(char* out, std::size_t size);

  Mode m_mode;
  std::string m_path;
  std::string m_bytes;
  std::size_t m_pos = 0;
  bool m_failed = false;
  // Storing through a sink.
  Sink m_sink;
  bool m_sinkFailed = false;
  // Loading from a file: its size, the bytes handed out, the piece read ahead.
  std::FILE* m_file = nullptr;
  std::uint64_t m_fileSize = 0, m_consumed = 0;
  std::unique_ptr<char[]> m_piece;
  std::size_t m_pieceEnd = 0, m_piecePos = 0;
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
  std::vector<T> read;
  read.reserve(static_cast<std::size_t>(count));
  // The records come through a batch that the list is filled from: a list is never set to zero
  // before it is read.
  constexpr std::size_t kBatch = CArchive::kDirect * 4 / sizeof(T) + 1;
  alignas(T) unsigned char storage[kBatch * sizeof(T)];
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min(kBatch, static_cast<std::size_t>(count) - done);
    if (!ar.Read(storage, n * sizeof(T))) return false;
    const T* batch = std::launder(reinterpret_cast<const T*>(storage));
    read.insert(read.end(), batch, batch + n);
    done += n;
  }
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
