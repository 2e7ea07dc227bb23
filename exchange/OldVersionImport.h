// The imports of the older project versions, as the scheme window's commands "Import zvr2",
// "Import zvr3" and "Import zvr4" run them.
//
// A version-2 or version-3 file holds one sewer: it fills the selected sewer (which must be
// empty or the user agrees to overwrite it), and the sewers the old file names as joined to it,
// and each of its house connections, become short sewers of their own. A version-4 file holds a
// whole network, which replaces the open project (after the project's own save question).
//
// Every import reads and checks the whole file first; a file that cannot be read is refused with
// a message naming it and the open project stays as it was. The model changes only once every
// question has been answered, in one undo step. The imported project has no file name of its
// own: Save asks for one, so that neither the old file nor a project beside it is overwritten.
#pragma once

#include <functional>
#include <string>

#include "platform/Commands.h"

class COldVersionImport {
 public:
  // The last file chosen by each import; each import's file dialog starts there.
  std::string m_zvr2Path, m_zvr3Path, m_zvr4Path;
  // Shows or hides the wait cursor of the window running the import (none: nothing shown).
  std::function<void(bool on)> m_setWaitCursor;

  void OnButtonImportZvr2() { ImportSewer(2); }
  void OnButtonImportZvr3() { ImportSewer(3); }
  void OnButtonImportZvr4() { ImportNetwork(); }
  // The import of the given version (2, 3 or 4; anything else does nothing).
  void OnImportOldVersion(int version);

  // Before a sewer is overwritten: true at once for a sewer with no route points and fewer than
  // 3 objects, else the user's answer. False without a selected sewer.
  static bool ConfirmOverwriteSewer();
  // Before the network is replaced: true at once when the sewers hold 2 points or fewer in all,
  // else the user's answer.
  static bool ConfirmOverwriteFile();

 private:
  // The file dialog of a version, starting from its remembered path; false when cancelled.
  bool ChooseFile(int version, std::string& path);
  // The file's bytes, or false after the message naming it.
  bool ReadFile(const std::string& path, std::string& bytes);
  void ImportSewer(int version);
  void ImportNetwork();
};

// The application menu's "Import *.zvr2 ..." to "Import *.zvr4 ...": a new project (after the
// open one's save question; Cancel ends the command), then the scheme window's import of that
// version. A scheme window that was closed is opened by `openScheme` for the import and closed
// again afterwards.
void ImportOldVersionIntoNewProject(int version, const std::function<void()>& openScheme);

// The three import commands with their enabling rule, added to the scheme view's commands.
void AddOldVersionCommands(platform::CommandMap& commands, COldVersionImport& import);
