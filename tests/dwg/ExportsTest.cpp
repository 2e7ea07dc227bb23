// The shared library as the program loads it: by full path, every export bound by name, and
// nothing else exported.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "DwgTestSupport.h"
#include "dwg/DwgApi.h"

namespace fs = std::filesystem;

namespace {

// Checks the built libdwg64.so from outside. One test reads its ELF symbol table straight from the
// bytes and compares the names with DWG_EXPORT_LIST. The other loads it, looks up that same list
// and draws one line through the pointers it got, from the scratch file to a DWG that ReadDwg then
// inspects.
std::string LibraryPath() { return (fs::path(dwgtest::ProgramFolder()) / "libdwg64.so").string(); }

const std::set<std::string>& ExportNames() {
  static const std::set<std::string> names = {
#define DWG_NAME(n) #n,
      DWG_EXPORT_LIST(DWG_NAME)
#undef DWG_NAME
  };
  return names;
}

// The defined global symbols of a shared library's dynamic symbol table.
std::set<std::string> DynamicSymbols(const std::string& path) {
  const std::string b = testing_support::ReadFileBytes(path);
  std::set<std::string> out;
  // Too few bytes for an ELF header give an empty set, which cannot equal the export list.
  if (b.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, b.data(), sizeof eh);
  std::vector<Elf64_Shdr> sh(eh.e_shnum);
  for (int i = 0; i < eh.e_shnum; ++i) std::memcpy(&sh[i], b.data() + eh.e_shoff + i * eh.e_shentsize, sizeof(Elf64_Shdr));
  for (const Elf64_Shdr& s : sh) {
    if (s.sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol table, sh_link is the index of the string section that st_name counts
    // into.
    const Elf64_Shdr& strtab = sh[s.sh_link];
    for (std::size_t k = 0; k < s.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, b.data() + s.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
      const int bind = ELF64_ST_BIND(sym.st_info);
      // Undefined entries are imports. Weak symbols count as exported, so an inline or template
      // function that leaks out shows up as an extra name.
      if (sym.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      out.insert(b.data() + strtab.sh_offset + sym.st_name);
    }
  }
  return out;
}

TEST(SharedLibrary, ExportsExactlyItsInterface) {
  // The comparison below follows the list wherever it goes; the fixed count makes a change to the
  // list itself show.
  EXPECT_EQ(ExportNames().size(), 47u);  // 46 drawing calls and the warning handler
  EXPECT_EQ(DynamicSymbols(LibraryPath()), ExportNames());
}

std::vector<std::string> g_soWarnings;
void SoWarning(const char* text, const char* caption) { g_soWarnings.push_back(std::string(caption) + ": " + text); }

TEST(SharedLibrary, IsBoundByNameAndDrawsADrawing) {
  void* lib = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const std::string& name : ExportNames()) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
  auto setHandler = reinterpret_cast<DwgFn_DwgSetWarningHandler>(dlsym(lib, "DwgSetWarningHandler"));
  auto hlavicka = reinterpret_cast<DwgFn_Hlavicka>(dlsym(lib, "Hlavicka"));
  auto usecka = reinterpret_cast<DwgFn_Usecka>(dlsym(lib, "Usecka"));
  auto zavri = reinterpret_cast<DwgFn_ZavriCRT>(dlsym(lib, "ZavriCRT"));
  ASSERT_TRUE(setHandler && hlavicka && usecka && zavri);
  setHandler(&SoWarning);
  dwgtest::Drawing d;
  double x[80] = {0, 10}, y[80] = {0, 5}, z[80] = {};
  ASSERT_EQ(hlavicka(d.ScratchPath().c_str(), x, y, z), 1);
  usecka("0", 2);
  char target[520];
  std::snprintf(target, sizeof target, "%s", d.Path("so.dwg").c_str());
  EXPECT_EQ(zavri(target), 1);
  EXPECT_EQ(d.Lines(), std::vector<std::string>{"usecka;0;0.000000;0.000000;10.000000;5.000000;"});
  const auto f = dwgtest::ReadDwg(d.Bytes("so.dwg"));
  EXPECT_TRUE(f.problems.empty()) << dwgtest::Problems(f);
  dwgtest::CollectForLibreDwg(d.Path("so.dwg"), d.ScratchPath());
  // Its warnings reach the registered handler with their caption.
  EXPECT_EQ(hlavicka((d.folder() + "/chybi/trx_5.crt").c_str(), x, y, z), 0);
  // The whole vector is compared, so this also proves that the drawing above raised no warning.
  EXPECT_EQ(g_soWarnings, std::vector<std::string>{"Varování: CRT nejde otevřít pro zápis"});
  // The handler must be reset before dlclose, because the pointer to the setter is dead
  // afterwards.
  setHandler(nullptr);
  dlclose(lib);
}

}  // namespace
