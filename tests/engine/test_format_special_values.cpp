// What every format shares: values no format can show, formats out of
// range, places out of range, and a sweep of random values through every
// format and every number of places (run it under the sanitizers).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "format_cases.h"
#include "numeric.h"

#include "printed_cases.h"

namespace {

using qxtest::formatWith;

// A value that cannot be shown, named by the row, and the error text expected for it in every
// format.
struct SpecialCase {
    const char* name;
    double value;
    const char* error;
};

void PrintTo(const SpecialCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class NonFiniteValues : public testing::TestWithParam<SpecialCase> {};

TEST_P(NonFiniteValues, raise_their_error_in_every_format) {
    const SpecialCase& c = GetParam();
    // Walks every format constant from Decimal to Words as integers, so each one in that run is
    // checked.
    for (int format = QX_FORMAT_DECIMAL; format <= QX_FORMAT_WORDS; ++format) {
        const qx::FormattedValue result = formatWith(c.value, format, 4, qxtest::environmentWith('.'));
        ASSERT_NE(result.errorText, nullptr) << "format " << format;
        EXPECT_STREQ(result.errorText, c.error) << "format " << format;
        // The error also comes back as the text, so callers that only read the text still show it.
        EXPECT_EQ(result.text, c.error) << "format " << format;
        EXPECT_EQ(result.severity, 100) << "format " << format;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFiniteValues,
    testing::Values(SpecialCase{"quiet_nan", std::numeric_limits<double>::quiet_NaN(), "#N/S (Signaling NaN)"},
                    SpecialCase{"negative_nan", -std::numeric_limits<double>::quiet_NaN(), "#N/S (Signaling NaN)"},
                    SpecialCase{"positive_infinity", HUGE_VAL, "#P/I (Positive infinity)"},
                    SpecialCase{"negative_infinity", -HUGE_VAL, "#N/I (Negative infinity)"}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// Format numbers outside the range give an empty text and no error. This holds even for a NaN, so
// the format is checked before the value.
TEST(FormatSelection, a_format_beyond_words_is_an_empty_text) {
    for (const int format : {11, 12, 32767, -1}) {
        for (const double value : {1.5, std::numeric_limits<double>::quiet_NaN()}) {
            const qx::FormattedValue result = formatWith(value, format, 2, qxtest::environmentWith('.'));
            EXPECT_EQ(result.text, "") << format;
            EXPECT_EQ(result.errorText, nullptr) << format;
        }
    }
}

TEST(FormatSelection, places_are_held_to_0_to_20) {
    const qx::FormatEnvironment environment = qxtest::environmentWith('.');
    // Places are clamped. 32767 becomes 20 and pads 2.5 with zeros, while -1 becomes 0, where the
    // tie 2.5 goes to even, giving "2". The Fraction call is held at 20, where 1/3 still reduces
    // to 1/3, and the Words call is held at 0, which drops .25 and says "minus seven.".
    EXPECT_EQ(formatWith(2.5, QX_FORMAT_DECIMAL, 32767, environment).text, "2.50000000000000000000");
    EXPECT_EQ(formatWith(2.5, QX_FORMAT_DECIMAL, -1, environment).text, "2");
    EXPECT_EQ(formatWith(1.0 / 3, QX_FORMAT_FRACTION, 999, environment).text, " 1/3");
    EXPECT_EQ(formatWith(-7.25, QX_FORMAT_WORDS, -5, environment).text, "minus seven.");
}

// Random bit patterns reach NaNs, infinities and subnormals; the other
// families reach the edges of the integer formats and ordinary numbers.
std::vector<double> sampleValues() {
    // A fixed seed, so the sweep sees the same values on every run.
    std::mt19937_64 random(0x5EEDF0E7);
    // The hand-picked edges include 2^63 - 1024, the largest double below 2^63, and -2^63 - 2048,
    // the next double beyond -2^63, since doubles there are 1024 and 2048 apart. 3999.999999 and
    // 4000 bracket the Roman limit.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::signaling_NaN(),
                                  HUGE_VAL,
                                  -HUGE_VAL,
                                  0x1p63,
                                  -0x1p63,
                                  0x1p63 - 1024,
                                  -0x1p63 - 2048,
                                  0x1p64,
                                  3999.999999,
                                  4000};
    // The exponent is drawn from -30 to 30, so the second family spans magnitudes from about 1e-30
    // to 1e30.
    std::uniform_int_distribution<int> smallExponent(-30, 30);
    std::uniform_real_distribution<double> unit(-1, 1);
    // Each pass adds one value from each of the three families, giving 4500 values after the 18
    // edges.
    for (int i = 0; i < 1500; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(unit(random) * std::pow(10.0, smallExponent(random)));
        // random() >> 11 leaves a 53-bit integer, which a double holds exactly. Scaling by 2^0 to
        // 2^11 reaches just below 2^64, and each value gets a random sign.
        values.push_back(std::ldexp(static_cast<double>(static_cast<int64_t>(random() >> 11)), static_cast<int>(random() % 12)) *
                         (random() % 2 ? 1 : -1));
    }
    return values;
}

// The read-back of the integer formats and the shape of the others hold for
// every value; anything else the sanitizers would catch.
TEST(RandomValues, format_cleanly_in_every_format_and_places) {
    const std::vector<double> values = sampleValues();
    // A second generator picks the places (0 to 20), the environment and the angle unit (0 to 2)
    // for each call, separately from the values.
    std::mt19937 random(7);
    qx::FormatEnvironment environments[2] = {qxtest::environmentWith('.'), qxtest::environmentWith(',')};
    // The comma environment also turns on both Words options, so the capitals and commas paths are
    // swept too.
    environments[1].words = {true, true};
    for (const double value : values) {
        for (int format = QX_FORMAT_DECIMAL; format <= QX_FORMAT_WORDS; ++format) {
            const int places = static_cast<int>(random() % 21);
            const qx::FormatEnvironment& environment = environments[random() % 2];
            const qx::FormattedValue result = formatWith(value, format, places, environment, static_cast<int>(random() % 3));
            // Any error must be returned as the text with severity 100; the remaining checks are
            // then skipped.
            if (result.errorText != nullptr) {
                EXPECT_EQ(result.text, result.errorText);
                EXPECT_EQ(result.severity, 100);
                continue;
            }
            // A result without an error must come from a finite value, so every NaN or infinity
            // has to raise an error.
            ASSERT_TRUE(std::isfinite(value)) << "format " << format;
            // Roman may legitimately be empty (below one), so it is skipped before the emptiness
            // check.
            if (format == QX_FORMAT_ROMAN) continue;
            ASSERT_FALSE(result.text.empty()) << value << " format " << format;
            // A leading minus must be followed by some nonzero digit, so text such as "-0.00"
            // fails here.
            if (result.text.front() == '-') {
                EXPECT_NE(result.text.find_first_of("123456789"), std::string::npos)
                    << value << " format " << format << ": " << result.text;
            }
            const int base = format == QX_FORMAT_HEX      ? 16
                             : format == QX_FORMAT_OCTAL  ? 8
                             : format == QX_FORMAT_BINARY ? 2
                                                          : 0;
            if (base != 0) {
                // The integer formats must read back through qx::parseBaseDigits to the value
                // truncated toward zero, for example 5.7 in hex back to 5.
                EXPECT_EQ(qx::parseBaseDigits(result.text, base, ',').value, std::trunc(value))
                    << value << " base " << base << ": " << result.text;
            }
            if (format == QX_FORMAT_WORDS) {
                EXPECT_EQ(result.text.back(), '.');
                // A negative value that rounds to zero must say "zero.", never "minus zero.".
                EXPECT_EQ(result.text.find("minus zero."), std::string::npos) << result.text;
            }
        }
    }
}

}  // namespace
