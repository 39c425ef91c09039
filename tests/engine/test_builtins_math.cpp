// Limits, arithmetic and factorial built-ins against values mathematics
// gives, and the errors they raise.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "builtins_cases.h"

using qxtest::BuiltinCase;
using qxtest::kInf;

namespace {

// Quiet NaN, the expected value for an even root of a negative number; NaN compares unequal to
// everything, itself included, so a plain == check against it could never pass.
const double kNaN = std::nan("");

// Stateless fixture: each row of the table below becomes one test whose parameter is a
// BuiltinCase.
class Limits : public testing::TestWithParam<BuiltinCase> {};
// Every row goes through qxtest::expectCase, so the table alone fixes the conventions. round goes
// half away from zero (2.5 → 3, -2.5 → -3). frac keeps the sign (-2.75 → -0.75). ceilsign moves
// away from zero (-2.5 → -3, 2.1 → 3). sign calls 0 positive while sgn gives 0 for it. div
// truncates toward zero (-7 / 2 → -3).
TEST_P(Limits, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Rows read as name, built-in spelling, argument texts and expected value, optionally followed by
// an error text. mod follows the divisor's sign: -7 = 3·(-3) + 2 gives 2, while 7 mod -3 gives -2
// and -7 mod -3 gives -1. The radix rows take the width from the digits given, so a top digit in
// its upper half reads negative: 1010 is 8 + 2 - 16 = -6 and FF is -1, while a leading 0 (0FF =
// 255) keeps it positive. qxtest::caseName names each test, and gtest rejects duplicate names.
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
    // Exact remainders of large doubles (Python's int(x) % y); x - y*floor(x/y)
    // once gave 0 for every one of them.
    BuiltinCase{"mod_1e20_by_7", "mod", {"1e20", "7"}, 2, nullptr, 0, 0},
    BuiltinCase{"mod_1e17_by_3", "mod", {"1e17", "3"}, 1, nullptr, 0, 0},
    BuiltinCase{"mod_2_53_by_10", "mod", {"9007199254740992", "10"}, 2, nullptr, 0, 0},
    BuiltinCase{"mod_1e22_by_9", "mod", {"1e22", "9"}, 1, nullptr, 0, 0},
    BuiltinCase{"mod_1e300_by_7", "mod", {"1e300", "7"}, 1, nullptr, 0, 0},
    BuiltinCase{"mod_negative_1e20_by_7", "mod", {"-1e20", "7"}, 5, nullptr, 0, 0},
    BuiltinCase{"mod_1e20_by_negative_7", "mod", {"1e20", "-7"}, -5, nullptr, 0, 0},
    BuiltinCase{"mod_negative_1e20_by_negative_7", "mod", {"-1e20", "-7"}, -2, nullptr, 0, 0},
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

// Stateless fixture for the power, root, logarithm, number-theory, factorial, combinatorial, gamma
// and Fibonacci rows, run the same way as Limits.
class Arithmetic : public testing::TestWithParam<BuiltinCase> {};
// The rows fix these conventions. powneg(-8, 1/3) = -2 takes the real odd root of a negative base
// where pow alone would not. root(-8, -3) is 1 / (-2) = -0.5. fact(3.7) = 3! = 6 shows the
// argument is truncated before multiplying.
TEST_P(Arithmetic, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Worked rows: GCD of 3·2^40 and 5·2^40 is 2^40 = 1099511627776, past 32-bit integers. perm(5, 2)
// = 5·4 = 20. comb(200, 198) equals comb(200, 2) = 200·199 / 2 = 19900. LCM turns -4 into a
// positive 12 and gives 0 when any argument is 0. Fib(73) = 806515533049393 is the last finite
// row, and 74 already yields infinity. Lowering a tolerance here asks the built-in for more
// exactness than the rows now require.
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
    // ln(0) is -inf, and ln(8)/-inf is -0: no smaller than ln(1) to the test.
    BuiltinCase{"logn_base_zero", "logn", {"8", "0"}, 0, "#D/I (logn infinity)"},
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
    BuiltinCase{"fact_33", "fact", {"33"}, 8683317618811886495518194401280000000.0, nullptr, 0, 1e-14},
    BuiltinCase{"fact_170", "fact", {"170"}, 7.257415615307999e306, nullptr, 0, 1e-14},
    BuiltinCase{"fact_171_overflows", "fact", {"171"}, kInf},
    BuiltinCase{"fact_huge_overflows", "fact", {"1e300"}, kInf},
    BuiltinCase{"fact_negative", "fact", {"-1"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"perm", "perm", {"5", "2"}, 20},
    BuiltinCase{"perm_large_n_small_result", "permutation", {"200", "1"}, 200},
    BuiltinCase{"perm_all", "perm", {"6", "6"}, 720},
    BuiltinCase{"perm_j_above_n", "perm", {"3", "5"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"perm_huge_overflows", "perm", {"1e15", "1e15"}, kInf},
    // The exact products (Python's math.perm and math.comb) rounded to a
    // double. With n - j rounding to n the product once stayed 1.
    BuiltinCase{"perm_1e16_1", "perm", {"1e16", "1"}, 1e16, nullptr, 0, 1e-14},
    BuiltinCase{"perm_1e17_2", "perm", {"1e17", "2"}, 1e34, nullptr, 0, 1e-14},
    BuiltinCase{"perm_2_60_3", "perm", {"1152921504606846976", "3"}, 1.532495540865889e+54, nullptr, 0, 1e-14},
    BuiltinCase{"perm_2_53_2", "perm", {"9007199254740992", "2"}, 8.112963841460667e+31, nullptr, 0, 1e-14},
    BuiltinCase{"perm_2_53_less_1_2", "perm", {"9007199254740991", "2"}, 8.1129638414606655e+31, nullptr, 0, 1e-14},
    BuiltinCase{"perm_170_170", "perm", {"170", "170"}, 7.257415615307999e+306, nullptr, 0, 1e-14},
    BuiltinCase{"perm_1000_100", "perm", {"1000", "100"}, 5.958926632240478e+297, nullptr, 0, 1e-14},
    BuiltinCase{"perm_1e16_100_overflows", "perm", {"1e16", "100"}, kInf},
    BuiltinCase{"comb_1e17_2", "comb", {"1e17", "2"}, 5e+33, nullptr, 0, 1e-14},
    BuiltinCase{"comb_1e16_3", "comb", {"1e16", "3"}, 1.6666666666666662e+47, nullptr, 0, 1e-14},
    BuiltinCase{"comb_60_30", "comb", {"60", "30"}, 1.1826458156486142e+17, nullptr, 0, 1e-14},
    BuiltinCase{"comb_1000_500_to_double_precision", "comb", {"1000", "500"}, 2.7028824094543655e+299, nullptr, 0,
                1e-14},
    BuiltinCase{"comb", "comb", {"5", "2"}, 10},
    BuiltinCase{"comb_large_n_small_result", "combination", {"200", "2"}, 19900, nullptr, 0, 0},
    BuiltinCase{"comb_symmetric", "comb", {"200", "198"}, 19900, nullptr, 0, 0},
    BuiltinCase{"comb_1000_500", "comb", {"1000", "500"}, 2.7028824094543655e299, nullptr, 0, 1e-12},
    BuiltinCase{"comb_huge_overflows", "comb", {"1e12", "5e11"}, kInf},
    BuiltinCase{"comb_negative", "comb", {"-5", "2"}, 0, "#N/F negative number for factorial"},
    BuiltinCase{"beta", "beta", {"2", "3"}, 1.0 / 12, nullptr, 0, 1e-9},
    BuiltinCase{"beta_halves_is_pi", "beta", {"0.5", "0.5"}, std::numbers::pi, nullptr, 0, 1e-9},
    // 1/50 exactly; the six-term logarithm of gamma once gave 0.01999999999997.
    BuiltinCase{"beta_1_50", "beta", {"1", "50"}, 0.02, nullptr, 0, 1e-16},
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

// Factorials above 32 were once exp(lnGamma(n + 1)), good to about ten
// digits. Each row: n! exactly (Python's math.factorial) rounded to a double,
// and gamma(n + 1), which must agree with it.
constexpr double kExactFactorials33To170[] = {
    8.683317618811886e+36,
    2.9523279903960416e+38,
    1.0333147966386145e+40,
    3.7199332678990125e+41,
    1.3763753091226346e+43,
    5.230226174666011e+44,
    2.0397882081197444e+46,
    8.159152832478977e+47,
    3.345252661316381e+49,
    1.40500611775288e+51,
    6.041526306337383e+52,
    2.658271574788449e+54,
    1.1962222086548019e+56,
    5.502622159812089e+57,
    2.5862324151116818e+59,
    1.2413915592536073e+61,
    6.082818640342675e+62,
    3.0414093201713376e+64,
    1.5511187532873822e+66,
    8.065817517094388e+67,
    4.2748832840600255e+69,
    2.308436973392414e+71,
    1.2696403353658276e+73,
    7.109985878048635e+74,
    4.0526919504877214e+76,
    2.3505613312828785e+78,
    1.3868311854568984e+80,
    8.32098711274139e+81,
    5.075802138772248e+83,
    3.146997326038794e+85,
    1.98260831540444e+87,
    1.2688693218588417e+89,
    8.247650592082472e+90,
    5.443449390774431e+92,
    3.647111091818868e+94,
    2.4800355424368305e+96,
    1.711224524281413e+98,
    1.1978571669969892e+100,
    8.504785885678623e+101,
    6.1234458376886085e+103,
    4.4701154615126844e+105,
    3.307885441519386e+107,
    2.48091408113954e+109,
    1.8854947016660504e+111,
    1.4518309202828587e+113,
    1.1324281178206297e+115,
    8.946182130782976e+116,
    7.156945704626381e+118,
    5.797126020747368e+120,
    4.753643337012842e+122,
    3.945523969720659e+124,
    3.314240134565353e+126,
    2.81710411438055e+128,
    2.4227095383672734e+130,
    2.107757298379528e+132,
    1.8548264225739844e+134,
    1.650795516090846e+136,
    1.4857159644817615e+138,
    1.352001527678403e+140,
    1.2438414054641308e+142,
    1.1567725070816416e+144,
    1.087366156656743e+146,
    1.032997848823906e+148,
    9.916779348709496e+149,
    9.619275968248212e+151,
    9.426890448883248e+153,
    9.332621544394415e+155,
    9.332621544394415e+157,
    9.42594775983836e+159,
    9.614466715035127e+161,
    9.90290071648618e+163,
    1.0299016745145628e+166,
    1.081396758240291e+168,
    1.1462805637347084e+170,
    1.226520203196138e+172,
    1.324641819451829e+174,
    1.4438595832024937e+176,
    1.588245541522743e+178,
    1.7629525510902446e+180,
    1.974506857221074e+182,
    2.2311927486598138e+184,
    2.5435597334721877e+186,
    2.925093693493016e+188,
    3.393108684451898e+190,
    3.969937160808721e+192,
    4.684525849754291e+194,
    5.574585761207606e+196,
    6.689502913449127e+198,
    8.094298525273444e+200,
    9.875044200833601e+202,
    1.214630436702533e+205,
    1.506141741511141e+207,
    1.882677176888926e+209,
    2.372173242880047e+211,
    3.0126600184576594e+213,
    3.856204823625804e+215,
    4.974504222477287e+217,
    6.466855489220474e+219,
    8.47158069087882e+221,
    1.1182486511960043e+224,
    1.4872707060906857e+226,
    1.9929427461615188e+228,
    2.6904727073180504e+230,
    3.659042881952549e+232,
    5.012888748274992e+234,
    6.917786472619489e+236,
    9.615723196941089e+238,
    1.3462012475717526e+241,
    1.898143759076171e+243,
    2.695364137888163e+245,
    3.854370717180073e+247,
    5.5502938327393044e+249,
    8.047926057471992e+251,
    1.1749972043909107e+254,
    1.727245890454639e+256,
    2.5563239178728654e+258,
    3.80892263763057e+260,
    5.713383956445855e+262,
    8.62720977423324e+264,
    1.3113358856834524e+267,
    2.0063439050956823e+269,
    3.0897696138473508e+271,
    4.789142901463394e+273,
    7.471062926282894e+275,
    1.1729568794264145e+278,
    1.853271869493735e+280,
    2.9467022724950384e+282,
    4.7147236359920616e+284,
    7.590705053947219e+286,
    1.2296942187394494e+289,
    2.0044015765453026e+291,
    3.287218585534296e+293,
    5.423910666131589e+295,
    9.003691705778438e+297,
    1.503616514864999e+300,
    2.5260757449731984e+302,
    4.269068009004705e+304,
    7.257415615307999e+306};

// Parameterised over n itself rather than a case struct, so the expected value is looked up in
// kExactFactorials33To170.
class FactorialAbove32 : public testing::TestWithParam<int> {};

TEST_P(FactorialAbove32, is_exact_to_double_precision_and_agrees_with_gamma) {
    // n runs from 33 to 170, set by the Range below.
    const int n = GetParam();
    // The table starts at 33!, so n - 33 maps n = 33 to its first row and n = 170 to its last;
    // adding or removing a row shifts every later expectation.
    const double exact = kExactFactorials33To170[n - 33];
    // A fresh FakeServices per n, so an error left by one parameter cannot leak into another.
    qxtest::FakeServices services;
    // The argument is passed as text, the way an expression would supply it, so std::to_string(n)
    // gives plain digits such as "33".
    const double fact = qxtest::callBuiltin(services, "fact", {std::to_string(n)});
    // Relative bound: for 33!, about 8.68e36, the allowed gap is 1e-14 × 8.68e36 ≈ 8.68e22,
    // roughly the last digit or two of a double.
    EXPECT_NEAR(fact, exact, 1e-14 * exact);
    // gamma(n + 1) equals n! for whole n, so this call must land on the same value the factorial
    // did.
    const double gamma = qxtest::callBuiltin(services, "gamma", {std::to_string(n + 1)});
    // Compared with fact, not with exact, using the same bound, so the two built-ins must agree
    // with each other as well as with the table.
    EXPECT_NEAR(fact, gamma, 1e-14 * exact);
    // Both calls share one services object, so an error from either one fails this check.
    EXPECT_EQ(services.error, "");
}

// Range excludes its end, so 171 is not tested; 171! overflows a double, as the fact_171_overflows
// row shows. The lambda names the tests fact_33 to fact_170, each unique as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, FactorialAbove32, testing::Range(33, 171),
                         [](const testing::TestParamInfo<int>& info) { return "fact_" + std::to_string(info.param); });

// beta against the exact B(p, q) at the doubles the texts read as (50-digit
// arithmetic), relative to its size however small it is: within 1e-14
// where gamma(p), gamma(q) and gamma(p + q) are all finite, within 1e-13
// beyond that, for arguments up to 1e300.
struct BetaCase {
    // Test name and printed form of the case; it must be unique and contain only letters, digits
    // and underscores.
    const char* label;
    // First argument, as text, so values like 1e300 or 0.00001 reach the built-in through its own
    // parsing.
    const char* p;
    // Second argument, also text.
    const char* q;
    // Exact B(p, q) rounded to a double; it can be negative, as in negative_p.
    double exact;
    // Multiplied by |exact| in the test, so it is a relative bound that keeps meaning for values
    // from 1e-300 up to 2e5.
    double relativeTolerance;
};

// gtest finds this overload by argument-dependent lookup and prints the label in failure messages
// instead of the struct's raw bytes.
void PrintTo(const BetaCase& c, std::ostream* os) { *os << c.label; }

// Fixture with no state; each BetaCase row below is one test.
class BetaFunction : public testing::TestWithParam<BetaCase> {};

// Fails on either a returned error or a value outside the relative bound.
TEST_P(BetaFunction, matches_the_exact_value_relatively) {
    const BetaCase& c = GetParam();
    // Fresh services per case, so the error check below sees only this call.
    qxtest::FakeServices services;
    const double value = qxtest::callBuiltin(services, "beta", {c.p, c.q});
    // An empty error text means the built-in reported nothing for this case.
    EXPECT_EQ(services.error, "");
    // fabs keeps the bound non-negative when exact is negative, as with -4.0 for (-0.5, 2); a
    // negative bound would make EXPECT_NEAR fail for any value.
    EXPECT_NEAR(value, c.exact, c.relativeTolerance * std::fabs(c.exact));
}

// For rows where gamma(p), gamma(q) and gamma(p + q) are all finite doubles.
constexpr double kWithinGamma = 1e-14;
// Ten times looser, for rows where at least one of those gammas overflows or the arguments reach
// 1e300.
constexpr double kBeyondGamma = 1e-13;

// Worked rows: B(2, 3) = 1!·2! / 4! = 2 / 24 = 1/12. B(0.5, 0.5) = gamma(0.5)² / gamma(1) = π.
// B(1, q) = 1/q, so (1, 50) gives 0.02 and (1, 1e300) gives 1e-300. For (170, 1) the sum 171 has
// gamma(171) = 170!, the largest finite factorial, and the result is 1/170 ≈ 0.00588. The lambda
// uses each label as the test name.
INSTANTIATE_TEST_SUITE_P(Table, BetaFunction, testing::Values(
    BetaCase{"one_and_fifty", "1", "50", 0.02, kWithinGamma},
    BetaCase{"two_and_three", "2", "3", 0.08333333333333333, kWithinGamma},
    BetaCase{"halves", "0.5", "0.5", 3.141592653589793, kWithinGamma},
    BetaCase{"small_fractions", "0.1", "0.2", 14.59937149276483, kWithinGamma},
    BetaCase{"near_the_pole_at_zero", "0.00001", "0.00001", 199999.9999671018, kWithinGamma},
    BetaCase{"thirty_and_forty", "30", "40", 1.0539424603796545e-21, kWithinGamma},
    BetaCase{"quarters", "7.25", "9.75", 1.1450585255058743e-05, kWithinGamma},
    BetaCase{"gammas_whose_product_passes_a_double", "85", "85", 2.57297087945072e-52, kWithinGamma},
    BetaCase{"hundred_and_seventy", "100", "70", 3.740912730581706e-51, kWithinGamma},
    BetaCase{"sum_at_the_last_finite_gamma", "170", "1", 0.0058823529411764705, kWithinGamma},
    BetaCase{"negative_p", "-0.5", "2", -4.0, kWithinGamma},
    BetaCase{"negative_q", "3.5", "-1.5", 7.853981633974483, kWithinGamma},
    BetaCase{"both_negative", "-2.5", "-0.25", -4.61283990373203, kWithinGamma},
    BetaCase{"gamma_of_the_sum_overflows", "200", "200", 9.713217247611181e-122, kBeyondGamma},
    BetaCase{"large_and_half", "1000", "0.5", 0.056056918840616005, kBeyondGamma},
    BetaCase{"five_hundred_and_three", "500", "3", 1.5904446087903873e-08, kBeyondGamma},
    BetaCase{"huge_and_small", "100000", "2.5", 4.203664593373854e-13, kBeyondGamma},
    // From a fault: lgamma(q) - lgamma(p + q) cancelled once q passed about
    // 1e5, giving 1 for beta(3, 1e20) and 22 % off for beta(0.5, 1e17).
    BetaCase{"three_and_1e20", "3", "1e20", 2e-60, kBeyondGamma},
    BetaCase{"large_first_and_tiny", "1e20", "1e-5", 99953.38196028623, kBeyondGamma},
    BetaCase{"half_and_1e17", "0.5", "1e17", 5.6049912163979284e-09, kBeyondGamma},
    BetaCase{"two_and_1e12", "2", "1e12", 9.99999999999e-25, kBeyondGamma},
    BetaCase{"tiny_and_2_2e55", "0.00367", "2.2e55", 170.33819681552947, kBeyondGamma},
    BetaCase{"two_and_1e8", "2", "1e8", 9.999999900000002e-17, kBeyondGamma},
    BetaCase{"ten_and_1e29", "10", "1e29", 3.628800000000003e-285, kBeyondGamma},
    BetaCase{"both_large_twenty_and_1e15", "20", "1e15", 1.2164510040880888e-283, kBeyondGamma},
    BetaCase{"one_and_1e300", "1", "1e300", 1e-300, kBeyondGamma},
    BetaCase{"tiny_and_1e300", "1e-5", "1e300", 99311.03160977554, kBeyondGamma},
    BetaCase{"half_and_1e300", "0.5", "1e300", 1.772453850905516e-150, kBeyondGamma},
    // All three gammas finite, but gamma(p + q) of the rounded sum was
    // 7.3e-14 off.
    BetaCase{"gammas_finite_sum_rounded", "67.939", "102.473", 6.687547094759753e-51, kWithinGamma}),
    [](const testing::TestParamInfo<BetaCase>& info) { return std::string(info.param.label); });

// Fixture for built-ins that take no argument and return a fixed value.
class Constants : public testing::TestWithParam<BuiltinCase> {};
// Run through the same expectCase as the other tables; the empty argument lists make each a
// constant lookup.
TEST_P(Constants, GivesValue) { qxtest::expectCase(GetParam()); }

// minreal is DBL_MIN, the smallest normal double, not the smallest subnormal one. The physical
// constants are compared with no allowance, so their values must match these digits exactly.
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

// Both spellings of the built-in must return the local sum that the services supply.
TEST(Total, SumsTheLocalVariables) {
    // No arguments are given, so the result can only come from the services object.
    qxtest::FakeServices services;
    // Preset value that both calls below must return unchanged.
    services.localSum = 6;
    EXPECT_EQ(qxtest::callBuiltin(services, "Total", {}), 6);
    // Same services and same expectation, so the two spellings behave as one built-in.
    EXPECT_EQ(qxtest::callBuiltin(services, "TotalLDV", {}), 6);
}

// The generator's whole range, 0 to 32767, maps into [x, y).
TEST(Rand, StaysWithinLowerAndBelowUpperBound) {
    // Random draws are preset in the order the three calls below are expected to use them.
    qxtest::FakeServices services;
    // The expectations fit x + (y - x)·r / 32768: 0 gives 1, 16384 gives 1 + 0.5 = 1.5, and 32767
    // gives about 1.99997.
    services.randoms = {0, 32767, 16384};
    // The lowest draw yields exactly the lower bound, so the range includes x.
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"1", "2"}), 1);
    // The highest draw must stay below y, so the range excludes its upper end.
    const double top = qxtest::callBuiltin(services, "rand", {"1", "2"});
    EXPECT_LT(top, 2);
    // A lower limit of 1.999 checks that the top draw still reaches near y rather than being
    // clipped well below it.
    EXPECT_GT(top, 1.999);
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"1", "2"}), 1.5);
    // None of the three calls may report an error.
    EXPECT_EQ(services.error, "");
}

// Covers reversed and equal bounds instead of a normal range.
TEST(Rand, UpperBelowLowerGivesZero) {
    // A single draw is preset, so these calls need at most one between them.
    qxtest::FakeServices services;
    services.randoms = {100};
    // Upper below lower gives 0 with no error check here.
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"2", "1"}), 0);
    // Equal bounds give that bound back.
    EXPECT_EQ(qxtest::callBuiltin(services, "rand", {"5", "5"}), 5);
}

// The bounds are one unit in the last place apart, where rounding the scaled draw could otherwise
// land exactly on y.
TEST(Rand, NeverReachesANearbyUpperBound) {
    qxtest::FakeServices services;
    // The largest draw pushes the result as close to the upper bound as it can get.
    services.randoms = {32767};
    // nextafter(1.0, 2.0) is the double just above 1, which is also the value the text
    // "1.0000000000000002" parses to.
    const double upper = std::nextafter(1.0, 2.0);
    // Strictly below that neighbour means the result stays below the upper bound.
    EXPECT_LT(qxtest::callBuiltin(services, "rand", {"1", "1.0000000000000002"}), upper);
}

// An argument that fails stops the handler: its error is the one reported.
TEST(ArgumentErrors, FirstErrorWinsAndHandlerGivesZero) {
    // mod is given a first argument that cannot be evaluated and a divisor of 0, which on its own
    // would raise mod's divide-by-zero error.
    qxtest::FakeServices services;
    // The handler returns 0 as soon as an argument fails.
    EXPECT_EQ(qxtest::callBuiltin(services, "mod", {"oops", "0"}), 0);
    // The failing argument's error is the one reported, not mod's own divide-by-zero error.
    EXPECT_EQ(services.error, "#I/O (illegal operation)");
    // Exactly one error is counted, so nothing after the failed argument adds a second one.
    EXPECT_EQ(services.errorCount, 1);
    // The second argument's text was never evaluated, which shows the handler stopped at the first
    // failure.
    EXPECT_EQ(services.evaluations.count("0"), 0u);
}

}  // namespace
