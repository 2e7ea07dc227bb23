// The cadastral area, parcel and surface panels in the running program: each opened from its
// ribbon toggle, an entry added at the route's end (the button that offers its station), one in
// the middle, a text edited in place, one deleted and the deletion undone; the profile's band
// shows the texts, and the DWG drawing of the profile holds them.
#include "AnnotationWindowSupport.h"
#include "panels/annotations/gui/KatastryFormView.h"

namespace {

struct BandPanel {
  platform::CommandId toggle;
  platform::Window* CZelvarApp::*slot;
  ListRef<SKLADBA_KATASTR> SKLADBA_STOKY_SCHEMA::*list;
  int band;
  const char* caption;
  const char* first;
  const char* second;
};

class StationBandsWindow : public annotation_window::AnnotationWindowTest {};

TEST_F(StationBandsWindow, EntriesAddedEditedDeletedAndUndone) {
  const BandPanel panels[] = {
      {ID_CHECK_KATASTRY, &CZelvarApp::m_pKatastryPanel, &SKLADBA_STOKY_SCHEMA::cadastres, BAND_KATASTRY,
       "Katastry (stoka Hlavní)", "Horní Ves", "Dolní Ves"},
      {ID_CHECK_PARCELY, &CZelvarApp::m_pParcelyPanel, &SKLADBA_STOKY_SCHEMA::parcels, BAND_PARCELY,
       "Parcelní čísla (stoka Hlavní)", "1234/5", "1234/6"},
      {ID_CHECK_POVRCHY, &CZelvarApp::m_pPovrchyPanel, &SKLADBA_STOKY_SCHEMA::surfaces, BAND_POVRCH,
       "Povrchy (stoka Hlavní)", "asfalt", "tráva"},
  };
  for (const BandPanel& p : panels) {
    SCOPED_TRACE(p.caption);
    // The undo ring counts each panel's steps from none.
    fixtures::StartUndoRing(*doc);
    auto* panel = Open<CKatastryFormView>(p.toggle, p.slot);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->window()->windowTitle(), QString::fromUtf8(p.caption));
    const auto& entries = *(Sewer().*p.list);
    // The route's end from its button, then an entry in the middle.
    panel->FireTimer(kPanelTimerButtons);
    EXPECT_EQ(panel->Button(IDC_KATASTRY_ROUTE_END)->text(), "80.000");
    Click(panel->Button(IDC_KATASTRY_ROUTE_END));
    EXPECT_EQ(panel->Edit(IDC_KATASTRY_STATION)->text(), "80.000");
    Fill(panel, IDC_KATASTRY_TEXT, p.second);
    Click(panel->Button(IDC_KATASTRY_ADD));
    Fill(panel, IDC_KATASTRY_STATION, "30,5");
    Fill(panel, IDC_KATASTRY_TEXT, "x");
    Click(panel->Button(IDC_KATASTRY_ADD));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].station, 30.5);
    EXPECT_EQ(entries[1].station, 80.0);
    // The text of the first typed over in its cell.
    ClickCell(0, KATASTRY_COL_TEXT);
    testing_support::TypeInShownEditor(p.first);
    Escape();
    EXPECT_EQ(platform::FixedTextUtf8(entries[0].text), p.first);
    EXPECT_EQ(doc->m_undoFloor, 3);
    // The profile's band names both stretches.
    const auto& texts = View().Band(p.band).texts;
    for (const char* text : {p.first, p.second})
      EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text << " in " << ::testing::PrintToString(texts);
    DeleteAndUndo(1, KATASTRY_COL_DELETE, [&] { return (Sewer().*p.list)->size(); });
  }
  std::vector<std::pair<std::string, std::size_t>> texts;
  for (const BandPanel& p : panels)
    for (const char* text : {p.first, p.second}) texts.push_back({text, 1});
  ExpectDrawingHolds(texts, list);
}

}  // namespace
