// The drawing being built: the caller's coordinate arrays, the scratch file and its folder, and
// the bounded formatting of scratch lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace dwg {

// Longest scratch path and target path in bytes (the caller's buffers hold 516 with the zero).
inline constexpr std::size_t kMaxPath = 515;
// Widths of the strings of a scratch line, in bytes.
inline constexpr std::size_t kNameWidth = 31;   // layer, style, font and block names
inline constexpr std::size_t kTagWidth = 19;    // attribute tags and prompts
inline constexpr std::size_t kTextWidth = 159;  // texts and attribute values
// A field of a scratch line is shorter than this (the reader's field buffers).
inline constexpr std::size_t kFieldLimit = 160;
// Line buffers of the calls (a line with its line break and terminating zero fits).
inline constexpr std::size_t kShortLine = 160;
inline constexpr std::size_t kTextLine = 640;
inline constexpr std::size_t kFaceLine = 1024;
// Degrees to radians as the drawing calls convert them.
inline constexpr double kDegToRad = 0.017453292;

// A string made fit for a scratch field: line breaks become blanks, ';' becomes '|', and the
// text is cut to `width` bytes. A null pointer is an empty string.
std::string FieldText(const char* text, std::size_t width);

// The same text for a line built at once: the caller's bytes where they need no change (most
// texts), else FieldText's copy. Valid while the caller's text is; neither copied nor moved.
class FitText {
 public:
  FitText(const char* text, std::size_t width);
  FitText(const FitText&) = delete;
  FitText& operator=(const FitText&) = delete;
  operator std::string_view() const { return view_; }
  bool empty() const { return view_.empty(); }

 private:
  std::string mended_;
  std::string_view view_;
};

// One or more scratch lines built into a bounded buffer: every field is checked against the
// field limit and the whole line against its call's buffer.
class LineBuilder {
 public:
  LineBuilder(std::size_t capacity, std::string_view prefix);
  LineBuilder& Str(std::string_view text);
  LineBuilder& Num(double value);
  LineBuilder& Int(int value);
  LineBuilder& Chr(char c);
  // Ends the line (with or without the ';' after its last field) and appends it to `out`;
  // false when a value could not be written or the line does not fit.
  bool EndTo(std::string& out, bool lastSemicolon = true);
  // Ends the line the same way where it was built: the line with its line break, valid while
  // the builder is; empty when EndTo would give false.
  std::string_view End(bool lastSemicolon = true);

 private:
  void Field(std::string_view text);
  std::size_t capacity_;
  char line_[kFaceLine];
  std::size_t size_ = 0;
  bool ok_ = true;
};

struct DrawingState {
  double* x = nullptr;
  double* y = nullptr;
  double* z = nullptr;
  std::string scratchPath;  // as the caller gave it (8-bit)
  std::string folder;       // the scratch path cut at its last separator
  bool hasFolder = false;   // false: a bare file name, whose folder is the current folder
  char separator = '/';     // the separator the scratch path uses
  std::FILE* scratch = nullptr;
  bool scratchWriteFailed = false;
};

DrawingState& State();
bool IsOpen();

// Opens a drawing (Hlavicka): 1, or 0 after its message.
int OpenDrawing(const char* path, double* x, double* y, double* z);
// Appends complete lines to the scratch file: their byte count, or -1 when nothing was written.
int Emit(std::string_view lines);
// Closes the scratch file; false when some of its lines could not be written.
bool CloseScratch();

// The folder of a path: the text before its last '/' or '\' (empty for the root folder).
std::string FolderOf(std::string_view path);

namespace testing {
// Makes every scratch write from now on fail (true) or work again (false).
void FailScratchWrites(bool fail);
// Writes out what the scratch file's buffer holds, so that the file can be read while open.
void FlushScratch();
}  // namespace testing

}  // namespace dwg
