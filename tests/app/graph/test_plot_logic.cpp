// Plotting: the point list, the drawn points, the extremes, the ranges and
// the checks of the range boxes, over a scripted engine; then the real
// engine through its binding.
#include "graph/plot_engine.h"
#include "graph/plot_logic.h"
#include "graph/plot_numbers.h"
#include "app_test_support.h"
#include "fake_plot.h"


#include <gtest/gtest.h>

#include <cmath>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::ScriptedPoint;

// Fixture: one plot over a scripted engine, with '.' as the decimal character.
class PlotLogicTest : public ::testing::Test {
protected:
    qxtest::FakePlotForm form;
    qxtest::ScriptedPlotEngine engine;
    PlotModel control;
    PlotLogic plot{form, engine, control, u'.'};

    // Looks up a cell by row index and column header in the last plotted table.
    QString cell(int row, const char* column) const { return plot.table().cell(row, QString::fromLatin1(column)); }
    // A row's key; it is empty for a row that was listed but not drawn.
    QString key(int row) const { return plot.table().rows[static_cast<size_t>(row)].key; }
};

struct RoundingCase {
    const char* name;
    double value;
    int places;
    const char* text;
};

void PrintTo(const RoundingCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotRounding : public ::testing::TestWithParam<RoundingCase> {};

// Rounds to the given places, then drops trailing zeros and the trailing decimal point.
TEST_P(PlotRounding, writes_the_rounded_value_without_trailing_zeros) {
    EXPECT_EQ(PlotRoundedText(GetParam().value, GetParam().places), QString::fromLatin1(GetParam().text));
}

// -1e-12 rounds to "0" without a minus sign. 0.125 at two places gives "0.12", and 123456789.5 at
// none gives "123456790", both ties going to the even digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRounding,
    ::testing::Values(RoundingCase{"eight_places", 0.123456789, 8, "0.12345679"},
                      RoundingCase{"whole", 2.0, 10, "2"},
                      RoundingCase{"negative_half", -0.5, 8, "-0.5"},
                      RoundingCase{"tiny_negative_is_zero", -1e-12, 8, "0"},
                      RoundingCase{"ten_places", 0.479425538604203, 10, "0.4794255386"},
                      RoundingCase{"tie_goes_to_even", 0.125, 2, "0.12"},
                      RoundingCase{"large", 123456789.5, 0, "123456790"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotNumbers, decimal_character_is_the_locales) {
    // The third argument is the decimal character, so 1.25 comes out as "1,25".
    EXPECT_EQ(PlotRoundedText(1.25, 8, u','), QStringLiteral("1,25"));
    EXPECT_EQ(PlotShortestText(5.0001, u'.'), QStringLiteral("5.0001"));
}

// PlotBoxNumber returns an empty optional for anything but a finite number. It accepts exponents
// and the given decimal character.
TEST(PlotNumbers, box_numbers_refuse_empty_and_words) {
    EXPECT_EQ(PlotBoxNumber(QStringLiteral("-10.0"), u'.'), -10.0);
    EXPECT_EQ(PlotBoxNumber(QStringLiteral("1e3"), u'.'), 1000.0);
    EXPECT_EQ(PlotBoxNumber(QStringLiteral("2,5"), u','), 2.5);
    for (const char* bad : {"", " ", "abc", "inf", "nan", "1..2"})
        EXPECT_FALSE(PlotBoxNumber(QString::fromLatin1(bad), u'.').has_value()) << bad;
}

TEST_F(PlotLogicTest, single_plot_lists_every_point_and_keys_only_the_good_ones) {
    // In a single plot the second and third values become X and Y. Point 2 carries an engine
    // error, so it is listed without a Y value and gets no key.
    engine.script({{1, -1, 1, 0, {}, {}},
                   {2, 0, 0, 0, QStringLiteral("#D/Z (divide by zero)"), {}},
                   {3, 1, 3, 0, {}, {}},
                   {4, 2, 2, 0, {}, {}}});
    plot.PlotDraw();
    // Every point is listed, the failed one included.
    ASSERT_EQ(plot.table().rows.size(), 4u);
    EXPECT_EQ(plot.table().columns, QStringList({"Num", "X", "Y", "Comment"}));
    EXPECT_EQ(cell(1, "Num"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "X"), QStringLiteral("0"));
    EXPECT_EQ(cell(1, "Y"), QString());
    EXPECT_EQ(cell(1, "Comment"), QStringLiteral("#D/Z (divide by zero)"));
    EXPECT_EQ(key(0), QStringLiteral("K_1"));
    EXPECT_EQ(key(1), QString());
    EXPECT_EQ(key(3), QStringLiteral("K_3"));  // the third good point, point number 4
    // Only the three good points are counted and sent to the control as series 1.
    EXPECT_EQ(plot.plotValidCount, 3);
    ASSERT_EQ(control.points(1).size(), 3u);
    EXPECT_EQ(control.points(1)[1], std::make_pair(1.0, 3.0));
    // Extremes ignore the failed point; one point can collect several marks.
    EXPECT_EQ(cell(0, "Comment"), QStringLiteral("Min-X, Min-Y"));
    EXPECT_EQ(cell(2, "Comment"), QStringLiteral("Max-Y"));
    EXPECT_EQ(cell(3, "Comment"), QStringLiteral("Max-X"));
    // The first tab counts drawn points and the second counts listed values: 3 against 4.
    EXPECT_EQ(form.tabs[0], QStringLiteral("Graph (3 points)"));
    EXPECT_EQ(form.tabs[1], QStringLiteral("Plot (4 values)"));
    // A single plot sends only the first formula, the default "sin(x)".
    EXPECT_EQ(engine.lastFormula1, QStringLiteral("sin(x)"));
    EXPECT_FALSE(engine.lastFormula2.has_value());
}

// Each extreme marks one point. If the same point holds more than one extreme, the marks are
// joined with ", ".
TEST_F(PlotLogicTest, min_and_max_on_one_point_are_joined) {
    engine.script({{1, 0, 5, 0, {}, {}}, {2, 3, 1, 0, {}, {}}});
    plot.PlotDraw();
    EXPECT_EQ(cell(0, "Comment"), QStringLiteral("Min-X, Max-Y"));
    EXPECT_EQ(cell(1, "Comment"), QStringLiteral("Max-X, Min-Y"));
}

// X uses 8 places and Y uses 10. For example, 0.12345678901234 rounds to 0.1234567890, and
// dropping the trailing zero gives "0.123456789".
TEST_F(PlotLogicTest, cells_show_eight_and_ten_places) {
    engine.script({{1, 0.123456789, 0.12345678901234, 0, {}, {}}, {2, 1, 1, 0, {}, {}}});
    plot.PlotDraw();
    EXPECT_EQ(cell(0, "X"), QStringLiteral("0.12345679"));
    EXPECT_EQ(cell(0, "Y"), QStringLiteral("0.123456789"));
}

struct LimitCase {
    const char* name;
    const char* limit;
    int drawn;
};

void PrintTo(const LimitCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotLimit : public PlotLogicTest, public ::testing::WithParamInterface<LimitCase> {};

// Y values are 5, -5.0001 and 1. Limit 0 means no limit. Limit 5 cuts only -5.0001, whose size is
// above 5, and keeps 5 itself. Limit 6 keeps all three.
TEST_P(PlotLimit, only_values_beyond_the_limit_are_cut) {
    form.boxes[PlotBox::AbsLimit] = QString::fromLatin1(GetParam().limit);
    engine.script({{1, 0, 5, 0, {}, {}}, {2, 1, -5.0001, 0, {}, {}}, {3, 2, 1, 0, {}, {}}});
    plot.PlotDraw();
    EXPECT_EQ(plot.plotValidCount, GetParam().drawn);
    if (GetParam().drawn == 2) {
        // The cut row's comment quotes the value it refused.
        EXPECT_EQ(cell(1, "Comment"), QStringLiteral("Value exceeds limit -5.0001"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotLimit,
                         ::testing::Values(LimitCase{"no_limit", "0", 3}, LimitCase{"five_keeps_five", "5", 2},
                                           LimitCase{"six_keeps_all", "6", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single good point is listed but not drawn, so the valid count is 0 and the value tab uses the
// singular "value".
TEST_F(PlotLogicTest, a_lone_point_is_listed_but_not_drawn) {
    engine.script({{1, 2, 3, 0, {}, {}}});
    plot.PlotDraw();
    EXPECT_EQ(plot.table().rows.size(), 1u);
    EXPECT_EQ(plot.plotValidCount, 0);
    EXPECT_TRUE(control.points(1).empty());
    EXPECT_EQ(form.tabs[0], QStringLiteral("Graph (0 points)"));
    EXPECT_EQ(form.tabs[1], QStringLiteral("Plot (1 value)"));
}

TEST_F(PlotLogicTest, no_points_give_an_empty_list_and_the_automatic_range) {
    engine.script({});
    // A fixed range set beforehand is replaced by the automatic range when nothing is plotted.
    control.setRange(0, 1, 0, 1);
    plot.PlotDraw();
    EXPECT_TRUE(plot.table().rows.empty());
    EXPECT_TRUE(control.automaticRange());
    EXPECT_EQ(form.tabs[0], QStringLiteral("Graph (0 points)"));
    EXPECT_EQ(form.tabs[1], QStringLiteral("Plot (0 values)"));
}

TEST_F(PlotLogicTest, a_flat_line_sets_the_ranges_to_its_extremes) {
    // Five points from x = -2 to 2, all with y = 3.
    engine.scriptFunction(-2, 1, 5, [](double) { return 3.0; });
    plot.PlotDraw();
    EXPECT_FALSE(control.automaticRange());
    // The control widens a range of nothing around its value to show it.
    const PlotRange r = control.range();
    EXPECT_EQ(r.minX, -2);
    EXPECT_EQ(r.maxX, 2);
    EXPECT_LT(r.minY, 3);
    EXPECT_GT(r.maxY, 3);
}

// The marks of the extremes, whatever the size of the values.
struct ExtremeCase {
    const char* name;
    double start, step;
    int count;
    // A plain function pointer, so each case's lambda must capture nothing.
    double (*y)(double);
    const char* firstMarks;
    const char* lastMarks;
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotExtremes : public PlotLogicTest, public ::testing::WithParamInterface<ExtremeCase> {};

// The marks for the first and last rows show which points the extremes settled on.
TEST_P(PlotExtremes, start_from_the_first_point_with_a_value) {
    engine.scriptFunction(GetParam().start, GetParam().step, GetParam().count, GetParam().y);
    plot.PlotDraw();
    ASSERT_EQ(plot.table().rows.size(), static_cast<size_t>(GetParam().count));
    EXPECT_EQ(cell(0, "Comment"), QString::fromLatin1(GetParam().firstMarks));
    EXPECT_EQ(cell(GetParam().count - 1, "Comment"), QString::fromLatin1(GetParam().lastMarks));
}

// The parabola starts at (-2, -4) and ends at (2, -4). The first point takes Min-Y, so the equal
// last point gets only Max-X. The large cases run to 10^12 or x above 2e9.
INSTANTIATE_TEST_SUITE_P(
    Values, PlotExtremes,
    ::testing::Values(
        ExtremeCase{"ten_to_the_x_beyond_a_billion", 10, 0.5, 5, [](double x) { return std::pow(10.0, x); },
                    "Min-X, Min-Y", "Max-X, Max-Y"},
        ExtremeCase{"minus_ten_to_the_x", 10, 0.5, 5, [](double x) { return -std::pow(10.0, x); }, "Min-X, Max-Y",
                    "Max-X, Min-Y"},
        ExtremeCase{"x_beyond_a_billion", 2e9, 1, 3, [](double x) { return x / 1e9; }, "Min-X, Min-Y",
                    "Max-X, Max-Y"},
        ExtremeCase{"ordinary_parabola", -2, 1, 5, [](double x) { return -x * x; }, "Min-X, Min-Y",
                    "Max-X"}),
    [](const auto& info) { return std::string(info.param.name); });

// X runs 0 to 0.5 and Y from 2e9 to 2e9 + 0.5; the range must match these exactly and not be
// widened away from them.
TEST_F(PlotLogicTest, a_span_below_one_far_from_zero_gets_its_own_range) {
    engine.scriptFunction(0, 0.1, 6, [](double x) { return 2e9 + x; });
    plot.PlotDraw();
    EXPECT_FALSE(control.automaticRange());
    const PlotRange r = control.range();
    EXPECT_DOUBLE_EQ(r.minX, 0);
    EXPECT_DOUBLE_EQ(r.maxX, 0.5);
    EXPECT_DOUBLE_EQ(r.minY, 2e9);
    EXPECT_DOUBLE_EQ(r.maxY, 2e9 + 0.5);
}

TEST_F(PlotLogicTest, the_line_breaks_at_a_row_without_a_value) {
    // 1/x on -0.3 .. 0.3 by 0.1: the row at x = 0 fails.
    std::vector<ScriptedPoint> points;
    for (int i = 0; i < 7; ++i) {
        const double x = (i - 3) / 10.0;
        // The row for i = 3 is x = 0, which fails; the other six divide normally.
        if (i == 3) points.push_back({i + 1, x, 0, 0, QStringLiteral("#D/Z (divide by zero)"), {}});
        else points.push_back({i + 1, x, 1 / x, 0, {}, {}});
    }
    engine.script(points);
    plot.PlotDraw();
    // The failed row is not sent, leaving six points.
    ASSERT_EQ(control.points(1).size(), 6u);
    const auto runs = control.runs(1);
    // A run is a half-open [first, end) pair of indices into the point list: [0, 3) left of the
    // pole and [3, 6) right of it.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(size_t{0}, size_t{3}));
    EXPECT_EQ(runs[1], std::make_pair(size_t{3}, size_t{6}));
    // No run joins a point left of the pole to one right of it.
    for (const auto& [first, end] : runs) {
        const bool left = control.points(1)[first].first < 0;
        for (size_t i = first; i < end; ++i) EXPECT_EQ(control.points(1)[i].first < 0, left);
    }
}

// With limit 5 the Y value 9 is cut. The three kept points become indices 0 to 2, split into [0,
// 1) and [1, 3).
TEST_F(PlotLogicTest, rows_cut_by_the_limit_break_the_line_too) {
    form.boxes[PlotBox::AbsLimit] = QStringLiteral("5");
    engine.script({{1, 0, 1, 0, {}, {}}, {2, 1, 9, 0, {}, {}}, {3, 2, 2, 0, {}, {}}, {4, 3, 3, 0, {}, {}}});
    plot.PlotDraw();
    const auto runs = control.runs(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(size_t{0}, size_t{1}));
    EXPECT_EQ(runs[1], std::make_pair(size_t{1}, size_t{3}));
}

TEST_F(PlotLogicTest, an_unbroken_plot_is_one_run) {
    engine.scriptFunction(-2, 1, 5, [](double x) { return x; });
    plot.PlotDraw();
    ASSERT_EQ(control.runs(1).size(), 1u);
    // All five points in one run [0, 5).
    EXPECT_EQ(control.runs(1)[0], std::make_pair(size_t{0}, size_t{5}));
}

TEST_F(PlotLogicTest, a_new_plot_clears_the_tangent_and_the_cursor_lines) {
    engine.scriptFunction(-2, 1, 5, [](double x) { return x; });
    plot.PlotDraw();
    control.drawTangent(1, 1, 0.5);
    control.setCursorX(1);
    control.setCursorVisible(true);
    // The second draw must clear the tangent and hide every cursor set after the first.
    plot.PlotDraw();
    EXPECT_FALSE(control.tangent().has_value());
    for (const PlotCursor& c : control.cursors()) EXPECT_FALSE(c.visible);
}

TEST_F(PlotLogicTest, a_bad_range_box_stops_the_plot_and_every_box_shows_its_colour) {
    engine.scriptFunction(0, 1, 3, [](double x) { return x * 10; });
    plot.PlotDraw();
    // An unreadable start and an empty limit are both refused.
    form.boxes[PlotBox::Unk1Stt] = QStringLiteral("abc");
    form.boxes[PlotBox::AbsLimit] = QString();
    engine.scriptFunction(0, 1, 5, [](double x) { return x; });
    plot.PlotDraw();
    // The engine ran only once, for the first draw; the bad boxes stopped the second before any
    // evaluation.
    EXPECT_EQ(engine.plots, 1);
    EXPECT_EQ(plot.table().rows.size(), 3u);  // the previous plot stays
    EXPECT_EQ(control.points(1).size(), 3u);
    // Every box is coloured, bad ones and good ones, so the user can see which boxes need
    // changing.
    EXPECT_EQ(form.backs[PlotBox::Unk1Stt], kPlotBoxBad);
    EXPECT_EQ(form.backs[PlotBox::AbsLimit], kPlotBoxBad);
    EXPECT_EQ(form.backs[PlotBox::Unk1End], kPlotBoxGood);
    EXPECT_EQ(form.backs[PlotBox::Unk1Step], kPlotBoxGood);
}

// In a dual plot the values are step, X and Y. The failed row still shows its step, and the later
// good point takes key K_2.
TEST_F(PlotLogicTest, dual_point_with_a_failing_x_keeps_out_and_shows_the_error) {
    plot.plotDual = true;
    form.boxes[PlotBox::AbsLimit] = QStringLiteral("abc");  // not looked at in dual mode
    engine.script({{1, -1, 0.5, 0.25, {}, {}},
                   {2, 0, 0, 7, QStringLiteral("#N/V (no value)"), {}},
                   {3, 1, 100, -100, {}, {}}});
    plot.PlotDraw();
    EXPECT_EQ(plot.table().columns, QStringList({"Num", "Step", "X", "Y", "Comment"}));
    EXPECT_EQ(cell(1, "Step"), QStringLiteral("0"));
    EXPECT_EQ(cell(1, "Comment"), QStringLiteral("#N/V (no value)"));
    EXPECT_EQ(key(1), QString());
    EXPECT_EQ(key(2), QStringLiteral("K_2"));
    EXPECT_EQ(cell(2, "X"), QStringLiteral("100"));
    EXPECT_EQ(cell(2, "Y"), QStringLiteral("-100"));
    // The dual plot sets its limit to 0, so the 100 and -100 values are drawn.
    EXPECT_EQ(plot.plotAbsLimit, 0);  // no limit in a dual plot: 100 is drawn
    EXPECT_EQ(control.points(1).size(), 2u);
    // The combined title is remembered and shown in the panel, but the control's own title stays
    // empty and each axis is labelled with its formula.
    EXPECT_EQ(control.rememberedTitle(), QStringLiteral("X: sin(t) vs. Y: cos(t)"));
    EXPECT_EQ(control.title(), QString());
    EXPECT_EQ(control.xLabel(), QStringLiteral("sin(t)"));
    EXPECT_EQ(control.yLabel(), QStringLiteral("cos(t)"));
    EXPECT_EQ(form.panel, QStringLiteral("X: sin(t) vs. Y: cos(t)"));
    EXPECT_EQ(engine.lastFormula2, QStringLiteral("cos(t)"));
    // The dual plot sends the second formula and uses t as the variable.
    EXPECT_EQ(engine.lastVariable, QStringLiteral("t"));
}

TEST_F(PlotLogicTest, replot_keeps_the_element_style_and_the_switches) {
    PlotElementStyle style;
    style.lineColor = 0x00FF00;
    style.pointSymbol = 3;
    control.setStyle(style);
    control.setAxesThru0(true);
    // SetPlotGrid switches both the control's grid and its menu check, and a later draw keeps
    // them.
    plot.SetPlotGrid(true);
    engine.scriptFunction(0, 1, 3, [](double x) { return x * 3; });
    plot.PlotDraw();
    EXPECT_EQ(control.style(), style);
    EXPECT_TRUE(control.showGrid());
    EXPECT_TRUE(form.checks[QStringLiteral("mnuPlotShowGrid")]);
    EXPECT_TRUE(form.checks[QStringLiteral("mnuPlotShowZeroAxis")]);
}

// Titles and the panel keep the box text as typed; only the text sent to the engine is trimmed.
TEST_F(PlotLogicTest, single_titles_and_panel) {
    form.boxes[PlotBox::Formula] = QStringLiteral(" x^2 ");
    engine.scriptFunction(0, 1, 3, [](double x) { return x * x; });
    plot.PlotDraw();
    EXPECT_EQ(control.title(), QStringLiteral(" x^2 "));
    EXPECT_EQ(control.rememberedTitle(), QStringLiteral(" x^2 "));
    EXPECT_EQ(form.panel, QStringLiteral(" x^2 "));
    EXPECT_EQ(engine.lastFormula1, QStringLiteral("x^2"));
}

// The real engine, loaded the way the program loads it.
class PlotWithEngine : public PlotLogicTest {
protected:
    // Declared in dependency order: the binding loads the built engine, the engine adapter wraps
    // it, and realPlot uses that adapter with the fixture's form and control.
    app::EngineBinding binding{qxtest::builtEngineFolder()};
    BindingPlotEngine real{binding};
    PlotLogic realPlot{form, real, control, u'.'};
};

// sin over -1 to 1 in steps of 0.5 gives five rows. Row 3 is x = 0.5, and its Y shows sin(0.5) to
// ten places.
TEST_F(PlotWithEngine, sine_over_a_half_step_range) {
    form.boxes[PlotBox::Unk1Stt] = QStringLiteral("-1");
    form.boxes[PlotBox::Unk1End] = QStringLiteral("1");
    form.boxes[PlotBox::Unk1Step] = QStringLiteral("0.5");
    realPlot.PlotDraw();
    const PlotTable& t = realPlot.table();
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.cell(3, QStringLiteral("X")), QStringLiteral("0.5"));
    EXPECT_EQ(t.cell(3, QStringLiteral("Y")), QStringLiteral("0.4794255386"));
    EXPECT_EQ(t.cell(4, QStringLiteral("Comment")), QStringLiteral("Max-X, Max-Y"));
    EXPECT_EQ(form.tabs[0], QStringLiteral("Graph (5 points)"));
}

// With angle unit 1, sin at x = 90 returns exactly 1, which holds only if the engine takes 90 as
// degrees.
TEST_F(PlotWithEngine, the_sheets_angle_unit_reaches_the_engine) {
    form.boxes[PlotBox::Unk1Stt] = QStringLiteral("0");
    form.boxes[PlotBox::Unk1End] = QStringLiteral("90");
    form.boxes[PlotBox::Unk1Step] = QStringLiteral("90");
    realPlot.plotAngleUnit = 1;
    realPlot.PlotDraw();
    EXPECT_EQ(realPlot.table().cell(1, QStringLiteral("Y")), QStringLiteral("1"));
}

// Over t = -1, 0 and 1, 1/t fails at t = 0. The engine's message starts with '#', and the next
// good point is the second, K_2, with X = 1 and Y = cos(1).
TEST_F(PlotWithEngine, parametric_circle_and_a_failing_formula) {
    realPlot.plotDual = true;
    form.boxes[PlotBox::DualX] = QStringLiteral("1/t");
    form.boxes[PlotBox::Unk2Stt] = QStringLiteral("-1");
    form.boxes[PlotBox::Unk2End] = QStringLiteral("1");
    form.boxes[PlotBox::Unk2Step] = QStringLiteral("1");
    realPlot.PlotDraw();
    const PlotTable& t = realPlot.table();
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_TRUE(t.cell(1, QStringLiteral("Comment")).startsWith(u'#')) << t.cell(1, QStringLiteral("Comment")).toStdString();
    EXPECT_EQ(t.rows[2].key, QStringLiteral("K_2"));
    EXPECT_EQ(t.cell(2, QStringLiteral("X")), QStringLiteral("1"));
    EXPECT_EQ(t.cell(2, QStringLiteral("Y")), QStringLiteral("0.5403023059"));
}

}  // namespace
