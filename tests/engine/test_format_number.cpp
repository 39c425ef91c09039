// Number: the fixed form grouped in threes by the list separator.
#include <gtest/gtest.h>

#include "format_cases.h"

namespace {

using qxtest::formatted;

struct Case {
    const char* name;
    double value;
    int places;
    const char* withPoint;  // decimal point ".", list separator ","
    const char* withComma;  // decimal point ",", list separator "."
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " at " << c.places; }

class NumberFormat : public testing::TestWithParam<Case> {};

TEST_P(NumberFormat, groups_in_threes) {
    const Case& c = GetParam();
    EXPECT_EQ(formatted(c.value, QX_FORMAT_NUMBER, c.places, '.'), c.withPoint);
    EXPECT_EQ(formatted(c.value, QX_FORMAT_NUMBER, c.places, ','), c.withComma);
}

// The places are rounded from the exact binary value: 2.45 is stored as
// 2.4500000000000001776..., so it shows 2.5 (Decimal shows 2.4).
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    testing::Values(Case{"seven_digits", 1234567.891, 2, "1,234,567.89", "1.234.567,89"},
                    Case{"six_digits", 987654, 0, "987,654", "987.654"},
                    Case{"negative_four_digits", -1234.5, 1, "-1,234.5", "-1.234,5"},
                    Case{"rounding_adds_a_group", 999.999, 2, "1,000.00", "1.000,00"},
                    Case{"three_digits", 100, 0, "100", "100"}, Case{"four_digits", 1000, 0, "1,000", "1.000"},
                    Case{"binary_above_tie", 2.45, 1, "2.5", "2,5"},
                    Case{"rounds_to_minus_zero", -0.001, 2, "0.00", "0,00"},
                    Case{"negative_seven_digits", -7654321, 0, "-7,654,321", "-7.654.321"},
                    Case{"large", 1e20, 0, "100,000,000,000,000,000,000", "100.000.000.000.000.000.000"},
                    Case{"fraction_only", 0.25, 3, "0.250", "0,250"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
