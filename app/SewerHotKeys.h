// Ctrl+F12 and Ctrl+F11 step to the next or previous sewer from every window of the program.
// The keys are watched as the data panels watch them: a press of Ctrl, F12 or F11 sets its flag,
// and a release decides. Releasing F12 while Ctrl and F12 are flagged gives the next sewer,
// releasing F11 the previous one, so one press of the key gives one step; releasing Ctrl clears
// everything, so F12 released after Ctrl gives nothing.
#pragma once

class SewerHotKeys {
 public:
  enum Key { KEY_CTRL, KEY_F11, KEY_F12 };

  void KeyDown(Key key);
  // +1: the next sewer, -1: the previous one, 0: nothing.
  int KeyUp(Key key);
  void Reset() { ctrl_ = f11_ = f12_ = false; }

 private:
  bool ctrl_ = false;
  bool f11_ = false;
  bool f12_ = false;
};
