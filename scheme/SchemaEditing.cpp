/*
 * Changes the sewer tree from the scheme: adds, renames and removes sewers and their objects, and
 * moves a sewer to another junction. A name command fills the exchange members of the application,
 * sets the mode letters and opens a dialog; the confirming method reads mode and selection again,
 * tests the rules, changes the model and closes the dialog. A broken rule leaves mode and dialog
 * as they are for a correction. Moving runs through the mouse events while the move mode is on.
 * Parent links are indexes, so an insert that shifts objects must also shift the links to them.
 */
#include "scheme/SchemaEditing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/SewerTree.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "exchange/SewerNames.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace schema_text {
const char* const kFourSewersPerManhole = "Každá šachta může mít max. 4 napojené stoky.";
const char* const kNoStraightOnConnection = "Na přípojku nelze umístit rovné připojení řadu.";
const char* const kTwoSewersPerConnection = "Každá přípojka může mít max. 2 napojené stoky.\nJednu vlevo a jednu vpravo.";
const char* const kOppositeConnections = "Upozornění:\nprotilehlé přípojky budou mít stejné DN a zaústění.";
const char* const kOneStraightPerSewer = "Na stoku lze napojit pouze 1 rovný úsek.";
const char* const kStraightOnLastOnly = "Rovně lze stoku připojit jen na poslední šachtu stoky.";
const char* const kDuplicateSewerName = "Stoka s názvem %s již ve schématu existuje.\nChcete pokračovat?";
const char* const kRootOnlyStraight = "První stoka může být pouze rovně.";
const char* const kStraightenNotLast = "Stoku L nebo P nelze napřímit, pokud nevede do poslední šachty.";
const char* const kStraightAlreadyJoined = "Na šachtu je již připojen rovný úsek.";
const char* const kStationTaken = "Toto staničení je již obsazeno.";
const char* const kInsertBefore =
    "Při vkládání nové šachty PŘED šachtu %s\nmusí být cílové staničení %.3f menší než %.3f.";
const char* const kInsertAfter = "Při vkládání nové šachty ZA šachtu %s\nmusí být cílové staničení %.3f větší než %.3f.";
const char* const kInsertBetween =
    "Při vkládání nové šachty mezi šachty %s a %s\nmusí ležet cílové staničení %.3f\nmezi hodnotami %.3f a %.3f.";
const char* const kConnectionFirstOnRoot =
    "Na první stoce, prvním staničení není možné umístit přípojku.\nZde musí být umístěna šachta.";
const char* const kNothingAfterStraightJunction =
    "Za poslední šachtu, na kterou je připojen rovný úsek, nelze přidat další šachtu.";
const char* const kMoveNoTarget = "Cílová šachta nebo přípojka nebyla kurzorem zachycena.";
const char* const kMoveTargetFull = "Cílová šachta je obsazená, maximální počet přítoků je 4.";
const char* const kMoveStraightOnStraight =
    "Rovně připojená stoka nelze přesunout na šachtu,\ndo které už ústí nějaká jiná rovně připojená stoka.";
const char* const kMoveStraightOnLast = "Rovně připojená stoka lze přesunout jen na posladní šachtu jiné stoky.";
const char* const kMoveNoSewerAtSource = "Na zdrojovou šachtu není napojená stoka ani přípojka.";
const char* const kMoveKindsDiffer =
    "Nesoulad typů objektů: Šachtu lze přesouvat pouze na jinou šachtu, přípojku na přípojku.";
const char* const kMoveIntoOwnBranch = "Stoku nelze přesunout na ni samotnou ani na stoku, která do ní ústí.";
}  // namespace schema_text

using namespace schema_text;

namespace {

// The stations of the "between" message where a neighbour is missing.
constexpr double kNoLowerNeighbour = -99999999.0;
constexpr double kNoUpperNeighbour = 99999999.0;
// The time a move refusal stays on red in the status bar.
constexpr int kFlashMilliseconds = 500;

std::size_t PointCount(const SKLADBA_STOKY_SCHEMA& sewer) { return sewer.points ? sewer.points->size() : 0; }

bool ValidSewer(int sewer) { return sewer >= 0 && static_cast<std::size_t>(sewer) < theApp.m_sewers.size(); }

// A true answer also means that the sewer has an object array, so its points may be dereferenced
// afterwards.
bool ValidObject(const SKLADBA_STOKY_SCHEMA& sewer, int object) {
  return object >= 0 && static_cast<std::size_t>(object) < PointCount(sewer);
}

SKLADBA_STOKY_SCHEMA& Sewer(int sewer) { return theApp.m_sewers[static_cast<std::size_t>(sewer)]; }

// Neither index is tested here; callers must have validated both. The reference points into the
// live model and may dangle once that sewer's array grows.
SKLADBA_SACHTA& Object(int sewer, int object) {
  return (*Sewer(sewer).points)[static_cast<std::size_t>(object)];
}

bool IsLastObject(const SKLADBA_STOKY_SCHEMA& sewer, int object) {
  return object >= 0 && static_cast<std::size_t>(object) + 1 == PointCount(sewer);
}

// The first object of a sewer other than the root is the junction manhole it shares with its
// parent: the scheme draws it in the parent's cell and never lets it be chosen as the sewer's own.
bool IsSharedJunctionCopy(int sewer, int object) { return sewer > 0 && object == 0; }

// The selected sewer (its copy and index) and its own selected object. The selection message
// is shown unless `quiet`; false when there is no sewer or it has no selected object.
bool SelectedObject(SKLADBA_STOKY_SCHEMA& record, int& sewer, int& object, bool quiet) {
  if (!(quiet ? theApp.GetSelectedSewerQuiet(record, sewer) : theApp.GetSelectedSewer(record, sewer))) return false;
  object = record.selectedPoint;
  return ValidObject(record, object);
}

// The sewers joined directly at (sewer, object), but `self`.
std::vector<int> ChildrenAt(int sewer, int object, int self = -1) {
  // The default self of -1 matches no index and removes nothing. A sewer that is being changed
  // passes its own index, so that it does not count against itself.
  std::vector<int> children;
  CZelvarApp::CollectChildSewers(theApp.m_sewers, sewer, object, children);
  children.erase(std::remove(children.begin(), children.end(), self), children.end());
  return children;
}

int CountSide(const std::vector<int>& sewers, char16_t side) {
  return static_cast<int>(std::count_if(sewers.begin(), sewers.end(), [side](int i) { return Sewer(i).joinSide == side; }));
}

bool IsSide(char16_t side) { return side == u'L' || side == u'P'; }

void Refusal(const std::string& text) { platform::MessageBox(text); }

// The name as the dialog left it, into a record's name field (cut to 159 characters).
void StoreName(char16_t (&field)[160]) { platform::SetFixedText(field, theApp.m_schemeName); }

// A new object of the scheme: every field 0 but its kind, name, station, a lid, the terrain as
// its reference line and a diameter of 1000 mm.
SKLADBA_SACHTA NewObject(int32_t kind, double station) {
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  p.kind = kind;
  StoreName(p.name);
  p.station = station;
  p.cover = u'P';
  p.elevationLine = u'T';
  p.diameter = 1000;
  return p;
}

void ModelChanged() { CZelvarDoc::ModelChanged(nullptr); }

}  // namespace

// ---------------------------------------------------------------- rules of a join

bool CSchemaEditing::CheckJoin(int sewer, int object, char16_t side, int self, bool notice) {
  // The indexes must be valid. False means that a message has been shown and the join must not be
  // made; self is -1 for a sewer still to be added.
  const SKLADBA_SACHTA& target = Object(sewer, object);
  const std::vector<int> children = ChildrenAt(sewer, object, self);
  if (target.kind == KIND_CONNECTION) {
    if (side == 0) return Refusal(kNoStraightOnConnection), false;
    const int left = CountSide(children, u'L');
    const int right = CountSide(children, u'P');
    if ((side == u'L' && left > 0) || (side == u'P' && right > 0)) return Refusal(kTwoSewersPerConnection), false;
    // After the test above a count of 1 means that the opposite side is taken. The notice only
    // informs: one sewer on the left and a new one on the right shows it, and the tests go on.
    if (notice && left + right == 1) platform::MessageBox(kOppositeConnections);
    if (CountSide(children, 0) > 0) return Refusal(kOneStraightPerSewer), false;
    return true;
  }
  if (IsSide(side)) {
    // Only side sewers at manholes and tanks count towards the limit of four: three on the left
    // and one on the right refuse the next. Objects of other kinds have no limit here.
    const bool counted = target.kind == KIND_MANHOLE || target.kind == KIND_TANK;
    if (counted && CountSide(children, u'L') + CountSide(children, u'P') >= 4)
      return Refusal(kFourSewersPerManhole), false;
    return true;
  }
  // Straight on: a sewer continues its parent beyond the parent's last object, and only one.
  if (!IsLastObject(Sewer(sewer), object)) return Refusal(kStraightOnLastOnly), false;
  if (CountSide(children, 0) > 0) return Refusal(kStraightAlreadyJoined), false;
  return true;
}

// Tests a new side for a sewer that exists already. The record holds the side before the change;
// the sewer's own index goes along as self, so it does not occupy the place it is asking for.
bool CSchemaEditing::CheckSideChange(int sewer, const SKLADBA_STOKY_SCHEMA& record, char16_t side) {
  if (sewer == 0) {
    if (IsSide(side)) return Refusal(kRootOnlyStraight), false;
    return true;
  }
  int parentSewer = -1, parentObject = -1;
  if (!CZelvarApp::GetParentLinks(theApp.m_sewers, sewer, parentSewer, parentObject)) return true;
  if (side == 0) {
    if (!IsLastObject(Sewer(parentSewer), parentObject)) return Refusal(kStraightenNotLast), false;
    if (CountSide(ChildrenAt(parentSewer, parentObject, sewer), 0) > 0) return Refusal(kStraightAlreadyJoined), false;
  }
  // A side other than before must keep the rules of adding a sewer there.
  if (side != record.joinSide) return CheckJoin(parentSewer, parentObject, side, sewer, true);
  return true;
}

// ---------------------------------------------------------------- sewers

void CSchemaEditing::AddSewer(char16_t side) {
  // Nothing is added yet: the command tests the join at the selected object and opens the dialog,
  // and OnSewerNameConfirmed makes the sewer.
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  if (!SelectedObject(record, sewer, object, false) || IsSharedJunctionCopy(sewer, object)) return;
  if (!CheckJoin(sewer, object, side, -1, true)) return;
  theApp.m_schemeName = "?";
  // N marks a new sewer and E an edited one; the second letter is used by the object commands
  // only.
  m_nameMode[0] = 'N';
  m_nameMode[1] = 0;
  theApp.m_pSchemeSide = side;
  // Place and side are remembered because CheckJoin has just shown its notice for them; the
  // confirmation compares them with the answer to avoid showing it twice.
  m_addSewer = sewer;
  m_addObject = object;
  m_addSide = side;
  if (m_host) m_host->OpenSewerNameDialog(false);
}

void CSchemaEditing::OnButtonZmenitNazevStoky() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  if (!theApp.GetSelectedSewer(record, sewer)) return;
  theApp.m_schemeName = platform::FixedTextUtf8(record.name);
  theApp.m_pSchemeSide = record.joinSide;
  m_nameMode[0] = 'E';
  m_nameMode[1] = 0;
  if (m_host) m_host->OpenSewerNameDialog(true);
}

void CSchemaEditing::OnSewerNameConfirmed() {
  const char mode = m_nameMode[0];
  // The mode is 0 once a dialog has ended, so a confirmation that arrives without a pending
  // command does nothing.
  if (mode != 'N' && mode != 'E') return;
  auto keepDialog = [this] {
    if (m_host) m_host->SewerNameDialogToTop();
  };
  // A new sewer named like another one: only when the user wants it.
  if (mode == 'N' && theApp.m_schemeName != "?" && !IsSewerNameFree(theApp.m_schemeName, -1)) {
    const int answer = platform::MessageBox(platform::StrFormat(kDuplicateSewerName, theApp.m_schemeName.c_str()),
                                            "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION);
    keepDialog();
    if (answer == platform::IDNO) return;
  }
  // The dialog is modeless, so the selection may have moved since the command; the sewer selected
  // now is the one that is edited or joined to.
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  if (!theApp.GetSelectedSewer(record, sewer)) return;
  const char16_t side = theApp.m_pSchemeSide;

  if (mode == 'E') {
    if (!CheckSideChange(sewer, record, side)) return keepDialog();
    // The typed name is cut like a stored one before the comparison, so characters beyond the
    // 159th do not count as a change.
    char16_t name[160];
    StoreName(name);
    const bool changed = platform::FixedText(name) != platform::FixedText(record.name) || side != record.joinSide;
    std::copy(std::begin(name), std::end(name), std::begin(record.name));
    record.joinSide = side;
    theApp.SetSewer(sewer, record);
    if (m_host) m_host->UpdateView();
    theApp.FillSewerCombos();
    // A rename that changed nothing takes no undo step.
    if (changed) ModelChanged();
    else CZelvarDoc::RefreshAllPanels(nullptr);
  } else {
    const int object = record.selectedPoint;
    if (!ValidObject(record, object) || IsSharedJunctionCopy(sewer, object)) return;
    // The side chosen in the dialog keeps the rules of the command; the notice of a second
    // connection sewer is not shown again for what the command checked already.
    const bool checked = sewer == m_addSewer && object == m_addObject && side == m_addSide;
    if (!CheckJoin(sewer, object, side, -1, !checked)) return keepDialog();

    SKLADBA_STOKY_SCHEMA added;
    // The record must come back with an object array, because two objects are appended to it
    // below.
    theApp.InitSewerRecord(added);
    added.parentSewer = sewer;
    added.parentPoint = object;
    added.selectedPoint = -1;
    added.selected = 0;
    StoreName(added.name);
    added.joinSide = side;
    // Its first object is the junction manhole, the same as the parent's; then a new manhole.
    SKLADBA_SACHTA junction = (*record.points)[static_cast<std::size_t>(object)];
    // The new sewer counts its stations from the junction: a manhole at 120.0 on the parent
    // becomes 0.0 here, and the new manhole follows at 10.0.
    junction.station = 0.0;
    std::fill(std::begin(junction.angle), std::end(junction.angle), u'\0');
    added.points->push_back(junction);
    auto next = ZeroRecord<SKLADBA_SACHTA>();
    platform::SetFixedText(next.name, "?");
    next.cover = u'P';
    next.elevationLine = u'T';
    next.diameter = 1000;
    next.station = 10.0;
    added.points->push_back(next);
    // Appending at the end leaves the indexes of the other sewers, and with them the existing
    // parent links, as they were.
    theApp.m_sewers.push_back(added);
    theApp.FillSewerCombos();
    ModelChanged();
  }
  EndNameDialog(false);
}

void CSchemaEditing::OnSewerNameClosed() { EndNameDialog(false); }

// Clears the mode even without a host, so a later confirmation finds no pending command. The flag
// picks the object dialog or the sewer dialog.
void CSchemaEditing::EndNameDialog(bool objects) {
  m_nameMode[0] = m_nameMode[1] = 0;
  if (!m_host) return;
  if (objects) m_host->CloseObjectNameDialog();
  else m_host->CloseSewerNameDialog();
}

bool CSchemaEditing::RemoveSewer(const SKLADBA_STOKY_SCHEMA&, int index) { return theApp.DeleteSewerBranch(index); }

void CSchemaEditing::OnButtonVyjmoutStoku() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  if (!theApp.GetSelectedSewer(record, sewer) || sewer == 0) return;
  if (!RemoveSewer(record, sewer)) return;
  // The hover may still name a sewer that is gone, so it is dropped before the change is
  // announced.
  if (m_host) m_host->ForgetHover(false);
  ModelChanged();
}

bool CSchemaEditing::OnUpdateNeedsSelectedObject() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  return SelectedObject(record, sewer, object, true);
}

bool CSchemaEditing::OnUpdateButtonPridatStokuR() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  return SelectedObject(record, sewer, object, true) && IsLastObject(record, object);
}

bool CSchemaEditing::OnUpdateButtonZmenitNazevStoky() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  return theApp.GetSelectedSewerQuiet(record, sewer);
}

bool CSchemaEditing::OnUpdateButtonVyjmoutStoku() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  return theApp.GetSelectedSewerQuiet(record, sewer) && sewer != 0;
}

// ---------------------------------------------------------------- objects

void CSchemaEditing::PrepareObjectInsert(char where) {
  // The letter is P for before and Z for after the selected object. It is kept in the mode, and
  // the object is inserted only when the dialog is confirmed.
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  if (!SelectedObject(record, sewer, object, false)) return;
  theApp.m_schemeName = "?";
  theApp.m_pSchemeObjectType = KIND_MANHOLE;
  theApp.m_schemeStation = 0.0;
  m_nameMode[0] = 'N';
  m_nameMode[1] = where;
  if (m_host) m_host->OpenObjectNameDialog(false);
}

void CSchemaEditing::OnButtonZmenitNazevSachty() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  if (!SelectedObject(record, sewer, object, false)) return;
  const SKLADBA_SACHTA& p = (*record.points)[static_cast<std::size_t>(object)];
  theApp.m_schemeName = platform::FixedTextUtf8(p.name);
  theApp.m_pSchemeObjectType = p.kind;
  theApp.m_schemeStation = p.station;
  m_nameMode[0] = 'E';
  // Neither P nor Z, so the station test only compares with the neighbours.
  m_nameMode[1] = 'N';
  if (m_host) m_host->OpenObjectNameDialog(true);
}

// Stations closer than 0.001 count as the same: 10.0004 is refused beside 10.0. An edited object
// passes its own index as skip, otherwise its unchanged station would count as taken; -1 skips
// nothing.
bool CSchemaEditing::IsObjectStationFree(const SKLADBA_STOKY_SCHEMA& sewer, int skip, double station) {
  for (std::size_t i = 0; i < PointCount(sewer); ++i)
    if (static_cast<int>(i) != skip && std::fabs((*sewer.points)[i].station - station) < 0.001) return false;
  return true;
}

bool CSchemaEditing::CheckManholeStationing(double station, const SKLADBA_STOKY_SCHEMA& sewer, int index, char mode,
                                            std::string& message) {
  message.clear();
  if (!ValidObject(sewer, index)) return false;
  const auto& points = *sewer.points;
  const SKLADBA_SACHTA& o = points[static_cast<std::size_t>(index)];
  const std::string name = platform::FixedTextUtf8(o.name);
  if (mode == 'P' && station >= o.station) {
    message = platform::StrFormat(kInsertBefore, name.c_str(), station, o.station);
    return false;
  }
  if (mode == 'Z' && station <= o.station) {
    message = platform::StrFormat(kInsertAfter, name.c_str(), station, o.station);
    return false;
  }
  // The limits are the neighbours of the selected object, not the object itself. With stations 0,
  // 10 and 25 and the middle one selected, 5 passes for P, 18 passes for Z, and an edit may use
  // anything between 0 and 25, both excluded.
  double lo = kNoLowerNeighbour, hi = kNoUpperNeighbour;
  std::string loName, hiName;
  if (index > 0) {
    lo = points[static_cast<std::size_t>(index - 1)].station;
    loName = platform::FixedTextUtf8(points[static_cast<std::size_t>(index - 1)].name);
  }
  if (static_cast<std::size_t>(index) + 1 < points.size()) {
    hi = points[static_cast<std::size_t>(index + 1)].station;
    hiName = platform::FixedTextUtf8(points[static_cast<std::size_t>(index + 1)].name);
  }
  // A station equal to a neighbour's is refused. At either end of the sewer the limit without a
  // neighbour lies far outside ordinary stations, and the message then carries an empty name
  // there.
  if (!(lo < station && station < hi)) {
    message = platform::StrFormat(kInsertBetween, loName.c_str(), hiName.c_str(), station, lo, hi);
    return false;
  }
  return true;
}

void CSchemaEditing::OnManholeNameConfirmed() {
  const char mode = m_nameMode[1];
  if (m_nameMode[0] != 'N' && m_nameMode[0] != 'E') return;
  auto refuse = [this](const std::string& text) {
    Refusal(text);
    if (m_host) m_host->ObjectNameDialogToTop();
  };
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  if (!SelectedObject(record, sewer, object, false)) return;
  const bool editing = m_nameMode[0] == 'E';
  const double station = theApp.m_schemeStation;
  const int32_t kind = theApp.m_pSchemeObjectType;
  if (!IsObjectStationFree(record, editing ? object : -1, station)) return refuse(kStationTaken);
  std::string message;
  if (!CheckManholeStationing(station, record, object, mode, message)) return refuse(message);
  const bool firstOfRoot = sewer == 0 && object == 0;
  auto& points = *record.points;

  if (mode == 'P' && !editing) {
    if (firstOfRoot && kind == KIND_CONNECTION) return refuse(kConnectionFirstOnRoot);
    points.insert(points.begin() + object, NewObject(kind, station));
    // The selected index is a plain member of the local copy, which is not written back here, so
    // it is set on the model's own record.
    Sewer(sewer).selectedPoint = object + 1;   // the selection stays on the same object
    // Links to the selected object and those behind it follow the shift. With object 2, sewers
    // joined at 2 and 3 now join at 3 and 4, and one at 1 stays.
    for (auto& s : theApp.m_sewers)
      if (s.parentSewer == sewer && s.parentPoint >= object) ++s.parentPoint;
  } else if (mode == 'Z' && !editing) {
    // A straight sewer continues its parent beyond the last object, so no object may come after
    // the one it joins.
    if (CountSide(ChildrenAt(sewer, object), 0) > 0) return refuse(kNothingAfterStraightJunction);
    points.insert(points.begin() + object + 1, NewObject(kind, station));
    // Here the selected object keeps its index, so only links beyond it move: with object 2, a
    // sewer at 2 stays and one at 3 goes to 4.
    for (auto& s : theApp.m_sewers)
      if (s.parentSewer == sewer && s.parentPoint > object) ++s.parentPoint;
  } else if (editing) {
    if (firstOfRoot && kind == KIND_CONNECTION) return refuse(kConnectionFirstOnRoot);
    // The records that stand for the same manhole take its name and kind; only this sewer's
    // record takes the station (every sewer keeps its own station there).
    CArray<SKLADBA_ZAVISLOST> same;
    CZelvarApp::CollectSewersAtManhole(theApp.m_sewers, object, sewer, same);
    char16_t name[160];
    StoreName(name);
    // The old values are compared before they are overwritten, here and in the loop; afterwards no
    // difference would be left to find.
    bool changed = points[static_cast<std::size_t>(object)].station != station;
    for (const auto& d : same) {
      if (!ValidSewer(d.sewer) || !ValidObject(Sewer(d.sewer), d.point)) continue;
      SKLADBA_SACHTA& p = Object(d.sewer, d.point);
      changed = changed || p.kind != kind || platform::FixedText(p.name) != platform::FixedText(name);
      std::copy(std::begin(name), std::end(name), std::begin(p.name));
      p.kind = kind;
    }
    points[static_cast<std::size_t>(object)].station = station;
    // An answer that changes nothing takes no undo step.
    if (!changed) {
      CZelvarDoc::RefreshAllPanels(nullptr);
      return EndNameDialog(true);
    }
  } else {
    return;
  }
  ModelChanged();
  EndNameDialog(true);
}

void CSchemaEditing::OnManholeNameClosed() { EndNameDialog(true); }

// An object can go only when no sewer joins it and at least two objects remain: of three one may
// be removed, of two none.
bool CSchemaEditing::OnUpdateButtonVyjmoutSachtu() {
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, object = -1;
  if (!SelectedObject(record, sewer, object, true)) return false;
  return ChildrenAt(sewer, object).empty() && PointCount(record) > 2;
}

void CSchemaEditing::OnButtonVyjmoutSachtu() {
  // The keys reach the command whatever the ribbon shows: the same rule holds here.
  if (!OnUpdateButtonVyjmoutSachtu()) return;
  if (!theApp.DeleteSelectedObject(theApp.m_sewers)) return;
  if (m_host) m_host->ForgetHover(true);
  ModelChanged();
}

// ---------------------------------------------------------------- move mode

void CSchemaEditing::OnButtonPresun() {
  // The command is a switch: a second call leaves the mode and restores cursor 0. Switching on
  // leaves the cursor to the next mouse move.
  m_moveMode = !m_moveMode;
  m_dragging = false;
  if (!m_moveMode) {
    m_cursorIndex = 0;
    if (m_host) m_host->SetMoveCursor(0);
  }
}

void CSchemaEditing::EndMove() {
  m_moveMode = false;
  m_dragging = false;
  m_cursorIndex = 0;
  if (m_host) m_host->SetMoveCursor(0);
}

// The text only flashes in the status bar and the mode ends, so the command must be given again
// for another try.
void CSchemaEditing::RefuseMove(const char* text) {
  if (m_host) m_host->FlashStatusBar(text, kFlashMilliseconds);
  EndMove();
}

// True means that the move mode has taken the event. Over the object that the selected sewer joins
// the cursor index is 2 when its kind lies between manhole and connection and 3 otherwise;
// elsewhere it is 1.
bool CSchemaEditing::OnMoveModeMouseMove(int hoverSewer, int hoverObject) {
  if (!m_moveMode) return false;
  if (m_dragging) return true;
  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1, parentSewer = -1, parentObject = -1;
  // Without a selected sewer or a parent link there is no junction to point at, so the cursor
  // stays as it is.
  if (!theApp.GetSelectedSewerQuiet(record, sewer) ||
      !CZelvarApp::GetParentLinks(theApp.m_sewers, sewer, parentSewer, parentObject))
    return true;
  m_cursorIndex = 1;
  if (hoverSewer == parentSewer && hoverObject == parentObject) {
    const int32_t kind = Object(parentSewer, parentObject).kind;
    m_cursorIndex = kind >= KIND_MANHOLE && kind <= KIND_CONNECTION ? 2 : 3;
  }
  if (m_host) m_host->SetMoveCursor(m_cursorIndex);
  return true;
}

bool CSchemaEditing::OnMoveModeButtonDown(int hoverSewer, int hoverObject) {
  if (!m_moveMode) return false;
  m_dragSewer = hoverSewer;
  m_dragObject = hoverObject;
  m_dragging = true;
  return true;
}

bool CSchemaEditing::OnMoveModeButtonUp(int targetSewer, int targetObject) {
  if (!m_moveMode || !m_dragging) return false;
  // Cleared before the tests, so each exit below leaves no drag behind.
  m_dragging = false;
  const int sourceSewer = m_dragSewer, sourceObject = m_dragObject;
  const bool sourceFound = ValidSewer(sourceSewer) && ValidObject(Sewer(sourceSewer), sourceObject);
  // The first object of a joined sewer is not its own in the scheme: nothing joins there.
  const bool targetFound = ValidSewer(targetSewer) && ValidObject(Sewer(targetSewer), targetObject) &&
                           !IsSharedJunctionCopy(targetSewer, targetObject);
  if (!sourceFound || !targetFound) return RefuseMove(kMoveNoTarget), true;
  const std::vector<int> atTarget = ChildrenAt(targetSewer, targetObject);
  if (atTarget.size() >= 4) return RefuseMove(kMoveTargetFull), true;

  SKLADBA_STOKY_SCHEMA record;
  int sewer = -1;
  if (!theApp.GetSelectedSewerQuiet(record, sewer) || sewer == 0) return EndMove(), true;
  // A straight sewer needs a target that is the last object of its sewer and has no straight sewer
  // yet.
  if (!IsSide(record.joinSide)) {
    if (CountSide(atTarget, 0) > 0) return RefuseMove(kMoveStraightOnStraight), true;
    if (!IsLastObject(Sewer(targetSewer), targetObject)) return RefuseMove(kMoveStraightOnLast), true;
  }
  const std::vector<int> atSource = ChildrenAt(sourceSewer, sourceObject);
  if (atSource.empty()) return RefuseMove(kMoveNoSewerAtSource), true;
  if (Object(sourceSewer, sourceObject).kind != Object(targetSewer, targetObject).kind)
    return RefuseMove(kMoveKindsDiffer), true;
  // Dragged from an object where the selected sewer does not join: nothing, the mode stays on.
  if (std::find(atSource.begin(), atSource.end(), sewer) == atSource.end()) return true;
  // Onto itself or onto a sewer of its own branch the links would run in a circle.
  std::vector<int> branch;
  // The branch is gathered from the model before the link changes. With sewer 1 joining 0 and
  // sewer 2 joining 1, moving 1 onto 2 would cut both off from the root.
  CZelvarApp::CollectBranch(theApp.m_sewers, sewer, branch);
  if (targetSewer == sewer || std::find(branch.begin(), branch.end(), targetSewer) != branch.end())
    return RefuseMove(kMoveIntoOwnBranch), true;
  // Dropped where it joins already: nothing changes.
  if (targetSewer == record.parentSewer && targetObject == record.parentPoint) return EndMove(), true;

  // Only this link changes. The sewers that join the moved one refer to its index, which stays the
  // same, so the whole branch moves along.
  record.parentSewer = targetSewer;
  record.parentPoint = targetObject;
  if (PointCount(record) > 0) {
    // Its junction manhole goes into the target's cell and keeps everything else.
    const SchemePlace target = SchemePlaceOf(theApp.m_sewers[static_cast<std::size_t>(targetSewer)],
                                             static_cast<std::size_t>(targetObject));
    // The first object's cell is written after the settling, so the target's cell is the one that
    // stays.
    SettleSchemePlaces(record);
    SKLADBA_SACHTA& first = (*record.points)[0];
    first.schemeColumn = target.column;
    first.schemeRow = target.row;
  }
  theApp.SetSewer(sewer, record);
  EndMove();
  ModelChanged();
  if (m_host) m_host->UpdateView();
  return true;
}
