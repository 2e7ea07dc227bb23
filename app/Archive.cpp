#include "app/Archive.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Text.h"

namespace {

template <class U>
void PutLE(std::string& out, U value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

}  // namespace

CArchive::CArchive(Mode mode, std::string path) : m_mode(mode), m_path(std::move(path)) {}

CArchive::CArchive(std::string bytes, std::string path)
    : m_mode(load), m_path(std::move(path)), m_bytes(std::move(bytes)) {}

CArchive::CArchive(Sink sink, std::string path) : m_mode(store), m_path(std::move(path)), m_sink(std::move(sink)) {
  m_bytes.reserve(kPiece);
}

CArchive::~CArchive() { CloseFile(); }

void CArchive::HandOn() {
  if (!m_sinkFailed && !m_bytes.empty() && !m_sink(m_bytes.data(), m_bytes.size())) m_sinkFailed = true;
  m_bytes.clear();
}

bool CArchive::Flush() {
  if (m_sink) HandOn();
  return !m_sinkFailed;
}

void CArchive::WriteInt32(int32_t value) {
  PutLE(m_bytes, static_cast<uint32_t>(value), 4);
  if (m_sink && m_bytes.size() >= kPiece) HandOn();
}

void CArchive::WriteCount(uint64_t count) {
  if (count < 0xFFFFu) {
    PutLE(m_bytes, count, 2);
  } else {
    PutLE(m_bytes, 0xFFFFu, 2);
    if (count < 0xFFFFFFFFu) {
      PutLE(m_bytes, count, 4);
    } else {
      PutLE(m_bytes, 0xFFFFFFFFu, 4);
      PutLE(m_bytes, count, 8);
    }
  }
  if (m_sink && m_bytes.size() >= kPiece) HandOn();
}

void CArchive::Write(const void* data, std::size_t size) {
  if (size == 0) return;
  if (m_sink) {
    if (m_bytes.size() + size > kPiece) HandOn();
    // A large block goes on as it is, without a copy.
    if (size >= kPiece) {
      if (!m_sinkFailed && !m_sink(data, size)) m_sinkFailed = true;
      return;
    }
  }
  m_bytes.append(static_cast<const char*>(data), size);
}

bool CArchive::OpenFile() {
  CloseFile();
  if (m_mode != load || m_path.empty()) return false;
  m_file = std::fopen(m_path.c_str(), "rb");
  if (!m_file) return false;
  struct stat st {};
  if (::fstat(::fileno(m_file), &st) != 0 || !S_ISREG(st.st_mode)) {
    CloseFile();
    return false;
  }
  m_fileSize = static_cast<std::uint64_t>(st.st_size);
  m_consumed = 0;
  m_piece = std::make_unique<char[]>(kReadAhead);
  std::setvbuf(m_file, nullptr, _IONBF, 0);  // the archive keeps its own piece
  m_pieceEnd = m_piecePos = 0;
  m_bytes.clear();
  m_pos = 0;
  m_failed = false;
  return true;
}

void CArchive::CloseFile() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

std::size_t CArchive::Remaining() const {
  if (m_failed) return 0;
  if (m_piece) return static_cast<std::size_t>(m_fileSize - m_consumed);
  return m_bytes.size() - m_pos;
}

bool CArchive::ReadFromFile(char* out, std::size_t size) {
  const std::size_t buffered = std::min(size, m_pieceEnd - m_piecePos);
  if (buffered != 0) std::memcpy(out, m_piece.get() + m_piecePos, buffered);
  m_piecePos += buffered;
  out += buffered;
  size -= buffered;
  if (size != 0) {
    if (!m_file) return false;
    if (size >= kDirect) {
      // Straight into its place.
      if (std::fread(out, 1, size, m_file) != size) return false;
    } else {
      m_pieceEnd = std::fread(m_piece.get(), 1, kReadAhead, m_file);
      m_piecePos = 0;
      // The file is shorter than it was when it was opened.
      if (m_pieceEnd < size) return false;
      std::memcpy(out, m_piece.get(), size);
      m_piecePos = size;
    }
  }
  return true;
}

bool CArchive::Read(void* data, std::size_t size) {
  if (m_failed) return false;
  if (size > Remaining()) {
    m_failed = true;
    return false;
  }
  if (m_piece) {
    if (!ReadFromFile(static_cast<char*>(data), size)) {
      m_failed = true;
      return false;
    }
    m_consumed += size;
    return true;
  }
  if (size != 0) std::memcpy(data, m_bytes.data() + m_pos, size);
  m_pos += size;
  return true;
}

namespace {
template <class U>
bool ReadLE(CArchive& ar, U& value, int bytes) {
  unsigned char b[8] = {};
  if (!ar.Read(b, static_cast<std::size_t>(bytes))) return false;
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
  value = static_cast<U>(v);
  return true;
}
}  // namespace

bool CArchive::ReadInt32(int32_t& value) {
  uint32_t v = 0;
  if (!ReadLE(*this, v, 4)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool CArchive::ReadCount(uint64_t& count) {
  uint16_t c16 = 0;
  if (!ReadLE(*this, c16, 2)) return false;
  if (c16 != 0xFFFFu) {
    count = c16;
    return true;
  }
  uint32_t c32 = 0;
  if (!ReadLE(*this, c32, 4)) return false;
  if (c32 != 0xFFFFFFFFu) {
    count = c32;
    return true;
  }
  uint64_t c64 = 0;
  if (!ReadLE(*this, c64, 8)) return false;
  count = c64;
  return true;
}

void WriteArchiveString(CArchive& ar, std::u16string_view text) {
  std::string out = "\xFF\xFE\xFF";
  const std::size_t n = text.size();
  if (n < 0xFF) {
    PutLE(out, n, 1);
  } else if (n < 0xFFFE) {
    PutLE(out, 0xFFu, 1);
    PutLE(out, n, 2);
  } else {
    PutLE(out, 0xFFu, 1);
    PutLE(out, 0xFFFFu, 2);
    PutLE(out, n, 4);
  }
  for (char16_t c : text) PutLE(out, static_cast<unsigned>(c), 2);
  ar.Write(out.data(), out.size());
}

bool ReadArchiveString(CArchive& ar, std::u16string& text) {
  bool wide = false;
  uint64_t length = 0;
  for (;;) {
    uint8_t b = 0;
    if (!ReadLE(ar, b, 1)) return false;
    if (b < 0xFF) {
      length = b;
      break;
    }
    uint16_t w = 0;
    if (!ReadLE(ar, w, 2)) return false;
    if (w == 0xFFFE) {
      // The wide-text marker; the length follows. A second marker is damage.
      if (wide) {
        ar.SetFailed();
        return false;
      }
      wide = true;
      continue;
    }
    if (w < 0xFFFF) {
      length = w;
      break;
    }
    uint32_t d = 0;
    if (!ReadLE(ar, d, 4)) return false;
    length = d;
    break;
  }
  const std::size_t unit = wide ? 2 : 1;
  if (length > ar.Remaining() / unit) {
    ar.SetFailed();
    return false;
  }
  std::string bytes(static_cast<std::size_t>(length) * unit, '\0');
  if (!bytes.empty() && !ar.Read(bytes.data(), bytes.size())) return false;
  text.clear();
  if (wide) {
    text.resize(static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  } else {
    text = platform::Cp1250ToUtf16(bytes);
  }
  return true;
}
