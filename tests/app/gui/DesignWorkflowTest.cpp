// A sewer network designed from an empty project to finished drawings in the running program,
// offscreen, with real key and mouse events: side sewers added and named in the scheme, each
// sewer's route, manholes, a house connection, a tank, flows, material and bedding entered in
// the panels, the profiles, the drawings and the spreadsheets written and read back by
// independent readers, the project saved, closed and opened again, and undo and redo through
// the steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/Catalogue.h"
#include "app/CommandIds.h"
#include "app/ZelvarApp.h"
#include "app/ZelvarDoc.h"
#include "app/gui/InPlaceEditors.h"
#include "app/gui/ListCtrl.h"
#include "app/gui/MainFrame.h"
#include "app/gui/Program.h"
#include "panels/objects/gui/MaterialFormView.h"
#include "panels/objects/gui/NadrzDlgView.h"
#include "panels/objects/gui/NadrzeFormView.h"
#include "panels/objects/gui/PripojkyFormView.h"
#include "panels/objects/gui/PrutokyFormView.h"
#include "panels/objects/gui/SachtaDlgWnd.h"
#include "panels/objects/gui/SachtyFormView.h"
#include "panels/objects/gui/SachtyInfoFormView.h"
#include "panels/objects/gui/TrasaFormView.h"
#include "panels/objects/gui/UlozeniFormView.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "platform/gui/Ribbon.h"
#include "profile/ProfileView.h"
#include "scheme/gui/Dwg3DWindow.h"
#include "scheme/gui/SchemaDialogsWnd.h"
#include "scheme/gui/SchemaFrame.h"
#include "profile/gui/DwgVseDialog.h"
#include "support/DwgReadBack.h"
#include "support/DwgScratchCapture.h"
#include "support/ModelFixtures.h"
#include "support/ModelRoundTrip.h"
#include "support/Readers.h"
#include "support/ScriptedHost.h"
#include "support/gui/ProgramWindowTest.h"
#include "support/gui/UserActions.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class DesignWorkflow : public testing_support::ProgramWindowTest {
 protected:
  void SetUp() override {
    // The program folder as installed, with its legend: the profile's and the spreadsheets'
    // headings.
    InstallProgramFolder(true);
    testing_support::WriteFileBytes(vostel / "2-2-1.ul5",
                                    UnicodeTextBytes({"[typ]", "Plast v pískovém loži;", "[DN]", "250;300;400;", "[Ts]",
                                                      "10;12;15;", "[podsyp]", "0,1;0,1;0,1;", "[drenáž-polštář]",
                                                      "0,05;0,05;0,05;", "[deska]", "0;0;0;"}));
    host.settings["Vostel/Cesta"] = vostel.path();
    StartProgram(1200, 760);
  }
  void TearDown() override {
    ExitProgram();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // ------------------------------------------------------------------ the main window
  void Press(CommandId id, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    ActivateMain();
    frame->UpdateCommandUI();
    testing_support::PressRibbonButton(frame->Ribbon(), id, keys);
  }
  void ActivateMain() {
    frame->raise();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QApplication::processEvents();
  }

  // ------------------------------------------------------------------ the scheme
  SchemaFrame* OpenScheme() {
    auto* scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
    if (!scheme) {
      Press(ID_CHECK_SCHEMA);
      scheme = dynamic_cast<SchemaFrame*>(theApp.m_pSchemeFrame);
    }
    EXPECT_NE(scheme, nullptr);
    if (!scheme) return nullptr;
    scheme->resize(800, 560);
    scheme->Ribbon()->SetMinimized(false);
    scheme->show();
    scheme->raise();
    scheme->activateWindow();
    QApplication::setActiveWindow(scheme);
    EXPECT_TRUE(QTest::qWaitForWindowActive(scheme));
    QApplication::processEvents();
    return scheme;
  }
  static QPoint ObjectCentre(int sewer, int object) {
    const RECT cell = SchemePlaceOf(theApp.m_sewers.at(static_cast<std::size_t>(sewer)), static_cast<std::size_t>(object)).rect;
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }
  void ClickObject(SchemaFrame* scheme, int sewer, int object) {
    QWidget* viewport = scheme->View()->viewport();
    QTest::mouseClick(scheme->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      viewport->mapTo(scheme, ObjectCentre(sewer, object)));
    QApplication::processEvents();
  }
  void PressScheme(SchemaFrame* scheme, CommandId id) {
    scheme->Ribbon()->SetMinimized(false);
    scheme->UpdateCommandUI();
    testing_support::PressRibbonButton(scheme->Ribbon(), id);
  }
  // The open sewer-name dialog answered with a name.
  void NameTheSewer(SchemaFrame* scheme, const char* name) {
    auto* dlg = dynamic_cast<SchemaNazevStokyDlg*>(scheme->View()->view().m_pSewerNameDlg);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    dlg->NameEdit()->setFocus();
    dlg->NameEdit()->selectAll();
    testing_support::TypeText(dlg->NameEdit(), QString::fromUtf8(name));
    QPointer<QWidget> shown(dlg);
    QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The answered dialog is gone from the screen.
    EXPECT_TRUE(!shown || !shown->isVisible()) << name;
  }
  int SewerIndex(const char* name) const {
    for (int i = 0; i < static_cast<int>(theApp.m_sewers.size()); ++i)
      if (fixtures::NameOf(theApp.m_sewers[static_cast<std::size_t>(i)]) == name) return i;
    return -1;
  }
  Texts SewerNames() const {
    Texts out;
    for (const auto& s : theApp.m_sewers) out.push_back(fixtures::NameOf(s));
    return out;
  }

  // ------------------------------------------------------------------ the panels
  template <class View>
  View* Open(CommandId id, platform::Window* CZelvarApp::*slot) {
    ActivateMain();
    frame->UpdateCommandUI();
    auto* view = testing_support::OpenPanel<View>(frame->Ribbon(), id, slot);
    if (!view) return nullptr;
    list = view->ListControl();
    return view;
  }
  void NoMessages() {
    EXPECT_EQ(host.MessageTexts(), Texts{});
    host.Clear();
  }

  SKLADBA_STOKY_SCHEMA& Sewer(int s) { return theApp.m_sewers.at(static_cast<std::size_t>(s)); }
  CZelvarView& View() { return *theApp.m_pProfileView; }

  // A sewer chosen in the main window's combo "Stoky" with the keys.
  void ChooseSewer(const char* name) {
    ActivateMain();
    frame->UpdateCommandUI();
    QComboBox* combo = frame->Ribbon()->Combo(ID_COMBO_SEZNAM_STOK);
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    const auto index = [&] {
      for (int i = 0; i < combo->count(); ++i) {
        QString t = combo->itemText(i);
        if (t.startsWith(QString::fromUtf8("► "))) t = t.mid(2);
        if (t == QString::fromUtf8(name)) return i;
      }
      return -1;
    };
    const int target = index();
    ASSERT_GE(target, 0) << name;
    for (int guard = 0; guard < 50 && combo->currentIndex() != target; ++guard)
      QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(Selected(), SewerIndex(name));
  }

  // `act` takes `n` undo steps, and marks the project modified when it takes any.
  void Steps(int n, const char* what, const std::function<void()>& act) {
    SCOPED_TRACE(what);
    doc->m_undoFloor = 0;
    doc->m_undoCount = 0;
    doc->SetModifiedFlag(false);
    act();
    EXPECT_EQ(doc->m_undoFloor, n) << what;
    if (n > 0) { EXPECT_TRUE(doc->IsModified()) << what; }
  }

  // The shared-manhole run that the program makes every second, at the points of the test
  // where a second has passed (the option is off in between, so that a run never falls between
  // an edit and what the test reads of it).
  void SharedManholeRun() {
    theApp.m_programParams.m_checkSharedManholes = 1;
    if (auto* view = dynamic_cast<ProfileViewWidget*>(frame->View())) view->FireTimer(kTimerSharedManholes.id);
    theApp.m_programParams.m_checkSharedManholes = 0;
    QApplication::processEvents();
  }

  // One row of a route: station, T, HTU with its section mark, UT with its mark ("" = none).
  struct RouteRow {
    const char* station;
    const char* t;
    const char* htu = "";
    const char* htuMark = "";
    const char* ut = "";
    const char* utMark = "";
  };
  // The drop list shown in a cell: the item picked with the keys and Enter; the editor that moved
  // on is closed.
  void PickInShownList(const char* item) {
    ProgramWindowTest::PickInShownList(item);
    if (ShownEditor()) QTest::keyClick(Keys(), Qt::Key_Escape);
  }
  // The route of the selected sewer typed in "Trasa": a station that has a row already (a
  // manhole) gets its cells, the others come from the entry row.
  void EnterRoute(const std::vector<RouteRow>& rows) {
    auto* route = Open<CTrasaFormView>(ID_CHECK_TRASA, &CZelvarApp::m_pRoutePanel);
    ASSERT_NE(route, nullptr);
    for (const auto& r : rows) {
      SCOPED_TRACE(r.station);
      const std::string station = platform::StrFormat("%.3f", std::atof(r.station));
      const auto row = [&] { return RowOf(station.c_str(), TRASA_COL_STATION); };
      if (row() < 0) {
        TypeInto(route->Edit(IDC_TRASA_STATION), r.station);
        TypeInto(route->Edit(IDC_TRASA_T), r.t);
        Steps(1, "tank added", [&] { Click(route->Button(IDC_TRASA_ADD)); });
        ASSERT_GE(row(), 0) << station;
      } else {
        TypeIntoCell(row(), TRASA_COL_T, r.t);
      }
      if (*r.htu) TypeIntoCell(row(), TRASA_COL_HTU, r.htu);
      if (*r.htuMark) {
        ClickCell(row(), TRASA_COL_HTU_MARK);
        PickInShownList(r.htuMark);
      }
      if (*r.ut) TypeIntoCell(row(), TRASA_COL_UT, r.ut);
      if (*r.utMark) {
        ClickCell(row(), TRASA_COL_UT_MARK);
        PickInShownList(r.utMark);
      }
    }
  }

  // A drawing read back by LibreDWG; its absence fails the full run.
  static testing_support::DwgReadBack ReadDwg(const std::string& path) {
    auto read = testing_support::ReadBackDwg(path);
    if (!read.available) { EXPECT_FALSE(testing_support::ReadersRequired()) << "LibreDWG is missing"; }
    return read;
  }

  testing_support::TempFolder vostel;
};

TEST_F(DesignWorkflow, FromAnEmptyProjectToDrawings) {
  // A new project: one sewer "?" with two manholes.
  Press(ID_FILE_NEW);
  NoMessages();
  theApp.m_programParams.m_checkSharedManholes = 0;
  ASSERT_EQ(SewerNames(), Texts{"?"});
  ASSERT_EQ(Sewer(0).points->size(), 2u);

  // The scheme: the trunk named "H", a manhole inserted after its first one; a sewer from the
  // left and one from the right at that manhole, one straight on from the trunk's last.
  SchemaFrame* scheme = OpenScheme();
  ASSERT_NE(scheme, nullptr);
  ClickObject(scheme, 0, 0);
  ASSERT_EQ(Selected(), 0);
  Steps(1, "trunk renamed", [&] {
    PressScheme(scheme, ID_BUTTON_ZMENIT_NAZEV_STOKY);
    NameTheSewer(scheme, "H");
  });
  NoMessages();
  ASSERT_EQ(SewerNames(), Texts{"H"});
  EXPECT_TRUE(doc->IsModified());

  Steps(1, "H2 inserted", [&] {
    PressScheme(scheme, ID_BUTTON_PRIDAT_SACHTU_ZA);
    {
      auto* dlg = dynamic_cast<SchemaNazevSachtyDlg*>(scheme->View()->view().m_pObjectNameDlg);
      ASSERT_NE(dlg, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
      dlg->NameEdit()->selectAll();
      QTest::keyClicks(dlg->NameEdit(), "H2");
      dlg->StationEdit()->selectAll();
      QTest::keyClicks(dlg->StationEdit(), "5");
      QPointer<QWidget> shown(dlg);
      QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(!shown || !shown->isVisible());
    }
  });
  NoMessages();
  ASSERT_EQ(Sewer(0).points->size(), 3u);

  ClickObject(scheme, 0, 1);
  Steps(1, "L added", [&] {
    PressScheme(scheme, ID_BUTTON_PRIDAT_STOKU_L);
    NameTheSewer(scheme, "L");
  });
  NoMessages();
  ClickObject(scheme, 0, 1);
  Steps(1, "P added", [&] {
    PressScheme(scheme, ID_BUTTON_PRIDAT_STOKU_P);
    NameTheSewer(scheme, "P");
  });
  NoMessages();
  // Straight on: Shift+R in the view (the vertical ribbon has no button for it).
  ClickObject(scheme, 0, 2);
  scheme->View()->viewport()->setFocus();
  Steps(1, "R added", [&] {
    QTest::keyClick(scheme->View()->viewport(), Qt::Key_R, Qt::ShiftModifier);
    QApplication::processEvents();
    NameTheSewer(scheme, "R");
  });
  NoMessages();
  ASSERT_EQ(SewerNames(), (Texts{"H", "L", "P", "R"}));
  EXPECT_EQ(Sewer(1).joinSide, u'L');
  EXPECT_EQ(Sewer(2).joinSide, u'P');
  EXPECT_EQ(Sewer(3).joinSide, 0);
  const int H = 0, L = 1, P = 2, R = 3;

  // The trunk: its manholes placed and named in "Šachty", with their levels and diameters.
  ChooseSewer("H");
  auto* manholes = Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
  ASSERT_NE(manholes, nullptr);
  ASSERT_EQ(list->rowCount(), 3);
  Steps(1, "H1 named", [&] { TypeIntoCell(0, SACHTY_COL_NAME, "H1"); });
  TypeIntoCell(2, SACHTY_COL_NAME, "H3");
  Steps(1, "H3 at 60", [&] { TypeIntoCell(2, SACHTY_COL_STATION, "60"); });
  TypeIntoCell(1, SACHTY_COL_STATION, "30");
  NoMessages();
  TypeIntoCell(0, SACHTY_COL_OUTFLOW, "247");
  TypeIntoCell(1, SACHTY_COL_OUTFLOW, "247,3");
  Steps(1, "H2 inflow", [&] { TypeIntoCell(1, SACHTY_COL_INFLOW, "247,35"); });
  TypeIntoCell(2, SACHTY_COL_OUTFLOW, "247,7");
  NoMessages();
  TypeInto(manholes->Combo(IDC_SACHTY_DIAMETER), "1200");
  Steps(1, "diameter for all", [&] { Click(manholes->Button(IDC_SACHTY_DIAMETER_ALL)); });
  NoMessages();
  for (const auto& p : *Sewer(H).points) EXPECT_EQ(p.diameter, 1200) << fixtures::NameOf(p);

  // Its route: terrain, HTU and UT.
  EnterRoute({{"0", "250", "249,5", "Z", "249,8", "Z"},
              {"15", "250,4"},
              {"30", "251", "250,5", "", "250,8", ""},
              {"60", "252", "251,5", "K", "251,8", "K"}});
  NoMessages();

  SharedManholeRun();
  // The side sewers: their second manhole placed and named, the levels of both ends.
  struct SideSewer {
    const char* name;
    const char* end;
    const char* station;
    const char* junctionInflow;
    const char* endOutflow;
    std::vector<RouteRow> route;
  };
  const SideSewer sides[] = {
      {"L", "L2", "40", "247,6", "248,2", {{"0", "251"}, {"40", "252,5"}}},
      {"P", "P2", "35", "247,5", "248", {{"0", "251"}, {"20", "251,4"}, {"35", "251,8"}}},
      {"R", "R2", "50", "247,8", "248,3", {{"0", "252", "251,5", "Z", "251,8", "Z"}, {"50", "253", "252,6", "K", "252,8", "K"}}},
  };
  for (const auto& side : sides) {
    SCOPED_TRACE(side.name);
    ChooseSewer(side.name);
    manholes = Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
    ASSERT_NE(manholes, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    TypeIntoCell(1, SACHTY_COL_NAME, side.end);
    Steps(1, "side end station", [&] { TypeIntoCell(1, SACHTY_COL_STATION, side.station); });
    // The junction's outflow level has come from the trunk with the shared-manhole run.
    EXPECT_EQ(list->GetItemText(0, SACHTY_COL_OUTFLOW), Sewer(H).points->at(SewerIndex(side.name) == R ? 2 : 1).outflowLevel > 0 ? platform::StrFormat("%.3f", Sewer(H).points->at(SewerIndex(side.name) == R ? 2 : 1).outflowLevel) : "");
    TypeIntoCell(0, SACHTY_COL_INFLOW, side.junctionInflow);
    // Enter moved on to the cover level, which the parent holds: it says so.
    EXPECT_EQ(host.MessageTexts(), Texts{"Parametry první šachty zadejte na rodičovské stoce."});
    host.Clear();
    Steps(1, "side end outflow", [&] { TypeIntoCell(1, SACHTY_COL_OUTFLOW, side.endOutflow); });
    NoMessages();
    EnterRoute(side.route);
    NoMessages();
  }
  SharedManholeRun();

  // L: a house connection at 20 in "Přípojky".
  ChooseSewer("L");
  auto* connections = Open<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  ASSERT_NE(connections, nullptr);
  EXPECT_EQ(list->rowCount(), 0);
  TypeInto(connections->Combo(IDC_PRIPOJKY_NAME), "Č.p. 12");
  TypeInto(connections->Edit(IDC_PRIPOJKY_STATION), "20");
  TypeInto(connections->Combo(IDC_PRIPOJKY_DN), "150");
  TypeInto(connections->Edit(IDC_PRIPOJKY_HEIGHT), "200");
  Steps(1, "connection added", [&] { Click(connections->Button(IDC_PRIPOJKY_ADD)); });
  NoMessages();
  ASSERT_EQ(Sewer(L).points->size(), 3u);
  EXPECT_EQ(Sewer(L).points->at(1).kind, KIND_CONNECTION);
  EXPECT_EQ(list->rowCount(), 1);

  // P: a tank "N1" at 25 from the route's entry row, shaped in its dialog from "Nádrže".
  ChooseSewer("P");
  auto* route = Open<CTrasaFormView>(ID_CHECK_TRASA, &CZelvarApp::m_pRoutePanel);
  ASSERT_NE(route, nullptr);
  TypeInto(route->Edit(IDC_TRASA_NAME), "N1");
  route->Combo(IDC_TRASA_KIND)->setFocus();
  QTest::keyClick(route->Combo(IDC_TRASA_KIND), Qt::Key_Home);
  QTest::keyClick(route->Combo(IDC_TRASA_KIND), Qt::Key_Down);
  ASSERT_EQ(route->Combo(IDC_TRASA_KIND)->currentIndex(), 1);
  TypeInto(route->Edit(IDC_TRASA_STATION), "25");
  TypeInto(route->Edit(IDC_TRASA_T), "251,5");
  Click(route->Button(IDC_TRASA_ADD));
  NoMessages();
  ASSERT_EQ(Sewer(P).points->size(), 3u);
  EXPECT_EQ(Sewer(P).points->at(1).kind, KIND_TANK);
  auto* tanks = Open<CNadrzeFormView>(ID_CHECK_NADRZE, &CZelvarApp::m_pNadrzePanel);
  ASSERT_NE(tanks, nullptr);
  ASSERT_EQ(list->rowCount(), 1);
  ClickCell(0, NADRZE_COL_NAME);
  Steps(1, "tank dialog", [&] {
    EXPECT_TRUE(testing_support::WhenModalDialogShows<CNadrzDlgView>(
        [&] {
          auto* specEditor = dynamic_cast<CSpecAtPlace*>(ShownEditor());
          ASSERT_NE(specEditor, nullptr);
          QTest::mouseClick(specEditor->Button(), Qt::LeftButton);
          QApplication::processEvents();
        },
        [&](CNadrzDlgView* dlg) {
          const std::pair<int, const char*> values[] = {{1068, "247,8"}, {1069, "247,9"}, {1066, "2"}, {1065, "1"},
                                                        {1070, "1"},     {1071, "2"},     {1072, "1"}, {1073, "4"},
                                                        {1074, "1"},     {1080, "3"}};
          for (const auto& [id, text] : values) TypeInto(dlg->Edit(id), text);
          QTest::mouseClick(dlg->Button(1), Qt::LeftButton);
        }));
  });
  testing_support::EscapeShownEditor();
  NoMessages();
  EXPECT_EQ(Sewer(P).points->at(1).outflowLevel, 247.8);
  EXPECT_EQ(Sewer(P).points->at(1).inflowLevel, 247.9);
  EXPECT_EQ(Sewer(P).points->at(1).tankF, 4.0);

  // R: its flow and roughness for all reaches in "Průtoky".
  ChooseSewer("R");
  auto* flows = Open<CPrutokyFormView>(ID_CHECK_PRUTOKY, &CZelvarApp::m_pPrutokyPanel);
  ASSERT_NE(flows, nullptr);
  TypeInto(flows->Edit(IDC_PRUTOKY_FLOW), "25");
  Steps(1, "flow for all", [&] { Click(flows->Button(IDC_PRUTOKY_FLOW_ALL)); });
  TypeInto(flows->Edit(IDC_PRUTOKY_ROUGHNESS), "0,4");
  Steps(1, "roughness for all", [&] { Click(flows->Button(IDC_PRUTOKY_ROUGHNESS_ALL)); });
  NoMessages();
  EXPECT_EQ(Sewer(R).points->at(1).actualFlow, 25.0);
  EXPECT_EQ(Sewer(R).points->at(1).roughness, 0.4);

  // Every sewer: DN and material for all reaches in "Materiál".
  for (const char* name : {"H", "L", "P", "R"}) {
    SCOPED_TRACE(name);
    ChooseSewer(name);
    auto* materials = Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
    ASSERT_NE(materials, nullptr);
    TypeInto(materials->Combo(IDC_MATERIAL_DN), *name == 'H' ? "400" : "300");
    Steps(1, "DN for all", [&] { Click(materials->Button(IDC_MATERIAL_DN_ALL)); });
    TypeInto(materials->Combo(IDC_MATERIAL_MATERIAL), "PVC");
    Steps(1, "material for all", [&] { Click(materials->Button(IDC_MATERIAL_MATERIAL_ALL)); });
    NoMessages();
  }
  for (const auto& p : *Sewer(H).points) EXPECT_EQ(p.dn, 400) << fixtures::NameOf(p);

  // H: a bedding from a bedding file for all its reaches in "Uložení".
  ChooseSewer("H");
  auto* bedding = Open<CUlozeniFormView>(ID_CHECK_ULOZENI, &CZelvarApp::m_pUlozeniPanel);
  ASSERT_NE(bedding, nullptr);
  ASSERT_TRUE(testing_support::WhenModalDialogShows<CUlozeniKubDlgWnd>(
      [&] { Click(bedding->Button(IDC_ULOZENI_PICK)); },
      [&](CUlozeniKubDlgWnd* dlg) {
        QTest::mouseClick(dlg->Radio(0, 1), Qt::LeftButton);
        QTest::mouseClick(dlg->Radio(1, 1), Qt::LeftButton);
        QTest::mouseClick(dlg->Radio(2, 0), Qt::LeftButton);
        EXPECT_EQ(dlg->FileCombo()->currentText(), "2-2-1.ul5");
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
      }));
  Steps(1, "bedding for all", [&] { Click(bedding->Button(IDC_ULOZENI_BEDDING_ALL)); });
  Steps(1, "bedding description for all", [&] { Click(bedding->Button(IDC_ULOZENI_DESCRIPTION_ALL)); });
  NoMessages();
  for (const auto& p : *Sewer(H).points) {
    if (p.station == 0) continue;
    EXPECT_EQ(platform::FixedTextUtf8(p.text), "2-2-1.ul5") << fixtures::NameOf(p);
    EXPECT_EQ(platform::FixedTextUtf8(p.bedding), "Plast v pískovém loži") << fixtures::NameOf(p);
    EXPECT_NEAR(p.beddingThickness, 0.165, 1e-9) << fixtures::NameOf(p);
  }
  SharedManholeRun();

  // The profile of every sewer shows its pipe reaches: DN, material and length in the pipe
  // band, slope and length in the slope band; the capacity where a roughness is given.
  const int decimals = theApp.m_programParams.m_slopeDecimals == 1 ? 2 : 1;
  const auto slope = [&](double permille, double length) {
    return platform::FormatFixed(permille, decimals) + platform::StrFormat("-%.2f", length);
  };
  struct Expected {
    const char* name;
    std::size_t pipes;
    Texts pipeBand, slopeBand;
  };
  const Expected expected[] = {
      {"H", 2, {"DN400-PVC-60.00"}, {slope(10.0, 30.0), slope(35.0 / 3.0, 30.0)}},
      {"L", 1, {"DN300-PVC-40.00"}, {slope(15.0, 40.0)}},
      {"P", 2, {"DN300-PVC-25.00", "", "DN300-PVC-4.00"}, {slope(12.0, 25.0), "", slope(25.0, 4.0)}},
      {"R", 1, {"DN300-PVC-50.00"}, {slope(10.0, 50.0)}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    ChooseSewer(e.name);
    EXPECT_EQ(View().m_pipes.size(), e.pipes);
    EXPECT_EQ(View().Band(4).texts, e.pipeBand);
    EXPECT_EQ(View().Band(5).texts, e.slopeBand);
  }
  EXPECT_EQ(View().m_connections.size(), 0u);
  ChooseSewer("L");
  EXPECT_EQ(View().m_connections.size(), 1u);
  ChooseSewer("P");
  EXPECT_EQ(View().m_tanks.size(), 1u);
  ChooseSewer("R");
  const auto& r2 = Sewer(R).points->at(1);
  EXPECT_GT(r2.capacityFlow, 0.0);
  EXPECT_EQ(View().Band(7).texts, Texts{platform::StrFormat("%.1f-%.2f", r2.capacityFlow, r2.capacityVelocity)});
  EXPECT_EQ(View().Band(8).texts, Texts{platform::StrFormat("%.1f-%.2f", r2.actualFlow, r2.actualVelocity)});
  frame->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/workflow-profile-R.png"));

  // "Výkres dwg jedné stoky": the trunk's profile, read back by LibreDWG as drawn.
  testing_support::DwgScratchCapture capture;
  ChooseSewer("H");
  const std::string oneSewer = docs / "H.dwg";
  host.files.push_back(oneSewer);
  Press(ID_DWG);
  NoMessages();
  ASSERT_TRUE(fs::exists(oneSewer));
  {
    const auto read = ReadDwg(oneSewer);
    if (read.available) {
      EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));
      for (const char* text : {"H1", "H2", "H3", "DN400-PVC-60.00"}) EXPECT_GE(read.summary.texts.count(text), 1u) << text;
    }
  }

  // "Výkresy dwg všech stok": every sewer into a file of its own, then all into one file.
  const auto drawAll = [&](const std::string& target, bool oneFile) {
    ASSERT_TRUE(testing_support::WhenModalDialogShows<DwgVseDialog>(
        [&] { Press(ID_DWG_VSE); },
        [&](DwgVseDialog* dlg) {
          EXPECT_EQ(dlg->sewerList()->count(), 4);
          for (int i = 0; i < dlg->sewerList()->count(); ++i)
            EXPECT_EQ(dlg->sewerList()->item(i)->checkState(), Qt::Checked) << i;
          dlg->pathEdit()->setFocus();
          QTest::keyClick(dlg->pathEdit(), Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(dlg->pathEdit(), QString::fromStdString(target));
          // On its label: the button is wider than its text.
          if (oneFile) QTest::mouseClick(dlg->oneFileButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
          QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        }));
    QApplication::processEvents();
  };
  const std::size_t before = capture.Scratches().size();
  drawAll(docs / "sit.dwg", false);
  NoMessages();
  ASSERT_EQ(capture.Scratches().size(), before + 4);
  for (const char* name : {"H", "L", "P", "R"}) {
    SCOPED_TRACE(name);
    const std::string file = docs / (std::string("sit ") + name + ".dwg");
    ASSERT_TRUE(fs::exists(file));
    const auto read = ReadDwg(file);
    if (read.available) {
      EXPECT_TRUE(read.problems.empty()) << testing_support::ProblemsOf(read);
    }
  }
  drawAll(docs / "vse.dwg", true);
  NoMessages();
  ASSERT_TRUE(fs::exists(docs / "vse.dwg"));
  {
    const auto read = ReadDwg(docs / "vse.dwg");
    if (read.available) {
      EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));
      for (const char* text : {"H1", "L2", "P2", "R2", "N1"}) EXPECT_GE(read.summary.texts.count(text), 1u) << text;
    }
  }
  EXPECT_EQ(Selected(), SewerIndex("H")) << "the selected sewer stays";

  // The scheme as a 2D drawing: every sewer's and manhole's name.
  scheme = OpenScheme();
  ASSERT_NE(scheme, nullptr);
  const std::string scheme2d = docs / "schema.dwg";
  host.files.push_back(scheme2d);
  PressScheme(scheme, ID_BUTTON_EXPORT_SCHEMA_DWG);
  NoMessages();
  ASSERT_TRUE(fs::exists(scheme2d));
  {
    const auto read = ReadDwg(scheme2d);
    if (read.available) {
      EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));
      for (const char* text : {"H", "L", "P", "R", "H1", "H2", "H3", "L2", "P2", "R2", "N1"})
        EXPECT_GE(read.summary.texts.count(text), 1u) << text;
    }
  }

  // The network in 3D needs the setting-out coordinates of the manholes, which this build takes
  // only from a file (the tool that corrects them is not built): without them it says so.
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(
      [&] { PressScheme(scheme, ID_BUTTON_DWG_SCHEMA_3D); },
      [&](Dwg3DDialogWindow* dlg) {
        dlg->pathEdit()->setFocus();
        QTest::keyClick(dlg->pathEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->pathEdit(), QString::fromStdString(docs / "bez.dwg"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
      }));
  QApplication::processEvents();
  EXPECT_EQ(host.MessageTexts(), Texts{"Model 3D NEBUDE SESTROJEN.\nŠachty nemají vytyčovací souřadnice?\nPoužijte nástroj "
                                       "Pomůcky / Oprava vytyčovacích souřadnic X, Y, Z."});
  EXPECT_FALSE(std::filesystem::exists(docs / "bez.dwg"));  // nothing written after that message
  host.Clear();
  const auto place = [&](int sewer, int point, double y, double x) {
    auto& p = Sewer(sewer).points->at(static_cast<std::size_t>(point));
    p.y = y;
    p.x = x;
    p.z = p.outflowLevel;
  };
  place(H, 0, 1000, 2000);
  place(H, 1, 1030, 2000);
  place(H, 2, 1060, 2000);
  place(L, 0, 1030, 2000);
  place(L, 2, 1030, 2040);
  place(P, 0, 1030, 2000);
  place(P, 1, 1030, 1975);
  place(P, 2, 1030, 1965);
  place(R, 0, 1060, 2000);
  place(R, 1, 1110, 2000);

  const std::string scheme3d = docs / "sit3d.dwg";
  ASSERT_TRUE(testing_support::WhenModalDialogShows<Dwg3DDialogWindow>(
      [&] { PressScheme(scheme, ID_BUTTON_DWG_SCHEMA_3D); },
      [&](Dwg3DDialogWindow* dlg) {
        EXPECT_EQ(dlg->sewerList()->count(), 4);
        dlg->pathEdit()->setFocus();
        QTest::keyClick(dlg->pathEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->pathEdit(), QString::fromStdString(scheme3d));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
      }));
  QApplication::processEvents();
  NoMessages();
  ASSERT_TRUE(fs::exists(scheme3d));
  {
    const auto read = ReadDwg(scheme3d);
    if (read.available) {
      EXPECT_TRUE(testing_support::ReadsAsDrawn(testing_support::SummaryOfScratch(capture.Last()), read));
    }
  }

  // The panels' spreadsheets, as Excel and as SYLK, read back by the independent readers.
  ChooseSewer("L");
  // Each sheet is read by every reader of its format: the headings of the legend file, then one
  // row per row of the panel's list, as the cells given here (first row 1, first column 0).
  using Cells = std::vector<std::tuple<int, int, std::string>>;
  const auto exportSheet = [&](QPushButton* button, const std::string& path, std::size_t rows, const Cells& cells) {
    SCOPED_TRACE(path);
    host.files.push_back(path);
    Click(button);
    NoMessages();
    ASSERT_TRUE(fs::exists(path));
    const bool sylk = path.find(".slk") != std::string::npos;
    for (const char* reader : {sylk ? "gnumeric" : "xlrd", "libreoffice"}) {
      SCOPED_TRACE(reader);
      const auto sheet = testing_support::ReadSheet(reader, path);
      if (!sheet.available) {
        EXPECT_FALSE(testing_support::ReadersRequired()) << reader << " is missing";
        continue;
      }
      EXPECT_TRUE(sheet.clean) << sheet.messages;
      ASSERT_EQ(sheet.rows.size(), rows + 1);
      EXPECT_FALSE(sheet.rows[0].empty() || sheet.rows[0][0].empty()) << "the headings";
      for (const auto& [row, column, text] : cells) {
        ASSERT_LT(static_cast<std::size_t>(column), sheet.rows[static_cast<std::size_t>(row)].size());
        std::string got = sheet.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (got.size() > 2 && got.compare(got.size() - 2, 2, ".0") == 0) got.resize(got.size() - 2);  // xlrd's floats
        EXPECT_EQ(got, text) << row << "/" << column;
      }
    }
  };
  connections = Open<CPripojkyFormView>(ID_CHECK_PRIPOJKY, &CZelvarApp::m_pPripojkyPanel);
  // Station, terrain, the pipe invert between 247.6 and 248.2, the connection's name (SYLK's
  // texts are Windows-1250, which its readers do not take for Czech: ASCII only there).
  exportSheet(connections->Button(IDC_PRIPOJKY_EXPORT), docs / "pripojky.xls", 1,
              {{1, 0, "20"}, {1, 1, "251.75"}, {1, 4, "247.9"}, {1, 10, "150"}, {1, 11, "Č.p. 12"}});
  exportSheet(connections->Button(IDC_PRIPOJKY_EXPORT), docs / "pripojky.slk", 1, {{1, 0, "20"}, {1, 4, "247.9"}});
  ChooseSewer("R");
  flows = Open<CPrutokyFormView>(ID_CHECK_PRUTOKY, &CZelvarApp::m_pPrutokyPanel);
  exportSheet(flows->Button(IDC_PRUTOKY_EXPORT), docs / "prutoky.xls", 2,
              {{2, 0, "50"}, {2, 2, "300"}, {2, 3, "10"}, {2, 6, "25"}});
  ChooseSewer("P");
  auto* materials = Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
  exportSheet(materials->Button(IDC_MATERIAL_EXPORT), docs / "material.xls", 3,
              {{2, 0, "N1"}, {2, 2, "PVC"}, {2, 3, "300"}, {2, 5, "12"}, {3, 0, "P2"}, {3, 5, "25"}});
  ChooseSewer("H");
  auto* info = Open<CSachtyInfoFormView>(ID_CHECK_INFO_O_SACHTACH, &CZelvarApp::m_pSachtyInfoPanel);
  const Cells manholeInfo = {{2, 0, "H2"}, {2, 1, "30"}, {2, 5, "247.3"}, {2, 6, "247.35"}, {2, 9, "1200"},
                             {2, 12, "L"}, {2, 14, "P"}, {3, 12, "R"}};
  exportSheet(info->Button(IDC_INFO_EXPORT), docs / "sachty.xls", 3, manholeInfo);
  exportSheet(info->Button(IDC_INFO_EXPORT), docs / "sachty.slk", 3, manholeInfo);

  // Save, close, open: the same model; a second save gives the same bytes.
  SharedManholeRun();
  const std::string project = docs / "sit.zvr5";
  host.files.push_back(project);
  Press(ID_FILE_SAVE_AS);
  NoMessages();
  EXPECT_FALSE(doc->IsModified());
  const std::string saved = testing_support::ReadFileBytes(project);
  ASSERT_FALSE(saved.empty());
  const std::string model = testing_support::ModelImageBytes(theApp.m_sewers);
  const ProgramParams params = theApp.m_programParams;
  Press(ID_FILE_NEW);
  NoMessages();
  ASSERT_EQ(SewerNames(), Texts{"?"});
  theApp.m_programParams.m_checkSharedManholes = 0;  // a setting of this computer, not of the file
  host.files.push_back(project);
  Press(ID_FILE_OPEN);
  NoMessages();
  ASSERT_EQ(SewerNames(), (Texts{"H", "L", "P", "R"}));
  EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == model) << "the model read back differs";
  EXPECT_EQ(std::memcmp(&params, &theApp.m_programParams, sizeof params), 0) << "the program block read back differs";
  EXPECT_FALSE(doc->IsModified());
  const std::string again = docs / "sit2.zvr5";
  host.files.push_back(again);
  Press(ID_FILE_SAVE_AS);
  NoMessages();
  EXPECT_TRUE(testing_support::ReadFileBytes(again) == saved) << "a second save gives other bytes";
  SharedManholeRun();
  EXPECT_FALSE(doc->IsModified()) << "the opened project is as it was saved";
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->Ribbon()->Button(ID_BUTTON_ZPET)->isEnabled()) << "nothing older than the file";

  // Four edits in four windows, each one step that marks the project modified; then back
  // through them with "Zpět" and forward with "Vpřed", the profile and the panels following.
  std::vector<std::string> states{testing_support::ModelImageBytes(theApp.m_sewers)};
  const auto step = [&](const char* what) {
    SCOPED_TRACE(what);
    NoMessages();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_undoFloor, static_cast<int>(states.size())) << "one undo step";
    states.push_back(testing_support::ModelImageBytes(theApp.m_sewers));
    EXPECT_FALSE(states.back() == states[states.size() - 2]) << "the model changed";
  };
  ChooseSewer("H");
  manholes = Open<CSachtyFormView>(ID_CHECK_SACHTY, &CZelvarApp::m_pSachtyPanel);
  TypeIntoCell(2, SACHTY_COL_OUTFLOW, "247,8");
  step("H3's outflow level");
  EXPECT_EQ(View().Band(5).texts, (Texts{slope(10.0, 30.0), slope(15.0, 30.0)}));
  scheme = OpenScheme();
  ClickObject(scheme, R, 1);
  ASSERT_EQ(Selected(), R);
  PressScheme(scheme, ID_BUTTON_ZMENIT_NAZEV_STOKY);
  NameTheSewer(scheme, "R1");
  step("R renamed");
  ASSERT_EQ(SewerNames(), (Texts{"H", "L", "P", "R1"}));
  ChooseSewer("L");
  auto* materials2 = Open<CMaterialFormView>(ID_CHECK_MATERIAL, &CZelvarApp::m_pMaterialPanel);
  TypeInto(materials2->Combo(IDC_MATERIAL_DN), "250");
  Click(materials2->Button(IDC_MATERIAL_DN_ALL));
  step("L's DN");
  EXPECT_EQ(View().Band(4).texts, Texts{"DN250-PVC-40.00"});
  ChooseSewer("P");
  route = Open<CTrasaFormView>(ID_CHECK_TRASA, &CZelvarApp::m_pRoutePanel);
  TypeIntoCell(RowOf("20.000", TRASA_COL_STATION), TRASA_COL_T, "251,45");
  step("P's terrain at 20");
  EXPECT_EQ(list->GetItemText(RowOf("20.000", TRASA_COL_STATION), TRASA_COL_T), "251.450");

  for (std::size_t k = states.size() - 1; k-- > 0;) {
    SCOPED_TRACE(k);
    Press(ID_BUTTON_ZPET);
    NoMessages();
    EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == states[k]);
    // The snapshots hold the selection too: the sewer chosen when the step was taken comes back.
    if (k == 3) {
      EXPECT_EQ(Selected(), L);
      ChooseSewer("P");
      EXPECT_EQ(list->GetItemText(RowOf("20.000", TRASA_COL_STATION), TRASA_COL_T), "251.400");
    }
  }
  ChooseSewer("H");
  EXPECT_EQ(View().Band(5).texts, (Texts{slope(10.0, 30.0), slope(35.0 / 3.0, 30.0)})) << "the profile follows";
  for (std::size_t k = 1; k < states.size(); ++k) {
    SCOPED_TRACE(k);
    Press(ID_BUTTON_VPRED);
    NoMessages();
    EXPECT_TRUE(testing_support::ModelImageBytes(theApp.m_sewers) == states[k]);
  }
  ChooseSewer("H");
  EXPECT_EQ(View().Band(5).texts, (Texts{slope(10.0, 30.0), slope(15.0, 30.0)}));
}

}  // namespace
