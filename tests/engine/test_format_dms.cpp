// DMS: degrees, minutes, seconds and sixtieths, rounded once to the
// sixtieth of a second and split with carries.
#include <gtest/gtest.h>

#include "format_cases.h"

namespace {

using qxtest::formatted;

// One row: the angle in the given unit and the text expected when the point is '.', so that the
// fields are joined by ','.
struct Case {
    const char* name;
    double value;
    int angleUnit;
    const char* withPoint;  // list separator ","
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " unit " << c.angleUnit; }

class DmsFormat : public testing::TestWithParam<Case> {};

TEST_P(DmsFormat, shows_the_fields) {
    const Case& c = GetParam();
    // Minutes, seconds and sixtieths are always two digits, and degrees have at least two ("00"
    // for -0.5). A negative sign goes in front of the degrees.
    EXPECT_EQ(formatted(c.value, QX_FORMAT_DMS, 4, '.', c.angleUnit), c.withPoint);
}

// A worked example: 359.9999 degrees leaves 0.9999 × 60 = 59.994 minutes, which gives 59 minutes.
// The remaining 0.994 × 60 = 59.64 seconds gives 59 seconds, and 0.64 × 60 = 38.4 sixtieths rounds
// to 38. For 0.99999999 degrees, the value is 215999.9976 sixtieths, which rounds to 216000, and
// that carries all the way up to 01 degrees.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsFormat,
    testing::Values(Case{"half_degree_minutes", 12.5, QX_ANGLE_DEGREES, "12,30,00,00"},
                    // 12.5125 degrees is 12 degrees 30 minutes 45 seconds exactly.
                    Case{"exact_seconds", 12.5125, QX_ANGLE_DEGREES, "12,30,45,00"},
                    Case{"grads", 100, QX_ANGLE_GRADS, "90,00,00,00"},
                    Case{"pi_over_6_radians", 0.5235987755982988, QX_ANGLE_RADIANS, "30,00,00,00"},
                    Case{"pi_radians", 3.141592653589793, QX_ANGLE_RADIANS, "180,00,00,00"},
                    // 0.0001 degrees is 0.36 seconds, 21.6 sixtieths.
                    Case{"sixtieths_round", 359.9999, QX_ANGLE_DEGREES, "359,59,59,38"},
                    Case{"carry_into_degrees", 0.99999999, QX_ANGLE_DEGREES, "01,00,00,00"},
                    Case{"negative", -12.5, QX_ANGLE_DEGREES, "-12,30,00,00"},
                    Case{"negative_below_one_keeps_its_sign", -0.5, QX_ANGLE_DEGREES, "-00,30,00,00"},
                    Case{"rounds_to_minus_zero", -1e-9, QX_ANGLE_DEGREES, "00,00,00,00"},
                    Case{"zero", 0, QX_ANGLE_DEGREES, "00,00,00,00"},
                    Case{"large", 1e15, QX_ANGLE_DEGREES, "1000000000000000,00,00,00"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The fields are separated by the list separator, never turned into decimal points.
TEST(DmsFormat, comma_locale_separates_with_the_point) {
    // With ',' as the decimal point the list separator becomes '.', so the fields are joined by
    // '.'.
    EXPECT_EQ(formatted(12.5125, QX_FORMAT_DMS, 4, ',', QX_ANGLE_DEGREES), "12.30.45.00");
}

// The radian case is converted first: 2e17 radians is about 1.15e19 degrees, so it lands beyond
// the range just as ±1e19 degrees does.
TEST(DmsFormat, angle_beyond_the_integer_range_raises_illegal_operation) {
    for (const auto& [value, unit] :
         {std::pair{1e19, QX_ANGLE_DEGREES}, {-1e19, QX_ANGLE_DEGREES}, {2e17, QX_ANGLE_RADIANS}}) {
        const qx::FormattedValue result =
            qxtest::formatWith(value, QX_FORMAT_DMS, 0, qxtest::environmentWith('.'), unit);
        // ASSERT rather than EXPECT, so that EXPECT_STREQ is never reached with a null pointer.
        ASSERT_NE(result.errorText, nullptr) << value;
        EXPECT_STREQ(result.errorText, "#I/O (illegal operation)");
        EXPECT_EQ(result.severity, 100);
    }
}

}  // namespace
