// Fraction: the decimals kept at the places asked, as h/k.
#include <gtest/gtest.h>

#include "format_cases.h"

namespace {

using qxtest::formatted;

// One row: the value, the places it is rounded to before the decimals become a fraction, and the
// expected text.
struct Case {
    const char* name;
    double value;
    int places;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " at " << c.places; }

class FractionFormat : public testing::TestWithParam<Case> {};

TEST_P(FractionFormat, shows_the_expected_text) {
    const Case& c = GetParam();
    EXPECT_EQ(formatted(c.value, QX_FORMAT_FRACTION, c.places), c.expected);
    // No point appears, so a comma locale shows the same text.
    EXPECT_EQ(formatted(c.value, QX_FORMAT_FRACTION, c.places, ','), c.expected);
}

// The value is first rounded to the places asked for, and only the decimals are turned into a
// fraction. For example, 0.0000002 at 7 places keeps 2/10000000, which is reduced to 1/5000000,
// and 1/3 at 4 places keeps 3333/10000. With no whole part, a blank takes its place ("- 1/2" keeps
// the sign before the blank). Decimals that round to a whole carry into it: 2.9999999 at 7 places
// gives "3". At 0 places ties go to even (12.5 gives 12, 13.5 gives 14). A result of minus zero
// shows as "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, FractionFormat,
    testing::Values(Case{"mixed", 2.5, 4, "2 1/2"}, Case{"negative_mixed", -2.5, 4, "-2 1/2"},
                    Case{"proper_has_a_leading_blank", 0.5, 4, " 1/2"},
                    Case{"negative_proper", -0.5, 4, "- 1/2"},
                    Case{"third_at_4_places_is_the_decimals", 1.0 / 3, 4, " 3333/10000"},
                    Case{"third_at_8_places", 1.0 / 3, 8, " 1/3"}, Case{"three_quarters", 0.75, 2, " 3/4"},
                    Case{"tenth", 0.1, 1, " 1/10"}, Case{"whole", 2, 4, "2"},
                    Case{"no_places_rounds_half_even", 12.5, 0, "12"}, Case{"no_places_odd", 13.5, 0, "14"},
                    Case{"pi", 3.141592653589793, 14, "3 4687/33102"},
                    Case{"negative_mixed_quarter", -1.75, 2, "-1 3/4"},
                    Case{"rounds_to_minus_zero", -0.00001, 4, "0"},
                    Case{"rounds_to_minus_zero_at_0", -0.3, 0, "0"},
                    // Decimals too small for the approximation once vanished ("3", "0").
                    Case{"small_decimals_show_as_their_own_fraction", 3.0000001, 8, "3 1/10000000"},
                    Case{"negative_small_decimals_keep_their_sign", -0.0000001, 8, "- 1/10000000"},
                    Case{"ten_millionth_at_10_places", 1e-7, 10, " 1/10000000"},
                    Case{"small_decimals_reduced", 0.0000002, 7, " 1/5000000"},
                    Case{"twenty_places_of_decimals", 1e-20, 20, " 1/100000000000000000000"},
                    // Decimals that approximate to 1/1 once showed as "2 1/1".
                    Case{"nearly_three_carries", 2.9999999, 7, "3"},
                    Case{"nearly_one_carries", 0.9999999, 7, "1"},
                    Case{"negative_nearly_three_carries", -2.9999999, 7, "-3"},
                    Case{"negative_nearly_one_carries", -0.9999999, 7, "-1"},
                    Case{"nearly_ten_carries_a_digit", 9.9999999, 7, "10"},
                    Case{"third_at_6_places_keeps_its_steps", 1.0 / 3, 6, " 333332/999997"},
                    Case{"large_whole", 1e20, 2, "100000000000000000000"},
                    Case{"rounds_up_to_whole", 1.9999, 2, "2"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
