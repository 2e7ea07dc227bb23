#include "dwg/Scratch.h"

#include <charconv>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dwg/DwgText.h"
#include "dwg/Warning.h"

namespace dwg {
namespace {

DrawingState g_state;
bool g_failScratchWrites = false;

// The lines not yet handed to the scratch file: the calls append a line or a few at a time, and
// the file gets them in large pieces (the stream keeps no buffer of its own).
constexpr std::size_t kPendingSize = 1 << 16;
char g_pending[kPendingSize];
std::size_t g_pendingUsed = 0;

// Hands the pending lines to the file; false (the drawing's scratch file incomplete) when it
// did not take them all.
bool WritePending() {
  const std::size_t n = g_pendingUsed;
  g_pendingUsed = 0;
  if (n == 0) return true;
  if (std::fwrite(g_pending, 1, n, g_state.scratch) != n || std::ferror(g_state.scratch)) {
    g_state.scratchWriteFailed = true;
    return false;
  }
  return true;
}

// The texts of the numbers written last, by their bits: a drawing repeats its coordinates and
// levels from line to line (the two ends of a vertical line, the levels of a manhole), and a
// number found here is copied instead of formatted again.
struct NumberText {
  std::uint64_t bits = 0;
  std::uint8_t size = 0;  // 0: the entry is empty
  char text[kQuickFixed6Room] = {};
};
NumberText g_numberTexts[64];

NumberText& NumberTextOf(std::uint64_t bits) { return g_numberTexts[(bits * 0x9E3779B97F4A7C15ull) >> 58]; }

}  // namespace

std::string FieldText(const char* text, std::size_t width) {
  std::string out;
  if (!text) return out;
  // Most texts have no line break and no ';': taken as they are.
  const std::size_t n = strnlen(text, width);
  std::size_t plain = 0;
  while (plain < n && text[plain] != '\r' && text[plain] != '\n' && text[plain] != ';') ++plain;
  if (plain == n) return std::string(text, n);
  for (std::size_t i = 0; text[i] != '\0' && out.size() < width; ++i) {
    const char c = text[i];
    if (c == '\r' && text[i + 1] == '\n') continue;  // CR LF is one line break
    if (c == '\r' || c == '\n')
      out += ' ';
    else if (c == ';')
      out += '|';
    else
      out += c;
  }
  return out;
}

FitText::FitText(const char* text, std::size_t width) {
  if (!text) return;
  std::size_t n = 0;
  for (; n < width && text[n] != '\0'; ++n)
    if (text[n] == '\r' || text[n] == '\n' || text[n] == ';') {
      mended_ = FieldText(text, width);
      view_ = mended_;
      return;
    }
  view_ = std::string_view(text, n);
}

LineBuilder::LineBuilder(std::size_t capacity, std::string_view prefix)
    : capacity_(std::min(capacity, kFaceLine)) {
  if (prefix.size() + 1 > capacity_) {
    ok_ = false;
    return;
  }
  std::memcpy(line_, prefix.data(), prefix.size());
  size_ = prefix.size();
}

void LineBuilder::Field(std::string_view text) {
  if (text.size() >= kFieldLimit) ok_ = false;
  // The line, its line break and the terminating zero must fit the call's buffer: a line that
  // grows past it is refused at its end.
  if (size_ + text.size() + 1 > capacity_) {
    ok_ = false;
    return;
  }
  std::memcpy(line_ + size_, text.data(), text.size());
  size_ += text.size();
  line_[size_++] = ';';
}

LineBuilder& LineBuilder::Str(std::string_view text) {
  Field(text);
  return *this;
}

LineBuilder& LineBuilder::Num(double value) {
  // Most numbers are written where they go, under the same checks as any field.
  std::size_t quick = 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  NumberText& known = NumberTextOf(bits);
  if (size_ + kQuickFixed6Room <= sizeof line_) {
    if (known.size != 0 && known.bits == bits) {
      std::memcpy(line_ + size_, known.text, sizeof known.text);
      quick = known.size;
    } else if (FormatFixed6Quick(line_ + size_, value, quick)) {
      known.bits = bits;
      known.size = static_cast<std::uint8_t>(quick);
      std::memcpy(known.text, line_ + size_, quick);
    }
  }
  if (quick != 0) {
    if (size_ + quick + 1 > capacity_) {
      ok_ = false;
      return *this;
    }
    size_ += quick;
    line_[size_++] = ';';
    return *this;
  }
  char buf[400];
  std::size_t n = 0;
  if (!FormatFixed6(buf, sizeof buf, value, n)) {
    ok_ = false;
  } else if (n < sizeof known.text) {
    // Kept as well: the values near a half of the last decimal come back as often as others.
    known.bits = bits;
    known.size = static_cast<std::uint8_t>(n);
    std::memcpy(known.text, buf, n);
  }
  Field(std::string_view(buf, n));
  return *this;
}

LineBuilder& LineBuilder::Int(int value) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  Field(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  return *this;
}

LineBuilder& LineBuilder::Chr(char c) {
  // The character is a single field: a separator or line break in it would split the line.
  if (c == ';' || c == '\n' || c == '\r' || c == '\0') c = ' ';
  Field(std::string_view(&c, 1));
  return *this;
}

std::string_view LineBuilder::End(bool lastSemicolon) {
  if (!lastSemicolon && size_ > 0 && line_[size_ - 1] == ';') --size_;
  // The line, its line break and the terminating zero fit the call's buffer.
  if (!ok_ || size_ + 2 > capacity_) return {};
  line_[size_] = '\n';
  return std::string_view(line_, size_ + 1);
}

bool LineBuilder::EndTo(std::string& out, bool lastSemicolon) {
  const std::string_view line = End(lastSemicolon);
  out.append(line);
  return !line.empty();
}

DrawingState& State() { return g_state; }
bool IsOpen() { return g_state.scratch != nullptr; }

std::string FolderOf(std::string_view path) {
  const auto pos = path.find_last_of("/\\");
  if (pos == std::string_view::npos) return {};
  return std::string(path.substr(0, pos));
}

int OpenDrawing(const char* path, double* x, double* y, double* z) {
  // A drawing still open is ended first: its scratch file is closed, nothing is written.
  if (g_state.scratch) CloseScratch();
  g_state = DrawingState{};
  const std::size_t len = path ? strnlen(path, kMaxPath + 1) : 0;
  if (!path || len == 0 || len > kMaxPath || !x || !y || !z) {
    ShowWarning("CRT nejde otevřít pro zápis");
    return 0;
  }
  g_state.x = x;
  g_state.y = y;
  g_state.z = z;
  g_state.scratchPath.assign(path, len);
  g_state.folder = FolderOf(g_state.scratchPath);
  const auto sep = g_state.scratchPath.find_last_of("/\\");
  g_state.hasFolder = sep != std::string::npos;
  if (g_state.hasFolder) g_state.separator = g_state.scratchPath[sep];
  g_state.scratch = std::fopen(NativePath(g_state.scratchPath).c_str(), "w");
  if (!g_state.scratch) {
    ShowWarning("CRT nejde otevřít pro zápis");
    return 0;
  }
  std::setvbuf(g_state.scratch, nullptr, _IONBF, 0);
  g_pendingUsed = 0;
  return 1;
}

int Emit(std::string_view lines) {
  if (!g_state.scratch || lines.empty()) return -1;
  if (g_failScratchWrites) {
    g_state.scratchWriteFailed = true;
    return -1;
  }
  const std::size_t n = lines.size();
  if (g_pendingUsed + n > kPendingSize && !WritePending()) return -1;
  if (n >= kPendingSize) {
    if (std::fwrite(lines.data(), 1, n, g_state.scratch) != n || std::ferror(g_state.scratch)) {
      g_state.scratchWriteFailed = true;
      return -1;
    }
  } else {
    std::memcpy(g_pending + g_pendingUsed, lines.data(), n);
    g_pendingUsed += n;
  }
  return static_cast<int>(n);
}

bool CloseScratch() {
  if (!g_state.scratch) return false;
  WritePending();
  const bool closed = std::fclose(g_state.scratch) == 0;
  g_state.scratch = nullptr;
  return closed && !g_state.scratchWriteFailed;
}

namespace testing {
void FailScratchWrites(bool fail) { g_failScratchWrites = fail; }
void FlushScratch() {
  if (!g_state.scratch) return;
  WritePending();
  std::fflush(g_state.scratch);
}
}  // namespace testing

}  // namespace dwg
