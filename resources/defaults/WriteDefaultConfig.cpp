// Writes the default configuration files "program.cfg", "profil.cfg" and "okna.cfg" into the
// program folder named by the argument, each only when that folder does not hold it yet. The build
// runs it, so that the program started from its build folder finds its settings at once, and a
// rebuild keeps the settings the user has saved since.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ConfigBlocks.h"
#include "platform/Files.h"

namespace {

bool WriteIfMissing(const std::filesystem::path& file, const void* block, std::size_t size) {
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) return true;
  if (platform::WriteFileAtomic(file.string(), block, size)) return true;
  std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  ProgramParams program;
  program.SetDefaults();
  program.ApplyChecks();
  DrawingParams drawing;
  drawing.SetDefaults();
  WindowState windows;
  windows.SetDefaults();
  const bool ok = WriteIfMissing(folder / "program.cfg", &program, sizeof program) &&
                  WriteIfMissing(folder / "profil.cfg", &drawing, sizeof drawing) &&
                  WriteIfMissing(folder / "okna.cfg", &windows, sizeof windows);
  return ok ? 0 : 1;
}
