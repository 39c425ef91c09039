#pragma once
// Key handlers of the windows work with Windows virtual-key codes and a
// modifier set (1 Shift, 2 Ctrl, 4 Alt), whatever keyboard Qt reports.

#include <Qt>

class QMouseEvent;

namespace qx {

enum ShiftBits { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// The virtual-key code of a Qt key; keypad keys (KeypadModifier) take the
// number-pad codes. 0 for a key without one.
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// AltGr arrives as its own modifier and is never taken for Ctrl+Alt, so the
// characters it types reach the box.
int shiftBits(Qt::KeyboardModifiers modifiers);

// A mouse handler's button: 2 right, 1 left, 0 none, the right one first;
// a button held through the event counts as well as the one that changed.
int mouseButtonCode(const QMouseEvent& mouse);

namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                     Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
                     Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
                     Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110,
                     Divide = 111, F1 = 112;
}  // namespace vk

}  // namespace qx
