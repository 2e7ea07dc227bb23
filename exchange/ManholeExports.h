// The manhole-assembly files that the web applications for designing manhole assemblies read:
// ".sachty5" for concrete manholes and ".sachty" for the plastic manholes of Pelvar. For every
// exported manhole a block of header lines in square brackets, each followed by its value line:
// terrain and cover levels, the outflow pipe, the inflow pipes, sump depth and diameter. The
// files are UTF-16 little-endian with a byte-order mark and CR LF line ends; numbers are written
// with a decimal point under any locale.
//
// The exports read the model and change nothing in it; they keep only the path of the last
// export, which both formats and all their commands share.
#pragma once

#include <string>

enum class ManholeFileFormat {
  Concrete,  // ".sachty5": manhole types 0 and 2, every inflow, wall thickness and slopes
  Pelvar,    // ".sachty": manhole types 0 and 5, at most five inflows, DN outside the wall
};

// The whole file for the network of theApp (its text, starting with U+FEFF).
std::u16string ManholeFileText(ManholeFileFormat format);

// Writes the file; a file that cannot be written is reported ("Nemohu zapisovat do ...") and false.
bool ExportManholes(ManholeFileFormat format, const std::string& path);

// The commands: the scheme window's "Export .sachty" (the format by the chosen name) and the two
// buttons of the dialog "Sestavy šachet". Each asks for the file, starting from the last export;
// Cancel writes nothing.
void OnButtonExportSachet();
void OnExportSachty5();
void OnExportSachty();

// The path of the last export (empty at start).
std::string& ManholeExportPath();

// The web applications behind the links of the dialog "Sestavy šachet" (settings "Odkazy/..."
// may name others): concrete manhole assemblies, Pelvar's plastic manholes, the price list.
struct ManholeAssemblyLinks {
  std::string concrete, pelvar, prices;
};
ManholeAssemblyLinks ManholeAssemblyAddresses();
