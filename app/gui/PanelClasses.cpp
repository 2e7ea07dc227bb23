#include "app/gui/PanelClasses.h"

#include <QApplication>
#include <map>

#include "app/ZelvarApp.h"
#include "app/gui/MainFrame.h"
#include "app/gui/ProjectHeadingDlg.h"
#include "panels/annotations/gui/ChranickyFormView.h"
#include "panels/annotations/gui/InterpolaceFormView.h"
#include "panels/annotations/gui/KatastryFormView.h"
#include "panels/annotations/gui/KotySDlgWnd.h"
#include "panels/annotations/gui/KrizeniFormView.h"
#include "panels/annotations/gui/OpravaXyzFormView.h"
#include "panels/annotations/gui/PopisyFormView.h"
#include "panels/annotations/gui/SoubehyDlgWnd.h"
#include "panels/annotations/gui/SoubehyFormView.h"
#include "panels/annotations/gui/VzDlgWnd.h"
#include "panels/annotations/gui/PositionPickersDlg.h"
#include "panels/annotations/gui/SvisleKotyFormView.h"
#include "panels/annotations/gui/VodorovneKotyFormView.h"
#include "panels/annotations/gui/ZpPovrchFormView.h"
#include "panels/objects/gui/MaterialFormView.h"
#include "panels/objects/gui/NadrzDlgView.h"
#include "panels/objects/gui/NadrzeFormView.h"
#include "panels/objects/gui/PripojkaDlgWnd.h"
#include "panels/objects/gui/PripojkyFormView.h"
#include "panels/objects/gui/PrutokyFormView.h"
#include "panels/objects/gui/SachtaDlgWnd.h"
#include "panels/objects/gui/SachtyFormView.h"
#include "panels/objects/gui/SachtyInfoFormView.h"
#include "panels/objects/gui/StokyFormView.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "panels/objects/gui/UlozeniFormView.h"
#include "scheme/gui/SchemaFrame.h"
#include "tools/gui/NiveletaSpademDlg.h"
#include "tools/gui/OdSachtyKSachteDlg.h"
#include "tools/gui/PrejmenovaniSachetDlg.h"
#include "tools/gui/ProfileEditsDlg.h"
#include "tools/gui/RozdelitStokuDlg.h"
#include "tools/gui/SkupinoveParametryStokDlg.h"
#include "tools/gui/SlouceniVyberStokyDlg.h"
#include "tools/gui/SpojitStokyDlg.h"

namespace {
std::map<int, PanelClass>& Classes() {
  static std::map<int, PanelClass> classes;
  return classes;
}
}  // namespace

void RegisterPanelClass(int slot, PanelClass panelClass) { Classes()[slot] = std::move(panelClass); }

const PanelClass* FindPanelClass(int slot) {
  const auto it = Classes().find(slot);
  if (it == Classes().end() || (!it->second.createView && !it->second.createFrame)) return nullptr;
  return &it->second;
}

void UnregisterPanelClass(int slot) { Classes().erase(slot); }

void RegisterProgramPanels(CMainFrame& frame) {
  // One entry per panel, as its window module comes in, for example:
  //   RegisterPanelClass(SLOT_TRASA, {[] { return new CTrasaForm; }, {}, {}});
  // and for the windows of this frame's own commands:
  //   frame.m_createProjectDlg = [] { return new COProjektu; };

  // ---- the scheme (SLOT_SCHEMA)
  RegisterPanelClass(SLOT_SCHEMA, {{}, [] { return new SchemaFrame; }, QString::fromUtf8("Schéma")});

  // ---- route and object panels
  RegisterPanelClass(SLOT_TRASA, {[] { return new CTrasaFormView; }, {}, {}});
  RegisterPanelClass(SLOT_SACHTY, {[] { return new CSachtyFormView; }, {}, {}});
  RegisterPanelClass(SLOT_PRIPOJKY, {[] { return new CPripojkyFormView; }, {}, {}});
  InstallManholeDialogWindow();
  InstallConnectionDialogWindow();
  RegisterPanelClass(SLOT_NADRZE, {[] { return new CNadrzeFormView; }, {}, {}});
  RegisterPanelClass(SLOT_PRUTOKY, {[] { return new CPrutokyFormView; }, {}, {}});
  RegisterPanelClass(SLOT_MATERIAL, {[] { return new CMaterialFormView; }, {}, {}});
  RegisterPanelClass(SLOT_ULOZENI, {[] { return new CUlozeniFormView; }, {}, {}});
  RegisterPanelClass(SLOT_STOKY, {[] { return new CStokyFormView; }, {}, {}});
  RegisterPanelClass(SLOT_SACHTY_INFO, {[] { return new CSachtyInfoFormView; }, {}, {}});
  InstallTankDialogWindows();
  InstallRoughnessWindows();
  InstallBeddingWindows();

  // ---- editing and design tools: the grade by slope, the group renaming of manholes
  InstallGradeBySlopeWindows();
  InstallRenameManholesWindow();
  InstallRangeDialogWindow();
  // the profile edits over a range on the ribbon
  InstallProfileEditWindows(frame);
  // dividing a sewer and joining two
  InstallSewerSplitWindow(frame);
  InstallSewerJoinWindow(frame);
  // the drawing parameters of many sewers at once
  InstallGroupParamsWindow(frame);

  // ---- annotation panels
  InstallPositionPickerWindows();
  RegisterPanelClass(SLOT_CHRANICKY, {[] { return new CChranickyFormView; }, {}, {}});
  RegisterPanelClass(SLOT_KATASTRY, {[] { return new CKatastryFormView(std::make_unique<CKatastryForm>()); }, {}, {}});
  RegisterPanelClass(SLOT_PARCELY, {[] { return new CKatastryFormView(std::make_unique<CParcelyForm>()); }, {}, {}});
  RegisterPanelClass(SLOT_POVRCHY, {[] { return new CKatastryFormView(std::make_unique<CPovrchyForm>()); }, {}, {}});
  RegisterPanelClass(SLOT_POPISY, {[] { return new CPopisyFormView; }, {}, {}});
  // Its "[...]" column opens the parallel-run dialog, whose import asks for the source's sewer.
  RegisterPanelClass(SLOT_SOUBEHY, {[] { return new CSoubehyFormView; }, {}, {}});
  InstallParallelRunDialogWindow();
  InstallSewerChoiceWindow();
  InstallElevationMarkPickerWindow();
  RegisterPanelClass(SLOT_KRIZENI, {[] { return new CKrizeniFormView; }, {}, {}});
  RegisterPanelClass(SLOT_KOTY_S, {[] { return new CSvisleKotyFormView; }, {}, {}});
  InstallVerticalDimensionDialogWindows();
  RegisterPanelClass(SLOT_KOTY_V, {[] { return new CVodorovneKotyFormView; }, {}, {}});
  InstallHorizontalDimensionDialogWindow();
  RegisterPanelClass(SLOT_ZP_POVRCH, {[] { return new CZpPovrchFormView; }, {}, {}});
  RegisterPanelClass(SLOT_INTERPOLACE, {[] { return new CInterpolaceFormView; }, {}, {}});

  // ---- the site-plan program: the "..." of an angle cell asks it
  theApp.m_askSitePlanAngle = [] { return theApp.AskSitePlanAngle(theApp.m_angleRequester); };

  // ---- the XYZ correction (SLOT_OPRAVA_XYZ)
  RegisterPanelClass(SLOT_OPRAVA_XYZ, {[] { return new COpravaXyzFormView; }, {}, {}});

  // ---- project heading, manhole assemblies, exclusivity, update
  frame.m_createProjectDlg = [] { return new ProjectHeadingDlg; };
  frame.m_emergencyExclusivity = [] { theApp.EmergencyExclusivity(); };
  frame.m_updateCheck = [] {
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    theApp.OnAktualizace(keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
  };
}
