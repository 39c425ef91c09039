// The evaluator's grammar through the evaluation export: operators and their
// precedence, numbers in each base, brackets, comments, and the errors each
// construction can raise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eval_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::evaluate;

// name becomes the test name. angleUnit defaults to 0 and is passed as the second argument of
// evaluate.
struct ValueCase {
    const char* name;
    const char* text;
    double expected;
    int angleUnit = 0;
};

void PrintTo(const ValueCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, evaluate_to_the_expected_number) {
    const ValueCase& c = GetParam();
    // Scientific at 20 places shows enough digits to read the value back.
    const qxtest::Reported r = evaluate(c.text, c.angleUnit, nullptr, 20, 5);
    // Every non-blank text must produce exactly one result report.
    ASSERT_EQ(r.calls, 1);
    // ASSERT stops the case here so that asNumber never tries to read an error text.
    ASSERT_FALSE(qxtest::isErrorText(r.text)) << c.text << " gave " << r.text;
    const double got = qxtest::asNumber(r.text);
    // The tolerance is relative: 1e-12 times the magnitude, floored at 1e-12 for values below 1.
    // For 4294967295 that allows about 0.0043.
    EXPECT_NEAR(got, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
    // The status is -1 only when the expected value is negative, so a zero result must report 0.
    EXPECT_EQ(r.status, c.expected < 0 ? -1 : 0) << c.text;
}

// Shared by every Values suite, so names must be unique within a suite.
std::string caseName(const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; }

// "2^3^2" reads left to right as 8^2 = 64. "-2^2" is -(2^2) = -4. In "2^-3*4" the sign's operand
// runs through the product, giving 2^-(3*4) = 2^-12 = 0.000244140625. "-7\\2" is -(7 mod 2) = -1,
// while "(-7)\\2" is 1.
INSTANTIATE_TEST_SUITE_P(Precedence, Values, ::testing::Values(
    ValueCase{"mul_before_add", "2+3*4", 14},
    ValueCase{"power_before_mul", "2*3^2", 18},
    ValueCase{"power_left_assoc", "2^3^2", 64},
    ValueCase{"div_left_assoc", "8/2/2", 2},
    ValueCase{"div_then_mul", "6/2*3", 9},
    ValueCase{"sign_binds_looser_than_power", "-2^2", -4},
    ValueCase{"sign_then_add", "-2+3", 1},
    ValueCase{"sign_after_mul", "2*-3", -6},
    ValueCase{"sign_after_power", "2^-1", 0.5},
    ValueCase{"sign_operand_runs_through_mul", "2^-3*4", 0.000244140625},
    ValueCase{"sign_before_mod", "-7\\2", -1},
    ValueCase{"bracketed_negative_mod", "(-7)\\2", 1},
    ValueCase{"sign_before_or", "-1|0", -1},
    ValueCase{"brackets", "(2+3)*4", 20},
    ValueCase{"nested_brackets", "((2+3)*(4-1))", 15},
    ValueCase{"blanks_everywhere", "  2 +\t3 * 4 ", 14}), caseName);

// Comparisons bind tighter than * and + and give 1 for true. So "2*3<4" is 2*(3<4) = 2, "2+3<4" is
// 2+1 = 3, and "1<2=1" is (1<2)=1 = 1.
INSTANTIATE_TEST_SUITE_P(Comparisons, Values, ::testing::Values(
    ValueCase{"comparison_tighter_than_mul", "2*3<4", 2},
    ValueCase{"comparisons_left_to_right", "1<2=1", 1},
    ValueCase{"less_then_mul", "1<2*3", 3},
    ValueCase{"add_after_comparison", "2+3<4", 3},
    ValueCase{"equal_binds_tighter_than_add", "1+1=2", 1},
    ValueCase{"not_equal", "3<>4", 1},
    ValueCase{"less_equal", "3<=3", 1},
    ValueCase{"less_equal_reversed", "3=<3", 1},
    ValueCase{"greater_equal_false", "4>=5", 0},
    ValueCase{"greater_equal_reversed", "4=>3", 1},
    ValueCase{"power_then_compare", "2^3<9", 1},
    ValueCase{"compare_then_power", "2<3^2", 1},
    ValueCase{"greater", "5>3", 1}), caseName);

// A comparison ends a sign's operand, so it compares the signed value. Each
// of the first rows was once read as the sign of a comparison: -(5<0).
INSTANTIATE_TEST_SUITE_P(SignsAndComparisons, Values, ::testing::Values(
    ValueCase{"negative_less_than_zero", "-5<0", 1},
    ValueCase{"negative_greater_than_zero", "-5>0", 0},
    ValueCase{"negative_equals_negative", "-1=-1", 1},
    ValueCase{"negative_greater_than_negative", "-3>-4", 1},
    ValueCase{"not_sign_then_comparison", "\xAC" "5<0", 1},
    ValueCase{"word_not_then_comparison", "NOT 5<0", 1},
    ValueCase{"plus_sign_then_comparison", "+5>4", 1},
    ValueCase{"double_sign_then_comparison", "--5<0", 0},
    ValueCase{"signed_power_then_comparison", "-2^2<0", 1},
    ValueCase{"signed_right_operand_of_mul", "3*-5<0", 3},
    ValueCase{"signed_right_operand_of_power", "2^-5<0", 0},
    ValueCase{"signed_operand_keeps_mul_right_level", "-2*3<4", -2},
    ValueCase{"signed_operand_keeps_power", "-2^2", -4},
    ValueCase{"signed_operand_keeps_mod", "-7\\2", -1},
    ValueCase{"not_sign_keeps_or", "\xAC" "0|0", -1},
    ValueCase{"signed_power_operand_keeps_mul", "2^-3*4", 0.000244140625},
    ValueCase{"comparison_then_signed_operand", "0>-5", 1}), caseName);

INSTANTIATE_TEST_SUITE_P(PercentAndMod, Values, ::testing::Values(
    ValueCase{"percent_of", "10%50", 5},
    ValueCase{"percent_of_200", "200%10", 20},
    ValueCase{"increase_by", "100@10", 110},
    ValueCase{"decrease_by", "50@-10", 45},
    ValueCase{"remove_increase", "110#10", 100},
    ValueCase{"remove_minus_100_is_0", "5#-100", 0},
    ValueCase{"mod", "12\\5", 2},
    ValueCase{"mod_negative_divisor", "7\\-2", -1},
    ValueCase{"mod_takes_divisor_sign", "7\\-3", -2},
    ValueCase{"mod_negative_dividend", "(-7)\\3", 2},
    // Exact remainders of large doubles: x - y*floor(x/y) once gave 0.
    ValueCase{"mod_of_1e20", "1e20\\7", 2},
    ValueCase{"mod_of_1e17", "1e17\\3", 1},
    ValueCase{"mod_of_negative_1e20", "(-1e20)\\7", 5},
    ValueCase{"mod_function_of_1e20", "mod(1e20, 7)", 2}), caseName);

// Operands act as 32-bit integers. ~5 = -6, and "(0-1)|0" reads back unsigned as 4294967295.
// "-1&255" is -(1&255) = -1, because the sign applies after the AND. 1e300 saturates to
// 4294967295.
INSTANTIATE_TEST_SUITE_P(Bitwise, Values, ::testing::Values(
    ValueCase{"and_word", "5 and 3", 1},
    ValueCase{"or_word_upper", "5 OR 3", 7},
    ValueCase{"xor_word", "5 xor 3", 6},
    ValueCase{"xor", "5~3", 6},
    ValueCase{"and", "6&3", 2},
    ValueCase{"or", "6|3", 7},
    ValueCase{"not_word", "NOT 0", -1},
    ValueCase{"not_word_bracket", "not(0)", -1},
    ValueCase{"not_sign_runs_through_or", "\xAC" "0|0", -1},
    ValueCase{"not_five", "\xAC" "5", -6},
    ValueCase{"not_minus_one", "\xAC-1", 0},
    ValueCase{"or_reads_unsigned", "(0-1)|0", 4294967295.0},
    ValueCase{"and_masks", "(0-1)&255", 255},
    ValueCase{"sign_applies_after_and", "-1&255", -1},
    ValueCase{"not_sign_alone", "\xAC", -1},
    ValueCase{"huge_operand_saturates", "1e300|0", 4294967295.0}), caseName);

// Each row reads as if the missing operand were 0: 5+0 = 5, 5*0 = 0, 5^0 = 1. "5/" becomes a
// divide by zero in the error suite.
INSTANTIATE_TEST_SUITE_P(MissingOperand, Values, ::testing::Values(
    ValueCase{"plus_nothing", "5+", 5},
    ValueCase{"times_nothing", "5*", 0},
    ValueCase{"power_nothing", "5^", 1},
    ValueCase{"minus_nothing", "5-", 5},
    ValueCase{"plus_minus_nothing", "5+-", 5},
    ValueCase{"minus_alone_shows_zero", "-", 0},
    ValueCase{"bracket_with_open_plus", "(1+)", 1}), caseName);

// Literals past the range of a double, decided by where their digits stand.
const std::string kNinesPastRange(309, '9');
// A 1 followed by 400 zeros is 1e400; the e-50 exponent only brings it to 1e350, still past a
// double's range.
const std::string kDigitsPastRange = "1" + std::string(400, '0') + "e-50";
// A 1 in the 401st decimal place is 1e-401; e50 only lifts it to 1e-351, below the smallest
// subnormal, so it reads as 0.
const std::string kZerosBeforeDigit = "0." + std::string(400, '0') + "1e50";

// In hex, binary and octal, a literal whose first digit has its top bit set is negative: its value
// minus base^digits. So "#FF" is 255-256 = -1, "#A" is 10-16 = -6, ":101" is 5-8 = -3 and "@7" is
// 7-8 = -1. A leading 0 keeps "#0FF" at 255, so ":1=1" is 0. "4.7!" truncates to 4! = 24, and
// "-3!" is -(3!) = -6.
INSTANTIATE_TEST_SUITE_P(Numbers, Values, ::testing::Values(
    ValueCase{"exponent", "1.5E3", 1500},
    ValueCase{"blank_before_exponent", "1.5 E3", 1500},
    ValueCase{"negative_exponent", "15E-1", 1.5},
    ValueCase{"leading_point", ".5", 0.5},
    ValueCase{"plus_exponent", "1e+3", 1000},
    ValueCase{"correctly_rounded", "0.1+0.2", 0.30000000000000004},
    ValueCase{"underflow_is_zero", "1e-400", 0},
    ValueCase{"underflow_despite_positive_exponent", kZerosBeforeDigit.c_str(), 0},
    ValueCase{"hex_leading_zero", "#0FF", 255},
    ValueCase{"hex_top_bit_negative", "#FF", -1},
    ValueCase{"hex_lower_case", "#0ff+1", 256},
    ValueCase{"hex_blank_between_digits", "#F F", -1},
    ValueCase{"hex_eighty", "#80", -128},
    ValueCase{"binary_leading_zero", ":0101", 5},
    ValueCase{"binary_top_bit", ":101", -3},
    ValueCase{"octal", "@17", 15},
    ValueCase{"octal_top_bit", "@7", -1},
    ValueCase{"hex_a", "#A", -6},
    ValueCase{"hex_then_comparison", "#0FF<256", 1},
    ValueCase{"hex_then_and_word", "#0C and 3", 0},
    ValueCase{"binary_then_equal", ":1=1", 0},
    ValueCase{"binary_01_equal", ":01=1", 1},
    ValueCase{"hex_many_digits_negative", "#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", -1},
    ValueCase{"fractions", "\xBC+\xBD+\xBE", 1.5},
    ValueCase{"square", "3\xB2", 9},
    ValueCase{"cube", "2\xB3", 8},
    ValueCase{"factorial", "5!", 120},
    ValueCase{"factorial_truncates", "4.7!", 24},
    ValueCase{"factorial_of_zero", "0!", 1},
    ValueCase{"sign_before_factorial", "-3!", -6}), caseName);

// Quoted text is skipped, and an unclosed quote runs to the end. The value is the last
// statement's, so "a=3; b=a*2; a+b" is 3+6 = 9, and "a=2;" with no final part gives 0.
INSTANTIATE_TEST_SUITE_P(CommentsAndLocals, Values, ::testing::Values(
    ValueCase{"comment_between", "2 \"x\" + 3", 5},
    ValueCase{"comment_first", "\"c\" 4", 4},
    ValueCase{"open_comment_runs_to_end", "2+\"abc", 2},
    ValueCase{"locals", "a=3; b=a*2; a+b", 9},
    ValueCase{"locals_ignore_case", "A=2;a*3", 6},
    ValueCase{"empty_statements", ";;5", 5},
    ValueCase{"definition_only", "a=2;", 0},
    ValueCase{"local_hides_nothing_longer", "a=1;b=a+1;b", 2},
    ValueCase{"separator_in_quotes", "a=2 \"x;y\";a", 2},
    ValueCase{"equal_in_quotes", "a=1 \"p=q\";a", 1},
    ValueCase{"comparison_in_final_part", "a=1;a+1=2", 1},
    ValueCase{"statement_without_definition", "2+3;4", 4}), caseName);

// The expected text must match both the reported text and the error callback's text.
struct ErrorCase {
    const char* name;
    const char* text;
    const char* expected;
    // 100 is the usual severity; infinities and NaN report 50, and a list expression reports 0.
    int status = 100;
    // The offset is a 0-based index into the text. In "1+(2/0)+(1/0)" offset 4 is the first '/'.
    int offset = -1;  // -1: not checked
};

void PrintTo(const ErrorCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Errors : public ::testing::TestWithParam<ErrorCase> {
protected:
    // Collects the errors of each case for the count and offset checks in the test.
    void SetUp() override { qxtest::listenForErrors(); }
};

// Only the first error is reported, even when the text holds two, and it carries no record name
// because the text is typed directly.
TEST_P(Errors, report_the_first_error_with_its_severity) {
    const ErrorCase& c = GetParam();
    const qxtest::Reported r = evaluate(c.text);
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.text, c.expected) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text;
    ASSERT_EQ(qxtest::errorsSeen().size(), 1u) << c.text;
    const qxtest::ErrorSeen& e = qxtest::errorsSeen().front();
    EXPECT_FALSE(e.hasName);
    EXPECT_EQ(e.text, c.expected);
    if (c.offset >= 0) {
        EXPECT_EQ(e.offset, c.offset) << c.text;
    }
}

std::string errorCaseName(const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; }

// "1e308*10" overflows to infinity, and the difference of two such infinities is NaN; both have
// severity 50.
INSTANTIATE_TEST_SUITE_P(Operators, Errors, ::testing::Values(
    ErrorCase{"divide_by_zero", "1/0", "#D/Z (divide by zero)", 100, 1},
    ErrorCase{"divide_by_missing", "5/", "#D/Z (divide by zero)"},
    ErrorCase{"first_error_offset", "1+(2/0)+(1/0)", "#D/Z (divide by zero)", 100, 4},
    ErrorCase{"mod_by_zero", "12\\0", "#M/Z (mod divide zero)", 100, 2},
    // Inside a sign's operand the right operand of the remainder operator
    // keeps level 2, where the comparison applies: the divisor is 2<1.
    ErrorCase{"sign_operand_mod_right_operand_compares", "-7\\2<1", "#M/Z (mod divide zero)"},
    ErrorCase{"double_equal", "1==1", "#B/C (*bad condition op.)", 100, 1},
    ErrorCase{"greater_less", "1><1", "#B/C (*bad condition op.)"},
    ErrorCase{"word_needs_boundary", "5and 3", "#B/E (bad expression)"},
    ErrorCase{"not_glued_is_a_name", "NOT5", "#I/O (illegal operation)", 100, 0},
    ErrorCase{"negative_factorial", "(-3)!", "#N/F negative number for factorial"},
    ErrorCase{"unknown_name", "2+zz", "#I/O (illegal operation)", 100, 2},
    ErrorCase{"stray_operator", "*2", "#I/O (illegal operation)", 100, 0},
    ErrorCase{"empty_brackets", "()", "#I/O (illegal operation)"},
    ErrorCase{"positive_infinity", "1e308*10", "#P/I (Positive infinity)", 50},
    ErrorCase{"negative_infinity", "-1e308*10", "#N/I (Negative infinity)", 50},
    ErrorCase{"infinite_literal", "1e400", "#P/I (Positive infinity)", 50},
    // Too many digits is too large, whatever the exponent says.
    ErrorCase{"infinite_literal_of_digits", kNinesPastRange.c_str(), "#P/I (Positive infinity)", 50},
    ErrorCase{"infinite_literal_despite_negative_exponent", kDigitsPastRange.c_str(), "#P/I (Positive infinity)", 50},
    ErrorCase{"nan_from_power", "(-8)^(1/3)", "#N/S (Signaling NaN)", 50},
    ErrorCase{"nan_from_inf_minus_inf", "1e308*10-1e308*10", "#N/S (Signaling NaN)", 50}), errorCaseName);

// The offsets point at the offending point: in "1.2.3" index 3 is the second '.'.
INSTANTIATE_TEST_SUITE_P(Numbers, Errors, ::testing::Values(
    ErrorCase{"two_points", "1..5", "#U/D (unexpected DP)"},
    ErrorCase{"second_point", "1.2.3", "#U/D (unexpected DP)", 100, 3},
    ErrorCase{"point_without_digit", "1.", "#D/P (no num. after DP)", 100, 1},
    ErrorCase{"point_before_exponent", "1.e3", "#D/P (no num. after DP)", 100, 1},
    ErrorCase{"point_alone", ".", "#D/P (no num. after DP)", 100, 0},
    ErrorCase{"exponent_without_digits", "1E", "#E/N (expecting number)"},
    ErrorCase{"exponent_sign_only", "1e+", "#E/N (expecting number)"},
    ErrorCase{"blank_then_e", "2 e", "#E/N (expecting number)"},
    ErrorCase{"not_hex", "#G", "#N/H (not hex)"},
    ErrorCase{"not_binary", ":102", "#N/B (not binary)"},
    ErrorCase{"not_octal", "@8", "#N/O (not octal)"},
    ErrorCase{"hex_with_point", "#1.8", "#N/H (not hex)"},
    ErrorCase{"hex_without_digits", "#", "#N/H (not hex)"},
    ErrorCase{"fraction_glued", "2\xBD", "#B/E (bad expression)"}), errorCaseName);

// An unclosed bracket is reported at the end of the text, offset 4 for "(1+2"; an extra ')' is
// reported at its own index. A bare list "1,2" has severity 0 and offset 1, at the comma.
INSTANTIATE_TEST_SUITE_P(Brackets, Errors, ::testing::Values(
    ErrorCase{"unclosed", "(1+2", "#B/C (bracket close)", 100, 4},
    ErrorCase{"extra_close", "1+2)", "#B/E (bad expression)", 100, 3},
    ErrorCase{"one_unclosed_of_two", "((2)", "#B/C (bracket close)"},
    ErrorCase{"list_in_bracket", "(1,2)", "#B/C (bracket close)"},
    ErrorCase{"no_implicit_product_bracket", "2(3)", "#B/E (bad expression)"},
    ErrorCase{"no_implicit_product_blank", "5 6", "#B/E (bad expression)"},
    ErrorCase{"list_expression", "1,2", "#L/E (list expression)", 0, 1},
    ErrorCase{"list_expression_open", "1,", "#L/E (list expression)", 0}), errorCaseName);

// A definition needs its ';' (offset 1, the '='). A second '=' or comparison in a definition is
// reported at its index, 3 in "a=b=3;1".
INSTANTIATE_TEST_SUITE_P(Locals, Errors, ::testing::Values(
    ErrorCase{"open_definition", "a=3", "#Q/S (terminate with ;)", 100, 1},
    ErrorCase{"two_conditions", "a=b=3;1", "#Q/S (too many conditions)", 100, 3},
    ErrorCase{"comparison_in_definition", "a=b<=3;1", "#Q/S (too many conditions)"},
    ErrorCase{"whole_name_only", "a=1;ab", "#I/O (illegal operation)"},
    ErrorCase{"bad_local_name", "2x=1;0", "#Q/S (Name must start with an alpha or _ character)"},
    ErrorCase{"local_name_with_blank", "my a=1;0", "#Q/S (Formula name has illegal character)"},
    ErrorCase{"bracketed_local_name", "f(x)=1;0", "#Q/S (Formula name has illegal character)"},
    // "not" is the NOT sign in operand position: "not=5;not+1" once gave -2.
    ErrorCase{"local_named_not", "not=5;not+1", "#Q/S (Name is taken by a built-in function)"},
    ErrorCase{"local_named_not_upper", "NOT=5;1", "#Q/S (Name is taken by a built-in function)"},
    ErrorCase{"local_named_not_mixed", "Not=5;1", "#Q/S (Name is taken by a built-in function)"},
    ErrorCase{"error_in_definition", "a=1/0;a", "#D/Z (divide by zero)"}), errorCaseName);

// Empty, whitespace-only and null texts produce neither a result nor an error callback.
TEST(Evaluation, blank_text_calls_nothing) {
    qxtest::listenForErrors();
    for (const char* text : {"", "   ", "\t\n", static_cast<const char*>(nullptr)}) {
        const qxtest::Reported r = evaluate(text);
        EXPECT_EQ(r.calls, 0);
    }
    EXPECT_TRUE(qxtest::errorsSeen().empty());
}

// Locals defined by the first text are visible to the second text. A fourth argument of 0 gives a
// result with no decimals, such as "6".
TEST(Evaluation, second_text_sees_the_locals_of_the_first) {
    EXPECT_EQ(evaluate("a=2;", 0, "a*3", 0).text, "6");
    EXPECT_EQ(evaluate("a=2;b=5;", 0, "a*b", 0).text, "10");
}

// Without options the result shows four decimals and a negative value reports status -1.
TEST(Evaluation, negative_result_has_status_minus_one) {
    const qxtest::Reported r = evaluate("2-5");
    EXPECT_EQ(r.text, "-3.0000");
    EXPECT_EQ(r.status, -1);
}

TEST(Evaluation, error_callback_without_changed_callback) {
    qxtest::listenForErrors();
    evaluate("1/0");
    ASSERT_EQ(qxtest::errorsSeen().size(), 1u);
    // Division by zero has severity 100, the same as the status of the result.
    EXPECT_EQ(qxtest::errorsSeen()[0].severity, 100);
}

// 5000 and 100000 nested brackets, and 100000 signs, all end with the nesting error and status 100
// rather than exhausting the stack.
TEST(Depth, deep_nesting_ends_with_an_error_not_a_crash) {
    for (size_t depth : {size_t{5000}, size_t{100000}}) {
        const std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
        const qxtest::Reported r = evaluate(text.c_str());
        EXPECT_EQ(r.text, "#N/D (nesting too deep)");
        EXPECT_EQ(r.status, 100);
    }
    const std::string signs = std::string(100000, '-') + "1";
    EXPECT_EQ(evaluate(signs.c_str()).text, "#N/D (nesting too deep)");
    // A 2 followed by 100000 '^' gives the illegal-operation error, not the nesting one.
    const std::string powers = "2" + std::string(100000, '^');
    EXPECT_EQ(evaluate(powers.c_str()).text, "#I/O (illegal operation)");
}

// 200 levels still evaluate, so the nesting limit lies between 200 and 5000 brackets.
TEST(Depth, moderate_nesting_still_evaluates) {
    const std::string text = std::string(200, '(') + "1+1" + std::string(200, ')');
    EXPECT_EQ(evaluate(text.c_str()).text, "2.0000");
}

TEST(Evaluation, options_out_of_range_are_clamped) {
    // An angle unit of 7 or -3 and a place count of -5 or 400 are clamped: -5 gives 0 places and
    // 400 gives 20.
    EXPECT_EQ(evaluate("1+1", 7, nullptr, -5, 0).text, "2");
    EXPECT_EQ(evaluate("1+1", -3, nullptr, 400, 0).text, "2.00000000000000000000");
}

}  // namespace
