// The point panels' logic (tanks, flows, materials, bedding) and their dialogs driven without
// windows: the recording host of the route panel's tests with the point panels' own services,
// the range dialog answered as the user picks its points, and small sewers built in code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "RoutePanelSupport.h"
#include "support/Readers.h"
#include "panels/annotations/VzDlg.h"
#include "panels/objects/NadrzDlg.h"
#include "panels/objects/PrutokyForm.h"
#include "panels/objects/UlozeniForm.h"
#include "panels/objects/UlozeniKubDlg.h"
#include "tools/OdSachtyKSachte.h"

namespace point_test {

using route_test::PanelFixture;
using route_test::RecordingHost;
using route_test::Recorder;

class AnyPointHost : public PrutokyFormHost {};

class PointHost final : public RecordingHost<AnyPointHost> {
 public:
  void SetComboItems(int id, const std::vector<std::string>& items) override { combos[id] = items; }
  void ShowWarning(const std::string& text) override { warning = text; }

  std::map<int, std::vector<std::string>> combos;
  std::string warning = "(none shown)";
};

// The range dialog answered as the user answers it: the points of its lists at `from` and `to`.
inline std::function<bool(COdSachtyKSachte&)> PickRange(int from, int to) {
  return [from, to](COdSachtyKSachte& dialog) {
    dialog.OnInitDialog();
    dialog.OnSelectFromManhole(from);
    dialog.OnSelectToManhole(to);
    return true;
  };
}

// An in-place editor that records its showing.
class EditorWnd final : public platform::Window {
 public:
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t, std::intptr_t) override {
    if (message == UWM_EDITOR_SHOW && shown) shown->push_back(kind);
    return 0;
  }
  int kind = 0;
  std::vector<int>* shown = nullptr;
};

// A point panel's logic over a model with `Columns` list columns, in its slot; the in-place
// editors record which of them was shown.
template <class Panel, platform::Window* CZelvarApp::*Slot, int Columns>
class PointPanelTest : public PanelFixture<Panel, PointHost, Slot> {
 protected:
  void SetUp() override {
    this->host.list.columns = Columns;
    PanelFixture<Panel, PointHost, Slot>::SetUp();
    for (int k = 0; k < EDITOR_KIND_COUNT; ++k) {
      editors[static_cast<std::size_t>(k)].kind = k;
      editors[static_cast<std::size_t>(k)].shown = &shownEditors;
    }
    theApp.m_createEditor = [this](int kind) { return &editors[static_cast<std::size_t>(kind)]; };
  }
  void TearDown() override {
    ModalRunner<COdSachtyKSachte>::run = nullptr;
    ModalRunner<CDrsnostDlg>::run = nullptr;
    ModalRunner<CUlozeniKubDlg>::run = nullptr;
    ModalRunner<CVzDlg>::run = nullptr;
    theApp.m_createEditor = nullptr;
    theApp.m_pEditAtPlace = theApp.m_pComboDdAtPlace = theApp.m_pComboDlAtPlace = theApp.m_pSpecAtPlace = nullptr;
    PanelFixture<Panel, PointHost, Slot>::TearDown();
  }
  // The editor a click shows (EditorKind), -1 for none.
  int EditorOnClick(int row, int column) {
    shownEditors.clear();
    this->panel.OnListClick(row, row, column);
    return shownEditors.empty() ? -1 : shownEditors.back();
  }
  int LastEditor() const { return shownEditors.empty() ? -1 : shownEditors.back(); }

  std::array<EditorWnd, EDITOR_KIND_COUNT> editors;
  std::vector<int> shownEditors;
  // The texts of a column, row by row.
  std::vector<std::string> Column(int column) const { return route_test::Column(this->host.list, column); }
};

// A sewer of its own, selected, as the root: route points and points.
inline SKLADBA_STOKY_SCHEMA Sewer(const char* name, std::vector<SKLADBA_TRASA> route, std::vector<SKLADBA_SACHTA> points,
                                  int parentSewer = -1, int parentPoint = -1) {
  return route_test::Sewer(name, std::move(route), std::move(points), parentSewer, parentPoint);
}

// A pipe reach's end: a manhole with the reach's DN, roughness and actual flow.
inline SKLADBA_SACHTA FlowManhole(const char* name, double station, double outflow, int dn, double roughness,
                                  double flow = 0.0) {
  auto p = fixtures::ReachManhole(name, station, outflow, 0.0, dn, 0, 0.0, "");
  p.roughness = roughness;
  p.actualFlow = flow;
  return p;
}

// A sheet read back equals the expected cells; a cell that reads as a number in both is compared
// as a number (the readers write 10 as "10.0" or "10").
inline void ExpectSheet(const std::vector<std::vector<std::string>>& read,
                        const std::vector<std::vector<std::string>>& expected, const std::string& reader) {
  ASSERT_EQ(read.size(), expected.size()) << reader;
  for (std::size_t r = 0; r < read.size(); ++r) {
    ASSERT_EQ(read[r].size(), expected[r].size()) << reader << " row " << r;
    for (std::size_t c = 0; c < read[r].size(); ++c) {
      double a = 0, b = 0;
      if (platform::ParseDouble(read[r][c], a) && platform::ParseDouble(expected[r][c], b))
        EXPECT_EQ(a, b) << reader << " row " << r << " column " << c;
      else
        EXPECT_EQ(read[r][c], expected[r][c]) << reader << " row " << r << " column " << c;
    }
  }
}

// A file we wrote, read by each reader: the expected cells, in the rows `rows` only when given.
inline void ExpectReadBack(const std::string& path, const std::vector<const char*>& readers,
                           const std::vector<std::vector<std::string>>& expected, const std::vector<std::size_t>& rows = {}) {
  for (const char* reader : readers) {
    const auto read = testing_support::ReadSheet(reader, path);
    ZELVAR_REQUIRE_READER(read.available, reader);
    ASSERT_TRUE(read.clean) << reader << ": " << read.messages;
    if (rows.empty()) {
      ExpectSheet(read.rows, expected, reader);
      continue;
    }
    ASSERT_EQ(read.rows.size(), expected.size()) << reader;
    for (std::size_t r : rows) ExpectSheet({read.rows[r]}, {expected[r]}, reader);
  }
}

// The tank dialog's window, recording.
class TankDialogHost final : public NadrzDlgHost {
 public:
  bool UpdateData(bool save) override {
    (save ? saves : loads)++;
    return true;
  }
  void EndDialog(bool ok) override { ended = ok ? 1 : 2; }
  platform::Window* DialogWindow() override { return &window; }
  void BringParentToTop() override { ++topped; }

  int saves = 0, loads = 0, topped = 0;
  int ended = 0;                 // 1 OK, 2 cancel
  route_test::Recorder window;
};

}  // namespace point_test
