/*
 * Translates Qt key codes and modifiers into the Windows virtual-key codes and shift bits that
 * window handlers use, and mouse buttons into a small code. Letters, digits and function keys map
 * by range. Other keys are looked up in fixed tables, and a separate keypad table is consulted
 * first when the key comes from the keypad. Shifted US punctuation and shifted digits share the
 * code of their unshifted key, so handlers tell them apart only by the shift bits.
 */
#include "shell/key_map.h"

#include <QMouseEvent>

namespace qx {
namespace {

struct KeyCode {
    int qtKey;
    int code;
};

// Keys whose code does not follow from a range below.
constexpr KeyCode kFixedKeys[] = {
    {Qt::Key_Backspace, vk::Back},   {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},      {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},     {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},  {Qt::Key_Alt, vk::Menu},
    {Qt::Key_Escape, vk::Escape},    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},     {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},          {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},        {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},      {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, vk::Insert},    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Pause, 19},             {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},             {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},       {Qt::Key_Menu, 93},
    // Punctuation of a US keyboard, by the key that carries it, shifted or not.
    {Qt::Key_Semicolon, 186},        {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},            {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},            {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},            {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},           {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},            {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},        {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},      {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},        {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},     {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},       {Qt::Key_QuoteDbl, 222},
    // Shifted digits of a US keyboard.
    {Qt::Key_Exclam, '1'},           {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},       {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},          {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},        {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},        {Qt::Key_ParenRight, '0'},
};

// The keypad's operator keys, used only with KeypadModifier, because Qt reports them with the same
// key codes as the main keyboard's characters.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, vk::Multiply}, {Qt::Key_Plus, vk::Add},
    {Qt::Key_Minus, vk::Subtract},    {Qt::Key_Period, vk::Decimal},
    {Qt::Key_Comma, vk::Decimal},     {Qt::Key_Slash, vk::Divide},
    {Qt::Key_Enter, vk::Return},      {Qt::Key_Return, vk::Return},
};

}  // namespace

int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        // Example: keypad 7 arrives as Key_7 with KeypadModifier and gives 96 + 7 = 103.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::Numpad0 + (qtKey - Qt::Key_0);
        for (const KeyCode& k : kKeypadKeys)
            if (k.qtKey == qtKey) return k.code;
        // Without NumLock the keypad sends the navigation keys: fall through.
    }
    // Key_A to Key_Z are consecutive, so the offset is added to 'A': Key_C gives 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    // Example: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::F1 + (qtKey - Qt::Key_F1);
    // Linear scan, and the first match wins. Key_Tab and Key_Backtab both give Tab, so Shift+Tab
    // shows up only in the shift bits.
    for (const KeyCode& k : kFixedKeys)
        if (k.qtKey == qtKey) return k.code;
    // A key found neither by range nor in the table gives 0.
    return 0;
}

int shiftBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= kShiftBit;
    // This returns before Ctrl and Alt are looked at, so with GroupSwitchModifier only Shift can
    // survive. Example: AltGr plus Ctrl and Alt gives 0, or 1 with Shift.
    if (modifiers & Qt::GroupSwitchModifier) return bits;
    if (modifiers & Qt::ControlModifier) bits |= kCtrlBit;
    if (modifiers & Qt::AltModifier) bits |= kAltBit;
    return bits;
}

int mouseButtonCode(const QMouseEvent& mouse) {
    // button() is the button that changed in this event and buttons() the ones held, so both
    // presses and releases are seen. Right is checked first, so right and left together give 2.
    const Qt::MouseButtons held = mouse.button() | mouse.buttons();
    if (held & Qt::RightButton) return 2;
    if (held & Qt::LeftButton) return 1;
    return 0;
}

}  // namespace qx
