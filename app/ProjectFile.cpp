#include "app/ProjectFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/NumberRanges.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Every number of a record that the program works with is finite. (Reserve fields are carried as
// they stand and not looked at.)
bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool NumbersOk(const SKLADBA_TRASA& r) { return Finite({r.station, r.terrain, r.htu, r.ut, r.y, r.x, r.z}); }
bool NumbersOk(const SKLADBA_SACHTA& r) {
  return Finite({r.station, r.outflowLevel, r.inflowLevel, r.beddingThickness, r.tankA, r.tankB, r.tankC, r.tankD,
                 r.tankE, r.tankF, r.tankG, r.tankH, r.tankI, r.tankWidth, r.tankJ, r.tankK, r.capacityFlow,
                 r.capacityVelocity, r.actualFlow, r.actualVelocity, r.roughness, r.connectionInflowLevel,
                 r.directionAngle, r.y, r.x, r.z});
}
bool NumbersOk(const SKLADBA_SOUBEH& r) {
  for (const auto& v : r.vertices)
    if (!Finite({v.station, v.level, v.extra[0], v.extra[1], v.extra[2]})) return false;
  return true;
}
bool NumbersOk(const SKLADBA_KATASTR& r) { return Finite({r.station}); }
bool NumbersOk(const SKLADBA_KRIZENI& r) { return Finite({r.station, r.y, r.x, r.z}); }
bool NumbersOk(const SKLADBA_CHRANICKA& r) { return Finite({r.station, r.length}); }
bool NumbersOk(const SKLADBA_KOTA_V& r) { return Finite({r.stationFrom, r.stationTo}); }
bool NumbersOk(const SKLADBA_POPIS& r) { return Finite({r.station}); }
bool NumbersOk(const SKLADBA_ZP_POVRCH& r) {
  return Finite({r.stationFrom, r.stationTo, r.thicknessStart, r.thicknessEnd, r.hatchAngle, r.hatchDensity});
}
bool NumbersOk(const SKLADBA_KOTA_S& r) { return Finite({r.station, r.upperLevel, r.lowerLevel}); }
bool NumbersOk(const SKLADBA_ZALOHA& r) {
  for (double v : r.values)
    if (!std::isfinite(v)) return false;
  return Finite({r.value0, r.value1});
}

template <class T>
bool ListNumbersOk(const ListRef<T>& list) {
  if (!list) return true;
  for (const auto& r : *list)
    if (!NumbersOk(r)) return false;
  return true;
}

// The object records, their scheme fields from the places of the last layout where it left
// them beside the records.
constexpr std::size_t kPlaceAt = offsetof(SKLADBA_SACHTA, schemeColumn);
constexpr std::size_t kPlaceEnd = offsetof(SKLADBA_SACHTA, schemeCell) + sizeof(SKLADBA_SACHTA::schemeCell);
static_assert(offsetof(SKLADBA_SACHTA, schemeRow) == kPlaceAt + offsetof(SchemePlace, row));
static_assert(offsetof(SKLADBA_SACHTA, schemeCell) == kPlaceAt + offsetof(SchemePlace, rect));
static_assert(kPlaceEnd - kPlaceAt == sizeof(SchemePlace));

void WritePoints(CArchive& ar, const SKLADBA_STOKY_SCHEMA& record) {
  const std::vector<SchemePlace>* places = CurrentSchemePlaces(record);
  if (!places) return WriteList(ar, *record.points);
  ar.WriteCount(places->size());
  for (std::size_t k = 0; k < places->size(); ++k) {
    const char* bytes = reinterpret_cast<const char*>(&(*record.points)[k]);
    ar.Write(bytes, kPlaceAt);
    ar.Write(&(*places)[k], sizeof(SchemePlace));
    ar.Write(bytes + kPlaceEnd, sizeof(SKLADBA_SACHTA) - kPlaceEnd);
  }
}

void WriteSubArrays(const SKLADBA_STOKY_SCHEMA& record, CArchive& ar) {
  record.ForEachList([&](const auto& list) {
    using List = typename std::decay_t<decltype(list)>::element_type;
    if constexpr (std::is_same_v<List, CArray<SKLADBA_SACHTA>>) {
      if (list) return WritePoints(ar, record);
    }
    if (list) WriteList(ar, *list);
    else WriteList(ar, List{});
  });
}

bool ReadSubArrays(SKLADBA_STOKY_SCHEMA& record, CArchive& ar) {
  if (!record.HasLists()) CZelvarApp::CreateSewerSubArrays(record);
  bool ok = true;
  record.ForEachList([&](auto& list) {
    using List = typename std::decay_t<decltype(list)>::element_type;
    if (!list) list = std::make_shared<List>();
    if (ok) ok = ReadList(ar, *list);
  });
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- messages

std::string ProjectErrorMessage(ProjectError error) {
  switch (error) {
    case ProjectError::None: return {};
    case ProjectError::BadVersion: return "Nekorektní formát souboru.";
    case ProjectError::NewerVersion:
      return "Tento soubor byl vytvořen novější verzí programu.\nProveďte aktualizaci..";
    case ProjectError::Truncated:
      return "Soubor je poškozený nebo neúplný: jeho data končí dříve, než udávají jeho záznamy.\n"
             "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
    case ProjectError::NonFiniteNumber:
      return "Soubor je poškozený: je v něm neplatné číslo (nekonečno nebo NaN).\n"
             "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
    case ProjectError::NoSewers:
      return "Soubor neobsahuje žádnou stoku.\n"
             "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
    case ProjectError::BadParentLink:
      return "Soubor je poškozený: stoka je v něm napojena na neexistující stoku nebo šachtu.\n"
             "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
    case ProjectError::ParentCycle:
      return "Soubor je poškozený: napojení stok v něm tvoří uzavřený kruh.\n"
             "Soubor nebyl otevřen, rozpracovaný projekt zůstal beze změny.";
  }
  return {};
}

// ---------------------------------------------------------------- images

namespace {
// A reserve block's numeric fields and text; its padding stays as it is.
void CopyReserve(SewerReserveBlock& d, const SewerReserveBlock& s) {
  std::memcpy(d.numeric, s.numeric, sizeof d.numeric);
  std::memcpy(d.text, s.text, sizeof d.text);
}

// The stored fields of a sewer in a zeroed image.
SKLADBA_STOKY_SCHEMA_64 StoredFields(const SKLADBA_STOKY_SCHEMA_64& s) {
  SKLADBA_STOKY_SCHEMA_64 image = ZeroRecord<SKLADBA_STOKY_SCHEMA_64>();
  image.drawing = s.drawing;
  image.heading = s.heading;
  CopyReserve(image.reserve1, s.reserve1);
  CopyNetworkFields(image, s);
  CopyReserve(image.reserve2, s.reserve2);
  return image;
}
}  // namespace

SKLADBA_STOKY_SCHEMA_64 MakeSewerImage(const SKLADBA_STOKY_SCHEMA& sewer) { return StoredFields(sewer); }

SKLADBA_STOKY_SCHEMA SewerFromImage(const SKLADBA_STOKY_SCHEMA_64& image) {
  SKLADBA_STOKY_SCHEMA s;
  s.image() = StoredFields(image);
  return s;
}

bool NumbersFinite(const SKLADBA_STOKY_SCHEMA& sewer) {
  bool ok = true;
  sewer.ForEachList([&](const auto& list) { ok = ok && ListNumbersOk(list); });
  return ok;
}

bool NumbersFinite(const ProgramParams& p) {
  return Finite({p.m_tallTextHeight, p.m_lowTextHeight, p.m_textWidthFactor, p.m_limitVelocity, p.m_text3dHeight,
                 p.m_shift3dX, p.m_shift3dY, p.m_shift3dZ, p.m_rotation3d});
}

// ---------------------------------------------------------------- checks

ProjectError CheckSewerLinks(const SewerArray& sewers) {
  const long count = static_cast<long>(sewers.size());
  for (long i = 0; i < count; ++i) {
    const auto& s = sewers[static_cast<std::size_t>(i)];
    if (s.parentSewer < -1 || s.parentSewer >= count || s.parentSewer == i) return ProjectError::BadParentLink;
    // A root's parent point is never used as an index; a child's must name a point of its parent
    // (or -1, which the tree services treat as no link).
    if (s.parentSewer >= 0) {
      const auto& parent = sewers[static_cast<std::size_t>(s.parentSewer)];
      const long points = parent.points ? static_cast<long>(parent.points->size()) : 0;
      if (s.parentPoint < -1 || s.parentPoint >= points) return ProjectError::BadParentLink;
    }
  }
  // Every walk upwards must reach a root within `count` steps.
  std::vector<signed char> state(static_cast<std::size_t>(count), 0);  // 0 unknown, 1 on the walk, 2 reaches a root
  for (long i = 0; i < count; ++i) {
    std::vector<long> walk;
    long k = i;
    while (k >= 0 && state[static_cast<std::size_t>(k)] == 0) {
      state[static_cast<std::size_t>(k)] = 1;
      walk.push_back(k);
      k = sewers[static_cast<std::size_t>(k)].parentSewer;
    }
    if (k >= 0 && state[static_cast<std::size_t>(k)] == 1) return ProjectError::ParentCycle;
    for (long w : walk) state[static_cast<std::size_t>(w)] = 2;
  }
  return ProjectError::None;
}

// ---------------------------------------------------------------- local settings

static_assert(offsetof(ProgramParams, m_schemeCellHeight) == 184);
static_assert(offsetof(ProgramParams, m_background) == 204);
static_assert(offsetof(ProgramParams, m_projectFolder) == 608);
static_assert(offsetof(ProgramParams, m_backupCopy) == 2160);
static_assert(offsetof(ProgramParams, m_autosaveMinutes) == 2164);
static_assert(offsetof(ProgramParams, m_bottomStepSmall) == 2168);
static_assert(offsetof(ProgramParams, m_bottomStepLarge) == 2172);
static_assert(offsetof(ProgramParams, m_singlePanel) == 2184);
static_assert(offsetof(ProgramParams, m_schemeNamesAtCursor) == 2188);
static_assert(offsetof(ProgramParams, m_checkSharedManholes) == 2196);
static_assert(offsetof(ProgramParams, m_limitVelocity) == 2200);
static_assert(offsetof(ProgramParams, m_schemeCellWidth) == 2212);
static_assert(offsetof(ProgramParams, m_schemeNoOptimisation) == 2216);
static_assert(offsetof(ProgramParams, m_legendFile) == 2248);
static_assert(offsetof(ProgramParams, m_text3dHeight) == 3792);
static_assert(offsetof(ProgramParams, m_pickTargetSize) == 3832);
static_assert(offsetof(ProgramParams, m_textOverlapMode) == 3848);

void KeepLocalProgramSettings(ProgramParams& p, const ProgramParams& local) {
  std::memcpy(p.m_projectFolder, local.m_projectFolder, sizeof p.m_projectFolder);
  std::memcpy(p.m_legendFile, local.m_legendFile, sizeof p.m_legendFile);
  p.m_background = local.m_background;
  p.m_backupCopy = local.m_backupCopy;
  p.m_autosaveMinutes = local.m_autosaveMinutes;
  p.m_bottomStepSmall = local.m_bottomStepSmall;
  p.m_bottomStepLarge = local.m_bottomStepLarge;
  p.m_singlePanel = local.m_singlePanel;
  p.m_schemeNamesAtCursor = local.m_schemeNamesAtCursor;
  p.m_checkSharedManholes = local.m_checkSharedManholes;
  p.m_limitVelocity = local.m_limitVelocity;
  p.m_schemeCellHeight = local.m_schemeCellHeight;
  p.m_schemeCellWidth = local.m_schemeCellWidth;
  p.m_schemeNoOptimisation = local.m_schemeNoOptimisation;
  p.m_pickTargetSize = local.m_pickTargetSize;
  p.m_text3dHeight = local.m_text3dHeight;
}

// ---------------------------------------------------------------- read-only attribute

namespace {
// The files this instance holds, by file (device and inode): the write permissions the lock took
// away, to be given back as they were when the lock is released, and the descriptor that holds
// the file's lock for as long as this instance holds the file.
struct HeldFile {
  mode_t takenWriteBits = 0;
  int lockFd = -1;
};
using FileKey = std::pair<dev_t, ino_t>;
std::map<FileKey, HeldFile>& HeldFiles() {
  static std::map<FileKey, HeldFile> held;
  return held;
}
bool KeyOf(const std::string& path, FileKey& key, mode_t* mode = nullptr) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  key = {st.st_dev, st.st_ino};
  if (mode) *mode = st.st_mode & 07777;
  return true;
}
const HeldFile* HeldHere(const std::string& path) {
  FileKey key;
  if (!KeyOf(path, key)) return nullptr;
  const auto it = HeldFiles().find(key);
  return it != HeldFiles().end() && it->second.lockFd >= 0 ? &it->second : nullptr;
}
}  // namespace

bool IsFileReadOnly(const std::string& path) {
  return platform::IsReadOnlyFile(path) || (!HeldHere(path) && platform::IsLockedByOpenFile(path));
}

bool HoldsFileLock(const std::string& path) { return HeldHere(path) != nullptr; }

bool SetFileReadOnly(const std::string& path, bool readOnly) {
  FileKey key;
  mode_t mode = 0;
  if (!KeyOf(path, key, &mode)) return false;
  constexpr mode_t kWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  auto& held = HeldFiles();
  if (readOnly) {
    // The lock of the open file first (it fails while another instance holds the file), then
    // the permissions.
    HeldFile& file = held[key];
    const bool opened = file.lockFd < 0;
    if (opened && (file.lockFd = platform::OpenLocked(path)) < 0) {
      held.erase(key);
      return false;
    }
    if (mode & kWrite) file.takenWriteBits = mode & kWrite;
    if (::chmod(path.c_str(), mode & ~kWrite) == 0) return true;
    if (opened) {
      ::close(file.lockFd);
      held.erase(key);
    }
    return false;
  }
  // The permissions the lock took, or the owner's when another instance locked the file.
  const auto it = held.find(key);
  mode |= it != held.end() && it->second.takenWriteBits ? it->second.takenWriteBits : S_IWUSR;
  if (it != held.end()) {
    if (it->second.lockFd >= 0) ::close(it->second.lockFd);
    held.erase(it);
  }
  return ::chmod(path.c_str(), mode) == 0;
}

platform::WriteResult WriteHeldFile(const std::string& path, const platform::FileContents& contents) {
  FileKey before;
  if (!KeyOf(path, before) || !HeldHere(path)) return platform::WriteFileSafely(path, contents);
  int fd = -1;
  const platform::WriteResult written = platform::WriteFileKeepingLock(path, contents, fd);
  if (written != platform::WriteResult::Written) return written;
  // The new file is the one held now: the old one's lock goes with it.
  auto& held = HeldFiles();
  HeldFile file = held[before];
  held.erase(before);
  if (file.lockFd >= 0) ::close(file.lockFd);
  file.lockFd = fd;
  FileKey after;
  if (KeyOf(path, after)) held[after] = file;
  else ::close(fd);
  return written;
}

// ---------------------------------------------------------------- the sewers

bool CZelvarApp::SerializeSewerSubArrays(SKLADBA_STOKY_SCHEMA& record, CArchive& ar) {
  if (ar.IsStoring()) {
    WriteSubArrays(record, ar);
    return true;
  }
  return ReadSubArrays(record, ar);
}

void CZelvarDoc::WriteSewers(CArchive& ar, const SewerArray& sewers) {
  std::size_t size = 10 + sewers.size() * (sizeof(SKLADBA_STOKY_SCHEMA_64) + sizeof(DrawingParams) + sizeof(SewerHeading));
  for (const auto& s : sewers)
    s.ForEachList([&](const auto& list) { size += 14 + (list ? list->size() * sizeof(list->front()) : 0); });
  ar.Reserve(size);
  std::vector<SKLADBA_STOKY_SCHEMA_64> images;
  images.reserve(sewers.size());
  for (const auto& s : sewers) images.push_back(MakeSewerImage(s));
  WriteList(ar, images);
  for (const auto& s : sewers) {
    WriteSubArrays(s, ar);
    ar.Write(&s.drawing, sizeof s.drawing);
    ar.Write(&s.heading, sizeof s.heading);
  }
}

bool CZelvarDoc::ReadSewers(int32_t version, CArchive& ar, SewerArray& out, ProjectError* why) {
  (void)version;  // versions 1 and 2 share the layout
  if (why) *why = ProjectError::Truncated;
  std::vector<SKLADBA_STOKY_SCHEMA_64> images;
  if (!ReadList(ar, images)) return false;
  SewerArray sewers;
  sewers.reserve(images.size());
  for (const auto& image : images) sewers.push_back(SewerFromImage(image));
  images.clear();
  images.shrink_to_fit();
  bool finite = true;
  for (auto& s : sewers) {
    CZelvarApp::CreateSewerSubArrays(s);
    s.drawing = theApp.m_drawingDefaults;
    std::memset(static_cast<void*>(&s.heading), 0, sizeof s.heading);
    s.heading.tallFont[0] = 1;
    s.heading.x = theApp.m_programParams.m_headingDefaultX;
    s.heading.y = theApp.m_programParams.m_headingDefaultY;
    if (!ReadSubArrays(s, ar)) return false;
    if (!ar.Read(&s.drawing, sizeof s.drawing)) return false;
    if (!ar.Read(&s.heading, sizeof s.heading)) return false;
    // Checked and repaired while its lists are in the cache; a file that is also cut short is
    // refused as cut short.
    finite = finite && NumbersFinite(s);
    for (auto& point : *s.points)
      if (!ranges::kPipeWall.Holds(point.pipeWall)) point.pipeWall = 0;
  }
  if (!finite) {
    if (why) *why = ProjectError::NonFiniteNumber;
    ar.SetFailed();
    return false;
  }
  if (why) *why = ProjectError::None;
  out.swap(sewers);
  return true;
}

// ---------------------------------------------------------------- the whole file

ProjectError ReadProjectFile(CArchive& ar, ProjectContents& out) {
  int32_t version = 0;
  if (!ar.ReadInt32(version)) return ProjectError::Truncated;
  if (version < 1 || version > 10) return ProjectError::BadVersion;
  if (version > CZelvarDoc::kVersion) return ProjectError::NewerVersion;
  SewerArray sewers;
  ProjectError why = ProjectError::None;
  if (!CZelvarDoc::ReadSewers(version, ar, sewers, &why)) return why;
  ProgramParams params;
  if (!ar.Read(&params, sizeof params)) return ProjectError::Truncated;
  // Bytes after the data are not the project's: they are left unread. A text that fills its
  // field (no zero in it) is read as the whole field wherever texts are read.
  if (!NumbersFinite(params)) return ProjectError::NonFiniteNumber;
  if (sewers.empty()) return ProjectError::NoSewers;
  if (const ProjectError links = CheckSewerLinks(sewers); links != ProjectError::None) return links;
  out.version = version;
  out.sewers.swap(sewers);
  out.programParams = params;
  return ProjectError::None;
}

void WriteProjectFile(CArchive& ar, const SewerArray& sewers, const ProgramParams& params) {
  ar.WriteInt32(CZelvarDoc::kVersion);
  CZelvarDoc::WriteSewers(ar, sewers);
  ar.Write(&params, sizeof params);
}
