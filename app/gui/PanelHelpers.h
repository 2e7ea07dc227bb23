// Layout helpers of the data panels: keeping controls anchored to the bottom and right edges
// of a panel that is resized, and fitting a panel's frame around its list.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/ConfigBlocks.h"

namespace platform { class Window; }
class QComboBox;
class QLineEdit;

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
