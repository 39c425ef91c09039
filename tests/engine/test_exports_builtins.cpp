// The built-ins as the program meets them: formulas evaluated through the
// exports in each angle unit, and the table exports behind the function
// menus, templates and tool tips.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "eval_harness.h"

namespace {

// Angle-unit codes passed as the second argument of the evaluation exports. Sin(180) in kDeg and
// Sin(200) in kGrad both name half a turn and expect 0.
constexpr int kRad = 0, kDeg = 1, kGrad = 2;

// One row: a formula, its angle unit, and either the expected value or, when error is set, the
// first reported error text and its severity. Expected is not checked for error rows.
struct FormulaCase {
    const char* label;
    const char* formula;
    int angleUnit;
    double expected;
    const char* error = nullptr;  // first error text, or none
    // Compared with the first error's severity and with the live status. The rows use 100 for hard
    // errors and 50 for the infinity and NaN reports.
    int severity = 0;
};

// gtest prints this instead of the struct's bytes, so a failing row names its formula.
std::ostream& operator<<(std::ostream& os, const FormulaCase& c) { return os << c.formula; }

class Formula : public testing::TestWithParam<FormulaCase> {};

TEST_P(Formula, GivesValueOrError) {
    const FormulaCase& c = GetParam();
    // The listener is installed and then emptied, so only this formula's errors are counted, not
    // those left by earlier tests.
    qxtest::listenForErrors();
    qxtest::errorsSeen().clear();
    const double value = QX_BIND(DLL_FC_EquationProcess)(c.formula, c.angleUnit);
    // For an error row only the first error is checked, and the returned value is ignored.
    if (c.error != nullptr) {
        ASSERT_FALSE(qxtest::errorsSeen().empty());
        EXPECT_EQ(qxtest::errorsSeen().front().text, c.error);
        EXPECT_EQ(qxtest::errorsSeen().front().severity, c.severity);
        return;
    }
    // The streamed message runs only when the expectation fails, which is only when the list is
    // not empty, so front() is never read on an empty list.
    EXPECT_TRUE(qxtest::errorsSeen().empty()) << qxtest::errorsSeen().front().text;
    // The tolerance is relative above magnitude 1 and absolute below it. For c, 299792458 gives
    // about 3e-4; for 0.5 it stays 1e-12.
    EXPECT_NEAR(value, c.expected, 1e-12 * std::fmax(1, std::fabs(c.expected)));
}

// The live evaluation shows the same outcome: the error text with its
// severity as the status, or a value whose status gives its sign.
TEST_P(Formula, ShowsTheSameOutcome) {
    const FormulaCase& c = GetParam();
    // The live path must report exactly once per formula, whether it gives a value or an error.
    const qxtest::Reported r = qxtest::evaluate(c.formula, c.angleUnit);
    EXPECT_EQ(r.calls, 1);
    if (c.error != nullptr) {
        EXPECT_EQ(r.text, c.error);
        EXPECT_EQ(r.status, c.severity);
        return;
    }
    EXPECT_FALSE(qxtest::isErrorText(r.text)) << r.text;
    // The status gives the sign: round(-2.5) gives -3 and so status -1, and 0 or any positive
    // value gives status 0.
    EXPECT_EQ(r.status, c.expected < 0 ? -1 : 0) << r.text;
}

// The mu and minreal rows divide by the expected magnitude so the comparison works near 1. A
// minreal that was clamped to zero or changed would no longer give 1.
INSTANTIATE_TEST_SUITE_P(Constants, Formula, testing::Values(
    FormulaCase{"pi", "pi", kRad, std::numbers::pi},
    FormulaCase{"e_times_two", "e*2", kRad, 2 * std::numbers::e},
    FormulaCase{"speed_of_light", "c", kRad, 299792458},
    FormulaCase{"atomic_mass", "mu/1e-27", kRad, 1.66053886},
    FormulaCase{"minreal_not_clamped", "minreal/2.2250738585072014e-308", kRad, 1},
    FormulaCase{"total_of_locals", "a=1; b=2; Total", kRad, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// round(-2.5) is -3 (half away from zero) and floor(-2.5) is -3, but trunc(-2.5) is -2, although
// floor is listed as trunc's alias. mod is floored: -7 = -3*3 + 2 gives 2. A divisor below one
// fails as zero, as does divround's 0.3. hex(FF) reads as an all-ones pattern, -1, while a leading
// zero makes 0FF 255, and +1 gives 256.
INSTANTIATE_TEST_SUITE_P(Limits, Formula, testing::Values(
    FormulaCase{"round_half_away", "round(-2.5)", kRad, -3},
    FormulaCase{"floor_floors", "floor(-2.5)", kRad, -3},
    FormulaCase{"trunc_truncates", "trunc(-2.5)", kRad, -2},
    FormulaCase{"trunc_without_brackets", "trunc 2.7 + 1", kRad, 3},
    FormulaCase{"mod_floored", "mod(-7, 3)", kRad, 2},
    FormulaCase{"mod_zero", "mod(5, 0)", kRad, 0, "#M/Z (mod divide zero)", 100},
    FormulaCase{"mod_mixed_below_one", "mod(-7, 0.5)", kRad, 0, "#M/Z (mod divide zero)", 100},
    FormulaCase{"divround_zero_after_rounding", "divround(5, 0.3)", kRad, 0, "#D/I (divround infinity)", 100},
    FormulaCase{"hex_all_ones", "hex(FF)", kRad, -1},
    FormulaCase{"hex_with_leading_zero", "hex(0FF) + 1", kRad, 256},
    FormulaCase{"hex_operator_inside", "hex(FF+1)", kRad, 0, "#N/H (not hex)", 100},
    FormulaCase{"bin", "bin(01010)", kRad, 10},
    FormulaCase{"roman", "Roman(MCMXCIV)", kRad, 1994},
    FormulaCase{"max_of_expressions", "max(1, 2*3, 4)", kRad, 6}),
    [](const auto& info) { return std::string(info.param.label); });

// exp(40) is reported as positive infinity with severity 50, while exp(-20), about 2e-9, is set to
// 0 with no error. comb(200, 2) = 200*199/2 = 19900. Fib(1e9) is reported as infinity at once
// rather than computed. logn(8, 2) = 3 shows the value comes first and the base second.
INSTANTIATE_TEST_SUITE_P(Arithmetic, Formula, testing::Values(
    FormulaCase{"sqrt_without_brackets", "sqrt 16", kRad, 4},
    FormulaCase{"sqrt_negative", "sqrt(-4)", kRad, 0, "#N/Q square root argument < 0", 100},
    FormulaCase{"cubert_negative", "cubert(-8)", kRad, -2},
    FormulaCase{"root_odd_negative", "root(-8, 3)", kRad, -2},
    FormulaCase{"exp_clamped_to_infinity", "exp(40)", kRad, 0, "#P/I (Positive infinity)", 50},
    FormulaCase{"exp_tiny_clamped_to_zero", "exp(-20)", kRad, 0},
    FormulaCase{"ln_negative_is_no_number", "ln(-1)", kRad, 0, "#N/S (Signaling NaN)", 50},
    FormulaCase{"fact", "fact(5)", kRad, 120},
    FormulaCase{"fact_negative", "fact(-1)", kRad, 0, "#N/F negative number for factorial", 100},
    FormulaCase{"comb_large_n", "comb(200, 2)", kRad, 19900},
    FormulaCase{"gamma", "gamma(5)", kRad, 24},
    FormulaCase{"fibonacci", "Fib(10)", kRad, 55},
    FormulaCase{"fibonacci_huge_at_once", "Fib(1e9)", kRad, 0, "#P/I (Positive infinity)", 50},
    FormulaCase{"gcd_with_zero", "GCD(0, 12)", kRad, 12},
    FormulaCase{"lcm", "LCM(4, 6)", kRad, 12},
    FormulaCase{"logn", "logn(8, 2)", kRad, 3}),
    [](const auto& info) { return std::string(info.param.label); });

// sin(1e-7) is really about 1e-7, far outside the 1e-12 tolerance, so expecting 0 shows small
// results are set to zero. ASin(1e-7) in degrees would be about 5.7e-6 if converted first.
// RadToDeg gives 180 whatever the unit. Lat(51 30 0 S) = -(51 + 30/60) = -51.5, and Long(2 21 E) =
// 2 + 21/60 = 2.35.
INSTANTIATE_TEST_SUITE_P(Trigonometric, Formula, testing::Values(
    FormulaCase{"sin_30_degrees", "sin 30", kDeg, 0.5},
    FormulaCase{"sin_180_degrees_flushed", "Sin(180)", kDeg, 0},
    FormulaCase{"sin_200_grads_flushed", "Sin(200)", kGrad, 0},
    FormulaCase{"sin_tiny_radians_clamped", "sin(0.0000001)", kRad, 0},
    FormulaCase{"tan_90_degrees", "Tan(90)", kDeg, 0, "#D/I (tan infinity)", 100},
    FormulaCase{"cotan_90_degrees", "Cotan(90)", kDeg, 0},
    FormulaCase{"asin_degrees", "ASin(0.5)", kDeg, 30},
    FormulaCase{"asin_grads", "ArcSin(1)", kGrad, 100},
    FormulaCase{"asin_tiny_clamped_before_conversion", "ASin(1e-7)", kDeg, 0},
    FormulaCase{"asec_degrees", "ASec(2)", kDeg, 60},
    FormulaCase{"acsc_alias", "ArcCsc(2)", kDeg, 30},
    FormulaCase{"atan2_degrees", "ATan2(1, 1)", kDeg, 45},
    FormulaCase{"rad_to_deg_takes_no_unit", "RadToDeg(pi)", kDeg, 180},
    FormulaCase{"sexa_negative", "SexaToDeg(-10, 30)", kDeg, -10.5},
    FormulaCase{"latitude_south", "Lat(51 30 0 S)", kRad, -51.5},
    FormulaCase{"longitude_east", "Long(2 21 E)", kRad, 2.35},
    // A lone seconds mark is part of the argument, not the start of a comment.
    FormulaCase{"latitude_with_seconds_mark", "Lat(51\xB0" "30'15\"N)", kRad, 51.50416666666667},
    FormulaCase{"distance_quarter_circle", "LatLongDist(0, 0, 0, 90)", kRad, 10007.543398010286},
    FormulaCase{"bearing_east_degrees", "LatLongBearing(0, 0, 0, 10)", kDeg, 90}),
    [](const auto& info) { return std::string(info.param.label); });

// Sinh, and ASinh on its result, follow the angle unit, but Coth(1) in degrees is still the plain
// coth(1) = 1.3130. ACoth(0.5) lies inside (-1, 1) and gives NaN. ACosh(0.5) fails through its
// square root.
INSTANTIATE_TEST_SUITE_P(Hyperbolic, Formula, testing::Values(
    FormulaCase{"sinh_radians", "Sinh(1)", kRad, 1.1752011936438014},
    // The basic three take the angle unit: sinh of 90 degrees is sinh(pi/2).
    FormulaCase{"sinh_degrees", "Sinh(90)", kDeg, 2.3012989023072947},
    FormulaCase{"asinh_degrees", "ASinh(1)", kDeg, 0.881373587019543 * 180 / std::numbers::pi},
    FormulaCase{"coth_raw_value", "Coth(1)", kDeg, 1.3130352854993312},
    FormulaCase{"acoth_two", "ACoth(2)", kRad, 0.5493061443340549},
    FormulaCase{"acoth_inside_unit_interval", "ACoth(0.5)", kRad, 0, "#N/S (Signaling NaN)", 50},
    FormulaCase{"acosh_below_one", "ACosh(0.5)", kRad, 0, "#N/Q square root argument < 0", 100}),
    [](const auto& info) { return std::string(info.param.label); });

// An even median averages the two middle items: 2 and 3 give 2.5. StDev needs two items but StDevn
// takes one and gives 0. gmean(2, 8) = sqrt(16) = 4. pv at zero interest is 100*10 = 1000. pmt
// gives 1000*0.05/(1 - 1.05^-10) = 129.50. iif leaves the branch it does not take unevaluated, so
// 1/0 raises nothing.
INSTANTIATE_TEST_SUITE_P(Lists, Formula, testing::Values(
    FormulaCase{"median_odd", "median(3, 1, 2)", kRad, 2},
    FormulaCase{"median_even", "median(4, 1, 3, 2)", kRad, 2.5},
    FormulaCase{"stdev_one_argument", "StDev(5)", kRad, 0, "#A/E (not enough args)", 100},
    FormulaCase{"stdevn_one_argument", "StDevn(5)", kRad, 0},
    FormulaCase{"gmean", "gmean(2, 8)", kRad, 4},
    FormulaCase{"sum_with_local", "a=2; sum(a, a*3)", kRad, 8},
    FormulaCase{"pv_zero_interest", "pv(100, 0, 10)", kRad, 1000},
    FormulaCase{"pmt", "pmt(0.05, 10, 1000)", kRad, 129.5045749654566},
    FormulaCase{"iif_lazy", "iif(0, 1/0, 5)", kRad, 5},
    FormulaCase{"iif_nested", "iif(2>1, iif(0, 1, 2), 3)", kRad, 2},
    // A NaN consumed by the handler as its condition is still reported.
    FormulaCase{"iif_nan_condition", "iif(root(-16, 4), 1, 2)", kRad, 0, "#N/S (Signaling NaN)", 50}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(Other, Formula, testing::Values(
    FormulaCase{"series_squares", "series(x^2, x, +, 1, 3, 1)", kRad, 14},
    FormulaCase{"series_negative_points", "series(x^2, x, +, -1, 1, 1)", kRad, 2},
    FormulaCase{"series_reaches_end", "series(x, x, +, 0, 0.3, 0.1)", kRad, 0.6},
    FormulaCase{"series_sees_locals", "k=10; series(x*k, x, +, 1, 2, 1)", kRad, 30},
    FormulaCase{"series_1000_terms", "series(x, x, +, 1, 1000, 1)", kRad, 500500},
    FormulaCase{"series_1001_terms", "series(x, x, +, 1, 1001, 1)", kRad, 0, "#M/I (max iteration 1000)", 100},
    FormulaCase{"series_step_zero", "series(x, x, +, 1, 3, 0)", kRad, 0, "#S/Z (step zero)", 100},
    FormulaCase{"mpp", "MPP(39)", kRad, 3},
    FormulaCase{"mpdr", "MPDR(39)", kRad, 4},
    FormulaCase{"isprime", "IsPrime(97)", kRad, 1},
    FormulaCase{"nextprime", "NextPrime(13)", kRad, 17},
    FormulaCase{"prime_too_big", "IsPrime(1e16)", kRad, 0, "#P/N prime test argument too big", 100},
    FormulaCase{"bessel_jn", "Bessel_jn(2, 1)", kRad, 0.1149034849319005},
    FormulaCase{"asc", "Asc(\"A\")", kRad, 65},
    FormulaCase{"asc_list_separator_inside_quotes", "Asc(\"a,b\", 2)", kRad, 44},
    FormulaCase{"crc32", "CRC32(\"abc\")", kRad, 3395655888.0}),
    [](const auto& info) { return std::string(info.param.label); });

// With "," as the decimal character "." separates arguments.
TEST(Locale, SeriesWithDecimalComma) {
    // The first two arguments set the decimal character to ',' and the argument separator to '.'.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    // The same series as series_reaches_end, 0 to 0.3 by 0.1 giving 0.6, written with the swapped
    // characters.
    EXPECT_NEAR(QX_BIND(DLL_FC_EquationProcess)("series(x. x. +. 0. 0,3. 0,1)", kRad), 0.6, 1e-12);
    // x^2 at -0.5, 0 and 0.5 gives 0.25 + 0 + 0.25 = 0.5, so a leading minus with a decimal comma
    // also reads correctly.
    EXPECT_NEAR(QX_BIND(DLL_FC_EquationProcess)("series(x^2. x. +. -0,5. 0,5. 0,5)", kRad), 0.5, 1e-12);
}

// A list function's argument that names a user variable stands for the
// items of its formula.
TEST(ListArguments, VariableHoldingAListSuppliesItsItems) {
    qxtest::TempDir dir;
    // Init opens a new file in a temporary folder, and a null return means it succeeded. The user
    // record below needs this.
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir.file("lists.QXC").c_str()), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("v", "1, 2, 3", "", 4, 0, 0, 0), nullptr);
    // v expands to its three items: count 3, sum with 4 is 1+2+3+4 = 10, and the median is 2.
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("count(v)", kRad), 3);
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("sum(v, 4)", kRad), 10);
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("median(v)", kRad), 2);
    // Term closes the engine opened by Init, so later tests do not see v.
    QX_BIND(DLL_FC_Term)();
}

// A billion terms would take minutes: the evaluation's work budget ends it.
TEST(Series, NestedSeriesEndWithinTheWorkBudget) {
    qxtest::listenForErrors();
    qxtest::errorsSeen().clear();
    // Each series is within the 1000-term limit, but together they reach 1000^3 = 1e9 terms, so
    // only the work limit can stop it.
    QX_BIND(DLL_FC_EquationProcess)(
        "series(series(series(x*y*z, z, +, 1, 1000, 1), y, +, 1, 1000, 1), x, +, 1, 1000, 1)", kRad);
    ASSERT_FALSE(qxtest::errorsSeen().empty());
    EXPECT_EQ(qxtest::errorsSeen().front().text, "#W/L (work limit)");
}

TEST(TextBuiltins, LengthFollowsTheDisplayedText) {
    // len counts the characters of the displayed number: "1234.5" has 6.
    const qxtest::Reported r = qxtest::evaluate("len(1234.5)", kRad, nullptr, 1, 0);
    EXPECT_EQ(qxtest::asNumber(r.text), 6) << r.text;
}

// Groups are numbered from 1 to 9, and 0, 10 and -1 give null.
TEST(TableExports, GroupNamesByNumber) {
    const char* expected[] = {"Constants",   "Limits",    "Arithmetic",  "Trigonometric", "Hyperbolic",
                              "Statistical", "Financial", "Conditional", "Other"};
    for (int n = 1; n <= 9; ++n) EXPECT_STREQ(QX_BIND(DLL_FC_BISAGetFnTypeNth)(n), expected[n - 1]);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAGetFnTypeNth)(0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAGetFnTypeNth)(10), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAGetFnTypeNth)(-1), nullptr);
}

// Lower-case "sin" resolves to "Sin", and the alias "floor" to its entry "trunc". An unknown name
// and a null pointer both give null.
TEST(TableExports, ProperNameOfANameOrAlias) {
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncChkExist)("sin"), "Sin");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncChkExist)("ArcCos"), "ACos");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncChkExist)("floor"), "trunc");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncChkExist)("sine"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncChkExist)(nullptr), nullptr);
}

// The template includes its brackets, a constant has an empty template, and an unknown name gives
// null. PCount gives 0 for both pi and an unknown name, so it cannot tell them apart. An alias
// ("square") gets its entry's description. A plain built-in has no unit text.
TEST(TableExports, TemplateCountAndDescription) {
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncFnArgs)("Bessel_jn"), "(n,x)");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncFnArgs)("sqr"), "(x)");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncFnArgs)("pi"), "");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncFnArgs)("nothing"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncPCount)("LCM"), 2);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncPCount)("mid"), 2);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncPCount)("pi"), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncPCount)("nothing"), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncPCount)(nullptr), 0);
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncDesc)("square"), "x\xB2, x^2");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncDesc)("log10"), "common  log x base 10");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncDesc)("nothing"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncDesc)(nullptr), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_BISAConvUnitsDesc)("sin"), nullptr);
}

// Each export keeps its own text: one answer survives the others' calls.
TEST(TableExports, EachAnswerStaysValidBesideTheOthers) {
    // All four pointers are read only after every call, including a PCount call in between, so one
    // export's result buffer must survive calls to the others. The alias "fact" resolves to
    // "factorial".
    const char* name = QX_BIND(DLL_FC_BISAFuncChkExist)("fact");
    const char* args = QX_BIND(DLL_FC_BISAFuncFnArgs)("fact");
    const char* description = QX_BIND(DLL_FC_BISAFuncDesc)("fact");
    const char* group = QX_BIND(DLL_FC_BISAGetFnTypeNth)(3);
    QX_BIND(DLL_FC_BISAFuncPCount)("mid");
    EXPECT_STREQ(name, "factorial");
    EXPECT_STREQ(args, "(n)");
    EXPECT_STREQ(description, "factorial: n!: 1 * 2 * .. * n");
    EXPECT_STREQ(group, "Arithmetic");
}

// Every group's names and aliases in menu order, as the function menus list
// them (kinds 2 and 6 give the names, kind 4 the aliases).
struct GroupListing {
    // Entries are in menu order, so entry i is expected at index i+1 of the 1-based export.
    const char* group;
    std::vector<std::pair<const char*, const char*>> entries;  // name, alias or none
};

// Per group this gives 18, 17, 21, 25, 12, 10, 4, 1 and 20 entries, 128 in all.
const GroupListing kListings[] = {
    {"Constants",
     {{"c", nullptr}, {"Catalan", nullptr}, {"Coulomb", nullptr}, {"e", nullptr}, {"EGC", nullptr},
      {"Faraday", nullptr}, {"gc", nullptr}, {"h", nullptr}, {"maxreal", nullptr}, {"minreal", nullptr},
      {"mu", nullptr}, {"pi", nullptr}, {"phi", nullptr}, {"REarth", nullptr}, {"MEarth", nullptr},
      {"RSun", nullptr}, {"MSun", nullptr}, {"UGC", nullptr}}},
    {"Limits",
     {{"abs", nullptr}, {"round", nullptr}, {"trunc", "floor"}, {"frac", "real"}, {"ceil", nullptr},
      {"ceilsign", nullptr}, {"sign", nullptr}, {"sgn", nullptr}, {"mod", nullptr}, {"div", nullptr},
      {"divround", nullptr}, {"min", nullptr}, {"max", nullptr}, {"bin", nullptr}, {"oct", nullptr},
      {"hex", nullptr}, {"Roman", nullptr}}},
    {"Arithmetic",
     {{"pow", nullptr}, {"powneg", nullptr}, {"rand", nullptr}, {"sqr", "square"},
      {"sqrt", "SquareRoot"}, {"cubert", "CubeRoot"}, {"root", "RootNth"}, {"exp", "exponential"},
      {"ln", "log"}, {"log10", nullptr}, {"logn", nullptr}, {"GCD", nullptr}, {"LCM", nullptr},
      {"reciprocal", "inverse"}, {"factorial", "fact"}, {"permutation", "perm"}, {"combination", "comb"},
      {"beta", nullptr}, {"gamma", nullptr}, {"Fibonacci", "Fib"}, {"Total", "TotalLDV"}}},
    {"Trigonometric",
     {{"Sin", nullptr}, {"Cos", nullptr}, {"Tan", nullptr}, {"ASin", "ArcSin"}, {"ACos", "ArcCos"},
      {"ATan", "ArcTan"}, {"Secant", "Sec"}, {"Cosec", "Csc"}, {"Cotan", "Cot"}, {"ASec", "ArcSec"},
      {"ACsc", "ArcCsc"}, {"ACot", "ArcCot"}, {"ATan2", "arctan2"}, {"RadToDeg", "Rad2Deg"},
      {"DegToRad", "Deg2Rad"}, {"GradToDeg", "Grad2Deg"}, {"DegToGrad", "Deg2Grad"},
      {"GradToRad", "Grad2Rad"}, {"RadToGrad", "Rad2Grad"}, {"SexaToDeg", "Sexa2Deg"},
      {"SexaToRad", "Sexa2Rad"}, {"Latitude", "Lat"}, {"Longitude", "Long"}, {"LatLongDist", nullptr},
      {"LatLongBearing", nullptr}}},
    {"Hyperbolic",
     {{"Sinh", nullptr}, {"Cosh", nullptr}, {"Tanh", nullptr}, {"ASinh", "ArcSinh"},
      {"ACosh", "ArcCosh"}, {"ATanh", "ArcTanh"}, {"Sech", nullptr}, {"Csch", nullptr},
      {"Coth", nullptr}, {"ASech", "ArcSech"}, {"ACsch", "ArcCsch"}, {"ACoth", "ArcCoth"}}},
    {"Statistical",
     {{"sum", nullptr}, {"sumsq", nullptr}, {"product", "prod"}, {"count", nullptr}, {"mean", nullptr},
      {"gmean", nullptr}, {"hmean", nullptr}, {"median", nullptr}, {"StDev", nullptr},
      {"StDevn", nullptr}}},
    {"Financial",
     {{"pv", nullptr}, {"fv", nullptr}, {"np", nullptr}, {"pmt", nullptr}}},
    {"Conditional",
     {{"iif", nullptr}}},
    {"Other",
     {{"MultiplicativeDigitalRoot", "MPDR"}, {"MultiplicativePersistence", "MPP"}, {"series", nullptr},
      {"Humidex", nullptr}, {"Windchill", nullptr}, {"IsPrime", nullptr}, {"NextPrime", nullptr},
      {"PrevPrime", nullptr}, {"Bessel_j0", nullptr}, {"Bessel_j1", nullptr}, {"Bessel_jn", nullptr},
      {"Bessel_y0", nullptr}, {"Bessel_y1", nullptr}, {"Bessel_yn", nullptr}, {"len", nullptr},
      {"left", nullptr}, {"mid", nullptr}, {"right", nullptr}, {"Asc", "Ascii"}, {"CRC32", nullptr}}},
};

TEST(TableExports, EveryGroupListsItsNamesAndAliases) {
    auto count = QX_BIND(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_BIND(DLL_FC_BISAFuncTypeNth);
    int total = 0;
    for (const GroupListing& g : kListings) {
        SCOPED_TRACE(g.group);
        const int n = static_cast<int>(g.entries.size());
        // Kinds 2, 4 and 6 each count one slot per entry, even where kind 4 gives no alias.
        for (int kind : {2, 4, 6}) EXPECT_EQ(count(kind, g.group), n);
        for (int i = 1; i <= n; ++i) {
            const auto& [name, alias] = g.entries[static_cast<size_t>(i) - 1];
            EXPECT_STREQ(nth(2, g.group, i), name);
            EXPECT_STREQ(nth(6, g.group, i), name);
            if (alias == nullptr) {
                EXPECT_EQ(nth(4, g.group, i), nullptr) << name;
            } else {
                EXPECT_STREQ(nth(4, g.group, i), alias);
            }
        }
        // Indexes are 1-based: 0 and n+1 both give null.
        EXPECT_EQ(nth(2, g.group, n + 1), nullptr);
        EXPECT_EQ(nth(2, g.group, 0), nullptr);
        total += n;
    }
    EXPECT_EQ(total, 128);
    // "constants" finds no group, so group names match case exactly, unlike built-in names in
    // ChkExist.
    EXPECT_EQ(count(2, "constants"), 0);
    EXPECT_EQ(count(2, nullptr), 0);
    EXPECT_EQ(nth(2, "Nothing", 1), nullptr);
}

// A conversion table answers with its own texts, its description followed
// by its unit count.
TEST(TableExports, ConversionTableTexts) {
    // Kind 3 with no group lists the conversion tables, and the first is used.
    ASSERT_GT(QX_BIND(DLL_FC_BISAFuncTypeCnt)(3, nullptr), 0) << "the engine lists no conversion tables";
    const std::string table = QX_BIND(DLL_FC_BISAFuncTypeNth)(3, nullptr, 1);
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncChkExist)(table.c_str()), table.c_str());
    const char* units = QX_BIND(DLL_FC_BISAConvUnitsDesc)(table.c_str());
    ASSERT_NE(units, nullptr);
    const std::string description = QX_BIND(DLL_FC_BISAFuncDesc)(table.c_str());
    // The description starts with at most the first 200 characters of the unit text, then " (",
    // and ends with ")".
    const std::string prefix = std::string(units).substr(0, 200) + " (";
    EXPECT_EQ(description.substr(0, prefix.size()), prefix);
    EXPECT_EQ(description.back(), ')');
}

}  // namespace

namespace {

// Descriptions that once contradicted the entries: ACoth's said tangent and
// -1 < x < 1, floor's "cut(floor)", beta's (p+q+1)!.
struct DescriptionCase {
    const char* name;
    const char* description;
    const char* formula;
    double value;
};

// gtest prints only the name for a failing row.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class DescriptionSaysWhatTheEntryComputes : public testing::TestWithParam<DescriptionCase> {};

// Each row checks the description text and a value computed by the same entry.
TEST_P(DescriptionSaysWhatTheEntryComputes, as_the_value_shows) {
    const DescriptionCase& c = GetParam();
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncDesc)(c.name), c.description);
    EXPECT_NEAR(QX_BIND(DLL_FC_EquationProcess)(c.formula, kRad), c.value, 1e-9);
}

// ACoth(2) = ln(3/1)/2 = 0.5493, and ArcCoth(-3) = ln(-2/-4)/2 = -0.3466. trunc and floor share
// one description but give -2 and -3. beta(2, 3) = 1!*2!/4! = 2/24 = 1/12.
INSTANTIATE_TEST_SUITE_P(Corrected, DescriptionSaysWhatTheEntryComputes, testing::Values(
    DescriptionCase{"ACoth", "Inverse hyperbolic cotangent(x) : log((x+1)/(x-1))/2 where |x| > 1", "ACoth(2)",
                    0.5493061443340549},
    DescriptionCase{"ArcCoth", "Inverse hyperbolic cotangent(x) : log((x+1)/(x-1))/2 where |x| > 1", "ArcCoth(-3)",
                    -0.34657359027997264},
    DescriptionCase{"trunc", "cut the units part of x (floor: round down)", "trunc(-2.5)", -2},
    DescriptionCase{"floor", "cut the units part of x (floor: round down)", "floor(-2.5)", -3},
    DescriptionCase{"beta", "beta function: (p-1)!*(q-1)!/(p+q-1)!", "beta(2,3)", 1.0 / 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltinDescriptions, a_user_record_describes_itself_by_its_current_display_text) {
    qxtest::TempDir dir;
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir.file("d.QXC").c_str()), nullptr);
    // A value record and a function record. The function is then looked up by its name without the
    // parameter list.
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("rate", "1/4", "", 2, 0, 0, 0), nullptr);
    ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("half(x)", "x/2", "", 2, 0, 0, 0), nullptr);
    // The value record is described by its evaluated text, 1/4 shown as "0.25". The function
    // record is described by the error text it displays.
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncDesc)("rate"), "0.25");
    EXPECT_STREQ(QX_BIND(DLL_FC_BISAFuncDesc)("half"), "#U/F (user-defined function)");
    EXPECT_EQ(QX_BIND(DLL_FC_BISAFuncDesc)("nothing"), nullptr);
}

}  // namespace
