// What the program asks of its surroundings: message boxes and questions, file and folder
// dialogs, the settings store, the user's folders. The program installs the Qt host at start;
// the tests install a scripted one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Buttons and icons of a message box, combined with '|'.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_BUTTONS_MASK = 0xF,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_ICON_MASK = 0xF0,
  MB_DEFBUTTON2 = 0x100,
};

// Answers of a message box.
enum : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

// A file dialog: filters in the form "Zelvar (*.zvr5)|*.zvr5|Všechny soubory (*.*)|*.*||".
struct FileDialogRequest {
  bool open = true;                 // open (true) or save (false)
  std::string title;                // caption; empty: the host's own
  std::string filter;
  std::string defaultExtension;     // without the dot, added to a name typed without one
  std::string initialPath;          // a folder, or a full file path to propose
  bool overwritePrompt = true;      // save: ask before replacing an existing file
};

// A text field that a file dialog to open a file carries under its list of files: a frame with
// its caption around a label, the edit and the unit after it.
struct FileDialogField {
  std::string frame;
  std::string label;
  std::string unit;
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows a message box; caption empty means the program's name. Returns IDOK, IDYES, ...
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // A file dialog; nothing when cancelled.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  // A file dialog to open a file that carries `field`: the edit shows `text` and, when a file is
  // chosen, gives back what was typed into it. Nothing (and `text` as it was) when cancelled. A
  // host that cannot show the field asks for the file alone.
  virtual std::optional<std::string> FileDialogWithField(const FileDialogRequest& request, const FileDialogField& field,
                                                         std::string& text) {
    (void)field;
    (void)text;
    return FileDialog(request);
  }
  // Several files to open; empty when cancelled.
  virtual std::vector<std::string> FileDialogMulti(const FileDialogRequest& request) = 0;
  // A folder chooser; nothing when cancelled.
  virtual std::optional<std::string> BrowseFolder(const std::string& title, const std::string& initial) = 0;

  // A TrueType face chosen by its name only (no style, no size); nothing when cancelled.
  virtual std::optional<std::string> ChooseFontFace(const std::string& current) { return std::nullopt; }

  // The user's Documents folder.
  virtual std::string DocumentsFolder() = 0;

  // The settings store in place of the registry (organisation "Morvek", application "zelvar").
  // Keys are paths such as "Darsen_8/Cesta".
  virtual std::optional<std::string> ReadSetting(const std::string& key) = 0;
  virtual void WriteSetting(const std::string& key, const std::string& value) = 0;
};

// The installed host. Without one, messages go to standard error and every question is
// answered with its first button.
Host& host();
void SetHost(Host* h);
// The host installed by SetHost, or null.
Host* InstalledHost();

// Shorthands.
int MessageBox(const std::string& text, const std::string& caption = {}, unsigned flags = MB_OK);
inline int AfxMessageBox(const std::string& text, unsigned flags = MB_OK) { return MessageBox(text, {}, flags); }

// The folder of the running program's executable, without a trailing separator. Tests may
// point it elsewhere.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

// This user's own writable folder for the program's working files: $XDG_CACHE_HOME/zelvar, else
// ~/.cache/zelvar (made, readable by the user only, when missing). Empty when none can be made.
// Tests may point it elsewhere.
std::string UserWorkFolder();
void SetUserWorkFolder(const std::string& folder);

// This user's own writable folder for the data the user keeps between sessions (the sets a
// dialog saves): $XDG_DATA_HOME/zelvar, else ~/.local/share/zelvar (made, readable by the user
// only, when missing). Empty when none can be made. Tests may point it elsewhere.
std::string UserDataFolder();
void SetUserDataFolder(const std::string& folder);

// Joins a folder and a name with one '/'.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace platform
