// "Export dwg 3D": the network check, the options dialog, the stored options, and the drawing
// opened, written sewer by sewer and closed.
#include <unistd.h>

#include <array>
#include <cstring>
#include <utility>

#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/DwgLibrary.h"
#include "profile/Entity.h"
#include "scheme/Dwg3D.h"
#include "scheme/Dwg3DDialog.h"

namespace {

const char* const kMsgXyzMismatch =
    "Program zjistil rozdíl staničení a vzdálenosti vytyčovacích bodů.\n"
    "Doporučujeme Opravný odečet vytyčovacích souřadnic (menu Pomůcky).\n"
    "Chcete pokračovat při tvorbě 3D modelu?";
const char* const kMsgNoCoordinates =
    "Model 3D NEBUDE SESTROJEN.\nŠachty nemají vytyčovací souřadnice?\n"
    "Použijte nástroj Pomůcky / Oprava vytyčovacích souřadnic X, Y, Z.";
const char* const kMsgCallFailed = "Kreslení 3D modelu selhalo (knihovna DWG nezapsala výkres celý).\nSoubor %s nebyl vytvořen.";
const char* const kMsgTooManyBlocks =
    "3D model má příliš mnoho objektů: výkres dwg pojme nejvýše %d bloků (šachet, nádrží, potrubí a křížení).\n"
    "Vyberte méně stok.\nSoubor %s nebyl vytvořen.";
const char* const kMsgTooLarge =
    "3D model je příliš velký: definice bloků výkresu dwg pojmou nejvýše %llu bajtů, model by jich měl %llu.\n"
    "Vyberte méně stok.\nSoubor %s nebyl vytvořen.";
const char* const kMsgPathTooLong = "Cesta k souboru je příliš dlouhá:\n%s";

int Ask(const std::string& text, const char* caption, unsigned flags) {
  return theApp.WithPanelsHidden([&] { return platform::MessageBox(text, caption, flags); });
}

std::string Fixed3(double value) { return platform::StrFormat("%.3f", value); }

double NumberOf(const std::string& text) { return platform::AtoF(platform::CommaToPoint(text)); }

// The dialog's sixteen switches and the window block's fields that keep them, pairwise.
std::array<std::pair<int*, int32_t*>, 16> OptionFields(CDwg3D& dialog, WindowState& window) {
  std::array<std::pair<int*, int32_t*>, 16> fields;
  for (int i = 0; i < CDwg3D::kContentCount; ++i) fields[i] = {&dialog.m_contents[i], &window.m_dwg3dContents[i]};
  fields[9] = {&dialog.m_names, &window.m_option3d};
  int* more[6] = {&dialog.m_levels,      &dialog.m_pipeLabels,     &dialog.m_slopesLengths,
                  &dialog.m_withStation, &dialog.m_inclinedLabels, &dialog.m_model};
  for (int i = 0; i < 6; ++i) fields[10 + i] = {more[i], &window.m_options3dMore[i]};
  return fields;
}

}  // namespace

Dwg3DOptions Dwg3DOptions::FromSettings(const WindowState& window, const ProgramParams& program) {
  Dwg3DOptions o;
  const int32_t* c = window.m_dwg3dContents;
  o.terrain = c[0] != 0;
  o.htu = c[1] != 0;
  o.ut = c[2] != 0;
  o.invert = c[3] != 0;
  o.pipeAxis = c[4] != 0;
  o.pipes = c[5] != 0;
  o.manholeAxes = c[6] != 0;
  o.bodies = c[7] != 0;
  o.crossings = c[8] != 0;
  o.names = window.m_option3d != 0;
  const int32_t* m = window.m_options3dMore;
  o.manholeLevels = m[0] != 0;
  o.pipeLabels = m[1] != 0;
  o.slopesLengths = m[2] != 0;
  o.withStation = m[3] != 0;
  o.inclinedLabels = m[4] != 0;
  o.model = m[5] != 0 ? 1 : 0;
  o.textHeight = program.m_text3dHeight;
  o.stationOneDecimal = program.m_stationPrecisionDm == 1;
  o.slopeTwoDecimals = program.m_slopeDecimals != 0;
  return o;
}

CSchemaDwg3D::CSchemaDwg3D() : m_blockLimit(kDwgMaxBlocks), m_blockBytesLimit(kDwgMaxBlockBytes) {}

bool CSchemaDwg3D::OnUpdateButtonDwgSchema3d() { return IsDwgLibraryBound() && !theApp.m_sewers.empty(); }

void AddDwg3DCommand(platform::CommandMap& commands, CSchemaDwg3D& drawing, CSchemaDwg3D::Host& host) {
  commands.Add(
      ID_BUTTON_DWG_SCHEMA_3D, [&drawing, &host] { drawing.OnButtonDwgSchema3d(host); },
      [](platform::CmdUI& ui) { ui.Enable(CSchemaDwg3D::OnUpdateButtonDwgSchema3d()); });
}

bool CSchemaDwg3D::FirstNetworkPoint(const SKLADBA_SACHTA*& point) {
  for (const auto& sewer : theApp.m_sewers)
    if (sewer.points && !sewer.points->empty()) {
      point = &sewer.points->front();
      return true;
    }
  point = nullptr;
  return false;
}

void CSchemaDwg3D::OnButtonDwgSchema3d(Host& host) {
  // Without the library there is nothing to call.
  if (!OnUpdateButtonDwgSchema3d()) return;

  // 1. The stationing of the whole network against its setting-out coordinates.
  CArray<CZelvarApp::SKLADBA_OPRAVA_XYZ> groups;
  theApp.BuildXyzCheckList(groups);
  if (!CZelvarApp::HasNoXyzMismatch(groups) &&
      Ask(kMsgXyzMismatch, "Dotaz", platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
          platform::IDYES)
    return;

  // 2.-4. The dialog with the remembered target, the stored options and the first manhole.
  m_dwg3dPath = DwgDefaultTarget(m_dwg3dPath);
  std::vector<int> chosen;
  CDwg3D dialog(&chosen);
  dialog.m_path = m_dwg3dPath;
  WindowState& window = theApp.m_windowState;
  ProgramParams& program = theApp.m_programParams;
  for (auto [field, stored] : OptionFields(dialog, window)) *field = *stored;
  const SKLADBA_SACHTA* first = nullptr;
  FirstNetworkPoint(first);
  dialog.m_x = Fixed3(first ? first->y : 0.0);
  dialog.m_y = Fixed3(first ? first->x : 0.0);
  dialog.m_z = Fixed3(first ? first->outflowLevel : 0.0);
  dialog.m_dx = Fixed3(program.m_shift3dX);
  dialog.m_dy = Fixed3(program.m_shift3dY);
  dialog.m_dz = Fixed3(program.m_shift3dZ);
  dialog.m_du = Fixed3(program.m_rotation3d);

  // 5.-6. Modal, with the panels out of the way.
  if (!theApp.WithPanelsHidden([&] { return host.RunDwg3DDialog(dialog); })) return;
  m_dwg3dPath = dialog.m_path;
  for (auto [field, stored] : OptionFields(dialog, window)) *stored = *field;
  program.m_shift3dX = NumberOf(dialog.m_dx);
  program.m_shift3dY = NumberOf(dialog.m_dy);
  program.m_shift3dZ = NumberOf(dialog.m_dz);
  program.m_rotation3d = NumberOf(dialog.m_du);
  if (theApp.m_pDocument) theApp.m_pDocument->SetModifiedFlag();

  PlanTransform3D transform;
  if (first) {
    transform.cx = first->y;
    transform.cy = first->x;
  }
  transform.dX = program.m_shift3dX;
  transform.dY = program.m_shift3dY;
  transform.dZ = program.m_shift3dZ;
  transform.dU = program.m_rotation3d;
  host.SetWaitCursor(true);
  WriteDrawing(chosen, m_dwg3dPath, Dwg3DOptions::FromSettings(window, program), transform);
  host.SetWaitCursor(false);
}

bool CSchemaDwg3D::WriteDrawing(const std::vector<int>& sewers, const std::string& target, const Dwg3DOptions& options,
                                const PlanTransform3D& transform) {
  if (!IsDwgLibraryBound()) return false;
  m_options = options;
  m_transform = transform;
  m_callFailed = false;
  if (!SetDwgOutPath(target)) {
    Ask(platform::StrFormat(kMsgPathTooLong, target.c_str()), "Varování", platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }

  // Every sewer is collected before anything is written, in the dialog's order: a sewer that
  // cannot be drawn means no model at all; a stationing that the user will not accept ends the
  // list with the sewers before it.
  std::vector<std::pair<int, SewerLists>> collected;
  for (int index : sewers) {
    if (index < 0 || static_cast<std::size_t>(index) >= theApp.m_sewers.size()) continue;
    const SKLADBA_STOKY_SCHEMA& sewer = theApp.m_sewers[static_cast<std::size_t>(index)];
    SewerLists lists;
    if (!CollectSewer3D(sewer, index, lists)) {
      Ask(kMsgNoCoordinates, "", platform::MB_OK);
      return false;
    }
    if (!CheckStationingAgainstCoordinates(lists.manholes, lists.tanks, lists.crossings, lists.terrain, lists.htu,
                                           lists.ut))
      break;
    collected.emplace_back(index, std::move(lists));
  }

  // What the drawing would hold, against what a drawing can hold.
  const DrawingMeasure measure = MeasureDrawing(collected);
  std::string refusal;
  if (m_callFailed) refusal = platform::StrFormat(kMsgCallFailed, target.c_str());
  else if (measure.blocks > m_blockLimit)
    refusal = platform::StrFormat(kMsgTooManyBlocks, m_blockLimit, target.c_str());
  else if (measure.blockBytes > m_blockBytesLimit)
    refusal = platform::StrFormat(kMsgTooLarge, static_cast<unsigned long long>(m_blockBytesLimit),
                                  static_cast<unsigned long long>(measure.blockBytes),
                                  target.c_str());
  if (!refusal.empty()) {
    Ask(refusal, "Varování", platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }

  // The drawing opens: every named layer, the view, the text scale and the font.
  // No text style: the texts take the font's.
  const std::string scratch = CEntity::ScratchPath();
  const DwgOpening opening = OpenDwgDrawing(scratch);
  if (opening == DwgOpening::Failed) return false;  // the library said why
  m_callFailed = opening == DwgOpening::Incomplete;
  m_dwg3dBlockNo = 0;
  for (const auto& [index, lists] : collected) {
    if (m_callFailed) break;
    WriteSewer3D(lists, index);
  }

  // A drawing with a failed call is closed into a file of its own that goes at once: the target
  // is never given an incomplete drawing.
  bool written = false;
  if (m_callFailed) {
    char discard[kDwgPathBufferSize] = {};
    const std::string path = scratch + ".dwg";
    std::strncpy(discard, path.c_str(), sizeof discard - 1);
    g_pfnDwg.ZavriCRT(discard);
    unlink(discard);
    Ask(platform::StrFormat(kMsgCallFailed, target.c_str()), "Varování", platform::MB_OK | platform::MB_ICONWARNING);
  } else {
    written = g_pfnDwg.ZavriCRT(g_dwgOutPath) != 0;  // a failure was reported by the library
  }
  unlink(scratch.c_str());
  return written;
}

CSchemaDwg3D::DrawingMeasure CSchemaDwg3D::MeasureDrawing(const std::vector<std::pair<int, SewerLists>>& sewers) {
  // The writers run without calling the library: each call only adds what it would add.
  m_measure = DrawingMeasure{};
  m_measuring = true;
  m_dwg3dBlockNo = 0;
  for (const auto& [index, lists] : sewers) {
    if (m_callFailed) break;
    WriteSewer3D(lists, index);
  }
  m_measuring = false;
  m_measure.blocks = m_dwg3dBlockNo;
  m_dwg3dBlockNo = 0;
  return m_measure;
}
