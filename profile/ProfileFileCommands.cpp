// The project-file commands of the main window, handled by the profile view: New, Open, Save
// (also the autosave) and Save As, with the panels out of the way around every file dialog and
// a ".bak" copy before a save over an existing file.
#include <filesystem>

#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/ProfileView.h"

namespace {

const char* const kFilter = "Soubory profilu (*.zvr5)|*.zvr5||";

// The project file this instance holds exclusively is given back to the others (its permissions
// as they were, its lock let go).
void ReleaseLock() { theApp.ReleaseExclusivityForSave(); }

// The previous contents of a project file, kept as "<file>.bak"; a failed copy is not reported.
void CopyToBackupFile(const std::string& path) {
  // Our own backup: replaced even when it is read-only (the copy of a locked project).
  std::string bytes;
  if (platform::ReadWholeFile(path, bytes)) platform::WriteFileSafely(path + ".bak", bytes, true);
}

std::string ProjectPattern(const std::string& folder) { return platform::StrFormat("%s/*.zvr5", folder.c_str()); }

}  // namespace

void CZelvarView::OnFileNew() {
  ReleaseLock();
  theApp.m_holdsExclusivity = 0;
  theApp.m_reloadConfigOnNew = 1;
  if (theApp.NewDocumentKeepPanels()) OnDocumentChanged();
}

void CZelvarView::OnFileOpen() {
  CZelvarDoc* doc = theApp.m_pDocument;
  if (!doc) return;
  theApp.ShowAllPanels(false);
  theApp.AskSaveDocument();
  if (m_openPattern.empty()) m_openPattern = ProjectPattern(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder));
  platform::FileDialogRequest request;
  request.open = true;
  request.filter = kFilter;
  request.defaultExtension = "zvr5";
  request.initialPath = m_openPattern;
  m_fileDialogOpen = true;
  const auto chosen = platform::host().FileDialog(request);
  m_fileDialogOpen = false;
  if (chosen && !chosen->empty()) {
    if (doc->OnOpenDocument(*chosen)) {
      theApp.AddToRecentFileList(*chosen);
      theApp.FillSewerCombos();
      OnDocumentChanged();
    }
    m_openPattern = ProjectPattern(platform::FolderOf(*chosen));
  }
  theApp.ShowAllPanels(true);
}

// Writes the project to a path chosen or known. The document's save lets the lock go just before
// the write and takes it again on the file it names afterwards (the new one after a Save As, the
// old one when the save failed), so exclusive use never blocks this instance's own save.
static void SaveProjectTo(CZelvarView& view, const std::string& path) {
  if (!theApp.m_pDocument->DoSave(path)) return;
  theApp.AddToRecentFileList(path);
  view.UpdateTitle();
}

void CZelvarView::OnFileSave() {
  CZelvarDoc* doc = theApp.m_pDocument;
  if (!doc) return;
  std::string path = doc->GetPathName();
  if (!path.empty() && path.find('*') == std::string::npos) {
    if (theApp.m_programParams.m_backupCopy && platform::FileExists(path)) CopyToBackupFile(path);
  } else {
    platform::FileDialogRequest request;
    request.open = false;
    request.filter = kFilter;
    request.defaultExtension = "zvr5";
    request.initialPath = ProjectPattern(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder));
    request.overwritePrompt = true;
    m_fileDialogOpen = true;
    const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
    m_fileDialogOpen = false;
    path = chosen.value_or("");
  }
  if (!path.empty()) SaveProjectTo(*this, path);
}

void CZelvarView::OnFileSaveAs() {
  CZelvarDoc* doc = theApp.m_pDocument;
  if (!doc) return;
  platform::FileDialogRequest request;
  request.open = false;
  request.filter = kFilter;
  request.defaultExtension = "zvr5";
  request.initialPath = doc->GetPathName().empty()
                            ? ProjectPattern(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder))
                            : doc->GetPathName();
  request.overwritePrompt = true;
  m_fileDialogOpen = true;
  const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  m_fileDialogOpen = false;
  if (chosen && !chosen->empty()) SaveProjectTo(*this, *chosen);
}
