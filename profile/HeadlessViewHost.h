// The profile view without a window, for the programs that rebuild and draw profiles headless
// (benchmarks, fuzz targets): a client area of a fixed size, the scroll sizes noted, a scroll
// position set by the caller, nothing else.
#pragma once

#include "profile/ProfileView.h"

class HeadlessViewHost final : public ProfileViewHost {
 public:
  HeadlessViewHost(int width, int height) : clientWidth(width), clientHeight(height) {}
  bool GetClientSize(int& w, int& h) override {
    w = clientWidth;
    h = clientHeight;
    return true;
  }
  void Invalidate() override {}
  void SetScrollSizes(int w, int h) override {
    width = w;
    height = h;
  }
  void GetScrollPosition(int& x, int& y) override {
    x = scrollX;
    y = scrollY;
  }
  void ScrollTo(int, int) override {}
  void SetTimer(const ProfileTimer&) override {}
  void KillTimer(int) override {}
  void SetWaitCursor(bool) override {}
  bool RunDwgVseDialog(CDwgVse&) override { return false; }

  int clientWidth, clientHeight;
  int width = 0, height = 0;  // the last scroll sizes
  int scrollX = 0, scrollY = 0;
};
