// Ctrl+F12 / Ctrl+F11 as the key flags decide them: one step per release of F12 or F11 while
// Ctrl is held, nothing once Ctrl is released.
#include <gtest/gtest.h>

#include <vector>

#include "app/SewerHotKeys.h"

TEST(SewerHotKeys, OneStepPerReleaseWhileCtrlIsHeld) {
  using K = SewerHotKeys;
  struct Event {
    bool down;
    K::Key key;
  };
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<int> steps;  // the non-zero answers, in order
  } cases[] = {
      {"Ctrl+F12", {{true, K::KEY_CTRL}, {true, K::KEY_F12}, {false, K::KEY_F12}, {false, K::KEY_CTRL}}, {+1}},
      {"Ctrl+F11", {{true, K::KEY_CTRL}, {true, K::KEY_F11}, {false, K::KEY_F11}, {false, K::KEY_CTRL}}, {-1}},
      {"F12 released after Ctrl", {{true, K::KEY_CTRL}, {true, K::KEY_F12}, {false, K::KEY_CTRL}, {false, K::KEY_F12}}, {}},
      {"F12 alone", {{true, K::KEY_F12}, {false, K::KEY_F12}}, {}},
      {"F12 twice with Ctrl held",
       {{true, K::KEY_CTRL}, {true, K::KEY_F12}, {false, K::KEY_F12}, {true, K::KEY_F12}, {false, K::KEY_F12},
        {false, K::KEY_CTRL}},
       {+1, +1}},
      {"a release without its press", {{true, K::KEY_CTRL}, {false, K::KEY_F12}}, {}},
  };
  for (const Case& c : cases) {
    K keys;
    std::vector<int> steps;
    for (const Event& e : c.events) {
      if (e.down) keys.KeyDown(e.key);
      else if (const int step = keys.KeyUp(e.key)) steps.push_back(step);
    }
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}
