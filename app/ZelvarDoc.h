// The document: owns no model data (the sewers live in theApp.m_sewers). It reads and writes
// the project file, resets the model for a new project, keeps the undo ring of ten whole-model
// snapshots and the file paths, and broadcasts refreshes to every registered window.
//
// Headless use by the windows: New(), Open(path), Save(path), SaveModified(); the undo and redo
// commands OnButtonZpet / OnButtonVpred with their enabling OnUpdateButtonZpet / ...Vpred.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "app/Model.h"

namespace platform { class Window; }
class CArchive;
enum class ProjectError : int;
struct ProjectContents;

class CZelvarDoc {
 public:
  static constexpr int kUndoSlots = 10;
  // Format version this program writes.
  static constexpr int32_t kVersion = 2;

  CZelvarDoc();
  ~CZelvarDoc();
  CZelvarDoc(const CZelvarDoc&) = delete;
  CZelvarDoc& operator=(const CZelvarDoc&) = delete;

  // ---- the framework's document state
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true) { m_modified = modified; }
  const std::string& GetPathName() const { return m_pathName; }
  void SetPathName(const std::string& path) { m_pathName = path; }
  // The file name of the path, or "Bez názvu" for a project never saved.
  std::string GetTitle() const;

  // ---- new, open, save
  // A new project with one default sewer. Always succeeds.
  bool OnNewDocument();
  // Reads the project file at `path`. A file that cannot be read, of another version or
  // damaged is refused with a message and the current project stays as it was.
  bool OnOpenDocument(const std::string& path);
  // Writes the project to `path` through a temporary file beside it that replaces the target
  // only when complete; a failure is reported and leaves the previous file whole.
  bool OnSaveDocument(const std::string& path);
  // The project file at `path` read and checked as opening it reads it, for a command that takes
  // data from another project: a file that cannot be read, of another version or damaged is
  // refused with Open's message (false). `out` is filled only on success; the open project is
  // not touched.
  static bool ReadProject(const std::string& path, ProjectContents& out);
  bool New() { return OnNewDocument(); }
  bool Open(const std::string& path) { return OnOpenDocument(path); }
  bool Save(const std::string& path) { return OnSaveDocument(path); }
  // The framework's question before the project is replaced or the program ends: a modified
  // project asks "Uložit změny do ...?" (Yes saves, asking for a file name when it has none; No
  // discards; Cancel stops). True when the caller may go on.
  bool SaveModified();
  // Save to `path`, or, when it is empty, to a file chosen in a save dialog. False when
  // cancelled or failed.
  bool DoSave(const std::string& path);

  // Writes (storing archive) or reads (loading archive) the whole project. Reading checks the
  // whole file before anything of the current project is touched; false (after its message)
  // when the file is refused.
  bool Serialize(CArchive& ar);
  // Items 2 and 3 of the file: the sewer images, then per sewer its fourteen lists and its
  // drawing and heading blocks.
  static void WriteSewers(CArchive& ar, const SewerArray& sewers);
  // Reads items 2 and 3 into `sewers` (replacing them only on success). False when the data
  // end early, a count is larger than the file or a text lacks its terminating zero; `why`
  // then tells which.
  static bool ReadSewers(int32_t version, CArchive& ar, SewerArray& sewers, ProjectError* why = nullptr);

  // Empties the model and the undo ring; every slot then holds one default sewer.
  void ResetDocument();
  // The sewer of a new project: two manholes "?" at stations 0 and 10, selected, named "?".
  static SKLADBA_STOKY_SCHEMA MakeDefaultSewer();

  // ---- deep copies
  // Copies drawing and heading blocks, the fourteen lists element by element and reserve
  // block 1; `destination` must hold lists of its own.
  static void CopySewer(SKLADBA_STOKY_SCHEMA& destination, const SKLADBA_STOKY_SCHEMA& source);
  // Replaces `destination` with an independent copy of `source` (no list shared).
  static void CopyModel(SewerArray& destination, const SewerArray& source);

  // ---- undo, redo and refresh
  // The document's commands: "Zpět" (undo) and "Vpřed" (redo).
  static constexpr std::uintptr_t kCommandUndo = 32804;  // ID_BUTTON_ZPET
  static constexpr std::uintptr_t kCommandRedo = 32805;  // ID_BUTTON_VPRED
  // Runs one of the document's commands; false for a command that is not the document's.
  bool OnCommand(std::uintptr_t id);
  // Whether one of the document's commands is enabled; false for other commands.
  bool IsCommandEnabled(std::uintptr_t id) const;
  // After a change has been written into the model: the model becomes the newest snapshot.
  void SaveUndoStep();
  // The newest snapshot becomes the model as it is now: for an edit that goes on with the change
  // the newest undo step took (a run of small steps is one undo step). Only for the edit that
  // took that step, while UndoSerial is still what it was after it (no other step, undo or redo
  // came between).
  void AmendUndoStep();
  // Changes with every undo step, undo, redo and reset of the ring.
  std::uint64_t UndoSerial() const { return m_undoSerial; }
  void OnButtonZpet();                         // undo
  void OnButtonVpred();                        // redo
  bool OnUpdateButtonZpet() const { return m_undoCount > 0; }
  bool OnUpdateButtonVpred() const { return m_redoCount > 0; }
  // Renews the panel captions, tells the profile view to rebuild and every registered panel
  // and dialog but the sender to re-read the selected sewer. All sends are synchronous.
  static void RefreshAllPanels(platform::Window* sender = nullptr);
  // What every edit does after it wrote its change into the model: the undo step of the
  // program's document (which marks the project modified) and the refresh of every window but
  // the sender.
  static void ModelChanged(platform::Window* sender = nullptr);

  // Bytes held by the undo ring (records of every list once, however many slots share it).
  std::size_t UndoRingBytes() const;

  // ---- state (read by the windows and the tests)
  std::array<SewerArray, kUndoSlots> m_undoSlots;  // slot 0 newest, slot 9 oldest
  int m_redoCount = 0;
  int m_undoCount = 0;
  int m_undoPos = 0;                           // the slot the model now equals
  // The oldest slot that holds a state of this project: undo goes no further back. 0 after a
  // new project or an opened file (nothing older than either); each step adds one, up to 9.
  int m_undoFloor = 0;
  std::uint64_t m_undoSerial = 0;
  std::string m_previousPath;                  // project opened before the last load
  std::string m_currentPath;                   // project read last
  int32_t m_versionRead = kVersion;
  int32_t m_versionWritten = kVersion;

 private:
  bool LoadFromArchive(CArchive& ar);
  // Reads and checks a whole project file; false after the message when it is refused.
  static bool ReadChecked(CArchive& ar, ProjectContents& out);
  // A project read and checked becomes the open project, read from `path`.
  void TakeProject(ProjectContents& file, const std::string& path);
  void AfterRead(const std::string& path);
  void RestoreSlot(int slot);

  bool m_modified = false;
  std::string m_pathName;
};
