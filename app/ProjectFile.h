// The project file ".zvr5", read and written through CArchive, in this order:
//   int32 version (2);
//   list of sewer images (SKLADBA_STOKY_SCHEMA_64, 3168 bytes each);
//   per sewer: its fourteen lists (count + raw records), its 552-byte drawing block and its
//   1368-byte heading block (the copies that count; those inside the image are ignored);
//   the 4240-byte program parameter block.
// No magic number, no checksum, no trailer; bytes after the program parameter block are not read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/Archive.h"
#include "app/ConfigBlocks.h"
#include "app/Model.h"
#include "platform/SafeFile.h"

// Why a project file was refused.
enum class ProjectError : int {
  None,
  BadVersion,        // version outside 1..10
  NewerVersion,      // written by a newer program (3..10)
  Truncated,         // the data end early, or a count asks for more than the file holds
  NonFiniteNumber,   // a number that is infinite or not a number
  NoSewers,          // a project holds at least one sewer
  BadParentLink,     // a parent sewer or parent point that does not exist
  ParentCycle,       // parent links that run in a circle
};

// The message shown when a file is refused (Czech).
std::string ProjectErrorMessage(ProjectError error);

// The whole content of a project file.
struct ProjectContents {
  int32_t version = 0;
  SewerArray sewers;
  ProgramParams programParams{};
};

// Reads and checks a whole project file; `out` is filled only on success.
ProjectError ReadProjectFile(CArchive& ar, ProjectContents& out);
// Writes a whole project file with the format version of this program.
void WriteProjectFile(CArchive& ar, const SewerArray& sewers, const ProgramParams& params);

// The stored image of a sewer: a zeroed image with the stored fields copied in (list
// references and padding stay zero).
SKLADBA_STOKY_SCHEMA_64 MakeSewerImage(const SKLADBA_STOKY_SCHEMA& sewer);
// A zeroed record receives the stored fields of an image (no lists).
SKLADBA_STOKY_SCHEMA SewerFromImage(const SKLADBA_STOKY_SCHEMA_64& image);

// Every number of the sewer's lists, respectively of the program block, that the program works
// with is finite (reserve fields are carried as they stand).
bool NumbersFinite(const SKLADBA_STOKY_SCHEMA& sewer);
bool NumbersFinite(const ProgramParams& params);

// Parent links: each parent sewer is -1 or an existing sewer other than the sewer itself, whose
// points include the parent point (-1 allowed); following them from any sewer ends at a root.
ProjectError CheckSewerLinks(const SewerArray& sewers);

// The settings of the program parameter block that stay this computer's own when a project
// is read: `fromFile` gets them back from `local`.
void KeepLocalProgramSettings(ProgramParams& fromFile, const ProgramParams& local);

// The lock of a project file that is used exclusively: no write permission for anybody (which
// every machine sharing the folder sees), and, while this instance holds the file, a lock of the
// open file (which no other instance on this machine can take). IsFileReadOnly: the file has no
// write permission, or another open file holds its lock. Setting takes the lock of the open file
// (false, with nothing changed, while another instance holds it) and removes every write
// permission; clearing lets the lock go and gives back the permissions that setting took (the
// owner's when this program did not set them).
bool IsFileReadOnly(const std::string& path);
bool SetFileReadOnly(const std::string& path, bool readOnly);
// This instance holds the file's lock.
bool HoldsFileLock(const std::string& path);
// Writes a project file the safe way; a file this instance holds is replaced by a new file that
// has the lock's permissions and is locked before it takes the old one's place, so that the
// file never looks free while its holder saves.
platform::WriteResult WriteHeldFile(const std::string& path, const platform::FileContents& contents);
