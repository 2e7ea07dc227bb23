// What of the profile a repaint sends to the screen: for every family of the drawing (one
// working array) the device box of each element, measured once after a rebuild and kept while
// the scale stays; a repaint then draws only the elements whose box meets the window. The
// elements of a family go by station, so the boxes are first narrowed to the window's stretch
// of the profile by two searches (the boxes before it end left of the window, the boxes after
// it begin right of it), and then each element's own box decides.
//
// Without a visible area (a recorder) and for the drawing library every element is drawn.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "profile/Entity.h"

class ShownElements {
 public:
  // The working arrays were built again: every family is measured anew.
  void Invalidate() { ++generation_; }

  // Draws the elements 0..count-1 of a family (a working array, known by its address) with
  // drawOne(index), on a screen device only those that can be seen.
  template <class DrawOne>
  void Draw(CEntity& entity, ScreenDevice* dc, const void* family, std::size_t count, DrawOne&& drawOne) {
    if (!dc || !entity.Culling() || entity.Measuring()) {
      for (std::size_t i = 0; i < count; ++i) drawOne(i);
      return;
    }
    Family& f = families_[family];
    const CEntity::Placement placement = entity.CurrentPlacement();
    if (f.generation != generation_ || !(f.placement == placement) || f.boxes.size() != count) {
      f = Family{};
      f.generation = generation_;
      f.placement = placement;
      f.boxes.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        entity.BeginMeasure();
        drawOne(i);
        f.boxes.push_back(entity.EndMeasure());
        if (f.boxes.back().textLayer >= 0) f.lastText = static_cast<std::ptrdiff_t>(i);
      }
      Index(f);
    }
    const ScreenBox& visible = entity.Visible();
    // First the elements that neither end before the window nor begin after it.
    const auto first = std::lower_bound(f.maxRight.begin(), f.maxRight.end(), visible.left) - f.maxRight.begin();
    const auto last = std::upper_bound(f.minLeft.begin(), f.minLeft.end(), visible.right) - f.minLeft.begin();
    bool lastTextDrawn = false;
    for (std::ptrdiff_t i = first; i < last; ++i) {
      const CEntity::MeasuredBox& b = f.boxes[static_cast<std::size_t>(i)];
      if (b.right < visible.left || b.left > visible.right || b.bottom < visible.top || b.top > visible.bottom) continue;
      drawOne(static_cast<std::size_t>(i));
      if (i == f.lastText) lastTextDrawn = true;
    }
    // The text colour the family's last text leaves behind, as a whole drawing leaves it.
    if (f.lastText >= 0 && !lastTextDrawn) entity.NoteTextLayer(f.boxes[static_cast<std::size_t>(f.lastText)].textLayer);
  }

 private:
  struct Family {
    std::uint64_t generation = 0;
    CEntity::Placement placement;
    std::vector<CEntity::MeasuredBox> boxes;
    std::vector<int> maxRight;   // the largest right edge of the boxes up to each element
    std::vector<int> minLeft;    // the smallest left edge of the boxes from each element on
    std::ptrdiff_t lastText = -1;
  };

  static void Index(Family& f) {
    const std::size_t n = f.boxes.size();
    f.maxRight.resize(n);
    f.minLeft.resize(n);
    int right = INT_MIN;
    for (std::size_t i = 0; i < n; ++i) f.maxRight[i] = right = std::max(right, f.boxes[i].right);
    int left = INT_MAX;
    for (std::size_t i = n; i-- > 0;) f.minLeft[i] = left = std::min(left, f.boxes[i].left);
  }

  std::unordered_map<const void*, Family> families_;
  std::uint64_t generation_ = 1;
};
