// Statistical, financial, conditional and other built-ins: lists, series,
// digit roots, primes, Bessel functions and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "builtins_cases.h"
#include "builtins_primes.h"

using qxtest::BuiltinCase;
using qxtest::FakeServices;
using qxtest::kInf;

namespace {

// Expected values of NaN are checked with isnan in expectCase, since NaN never compares equal.
const double kNaN = std::nan("");

class Statistical : public testing::TestWithParam<BuiltinCase> {};
// Each row gets a fresh FakeServices, so the first error recorded belongs to this row alone.
TEST_P(Statistical, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// count gives 3 from the unknown texts "a", "b" and "c" with no error, so it counts arguments
// without evaluating them. hmean is 3/(1 + 1/2 + 1/4) = 12/7. For the StDev rows the mean is 5 and
// the squared deviations sum to 32: dividing by 7 and taking the root gives 2.138..., dividing by
// 8 gives 2. The single value 5 gives a population deviation of 0. "bad" is unknown to the fake,
// so sum records #I/O and returns 0.
INSTANTIATE_TEST_SUITE_P(Table, Statistical, testing::Values(
    BuiltinCase{"sum", "sum", {"1", "2", "3.5"}, 6.5},
    BuiltinCase{"sumsq", "sumsq", {"1", "-2", "3"}, 14},
    BuiltinCase{"product", "product", {"2", "3", "4"}, 24},
    BuiltinCase{"prod_alias", "prod", {"-2", "0.5"}, -1},
    BuiltinCase{"count_does_not_evaluate", "count", {"a", "b", "c"}, 3},
    BuiltinCase{"mean", "mean", {"1", "2", "6"}, 3},
    BuiltinCase{"gmean", "gmean", {"2", "8"}, 4},
    BuiltinCase{"gmean_three", "gmean", {"1", "3", "9"}, 3},
    BuiltinCase{"hmean", "hmean", {"1", "2", "4"}, 12.0 / 7},
    BuiltinCase{"median_odd", "median", {"3", "1", "2"}, 2},
    BuiltinCase{"median_even", "median", {"4", "1", "3", "2"}, 2.5},
    BuiltinCase{"median_single", "median", {"7"}, 7},
    BuiltinCase{"stdev_sample", "StDev", {"2", "4", "4", "4", "5", "5", "7", "9"}, 2.1380899352993950},
    BuiltinCase{"stdevn_population", "StDevn", {"2", "4", "4", "4", "5", "5", "7", "9"}, 2},
    BuiltinCase{"stdevn_single", "StDevn", {"5"}, 0},
    BuiltinCase{"list_argument_error", "sum", {"1", "bad", "3"}, 0, "#I/O (illegal operation)"}),
    qxtest::caseName);

// A fresh FakeServices per name keeps the evaluation counts of one handler from adding to the
// next. Each of the four texts must be evaluated exactly once, even by handlers that sort or make
// two passes over the values.
TEST(Statistical, MedianAndDeviationEvaluateEachArgumentOnce) {
    for (const char* name : {"median", "StDev", "StDevn"}) {
        FakeServices services;
        services.expressions = {{"a", 5}, {"b", 1}, {"c", 3}, {"d", 2}};
        qxtest::callBuiltin(services, name, {"a", "b", "c", "d"});
        for (const char* text : {"a", "b", "c", "d"}) EXPECT_EQ(services.evaluations[text], 1) << name << " " << text;
    }
}

// Argument orders: pv and fv take payment, rate and periods; np takes rate, present and future
// value; pmt takes rate, periods and principal. Worked rows: fv is 100·(1.05^10 − 1)/0.05 =
// 1257.79, np is ln 2 / ln 1.05 = 14.21 periods, and pmt is 1000·0.05/(1 − 1.05^−10) = 129.50. At
// zero interest the rows give plain products and quotients: 100·10 = 1000 and 1000/10 = 100.
class Financial : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Financial, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Annuity of 100 a period at 5% over 10 periods: annuity factor 7.7217349.
INSTANTIATE_TEST_SUITE_P(Table, Financial, testing::Values(
    BuiltinCase{"pv", "pv", {"100", "0.05", "10"}, 772.1734929184818},
    BuiltinCase{"fv", "fv", {"100", "0.05", "10"}, 1257.789253554884},
    BuiltinCase{"np_doubling", "np", {"0.05", "100", "200"}, 14.206699082890461},
    BuiltinCase{"pmt", "pmt", {"0.05", "10", "1000"}, 129.5045749654566},
    BuiltinCase{"pv_zero_interest", "pv", {"100", "0", "10"}, 1000},
    BuiltinCase{"fv_zero_interest", "fv", {"100", "0", "10"}, 1000},
    BuiltinCase{"pmt_zero_interest", "pmt", {"0", "10", "1000"}, 100}),
    qxtest::caseName);

class Conditional : public testing::TestWithParam<BuiltinCase> {};
// The branch not taken is "1/0". Because no error is recorded, iif must evaluate only the chosen
// branch. A condition of −1 counts as true, so any nonzero condition selects the second argument.
TEST_P(Conditional, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// "1/0" is no text the fake knows: evaluating it would raise an error.
INSTANTIATE_TEST_SUITE_P(Table, Conditional, testing::Values(
    BuiltinCase{"false_branch_only", "iif", {"0", "1/0", "5"}, 5},
    BuiltinCase{"true_branch_only", "iif", {"-1", "7", "1/0"}, 7},
    BuiltinCase{"condition_error", "iif", {"1/0", "1", "2"}, 0, "#I/O (illegal operation)"}),
    qxtest::caseName);

// The indices as this calculator defines them: the relative humidity
// multiplies the exponent of the vapour pressure, and the wind chill is the
// older Siple-Passel form.
class Weather : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Weather, GivesValue) { qxtest::expectCase(GetParam()); }

// The arguments are temperature, then relative humidity or wind speed. The last row checks that at
// 33 the wind chill stays 33 even with a wind of 50.
INSTANTIATE_TEST_SUITE_P(Table, Weather, testing::Values(
    BuiltinCase{"humidex_30_70", "Humidex", {"30", "70"}, 37.603687444441746},
    BuiltinCase{"windchill_minus10_20", "Windchill", {"-10", "20"}, -22.1045603350657},
    BuiltinCase{"windchill_at_33_is_33", "Windchill", {"33", "50"}, 33}),
    qxtest::caseName);

class DigitRoots : public testing::TestWithParam<BuiltinCase> {};
TEST_P(DigitRoots, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// An optional second argument is the radix; rows without one read base 10. For 39: 3·9 = 27, 2·7 =
// 14, 1·4 = 4, so the root is 4 after 3 steps. For FF in base 16: 15·15 = 225 = E1, then 14·1 = 14
// (E), so the root is 14 after 2 steps. In 105 the digit 0 makes the first product 0. A single
// digit is its own root and counts as one step. The error rows cover a digit 9 in radix 8, a '.',
// a radix of 1, a radix of 17, and an empty text.
INSTANTIATE_TEST_SUITE_P(Table, DigitRoots, testing::Values(
    BuiltinCase{"mpdr_39", "MPDR", {"39"}, 4},
    BuiltinCase{"mpp_39", "MPP", {"39"}, 3},
    // 277777788888899 has the largest known persistence in base 10.
    BuiltinCase{"mpp_record", "MultiplicativePersistence", {"277777788888899"}, 11},
    BuiltinCase{"mpdr_record", "MultiplicativeDigitalRoot", {"277777788888899"}, 0},
    BuiltinCase{"mpp_single_digit_counts_one", "MPP", {"7"}, 1},
    BuiltinCase{"mpdr_single_digit", "MPDR", {"7"}, 7},
    BuiltinCase{"mpdr_hex", "MPDR", {"FF", "16"}, 14},
    BuiltinCase{"mpp_hex", "MPP", {"ff", "16"}, 2},
    BuiltinCase{"mpdr_zero_digit", "MPDR", {"105"}, 0},
    // Far beyond 64 bits; each step is exact, so the steps end.
    BuiltinCase{"mpp_289_nines", "MPP", {std::string(289, '9')}, 2},
    BuiltinCase{"mpp_thousand_sevens_octal", "MPP", {std::string(1000, '7'), "8"}, 2},
    // Roots other than 0 after several steps, worked out with exact integers.
    BuiltinCase{"mpdr_five_steps", "MPDR", {"1166781677477"}, 2},
    BuiltinCase{"mpp_five_steps", "MPP", {"1166781677477"}, 5},
    BuiltinCase{"mpdr_radix_7", "MPDR", {"623413351545155", "7"}, 1},
    BuiltinCase{"mpp_radix_7", "MPP", {"623413351545155", "7"}, 5},
    BuiltinCase{"mpdr_radix_3", "MPDR", {"11111211112111111211111211", "3"}, 2},
    BuiltinCase{"mpdr_bad_digit_for_radix", "MPDR", {"19", "8"}, 0, "#D/R (bad digit for radix)"},
    BuiltinCase{"mpdr_illegal_character", "MPDR", {"3.5"}, 0, "#D/R (illegal character)"},
    BuiltinCase{"mpdr_radix_below_two", "MPDR", {"5", "1"}, 0, "#D/R (radix < 2)"},
    BuiltinCase{"mpdr_radix_above_sixteen", "MPP", {"5", "17"}, 0, "#D/R (radix > 16)"},
    BuiltinCase{"mpdr_empty", "MPDR", {""}, 0, "#D/R (DR empty)"}),
    qxtest::caseName);

class Primes : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Primes, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// 2^53 is 9007199254740992. Any argument from there up is refused with the "too big" error, and so
// is a search whose answer would lie past it. Rows whose answer is near 2^53 pass nullptr, 0, 0 to
// set tolerance 0: the default relative tolerance of 1e-12 would let the result be off by about
// 9007 at that size. A fraction is simply not prime, with no error, while a negative argument
// raises an error. PrevPrime of 2 gives 0 without an error.
INSTANTIATE_TEST_SUITE_P(Table, Primes, testing::Values(
    BuiltinCase{"zero_not_prime", "IsPrime", {"0"}, 0},
    BuiltinCase{"one_not_prime", "IsPrime", {"1"}, 0},
    BuiltinCase{"two_prime", "IsPrime", {"2"}, 1},
    BuiltinCase{"ninety_seven_prime", "IsPrime", {"97"}, 1},
    // The largest prime a double holds exactly: 2^53 - 111.
    BuiltinCase{"largest_exact_prime", "IsPrime", {"9007199254740881"}, 1},
    BuiltinCase{"composite_near_2_53", "IsPrime", {"9007199254740883"}, 0},
    // From 2^53 on a double holds only even integers, so a typed odd number
    // would be answered about its even neighbour: these once gave 0.
    BuiltinCase{"at_2_53_too_big", "IsPrime", {"9007199254740992"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"even_near_1e16", "IsPrime", {"9999999999999998"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"largest_prime_below_1e16_too_big", "IsPrime", {"9999999999999937"}, 0,
                "#P/N prime test argument too big"},
    BuiltinCase{"all_nines_reads_as_1e16", "IsPrime", {"9999999999999999"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"at_1e17_too_big", "IsPrime", {"1e17"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"fraction_not_prime", "IsPrime", {"2.5"}, 0},
    BuiltinCase{"too_big", "IsPrime", {"1e16"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"negative", "IsPrime", {"-3"}, 0, "#P/N prime test argument < 0"},
    BuiltinCase{"next_after_13", "NextPrime", {"13"}, 17},
    BuiltinCase{"next_after_0", "NextPrime", {"0"}, 2},
    BuiltinCase{"next_near_2_53", "NextPrime", {"9007199254740847"}, 9007199254740881.0, nullptr, 0, 0},
    // The next prime, 2^53 + 5, lies past 2^53: the search would pass it.
    // Once 0 with no error.
    BuiltinCase{"next_past_2_53_too_big", "NextPrime", {"9007199254740881"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"next_from_2_53_less_1_too_big", "NextPrime", {"9007199254740991"}, 0,
                "#P/N prime test argument too big"},
    BuiltinCase{"next_from_near_1e16", "NextPrime", {"9999999999999998"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"prev_before_3", "PrevPrime", {"3"}, 2},
    BuiltinCase{"prev_before_2_none", "PrevPrime", {"2"}, 0},
    BuiltinCase{"prev_before_2_53_less_1", "PrevPrime", {"9007199254740991"}, 9007199254740881.0, nullptr, 0, 0},
    BuiltinCase{"prev_at_2_53_too_big", "PrevPrime", {"9007199254740992"}, 0, "#P/N prime test argument too big"},
    // Once 9007199254740881: an answer about a number far below the one typed.
    BuiltinCase{"prev_from_near_1e16", "PrevPrime", {"9999999999999998"}, 0, "#P/N prime test argument too big"},
    BuiltinCase{"prev_from_1e20", "PrevPrime", {"1e20"}, 0, "#P/N prime test argument too big"}),
    qxtest::caseName);

class Bessel : public testing::TestWithParam<BuiltinCase> {};
// Arguments are the order, then x. A fractional order is truncated, so 2.9 gives the same value as
// order 2.
TEST_P(Bessel, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// 2147483647 is the largest 32-bit int. Infinite and NaN expectations go through EXPECT_EQ and
// isnan in expectCase rather than through a tolerance.
INSTANTIATE_TEST_SUITE_P(Table, Bessel, testing::Values(
    BuiltinCase{"j0_one", "Bessel_j0", {"1"}, 0.7651976865579666},
    BuiltinCase{"j1_one", "Bessel_j1", {"1"}, 0.4400505857449335},
    BuiltinCase{"jn_two_one", "Bessel_jn", {"2", "1"}, 0.1149034849319005},
    BuiltinCase{"jn_order_truncated", "Bessel_jn", {"2.9", "1"}, 0.1149034849319005},
    BuiltinCase{"y0_one", "Bessel_y0", {"1"}, 0.08825696421567696},
    BuiltinCase{"y1_one", "Bessel_y1", {"1"}, -0.7812128213002887},
    BuiltinCase{"yn_two_one", "Bessel_yn", {"2", "1"}, -1.650682606816254},
    // Orders the recurrence would take seconds over.
    BuiltinCase{"jn_huge_order", "Bessel_jn", {"2147483647", "1"}, 0},
    BuiltinCase{"yn_huge_order", "Bessel_yn", {"2147483647", "1"}, -kInf},
    BuiltinCase{"jn_order_beyond_int32", "Bessel_jn", {"3e9", "1"}, kNaN}),
    qxtest::caseName);

class Texts : public testing::TestWithParam<BuiltinCase> {};
// The pieces come from the text 1234.5 as displayed. Positions are 1-based and 0 is treated as 1;
// a count of 0 keeps the whole text. Examples: left 3 of "-1234.5" is "-12", mid from 3 is "34.5",
// and mid 2,2 is "23". A count of 1e300 is cut to the length of the text. Asc reads its byte as
// unsigned, so 0xE9 gives 233, not a negative code. CRC32 passes tolerance 0, so its value must
// match exactly.
TEST_P(Texts, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// 1234.5 shows as "1234.5" and -1234.5 as "-1234.5" whatever the places.
INSTANTIATE_TEST_SUITE_P(Table, Texts, testing::Values(
    BuiltinCase{"left_two", "left", {"1234.5", "2"}, 12},
    BuiltinCase{"left_zero_is_whole", "left", {"1234.5", "0"}, 1234.5},
    BuiltinCase{"left_negative_sign_kept", "left", {"-1234.5", "3"}, -12},
    BuiltinCase{"left_negative_count", "left", {"1234.5", "-1"}, 0},
    BuiltinCase{"mid_to_end", "mid", {"1234.5", "3"}, 34.5},
    BuiltinCase{"mid_two", "mid", {"1234.5", "2", "2"}, 23},
    BuiltinCase{"mid_position_zero_is_one", "mid", {"1234.5", "0", "1"}, 1},
    BuiltinCase{"mid_past_end", "mid", {"1234.5", "99"}, 0},
    BuiltinCase{"mid_negative_position", "mid", {"1234.5", "-1"}, 0},
    BuiltinCase{"mid_huge_count_cut", "mid", {"1234.5", "1", "1e300"}, 1234.5},
    BuiltinCase{"right_zero_is_whole", "right", {"1234.5", "0"}, 1234.5},
    BuiltinCase{"right_longer_than_text", "right", {"1234.5", "100"}, 1234.5},
    BuiltinCase{"asc_first", "Asc", {"\"A\""}, 65},
    BuiltinCase{"asc_second", "Ascii", {"\"AB\"", "2"}, 66},
    BuiltinCase{"asc_past_end", "Asc", {"\"AB\"", "3"}, 0},
    BuiltinCase{"asc_position_zero", "Asc", {"\"AB\"", "0"}, 0},
    BuiltinCase{"asc_empty_quotes", "Asc", {"\"\""}, 0},
    BuiltinCase{"asc_code_above_127", "Asc", {"\"\xE9\""}, 233},
    BuiltinCase{"asc_unquoted", "Asc", {"A"}, 0, "#S/Q (string must be quoted)"},
    BuiltinCase{"crc32_abc", "CRC32", {"\"abc\""}, 3395655888.0, nullptr, 0, 0},
    BuiltinCase{"crc32_empty", "CRC32", {"\"\""}, 0},
    BuiltinCase{"crc32_unquoted", "CRC32", {"abc"}, 0, "#S/Q (string must be quoted)"}),
    qxtest::caseName);

// With one decimal place, 1234.5 displays as six characters and −1234.5 as seven, sign included.
TEST(Texts, LengthOfTheDisplayedValue) {
    FakeServices services;
    services.options.decimalPlaces = 1;
    EXPECT_EQ(qxtest::callBuiltin(services, "len", {"1234.5"}), 6);
    EXPECT_EQ(qxtest::callBuiltin(services, "len", {"-1234.5"}), 7);
    EXPECT_EQ(services.error, "");
}

// With ',' as the decimal character, mid must still give 34.5, so the piece is read back with the
// engine's character rather than '.'.
TEST(Texts, PiecesReadWithTheEngineDecimalCharacter) {
    FakeServices services;
    services.chars.decimalPoint = ',';
    services.chars.listSeparator = '.';
    EXPECT_EQ(qxtest::callBuiltin(services, "mid", {"1234.5", "3"}), 34.5);
    EXPECT_EQ(services.error, "");
}

TEST(LeadingNumber, ReadsLikeAtofWithoutTheLocale) {
    using qx::builtins::leadingNumber;
    // Reading skips leading spaces and stops at the first character that cannot continue a number.
    // "12,5" with '.' therefore stops at the comma and gives 12, and "7e" ignores an exponent that
    // has no digits. Text with no number at all, such as "FF" or an empty string, gives 0.
    // Overflow, including 400 nines, gives infinity, and underflow gives 0.
    EXPECT_EQ(leadingNumber("  -12.5abc", '.'), -12.5);
    EXPECT_EQ(leadingNumber("12,5", ','), 12.5);
    EXPECT_EQ(leadingNumber("12,5", '.'), 12);
    EXPECT_EQ(leadingNumber("1.5E3x", '.'), 1500);
    EXPECT_EQ(leadingNumber("2.5000E+03", '.'), 2500);
    EXPECT_EQ(leadingNumber("+4", '.'), 4);
    EXPECT_EQ(leadingNumber("7e", '.'), 7);
    EXPECT_EQ(leadingNumber("FF", '.'), 0);
    EXPECT_EQ(leadingNumber("", '.'), 0);
    EXPECT_EQ(leadingNumber("1e999", '.'), kInf);
    EXPECT_EQ(leadingNumber(std::string(400, '9'), '.'), kInf);
    EXPECT_EQ(leadingNumber("1e-999", '.'), 0);
}

// series binds its variable; points are start + k*step up to and including
// the end.
struct SeriesCase {
    const char* label;
    qx::ArgumentTexts arguments;
    double expected;
    // Null means the row expects a value; otherwise the row expects this error text and a result
    // of 0.
    const char* error = nullptr;
};

// Lets gtest print a failing row by its label.
std::ostream& operator<<(std::ostream& os, const SeriesCase& c) { return os << c.label; }

class Series : public testing::TestWithParam<SeriesCase> {};

// The fake knows only these formula texts, and each is a function of the value bound to the
// variable. Any other formula records #I/O.
TEST_P(Series, SumsTheTerms) {
    const SeriesCase& c = GetParam();
    FakeServices services;
    services.formulas["x^2"] = [](double x) { return x * x; };
    services.formulas["x"] = [](double x) { return x; };
    services.formulas["k"] = [](double k) { return k; };
    // Arguments are formula, variable, operator, start, end and step. The terms are folded with
    // the operator from the first term on. Examples: "-" over 1..3 gives 1 − 2 − 3 = −4, "*" over
    // 1..4 gives 24, and "^" over 2..3 gives 8.
    const double value = qxtest::callBuiltin(services, "series", c.arguments);
    if (c.error != nullptr) {
        EXPECT_EQ(services.error, c.error);
        EXPECT_EQ(value, 0);
    } else {
        EXPECT_EQ(services.error, "");
        // The tolerance is relative, with a floor of 1, so results near 0 are compared absolutely.
        EXPECT_NEAR(value, c.expected, 1e-9 * std::fmax(1, std::fabs(c.expected)));
    }
}

// Worked sums: squares over 1..3 give 1 + 4 + 9 = 14, and over −1..1 give 1 + 0 + 1 = 2. Tenths
// give 0 + 0.1 + 0.2 + 0.3 = 0.6. 1..1000 sums to 500500, while one more term is refused. Going
// from 3 down to 1 gives 6 whatever the sign of the step. Dividing over 8, 4, 0 gives 8/4 = 2,
// with the term 0 skipped. The modulo case over 9..4 gives 9 mod 8 = 1, which then stays 1. An
// unknown operator leaves the first term, 5.
INSTANTIATE_TEST_SUITE_P(Table, Series, testing::Values(
    SeriesCase{"squares_one_to_three", {"x^2", "x", "+", "1", "3", "1"}, 14},
    // Negative points are values, not text: (-1)^2 is 1.
    SeriesCase{"squares_through_negative", {"x^2", "x", "+", "-1", "1", "1"}, 2},
    // 0.3/0.1 is 2.9999999999999996: the end point still counts.
    SeriesCase{"tenths_reach_end", {"x", "x", "+", "0", "0.3", "0.1"}, 0.6},
    SeriesCase{"tiny_steps_keep_apart", {"x", "x", "+", "0", "2e-7", "1e-7"}, 3e-7},
    SeriesCase{"exactly_1000_terms", {"x", "x", "+", "1", "1000", "1"}, 500500},
    SeriesCase{"too_many_terms", {"x", "x", "+", "1", "1001", "1"}, 0, "#M/I (max iteration 1000)"},
    SeriesCase{"step_zero", {"x", "x", "+", "1", "3", "0"}, 0, "#S/Z (step zero)"},
    SeriesCase{"downward", {"x", "x", "+", "3", "1", "1"}, 6},
    SeriesCase{"negative_step_magnitude", {"x", "x", "+", "1", "3", "-1"}, 6},
    SeriesCase{"subtract", {"x", "x", "-", "1", "3", "1"}, -4},
    SeriesCase{"multiply", {"x", "x", "*", "1", "4", "1"}, 24},
    SeriesCase{"divide_skips_zero", {"x", "x", "/", "8", "0", "4"}, 2},
    SeriesCase{"modulo", {"x", "x", "\\", "9", "4", "1"}, 1},
    SeriesCase{"power", {"x", "x", "^", "2", "3", "1"}, 8},
    SeriesCase{"unknown_op_keeps_first", {"x", "x", "?", "5", "9", "1"}, 5},
    SeriesCase{"other_variable_name", {"k", "k", "+", "1", "4", "1"}, 10},
    SeriesCase{"start_error", {"x", "x", "+", "oops", "3", "1"}, 0, "#I/O (illegal operation)"}),
    [](const testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.label); });

TEST(Series, BindsTheNamedVariable) {
    FakeServices services;
    services.formulas["t*2"] = [](double t) { return t * 2; };
    // The terms are 1·2 + 2·2 = 6; boundVariable shows that the name "t" reaches the evaluator.
    EXPECT_EQ(qxtest::callBuiltin(services, "series", {"t*2", "t", "+", "1", "2", "1"}), 6);
    EXPECT_EQ(services.boundVariable, "t");
}

// Against a sieve, and against numbers that fool weaker tests: Carmichael
// numbers and strong pseudoprimes to the first few prime bases.
TEST(IsPrimeValue, AgreesWithASieve) {
    // A composite below the limit always has a factor whose square is below it, so marking from
    // p·p for every p with p·p < kLimit finds them all.
    constexpr size_t kLimit = 100000;
    std::vector<bool> composite(kLimit, false);
    for (size_t p = 2; p * p < kLimit; ++p)
        if (!composite[p])
            for (size_t m = p * p; m < kLimit; m += p) composite[m] = true;
    // ASSERT stops at the first disagreement instead of printing thousands of lines. 0 and 1 are
    // expected to be not prime through n >= 2.
    for (size_t n = 0; n < kLimit; ++n) ASSERT_EQ(qx::isPrimeValue(n), n >= 2 && !composite[n]) << n;
}

TEST(IsPrimeValue, RejectsPseudoprimesAndKnowsLargePrimes) {
    // Each of these must be found composite.
    for (uint64_t n : {561ull, 41041ull, 2047ull, 3215031751ull, 3825123056546413051ull})
        EXPECT_FALSE(qx::isPrimeValue(n)) << n;
    // The second number lies just below 2^64, so isPrimeValue is expected to answer across the
    // whole uint64_t range.
    for (uint64_t n : {2305843009213693951ull, 18446744073709551557ull, 9999999999999937ull})
        EXPECT_TRUE(qx::isPrimeValue(n)) << n;
}

}  // namespace
