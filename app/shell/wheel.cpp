#include "shell/wheel.h"

namespace qx {

int WheelNotches::add(int delta) {
    // A turn back the other way drops what was gathered the first way.
    if ((pending_ > 0 && delta < 0) || (pending_ < 0 && delta > 0)) pending_ = 0;
    pending_ += delta;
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

}  // namespace qx
