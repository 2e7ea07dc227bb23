// Fixtures of the profile tests: a clean application object with the default configuration,
// the layer table, a small legend, sewers built record by record, and a recording main window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ModelFixtures.h"
#include "support/ScriptedHost.h"
#include "app/ZelvarApp.h"
#include "platform/Format.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "profile/DwgRecorder.h"
#include "profile/ProfileView.h"

namespace profile_test {

// The main window's status pane and title, recorded.
class RecordingFrame final : public ProfileFrameServices {
 public:
  void ShowStatusWarning(const std::string& text) override { status.push_back({text, true}); }
  void ShowStatusReady(const std::string& text) override { status.push_back({text, false}); }
  std::string WindowTitle() override { return title; }
  void SetWindowTitle(const std::string& t) override {
    title = t;
    ++titleChanges;
  }
  struct Status {
    std::string text;
    bool warning;
  };
  std::vector<Status> status;
  std::string title = "zelvar";
  int titleChanges = 0;
};

// A window of the view: a fixed client size, recorded scroll sizes and timers.
class FakeViewHost final : public ProfileViewHost {
 public:
  bool GetClientSize(int& w, int& h) override {
    w = width;
    h = height;
    return true;
  }
  void Invalidate() override { ++invalidations; }
  void SetScrollSizes(int w, int h) override {
    scrollWidth = w;
    scrollHeight = h;
  }
  void GetScrollPosition(int& x, int& y) override {
    x = scrollX;
    y = scrollY;
  }
  void ScrollTo(int x, int y) override {
    scrollX = x;
    scrollY = y;
  }
  void SetTimer(const ProfileTimer& t) override { timers.push_back(t.id); }
  void KillTimer(int id) override { killed.push_back(id); }
  void SetWaitCursor(bool) override {}
  bool RunDwgVseDialog(CDwgVse& dialog) override {
    if (!dialogScript) return false;
    dialog.OnInitDialog();
    return dialogScript(dialog);
  }
  int width = 1000, height = 600;
  int scrollWidth = 0, scrollHeight = 0, scrollX = 0, scrollY = 0;
  int invalidations = 0;
  std::vector<int> timers, killed;
  std::function<bool(CDwgVse&)> dialogScript;
};

// The legend file's lines: "L<n>" for line n, the captions the profile reads by number.
inline std::vector<std::string> SmallLegend(int lines = 59) {
  std::vector<std::string> out;
  for (int i = 0; i < lines; ++i) out.push_back(platform::StrFormat("L%d", i));
  if (lines > 54) out[54] = "Vysvětlivky";
  if (lines > 38) out[38] = "Měřítko";
  if (lines > 58) out[58] = "Měřítko";
  return out;
}

// Resets the application object to a clean start: defaults, layers, legend, no sewers.
inline void ResetApp() {
  theApp.ClearModel();
  // Room for the sewers of any test: a reference AddSewer returned stays valid while a test adds
  // further sewers.
  theApp.m_sewers.reserve(64);
  theApp.UseDefaultSettings();
  theApp.m_legendTexts = SmallLegend();
  theApp.m_htuSegments.clear();
  theApp.m_utSegments.clear();
  theApp.m_zoom = 1.0;
  theApp.m_pView = nullptr;
  theApp.m_pProfileView = nullptr;
  theApp.m_pDocument = nullptr;
  theApp.m_pMainRibbon = nullptr;
  platform::SetFixedText(theApp.m_programParams.m_projectFolder, "/tmp");
}

inline SKLADBA_STOKY_SCHEMA& AddSewer(const std::string& name, bool select = true) {
  SKLADBA_STOKY_SCHEMA s;
  theApp.InitSewerRecord(s);
  s.parentSewer = -1;
  s.parentPoint = -1;
  s.selectedPoint = -1;
  platform::SetFixedText(s.name, name);
  if (select)
    for (auto& other : theApp.m_sewers) other.selected = 0;
  s.selected = select ? 1 : 0;
  theApp.m_sewers.push_back(s);
  return theApp.m_sewers.back();
}

inline SKLADBA_TRASA Route(double station, double terrain, double htu = 0, double ut = 0, char16_t htuMark = 0,
                           char16_t utMark = 0) {
  return fixtures::RoutePoint(station, terrain, htu, ut, htuMark, utMark);
}

inline SKLADBA_SACHTA Point(int kind, const std::string& name, double station, double outflow, double inflow = 0,
                            int dn = 0, int diameter = 1000) {
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  p.kind = kind;
  platform::SetFixedText(p.name, name);
  p.station = station;
  p.outflowLevel = outflow;
  p.inflowLevel = inflow;
  p.dn = dn;
  p.diameter = diameter;
  p.elevationLine = u'T';
  return p;
}

inline SKLADBA_SACHTA Manhole(const std::string& name, double station, double outflow, double inflow = 0, int dn = 0,
                              int diameter = 1000) {
  return Point(KIND_MANHOLE, name, station, outflow, inflow, dn, diameter);
}

// The common start of the profile tests.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApp();
    view.SetHost(&viewHost);
    view.SetFrameServices(&frame);
  }
  void TearDown() override {
    ResetApp();
  }
  testing_support::ScriptedHost host;
  FakeViewHost viewHost;
  RecordingFrame frame;
  CZelvarView view;
};

// A profile test that starts with no drawing library bound; the binding found before it comes
// back at its end.
class UnboundDwgTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    saved_ = CurrentDwgBinding();
    InstallDwgFunctions(DwgFunctions{}, nullptr);
  }
  void TearDown() override {
    ResetDwgBinding();
    RestoreDwgBinding(saved_);
    ProfileTest::TearDown();
  }

 private:
  DwgBindingState saved_;
};

}  // namespace profile_test
