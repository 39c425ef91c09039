// Tangents and the readout box: the neighbours and the point handed to the
// engine, the angle in the sheet's unit, the chosen point, the list click,
// and the texts of the graph control's events.
#include "graph/plot_readout.h"
#include "fake_plot.h"

#include <cmath>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Checks the readout that sits between the plot logic, the scripted engine and the graph model. It
// covers which row values go to the engine's tangent call, how the returned angle is turned into
// the sheet's unit and added to the panel, and how a clicked graph point or list row maps back to
// a table row. It also checks the texts that the control's pointer events produce. The fakes
// record each engine call and the panel text, so every test reads its result from them; the rows
// come from a five-point script drawn before each test.
class ReadoutTest : public ::testing::Test {
protected:
    // Scripting and then drawing fills the plot's table, so a row can be selected before any
    // tangent call; a test that scripts new rows must draw again, as the dual-mode test does.
    ReadoutTest() {
        // x = 0..4, y = x * 10; point 3 (x = 2) fails.
        engine.script({{1, 0, 0, 0, {}, {}},
                       {2, 1, 10, 0, {}, {}},
                       {3, 2, 0, 0, QStringLiteral("#D/Z (divide by zero)"), {}},
                       {4, 3, 30, 0, {}, {}},
                       {5, 4, 40, 0, {}, {}}});
        plot.PlotDraw();
    }
    // Sets the table's selection directly rather than through a click, so rows are counted from
    // zero: row 1 is point 2, at x = 1.
    void select(int row) { plot.table().selected = row; }

    // These are declared before plot and readout, which hold references to them; members are built
    // in declaration order, so moving these lower would hand out references to objects not yet
    // built.
    qxtest::FakePlotForm form;
    qxtest::ScriptedPlotEngine engine;
    PlotModel control;
    PlotLogic plot{form, engine, control, u'.'};
    PlotReadout readout{plot, form, engine, control};
};

// Unit 0 leaves radians alone. Unit 1 multiplies by a factor near 57.29579 rather than the exact
// 180/pi, so atan(1) comes out at about 45.0000094. Unit 2 is that times 10/9, about 50.0000104.
TEST(ReadoutAngles, the_six_decimal_constant_sets_the_shown_angle) {
    EXPECT_NEAR(PlotAngleInUnit(1.0, 1), 57.29579143, 5e-9);
    EXPECT_NEAR(PlotAngleInUnit(std::atan(1.0), 1), 45.0000093620, 1e-9);
    EXPECT_NEAR(PlotAngleInUnit(std::atan(1.0), 2), 50.0000104022, 1e-9);
    EXPECT_EQ(PlotAngleInUnit(0.7, 0), 0.7);
    EXPECT_EQ(PlotAngleUnitName(2), QStringLiteral("Grad"));
}

struct TangentCase {
    const char* name;
    double radians;
    int unit;
    const char* shown;
};

void PrintTo(const TangentCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class TangentShown : public ReadoutTest, public ::testing::WithParamInterface<TangentCase> {};

// Row 1 holds x = 1 and y = 10; the panel keeps its earlier text and gains the angle after three
// spaces, rounded so that a quarter pi's 45.0000094 shows as 45.
TEST_P(TangentShown, appends_the_angle_in_the_sheets_unit_and_draws_it) {
    readout.TrackTangent = true;
    plot.plotAngleUnit = GetParam().unit;
    engine.tangentAnswer = GetParam().radians;
    form.panel = QStringLiteral("before");
    select(1);
    readout.PlotTangentAtPoint();
    EXPECT_EQ(form.panel, QStringLiteral("before   Tangent=") + QString::fromLatin1(GetParam().shown));
    ASSERT_TRUE(control.tangent().has_value());
    EXPECT_EQ(control.tangent()->x, 1);
    EXPECT_EQ(control.tangent()->y, 10);
    EXPECT_EQ(control.tangent()->angle, GetParam().radians);
}

// The zero case stands for a flat line: an engine answer of 0 is still drawn and shown as 0 Deg.
INSTANTIATE_TEST_SUITE_P(Cases, TangentShown,
                         ::testing::Values(TangentCase{"one_radian_in_degrees", 1.0, 1, "57.2958 Deg"},
                                           TangentCase{"quarter_pi_in_degrees", std::atan(1.0), 1, "45 Deg"},
                                           TangentCase{"quarter_pi_in_grads", std::atan(1.0), 2, "50 Grad"},
                                           TangentCase{"radians_unchanged", 0.5, 0, "0.5 Rad"},
                                           TangentCase{"equal_neighbours_give_zero", 0.0, 1, "0 Deg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In single mode the engine gets one formula, no second formula, and the variable. It then gets
// the selected row's y before its x, that x as the position, and the x of the rows above and
// below. Row 2's error does not stop its x being used as the left neighbour.
TEST_F(ReadoutTest, single_mode_passes_y_then_x_and_the_x_of_the_neighbour_rows) {
    select(3);  // x = 3; its left neighbour row failed but still holds its x
    readout.PlotTangentAtPoint();
    ASSERT_EQ(engine.tangents.size(), 1u);
    const auto& call = engine.tangents[0];
    EXPECT_EQ(call.f1, QStringLiteral("sin(x)"));
    EXPECT_EQ(call.f2, QString());
    EXPECT_EQ(call.variable, QStringLiteral("x"));
    EXPECT_EQ(call.p1, 30);
    EXPECT_EQ(call.p2, 3);
    EXPECT_EQ(call.position, 3);
    EXPECT_EQ(call.left, 2);
    EXPECT_EQ(call.right, 4);
}

// Row 0 has no row above, so its own x of 0 stands in as left; row 4 has no row below, so its own
// x of 4 stands in as right.
TEST_F(ReadoutTest, the_ends_take_themselves_as_the_missing_neighbour) {
    select(0);
    readout.PlotTangentAtPoint();
    select(4);
    readout.PlotTangentAtPoint();
    ASSERT_EQ(engine.tangents.size(), 2u);
    EXPECT_EQ(engine.tangents[0].left, 0);
    EXPECT_EQ(engine.tangents[0].right, 1);
    EXPECT_EQ(engine.tangents[1].left, 3);
    EXPECT_EQ(engine.tangents[1].right, 4);
}

// TrackTangent starts false, so the engine is still asked, but the panel and the model's tangent
// stay as they were.
TEST_F(ReadoutTest, unchecked_menu_calls_the_engine_but_shows_and_draws_nothing) {
    form.panel = QStringLiteral("kept");
    select(1);
    readout.PlotTangentAtPoint();
    EXPECT_EQ(engine.tangents.size(), 1u);
    EXPECT_EQ(form.panel, QStringLiteral("kept"));
    EXPECT_FALSE(control.tangent().has_value());
}

// With nothing selected the engine is never called.
TEST_F(ReadoutTest, no_selected_row_no_tangent) {
    readout.PlotTangentAtPoint();
    EXPECT_TRUE(engine.tangents.empty());
}

// In dual mode both formulas and their parameter go to the engine. p1 and p2 are the selected
// row's two value cells, 7 and 8 of row 1, while the position and neighbours come from the x
// column: 0, with -1 and 1 on either side.
TEST_F(ReadoutTest, dual_mode_passes_the_point_and_the_step_cells) {
    plot.plotDual = true;
    engine.script({{1, -1, 5, 6, {}, {}}, {2, 0, 7, 8, {}, {}}, {3, 1, 9, 10, {}, {}}});
    plot.PlotDraw();
    select(1);
    readout.PlotTangentAtPoint();
    ASSERT_EQ(engine.tangents.size(), 1u);
    const auto& call = engine.tangents[0];
    EXPECT_EQ(call.f1, QStringLiteral("sin(t)"));
    EXPECT_EQ(call.f2, QStringLiteral("cos(t)"));
    EXPECT_EQ(call.variable, QStringLiteral("t"));
    EXPECT_EQ(call.p1, 7);
    EXPECT_EQ(call.p2, 8);
    EXPECT_EQ(call.position, 0);
    EXPECT_EQ(call.left, -1);
    EXPECT_EQ(call.right, 1);
}

// SelectPlotPoint counts drawn points from 1. Failed point 3 is not drawn, so 3 lands on point 4
// in row 3. A number past the drawn points clears the selection and makes no tangent call.
TEST_F(ReadoutTest, a_chosen_point_selects_its_keyed_row) {
    readout.TrackTangent = true;
    readout.SelectPlotPoint(3);  // the third drawn point is point number 4
    EXPECT_EQ(plot.table().selected, 3);
    EXPECT_EQ(engine.tangents.size(), 1u);
    readout.SelectPlotPoint(9);
    EXPECT_EQ(plot.table().selected, -1);
    EXPECT_EQ(engine.tangents.size(), 1u);
}

// pointChosen only acts once ToggleTrackTangent has switched tracking on and ticked the menu item;
// switching it off again removes a tangent already drawn.
TEST_F(ReadoutTest, a_chosen_point_only_counts_while_tracking) {
    readout.pointChosen(2);
    EXPECT_EQ(plot.table().selected, -1);
    readout.ToggleTrackTangent();
    EXPECT_TRUE(form.checks[QStringLiteral("mnuPlotShowTangent")]);
    readout.pointChosen(2);
    EXPECT_EQ(plot.table().selected, 1);
    control.drawTangent(1, 1, 1);
    readout.ToggleTrackTangent();
    EXPECT_FALSE(control.tangent().has_value());
}

// After an extra cursor is added, the list row leaves exactly one, in mode 1, shown at the row's x
// and y; the panel text joins its two parts with no space.
TEST_F(ReadoutTest, a_list_row_moves_the_one_cursor) {
    control.addCursor();
    readout.ShowListPointOnGraph(1);
    EXPECT_EQ(form.panel, QStringLiteral("X: 1Y: 10"));
    EXPECT_EQ(control.cursorCount(), 1);
    EXPECT_EQ(control.cursorMode(), 1);
    ASSERT_TRUE(control.cursor().has_value());
    EXPECT_EQ(control.cursor()->x, 1);
    EXPECT_EQ(control.cursor()->y, 10);
    EXPECT_TRUE(control.cursor()->visible);
    // A failed row has no Y: no cursor, and the readout stays.
    readout.ShowListPointOnGraph(2);
    EXPECT_EQ(form.panel, QStringLiteral("X: 1Y: 10"));
    for (const PlotCursor& c : control.cursors()) EXPECT_FALSE(c.visible);
}

// A row whose point failed has no y, so the engine is not called, the tangent drawn for row 1 is
// removed, and the panel keeps its text.
TEST_F(ReadoutTest, a_failed_row_gets_no_tangent_and_keeps_the_readout) {
    readout.TrackTangent = true;
    select(1);
    readout.PlotTangentAtPoint();
    ASSERT_TRUE(control.tangent().has_value());
    form.panel = QStringLiteral("kept");
    engine.tangents.clear();
    select(2);  // x = 2 failed
    readout.PlotTangentAtPoint();
    EXPECT_FALSE(control.tangent().has_value());
    EXPECT_EQ(form.panel, QStringLiteral("kept"));
    EXPECT_TRUE(engine.tangents.empty());
}

// Toggling on with a failed row selected sets the flag but, as in the test above, draws and shows
// nothing.
TEST_F(ReadoutTest, switching_the_tangent_on_at_a_failed_row_draws_nothing) {
    select(2);
    form.panel = QStringLiteral("kept");
    readout.ToggleTrackTangent();
    EXPECT_TRUE(readout.TrackTangent);
    EXPECT_FALSE(control.tangent().has_value());
    EXPECT_EQ(form.panel, QStringLiteral("kept"));
}

// The pointer position shows up to nine significant digits, so 1.123456789 becomes 1.12345679. The
// measured angle arrives in radians and is shown in the sheet's unit: 1.0 shows as 57.2958 Deg.
TEST_F(ReadoutTest, event_texts) {
    readout.pointerMoved(1.123456789, -2);
    EXPECT_EQ(form.panel, QStringLiteral("X=1.12345679  Y=-2"));
    readout.pointingAt(1, 2, 1.5, 2.5);
    EXPECT_EQ(form.panel, QStringLiteral("X=1   Y=2   Pointing at: X=1.5   Y=2.5"));
    plot.plotAngleUnit = 1;
    readout.lineMeasured(0, 0, 3, 4, 5, 1.0);
    EXPECT_EQ(form.panel,
              QStringLiteral("X=0  Y=0  to  X'=3  Y'=4  Length=5   True angle=57.2958 Deg"));
}

}  // namespace
