// Words: the value in English, with the capitals and commas options.
#include <gtest/gtest.h>

#include "format_cases.h"

namespace {

// One row: the value, the places, the two word options and the exact sentence.
struct Case {
    const char* name;
    double value;
    int places;
    bool capitalize;
    bool commas;
    const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " at " << c.places; }

// Builds a '.' environment with the two word options set as given and returns only the text.
std::string words(double value, int places, bool capitalize, bool commas) {
    qx::FormatEnvironment environment = qxtest::environmentWith('.');
    environment.words = qx::WordOptions{capitalize, commas};
    return qxtest::formatWith(value, QX_FORMAT_WORDS, places, environment).text;
}

class WordsFormat : public testing::TestWithParam<Case> {};

TEST_P(WordsFormat, says_the_value) {
    const Case& c = GetParam();
    EXPECT_EQ(words(c.value, c.places, c.capitalize, c.commas), c.expected);
}

constexpr const char* kMillionPlain =
    "one million two hundred and thirty-four thousand five hundred and sixty-seven.";

// The capitals option capitalises only the scale words (Hundred, Thousand, Million); the commas
// option puts a comma after each scale group, even before "and". "and" comes before a final group
// below one hundred: 105 gives "one hundred and five", while 1100 gives "one thousand one
// hundred". At 0 places halves round up (2.5 gives "three"), unlike the half-even rounding of
// Decimal. Fraction digits are said one by one after "point", with trailing zeros dropped: 3.10 at
// 2 places gives "point one". If the rounding reaches a whole, no point is said (2.9999 gives
// "three.").
INSTANTIATE_TEST_SUITE_P(
    Cases, WordsFormat,
    testing::Values(
        Case{"million_plain", 1234567, 0, false, false, kMillionPlain},
        Case{"million_capitals_and_commas", 1234567, 0, true, true,
             "one Million, two Hundred and thirty-four Thousand, five Hundred, and sixty-seven."},
        Case{"million_capitals", 1234567, 0, true, false,
             "one Million two Hundred and thirty-four Thousand five Hundred and sixty-seven."},
        Case{"million_commas", 1234567, 0, false, true,
             "one million, two hundred and thirty-four thousand, five hundred, and sixty-seven."},
        Case{"hundred_and_five", 105, 0, false, false, "one hundred and five."},
        Case{"hundred_and_five_capitals_commas", 105, 0, true, true, "one Hundred, and five."},
        Case{"hundred", 100, 0, false, false, "one hundred."}, Case{"zero", 0, 0, false, false, "zero."},
        Case{"below_half_is_zero", 0.4, 0, false, false, "zero."},
        Case{"above_half_rounds_up", 0.6, 0, false, false, "one."},
        Case{"negative_with_places", -5.25, 2, false, false, "minus five point two five."},
        Case{"fraction_rounds_into_the_whole", 2.9999, 2, false, false, "three."},
        Case{"thousand_and_one", 1001, 0, false, false, "one thousand and one."},
        Case{"thousand_and_one_capitals_commas", 1001, 0, true, true, "one Thousand, and one."},
        Case{"thousand_one_hundred", 1100, 0, false, false, "one thousand one hundred."},
        Case{"hundred_and_ten", 110, 0, false, false, "one hundred and ten."},
        Case{"ninety_nine", 99, 0, false, false, "ninety-nine."},
        Case{"twenty", 20, 0, false, false, "twenty."}, Case{"nineteen", 19, 0, false, false, "nineteen."},
        Case{"hundred_thousand", 100000, 0, false, false, "one hundred thousand."},
        Case{"million_and_one", 1000001, 0, false, false, "one million and one."},
        Case{"quadrillion", 1e15, 0, false, false, "one quadrillion."},
        Case{"half_rounds_up_at_0", 20.5, 0, false, false, "twenty-one."},
        Case{"two_and_a_half_at_0", 2.5, 0, false, false, "three."},
        Case{"leading_zero_digit", 0.05, 2, false, false, "zero point zero five."},
        Case{"trailing_zero_dropped", 3.10, 2, false, false, "three point one."},
        Case{"zero_inside_fraction", 7.07, 2, false, false, "seven point zero seven."},
        Case{"million_point_five", 1000000.5, 2, false, false, "one million point five."},
        Case{"no_minus_zero", -0.4, 0, false, false, "zero."},
        Case{"no_minus_zero_with_places", -0.001, 2, false, false, "zero."},
        Case{"negative_whole", -42, 0, false, false, "minus forty-two."},
        // 2^60, said from its exact digits.
        Case{"two_to_60", 1152921504606846976.0, 0, false, false,
             "one quintillion one hundred and fifty-two quadrillion nine hundred and twenty-one trillion five "
             "hundred and four billion six hundred and six million eight hundred and forty-six thousand nine "
             "hundred and seventy-six."},
        // 1e23 is stored as 99999999999999991611392.
        Case{"ten_to_23_as_stored", 1e23, 0, false, true,
             "ninety-nine sextillion, nine hundred and ninety-nine quintillion, nine hundred and ninety-nine "
             "quadrillion, nine hundred and ninety-nine trillion, nine hundred and ninety-nine billion, nine "
             "hundred and ninety-one million, six hundred and eleven thousand, three hundred, and ninety-two."}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// rfind(prefix, 0) == 0 checks only that the text starts with the top four groups. The rest of the
// sentence, down to its final period, is not compared.
TEST(WordsFormat, largest_double_names_its_top_groups) {
    const std::string text = words(1.7976931348623157e308, 0, true, false);
    EXPECT_EQ(text.rfind("one Hundred and seventy-nine Cenuntillion seven Hundred and sixty-nine Centillion three "
                         "Hundred and thirteen Novemnonagintillion four Hundred and eighty-six Octononagintillion",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.back(), '.');
}

}  // namespace
