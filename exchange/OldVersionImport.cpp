#include "exchange/OldVersionImport.h"

#include <utility>

#include "app/CommandIds.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/ImportOperations.h"
#include "exchange/OldProjectFiles.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace {

int Ask(const std::string& text) {
  return theApp.WithPanelsHidden(
      [&] { return platform::MessageBox(text, "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION); });
}

void Tell(const std::string& text) {
  theApp.WithPanelsHidden([&] { return platform::MessageBox(text, {}, platform::MB_OK | platform::MB_ICONWARNING); });
}

// The wait cursor for the rest of a scope.
class WaitCursor {
 public:
  explicit WaitCursor(const std::function<void(bool)>& set) : set_(set) {
    if (set_) set_(true);
  }
  ~WaitCursor() {
    if (set_) set_(false);
  }

 private:
  const std::function<void(bool)>& set_;
};

// The file name without its folder and extension.
std::string FileTitle(const std::string& path) {
  std::string name = platform::FileNameOf(path);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// After an import the project has no file of its own yet; the file it had is no longer held
// for exclusive use.
void ForgetDocumentPath() {
  if (!theApp.m_pDocument) return;
  if (theApp.m_holdsExclusivity) theApp.ExclusivityOff();
  theApp.m_pDocument->SetPathName({});
}

// The objects of the imported sewer: those of the route table, or the sewer's former ones when
// the file has fewer than 2, then the house connections, all in station order.
CArray<SKLADBA_SACHTA> ImportedObjects(const OldSewerFile& file, const SKLADBA_STOKY_SCHEMA& sewer, int index,
                                       int version) {
  CArray<SKLADBA_SACHTA> objects = file.objects;
  // A sewer joined at a house connection of its parent starts with that connection.
  int parent = -1, junction = -1;
  if (version == 3 && file.firstRowIsObject && !objects.empty() &&
      CZelvarApp::GetParentLinks(theApp.m_sewers, index, parent, junction)) {
    const SKLADBA_SACHTA& joint = theApp.m_sewers[static_cast<std::size_t>(parent)].points->at(static_cast<std::size_t>(junction));
    if (joint.kind == KIND_CONNECTION) {
      objects.front().kind = KIND_CONNECTION;
      objects.front().inflowHeight = joint.inflowHeight;
    }
  }
  if (objects.size() < 2) objects = *sewer.points;
  objects.insert(objects.end(), file.connections.begin(), file.connections.end());
  SortObjectsByStation(objects);
  return objects;
}

// The sewers the old route rows name as joined at their objects; the names already in the
// network are collected in `dropped`.
void AddJoinedSewers(const OldSewerFile& file, int index, std::string& dropped) {
  const SKLADBA_STOKY_SCHEMA sewer = theApp.m_sewers[static_cast<std::size_t>(index)];
  const CArray<SKLADBA_SACHTA> objects = *sewer.points;
  for (const OldObjectRow& row : file.objectRows)
    for (std::size_t o = 0; o < objects.size(); ++o) {
      if ((objects[o].kind != KIND_MANHOLE && objects[o].kind != KIND_TANK) || objects[o].station != row.station)
        continue;
      for (const OldJoinedSewer& slot : row.joined) {
        const std::string name = platform::Utf16ToUtf8(slot.name);
        if (name.empty() || !IsJoinedSewerNameFree(name, dropped)) continue;
        const char16_t side = slot.angle >= 0.0 && slot.angle <= 180.0 ? u'P' : u'L';
        // The first object of a joined sewer is its parent's junction manhole: what joins there
        // joins the parent.
        int parent = index, object = static_cast<int>(o);
        if (index != 0 && o == 0 && sewer.parentSewer >= 0) {
          parent = sewer.parentSewer;
          object = sewer.parentPoint;
        }
        AddJoinedSewer(parent, object, slot.angle, name, side);
      }
    }
}

// Every house connection of the old file becomes a sewer of its own at its connection.
void AddConnectionSewers(const OldSewerFile& file, int index, const std::string& title) {
  const SKLADBA_STOKY_SCHEMA sewer = theApp.m_sewers[static_cast<std::size_t>(index)];
  const CArray<SKLADBA_SACHTA> objects = *sewer.points;
  for (double station : file.connectionStations)
    for (std::size_t o = 0; o < objects.size(); ++o) {
      if (objects[o].kind != KIND_CONNECTION || objects[o].station != station) continue;
      std::string name = platform::FixedTextUtf8(objects[o].name);
      if (name.empty()) name = title;
      AddJoinedSewer(index, static_cast<int>(o), 0.0, name, sewer.joinSide);
    }
}

}  // namespace

bool COldVersionImport::ConfirmOverwriteSewer() {
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return false;
  if (sewer.route->empty() && sewer.points->size() < 3) return true;
  return Ask(platform::StrFormat("Stoka %s již obsahuje data, import je přepíše.\nChcete pokračovat?",
                                 platform::FixedTextUtf8(sewer.name).c_str())) == platform::IDYES;
}

bool COldVersionImport::ConfirmOverwriteFile() {
  std::size_t points = 0;
  for (const auto& sewer : theApp.m_sewers) points += sewer.route->size() + sewer.points->size();
  if (points <= 2) return true;
  const std::string path = theApp.m_pDocument ? theApp.m_pDocument->GetPathName() : std::string();
  return Ask(platform::StrFormat("Soubor %s již obsahuje data, import je přepíše.\nChcete pokračovat?", path.c_str())) ==
         platform::IDYES;
}

bool COldVersionImport::ChooseFile(int version, std::string& path) {
  std::string& remembered = version == 2 ? m_zvr2Path : (version == 3 ? m_zvr3Path : m_zvr4Path);
  const std::string extension = platform::StrFormat("zvr%d", version);
  if (remembered.empty() || remembered.find('*') != std::string::npos)
    remembered = platform::JoinPath(platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder), "*." + extension);
  platform::FileDialogRequest request;
  request.open = true;
  request.filter = platform::StrFormat("Soubory starší verze (*.%s)|*.%s||", extension.c_str(), extension.c_str());
  request.defaultExtension = extension;
  request.initialPath = remembered;
  const std::optional<std::string> chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
  if (!chosen) return false;
  remembered = path = *chosen;
  return true;
}

bool COldVersionImport::ReadFile(const std::string& path, std::string& bytes) {
  if (platform::ReadWholeFile(path, bytes)) return true;
  Tell(platform::StrFormat("Soubor %s nelze otevřít.", path.c_str()));
  return false;
}

void COldVersionImport::OnImportOldVersion(int version) {
  if (version == 2 || version == 3) ImportSewer(version);
  else if (version == 4) ImportNetwork();
}

void COldVersionImport::ImportSewer(int version) {
  if (!ConfirmOverwriteSewer()) return;
  SKLADBA_STOKY_SCHEMA sewer;
  int index = -1;
  if (!theApp.GetSelectedSewer(sewer, index)) return;
  std::string path;
  if (!ChooseFile(version, path)) return;
  WaitCursor wait(m_setWaitCursor);

  std::string bytes, why;
  if (!ReadFile(path, bytes)) return;
  OldSewerFile file;
  if (!(version == 2 ? ReadZvr2File(bytes, file, why) : ReadZvr3File(bytes, file, why))) {
    Tell(platform::StrFormat("Soubor %s nelze importovat: %s.", path.c_str(), why.c_str()));
    return;
  }
  const std::string title = FileTitle(path);

  // The name: the sewer's own, else the one the file gives, else the file's.
  std::string name = platform::FixedTextUtf8(sewer.name);
  if (name == "?") name.clear();
  if (name.empty()) name = platform::Utf16ToUtf8(file.sewerName);
  if (name.empty()) name = title;
  CArray<SKLADBA_SACHTA> objects = ImportedObjects(file, sewer, index, version);

  // Asked before anything changes: No leaves the sewer as it was.
  if (!IsSewerNameFree(name, index) &&
      Ask(platform::StrFormat("Stoka s názvem %s již ve schématu existuje.\nChcete pokračovat?", name.c_str())) !=
          platform::IDYES)
    return;

  ClearSewerArrays(sewer);
  PutSewerLists(file, std::move(objects), sewer);
  platform::SetFixedText(sewer.name, name);
  file.applyParameters(sewer, theApp.m_programParams);
  theApp.SetSewer(index, sewer);

  std::string dropped;
  AddJoinedSewers(file, index, dropped);
  AddConnectionSewers(file, index, title);

  CZelvarDoc::ModelChanged();
  ForgetDocumentPath();
  theApp.FillSewerCombos();
  if (!dropped.empty())
    theApp.WithPanelsHidden([&] {
      return platform::MessageBox(
          platform::StrFormat("Při importu byly vypuštěny tyto napojené stoky:\n%s\nprotože stoky s tímto názvem se "
                              "již ve schématu vyskytují.",
                              dropped.c_str()),
          {}, platform::MB_OK);
    });
}

void COldVersionImport::ImportNetwork() {
  if (!ConfirmOverwriteFile()) return;
  std::string path;
  if (!ChooseFile(4, path)) return;
  std::string bytes, why;
  OldNetworkFile file;
  {
    WaitCursor wait(m_setWaitCursor);
    if (!ReadFile(path, bytes)) return;
    if (!ReadZvr4File(bytes, file, why)) {
      Tell(platform::StrFormat("Soubor %s nelze importovat: %s.", path.c_str(), why.c_str()));
      return;
    }
  }
  // A new project takes the network: the open one is saved first if the user wants (Cancel
  // keeps it, and the import ends).
  if (!theApp.NewDocumentKeepPanels()) return;
  WaitCursor wait(m_setWaitCursor);
  theApp.ClearModel();
  theApp.m_sewers = std::move(file.sewers);
  file.applyParameters(theApp.m_programParams);
  CZelvarDoc::ModelChanged();
  ForgetDocumentPath();
  theApp.FillSewerCombos();
}

void ImportOldVersionIntoNewProject(int version, const std::function<void()>& openScheme) {
  if (!theApp.NewDocumentKeepPanels()) return;
  const bool opened = !platform::IsWindow(theApp.m_pSchemeView);
  if (opened && openScheme) openScheme();
  if (!platform::IsWindow(theApp.m_pSchemeView)) return;
  platform::SendMessage(theApp.m_pSchemeView, UWM_IMPORT_OLD_VERSION, static_cast<std::uintptr_t>(version));
  if (opened && platform::IsWindow(theApp.m_pSchemeFrame)) theApp.m_pSchemeFrame->DestroyWindow();
}

void AddOldVersionCommands(platform::CommandMap& commands, COldVersionImport& import) {
  const auto enabled = [](platform::CmdUI& ui) { ui.Enable(CanImportIntoSelectedSewer(theApp.m_sewers)); };
  commands.Add(ID_BUTTON_IMPORT_ZVR2, [&import] { import.OnButtonImportZvr2(); }, enabled);
  commands.Add(ID_BUTTON_IMPORT_ZVR3, [&import] { import.OnButtonImportZvr3(); }, enabled);
  commands.Add(ID_BUTTON_IMPORT_ZVR4, [&import] { import.OnButtonImportZvr4(); }, enabled);
}
