// Limits, arithmetic and factorial built-ins against values mathematics
// gives, and the errors they raise.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "builtins_cases.h"

using qxtest::BuiltinCase;
using qxtest::kInf;

namespace {

const double kNaN = std::nan("");

class Limits : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Limits, GivesValueOrError) { qxtest::expectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Limits, testing::Values(
    BuiltinCase{"abs_negative", "abs", {"-3.5"}, 3.5},
    BuiltinCase{"round_half_up", "round", {"2.5"}, 3},
    BuiltinCase{"round_half_away_negative", "round", {"-2.5"}, -3},
    // trunc(|x| + 0.5) rounds the largest double below one half up to 1.
    BuiltinCase{"round_just_below_half", "round", {"0.49999999999999994"}, 0, nullptr, 0, 0},
    BuiltinCase{"round_beyond_int32", "round", {"3000000000.5"}, 3000000001.0, nullptr, 0, 0},
    BuiltinCase{"round_odd_beyond_2_52", "round", {"4503599627370497"}, 4503599627370497.0, nullptr, 0, 0},
    BuiltinCase{"trunc_negative", "trunc", {"-2.5"}, -2},
    BuiltinCase{"floor_spelling_floors", "floor", {"-2.5"}, -3},
    BuiltinCase{"floor_spelling_any_case", "FLOOR", {"2.5"}, 2},
    BuiltinCase{"frac_negative", "frac", {"-2.75"}, -0.75},
    BuiltinCase{"real_is_frac", "real", {"2.75"}, 0.75},
    BuiltinCase{"ceil_negative", "ceil", {"-2.5"}, -2},
    BuiltinCase{"ceilsign_negative", "ceilsign", {"-2.5"}, -3},
    BuiltinCase{"ceilsign_positive", "ceilsign", {"2.1"}, 3},
    BuiltinCase{"sign_zero_is_plus", "sign", {"0"}, 1},
    BuiltinCase{"sign_negative", "sign", {"-0.1"}, -1},
    BuiltinCase{"sgn_zero", "sgn", {"0"}, 0},
    BuiltinCase{"sgn_negative", "sgn", {"-7"}, -1},
    BuiltinCase{"mod_positive", "mod", {"7", "3"}, 1},
    BuiltinCase{"mod_negative_dividend", "mod", {"-7", "3"}, 2},
    BuiltinCase{"mod_negative_divisor", "mod", {"7", "-3"}, -2},
    BuiltinCase{"mod_both_negative", "mod", {"-7", "-3"}, -1},
    BuiltinCase{"mod_mixed_drops_fraction", "mod", {"-7.5", "3"}, 1},
    BuiltinCase{"mod_fractions", "mod", {"7.5", "2"}, 1.5},
    BuiltinCase{"mod_beyond_int32", "mod", {"-5000000001", "3000000000"}, 999999999},
    BuiltinCase{"mod_zero", "mod", {"5", "0"}, 0, "#M/Z (mod divide zero)"},
    // Mixed signs truncate the divisor: 0.5 becomes 0, once an integer division by zero.
    BuiltinCase{"mod_mixed_divisor_below_one", "mod", {"-7", "0.5"}, 0, "#M/Z (mod divide zero)"},
    BuiltinCase{"mod_mixed_negative_divisor_below_one", "mod", {"7", "-0.5"}, 0, "#M/Z (mod divide zero)"},
    BuiltinCase{"div_truncates", "div", {"7", "2"}, 3},
    BuiltinCase{"div_truncates_toward_zero", "div", {"-7", "2"}, -3},
    BuiltinCase{"div_zero", "div", {"1", "0"}, 0, "#D/I (div infinity)"},
    BuiltinCase{"divround_rounds_both", "divround", {"7.6", "2.4"}, 4},
    BuiltinCase{"divround_divisor_rounds_to_zero", "divround", {"5", "0.3"}, 0, "#D/I (divround infinity)"},
    BuiltinCase{"divround_zero", "divround", {"5", "0"}, 0, "#D/I (divround infinity)"},
    BuiltinCase{"min_of_list", "min", {"3", "-1", "2"}, -1},
    BuiltinCase{"max_of_list", "max", {"3", "-1", "2"}, 3},
    BuiltinCase{"max_single", "max", {"-5"}, -5},
    BuiltinCase{"min_infinite_argument", "min", {"-inf", "3"}, -kInf},
    BuiltinCase{"max_infinite_argument", "max", {"inf"}, kInf},
    BuiltinCase{"bin_top_bit_negative", "bin", {"1010"}, -6},
    BuiltinCase{"bin_leading_zero_positive", "bin", {"01010"}, 10},
    BuiltinCase{"bin_with_prefix", "bin", {":0101"}, 5},
    BuiltinCase{"bin_bad_digit", "bin", {"12"}, 0, "#N/B (not binary)"},
    BuiltinCase{"oct_top_digit_negative", "oct", {"7"}, -1},
    BuiltinCase{"oct_positive", "oct", {"017"}, 15},
    BuiltinCase{"oct_bad_digit", "oct", {"8"}, 0, "#N/O (not octal)"},
    BuiltinCase{"hex_all_ones", "hex", {"FF"}, -1},
    BuiltinCase{"hex_leading_zero", "hex", {"0FF"}, 255},
    BuiltinCase{"hex_lower_case", "hex", {"0ff"}, 255},
    BuiltinCase{"hex_blanks_inside", "hex", {"0F F"}, 255},
    BuiltinCase{"hex_with_prefix", "hex", {"#0FF"}, 255},
    BuiltinCase{"hex_operator_after_digits", "hex", {"FF+1"}, 0, "#N/H (not hex)"},
    BuiltinCase{"hex_prefix_only", "hex", {"#"}, 0, "#N/H (not hex)"},
    BuiltinCase{"hex_bad_letter", "hex", {"FG"}, 0, "#N/H (not hex)"},
    BuiltinCase{"roman_subtractive", "Roman", {"MCMXCIV"}, 1994},
    BuiltinCase{"roman_lower_case", "Roman", {"iv"}, 4},
    BuiltinCase{"roman_lenient_repeat", "Roman", {"IIII"}, 4},
    BuiltinCase{"roman_bad_letter", "Roman", {"XIZ"}, 0, "#N/R (not Roman)"},
    BuiltinCase{"roman_blank_inside", "Roman", {"X I"}, 0, "#N/R (not Roman)"}),
    qxtest::caseName);

class Arithmetic : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Arithmetic, GivesValueOrError) { qxtest::expectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Arithmetic, testing::Values(
    BuiltinCase{"pow", "pow", {"2", "10"}, 1024},
    BuiltinCase{"pow_fraction", "pow", {"9", "0.5"}, 3},
    BuiltinCase{"powneg_negative_base_fraction", "powneg", {"-8", "0.3333333333333333"}, -2, nullptr, 0, 1e-12},
    BuiltinCase{"powneg_plain_otherwise", "powneg", {"-2", "3"}, -8},
    BuiltinCase{"sqr", "sqr", {"-3"}, 9},
    BuiltinCase{"square_alias", "square", {"1.5"}, 2.25},
    BuiltinCase{"sqrt", "sqrt", {"2"}, std::numbers::sqrt2},
    BuiltinCase{"sqrt_negative", "sqrt", {"-1"}, 0, "#N/Q square root argument < 0"},
    BuiltinCase{"cubert", "cubert", {"27"}, 3},
    BuiltinCase{"cubert_negative_is_real", "CubeRoot", {"-8"}, -2},
    BuiltinCase{"root_fourth", "root", {"16", "4"}, 2},
    BuiltinCase{"root_odd_of_negative", "root", {"-8", "3"}, -2},
    BuiltinCase{"root_negative_odd_order", "RootNth", {"-8", "-3"}, -0.5},
    BuiltinCase{"root_even_of_negative", "root", {"-16", "4"}, kNaN},
    BuiltinCase{"root_zero", "root", {"8", "0"}, 0, "#R/Z (root zero)"},
    BuiltinCase{"exp", "exp", {"1"}, std::numbers::e},
    BuiltinCase{"ln", "ln", {"10"}, std::numbers::ln10},
    BuiltinCase{"log_alias", "log", {"2"}, std::numbers::ln2},
    BuiltinCase{"log10", "log10", {"1000"}, 3},
    BuiltinCase{"logn", "logn", {"8", "2"}, 3},
    BuiltinCase{"logn_base_one", "logn", {"5", "1"}, 0, "#D/I (logn infinity)"},
    BuiltinCase{"gcd", "GCD", {"12", "18"}, 6},
    BuiltinCase{"gcd_of_list", "GCD", {"24", "36", "60"}, 12},
    BuiltinCase{"gcd_zero_first", "GCD", {"0", "5"}, 5},
    BuiltinCase{"gcd_negative", "GCD", {"-12", "18"}, 6},
    BuiltinCase{"gcd_beyond_int32", "GCD", {"3298534883328", "5497558138880"}, 1099511627776.0, nullptr, 0, 0},
    BuiltinCase{"gcd_single", "GCD", {"-7"}, 7},
    BuiltinCase{"lcm", "LCM", {"4", "6"}, 12},
    BuiltinCase{"lcm_negative_is_positive", "LCM", {"-4", "6"}, 12},
    BuiltinCase{"lcm_of_list", "LCM", {"2", "3", "4"}, 12},
    BuiltinCase{"lcm_zero", "LCM", {"0", "5"}, 0},
    BuiltinCase{"reciprocal", "reciprocal", {"4"}, 0.25},
    BuiltinCase{"inverse_alias", "inverse", {"-0.5"}, -2},
    BuiltinCase{"reciprocal_zero", "reciprocal", {"0"}, 0, "#R/Z (reciprocal zero)"},
    BuiltinCase{"fact_zero", "fact", {"0"}, 1},
    BuiltinCase{"fact_five", "factorial", {"5"}, 120},
    BuiltinCase{"fact_truncates", "fact", {"3.7"}, 6},
    BuiltinCase{"fact_32", "fact", {"32"}, 263130836933693530167218012160000000.0, nullptr, 0, 1e-15},
    BuiltinCase{"fact_33", "fact", {"33"}, 8683317618811886495518194401280000000.0, nullptr, 0, 1e-9},
    BuiltinCase{"fact_170", "fact", {"170"}, 7.257415615307999e306, nullptr, 0, 1e-9},
    BuiltinCase{"fact_171_overflows", "fact", {"171"}, kInf},
    BuiltinCase{"fact_huge_overflows", "fact", {"1e300"}, kInf},
    BuiltinCase{"fact_negative", "fact", {"-1"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"perm", "perm", {"5", "2"}, 20},
    BuiltinCase{"perm_large_n_small_result", "permutation", {"200", "1"}, 200},
    BuiltinCase{"perm_all", "perm", {"6", "6"}, 720},
    BuiltinCase{"perm_j_above_n", "perm", {"3", "5"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"perm_huge_overflows", "perm", {"1e15", "1e15"}, kInf},
    BuiltinCase{"comb", "comb", {"5", "2"}, 10},
    BuiltinCase{"comb_large_n_small_result", "combination", {"200", "2"}, 19900, nullptr, 0, 0},
    BuiltinCase{"comb_symmetric", "comb", {"200", "198"}, 19900, nullptr, 0, 0},
    BuiltinCase{"comb_1000_500", "comb", {"1000", "500"}, 2.7028824094543655e299, nullptr, 0, 1e-12},
    BuiltinCase{"comb_huge_overflows", "comb", {"1e12", "5e11"}, kInf},
    BuiltinCase{"comb_negative", "comb", {"-5", "2"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"beta", "beta", {"2", "3"}, 1.0 / 12, nullptr, 0, 1e-9},
    BuiltinCase{"beta_halves_is_pi", "beta", {"0.5", "0.5"}, std::numbers::pi, nullptr, 0, 1e-9},
    BuiltinCase{"gamma_is_factorial_below", "gamma", {"5"}, 24, nullptr, 0, 1e-14},
    BuiltinCase{"gamma_half", "gamma", {"0.5"}, 1.7724538509055160, nullptr, 0, 1e-14},
    BuiltinCase{"gamma_negative_half", "gamma", {"-0.5"}, -3.5449077018110321, nullptr, 0, 1e-14},
    BuiltinCase{"fibonacci_first", "Fibonacci", {"1"}, 1},
    BuiltinCase{"fibonacci_second", "Fib", {"2"}, 1},
    BuiltinCase{"fibonacci_ten", "Fib", {"10"}, 55},
    BuiltinCase{"fibonacci_73", "Fib", {"73"}, 806515533049393.0, nullptr, 0, 0},
    BuiltinCase{"fibonacci_74_beyond_clamp", "Fib", {"74"}, kInf},
    BuiltinCase{"fibonacci_huge_at_once", "Fib", {"1e9"}, kInf},
    BuiltinCase{"fibonacci_zero", "Fib", {"0"}, 0, "#F/A Fibonacci argument < 1"},
    BuiltinCase{"fibonacci_fraction", "Fib", {"2.5"}, 0, "#F/C Fibonacci argument not cardinal"}),
    qxtest::caseName);

class Constants : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Constants, GivesValue) { qxtest::expectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, Constants, testing::Values(
    BuiltinCase{"pi", "pi", {}, std::numbers::pi, nullptr, 0, 1e-15},
    BuiltinCase{"e", "e", {}, std::numbers::e, nullptr, 0, 1e-15},
    BuiltinCase{"phi", "phi", {}, std::numbers::phi, nullptr, 0, 1e-15},
    BuiltinCase{"egc", "EGC", {}, std::numbers::egamma, nullptr, 0, 1e-14},
    BuiltinCase{"c", "c", {}, 299792458, nullptr, 0, 0},
    BuiltinCase{"catalan", "Catalan", {}, 0.9159655941772190, nullptr, 0, 1e-14},
    BuiltinCase{"mu_atomic_mass", "mu", {}, 1.66053886e-27, nullptr, 0, 0},
    BuiltinCase{"minreal_smallest_normal", "minreal", {}, DBL_MIN, nullptr, 0, 0},
    BuiltinCase{"maxreal", "maxreal", {}, 1.7976931348623e308, nullptr, 0, 0},
    BuiltinCase{"rearth_km", "REarth", {}, 6371, nullptr, 0, 0},
    BuiltinCase{"coulomb", "Coulomb", {}, -1.602e-19, nullptr, 0, 0}),
    qxtest::caseName);

TEST(Total, SumsTheLocalVariables) {
    qxtest::FakeServices services;
    services.localSum = 6;
    EXPECT_EQ(qxtest::callBuiltin(services, "Total", {}), 6);
    EXPECT_EQ(qxtest::callBuiltin(services, "TotalLDV", {}), 6);
}

// The generator's whole range, 0 to 32767, maps into [x, y).
TEST(Rand, StaysWithinLowerAndBelowUpperBound) {
    qxtest::FakeServices services;
    services.randoms = {0, 32767, 16384};
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"1", "2"}), 1);
    const double top = qxtest::callBuiltin(services, "rand", {"1", "2"});
    EXPECT_LT(top, 2);
    EXPECT_GT(top, 1.999);
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"1", "2"}), 1.5);
    EXPECT_EQ(services.error, "");
}

TEST(Rand, UpperBelowLowerGivesZero) {
    qxtest::FakeServices services;
    services.randoms = {100};
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"2", "1"}), 0);
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"5", "5"}), 5);
}

TEST(Rand, NeverReachesANearbyUpperBound) {
    qxtest::FakeServices services;
    services.randoms = {32767};
    const double upper = std::nextafter(1.0, 2.0);
    EXPECT_LT(qxtest::callBuiltin(services, "rand", {"1", "1.0000000000000002"}), upper);
}

// An argument that fails stops the handler: its error is the one reported.
TEST(ArgumentErrors, FirstErrorWinsAndHandlerGivesZero) {
    qxtest::FakeServices services;
    EXPECT_EQ(qxtest::callBuiltin(services, "mod", {"oops", "0"}), 0);
    EXPECT_EQ(services.error, "#I/O (illegal operation)");
    EXPECT_EQ(services.errorCount, 1);
    EXPECT_EQ(services.evaluations.count("0"), 0u);
}

}  // namespace
