#pragma once
// Mouse-wheel turns as the windows take them: whole notches of 120, a
// signed rotation (positive away from the user) and the key state of the
// wheel message (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle button).

#include <Qt>

namespace qx {

inline constexpr int kWheelNotch = 120;

// Gathers fine-grained deltas (touchpads) into whole notches.
class WheelNotches {
public:
    // The whole notches the delta completes, with their sign; 0 for none.
    int add(int delta);

private:
    int pending_ = 0;
};

int wheelKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The step of one notch: +1 away from the user, -1 towards, 0 for none.
inline int wheelStep(int rotation) { return rotation > 0 ? 1 : rotation < 0 ? -1 : 0; }

}  // namespace qx
