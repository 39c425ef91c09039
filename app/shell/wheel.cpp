/*
 * Turns raw wheel deltas into whole signed notches, builds the wheel message's key-state bits from
 * Qt's modifiers and buttons, and keeps the list of windows that take wheel notches. WheelHooks
 * matches rows by window pointer, and deliver calls the receiver of the first matching row.
 */
#include "shell/wheel.h"

#include <algorithm>

namespace qx {

int WheelNotches::add(int delta) {
    // A turn back the other way drops what was gathered the first way.
    if ((pending_ > 0 && delta < 0) || (pending_ < 0 && delta > 0)) pending_ = 0;
    pending_ += delta;
    // Integer division truncates toward zero, so the remainder keeps the sign: pending 250 gives 2
    // notches and leaves 10, and pending -250 gives -2 and leaves -10.
    const int notches = pending_ / kWheelNotch;
    pending_ -= notches * kWheelNotch;
    return notches;
}

int wheelKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    int keys = 0;
    if (buttons & Qt::LeftButton) keys |= 1;
    if (buttons & Qt::RightButton) keys |= 2;
    if (modifiers & Qt::ShiftModifier) keys |= 4;
    if (modifiers & Qt::ControlModifier) keys |= 8;
    if (buttons & Qt::MiddleButton) keys |= 16;
    return keys;
}

int WheelHooks::hook(const void* window, Receiver receiver) {
    if (disabled_ || !window || hooked(window)) return 0;
    rows_.push_back({window, std::move(receiver)});
    // This is the count after the push, so it is never 0 here, which leaves 0 free to mean that
    // nothing was done.
    return static_cast<int>(rows_.size());
}

void WheelHooks::unhook(const void* window) {
    std::erase_if(rows_, [window](const Row& r) { return r.window == window; });
}

bool WheelHooks::hooked(const void* window) const {
    return std::any_of(rows_.begin(), rows_.end(), [window](const Row& r) { return r.window == window; });
}

std::vector<const void*> WheelHooks::windows() const {
    std::vector<const void*> out;
    for (const Row& r : rows_) out.push_back(r.window);
    return out;
}

bool WheelHooks::deliver(const void* window, int keys, int rotation, int x, int y) {
    for (const Row& r : rows_) {
        if (r.window != window) continue;
        // A copy: the receiver may unhook its own window.
        Receiver receiver = r.receiver;
        if (receiver) receiver(keys, rotation, x, y);
        return true;
    }
    return false;
}

}  // namespace qx
