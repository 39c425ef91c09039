// Qt keys to Windows virtual-key codes and modifier bits, checked against the
// published code values.

#include "shell/key_map.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Two parameterised suites check the key mapping: each KeyCase row gives a Qt key, its modifiers
// and the code virtualKeyCode must return, and each ShiftCase row gives a modifier set and the bit
// sum shiftBits must return. Rows are named by their name field, which both PrintTo and the
// instance-name lambda use, so every name must be unique and valid as a test-name suffix. The
// keypad modifier changes the expected code for digits and operators but not for Page Up. The
// modifier keys map to their own codes while their own modifier flag is set.
struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

// Printing only the name keeps a failing row readable in gtest output instead of a byte dump of
// the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class VirtualKey : public ::testing::TestWithParam<KeyCase> {};

// The modifiers take part in the result: Key_0 must give 0x30 with kNone but 0x60 with kPad, and
// Key_Plus gives 0x6B on the keypad but 0xBB with Shift.
TEST_P(VirtualKey, maps_to_the_windows_code) {
    EXPECT_EQ(virtualKeyCode(GetParam().qtKey, GetParam().modifiers), GetParam().code);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// The last argument turns each row's name into the instance suffix, so a failure reads as
// Keys/VirtualKey.maps_to_the_windows_code/keypad_0; Key_unknown must come back as 0, not as some
// nearby code.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKey,
    ::testing::Values(KeyCase{"letter_a", Qt::Key_A, kNone, 0x41},
                      KeyCase{"letter_z_with_shift", Qt::Key_Z, Qt::ShiftModifier, 0x5A},
                      KeyCase{"digit_0", Qt::Key_0, kNone, 0x30},
                      KeyCase{"digit_9", Qt::Key_9, kNone, 0x39},
                      KeyCase{"keypad_0", Qt::Key_0, kPad, 0x60},
                      KeyCase{"keypad_9", Qt::Key_9, kPad, 0x69},
                      KeyCase{"keypad_plus", Qt::Key_Plus, kPad, 0x6B},
                      KeyCase{"keypad_minus", Qt::Key_Minus, kPad, 0x6D},
                      KeyCase{"keypad_multiply", Qt::Key_Asterisk, kPad, 0x6A},
                      KeyCase{"keypad_divide", Qt::Key_Slash, kPad, 0x6F},
                      KeyCase{"keypad_decimal", Qt::Key_Period, kPad, 0x6E},
                      KeyCase{"keypad_enter", Qt::Key_Enter, kPad, 0x0D},
                      KeyCase{"keypad_page_up_without_numlock", Qt::Key_PageUp, kPad, 0x21},
                      KeyCase{"main_plus_key", Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
                      KeyCase{"main_minus_key", Qt::Key_Minus, kNone, 0xBD},
                      KeyCase{"return", Qt::Key_Return, kNone, 0x0D},
                      KeyCase{"escape", Qt::Key_Escape, kNone, 0x1B},
                      KeyCase{"page_up", Qt::Key_PageUp, kNone, 0x21},
                      KeyCase{"page_down", Qt::Key_PageDown, kNone, 0x22},
                      KeyCase{"home", Qt::Key_Home, kNone, 0x24},
                      KeyCase{"left", Qt::Key_Left, kNone, 0x25},
                      KeyCase{"down", Qt::Key_Down, kNone, 0x28},
                      KeyCase{"delete", Qt::Key_Delete, kNone, 0x2E},
                      KeyCase{"f1", Qt::Key_F1, kNone, 0x70},
                      KeyCase{"f5", Qt::Key_F5, kNone, 0x74},
                      KeyCase{"f11", Qt::Key_F11, kNone, 0x7A},
                      KeyCase{"shift", Qt::Key_Shift, Qt::ShiftModifier, 0x10},
                      KeyCase{"control", Qt::Key_Control, Qt::ControlModifier, 0x11},
                      KeyCase{"alt", Qt::Key_Alt, Qt::AltModifier, 0x12},
                      KeyCase{"shifted_digit_open_bracket", Qt::Key_ParenLeft, Qt::ShiftModifier, 0x39},
                      KeyCase{"no_code", Qt::Key_unknown, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// bits is the expected sum of 1 for Shift, 2 for Ctrl and 4 for Alt; Ctrl with Shift gives 2 + 1 =
// 3, all three give 7.
struct ShiftCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int bits;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ShiftBitsTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftBitsTest, sets_one_shift_two_ctrl_four_alt) {
    EXPECT_EQ(shiftBits(GetParam().modifiers), GetParam().bits);
}

// The keypad flag adds nothing, and GroupSwitch with Ctrl and Alt must give 0 rather than 2 + 4 =
// 6, so the mapping has to look at the whole set and not at each flag alone.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ShiftBitsTest,
    ::testing::Values(ShiftCase{"none", Qt::NoModifier, 0},
                      ShiftCase{"shift", Qt::ShiftModifier, 1},
                      ShiftCase{"ctrl", Qt::ControlModifier, 2},
                      ShiftCase{"alt", Qt::AltModifier, 4},
                      ShiftCase{"ctrl_shift", Qt::ControlModifier | Qt::ShiftModifier, 3},
                      ShiftCase{"all_three", Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 7},
                      ShiftCase{"keypad_is_no_modifier", Qt::KeypadModifier, 0},
                      // AltGr typing "@" must not read as Ctrl+Alt.
                      ShiftCase{"altgr", Qt::GroupSwitchModifier | Qt::ControlModifier | Qt::AltModifier, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
