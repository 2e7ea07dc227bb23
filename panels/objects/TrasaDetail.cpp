// The route panel's side of the point dialogs: a point's fields as texts in EapStrArray, in
// one fixed layout per kind, the opening of a dialog for a row or for the entry row, and the
// dialogs' answers.
#include <algorithm>

#include "app/LevelInput.h"
#include "app/Messages.h"
#include "app/ZelvarApp.h"
#include "panels/objects/TrasaForm.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"

namespace {

// These counts must match what the Pack functions push, since the Read functions refuse another
// size. A tank has 3 switches, 10 dimensions, 2 levels, J and K, and 4 mark positions: 3 + 10 + 2
// + 2 + 4 = 21.
constexpr std::size_t kManholeFields = 12;
constexpr std::size_t kTankFields = 21;
constexpr std::size_t kConnectionFields = 8;

std::string Fixed3(double value) { return platform::StrFormat("%.3f", value); }
std::string Int(int value) { return platform::StrFormat("%d", value); }
// A character field as "%c" writes it: nothing for 0.
std::string Char(char16_t c) { return c ? platform::Utf16ToUtf8(std::u16string(1, c)) : std::string(); }

char16_t FirstChar(const std::string& text, char16_t whenEmpty) {
  const std::u16string u = platform::Utf8ToUtf16(text);
  return u.empty() ? whenEmpty : u[0];
}

template <std::size_t N>
void SetText(char16_t (&field)[N], const std::string& text) {
  // The text is cut in UTF-16 units to N - 1, which leaves the last place of the field for the
  // terminating zero.
  std::u16string u = platform::Utf8ToUtf16(text);
  if (u.size() > N - 1) u.resize(N - 1);
  platform::SetFixedText(field, std::u16string_view(u));
}

// Both read the exchange by position without a bounds check, so the caller has to compare the size
// of EapStrArray first.
int I(std::size_t i) { return platform::AtoI(EapStrArray[i]); }
double F(std::size_t i) { return platform::AtoF(platform::CommaToPoint(EapStrArray[i])); }

}  // namespace

// ---------------------------------------------------------------- the layouts

void CTrasaForm::PackManholeExchange(const SKLADBA_SACHTA& p) {
  // The order of the pushes is the layout: ReadManholeExchange picks the fields up by the same
  // indices 0 to 11. A field added or moved here must change there too, together with
  // kManholeFields.
  EapStrArray.clear();
  EapStrArray.push_back(Int(p.type));
  EapStrArray.push_back(Fixed3(p.outflowLevel));
  EapStrArray.push_back(Fixed3(p.inflowLevel));
  EapStrArray.push_back(platform::FixedTextUtf8(p.coverLevel));
  EapStrArray.push_back(Char(p.elevationLine));
  EapStrArray.push_back(Int(p.sumpDepth));
  EapStrArray.push_back(Int(p.diameter));
  EapStrArray.push_back(Char(p.cover));
  EapStrArray.push_back(Int(p.symbol));
  EapStrArray.push_back(Int(p.manholeValue));
  EapStrArray.push_back(Int(p.sumpLevelValue));
  EapStrArray.push_back(Int(p.elevationValue));
}

void CTrasaForm::PackTankExchange(const SKLADBA_SACHTA& p) {
  theApp.m_editKind = 0;
  EapStrArray = TankDialogFields(p);
}

void CTrasaForm::PackConnectionExchange(const SKLADBA_SACHTA& p) {
  EapStrArray.clear();
  EapStrArray.push_back(Int(p.connectionType));
  EapStrArray.push_back(Int(p.connectionDn));
  EapStrArray.push_back(Int(p.inflowHeight));
  EapStrArray.push_back(Int(p.dimensionPosition));
  EapStrArray.push_back(platform::FixedTextUtf8(p.name));
  // The switch travels as the number of its character, "0" when it is off. ReadConnectionExchange
  // turns any non-zero number back into 'X'.
  EapStrArray.push_back(Int(p.connectionSwitch));
  EapStrArray.push_back(Fixed3(p.connectionInflowLevel));
  // One decimal only: an angle of 12.34 comes back from the dialog as 12.3.
  EapStrArray.push_back(platform::StrFormat("%.1f", p.directionAngle));
}

bool CTrasaForm::ReadManholeExchange(SKLADBA_SACHTA& p) {
  // The size is compared before the first assignment, so an exchange of another kind or an empty
  // one leaves the record untouched.
  if (EapStrArray.size() != kManholeFields) return false;
  p.type = I(0);
  p.outflowLevel = F(1);
  p.inflowLevel = F(2);
  SetText(p.coverLevel, EapStrArray[3]);
  p.elevationLine = FirstChar(EapStrArray[4], u'T');
  p.sumpDepth = I(5);
  p.diameter = I(6);
  p.cover = FirstChar(EapStrArray[7], u'P');
  p.symbol = I(8);
  p.manholeValue = I(9);
  p.sumpLevelValue = I(10);
  p.elevationValue = I(11);
  return true;
}

bool CTrasaForm::ReadTankExchange(SKLADBA_SACHTA& p) {
  if (EapStrArray.size() != kTankFields) return false;
  p.tankType = I(0);
  p.generateRoof = I(1);
  p.inletExtension = I(2);
  // The order of the pointers is the order of the fields 3 to 12. The two levels sit between the
  // width and J, which is why J and K are read apart from this loop.
  double* dims[] = {&p.tankA, &p.tankB, &p.tankC, &p.tankD, &p.tankE, &p.tankF, &p.tankG, &p.tankH, &p.tankI, &p.tankWidth};
  for (std::size_t i = 0; i < 10; ++i) *dims[i] = F(3 + i);
  p.outflowLevel = F(13);
  p.inflowLevel = F(14);
  p.tankJ = F(15);
  p.tankK = F(16);
  for (std::size_t i = 0; i < 4; ++i) p.levelMarkPositions[i] = I(17 + i);
  return true;
}

bool CTrasaForm::ReadConnectionExchange(SKLADBA_SACHTA& p) {
  if (EapStrArray.size() != kConnectionFields) return false;
  p.connectionType = I(0);
  p.connectionDn = I(1);
  p.inflowHeight = I(2);
  p.dimensionPosition = I(3);
  SetText(p.name, EapStrArray[4]);
  p.connectionSwitch = I(5) != 0 ? u'X' : 0;
  p.connectionInflowLevel = F(6);
  p.directionAngle = F(7);
  return true;
}

// ---------------------------------------------------------------- opening a dialog

namespace {

void PackByKind(int kind, const SKLADBA_SACHTA& point) {
  switch (kind) {
    case KIND_MANHOLE: CTrasaForm::PackManholeExchange(point); break;
    case KIND_TANK: CTrasaForm::PackTankExchange(point); break;
    case KIND_CONNECTION: CTrasaForm::PackConnectionExchange(point); break;
    default: break;
  }
}

}  // namespace

// Besides the junction rule this refuses when no sewer is selected or the row is out of range;
// those two cases give no message.
bool CTrasaForm::CheckDetailAllowed(int r) {
  SKLADBA_STOKY_SCHEMA sewer;
  int s = -1;
  if (!theApp.GetSelectedSewer(sewer, s)) return false;
  if (r < 0 || static_cast<std::size_t>(r) >= m_rows.size()) return false;
  const auto& row = m_rows[static_cast<std::size_t>(r)];
  // The first point of a joined sewer belongs to its parent (when its link names one).
  int ps = -1, pp = -1;
  // Only point 0 can be the junction with a parent, so the details of later points are open
  // without asking for the link.
  if (row.pointIndex != 0 || !JunctionParent(s, 0, ps, pp)) return true;
  switch (row.kind) {
    case KIND_MANHOLE: platform::MessageBox("Parametry první šachty zadejte na rodičovské stoce."); return false;
    case KIND_TANK: platform::MessageBox("Parametry první nádrže zadejte na rodičovské stoce."); return false;
    case KIND_CONNECTION: platform::MessageBox("Parametry napojení přípojky zadejte na panelu Přípojky."); return false;
    default: return true;
  }
}

void CTrasaForm::OpenRowDetail(int r) {
  if (r < 0 || static_cast<std::size_t>(r) >= m_rows.size()) return;
  const SKLADBA_SLOUCENA_TRASA row = m_rows[static_cast<std::size_t>(r)];
  // A kind without its dialog opens nothing.
  if (row.pointIndex < 0 || !HasPointDialog(row.kind)) return;
  if (!CheckDetailAllowed(r) || !CheckRowHasStation(r)) return;
  // A reference to the slot, so that the assignment at the end stores the new window there. There
  // is one slot per kind: a manhole dialog and a tank dialog can be open together, two manhole
  // dialogs cannot.
  platform::Window*& open = m_pointDialogs[static_cast<std::size_t>(row.kind)];
  // An open dialog of the kind only comes to the top: it keeps the point it edits.
  if (platform::IsWindow(open)) {
    open->BringToTop();
    return;
  }
  // Remembers that this dialog was opened from a row. OnPointDlgClosed decides by it whether the
  // answer belongs to the model or to the template of the entry row.
  m_rowDialog[static_cast<std::size_t>(row.kind)] = 1;
  theApp.m_dialogPoint = row.pointIndex;
  theApp.m_dialogStation = row.station;
  theApp.m_dialogTitle = platform::FixedTextUtf8(row.point.name);
  theApp.m_editOwner = Self();
  // The point's data and the texts are set before the window is created, as they belong to the
  // point this dialog is to edit.
  PackByKind(row.kind, row.point);
  open = CreatePointDialog(row.kind);
}

void CTrasaForm::OnDetailEntry() {
  if (!m_host || !m_host->UpdateData(true)) return;
  m_entryStation = platform::CommaToPoint(m_entryStation);
  const int kind = m_entryKind;
  if (!HasPointDialog(kind)) return;
  platform::Window*& open = m_pointDialogs[static_cast<std::size_t>(kind)];
  // An open dialog of the kind only comes to the top: it keeps the point it edits.
  if (platform::IsWindow(open)) {
    open->BringToTop();
    return;
  }
  m_rowDialog[static_cast<std::size_t>(kind)] = 0;
  theApp.m_editOwner = Self();
  // The object of the entry row is not in the model yet, so it has no point index.
  theApp.m_dialogPoint = -1;
  theApp.m_dialogStation = platform::AtoF(m_entryStation);
  theApp.m_dialogTitle = m_entryName;
  EapStrArray.clear();
  // The connection layout carries the name as field 4, so the name typed in the entry row has to
  // be in the template before packing. ReadManholeExchange and ReadTankExchange take no name back.
  if (kind == KIND_CONNECTION) {
    std::u16string u = platform::Utf8ToUtf16(m_entryName);
    if (u.size() > 159) u.resize(159);
    platform::SetFixedText(m_template.name, std::u16string_view(u));
  }
  PackByKind(kind, m_template);
  open = CreatePointDialog(kind);
}

// ---------------------------------------------------------------- the answers

void CTrasaForm::OnPointDlgClosed(int kind, int result) {
  // The dialog has destroyed its window and goes with it.
  m_pointDialogs[static_cast<std::size_t>(kind)] = nullptr;
  if (result != 1) return;
  if (m_rowDialog[static_cast<std::size_t>(kind)] == 0) {
    // The detail of the entry row's next object.
    m_template = ZeroRecord<SKLADBA_SACHTA>();
    bool read = false;
    switch (kind) {
      case KIND_MANHOLE: read = ReadManholeExchange(m_template); break;
      case KIND_TANK: read = ReadTankExchange(m_template); break;
      case KIND_CONNECTION: read = ReadConnectionExchange(m_template); break;
      default: break;
    }
    // OnAddRow names the new point from m_entryName, not from the template, so a name changed in
    // the dialog must go back into the entry row or it would be lost.
    if (read && kind == KIND_CONNECTION) {
      m_entryName = platform::FixedTextUtf8(m_template.name);
      if (m_host) m_host->UpdateData(false);
    }
    return;
  }
  // A row's dialog has written the point into the model itself.
  ModelChanged(nullptr);
}

// ---------------------------------------------------------------- buttons and own windows

void CTrasaForm::UpdateButtons() {
  if (!m_host) return;
  m_host->EnableControl(IDC_TRASA_DETAIL, m_entryKind != kKindNone && HasPointDialog(m_entryKind));
  // A row without a station has no place in the order by station, so adding waits until each row
  // has one.
  const bool stationless = std::any_of(m_rows.begin(), m_rows.end(),
                                       [](const SKLADBA_SLOUCENA_TRASA& r) { return r.station == kNoStation; });
  m_host->EnableControl(IDC_TRASA_ADD, !stationless);
}

void CTrasaForm::CloseOwnWindows() {
  // Taken by reference: the slot itself is set to null after its window is destroyed, and a later
  // opening then creates a new one.
  for (platform::Window*& dialog : m_pointDialogs) {
    if (platform::IsWindow(dialog)) dialog->DestroyWindow();
    dialog = nullptr;
  }
}
