// Plot values and tangents, through the loaded library: the graph sheet's
// view of them is the sequence of point callbacks and the angle returned.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine_loader.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One recorded point callback; the header flags hold whether an error pointer was the library's
// header mark, and in that case the error text is left empty.
struct PointCall {
    int32_t index;
    double x, y1, y2;
    bool header1, header2;
    std::optional<std::string> error1, error2;
};

// A function-local static, because recordPoint is a plain function pointer with no capture and
// must reach the list; SetUp clears it so each test starts with no calls.
std::vector<PointCall>& calls() {
    static std::vector<PointCall> recorded;
    return recorded;
}

// A null text becomes nullopt, so EXPECT_FALSE(p.error1) passes for a point that reported no
// error.
std::optional<std::string> copied(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

// The header is recognised by pointer identity with QX_PLOT_HEADER_MARK, not by text, so an error
// string with the same characters would still count as an error; the texts are copied so they stay
// readable after the plot returns.
void recordPoint(int32_t index, double x, double y1, double y2, const char* e1, const char* e2) {
    const bool h1 = e1 == QX_PLOT_HEADER_MARK, h2 = e2 == QX_PLOT_HEADER_MARK;
    calls().push_back({index, x, y1, y2, h1, h2, h1 ? std::nullopt : copied(e1), h2 ? std::nullopt : copied(e2)});
}

// Texts heard by the editor's error callback; most tests expect it to stay empty, which shows that
// plots and tangents keep their errors out of it.
std::vector<std::string>& reportedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// Only the text is kept; the name and the two integers are ignored.
void recordError(const char*, const char* text, int32_t, int32_t) { reportedErrors().emplace_back(text); }

class Plot : public ::testing::Test {
protected:
    // Both records are cleared before anything can call back. The error callback is bound before
    // Init, and Init is expected to return null for a fresh file in the test's own temporary
    // directory.
    void SetUp() override {
        calls().clear();
        reportedErrors().clear();
        QX_BIND(DLL_FC_SetCbFn)(nullptr, recordError);
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("plot.QXC").c_str()), nullptr);
    }
    // The error callback is unbound after Term, so no later call reaches recordError between
    // tests.
    void TearDown() override {
        QX_BIND(DLL_FC_Term)();
        QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    }

    // The return value is the point count the library reports. Judging by the value cases,
    // angleUnit 0 gives radians, 1 degrees and 2 grads.
    static int plot(const char* f1, const char* f2, const char* variable, double from, double to,
                    double step, int angleUnit = 0) {
        return QX_BIND(DLL_FC_FunctionPlotValues)(recordPoint, f1, f2, variable, from, to, step, angleUnit);
    }

    // The point calls only, without the header and the closing call.
    static std::vector<PointCall> points() {
        const auto& all = calls();
        // A refused plot makes no calls, so fewer than two calls give no points rather than an
        // invalid iterator range.
        if (all.size() < 2) return {};
        return std::vector<PointCall>(all.begin() + 1, all.end() - 1);
    }

    qxtest::TempDir dir_;
};

// From 0 to 10 in steps of 1 gives 11 points and 13 calls: a header whose index is the count and
// whose x, y1 and y2 carry from, to and step; then points 1 to 11 at x = 0 to 10, with y2 = 0 when
// the second formula is empty; then a closing call with index -1 that repeats from, to and step
// with "Complete" as both texts.
TEST_F(Plot, a_straight_line_gives_header_points_and_closing_call) {
    EXPECT_EQ(plot("x", "", "x", 0, 10, 1), 11);
    ASSERT_EQ(calls().size(), 13u);
    const PointCall& header = calls().front();
    EXPECT_EQ(header.index, 11);
    EXPECT_EQ(header.x, 0);
    EXPECT_EQ(header.y1, 10);
    EXPECT_EQ(header.y2, 1);
    EXPECT_TRUE(header.header1);
    EXPECT_TRUE(header.header2);
    for (int i = 1; i <= 11; ++i) {
        const PointCall& p = calls()[i];
        EXPECT_EQ(p.index, i);
        EXPECT_EQ(p.x, i - 1);
        EXPECT_EQ(p.y1, i - 1);
        EXPECT_EQ(p.y2, 0);
        EXPECT_FALSE(p.header1 || p.error1 || p.error2) << "point " << i;
    }
    const PointCall& closing = calls().back();
    EXPECT_EQ(closing.index, -1);
    EXPECT_EQ(closing.x, 0);
    EXPECT_EQ(closing.y1, 10);
    EXPECT_EQ(closing.y2, 1);
    EXPECT_EQ(closing.error1, "Complete");
    EXPECT_EQ(closing.error2, "Complete");
    EXPECT_TRUE(reportedErrors().empty());
}

// Inputs that must be refused; the second formula is always empty.
struct RefusedCase {
    const char* name;
    bool withCallback;
    const char *f1, *variable;
    double from, to, step;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PlotRefused : public Plot, public ::testing::WithParamInterface<RefusedCase> {};

// A refused plot returns 0 and makes no call at all, not even the header.
TEST_P(PlotRefused, makes_no_call_and_returns_0) {
    const RefusedCase& c = GetParam();
    const int result = QX_BIND(DLL_FC_FunctionPlotValues)(c.withCallback ? recordPoint : nullptr, c.f1, "",
                                                           c.variable, c.from, c.to, c.step, 0);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(calls().empty());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The step must lead from "from" toward "to", so a wrong sign, a zero or a NaN step is refused, as
// are non-finite bounds and a blank or null formula or variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRefused,
    ::testing::Values(RefusedCase{"no_callback", false, "x", "x", 0, 10, 1},
                      RefusedCase{"step_away_from_to_upwards", true, "x", "x", 0, 10, -1},
                      RefusedCase{"step_away_from_to_downwards", true, "x", "x", 10, 0, 1},
                      RefusedCase{"zero_step", true, "x", "x", 0, 10, 0},
                      RefusedCase{"empty_formula", true, "", "x", 0, 10, 1},
                      RefusedCase{"blank_formula", true, " \t ", "x", 0, 10, 1},
                      RefusedCase{"null_formula", true, nullptr, "x", 0, 10, 1},
                      RefusedCase{"blank_variable", true, "x", "  ", 0, 10, 1},
                      RefusedCase{"null_variable", true, "x", nullptr, 0, 10, 1},
                      RefusedCase{"nan_from", true, "x", "x", kNaN, 10, 1},
                      RefusedCase{"infinite_to", true, "x", "x", 0, kInf, 1},
                      RefusedCase{"nan_step", true, "x", "x", 0, 10, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

// count is both the expected return value and the number of point calls; lastX is the x of the
// final point.
struct CountCase {
    const char* name;
    double from, to, step;
    int count;
    double lastX;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PlotCount : public Plot, public ::testing::WithParamInterface<CountCase> {};

// Index 0 is the header, so at(1) is the first point and at(count) is the last; EXPECT_DOUBLE_EQ
// allows a few units in the last place.
TEST_P(PlotCount, computes_the_points_from_the_range) {
    const CountCase& c = GetParam();
    EXPECT_EQ(plot("x", "", "x", c.from, c.to, c.step), c.count);
    ASSERT_EQ(calls().size(), static_cast<size_t>(c.count) + 2);
    EXPECT_EQ(calls().front().index, c.count);
    EXPECT_EQ(calls().at(1).x, c.from);
    EXPECT_DOUBLE_EQ(calls().at(c.count).x, c.lastX);
}

// Worked counts: 0 to 100000 by 1 would give 100001 points and is cut to 1000, ending at 999; 0 to
// 1 by 0.4 gives 0, 0.4 and 0.8; 0 to 0.3 by 0.1 ends at 3 × 0.1 as a double, just above 0.3, and
// that point is still kept; 2e308 / 1e306 gives 200 steps, so 201 points; 3.4e308 / 1e307 gives 34
// steps, so 35 points; from -max to max by max gives -max, 0 and max.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotCount,
    ::testing::Values(CountCase{"capped_at_1000", 0, 100000, 1, 1000, 999},
                      CountCase{"from_equals_to", 5, 5, 1, 1, 5},
                      // Once 4 points, the last at 1.2, past "to".
                      CountCase{"no_point_past_to", 0, 1, 0.4, 3, 0.8},
                      CountCase{"no_point_past_to_downwards", 1, 0, -0.4, 3, 0.2},
                      CountCase{"whole_quarter_steps_end_on_to", 0, 1, 0.25, 5, 1},
                      CountCase{"tenths_that_round_below_end_on_to", 0, 0.3, 0.1, 4, 0.30000000000000004},
                      CountCase{"just_short_of_a_step", 0, 0.99, 0.1, 10, 0.9},
                      CountCase{"step_larger_than_the_range", 0, 1, 5, 1, 0},
                      CountCase{"downwards", 10, 0, -1, 11, 0},
                      CountCase{"fine_step_over_a_huge_range_is_capped", 0, 1e12, 1e-3, 1000, 0.999},
                      CountCase{"range_wider_than_a_double", -1e308, 1e308, 1, 1000, -1e308},
                      // The span of these ranges passes the largest double.
                      CountCase{"down_across_the_whole_range", 1e308, -1e308, -1e306, 201, -1e308},
                      CountCase{"up_across_the_whole_range", -1.7e308, 1.7e308, 1e307, 35, 1.7e308},
                      CountCase{"largest_doubles_in_one_step_each",
                                -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::max(), 3, std::numeric_limits<double>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// Every point of a range whose span or whose step times the point's number
// passes the largest double: finite, inside the range, each a step further.
class PlotExtremeRange : public Plot, public ::testing::WithParamInterface<CountCase> {};

// Unlike PlotCount, this test checks every point, and it checks the first and last x exactly with
// EXPECT_EQ; y1 must equal x because the formula is x itself.
TEST_P(PlotExtremeRange, every_point_is_finite_inside_the_range_and_steps_on) {
    const CountCase& c = GetParam();
    ASSERT_EQ(plot("x", "", "x", c.from, c.to, c.step), c.count);
    const auto pts = points();
    ASSERT_EQ(pts.size(), static_cast<size_t>(c.count));
    const double low = std::fmin(c.from, c.to), high = std::fmax(c.from, c.to);
    for (size_t i = 0; i < pts.size(); ++i) {
        const PointCall& p = pts[i];
        EXPECT_TRUE(std::isfinite(p.x)) << "point " << i;
        EXPECT_GE(p.x, low) << "point " << i;
        EXPECT_LE(p.x, high) << "point " << i;
        EXPECT_EQ(p.y1, p.x) << "point " << i;
        EXPECT_FALSE(p.error1) << "point " << i << ": " << *p.error1;
        if (i > 0) {
            // For a rising step each x must exceed the one before; for a falling step none may
            // exceed it.
            EXPECT_EQ(p.x > pts[i - 1].x, c.step > 0) << "point " << i;
        }
    }
    EXPECT_EQ(pts.front().x, c.from);
    EXPECT_EQ(pts.back().x, c.lastX);
}

// From -1e308 by 1e306 takes 200 steps to land exactly on 1e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotExtremeRange,
    ::testing::Values(CountCase{"down_from_1e308_to_minus_1e308", 1e308, -1e308, -1e306, 201, -1e308},
                      CountCase{"up_from_minus_1_7e308_to_1_7e308", -1.7e308, 1.7e308, 1e307, 35, 1.7e308},
                      CountCase{"step_1e306_from_minus_1e308", -1e308, 1e308, 1e306, 201, 1e308}),
    [](const auto& info) { return std::string(info.param.name); });

// With 1/(x-2) over 0 to 4, only x = 2 fails; that point still arrives, with y1 = 0 and its own
// error text, and the other four carry exact values.
TEST_F(Plot, a_failing_point_carries_0_and_its_own_error_text) {
    EXPECT_EQ(plot("1/(x-2)", "", "x", 0, 4, 1), 5);
    const auto pts = points();
    ASSERT_EQ(pts.size(), 5u);
    for (const PointCall& p : pts) {
        if (p.x == 2) {
            EXPECT_EQ(p.y1, 0);
            EXPECT_EQ(p.error1, "#D/Z (divide by zero)");
        } else {
            EXPECT_DOUBLE_EQ(p.y1, 1 / (p.x - 2));
            EXPECT_FALSE(p.error1);
        }
        EXPECT_FALSE(p.error2);
    }
    // The editor shows the last error its callback heard: a plot must not
    // replace it, its errors go with the points.
    EXPECT_TRUE(reportedErrors().empty());
}

// At t = 2 only the first formula fails, and y2 = 1/(2-3) = -1 is still given; at t = 3 the first
// gives 1 and the second fails with 0; at t = 4 the values are 0.5 and 1.
TEST_F(Plot, a_parametric_pair_reports_the_errors_of_each_formula_apart) {
    EXPECT_EQ(plot("1/(t-2)", "1/(t-3)", "t", 0, 4, 1), 5);
    const auto pts = points();
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts[2].error1, "#D/Z (divide by zero)");
    EXPECT_FALSE(pts[2].error2);
    EXPECT_EQ(pts[2].y2, -1);
    EXPECT_FALSE(pts[3].error1);
    EXPECT_EQ(pts[3].y1, 1);
    EXPECT_EQ(pts[3].error2, "#D/Z (divide by zero)");
    EXPECT_EQ(pts[3].y2, 0);
    EXPECT_EQ(pts[4].y1, 0.5);
    EXPECT_EQ(pts[4].y2, 1);
    EXPECT_TRUE(reportedErrors().empty());
}

// values holds the expected y1 of each point in order, to within 1e-12.
struct ValueCase {
    const char* name;
    const char* formula;
    double from, to, step;
    int angleUnit;
    std::vector<double> values;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class PlotValues : public Plot, public ::testing::WithParamInterface<ValueCase> {};

// The return value is not checked; the number of points is compared with the number of expected
// values instead.
TEST_P(PlotValues, evaluates_each_point_in_the_formulas_context) {
    const ValueCase& c = GetParam();
    plot(c.formula, "", "x", c.from, c.to, c.step, c.angleUnit);
    const auto pts = points();
    ASSERT_EQ(pts.size(), c.values.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].y1, c.values[i], 1e-12) << "point " << i + 1;
        EXPECT_FALSE(pts[i].error1) << *pts[i].error1;
    }
}

// "a=2; a*x" keeps a for every point, giving 0, 2 and 4; the Total case expects 2 plus x at x = 0,
// 1 and 2; 50 grads is 45 degrees, so sin gives sqrt(0.5); X*X with the variable named x gives 1,
// 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotValues,
    ::testing::Values(ValueCase{"local_definitions_before_the_variable", "a=2; a*x", 0, 2, 1, 0, {0, 2, 4}},
                      ValueCase{"total_sees_the_plot_variable", "a=2;Total", 0, 2, 1, 0, {2, 3, 4}},
                      ValueCase{"sine_in_degrees", "sin(x)", 0, 90, 30, 1, {0, 0.5, std::sqrt(3.0) / 2, 1}},
                      ValueCase{"sine_in_grads", "sin(x)", 0, 100, 50, 2, {0, std::sqrt(0.5), 1}},
                      ValueCase{"variable_in_any_case", "X*X", -1, 1, 1, 0, {1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing the errors after the plot leaves only the evaluation's own error, which shows that x is
// no longer defined once the plot is over.
TEST_F(Plot, the_plot_variable_is_gone_after_the_plot) {
    plot("x", "", "x", 5, 5, 1);
    reportedErrors().clear();
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("x+1", 0), 0);
    EXPECT_EQ(reportedErrors(), std::vector<std::string>{"#I/O (illegal operation)"});
}

// --- tangents --------------------------------------------------------------------

struct TangentCase {
    // position, left and right are values of the variable at the point and its two neighbours in
    // the table.
    const char* name;
    const char *f1, *f2, *variable;
    double position, left, right;
    int angleUnit;
    // The expected angle is in radians whatever angleUnit is, and a tolerance of 0 demands exactly
    // 0.
    double angle;
    double tolerance;
};

void PrintTo(const TangentCase& c, std::ostream* os) { *os << c.name; }

class Tangent : public Plot, public ::testing::WithParamInterface<TangentCase> {};

// The angle is the direction from the point toward its left neighbour: for y = x at 0 with the
// left neighbour at -1, the direction is toward (-1,-1), so atan2(-1,-1) = -3π/4.
TEST_P(Tangent, gives_the_direction_toward_the_left_neighbour) {
    const TangentCase& c = GetParam();
    const double angle =
        QX_BIND(DLL_FC_CalcTangentAtPoint)(c.f1, c.f2, c.variable, 0, 0, c.position, c.left, c.right, c.angleUnit);
    EXPECT_NEAR(angle, c.angle, c.tolerance);
}

// For 2x+1 at 1, the left neighbour (0,1) lies at dx = -1 and dy = -2 from (1,3). With a negative
// step, the left neighbour of y = x is at 1, which gives atan2(1,1) = π/4.
INSTANTIATE_TEST_SUITE_P(
    StraightLines, Tangent,
    ::testing::Values(
        TangentCase{"rising_line", "x", "", "x", 0, -1, 1, 0, -3 * kPi / 4, 1e-12},
        TangentCase{"falling_line", "-x", "", "x", 0, -1, 1, 0, 3 * kPi / 4, 1e-12},
        TangentCase{"steeper_line_away_from_origin", "2*x+1", "", "x", 1, 0, 2, 0, std::atan2(-2, -1), 1e-12},
        // At the first and last rows the graph sheet passes the point itself
        // as the missing neighbour; the one real chord gives the direction.
        TangentCase{"first_row", "x", "", "x", 0, 0, 1, 0, -3 * kPi / 4, 1e-12},
        TangentCase{"last_row", "x", "", "x", 0, -1, 0, 0, -3 * kPi / 4, 1e-12},
        // Measured from the x axis in the parametric mode too: the line of
        // x = t, y = 2t rises at 63.43 degrees.
        TangentCase{"parametric_line", "t", "2*t", "t", 0, -1, 1, 0, std::atan2(-2, -1), 1e-12},
        TangentCase{"parametric_first_row", "t", "2*t", "t", 0, 0, 1, 0, std::atan2(-2, -1), 1e-12},
        // A negative plot step puts the larger value on the left.
        TangentCase{"negative_step", "x", "", "x", 0, 1, -1, 0, kPi / 4, 1e-12}),
    [](const auto& info) { return std::string(info.param.name); });

// The curves use the slope of the curve, so x² at 1 gives atan2(-2,-1); a one-sided chord strays
// further from the slope and gets a looser tolerance. Sine in degrees has slope π/180 per degree;
// at the top of the circle, smaller t means larger cos t, so the direction is +x, angle 0.
INSTANTIATE_TEST_SUITE_P(
    Curves, Tangent,
    ::testing::Values(
        TangentCase{"parabola_rising", "x^2", "", "x", 1, 0.9, 1.1, 0, std::atan2(-2, -1), 1e-4},
        TangentCase{"parabola_falling", "-x^2", "", "x", 1, 0.9, 1.1, 0, std::atan2(2, -1), 1e-4},
        TangentCase{"parabola_negative_step", "x^2", "", "x", 1, 1.1, 0.9, 0, std::atan2(2, 1), 1e-4},
        TangentCase{"parabola_first_row", "x^2", "", "x", 1, 1, 1.5, 0, std::atan2(-2, -1), 1e-3},
        TangentCase{"sine_at_zero", "sin(x)", "", "x", 0, -0.5, 0.5, 0, -3 * kPi / 4, 1e-4},
        TangentCase{"sine_in_degrees_at_zero", "sin(x)", "", "x", 0, -10, 10, 1, std::atan2(-kPi / 180, -1), 1e-5},
        TangentCase{"sine_at_its_last_row", "sin(x)", "", "x", 0, -1, 0, 0, -3 * kPi / 4, 1e-3},
        TangentCase{"circle_at_the_top", "cos(t)", "sin(t)", "t", kPi / 2, kPi / 2 - 0.1, kPi / 2 + 0.1, 0, 0, 1e-4}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case expects exactly 0: equal neighbours, a blank or null formula, a blank variable, abs(x)
// at its kink where the two chords disagree, a failing neighbour or point, and a NaN position.
INSTANTIATE_TEST_SUITE_P(
    NoTangent, Tangent,
    ::testing::Values(TangentCase{"equal_neighbours", "x", "", "x", 0, 1, 1, 0, 0, 0},
                      TangentCase{"blank_formula", " ", "", "x", 0, -1, 1, 0, 0, 0},
                      TangentCase{"null_formula", nullptr, "", "x", 0, -1, 1, 0, 0, 0},
                      TangentCase{"blank_variable", "x", "", "", 0, -1, 1, 0, 0, 0},
                      TangentCase{"kink", "abs(x)", "", "x", 0, -1, 1, 0, 0, 0},
                      TangentCase{"neighbour_fails", "1/x", "", "x", 1, 0, 2, 0, 0, 0},
                      TangentCase{"point_fails", "1/x", "", "x", 0, -1, 1, 0, 0, 0},
                      TangentCase{"position_not_finite", "x", "", "x", kNaN, -1, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// At the bottom, π and -π name the same direction, so the test checks cos(angle) against -1
// instead of the angle itself.
TEST_F(Plot, the_circle_at_the_bottom_points_the_other_way) {
    // Toward decreasing t the circle runs left at its bottom: +-pi.
    const double angle =
        QX_BIND(DLL_FC_CalcTangentAtPoint)("cos(t)", "sin(t)", "t", 0, 0, -kPi / 2, -kPi / 2 - 0.1, -kPi / 2 + 0.1, 0);
    EXPECT_NEAR(std::cos(angle), -1, 1e-8);
}

// The tangent fails at 1/x for x = 0 and returns 0, and nothing reaches the error callback.
TEST_F(Plot, a_tangent_keeps_its_errors_from_the_error_callback) {
    EXPECT_EQ(QX_BIND(DLL_FC_CalcTangentAtPoint)("1/x", "", "x", 0, 0, 0, -1, 1, 0), 0);
    EXPECT_TRUE(reportedErrors().empty());
}

// After a plot that meets a division by zero, ordinary evaluations must still report through the
// callback, so the plot has not left reporting switched off.
TEST_F(Plot, the_editors_evaluations_still_report_their_errors) {
    plot("1/x", "", "x", -1, 1, 1);
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("1/0", 0), 0);
    EXPECT_EQ(reportedErrors(), std::vector<std::string>{"#D/Z (divide by zero)"});
}

}  // namespace
