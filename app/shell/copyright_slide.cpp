/*
 * begin arms a toggle, and each step moves the picture's span one unit until it is done, then
 * flips shown_.
 */
#include "shell/copyright_slide.h"

namespace qx::app {

bool CopyrightSlide::begin(int textLeft) {
    if (busy_) return false;
    busy_ = true;
    textLeft_ = textLeft;
    return true;
}

bool CopyrightSlide::step(Span& picture) {
    if (!busy_) return false;
    const bool collapsing = !shown_;
    // Collapsing from width 12 goes to 11, 10 and 9, then stops, because 9 is below 10.
    const bool done = collapsing ? picture.width < kCollapsedWidth : picture.left <= textLeft_;
    if (done) {
        busy_ = false;
        shown_ = collapsing;
        return false;
    }
    const int by = collapsing ? 1 : -1;
    picture.left += by;
    picture.width -= by;
    return true;
}

}  // namespace qx::app
