// What the modeless point dialogs of the route panel (the manhole and the house connection
// dialog) ask of their windows.
#pragma once

#include "platform/Window.h"

class PointDlgHost {
 public:
  virtual ~PointDlgHost() = default;
  virtual platform::Window* DialogWindow() = 0;
  // The controls into the members (save) or the members into the controls.
  virtual void UpdateData(bool save) = 0;
  // Hidden while a modal dialog of its own runs.
  virtual void ShowDialog(bool show) = 0;
  // The window goes (after the handler that asks for it has returned).
  virtual void DestroyDialog() = 0;
  // A "txt" button: the catalogue editor on a file of the program folder; all of them closed.
  virtual void OpenCatalogue(const char* fileName) = 0;
  virtual void CloseCatalogues() = 0;
};
