// Where the colour picker opens: beside the row's "Change" button, to the
// left of the settings dialog when there is no room on the right, and always
// inside the available area of the screen that holds the button.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qx {

inline constexpr int kPickerGap = 8;

// All rectangles in screen coordinates.
QPoint colorPickerPlace(const QRect& button, const QRect& dialog, const QSize& picker, const QRect& screen);

}  // namespace qx
