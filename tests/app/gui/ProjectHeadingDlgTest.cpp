// "Údaje o projektu" in the running program: opened from the ribbon, typed into, spun, dated,
// confirmed, cancelled, following the selected sewer, and "Ulož" of the default position.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <cstring>

#include "ProgramFixture.h"
#include "app/gui/ProjectHeadingDlg.h"
#include "app/gui/QtConvert.h"
#include "app/gui/SpinButtons.h"
#include "support/gui/UserActions.h"

namespace {

using testing_support::ReadFileBytes;

class ProjectHeading : public ProgramFixture {
 protected:
  ProjectHeadingDlg* Open() {
    Press(ID_UDAJE_O_PROJKETU);
    auto* dlg = dynamic_cast<ProjectHeadingDlg*>(theApp.m_pProjectDlg);
    EXPECT_NE(dlg, nullptr);
    if (dlg) dlg->Logic().m_today = [] {
      std::tm t{};
      t.tm_mday = 5;
      t.tm_mon = 2;
      t.tm_year = 124;
      return t;
    };
    return dlg;
  }
  static void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                      qobject_cast<QCheckBox*>(w) ? QPoint(8, w->height() / 2) : w->rect().center());
    QApplication::processEvents();
  }
  static void Type(QLineEdit* edit, const QString& text) {
    Click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeText(edit, text);
  }
  SewerHeading& Heading(int sewer = 0) { return theApp.m_sewers.at(static_cast<std::size_t>(sewer)).heading; }
};

TEST_F(ProjectHeading, TypedLinesAndFlagsAreStoredByOkWithAnUndoStep) {
  Heading().x = 10;
  ProjectHeadingDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->windowTitle(), "Údaje o projektu (stoka Hlavní)");
  EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dlg->EditX()->text(), "10");
  const int undoBefore = program->Document()->m_undoCount;
  const QString longLine(200, QChar(u'ř'));
  Type(dlg->Line(0), longLine);
  Type(dlg->Line(1), "Kanalizace obce Dolní Lhota");
  Click(dlg->Tall(1));
  Click(dlg->DateButton());
  EXPECT_EQ(dlg->Line(2)->text(), "5.3.2024");
  Type(dlg->EditY(), "x");
  QPointer<ProjectHeadingDlg> guard(dlg);
  Click(dlg->OkButton());
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Zadejte celé číslo od -1000 do 1000."});
  ASSERT_TRUE(guard);
  Type(dlg->EditY(), "150");
  Click(dlg->OkButton());
  QApplication::processEvents();
  EXPECT_FALSE(guard);
  EXPECT_EQ(theApp.m_pProjectDlg, nullptr);
  EXPECT_EQ(platform::FixedText(Heading().lines[0]).size(), 159u);
  EXPECT_EQ(platform::FixedTextUtf8(Heading().lines[1]), "Kanalizace obce Dolní Lhota");
  EXPECT_EQ(platform::FixedTextUtf8(Heading().lines[2]), "5.3.2024");
  EXPECT_EQ(Heading().tallFont[1], 1);
  EXPECT_EQ(Heading().y, 150);
  // The newest undo state is the stored heading.
  EXPECT_GT(program->Document()->m_undoCount, undoBefore);
  EXPECT_EQ(program->Document()->m_undoSlots[0].at(0).heading.y, 150);
  EXPECT_FALSE(IsEmptyRect(theApp.m_windowState.m_rectProjekt));
}

TEST_F(ProjectHeading, SpinnersMoveTheHeadingAtOnceAndMarkTheProjectModified) {
  Heading().x = 10;
  Heading().y = 1000;
  program->Document()->SetModifiedFlag(false);
  ProjectHeadingDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  const int undoBefore = program->Document()->m_undoCount;
  Click(dlg->SpinX()->Down());
  EXPECT_EQ(dlg->EditX()->text(), "9");
  EXPECT_EQ(Heading().x, 9);
  EXPECT_TRUE(program->Document()->IsModified());
  EXPECT_EQ(program->Document()->m_undoCount, undoBefore);
  Click(dlg->SpinY()->Up());  // never past 1000
  EXPECT_EQ(Heading().y, 1000);
  // Cancel keeps what the spinners did and stores nothing else.
  Type(dlg->Line(0), "nic");
  Click(dlg->CancelButton());
  QApplication::processEvents();
  EXPECT_EQ(theApp.m_pProjectDlg, nullptr);
  EXPECT_EQ(Heading().x, 9);
  EXPECT_EQ(platform::FixedTextUtf8(Heading().lines[0]), "");
}

TEST_F(ProjectHeading, FollowsTheSelectedSewerAndSavesTheDefaultPosition) {
  SKLADBA_STOKY_SCHEMA& other = AddSecondSewer();
  platform::SetFixedText(other.heading.lines[0], "Jiný projekt");
  other.heading.x = 33;
  ProjectHeadingDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Line(0)->text(), "");
  theApp.SelectSewer(1);
  EXPECT_EQ(dlg->Line(0)->text(), "Jiný projekt");
  EXPECT_EQ(dlg->EditX()->text(), "33");
  EXPECT_EQ(dlg->windowTitle(), "Údaje o projektu (stoka Vedlejší)");
  // "Ulož": the position not yet confirmed becomes the default of new sewers, on disk too.
  Type(dlg->EditX(), "40");
  Type(dlg->EditY(), "250");
  Click(dlg->SaveButton());
  EXPECT_EQ(theApp.m_programParams.m_headingDefaultX, 40);
  EXPECT_EQ(theApp.m_programParams.m_headingDefaultY, 250);
  const std::string file = ReadFileBytes(folder / "program.cfg");
  ASSERT_EQ(file.size(), 4240u);
  int32_t x = 0;
  std::memcpy(&x, file.data() + 3852, 4);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(theApp.m_sewers[1].heading.x, 33);
  // A second press brings the open dialog back instead of opening another.
  dlg->showMinimized();
  Press(ID_UDAJE_O_PROJKETU);
  EXPECT_EQ(theApp.m_pProjectDlg, dlg);
  EXPECT_FALSE(dlg->isMinimized());
}

// "Výkresy dwg všech stok" opened while the heading dialog is open: the panels and the heading
// dialog step aside, the main window stays, and the DWG dialog stands over it. The heading
// dialog is a window of its own (a window it belonged to would be minimised with it by the window
// system, leaving the DWG dialog on an empty screen).
class ProjectHeadingWithDrawings : public ProjectHeading {
 protected:
  void BeforeStart() override { InstallProgramFolder(); }
};

TEST_F(ProjectHeadingWithDrawings, TheDwgDialogOfAllSewersLeavesTheMainWindowWhereItIs) {
  AddSecondSewer();
  ProjectHeadingDlg* dlg = Open();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->parentWidget(), nullptr);
  EXPECT_TRUE(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
  dlg->activateWindow();
  QApplication::setActiveWindow(dlg);
  bool shown = false;
  testing_support::WhenModalDialogShows<QDialog>([&] { Press(ID_DWG_VSE); }, [&](QDialog* dwg) {
    shown = true;
    EXPECT_TRUE(dlg->isMinimized());
    EXPECT_FALSE(frame->isMinimized());
    for (QWidget* w = dwg->parentWidget(); w; w = w->parentWidget()) EXPECT_FALSE(w->window()->isMinimized());
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(dlg->isMinimized());  // back after the dialog
  EXPECT_FALSE(frame->isMinimized());
}

}  // namespace
