// Trigonometric, hyperbolic and geographic built-ins. Value handlers take
// radians here (the evaluator converts angle units for them); handlers
// whose result is an angle give it in the current unit themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "builtins_cases.h"

using qxtest::BuiltinCase;
using qxtest::kInf;

namespace {

// This is the expected value where an argument lies outside a function's domain and the handler
// returns NaN with no error text, as with ASech(2) and ACoth(0.5).
const double kNaN = std::nan("");
constexpr int kDeg = QX_ANGLE_DEGREES;
constexpr int kGrad = QX_ANGLE_GRADS;
// These are the shortest decimal texts of the doubles nearest pi/2 and pi. Those doubles are not
// exact, so tan and secant at kHalfPi come out huge but finite, and sin at kPiText is about
// 1.2e-16. The expected #D/I errors show that the handlers treat such near-poles as poles, while
// Cot at kHalfPi still gives 0.
const std::string kHalfPi = "1.5707963267948966";
const std::string kPiText = "3.141592653589793";

class Trigonometric : public testing::TestWithParam<BuiltinCase> {};
// Each case goes through qxtest::expectCase, which calls the named built-in with the argument
// texts and the case's angle unit, then checks either the value or the error text.
TEST_P(Trigonometric, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Worked examples: arcsec 2 is pi/3, which is 60 degrees or 60*400/360 = 200/3 grads.
// SexaToDeg(10,30,36) = 10 + 30/60 + 36/3600 = 10.51. The fourth part is in units of 1/216000
// degree, so (1,0,0,216000) gives 2. The ATan2 cases show that the first argument acts as x and
// the second as y: (1, 1.732...) gives 60 degrees and (-1, 0) gives 180.
INSTANTIATE_TEST_SUITE_P(Table, Trigonometric, testing::Values(
    BuiltinCase{"sin_sixth_pi", "Sin", {"0.5235987755982988"}, 0.5},
    BuiltinCase{"sin_any_case", "SIN", {kHalfPi}, 1},
    BuiltinCase{"cos_third_pi", "Cos", {"1.0471975511965976"}, 0.5},
    BuiltinCase{"tan_quarter_pi", "Tan", {"0.7853981633974483"}, 1},
    BuiltinCase{"tan_right_angle", "Tan", {kHalfPi}, 0, "#D/I (tan infinity)"},
    BuiltinCase{"asin_half", "ASin", {"0.5"}, std::numbers::pi / 6},
    BuiltinCase{"acos_alias", "ArcCos", {"0"}, std::numbers::pi / 2},
    BuiltinCase{"atan_one", "ArcTan", {"1"}, std::numbers::pi / 4},
    BuiltinCase{"secant_third_pi", "Secant", {"1.0471975511965976"}, 2},
    BuiltinCase{"secant_right_angle", "Sec", {kHalfPi}, 0, "#D/I (secant infinity)"},
    BuiltinCase{"cosec_sixth_pi", "Cosec", {"0.5235987755982988"}, 2},
    BuiltinCase{"cosec_pi_flushed", "Csc", {kPiText}, 0, "#D/I (cosec infinity)"},
    BuiltinCase{"cotan_quarter_pi", "Cotan", {"0.7853981633974483"}, 1},
    // cot 90 deg is 0; it once went through tan and raised "tan infinity".
    BuiltinCase{"cotan_right_angle_is_zero", "Cot", {kHalfPi}, 0},
    BuiltinCase{"cotan_zero", "Cotan", {"0"}, 0, "#D/I (cotan infinity)"},
    BuiltinCase{"asec_two_degrees", "ASec", {"2"}, 60, nullptr, kDeg},
    BuiltinCase{"asec_two_grads", "ArcSec", {"2"}, 200.0 / 3, nullptr, kGrad},
    BuiltinCase{"asec_two_radians", "ASec", {"2"}, std::numbers::pi / 3},
    BuiltinCase{"acsc_two_degrees", "ArcCsc", {"2"}, 30, nullptr, kDeg},
    BuiltinCase{"acot_one_degrees", "ACot", {"1"}, 45, nullptr, kDeg},
    BuiltinCase{"acot_zero_is_right_angle", "ArcCot", {"0"}, 90, nullptr, kDeg},
    BuiltinCase{"atan2_first_quadrant", "ATan2", {"1", "1"}, 45, nullptr, kDeg},
    BuiltinCase{"atan2_is_arctangent_of_y_over_x", "ATan2", {"1", "0"}, 0, nullptr, kDeg},
    BuiltinCase{"atan2_on_y_axis", "arctan2", {"0", "1"}, 90, nullptr, kDeg},
    BuiltinCase{"atan2_negative_x_axis", "ATan2", {"-1", "0"}, 180, nullptr, kDeg},
    BuiltinCase{"atan2_point_1_sqrt3", "ATan2", {"1", "1.7320508075688772"}, 60, nullptr, kDeg},
    BuiltinCase{"rad_to_deg", "RadToDeg", {kPiText}, 180},
    BuiltinCase{"deg_to_rad", "Deg2Rad", {"180"}, std::numbers::pi},
    BuiltinCase{"grad_to_deg", "GradToDeg", {"100"}, 90},
    BuiltinCase{"deg_to_grad", "DegToGrad", {"90"}, 100},
    BuiltinCase{"grad_to_rad", "GradToRad", {"200"}, std::numbers::pi},
    BuiltinCase{"rad_to_grad", "Rad2Grad", {kPiText}, 200},
    BuiltinCase{"sexa_to_deg", "SexaToDeg", {"10", "30", "36"}, 10.51},
    BuiltinCase{"sexa_fourth_part", "SexaToDeg", {"1", "0", "0", "216000"}, 2},
    // The sign of the degrees applies to the whole angle.
    BuiltinCase{"sexa_negative_degrees", "Sexa2Deg", {"-10", "30"}, -10.5},
    BuiltinCase{"sexa_to_rad", "SexaToRad", {"180"}, std::numbers::pi},
    BuiltinCase{"sexa_to_rad_minutes", "Sexa2Rad", {"57", "17", "44.80624709636"}, 1, nullptr, 0, 1e-12}),
    qxtest::caseName);

// Latitude and Longitude read one text of degrees, minutes, seconds and an optional letter. For
// example, "51 30 0 S" gives -(51 + 30/60) = -51.5 and "2 21 E" gives 2 + 21/60 = 2.35. A decimal
// point, a stray character, a missing number, or text after the letter all give #L/L. Longitude
// refuses N with its own message.
class Geographic : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Geographic, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Distances are in kilometres on a sphere: the antipodes case is pi * 6371 = 20015.09. Bearings
// are signed, so due west is -90 rather than 270, and due south in grads is 200.
INSTANTIATE_TEST_SUITE_P(Table, Geographic, testing::Values(
    BuiltinCase{"latitude_blanks_south", "Latitude", {"51 30 0 S"}, -51.5},
    BuiltinCase{"latitude_marks_north", "Lat", {"51\xB0" "30'15\"N"}, 51 + 30 / 60.0 + 15 / 3600.0},
    BuiltinCase{"latitude_degrees_only", "Lat", {"45"}, 45},
    BuiltinCase{"latitude_lower_case_south", "Lat", {"12 s"}, -12},
    BuiltinCase{"latitude_fourth_part", "Lat", {"1 0 0 216000"}, 2},
    BuiltinCase{"latitude_letter_after_digits", "Lat", {"33S"}, -33},
    BuiltinCase{"latitude_decimal_point", "Lat", {"51.5"}, 0, "#L/L (lat/long format bad)"},
    BuiltinCase{"latitude_stray_character", "Lat", {"51x"}, 0, "#L/L (lat/long format bad)"},
    BuiltinCase{"latitude_no_number", "Lat", {"N"}, 0, "#L/L (lat/long format bad)"},
    BuiltinCase{"latitude_text_after_letter", "Lat", {"51 N 3"}, 0, "#L/L (lat/long format bad)"},
    BuiltinCase{"longitude_west_negative", "Longitude", {"0 7 39 W"}, -(7 / 60.0 + 39 / 3600.0)},
    BuiltinCase{"longitude_east_positive", "Long", {"2 21 E"}, 2.35},
    BuiltinCase{"longitude_no_letter_positive", "Long", {"10"}, 10},
    BuiltinCase{"longitude_north_refused", "Long", {"5 N"}, 0, "#L/L (bad long format)"},
    // A quarter of a great circle: pi/2 * 6371 km.
    BuiltinCase{"distance_quarter_equator", "LatLongDist", {"0", "0", "0", "90"}, 10007.543398010286},
    BuiltinCase{"distance_equator_to_pole", "LatLongDist", {"0", "0", "90", "0"}, 10007.543398010286},
    BuiltinCase{"distance_antipodes", "LatLongDist", {"0", "0", "0", "180"}, 20015.086796020572},
    BuiltinCase{"distance_same_point", "LatLongDist", {"51.5", "-0.1", "51.5", "-0.1"}, 0},
    BuiltinCase{"bearing_due_east", "LatLongBearing", {"0", "0", "0", "10"}, 90, nullptr, kDeg},
    BuiltinCase{"bearing_due_north", "LatLongBearing", {"0", "0", "10", "0"}, 0, nullptr, kDeg},
    BuiltinCase{"bearing_due_west", "LatLongBearing", {"0", "0", "0", "-10"}, -90, nullptr, kDeg},
    BuiltinCase{"bearing_due_south_grads", "LatLongBearing", {"10", "0", "0", "0"}, 200, nullptr, kGrad},
    BuiltinCase{"bearing_radians", "LatLongBearing", {"0", "0", "0", "10"}, std::numbers::pi / 2}),
    qxtest::caseName);

class Hyperbolic : public testing::TestWithParam<BuiltinCase> {};
TEST_P(Hyperbolic, GivesValueOrError) { qxtest::expectCase(GetParam()); }

// Worked examples: cosh(800) exceeds the double range, yet Sech(800) is 0 and Coth(800) is 1 with
// no error. ACoth(2) = ln(3)/2 = 0.5493, the same as ATanh(0.5). ASech(0.5) equals ACosh(2).
// ACoth(1.0000001) is ln(2.0000001/0.0000001)/2, about 8.4056.
INSTANTIATE_TEST_SUITE_P(Table, Hyperbolic, testing::Values(
    BuiltinCase{"sinh_one", "Sinh", {"1"}, 1.1752011936438014},
    BuiltinCase{"cosh_one", "Cosh", {"1"}, 1.5430806348152437},
    BuiltinCase{"tanh_one", "Tanh", {"1"}, 0.7615941559557649},
    BuiltinCase{"asinh_one", "ASinh", {"1"}, 0.881373587019543},
    // ln(x + sqrt(x*x + 1)) cancels to ln(0) here; the value is -ln(2e9).
    BuiltinCase{"asinh_large_negative", "ArcSinh", {"-1e9"}, -21.416413017506358},
    BuiltinCase{"acosh_two", "ACosh", {"2"}, 1.3169578969248166},
    BuiltinCase{"acosh_below_one", "ArcCosh", {"0.5"}, 0, "#N/Q square root argument < 0"},
    BuiltinCase{"atanh_half", "ATanh", {"0.5"}, 0.5493061443340549},
    BuiltinCase{"sech_one", "Sech", {"1"}, 0.6480542736638855},
    BuiltinCase{"sech_large", "Sech", {"800"}, 0},
    BuiltinCase{"csch_one", "Csch", {"1"}, 0.8509181282393216},
    BuiltinCase{"coth_one", "Coth", {"1"}, 1.3130352854993312},
    BuiltinCase{"coth_large_is_one", "Coth", {"800"}, 1},
    BuiltinCase{"coth_ignores_angle_unit", "Coth", {"1"}, 1.3130352854993312, nullptr, kDeg},
    BuiltinCase{"asech_half", "ASech", {"0.5"}, 1.3169578969248166},
    BuiltinCase{"asech_one", "ArcSech", {"1"}, 0},
    BuiltinCase{"asech_beyond_one", "ASech", {"2"}, kNaN},
    BuiltinCase{"acsch_one", "ArcCsch", {"1"}, 0.881373587019543},
    BuiltinCase{"acsch_negative", "ACsch", {"-1"}, -0.881373587019543},
    // The inverse hyperbolic cotangent, defined for |x| > 1.
    BuiltinCase{"acoth_two", "ACoth", {"2"}, 0.5493061443340549},
    BuiltinCase{"acoth_negative_two", "ArcCoth", {"-2"}, -0.5493061443340549},
    BuiltinCase{"acoth_inside_unit_interval", "ACoth", {"0.5"}, kNaN},
    BuiltinCase{"acoth_raw_in_degrees", "ACoth", {"2"}, 0.5493061443340549, nullptr, kDeg},
    // Near the poles at +-1, against the exact value at the double the text
    // reads as (50-digit arithmetic); atanh(1/x) once lost about 5e-12 here.
    BuiltinCase{"acoth_just_above_one", "ACoth", {"1.0000001"}, 8.405621440467199, nullptr, 0, 1e-15},
    BuiltinCase{"acoth_just_below_minus_one", "ACoth", {"-1.0000001"}, -8.405621440467199, nullptr, 0, 1e-15},
    BuiltinCase{"acoth_closer_to_one", "ACoth", {"1.0000000000001"}, 15.313776493456393, nullptr, 0, 1e-15},
    BuiltinCase{"acoth_one_and_a_half", "ACoth", {"1.5"}, 0.8047189562170501, nullptr, 0, 1e-15},
    BuiltinCase{"acoth_large", "ACoth", {"100000000"}, 1e-08, nullptr, 0, 1e-15}),
    qxtest::caseName);

// Inverse functions where a textbook form loses digits, against the exact
// value at the double the text reads as (50-digit arithmetic), relative to
// the value however small it is. From faults: arcosh(1/x) put ASech 41 % off
// one ulp below 1, acos(1/x) put ASec 5.5e-10 off at 1 + 1e-8, and
// 0.5*ln((x + 1)/(x - 1)) gives ACoth(3e12) as 3.33289e-13.
struct DigitsCase {
    // One relative-precision case: a label for the test name, the built-in's spelling, its single
    // argument text, and the exact value at the double that text reads as.
    const char* label;
    const char* name;
    const char* x;
    double exact;
    // Cases without a unit run in radians. Those in degrees or grads also check the conversion of
    // an angle result.
    int angleUnit = QX_ANGLE_RADIANS;
};

// Makes gtest print the label rather than the raw bytes of the struct.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.label; }

class InverseDigits : public testing::TestWithParam<DigitsCase> {};

// The tolerance scales with the value itself. For ACoth(3e12), exact is 3.33e-13, so the allowed
// error is about 3.3e-27. The call must also leave services.error empty.
TEST_P(InverseDigits, match_the_exact_value_relatively) {
    const DigitsCase& c = GetParam();
    qxtest::FakeServices services;
    services.options.angleUnit = c.angleUnit;
    const double value = qxtest::callBuiltin(services, c.name, {c.x});
    EXPECT_EQ(services.error, "");
    EXPECT_NEAR(value, c.exact, 1e-14 * std::fabs(c.exact));
}

// Worked example: the double read from "0.9999999999999999" is 1 - 2^-53. Near 1, asech(x) is
// close to sqrt(2(1 - x)) = sqrt(2^-52) = 2^-26 = 1.4901161193847656e-08, the first exact value.
// ASec(-1.00000001) lies just below pi: pi - 0.0001414 = 3.1414512.
INSTANTIATE_TEST_SUITE_P(Table, InverseDigits, testing::Values(
    DigitsCase{"asech_one_ulp_below_one", "ASech", "0.9999999999999999", 1.4901161193847656e-08},
    DigitsCase{"asech_three_ulps_below_one", "ASech", "0.9999999999999997", 2.5809568279517854e-08},
    DigitsCase{"asech_39_ulps_below_one", "ASech", "0.9999999999999957", 9.305772182939067e-08},
    DigitsCase{"asech_seen_one_percent_off", "ASech", "0.9999999999999946", 1.0430812835693383e-07},
    DigitsCase{"asech_1e_15_below_one", "ASech", "0.999999999999999", 4.470348358154299e-08},
    DigitsCase{"asech_1e_8_below_one", "ASech", "0.99999999", 0.0001414213571818693},
    DigitsCase{"asech_1e_3_below_one", "ASech", "0.999", 0.04474000547751512},
    DigitsCase{"asec_1e_13_above_one", "ASec", "1.0000000000001", 4.4703483581541105e-07},
    DigitsCase{"asec_1e_8_above_one", "ASec", "1.00000001", 0.00014142135521831177},
    DigitsCase{"asec_1e_3_above_one", "ASec", "1.001", 0.0447027376602187},
    DigitsCase{"asec_1e_8_below_minus_one", "ASec", "-1.00000001", 3.141451232234575},
    DigitsCase{"asec_1e_8_above_one_degrees", "ASec", "1.00000001", 0.008102846787029685, kDeg},
    DigitsCase{"asec_1e_13_above_one_grads", "ASec", "1.0000000000001", 2.845912154171861e-05, kGrad},
    // At -1 the square root is of (-2)(0): a -0 there would turn the half
    // turn into its negative.
    DigitsCase{"asec_minus_one_is_a_half_turn", "ASec", "-1", 180, kDeg},
    DigitsCase{"acsc_1e_7_above_one", "ACsc", "1.0000001", 1.5703491132179},
    DigitsCase{"acsc_1e_8_below_minus_one", "ACsc", "-1.00000001", -1.5706549054396783},
    DigitsCase{"acsc_1e_8_above_one_degrees", "ACsc", "1.00000001", 89.99189715321297, kDeg},
    DigitsCase{"acsc_1e_9_below_minus_one_grads", "ACsc", "-1.000000001", -99.99715294970973, kGrad},
    DigitsCase{"acoth_large", "ACoth", "3e12", 3.3333333333333334e-13},
    DigitsCase{"acoth_large_negative", "ACoth", "-3e12", -3.3333333333333334e-13}),
    [](const testing::TestParamInfo<DigitsCase>& info) { return std::string(info.param.label); });

TEST(AngleUnits, ConvertBothWays) {
    using qx::builtins::angleToRadians;
    using qx::builtins::radiansToAngle;
    // Degrees and grads both map a half turn to pi (180 and 200), and radians pass through
    // unchanged. radiansToAngle is the inverse, so pi/2 gives 90 degrees or 100 grads.
    EXPECT_DOUBLE_EQ(angleToRadians(180, kDeg), std::numbers::pi);
    EXPECT_DOUBLE_EQ(angleToRadians(200, kGrad), std::numbers::pi);
    EXPECT_DOUBLE_EQ(angleToRadians(1.5, QX_ANGLE_RADIANS), 1.5);
    EXPECT_DOUBLE_EQ(radiansToAngle(std::numbers::pi / 2, kDeg), 90);
    EXPECT_DOUBLE_EQ(radiansToAngle(std::numbers::pi / 2, kGrad), 100);
}

}  // namespace
