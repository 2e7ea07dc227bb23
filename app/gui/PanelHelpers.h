// Layout helpers of the data panels: keeping controls anchored to the bottom and right edges
// of a panel that is resized, and fitting a panel's frame around its list.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"

namespace platform { class Window; }
class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// Moves the controls vertically so that the first one's bottom edge lies `bottomMargin`
// pixels above the parent's client bottom and the others keep their vertical distances to it;
// horizontal positions and sizes stay.
void AnchorControlsBottom(const std::vector<QWidget*>& controls, int bottomMargin, QWidget* parent);
// Keeps the control's top-left corner and moves its bottom edge `bottomMargin` above the
// parent's client bottom and, with `alsoRight`, its right edge `rightMargin` left of the
// parent's client right edge; the control is resized accordingly.
void AnchorControlRightBottom(QWidget* control, int rightMargin, int bottomMargin, QWidget* parent, bool alsoRight);
// When the panel has a list, the rectangle's width becomes the list's width plus twice the
// frame width plus 20 pixels, and its height grows (never shrinks) to the list's height plus
// twice the frame height, the caption, 20 pixels and the menu; the panel's frame is moved to
// the rectangle.
void FitDialogAroundList(QWidget* panel, RECT& rect);

// A dialog of ours centred over the frame of one of our windows (a panel, a dialog); nothing
// happens when the window is none of ours or not there.
void CentreOver(QWidget* dialog, platform::Window* over);
// The Qt widget of one of our windows, or null.
QWidget* WidgetOf(platform::Window* window);

// A combo's items set to the lines (left alone when they are the same); an editable combo keeps
// its text.
void SetComboItems(QComboBox* combo, const std::vector<std::string>& items);
// An edit's text set when it differs (so that the cursor and selection of an unchanged edit stay).
void SetEditText(QLineEdit* edit, const std::string& text);

// The controls of a form by their form identifiers, and the making of the usual ones (children
// of the form, registered under their identifiers).
class FormControls {
 public:
  explicit FormControls(QWidget* form) : m_form(form) {}
  QWidget* Control(int id) const;
  // The control as an edit, a combo, a button; null when it is none or not there.
  QLineEdit* Edit(int id) const;
  QComboBox* Combo(int id) const;
  QPushButton* Button(int id) const;
  void Register(int id, QWidget* control) { m_controls[id] = control; }
  // A push button that is never the form's default button.
  QPushButton* NewButton(int id, const char* caption);
  QLineEdit* NewEdit(int id);
  QComboBox* NewCombo(int id, bool editable);
  // A field with its "..." button (registered under `buttonId`) beside it, as one control.
  QWidget* NewFieldWithDots(QWidget* field, int buttonId);

 private:
  QWidget* m_form;
  std::map<int, QWidget*> m_controls;
};

// The bottom row of a dialog, added to the end of `column`: the buttons `left` (made already, never
// a default button), a stretch, "OK" (the default button) and the cancel button captioned
// `cancelCaption` (never a default button).
struct OkCancelButtons {
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelButtons AddOkCancelRow(QWidget* dialog, QBoxLayout* column, const char* cancelCaption,
                               const std::vector<QPushButton*>& left = {});

// A field and its small button ("...") side by side, as one control.
QWidget* FieldWithButton(QWidget* parent, QWidget* field, QPushButton* button);

// A row of controls over the columns of a list: each control as wide as its column, the columns
// between left empty, the rest of the row a stretch (End).
class ColumnRow {
 public:
  ColumnRow(QBoxLayout* parent, std::vector<int> widths);
  void Place(int column, QWidget* control);
  void End();

 private:
  QHBoxLayout* m_row;
  std::vector<int> m_widths;
  int m_next = 0;
};
