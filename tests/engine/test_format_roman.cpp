// Roman numerals and their two range errors.
#include <gtest/gtest.h>

#include "format_cases.h"

#include "printed_cases.h"

namespace {

// Has no name field; the test name is built from std::to_string of the value (3999.9 gives
// "3999.900000") through qxtest::testName.
struct Case {
    double value;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value; }

class RomanFormat : public testing::TestWithParam<Case> {};

TEST_P(RomanFormat, writes_the_numeral) {
    // Passing 2 places does not keep a fraction. 3999.9 writes MMMCMXCIX and 0.5 writes an empty
    // text with no error, so the fraction is dropped, not rounded.
    const qx::FormattedValue result =
        qxtest::formatWith(GetParam().value, QX_FORMAT_ROMAN, 2, qxtest::environmentWith('.'));
    EXPECT_EQ(result.text, GetParam().expected);
    EXPECT_EQ(result.errorText, nullptr);
}

// 3999 is the largest numeral, with 3888 the longest. 0.5 passes the range check because it is
// above zero, yet it has no whole part to write.
INSTANTIATE_TEST_SUITE_P(Cases, RomanFormat,
                         testing::Values(Case{1, "I"}, Case{4, "IV"}, Case{9, "IX"}, Case{14, "XIV"}, Case{40, "XL"},
                                         Case{90, "XC"}, Case{400, "CD"}, Case{900, "CM"}, Case{1994, "MCMXCIV"},
                                         Case{2024, "MMXXIV"}, Case{3888, "MMMDCCCLXXXVIII"},
                                         Case{3999, "MMMCMXCIX"}, Case{3999.9, "MMMCMXCIX"},
                                         // Below one there is no numeral to write.
                                         Case{0.5, ""}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return qxtest::testName(std::to_string(info.param.value));
                         });

// A value outside the Roman range and the exact error text it must raise.
struct ErrorCase {
    const char* name;
    double value;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RomanRange : public testing::TestWithParam<ErrorCase> {};

// On a range error the error text is also returned as the text, with severity 100.
TEST_P(RomanRange, raises_its_error) {
    const qx::FormattedValue result =
        qxtest::formatWith(GetParam().value, QX_FORMAT_ROMAN, 0, qxtest::environmentWith('.'));
    ASSERT_NE(result.errorText, nullptr);
    EXPECT_STREQ(result.errorText, GetParam().error);
    EXPECT_EQ(result.text, GetParam().error);
    EXPECT_EQ(result.severity, 100);
}

// 4000 is the first value above the range, and minus zero fails the "> 0" check just as zero does.
INSTANTIATE_TEST_SUITE_P(Cases, RomanRange,
                         testing::Values(ErrorCase{"four_thousand", 4000, "#R/P Roman must be < 4000"},
                                         ErrorCase{"huge", 1e300, "#R/P Roman must be < 4000"},
                                         ErrorCase{"zero", 0, "#R/Q Roman must be > 0"},
                                         ErrorCase{"minus_zero", -0.0, "#R/Q Roman must be > 0"},
                                         ErrorCase{"negative", -1, "#R/Q Roman must be > 0"}),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

}  // namespace
