// Exclusive use of the open project file. The lock is the file's write permissions: cleared while
// this instance holds the file, given back as they were when it lets the file go; beside them
// the holder keeps a lock of the open file, so that no other instance on this machine can take
// the file even while it saves. Another instance (on any machine sharing the folder) that opens a
// locked file is warned after loading; it can save only after the emergency takeover, which a
// running holder on this machine refuses.
#include "app/Messages.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Host.h"

namespace {

std::string DocumentPath() { return theApp.m_pDocument ? theApp.m_pDocument->GetPathName() : std::string(); }

}  // namespace

bool CZelvarApp::ExclusivityOn() {
  const std::string path = DocumentPath();
  if (path.empty()) return true;
  if (!platform::FileExists(path)) {
    platform::AfxMessageBox("Nenalezl jsem soubor dokumentu,\nnelze zapnout exkluzivitu.");
    return false;
  }
  // A file another user holds stays theirs. Any other file this instance takes, so that its own
  // saves go on while the others are kept out.
  if (IsFileReadOnly(path) && !m_holdsExclusivity) return true;
  if (!SetFileReadOnly(path, true)) {
    platform::AfxMessageBox("Nepovedlo se zapnout atribut POUZE PRO ČTENÍ,\nnelze zapnout exkluzivitu.");
    return false;
  }
  m_holdsExclusivity = 1;
  return true;
}

bool CZelvarApp::ExclusivityOff() {
  const std::string path = DocumentPath();
  if (path.empty()) return true;
  if (!platform::FileExists(path)) {
    platform::AfxMessageBox("Nenalezl jsem soubor dokumentu,\nnelze vypnout exkluzivitu.");
    return false;
  }
  // Another user's lock is left alone: only the emergency command, after its question, takes it.
  if ((m_holdsExclusivity || !IsFileReadOnly(path)) && !SetFileReadOnly(path, false)) {
    platform::AfxMessageBox("Nepovedlo se vypnout atribut POUZE PRO ČTENÍ,\nnelze vypnout exkluzivitu.");
    return false;
  }
  m_holdsExclusivity = 0;
  return true;
}

void CZelvarApp::ReleaseExclusivityForSave() {
  const std::string path = DocumentPath();
  if (path.empty() || !m_windowState.m_exclusiveMode || !m_holdsExclusivity) return;
  SetFileReadOnly(path, false);
}

void CZelvarApp::ReapplyExclusivity() {
  const std::string path = DocumentPath();
  if (path.empty()) return;
  // The file saved is the one the next open lets go (after a Save As the new one).
  m_pDocument->m_previousPath = m_pDocument->m_currentPath = path;
  if (!m_windowState.m_exclusiveMode || !platform::FileExists(path)) return;
  HoldFileIfFree(path);
}

void CZelvarApp::HoldFileIfFree(const std::string& path) {
  if (m_holdsExclusivity) {
    SetFileReadOnly(path, true);
    return;
  }
  // Taken only when nobody holds it: neither its permissions nor another instance's lock.
  m_holdsExclusivity = !IsFileReadOnly(path) && SetFileReadOnly(path, true) ? 1 : 0;
}

void CZelvarApp::EmergencyExclusivity() {
  const std::string path = DocumentPath();
  if (path.empty()) return;
  WithPanelsHidden([&] {
    const bool on = m_windowState.m_exclusiveMode != 0;
    const int answer =
        on ? platform::MessageBox("POZOR! Nouzové převzetí exkluzivity je nebezpečné.\nMůžete poškodit data souboru "
                                  "během jeho tvorby.\nJSTE SI JISTI že už autor na souboru nepracuje?",
                                  {}, platform::MB_YESNO)
           : platform::MessageBox("POZOR! Nouzové vypnutí exkluzivity je nebezpečné.\nMůžete poškodit data souboru "
                                  "během jeho tvorby.\nJSTE SI JISTI že už autor na souboru nepracuje?",
                                  {}, platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2);
    if (answer != platform::IDYES) return;
    if (!on) {
      SetFileReadOnly(path, false);
    } else if (m_holdsExclusivity || SetFileReadOnly(path, true)) {
      m_holdsExclusivity = 1;
    } else {
      platform::AfxMessageBox(
          "Soubor má otevřený jiná spuštěná instance programu na tomto počítači,\nexkluzivitu nelze převzít.");
    }
  });
}
