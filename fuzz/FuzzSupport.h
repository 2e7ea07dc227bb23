// What the fuzz targets share: a host that answers every question quietly, a clean application
// object as the program has it after start-up (defaults, layers, a legend), a temporary folder,
// and the way a target reports a broken promise (an abort, which the fuzzer and the replay
// driver both catch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Installs (once) a host that answers every message box with its first button, cancels every
// dialog and keeps its settings in memory.
void InstallQuietHost();

// The application object as after start-up, with an empty model.
void ResetApplication();

// The profile of every sewer of the model (up to `maxSewers` of them) rebuilt, sized for the
// screen and drawn into the drawing library's recorder, as selecting each sewer and exporting
// its drawing does.
void RebuildEveryProfile(int maxSewers);

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);

// A promise of the program that an input broke: says which and aborts.
[[noreturn]] void Broken(const char* promise);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
