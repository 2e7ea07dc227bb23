#include "app/SewerHotKeys.h"

void SewerHotKeys::KeyDown(Key key) {
  switch (key) {
    case KEY_CTRL: ctrl_ = true; break;
    case KEY_F11: f11_ = true; break;
    case KEY_F12: f12_ = true; break;
  }
}

int SewerHotKeys::KeyUp(Key key) {
  switch (key) {
    case KEY_CTRL: ctrl_ = f11_ = f12_ = false; break;
    case KEY_F12: f11_ = false; break;
    case KEY_F11: f12_ = false; break;
  }
  int step = 0;
  if (ctrl_ && f12_) step = +1;
  else if (ctrl_ && f11_) step = -1;
  if (key == KEY_F12) f12_ = false;
  if (key == KEY_F11) f11_ = false;
  return step;
}
