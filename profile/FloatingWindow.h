// The small floating windows of the profile view (the measuring tool, the log of automatic
// adjustments): top-most, registered among the application's dialogs, placed once after they
// appear at the rectangle they keep in the window block, and destroyed rather than hidden.
// The logic derives from CFloatingWindow; its Qt window implements the host.
#pragma once

#include "app/ConfigBlocks.h"
#include "platform/Window.h"

// What a floating window's logic asks of its window.
class FloatingWindowHost {
 public:
  virtual ~FloatingWindowHost() = default;
  // The window's rectangle with its frame, in screen coordinates.
  virtual RECT WindowRect() = 0;
  // Moved so that its frame's top-left corner is there; its size stays.
  virtual void MoveWindowTo(int left, int top) = 0;
  // A one-shot timer: the logic's OnTimer(id) once.
  virtual void SetTimer(int id, int milliseconds) = 0;
  virtual void KillTimer(int id) = 0;
  virtual void MinimizeWindow() = 0;
  // Shown normally (also when it was minimised or hidden).
  virtual void RestoreWindow() = 0;
  virtual void RaiseWindow() = 0;
  virtual bool IsWindowMinimized() const = 0;
  // The window is destroyed (after the logic has let it go), once the handler that may be
  // running in it has returned.
  virtual void DestroyWindowNow() = 0;
};

// The timer that moves a floating window onto the screen once after it appeared.
constexpr int kFloatingTimerPlace = 2;

class CFloatingWindow : public platform::Window {
 public:
  // The panel registry's operations, on the window.
  void ShowMinimized() override;
  void ShowRestored() override;
  void BringToTop() override;
  bool IsMinimized() const override;

 protected:
  void SetFloatingHost(FloatingWindowHost* host) { m_floatingHost = host; }
  // Starts the placing timer.
  void StartPlacing();
  // The placing timer: the window goes to the stored rectangle's corner, moved into the screens'
  // work area. True when `id` was that timer.
  bool PlaceOnTimer(int id, const RECT& stored);
  // Stores the window's rectangle unless it is minimised.
  void StoreRect(RECT& stored) const;

 private:
  FloatingWindowHost* m_floatingHost = nullptr;
};
