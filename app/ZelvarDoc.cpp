#include "app/ZelvarDoc.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "app/Archive.h"
#include "app/Messages.h"
#include "app/NumberRanges.h"
#include "app/ProjectFile.h"
#include "app/ZelvarApp.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

const char* const kProjectFilter = "Soubory profilu (*.zvr5)|*.zvr5||";

void ShowMessage(const std::string& text) {
  theApp.WithPanelsHidden([&] { return platform::AfxMessageBox(text); });
}

// Calls f(destinationList, sourceList) for each of the fourteen lists of two records.
template <class F>
void ForEachListPair(SKLADBA_STOKY_SCHEMA& d, const SKLADBA_STOKY_SCHEMA& s, F&& f) {
  f(d.route, s.route); f(d.points, s.points); f(d.parallels, s.parallels); f(d.cadastres, s.cadastres);
  f(d.parcels, s.parcels); f(d.surfaces, s.surfaces); f(d.crossings, s.crossings); f(d.sleeves, s.sleeves);
  f(d.hdims, s.hdims); f(d.labels, s.labels); f(d.reinstatements, s.reinstatements); f(d.vdims, s.vdims);
  f(d.reserveA, s.reserveA); f(d.reserveB, s.reserveB);
}

// The fields CopyModel copies besides those of CopySewer.
void CopyOwnFields(SKLADBA_STOKY_SCHEMA& d, const SKLADBA_STOKY_SCHEMA& s) {
  CopyNetworkFields(d, s);
  d.reserve2 = s.reserve2;
}

template <class T>
bool SameRecords(const CArray<T>& a, const CArray<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Calls f(snapshotList, modelList, previousList or null) for each of the fourteen lists.
template <class F>
void ForEachListTriple(SKLADBA_STOKY_SCHEMA& d, const SKLADBA_STOKY_SCHEMA& s, const SKLADBA_STOKY_SCHEMA* p, F&& f) {
  f(d.route, s.route, p ? &p->route : nullptr);
  f(d.points, s.points, p ? &p->points : nullptr);
  f(d.parallels, s.parallels, p ? &p->parallels : nullptr);
  f(d.cadastres, s.cadastres, p ? &p->cadastres : nullptr);
  f(d.parcels, s.parcels, p ? &p->parcels : nullptr);
  f(d.surfaces, s.surfaces, p ? &p->surfaces : nullptr);
  f(d.crossings, s.crossings, p ? &p->crossings : nullptr);
  f(d.sleeves, s.sleeves, p ? &p->sleeves : nullptr);
  f(d.hdims, s.hdims, p ? &p->hdims : nullptr);
  f(d.labels, s.labels, p ? &p->labels : nullptr);
  f(d.reinstatements, s.reinstatements, p ? &p->reinstatements : nullptr);
  f(d.vdims, s.vdims, p ? &p->vdims : nullptr);
  f(d.reserveA, s.reserveA, p ? &p->reserveA : nullptr);
  f(d.reserveB, s.reserveB, p ? &p->reserveB : nullptr);
}

// A snapshot of the model for the undo ring. Snapshots are never changed once taken (they are
// only copied back deeply), so a list equal to the same list of the same sewer in the previous
// snapshot is shared with it instead of being copied again.
SewerArray TakeSnapshot(const SewerArray& model, const SewerArray& previous) {
  SewerArray snapshot;
  snapshot.reserve(model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    const auto& source = model[i];
    SKLADBA_STOKY_SCHEMA record;
    record.drawing = source.drawing;
    record.heading = source.heading;
    record.reserve1 = source.reserve1;
    record.schemePlaces = source.schemePlaces;
    CopyOwnFields(record, source);
    const SKLADBA_STOKY_SCHEMA* before = i < previous.size() ? &previous[i] : nullptr;
    ForEachListTriple(record, source, before, [](auto& dest, const auto& src, const auto* prev) {
      using List = typename std::decay_t<decltype(dest)>::element_type;
      if (!src) dest = std::make_shared<List>();
      else if (prev && *prev && SameRecords(**prev, *src)) dest = *prev;
      else dest = std::make_shared<List>(*src);
    });
    snapshot.push_back(std::move(record));
  }
  return snapshot;
}

}  // namespace

CZelvarDoc::CZelvarDoc() {
  if (!theApp.m_pDocument) theApp.m_pDocument = this;
}

CZelvarDoc::~CZelvarDoc() {
  if (theApp.m_pDocument == this) theApp.m_pDocument = nullptr;
}

std::string CZelvarDoc::GetTitle() const {
  return m_pathName.empty() ? std::string("Bez názvu") : platform::FileNameOf(m_pathName);
}

// ---------------------------------------------------------------- new project

SKLADBA_STOKY_SCHEMA CZelvarDoc::MakeDefaultSewer() {
  SKLADBA_STOKY_SCHEMA sewer;
  theApp.InitSewerRecord(sewer);
  sewer.parentSewer = -1;
  sewer.parentPoint = -1;
  for (double station : {0.0, 10.0}) {
    auto point = ZeroRecord<SKLADBA_SACHTA>();
    platform::SetFixedText(point.name, "?");
    point.station = station;
    point.diameter = 1000;
    point.cover = u'P';
    point.elevationLine = u'T';
    sewer.points->push_back(point);
  }
  sewer.selectedPoint = -1;
  sewer.selected = 1;
  platform::SetFixedText(sewer.name, "?");
  sewer.joinSide = 0;
  return sewer;
}

void CZelvarDoc::ResetDocument() {
  theApp.ClearModel();
  for (auto& slot : m_undoSlots) {
    slot.clear();
    slot.push_back(MakeDefaultSewer());
  }
  m_redoCount = 0;
  m_undoCount = 0;
  m_undoPos = 0;
  // The default sewers of the slots are one state: "Zpět" reaches it as the bottom of the ring,
  // never nine times over (each of which a "Vpřed" would then have to climb back).
  m_undoFloor = 0;
  ++m_undoSerial;
}

bool CZelvarDoc::OnNewDocument() {
  m_pathName.clear();
  m_modified = false;
  ResetDocument();
  theApp.m_sewers.push_back(MakeDefaultSewer());
  if (theApp.m_reloadConfigOnNew) theApp.LoadConfig();
  RefreshAllPanels(nullptr);
  if (platform::IsWindow(theApp.m_pAgentDlg)) platform::SendMessage(theApp.m_pAgentDlg, UWM_AGENT_CLEAR);
  m_previousPath.clear();
  return true;
}

// ---------------------------------------------------------------- open and save

bool CZelvarDoc::ReadProject(const std::string& path, ProjectContents& out) {
  // The file is read as it goes: only a piece of it is in memory beside the model being built.
  CArchive ar(CArchive::load, path);
  if (!platform::FileExists(path) || !ar.OpenFile()) {
    ShowMessage(platform::StrFormat("Soubor %s nelze otevřít.", path.c_str()));
    return false;
  }
  return ReadChecked(ar, out);
}

bool CZelvarDoc::ReadChecked(CArchive& ar, ProjectContents& out) {
  const ProjectError error = ReadProjectFile(ar, out);
  ar.CloseFile();
  if (error == ProjectError::None) return true;
  ShowMessage(ProjectErrorMessage(error));
  return false;
}

bool CZelvarDoc::OnOpenDocument(const std::string& path) {
  ProjectContents file;
  if (!ReadProject(path, file)) return false;
  TakeProject(file, path);
  m_pathName = path;
  m_modified = false;
  return true;
}

bool CZelvarDoc::OnSaveDocument(const std::string& path) {
  // The bytes go to the temporary file beside the target as they are made, a piece at a time.
  const platform::FileContents contents = [&](platform::SafeFileWriter& file) {
    CArchive ar([&file](const void* data, std::size_t size) { return file.Write(data, size); }, path);
    Serialize(ar);
    return ar.Flush();
  };
  // A file this instance holds is written keeping its lock. A read-only file, or one another
  // instance holds, is another user's lock: renaming over it would go through, so it is refused.
  const platform::WriteResult written = HoldsFileLock(path)   ? WriteHeldFile(path, contents)
                                        : IsFileReadOnly(path) ? platform::WriteResult::ReadOnly
                                                               : platform::WriteFileSafely(path, contents);
  if (written == platform::WriteResult::ReadOnly) {
    ShowMessage(platform::StrFormat("Soubor %s je pouze pro čtení, projekt do něj nelze uložit.", path.c_str()));
    return false;
  }
  if (written != platform::WriteResult::Written) {
    ShowMessage(platform::StrFormat(
        "Projekt se nepodařilo uložit do souboru %s.\nPředchozí obsah souboru zůstal beze změny.", path.c_str()));
    return false;
  }
  m_pathName = path;
  m_modified = false;
  return true;
}

bool CZelvarDoc::DoSave(const std::string& path) {
  std::string target = path;
  if (target.empty()) {
    platform::FileDialogRequest request;
    request.open = false;
    request.filter = kProjectFilter;
    request.defaultExtension = "zvr5";
    request.initialPath = platform::FixedTextUtf8(theApp.m_programParams.m_projectFolder);
    const auto chosen = theApp.WithPanelsHidden([&] { return platform::host().FileDialog(request); });
    if (!chosen || chosen->empty()) return false;
    target = *chosen;
  }
  // The file this instance holds exclusively is written keeping the lock ("Uložit", the autosave
  // and the answer "Ano" to the save question); saved under another name ("Uložit jako") it is
  // let go, and the new file is locked afterwards.
  const bool ours = theApp.m_pDocument == this;
  if (ours && !HoldsFileLock(target)) theApp.ReleaseExclusivityForSave();
  const bool saved = OnSaveDocument(target);
  if (ours) theApp.ReapplyExclusivity();
  return saved;
}

bool CZelvarDoc::SaveModified() {
  if (!m_modified) return true;
  const int answer = theApp.WithPanelsHidden([&] {
    return platform::MessageBox(platform::StrFormat("Uložit změny do %s?", GetTitle().c_str()), {},
                                platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
  });
  if (answer == platform::IDCANCEL) return false;
  if (answer == platform::IDNO) return true;
  return DoSave(m_pathName);
}

// ---------------------------------------------------------------- the archive

bool CZelvarDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt32(m_versionWritten);
    WriteSewers(ar, theApp.m_sewers);
    ar.Write(&theApp.m_programParams, sizeof theApp.m_programParams);
    return true;
  }
  return LoadFromArchive(ar);
}

bool CZelvarDoc::LoadFromArchive(CArchive& ar) {
  // The whole file is read and checked before anything of the open project is touched.
  ProjectContents file;
  if (!ReadChecked(ar, file)) return false;
  TakeProject(file, ar.GetFilePath());
  return true;
}

void CZelvarDoc::TakeProject(ProjectContents& file, const std::string& path) {
  ResetDocument();
  m_versionRead = file.version;
  theApp.m_sewers.swap(file.sewers);
  KeepLocalProgramSettings(file.programParams, theApp.m_programParams);
  theApp.m_programParams = file.programParams;

  // Repairs, before the snapshot so that undo never brings back a value that was repaired.
  auto& sewers = theApp.m_sewers;
  if (std::none_of(sewers.begin(), sewers.end(), [](const auto& s) { return s.selected != 0; }))
    sewers[0].selected = 1;
  if (m_versionRead == 1) {
    for (auto& sewer : sewers) {
      for (auto& crossing : *sewer.crossings) {
        if (crossing.dn != 0 && crossing.height == 0 && crossing.shape == 0)
          platform::SetFixedText(crossing.diameterPrefix, "DN");
        if (crossing.dn >= 101 && crossing.height == 0 && crossing.shape == 4)
          platform::SetFixedText(crossing.diameterPrefix, "D");
      }
    }
  }
  auto& params = theApp.m_programParams;
  if (!ranges::kPickTarget.Holds(params.m_pickTargetSize)) params.m_pickTargetSize = 12;
  for (auto& sewer : sewers)
    for (auto& point : *sewer.points)
      for (auto& index : point.indexes)
        if (!ranges::kMarkPosition.Holds(index)) index = 0;
  if (static_cast<uint32_t>(params.m_textOverlapMode) > 2) params.m_textOverlapMode = 0;

  SaveUndoStep();
  // Undo goes no further back than the file just opened.
  m_undoCount = 0;
  m_undoFloor = 0;
  RefreshAllPanels(nullptr);
  AfterRead(path);
}

// The path bookkeeping after a read and the lock of a project used exclusively.
void CZelvarDoc::AfterRead(const std::string& path) {
  const bool exclusive = theApp.m_windowState.m_exclusiveMode != 0;
  m_currentPath = path;
  if (m_currentPath != m_previousPath) {
    if (exclusive && !m_previousPath.empty() && theApp.m_holdsExclusivity) SetFileReadOnly(m_previousPath, false);
    // The lock held was the previous file's: the new file is judged by its own permissions, so
    // another user's lock on it is never taken for this instance's.
    if (!m_previousPath.empty()) theApp.m_holdsExclusivity = 0;
    m_previousPath = m_currentPath;
  }
  if (path.empty()) return;
  if (exclusive) theApp.HoldFileIfFree(path);
  if (IsFileReadOnly(path) && !theApp.m_holdsExclusivity)
    platform::AfxMessageBox(
        "POZOR, na souboru pracuje jiný uživatel.\nPo dobu jeho práce je soubor otevřen pouze pro čtení.\n"
        "Tento soubor z bezpečnostních důvodů opusťte.");
}

// ---------------------------------------------------------------- deep copies

void CZelvarDoc::CopySewer(SKLADBA_STOKY_SCHEMA& d, const SKLADBA_STOKY_SCHEMA& s) {
  if (!d.HasLists()) CZelvarApp::CreateSewerSubArrays(d);
  d.drawing = s.drawing;
  d.heading = s.heading;
  ForEachListPair(d, s, [](auto& dest, const auto& src) {
    using List = typename std::decay_t<decltype(dest)>::element_type;
    if (!dest) dest = std::make_shared<List>();
    if (src) dest->assign(src->begin(), src->end());
    else dest->clear();
  });
  // The places of the objects go with them (never changed in place, so they are shared).
  d.schemePlaces = s.schemePlaces;
  d.reserve1 = s.reserve1;
}

void CZelvarDoc::CopyModel(SewerArray& destination, const SewerArray& source) {
  if (&destination == &source) return;
  for (auto& sewer : destination) CZelvarApp::FreeSewerSubArrays(sewer);
  destination.clear();
  destination.reserve(source.size());
  for (const auto& s : source) {
    SKLADBA_STOKY_SCHEMA record;
    CZelvarApp::CreateSewerSubArrays(record);
    CopySewer(record, s);
    CopyOwnFields(record, s);
    destination.push_back(std::move(record));
  }
}

// ---------------------------------------------------------------- undo and redo

void CZelvarDoc::SaveUndoStep() {
  // The oldest snapshot drops out and the others move one slot down; slots own their lists, so
  // moving them is the same as copying them.
  SewerArray snapshot = TakeSnapshot(theApp.m_sewers, m_undoSlots[0]);
  for (int i = kUndoSlots - 1; i >= 1; --i) m_undoSlots[i] = std::move(m_undoSlots[i - 1]);
  m_undoSlots[0] = std::move(snapshot);
  m_undoFloor = std::min(m_undoFloor + 1, kUndoSlots - 1);
  // As many undo commands as slots behind the newest, plus the last one that finds the oldest
  // state again (ten on a full ring).
  m_undoCount = m_undoFloor + 1;
  m_undoPos = 0;
  m_redoCount = 0;
  ++m_undoSerial;
  SetModifiedFlag(true);
}

void CZelvarDoc::AmendUndoStep() {
  m_undoSlots[0] = TakeSnapshot(theApp.m_sewers, m_undoSlots[0]);
  SetModifiedFlag(true);
}

void CZelvarDoc::RestoreSlot(int slot) { CopyModel(theApp.m_sewers, m_undoSlots[static_cast<std::size_t>(slot)]); }

void CZelvarDoc::OnButtonZpet() {
  if (m_undoCount == 0) return;
  ++m_undoPos;
  ++m_redoCount;
  --m_undoCount;
  m_undoPos = std::min(m_undoPos, m_undoFloor);
  ++m_undoSerial;
  RestoreSlot(m_undoPos);
  RefreshAllPanels(nullptr);
  SetModifiedFlag(true);
}

void CZelvarDoc::OnButtonVpred() {
  if (m_redoCount == 0) return;
  ++m_undoCount;
  --m_redoCount;
  --m_undoPos;
  m_undoPos = std::max(m_undoPos, 0);
  ++m_undoSerial;
  RestoreSlot(m_undoPos);
  RefreshAllPanels(nullptr);
  SetModifiedFlag(true);
}

bool CZelvarDoc::OnCommand(std::uintptr_t id) {
  if (id == kCommandUndo) OnButtonZpet();
  else if (id == kCommandRedo) OnButtonVpred();
  else return false;
  return true;
}

bool CZelvarDoc::IsCommandEnabled(std::uintptr_t id) const {
  if (id == kCommandUndo) return OnUpdateButtonZpet();
  if (id == kCommandRedo) return OnUpdateButtonVpred();
  return false;
}

std::size_t CZelvarDoc::UndoRingBytes() const {
  std::unordered_set<const void*> seen;
  std::size_t bytes = 0;
  for (const auto& slot : m_undoSlots) {
    bytes += slot.capacity() * sizeof(SKLADBA_STOKY_SCHEMA);
    for (const auto& sewer : slot) {
      sewer.ForEachList([&](const auto& list) {
        using List = typename std::decay_t<decltype(list)>::element_type;
        if (list && seen.insert(list.get()).second)
          bytes += sizeof(List) + list->capacity() * sizeof(typename List::value_type);
      });
    }
  }
  return bytes;
}

// ---------------------------------------------------------------- refresh

void CZelvarDoc::RefreshAllPanels(platform::Window* sender) {
  theApp.UpdatePanelCaptions();
  if (platform::IsWindow(theApp.m_pView))
    platform::SendMessage(theApp.m_pView, UWM_VIEW_REBUILD, static_cast<std::uintptr_t>(-1), 0);
  theApp.ForEachPanel([&](platform::Window* w) {
    if (w != sender) platform::SendMessage(w, UWM_REFRESH_PANEL, 0, 0);
  });
}

void CZelvarDoc::ModelChanged(platform::Window* sender) {
  if (theApp.m_pDocument) theApp.m_pDocument->SaveUndoStep();
  RefreshAllPanels(sender);
}
