// Decimal and Scientific. Expected texts are worked out by hand from the
// decimal value the user typed; where the binary value matters the row says
// so. Rows marked "one rounding" would come out differently if the value
// were rounded twice (first to places + 1, then again).
#include <gtest/gtest.h>

#include <cmath>

#include "format_cases.h"

namespace {

using qxtest::formatted;

// One row of a table: the value as typed, the places asked for and the exact text expected. The
// name becomes the test's name through the lambda at the end of each suite, so it must be a valid
// gtest name (letters, digits and underscores).
struct Case {
    const char* name;
    double value;
    int places;
    const char* expected;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to print a failing parameter.
// It prints value and places only, since the row name already appears in the test name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " at " << c.places; }

class DecimalFormat : public testing::TestWithParam<Case> {};

TEST_P(DecimalFormat, shows_the_expected_text) {
    const Case& c = GetParam();
    // No point character is passed here, unlike CommaDecimalPoint below, which passes ',' as the
    // fourth argument.
    EXPECT_EQ(formatted(c.value, QX_FORMAT_DECIMAL, c.places), c.expected);
}

// Together these rows fix where Decimal switches to scientific. A nonzero value whose size is at
// most 10^-places, or at least 1e15, is shown in scientific with the same number of places. The
// test uses the value before rounding: 0.01 at 2 places is on the boundary and goes scientific,
// while 999999999999999.9 is below 1e15, so it stays fixed even though it rounds to
// 1000000000000000. At 0 places the boundary is 10^0, so 1 and 0.5 go scientific, while zero stays
// "0". Ties round to even on the typed value: 2.25 gives 2.2 and 2.35 gives 2.4. A minus zero
// shows no sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalFormat,
    testing::Values(
        Case{"zero_at_0", 0, 0, "0"}, Case{"zero_at_4_is_fixed", 0, 4, "0.0000"},
        Case{"minus_zero", -0.0, 2, "0.00"},
        Case{"ten_to_minus_places_is_scientific", 0.0001, 4, "1.0000e-4"},
        Case{"just_above_ten_to_minus_places", 0.00011, 4, "0.0001"},
        Case{"one_e15_is_scientific", 1e15, 4, "1.0000e+15"},
        Case{"just_below_1e15_carries", 999999999999999.9, 0, "1000000000000000"},
        Case{"largest_fixed_digits", 123456789012345.6, 1, "123456789012345.6"},
        Case{"tie_to_even_down", 2.25, 1, "2.2"}, Case{"tie_to_even_up", 2.35, 1, "2.4"},
        Case{"above_half", 2.26, 1, "2.3"}, Case{"tie_2_45", 2.45, 1, "2.4"},
        Case{"carry_into_new_digit", 9.996, 2, "10.00"}, Case{"negative_carry", -9.996, 2, "-10.00"},
        Case{"one_rounding_2_2549", 2.2549, 1, "2.3"}, Case{"one_rounding_0_1251", 0.1251, 2, "0.13"},
        Case{"typed_2_675_is_a_tie", 2.675, 2, "2.68"}, Case{"typed_1_005_is_a_tie", 1.005, 2, "1.00"},
        Case{"exact_binary_tie", 0.375, 2, "0.38"}, Case{"plain", 123.456, 2, "123.46"},
        Case{"tie_at_0_places_even", 2.5, 0, "2"}, Case{"tie_at_0_places_odd", 3.5, 0, "4"},
        Case{"above_half_at_0", 2.51, 0, "3"},
        Case{"one_at_0_places_is_scientific", 1, 0, "1e+0"},
        Case{"minus_one_at_0_places", -1, 0, "-1e+0"}, Case{"half_at_0_places", 0.5, 0, "5e-1"},
        Case{"inclusive_boundary_at_2", 0.01, 2, "1.00e-2"},
        Case{"above_boundary_at_2", 0.010000001, 2, "0.01"},
        Case{"negative_small", -0.001, 3, "-1.000e-3"},
        Case{"boundary_at_6_is_the_literal", 0.000001, 6, "1.000000e-6"},
        Case{"pads_with_zeros", 1e-5, 14, "0.00001000000000"},
        Case{"twenty_places", 0.30000000000000004, 20, "0.30000000000000004000"},
        Case{"twenty_places_tie", 1.5e-20, 20, "0.00000000000000000002"},
        // 21 significant digits show the binary value of 1e-20.
        Case{"twenty_places_boundary", 1e-20, 20, "9.99999999999999945153e-21"},
        Case{"smallest_subnormal", 5e-324, 20, "4.94065645841246544177e-324"},
        Case{"largest_double", 1.7976931348623157e308, 3, "1.798e+308"},
        Case{"negative_plain", -1234.5678, 3, "-1234.568"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Runs the same kind of row with Scientific forced. The exponent has no padding (e+0, e+10,
// e+100). A mantissa that rounds up to ten is renormalised: 9.99 at 1 place gives 10.0, which is
// shown as 1.0e+1.
class ScientificFormat : public testing::TestWithParam<Case> {};

TEST_P(ScientificFormat, shows_the_expected_text) {
    const Case& c = GetParam();
    EXPECT_EQ(formatted(c.value, QX_FORMAT_SCIENTIFIC, c.places), c.expected);
}

// The C formatter rounds the exact binary value: -0.00012345 is stored as
// -1.23449999...e-4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScientificFormat,
    testing::Values(Case{"small", 0.0001, 4, "1.0000e-4"}, Case{"large", 1e15, 4, "1.0000e+15"},
                    Case{"rounds", 1234.5, 2, "1.23e+3"}, Case{"binary_below_tie", -0.00012345, 3, "-1.234e-4"},
                    Case{"zero", 0, 2, "0.00e+0"}, Case{"minus_zero", -0.0, 1, "0.0e+0"},
                    Case{"no_places", 5, 0, "5e+0"}, Case{"three_digit_exponent", 1e-300, 2, "1.00e-300"},
                    Case{"exponent_100", 1e100, 0, "1e+100"}, Case{"exponent_10", 12345678901.0, 1, "1.2e+10"},
                    Case{"carry_into_exponent", 9.99, 1, "1.0e+1"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Adds the format to the row, so that Decimal and Scientific share one comma suite.
struct CommaCase {
    const char* name;
    int format;
    double value;
    int places;
    const char* expected;
};

void PrintTo(const CommaCase& c, std::ostream* os) { *os << c.value << " at " << c.places; }

class CommaDecimalPoint : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaDecimalPoint, marks_the_point_with_a_comma) {
    const CommaCase& c = GetParam();
    // ',' marks the point everywhere it appears, including in the mantissa when Decimal falls back
    // to scientific ("1,0000e-4").
    EXPECT_EQ(formatted(c.value, c.format, c.places, ','), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommaDecimalPoint,
    testing::Values(CommaCase{"decimal", QX_FORMAT_DECIMAL, 2.5, 1, "2,5"},
                    CommaCase{"decimal_padded", QX_FORMAT_DECIMAL, 1234.5, 2, "1234,50"},
                    CommaCase{"decimal_carry", QX_FORMAT_DECIMAL, -9.996, 2, "-10,00"},
                    CommaCase{"decimal_as_scientific", QX_FORMAT_DECIMAL, 0.0001, 4, "1,0000e-4"},
                    CommaCase{"scientific", QX_FORMAT_SCIENTIFIC, 1234.5, 2, "1,23e+3"}),
    [](const testing::TestParamInfo<CommaCase>& info) { return std::string(info.param.name); });

// Every value in the fixed range comes back within half a unit of the last
// place shown, whatever the places: checked against the value itself.
TEST(DecimalFormat, stays_within_half_a_unit_of_the_last_place) {
    // The values cover repeating binary fractions, a typed tie (2.675), negatives and 1e14 + 0.37,
    // which is near the top of the fixed range.
    const double values[] = {0.1, 0.7, 1.1, 2.675, 3.14159265358979, 12345.6789, 99999.99999, 0.000123456789,
                             -7.5, -0.333333333333, 1e14 + 0.37};
    for (const double v : values) {
        for (int places = 0; places <= 20; ++places) {
            const std::string text = formatted(v, QX_FORMAT_DECIMAL, places);
            // Scientific results are skipped, because a bound tied to the places would not apply
            // to their mantissa digits.
            if (text.find('e') != std::string::npos) continue;
            const double shown = std::stod(text);
            // For example, places 2 gives a unit of 0.01, so the allowed error is 0.005.
            const double unit = std::pow(10.0, -places);
            // The |v| * 1e-15 slack absorbs binary error in v and in the stod read-back. For 1e14
            // + 0.37 it is about 0.1, which already exceeds half a unit from one place on.
            EXPECT_LE(std::fabs(shown - v), unit / 2 + std::fabs(v) * 1e-15) << v << " at " << places << ": " << text;
            const size_t point = text.find('.');
            // Exactly places digits must follow the point; at 0 places there must be no point at
            // all, which counts as 0.
            EXPECT_EQ(point == std::string::npos ? 0 : text.size() - point - 1, static_cast<size_t>(places)) << text;
        }
    }
}

}  // namespace
