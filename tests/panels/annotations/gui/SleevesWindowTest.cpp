// The sleeves panel in the running program, driven as a designer drives it: opened from its
// ribbon toggle, a sleeve added from the input row, its length and kind edited in place, a copy
// pasted (and a paste left with Esc), a sleeve deleted and the deletion undone; the profile draws
// the sleeve and its description, and the DWG drawing of the profile holds it.
#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/ChranickyFormView.h"

namespace {

class SleevesWindow : public annotation_window::AnnotationWindowTest {};

TEST_F(SleevesWindow, AddEditPasteDeleteAndUndo) {
  auto* panel = Open<CChranickyFormView>(ID_CHECK_CHRANICKY, &CZelvarApp::m_pChranickyPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Chráničky (stoka Hlavní)");
  EXPECT_EQ(panel->Combo(IDC_CHRANICKY_TEXT)->count(), 2);
  EXPECT_EQ(list->rowCount(), 0);

  // The input row: station, DN, length, the description with "DN / délka", "přidat".
  Fill(panel, IDC_CHRANICKY_STATION, "20");
  Fill(panel, IDC_CHRANICKY_DN, "300");
  Fill(panel, IDC_CHRANICKY_LENGTH, "12,5");
  Fill(panel, IDC_CHRANICKY_TEXT, "ocel");
  Click(panel->Button(IDC_CHRANICKY_DN_LENGTH));
  EXPECT_EQ(panel->Combo(IDC_CHRANICKY_TEXT)->currentText(), "ocel 300/12,5");
  Click(panel->Button(IDC_CHRANICKY_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().sleeves->size(), 1u);
  const SKLADBA_CHRANICKA& s = (*Sewer().sleeves)[0];
  EXPECT_EQ(s.station, 20.0);
  EXPECT_EQ(s.dn, 300);
  EXPECT_EQ(s.length, 12.5);
  EXPECT_EQ(s.kind, u'C');
  EXPECT_EQ(platform::FixedTextUtf8(s.text), "ocel 300/12,5");
  EXPECT_EQ(list->GetItemText(0, CHRANICKY_COL_LENGTH), "12.500");
  EXPECT_EQ(panel->Edit(IDC_CHRANICKY_STATION)->text(), "");
  EXPECT_EQ(doc->m_undoFloor, 1);
  EXPECT_TRUE(doc->IsModified());

  // In place: the length typed, Enter moves on to the description; the kind from its list.
  ClickCell(0, CHRANICKY_COL_LENGTH);
  testing_support::TypeInShownEditor("15");
  Escape();
  EXPECT_EQ((*Sewer().sleeves)[0].length, 15.0);
  EXPECT_EQ(doc->m_undoFloor, 2);
  ClickCell(0, CHRANICKY_COL_KIND);
  PickInShownList("P");
  Escape();
  EXPECT_EQ((*Sewer().sleeves)[0].kind, u'P');
  EXPECT_EQ(doc->m_undoFloor, 3);

  // The profile draws the sleeve around the pipe and its description above it.
  EXPECT_FALSE(View().m_sleeves.empty());
  const auto described = [&](const std::string& text) {
    return std::count_if(View().m_objects.begin(), View().m_objects.end(),
                         [&](const auto& o) { return o.label == text; });
  };
  EXPECT_EQ(described("ocel 300/12,5"), 1);

  // A paste left with Esc changes nothing; a paste given a station is one more sleeve.
  ClipboardMenu(panel, 0, 0);
  ClipboardMenu(panel, 0, 1);
  ASSERT_NE(ShownEditor(), nullptr);
  EXPECT_EQ(list->rowCount(), 2);
  QTest::keyClick(Keys(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_EQ(Sewer().sleeves->size(), 1u);
  EXPECT_EQ(doc->m_undoFloor, 3);
  ClipboardMenu(panel, 0, 1);
  testing_support::TypeInShownEditor("60");
  Escape();
  ASSERT_EQ(Sewer().sleeves->size(), 2u);
  EXPECT_EQ((*Sewer().sleeves)[1].station, 60.0);
  EXPECT_EQ((*Sewer().sleeves)[1].kind, u'P');
  EXPECT_EQ(doc->m_undoFloor, 4);
  EXPECT_EQ(described("ocel 300/12,5"), 2);

  // The DWG drawing holds both descriptions.
  ExpectDrawingHolds({{"ocel 300/12,5", 2}}, panel);

  // "[vyjmout]" and undo.
  DeleteAndUndo(0, CHRANICKY_COL_DELETE, [&] { return Sewer().sleeves->size(); });
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/sleeves-panel.png"));
}

}  // namespace
