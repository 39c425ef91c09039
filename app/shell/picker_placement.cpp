/*
 * Opens the picker right of the button. When that overflows, it goes left of the dialog if it fits
 * there, else flush with the screen's right edge. The result is then clamped inside the screen.
 */
#include "shell/picker_placement.h"

#include <algorithm>

namespace qx {

QPoint colorPickerPlace(const QRect& button, const QRect& dialog, const QSize& picker, const QRect& screen) {
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    int x = button.left() + button.width() + kPickerGap;
    if (x + picker.width() > screenRight) {
        const int leftOfDialog = dialog.left() - kPickerGap - picker.width();
        // The picker goes left of the dialog only if all of it fits on screen. Otherwise its right
        // edge meets the screen's right edge.
        x = leftOfDialog >= screen.left() ? leftOfDialog : screenRight - picker.width();
    }
    x = std::max(screen.left(), x);
    // y starts at the button's top and is lifted until the picker's bottom fits, but never above
    // the screen's top.
    const int y = std::max(screen.top(), std::min(button.top(), screenBottom - picker.height()));
    return QPoint(x, y);
}

}  // namespace qx
