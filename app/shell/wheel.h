#pragma once
// Mouse-wheel turns as the windows take them: whole notches of 120, a
// signed rotation (positive away from the user) and the key state of the
// wheel message (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle button).

#include <Qt>

#include <functional>
#include <vector>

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

// The windows that take wheel turns, in the order they were hooked. A hooked
// window gets each notch as a call of its wheel member with the key state,
// the rotation and the pointer's screen position; the "NoMouseWheel" switch
// keeps every window out.
class WheelHooks {
public:
    using Receiver = std::function<void(int keys, int rotation, int x, int y)>;

    explicit WheelHooks(const bool& disabled) : disabled_(disabled) {}

    // The new number of hooked windows, or 0 when nothing was done (the
    // switch is set, or the window is hooked already).
    int hook(const void* window, Receiver receiver);
    // Nothing for a window that is not hooked; later rows keep their order.
    void unhook(const void* window);
    bool hooked(const void* window) const;
    std::vector<const void*> windows() const;
    // Passes one notch to a hooked window; false when it is not hooked.
    bool deliver(const void* window, int keys, int rotation, int x, int y);

private:
    struct Row {
        const void* window;
        Receiver receiver;
    };
    const bool& disabled_;
    std::vector<Row> rows_;
};

}  // namespace qx
