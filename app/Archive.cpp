#include "app/Archive.h"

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

void CArchive::WriteInt32(int32_t value) { PutLE(m_bytes, static_cast<uint32_t>(value), 4); }

void CArchive::WriteCount(uint64_t count) {
  if (count < 0xFFFFu) {
    PutLE(m_bytes, count, 2);
    return;
  }
  PutLE(m_bytes, 0xFFFFu, 2);
  if (count < 0xFFFFFFFFu) {
    PutLE(m_bytes, count, 4);
    return;
  }
  PutLE(m_bytes, 0xFFFFFFFFu, 4);
  PutLE(m_bytes, count, 8);
}

void CArchive::Write(const void* data, std::size_t size) {
  if (size != 0) m_bytes.append(static_cast<const char*>(data), size);
}

bool CArchive::Read(void* data, std::size_t size) {
  if (m_failed) return false;
  if (size > m_bytes.size() - m_pos) {
    m_failed = true;
    return false;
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
