// The project heading dialog "Údaje o projektu" as logic: the three heading lines of the
// selected sewer's drawing, whether each is written in the tall font, and the heading's position.
// The dialog is modeless and follows the selected sewer (UWM_REFRESH_PANEL reloads it). Its
// spinners move the heading at once (the profile follows each step, the project counts as
// modified, no undo step); OK stores everything with an undo step; "Ulož" keeps the position as
// the default of new sewers. The window (app/gui/ProjectHeadingDlg) copies its controls into the
// members and back.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "platform/Window.h"

class ProjectHeadingHost {
 public:
  virtual ~ProjectHeadingHost() = default;
  // save: the controls into the members; otherwise the members into the controls.
  virtual void UpdateData(bool save) = 0;
  // The dialog as a registered window (the sender of its refreshes).
  virtual platform::Window* DialogWindow() = 0;
  // The dialog goes (after OK).
  virtual void CloseDialog() = 0;
  virtual void FocusControl(int id) = 0;
};

class COProjektu {
 public:
  static constexpr int kSpinMin = -1000;
  static constexpr int kSpinMax = 1000;
  explicit COProjektu(ProjectHeadingHost* host) : m_host(host) {}

  std::string m_lines[3];   // edits 1063, 1065, 1064
  int m_tall[3] = {};       // checks 1077, 1078, 1079
  std::string m_x;          // edit 1083, spinner 1098
  std::string m_y;          // edit 1091, spinner 1099
  // Today's date (local time); tests set their own.
  std::function<std::tm()> m_today;

  // UWM_REFRESH_PANEL: the selected sewer's heading into the dialog.
  void OnRefresh();
  // "Datum": line 3 becomes today's date "d.m.yyyy".
  void OnDatum();
  // A spinner step (spinner 1098 or 1099, +1 up, -1 down): shown and written at once.
  void OnDeltaPos(int spinner, int step);
  // OK: false when nothing could be stored (the dialog then stays).
  bool OnOK();
  // "Ulož": the position becomes the default of new sewers; the configuration is written.
  void OnSaveDefaults();

 private:
  bool TakePosition(int& x, int& y);
  ProjectHeadingHost* m_host;
};
