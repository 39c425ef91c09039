// Stepping a number in a formula box: decimal numbers with their decimals
// and signs, digits inside the base modifiers with carry and borrow, the
// refusals, and the rule that enables the nudge buttons. The engine's own
// number test and nearest-function answer decide, as in the program.

#include "editor/number_nudge.h"

#include "app_test_support.h"
#include "fake_editor_engine.h"
#include "fake_road.h"
#include "fake_equation_box.h"


#include <gtest/gtest.h>

namespace {

using namespace qx;

// Keeps the last enabled state and counts each call to setNudgeEnabled.
struct Buttons : INudgeButtons {
    bool on = false;
    int writes = 0;
    bool nudgeEnabled() const override { return on; }
    void setNudgeEnabled(bool value) override {
        on = value;
        ++writes;
    }
};

// Wires the built engine to fake boxes. The road's editor view holds box and result, and the nudge
// reports through hooks that are captured into fields here. evaluator comes from the RoadOverFakes
// base; its asked list holds the texts the road was given to evaluate.
class NudgeTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        // The number test is routed to the engine binding, so the built engine decides what counts
        // as a number.
        state.config.setNumberTest([this](const QString& text) { return binding.IsNumber(text); });
        // Only a box attached here is the editor's box; the out-of-road test relies on its other
        // box not being attached.
        road.attach(EditorView::Editor, &box, &result);
        nudge.setButtons(EditorView::Editor, &editorButtons);
        nudge.hooks().showFeedback = [this](const QString& text, int level) {
            feedback = text;
            feedbackLevel = level;
        };
        // Records which box a run hands focus back to.
        nudge.hooks().focusBox = [this](IEquationBox& b) { focused = &b; };
    }
    // start is the caret position when length is 0.
    void setBox(const char* text, int start, int length = 0) {
        box.value = QString::fromLatin1(text);
        box.setSelection(start, length);
    }

    // Declared before engine and nudge because members are initialised in declaration order, and
    // each of those takes a reference to the one above it.
    app::EngineBinding binding{qxtest::builtEngineFolder()};
    BindingEditorEngine engine{binding};
    // state and road belong to the RoadOverFakes base, which is constructed before these members.
    NumberNudge nudge{state, road, engine};
    qxtest::FakeEquationBox box;
    qxtest::FakeResultBox result;
    Buttons editorButtons;
    QString feedback;
    // Stays -1 until the feedback hook runs, so a test can see that no feedback was shown.
    int feedbackLevel = -1;
    IEquationBox* focused = nullptr;
};

// ---- Steps that write

struct StepCase {
    const char* label;
    const char* before;
    // The selection before the step; length 0 is a bare caret.
    int start, length;
    int step;
    const char* after;
    int afterStart, afterLength;  // the selection left behind
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.label; }

class StepCases : public NudgeTest, public ::testing::WithParamInterface<StepCase> {};

// A successful step returns an empty string. The test then checks the written text, the selection
// left behind, and that the road evaluated exactly the new text.
TEST_P(StepCases, writes_the_stepped_number) {
    const StepCase& c = GetParam();
    setBox(c.before, c.start, c.length);
    EXPECT_EQ(nudge.step(box, c.step), QString());
    EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
    EXPECT_EQ(box.selStart(), c.afterStart);
    EXPECT_EQ(box.selLength(), c.afterLength);
    // ASSERT stops the test here when nothing was evaluated, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(evaluator.asked.empty());
    EXPECT_EQ(evaluator.asked.back(), QString::fromLatin1(c.after)) << "the road evaluated the new text";
}

// The last decimal place under the caret or selection is stepped. "2.50" gains 0.01, "9.99"
// carries into a new whole digit, and ".5" gains a whole 0. "007" loses its leading zeros, so the
// caret moves from 3 to 1 in the shorter text, and a selection of "99" grows to length 3 as "100".
// A sign right after an operand flips between - and +, while a sign after "(" or "* " belongs to
// the number. A negative number stepped down grows in size.
INSTANTIATE_TEST_SUITE_P(
    Decimal, StepCases,
    ::testing::Values(
        StepCase{"two_decimals_up", "2.50", 1, 0, +1, "2.51", 1, 0},
        StepCase{"two_decimals_down", "2.50", 4, 0, -1, "2.49", 4, 0},
        StepCase{"carry_into_a_new_digit", "9.99", 0, 0, +1, "10.00", 0, 0},
        StepCase{"leading_zeros_go", "007", 3, 0, +1, "8", 1, 0},
        StepCase{"whole_number_to_negative", "0", 0, 0, -1, "-1", 0, 0},
        StepCase{"negative_towards_zero", "-0.02", 0, 0, +1, "-0.01", 0, 0},
        StepCase{"negative_reaches_zero_without_sign", "-0.01", 0, 0, +1, "0.00", 0, 0},
        StepCase{"selection_stays_selected", "3*12+1", 2, 2, +1, "3*13+1", 2, 2},
        StepCase{"selection_grows_with_carry", "3*99+1", 2, 2, +1, "3*100+1", 2, 3},
        StepCase{"operator_sign_flips_to_plus", "5-1", 1, 2, +1, "5+0", 1, 2},
        StepCase{"operator_plus_is_kept", "5+0", 1, 2, +1, "5+1", 1, 2},
        StepCase{"operator_plus_becomes_minus", "5+0", 1, 2, -1, "5-1", 1, 2},
        StepCase{"sign_after_bracket_is_the_numbers", "(-1", 1, 2, +1, "(0", 1, 1},
        StepCase{"sign_after_blank_and_operator", "2* -1", 3, 2, +1, "2* 0", 3, 1},
        // Fault: the leading zero of the selected decimals was dropped (1.1).
        StepCase{"digits_of_a_larger_number_keep_their_places", "1.00", 2, 2, +1, "1.01", 2, 2},
        StepCase{"digits_of_a_larger_number_step_down", "1.10", 2, 2, -1, "1.09", 2, 2},
        StepCase{"sixteen_digit_whole_number", "1234567890123456", 0, 0, +1, "1234567890123457", 0, 0},
        StepCase{"tiny_decimal", "0.000000000000000001", 0, 0, +1, "0.000000000000000002", 0, 0},
        // The digit text itself steps, beyond what a double holds.
        StepCase{"beyond_a_double_at_the_last_digit", "9007199254740992", 0, 0, +1, "9007199254740993", 0, 0},
        StepCase{"nineteen_digits", "1234567890123456789", 0, 0, +1, "1234567890123456790", 0, 0},
        StepCase{"twenty_digits", "12345678901234567890", 0, 0, +1, "12345678901234567891", 0, 0},
        StepCase{"twenty_digits_down", "12345678901234567890", 0, 0, -1, "12345678901234567889", 0, 0},
        StepCase{"forty_digits_carry_across_the_point", "9999999999999999999.999999999999999999999", 0, 0, +1,
                 "10000000000000000000.000000000000000000000", 0, 0},
        StepCase{"twenty_digits_carry_across_the_point", "9.9999999999999999999", 0, 0, +1,
                 "10.0000000000000000000", 0, 0},
        StepCase{"forty_digits_borrow", "1000000000000000000000000000000000000000", 0, 0, -1,
                 "999999999999999999999999999999999999999", 0, 0},
        StepCase{"negative_forty_digits_away_from_zero", "-9999999999999999999999999999999999999999", 0, 0,
                 -1, "-10000000000000000000000000000000000000000", 0, 0},
        StepCase{"negative_zero_steps_down", "-0.00", 0, 0, -1, "-0.01", 0, 0},
        StepCase{"decimals_without_whole_digits", ".5", 0, 0, +1, "0.6", 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Only the selected digits are stepped, at their fixed width. A carry out of the top digit or a
// borrow past it wraps ("FF" to "00", "000" to "111"), and a blank inside the binary digits stays
// where it was.
INSTANTIATE_TEST_SUITE_P(
    Based, StepCases,
    ::testing::Values(
        StepCase{"hex_wraps_up_without_carry_out", "hex(FF)", 4, 2, +1, "hex(00)", 4, 2},
        StepCase{"hex_wraps_down", "hex(00)", 4, 2, -1, "hex(FF)", 4, 2},
        StepCase{"hex_lower_case_digits", "HEX(1f)", 4, 2, +1, "HEX(20)", 4, 2},
        StepCase{"binary_keeps_its_blank", "bin(1010 1111)", 4, 9, +1, "bin(1011 0000)", 4, 9},
        StepCase{"binary_borrows", "bin(000)", 4, 3, -1, "bin(111)", 4, 3},
        StepCase{"octal_carries", "oct(17)", 4, 2, +1, "oct(20)", 4, 2},
        StepCase{"inside_a_larger_formula", "1+hex(0A)*2", 6, 2, +1, "1+hex(0B)*2", 6, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- Steps that are refused

struct RefusalCase {
    const char* label;
    const char* before;
    int start, length;
    int step;
    // The exact text that step returns; run adds its own prefix for the feedback panel.
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class RefusalCases : public NudgeTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal leaves the text as it was, writes nothing to the box and asks the road for no
// evaluation.
TEST_P(RefusalCases, writes_nothing_and_says_why) {
    const RefusalCase& c = GetParam();
    setBox(c.before, c.start, c.length);
    EXPECT_EQ(nudge.step(box, c.step), QString::fromLatin1(c.message));
    EXPECT_EQ(box.text(), QString::fromLatin1(c.before));
    EXPECT_EQ(box.writes, 0);
    EXPECT_TRUE(evaluator.asked.empty());
}

// The message ends in inc or dec according to the step's sign. Stepping the selected "00" of
// "1.00" down, or the last two digits of "100", would go below zero within the selection, so both
// are refused. Stepping the same "1.00" selection up writes. Exponent form, a bracket inside the
// selection and any character outside the modifier's base are refused as non-numeric.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalCases,
    ::testing::Values(
        RefusalCase{"letters_up", "abc", 0, 0, +1, "Text is not numeric for inc"},
        RefusalCase{"letters_down", "abc", 0, 0, -1, "Text is not numeric for dec"},
        RefusalCase{"formula_without_selection", "1+2", 0, 0, +1, "Text is not numeric for inc"},
        RefusalCase{"decimals_of_a_larger_number", "1.00", 2, 2, -1, "cannot go negative"},
        RefusalCase{"last_digits_of_a_whole_number", "100", 1, 2, -1, "cannot go negative"},
        RefusalCase{"exponent_form_is_no_number", "1E5", 0, 0, +1, "Text is not numeric for inc"},
        // Only digits of the base are stepped in a base modifier.
        RefusalCase{"hex_bracket_is_no_digit", "hex(FF)", 4, 3, +1, "Text is not numeric for inc"},
        RefusalCase{"hex_G_is_no_digit", "hex(1G)", 4, 2, -1, "Text is not numeric for dec"},
        RefusalCase{"bin_2_is_no_digit", "bin(102)", 4, 3, +1, "Text is not numeric for inc"},
        RefusalCase{"oct_8_is_no_digit", "oct(18)", 4, 2, +1, "Text is not numeric for inc"}),
    [](const auto& info) { return std::string(info.param.label); });

// With the caret inside hex(...) and no selection, step returns an empty string but writes
// nothing; unlike a refusal, there is no message.
TEST_F(NudgeTest, a_based_step_over_no_selection_changes_and_says_nothing) {
    setBox("hex(FF)", 5);
    EXPECT_EQ(nudge.step(box, +1), QString());
    EXPECT_EQ(box.text(), QStringLiteral("hex(FF)"));
    EXPECT_EQ(box.writes, 0);
}

// The first step turns the selected "1" into "0" and the second gives "-1", so a number after a
// blank is not held at zero.
TEST_F(NudgeTest, digits_selected_after_a_blank_may_go_below_zero) {
    setBox("5 1", 2, 1);
    EXPECT_EQ(nudge.step(box, -1), QString());
    EXPECT_EQ(nudge.step(box, -1), QString());
    EXPECT_EQ(box.text(), QStringLiteral("5 -1"));
}

// ---- The entry of the editor

TEST_F(NudgeTest, run_reports_a_refusal_in_the_feedback_panel_as_a_warning) {
    // run turns step's refusal into feedback prefixed with "Inc/Dec operation: " and then gives
    // focus back to the box.
    setBox("abc", 0);
    nudge.run(box, +1);
    EXPECT_EQ(feedback, QStringLiteral("Inc/Dec operation: Text is not numeric for inc"));
    EXPECT_EQ(feedbackLevel, 50);
    EXPECT_EQ(focused, &box);
}

// After a run both pairs are refreshed from the box. The editor pair's refresh happens while undo
// suppression is on, and suppression is off again once run returns.
TEST_F(NudgeTest, run_refreshes_the_buttons_and_the_large_print_pair_follows) {
    Buttons big;
    big.on = true;
    nudge.setButtons(EditorView::BigMac, &big);
    bool suppressed = false;
    std::vector<bool> suppressDuringRefresh;
    nudge.hooks().setUndoSuppress = [&](bool on) { suppressed = on; };
    // Records the suppression flag at the moment the editor pair is written, which shows the order
    // of suppression and refresh.
    struct Watching : Buttons {
        std::function<void()> seen;
        void setNudgeEnabled(bool value) override {
            Buttons::setNudgeEnabled(value);
            if (seen) seen();
        }
    } watched;
    watched.seen = [&] { suppressDuringRefresh.push_back(suppressed); };
    nudge.setButtons(EditorView::Editor, &watched);

    setBox("12", 2);
    nudge.run(box, +1);
    EXPECT_EQ(box.text(), QStringLiteral("13"));
    EXPECT_TRUE(watched.on);
    EXPECT_TRUE(big.on);
    // Exactly one write to the editor pair, made while suppressed.
    EXPECT_EQ(suppressDuringRefresh, std::vector<bool>{true});
    EXPECT_FALSE(suppressed);
    EXPECT_EQ(feedback, QString());

    // big starts enabled, so its turning off shows that it follows the editor pair's refresh.
    setBox("abc", 0);
    nudge.run(box, +1);
    EXPECT_FALSE(watched.on);
    EXPECT_FALSE(big.on);
}

// A box that is not attached to the road is stepped in place; the editor's box keeps its text and
// the road evaluates nothing.
TEST_F(NudgeTest, a_box_outside_the_road_is_written_without_touching_the_editor) {
    qxtest::FakeEquationBox other(QStringLiteral("2.5"), 3);
    setBox("1+1", 3);
    EXPECT_EQ(nudge.step(other, +1), QString());
    EXPECT_EQ(other.text(), QStringLiteral("2.6"));
    EXPECT_EQ(box.text(), QStringLiteral("1+1"));
    EXPECT_TRUE(evaluator.asked.empty());
}

// ---- The buttons

struct ButtonCase {
    const char* label;
    const char* text;
    int start, length;
    bool enabled;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.label; }

class ButtonCases : public NudgeTest, public ::testing::WithParamInterface<ButtonCase> {};

// buttonsUpdate sets the pair from the box's text and selection. The starting state is set to the
// opposite of the expected one, so a call that writes nothing fails.
TEST_P(ButtonCases, enable_for_numbers_ending_in_a_digit_or_inside_a_modifier) {
    const ButtonCase& c = GetParam();
    setBox(c.text, c.start, c.length);
    // Starts the pair opposite to the expected state.
    editorButtons.on = !c.enabled;
    nudge.buttonsUpdate(box, &editorButtons);
    EXPECT_EQ(editorButtons.on, c.enabled);
}

// Text ending in the decimal character stays disabled. A selected number enables the pair but a
// selected operator does not. Inside hex( or bin( any selection or caret enables it, even "zz",
// which step would refuse.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonCases,
    ::testing::Values(ButtonCase{"letters", "abc", 0, 0, false},
                      ButtonCase{"ends_in_the_decimal_character", "12.", 3, 0, false},
                      ButtonCase{"decimal_number", "12.5", 4, 0, true},
                      ButtonCase{"empty", "", 0, 0, false},
                      ButtonCase{"selected_number_in_a_formula", "1+23", 2, 2, true},
                      ButtonCase{"selected_operator", "1+23", 1, 1, false},
                      ButtonCase{"any_selection_inside_hex", "hex(zz)", 4, 2, true},
                      ButtonCase{"caret_inside_binary", "bin(10", 5, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NudgeTest, the_editor_refresh_moves_both_pairs) {
    Buttons big;
    nudge.setButtons(EditorView::BigMac, &big);
    setBox("7", 1);
    nudge.editorButtonsUpdate(box);
    EXPECT_TRUE(editorButtons.on);
    EXPECT_TRUE(big.on);
    // With the editor pair removed, the large-print pair is no longer updated, so big stays on
    // although "x" would disable it.
    nudge.setButtons(EditorView::Editor, nullptr);
    setBox("x", 1);
    nudge.editorButtonsUpdate(box);
    EXPECT_TRUE(big.on) << "without the editor's pair the large-print pair is left alone";
}

// ---- The pieces

TEST(BaseDigits, step_with_carry_and_borrow_at_fixed_width) {
    // Carry out of the top digit or borrow past it is dropped, so the width stays fixed. "1 9" in
    // base 10 gives "20" with the blank gone; padToLayout puts blanks back.
    EXPECT_EQ(baseAddStep(QStringLiteral("FF"), 16, +1), QStringLiteral("00"));
    EXPECT_EQ(baseAddStep(QStringLiteral("000"), 2, -1), QStringLiteral("111"));
    EXPECT_EQ(baseAddStep(QStringLiteral("1 9"), 10, +1), QStringLiteral("20"));
    EXPECT_EQ(baseAddStep(QStringLiteral("ZZ"), 36, +1), QStringLiteral("00"));
    // The new digits are poured into the old layout from the right and zero-filled on the left, so
    // "ab c" with "1" gives "00 1".
    EXPECT_EQ(padToLayout(QStringLiteral("1010 1111"), QStringLiteral("10110000")), QStringLiteral("1011 0000"));
    EXPECT_EQ(padToLayout(QStringLiteral("ab c"), QStringLiteral("1")), QStringLiteral("00 1"));
    // A character outside the base, such as 'g' in base 16 or '2' in base 2, counts as 0; lower
    // case is accepted, so 'f' is 15.
    EXPECT_EQ(digitValue(u'g', 16), 0);
    EXPECT_EQ(digitValue(u'f', 16), 15);
    EXPECT_EQ(digitValue(u'2', 2), 0);
    EXPECT_EQ(digitValue(u'?', 36), 0);
    EXPECT_EQ(digitChar(11, 16), QStringLiteral("B"));
    // "Hex" is matched whatever its case, as the HEX( and hex( cases show; a name that is not a
    // base modifier gives 0.
    EXPECT_EQ(baseOfModifier(QStringLiteral("Hex")), 16);
    EXPECT_EQ(baseOfModifier(QStringLiteral("Sin")), 0);
}

// The decimal character is passed in and kept in the result, so "2,50" becomes "2,51" and "0,99"
// carries to "1,00".
TEST(DecimalNumbers, keep_the_locale_decimal_character) {
    const DecimalStep up = stepDecimalNumber(QStringLiteral("2,50"), +1, u',', false);
    EXPECT_EQ(up.text, QStringLiteral("2,51"));
    EXPECT_EQ(stepDecimalNumber(QStringLiteral("0,99"), +1, u',', false).text, QStringLiteral("1,00"));
    // With the last argument true, the result carries an explicit "+" even though the number is
    // positive.
    EXPECT_EQ(stepDecimalNumber(QStringLiteral("0,05"), -1, u',', true).text, QStringLiteral("+0,04"));
}

// The check looks back from the sign's index past any blanks. After a digit or letter the sign is
// an operator. At the start, after "*", or after nothing but blanks, it belongs to the number.
TEST(DecimalNumbers, a_sign_counts_as_operator_only_after_an_operand) {
    EXPECT_TRUE(signIsOperator(QStringLiteral("5-1"), 1));
    EXPECT_TRUE(signIsOperator(QStringLiteral("x  -1"), 3));
    EXPECT_FALSE(signIsOperator(QStringLiteral("2*-1"), 2));
    EXPECT_FALSE(signIsOperator(QStringLiteral("-1"), 0));
    EXPECT_FALSE(signIsOperator(QStringLiteral("   -1"), 3));
}

}  // namespace
