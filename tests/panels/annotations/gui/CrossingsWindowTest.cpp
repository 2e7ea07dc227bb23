// The crossings panel in the running program, driven as a designer drives it: opened from its
// ribbon toggle, a crossing with a protection zone added from the input row, its level edited in
// place and the edit undone; the profile draws the crossing's label and its protection zone, the
// DWG drawing of the profile holds the label, and a double click on the crossing's station in the
// profile brings the panel to its row.
#include <QScrollBar>

#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/KrizeniFormView.h"
#include "profile/gui/ProfileViewWidget.h"

namespace {

class CrossingsWindow : public annotation_window::AnnotationWindowTest {
 protected:
  void SetUp() override {
    AnnotationWindowTest::SetUp();
    testing_support::WriteFileBytes(folder / "krizeni.txt", UnicodeTextBytes({"vodovod", "plynovod STL"}));
    testing_support::WriteFileBytes(folder / "krizeni_ozn.txt", UnicodeTextBytes({"DN", "D"}));
    testing_support::WriteFileBytes(folder / "ochranna_pasma.txt", UnicodeTextBytes({"1000 plynovod", "600 kabel"}));
  }
  // The middle of the profile's stationing label of a station, scrolled into sight.
  QPoint StationLabel(ProfileViewWidget* widget, double station) {
    for (const auto& l : View().m_stationLabels) {
      if (std::fabs(l.station - station) > 1e-9) continue;
      const double s = View().m_entity.ComputeScale();
      const double x = (l.rect[0].x + l.rect[3].x) / 2, y = (l.rect[0].y + l.rect[1].y) / 2;
      const auto client = [&] {
        return QPoint(static_cast<int>(x * s) - widget->horizontalScrollBar()->value(),
                      static_cast<int>(View().m_entity.m_clientHeightD * theApp.m_zoom - y * s) -
                          widget->verticalScrollBar()->value());
      };
      QPoint p = client();
      if (!widget->viewport()->rect().contains(p)) {
        widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->value() + p.x() - widget->viewport()->width() / 2);
        widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->value() + p.y() - widget->viewport()->height() / 2);
        p = client();
      }
      return p;
    }
    ADD_FAILURE() << "no label at " << station;
    return {};
  }
};

TEST_F(CrossingsWindow, AddWithAZoneEditUndoAndDoubleClick) {
  auto* panel = Open<CKrizeniFormView>(ID_CHECK_KRIZENI, &CZelvarApp::m_pKrizeniPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->window()->windowTitle(), "Křížení (stoka Hlavní)");
  EXPECT_EQ(panel->Combo(IDC_KRIZENI_TEXT)->count(), 2);
  EXPECT_EQ(panel->Combo(IDC_KRIZENI_PREFIX)->currentText(), "DN");
  EXPECT_EQ(panel->Combo(IDC_KRIZENI_SHAPE)->count(), 8);

  // The input row: station, a depth under the terrain with a comma, DN, text, zone; "přidat".
  Fill(panel, IDC_KRIZENI_STATION, "30");
  Fill(panel, IDC_KRIZENI_LEVEL, "-1,2");
  Fill(panel, IDC_KRIZENI_DN, "300");
  Fill(panel, IDC_KRIZENI_TEXT, "vodovod");
  Fill(panel, IDC_KRIZENI_ZONE, "1000 plynovod");
  Click(panel->Button(IDC_KRIZENI_ADD));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(Sewer().crossings->size(), 1u);
  const SKLADBA_KRIZENI& c = (*Sewer().crossings)[0];
  EXPECT_EQ(platform::FixedTextUtf8(c.level), "T-1.200");
  EXPECT_EQ(c.protectionZone, 1000);
  EXPECT_EQ(list->GetItemText(0, KRIZENI_COL_ZONE), "1000");
  EXPECT_EQ(panel->Edit(IDC_KRIZENI_STATION)->text(), "");
  EXPECT_EQ(panel->Combo(IDC_KRIZENI_PREFIX)->currentText(), "DN");
  EXPECT_EQ(doc->m_undoFloor, 1);

  // The profile labels the crossing and draws its protection zone.
  const auto labelled = [&](const std::string& text) {
    return std::count_if(View().m_objects.begin(), View().m_objects.end(), [&](const auto& o) { return o.label == text; });
  };
  EXPECT_EQ(labelled("vodovod DN300"), 1);
  ASSERT_EQ(View().m_protectionZones.size(), 1u);
  const auto& zone = View().m_protectionZones[0];
  EXPECT_NEAR(zone.zoneTop - zone.bodyTop, View().m_ky * 1.0, 1e-9);

  // The level in place, by the HTU line's radio: one undo step, and undo brings it back.
  QTest::mouseClick(panel->Control(IDC_KRIZENI_LINE_HTU), Qt::LeftButton);
  TypeIntoCell(0, KRIZENI_COL_LEVEL, "-0,5");
  EXPECT_EQ(platform::FixedTextUtf8((*Sewer().crossings)[0].level), "H-0.500");
  EXPECT_EQ(doc->m_undoFloor, 2);
  Press(ID_BUTTON_ZPET);
  EXPECT_EQ(platform::FixedTextUtf8((*Sewer().crossings)[0].level), "T-1.200");
  EXPECT_EQ(list->GetItemText(0, KRIZENI_COL_LEVEL), "T-1.200");

  // The DWG drawing holds the crossing's label.
  {
    const auto read = DrawingReadBack();
    ZELVAR_REQUIRE_READER(read.available, "LibreDWG");
    EXPECT_TRUE(read.problems.empty()) << ::testing::PrintToString(read.problems);
    EXPECT_EQ(read.summary.texts.count("vodovod DN300"), 1u);
  }

  // A second crossing; a double click on the first one's station in the profile selects its row.
  panel->window()->activateWindow();
  QApplication::setActiveWindow(panel->window());
  Fill(panel, IDC_KRIZENI_STATION, "60");
  Fill(panel, IDC_KRIZENI_TEXT, "plynovod STL");
  Click(panel->Button(IDC_KRIZENI_ADD));
  ASSERT_EQ(Sewer().crossings->size(), 2u);
  EXPECT_EQ(list->GetCurrentRow(), 1);
  auto* widget = dynamic_cast<ProfileViewWidget*>(frame->View());
  ASSERT_NE(widget, nullptr);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, StationLabel(widget, 30.0));
  EXPECT_EQ(theApp.m_pKrizeniPanel, panel);
  ASSERT_TRUE(View().m_dblClickPending);
  widget->FireTimer(kTimerSelectRows.id);
  EXPECT_EQ(list->GetCurrentRow(), 0);
  panel->window()->grab().save(QString::fromStdString(testing_support::TestOutputFolder() + "/crossings-panel.png"));
}

}  // namespace
