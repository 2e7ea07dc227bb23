// ZavriCRT: closes the drawing and writes the scratch file as a release-12 DWG file, with the
// header image, text style, line types, viewport and checksum tables of the five template files
// in the drawing folder.
#pragma once

#include <cstdint>
#include <string>

namespace dwg {

// Names of the template files, in the order they are read, and their sizes.
inline constexpr const char* kChecksumTemplate = "KOTYSTYL.INI";
inline constexpr const char* kHeaderTemplate = "HLAVICKA.INI";
inline constexpr const char* kStyleTemplate = "TEXTSTYL.INI";
inline constexpr const char* kLineTypeTemplate = "LINETYPE.INI";
inline constexpr const char* kViewportTemplate = "VYREZY.INI";
inline constexpr std::size_t kChecksumTemplateSize = 512;
inline constexpr std::size_t kHeaderSize = 1725;
inline constexpr std::size_t kStyleRecordSize = 196;
inline constexpr std::size_t kLineTypeTableSize = 1719;
inline constexpr std::size_t kViewportRecordSize = 253;

// Closes the drawing and writes the DWG file to `target` (an empty target: a time-stamped name in
// the drawing folder, written back into the buffer). 1, or 0 after a message.
int CloseAndWrite(char* target);

// "%02d%02d%02d%02d%02d%02d.dwg" of the local date and time (four-digit year).
std::string MakeTimestampDwgName();

namespace testing {
// Makes the DWG output fail once this many bytes have been written (-1: never).
void FailOutputAfter(long long bytes);
}  // namespace testing

}  // namespace dwg
