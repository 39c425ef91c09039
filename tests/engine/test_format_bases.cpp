// Octal, Hex and Binary: two's-complement digits with a sign digit, grouped
// in fours, and every text read back through the base-digit parser.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "format_cases.h"
#include "numeric.h"

#include "printed_cases.h"

namespace {

using qxtest::formatted;

// Checks the Hex, Octal and Binary formats: two's-complement digits whose leading digit shows the
// sign, groups of four digits counted from the right, and fractions truncated toward zero. Each
// text is read back through qx::parseBaseDigits and must give the truncated value. Magnitudes from
// 2^63 upward raise "#I/O (illegal operation)" with severity 100, while -2^63 itself still
// formats. A seeded random sweep covers integers up to 2^53 in size.
constexpr double kTwoTo63 = 9223372036854775808.0;

struct Case {
    const char* name;
    double value;
    const char* hex;
    const char* octal;
    const char* binary;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value; }

class BaseFormats : public testing::TestWithParam<Case> {};

TEST_P(BaseFormats, show_the_expected_digits) {
    const Case& c = GetParam();
    // Per the cases, a negative value keeps one all-ones leading digit: -17 is ...FFEF in hex,
    // shortened to FEF. A positive value keeps a 0 in front when its leading digit's top bit is
    // set, as 255 gives 0FF.
    EXPECT_EQ(formatted(c.value, QX_FORMAT_HEX, 4), c.hex);
    EXPECT_EQ(formatted(c.value, QX_FORMAT_OCTAL, 4), c.octal);
    EXPECT_EQ(formatted(c.value, QX_FORMAT_BINARY, 4), c.binary);
}

TEST_P(BaseFormats, read_back_as_the_truncated_value) {
    const Case& c = GetParam();
    const struct {
        int format, base;
    } bases[] = {{QX_FORMAT_HEX, 16}, {QX_FORMAT_OCTAL, 8}, {QX_FORMAT_BINARY, 2}};
    for (const auto& b : bases) {
        // Here the text is formatted with 0 as the third argument, unlike the 4 used above.
        const std::string text = formatted(c.value, b.format, 0);
        const qx::BaseDigitsResult back = qx::parseBaseDigits(text, b.base, ',');
        EXPECT_EQ(back.error, qx::BaseDigitsError::None) << text;
        // std::trunc cuts toward zero: -17.9 reads back as -17, and -0.9 as -0, which compares
        // equal to 0.
        EXPECT_EQ(back.value, std::trunc(c.value)) << "base " << b.base << ": " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseFormats,
    testing::Values(
        Case{"v255", 255, "0FF", "377", "0 1111 1111"},
        Case{"v4096", 4096, "1000", "1 0000", "01 0000 0000 0000"},
        Case{"v65535_sign_digit_alone", 65535, "0 FFFF", "17 7777", "0 1111 1111 1111 1111"},
        Case{"v4095", 4095, "0FFF", "0 7777", "0 1111 1111 1111"},
        Case{"v2", 2, "2", "2", "010"},
        Case{"minus_1", -1, "F", "7", "1"},
        Case{"minus_17", -17, "FEF", "757", "10 1111"},
        Case{"minus_128", -128, "F80", "7600", "1000 0000"},
        Case{"zero", 0, "0", "0", "0"},
        Case{"truncates", 7.9, "7", "07", "0111"},
        Case{"truncates_toward_zero", -0.9, "0", "0", "0"},
        Case{"negative_fraction_truncates", -17.9, "FEF", "757", "10 1111"},
        // A positive leading digit with its top bit set gets a "0" in front.
        Case{"v128_top_bit_hex", 128, "080", "200", "0 1000 0000"},
        Case{"v200_top_bit_hex", 200, "0C8", "310", "0 1100 1000"},
        Case{"v32_top_bit_octal", 32, "20", "040", "010 0000"},
        Case{"largest_below_2_63", 9223372036854774784.0, "7FFF FFFF FFFF FC00", "07 7777 7777 7777 7777 6000",
             "0111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1100 0000 0000"},
        Case{"most_negative", -kTwoTo63, "F 8000 0000 0000 0000", "70 0000 0000 0000 0000 0000",
             "1000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct OutOfRange {
    const char* name;
    double value;
};

void PrintTo(const OutOfRange& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class BaseFormatsOutOfRange : public testing::TestWithParam<OutOfRange> {};

TEST_P(BaseFormatsOutOfRange, raise_illegal_operation) {
    for (const int format : {QX_FORMAT_OCTAL, QX_FORMAT_HEX, QX_FORMAT_BINARY}) {
        // The environment has "." as its decimal point; each base must give the error both as
        // errorText and as the shown text.
        const qx::FormattedValue result = qxtest::formatWith(GetParam().value, format, 0, qxtest::environmentWith('.'));
        ASSERT_NE(result.errorText, nullptr);
        EXPECT_STREQ(result.errorText, "#I/O (illegal operation)");
        EXPECT_EQ(result.text, "#I/O (illegal operation)");
        EXPECT_EQ(result.severity, 100);
    }
}

// Doubles near 2^63 are 2048 apart, so -2^63 - 2048 is the first representable value beyond the
// most negative one.
INSTANTIATE_TEST_SUITE_P(Cases, BaseFormatsOutOfRange,
                         testing::Values(OutOfRange{"two_to_63", kTwoTo63},
                                         OutOfRange{"below_most_negative", -kTwoTo63 - 2048},
                                         OutOfRange{"huge", 1e300}, OutOfRange{"huge_negative", -1e300}),
                         [](const testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

// Every integer a double holds exactly reads back to itself.
TEST(BaseFormats, random_integers_read_back) {
    // The fixed seed gives the same 3000 numbers on every run.
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<int64_t> exact(-(int64_t{1} << 53), int64_t{1} << 53);
    std::uniform_int_distribution<int> bits(0, 53);
    for (int i = 0; i < 3000; ++i) {
        // Shifting by 0 to 53 bits spreads the magnitudes from 2^53 down to 0. In C++20, >> on a
        // negative value rounds toward minus infinity, so negative numbers stay negative.
        const int64_t n = exact(random) >> bits(random);
        for (const auto& [format, base] : {std::pair{QX_FORMAT_HEX, 16}, {QX_FORMAT_OCTAL, 8}, {QX_FORMAT_BINARY, 2}}) {
            const std::string text = formatted(static_cast<double>(n), format, 0);
            EXPECT_EQ(qx::parseBaseDigits(text, base, ',').value, static_cast<double>(n)) << n << " -> " << text;
        }
    }
}

}  // namespace
