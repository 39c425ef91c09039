// The graph control: what it holds by property name, what it paints, and
// the events its mouse gives.
#include "graph/plot_widget.h"

#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Drives the graph control directly: the model holds the elements, range, styles and named
// properties, and the widget paints them into an image. Tests map data coordinates through toPixel
// and sample that image pixel by pixel. Mouse clicks and drags are sent with QTest and caught
// through the widget's callback members, which report chosen points, pointer positions and
// measured lines. Parameterised suites check property text round trips, tick label layout and step
// choice, and a last test covers the cursor list. A white pixel at a data point means nothing was
// drawn there.
QColor pixel(QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

class PlotWidgetTest : public ::testing::Test {
protected:
    // Every fixture test uses a 400 by 300 control, a 0..10 range on both axes and a three-pixel
    // line, so a line's pixel can be hit from its exact data point.
    PlotWidgetTest() {
        widget.resize(400, 300);
        PlotElementStyle style;
        // The colour's low byte comes out as the red channel: 0x0000FF paints as QColor(255, 0,
        // 0).
        style.lineColor = 0x0000FF;  // red
        style.lineWidth = 3;
        model().setStyle(style);
        model().setRange(0, 10, 0, 10);
    }
    PlotModel& model() { return widget.model(); }
    // Clears the graph and adds one element of two points, (0, 5) and (10, 5): a horizontal line
    // through the middle of the range.
    void drawFlatLine() {
        model().clearGraph();
        model().startElement();
        model().addPoint(0, 5, 1);
        model().addPoint(10, 5, 1);
    }
    // A press and release at the same spot, so the control sees a click rather than a drag.
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(&widget, button, {}, at.toPoint());
        QTest::mouseRelease(&widget, button, {}, at.toPoint());
    }
    PlotWidget widget;
};

TEST_F(PlotWidgetTest, paints_the_element_line_in_its_colour) {
    drawFlatLine();
    QImage image = widget.picture();
    EXPECT_EQ(pixel(image, widget.toPixel(5, 5)), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, widget.toPixel(5, 8)), QColor(255, 255, 255));  // the plot area
}

TEST_F(PlotWidgetTest, grid_lines_appear_only_when_shown) {
    // y = 7.25 lies on no horizontal grid line, so only the vertical line at x = 3 can ink this
    // pixel. Its colour 192,192,192 matches the default grid colour 12632256, which is 192 * 65536
    // + 192 * 256 + 192.
    const QPointF onGridLine = widget.toPixel(3, 7.25);  // x = 3 is a division of ten
    QImage without = widget.picture();
    EXPECT_EQ(pixel(without, onGridLine), QColor(255, 255, 255));
    model().setShowGrid(true);
    QImage with = widget.picture();
    EXPECT_EQ(pixel(with, onGridLine), QColor(192, 192, 192));
}

// Whether any pixel of the row through `at`, or of the rows beside it, is
// not the plot area's white: a one-pixel line may fall on either row.
bool inkNear(QImage& image, QPointF at) {
    for (int dy = -1; dy <= 1; ++dy)
        if (pixel(image, at + QPointF(0, dy)) != QColor(255, 255, 255)) return true;
    return false;
}

TEST_F(PlotWidgetTest, tangent_line_is_drawn_through_its_point_and_removed) {
    // An angle of 0 gives a horizontal line through (5, 5), so it also passes (2, 5), well to the
    // left of its point.
    model().drawTangent(5, 5, 0);
    QImage drawn = widget.picture();
    EXPECT_TRUE(inkNear(drawn, widget.toPixel(2, 5)));
    model().removeTangent();
    QImage gone = widget.picture();
    EXPECT_FALSE(inkNear(gone, widget.toPixel(2, 5)));
}

TEST_F(PlotWidgetTest, a_click_near_a_point_chooses_it_and_reports_where) {
    drawFlatLine();
    int chosen = 0;
    double reportedX = -1, pointerX = -1;
    widget.pointChosen = [&](int n) { chosen = n; };
    widget.pointingAt = [&](double x, double, double px, double) { reportedX = x, pointerX = px; };
    // Three pixels left of and two below the second point is near enough to choose it. Points are
    // numbered from 1. pointingAt reports the point's own x together with the pointer's x, which
    // the small offset keeps within 0.2 of it.
    click(widget.toPixel(10, 5) + QPointF(-3, 2));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(reportedX, 10);
    EXPECT_NEAR(pointerX, 10, 0.2);
    // Reset, so that a far click which chooses nothing leaves 0 in place.
    chosen = 0;
    click(widget.toPixel(5, 9));  // far from any point
    EXPECT_EQ(chosen, 0);
}

TEST_F(PlotWidgetTest, a_drag_measures_a_line) {
    double length = 0, angle = 0;
    widget.lineMeasured = [&](double, double, double, double, double l, double a) { length = l, angle = a; };
    // From (1, 1) to (4, 4) is 3 across and 3 up, so the length is sqrt(18), about 4.24, and the
    // angle is atan(1), a quarter pi in radians; the tolerances absorb rounding to whole pixels.
    const QPoint from = widget.toPixel(1, 1).toPoint(), to = widget.toPixel(4, 4).toPoint();
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
    EXPECT_NEAR(length, std::sqrt(18.0), 0.2);
    EXPECT_NEAR(angle, std::atan(1.0), 0.05);
}

TEST_F(PlotWidgetTest, settings_dialog_edits_properties_by_name) {
    // The dialog is handed to this callback instead of being run modally. The test edits its
    // name-value table in place and accepts, so only changes that pass each property's checks
    // reach the model.
    widget.runDialog = [](QDialog& dialog) {
        auto* table = dialog.findChild<QTableWidget*>();
        for (int i = 0; i < table->rowCount(); ++i) {
            if (table->item(i, 0)->text() == u"PlotXLabel") table->item(i, 1)->setText(QStringLiteral("seconds"));
            if (table->item(i, 0)->text() == u"PlotXGridNumber") table->item(i, 1)->setText(QStringLiteral("-3"));
        }
        return static_cast<int>(QDialog::Accepted);
    };
    widget.showSettingsDialog();
    EXPECT_EQ(model().xLabel(), QStringLiteral("seconds"));
    EXPECT_EQ(model().integerProperty(QStringLiteral("PlotXGridNumber")), 10);  // out of reach: kept
    // A rejected dialog leaves the model as it was.
    widget.runDialog = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    model().setXLabel(QStringLiteral("kept"));
    widget.showSettingsDialog();
    EXPECT_EQ(model().xLabel(), QStringLiteral("kept"));
}

struct PropertyCase {
    const char* name;
    const char* key;
    const char* given;
    const char* read;
};

void PrintTo(const PropertyCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotProperties : public ::testing::TestWithParam<PropertyCase> {};

// Each property is written as text and read back as text, so each case shows both how the given
// value is parsed and the form it is printed in.
TEST_P(PlotProperties, read_back_in_their_own_form) {
    PlotModel model;
    model.setPropertyText(QString::fromLatin1(GetParam().key), QString::fromLatin1(GetParam().given));
    EXPECT_EQ(model.propertyText(QString::fromLatin1(GetParam().key)), QString::fromLatin1(GetParam().read));
}

// Booleans take TRUE and -1 as true and read an unknown word as False. A colour above the signed
// 32-bit range comes back wrapped: 2147483663 - 4294967296 = -2147483633. Refused values leave the
// default, 12632256 for the grid colour and 10 for the grid count. An unknown key reads as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotProperties,
    ::testing::Values(PropertyCase{"grid_from_boolean_put", "PlotShowGrid", "TRUE", "True"},
                      PropertyCase{"boolean_from_minus_one", "PlotXLog", "-1", "True"},
                      PropertyCase{"boolean_refuses_words", "PlotYLog", "maybe", "False"},
                      PropertyCase{"system_colour_kept_signed", "PlotAxisColor", "2147483663", "-2147483633"},
                      PropertyCase{"colour_refuses_text", "PlotGridColor", "red", "12632256"},
                      PropertyCase{"grid_count_within_reach", "PlotXGridNumber", "5000", "10"},
                      PropertyCase{"grid_count_taken", "PlotYGridNumber", "4", "4"},
                      PropertyCase{"cursor_x_double", "PlotCursorX", "1.5e2", "150"},
                      PropertyCase{"line_width", "PlotElementWidth", "2", "2"},
                      PropertyCase{"label_text", "PlotXLabel", "time \"s\"", "time \"s\""},
                      PropertyCase{"format_kept_as_text", "PlotFormatAxisLeft", "%5.2f", "%5.2f"},
                      PropertyCase{"unknown_key", "NoSuchKey", "1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The tick labels through the control's own layout: each label's box holds
// its whole text in the tick font and lies inside the control, and the
// ticks sit at round steps.
struct LabelCase {
    const char* name;
    double low, high;  // the y range; x runs over the same values
};

void PrintTo(const LabelCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotTickLabels : public ::testing::TestWithParam<LabelCase> {};

bool roundStep(double step) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(mantissa - m) < 1e-4) return true;
    return false;
}

// Checks one axis's labels. Each box must be large enough for its text and lie inside the control,
// and each text must parse back to its tick value with the right sign. The ticks must be evenly
// spaced at a round step, and neighbouring boxes must not overlap.
void expectWholeRoundLabels(const std::vector<PlotAxisLabel>& labels, const QRect& inside, const QFont& font,
                            const char* axis) {
    SCOPED_TRACE(axis);
    const QFontMetrics fm(font);
    ASSERT_GE(labels.size(), 2u);
    for (const PlotAxisLabel& l : labels) {
        SCOPED_TRACE(l.text.toStdString());
        EXPECT_GE(l.rect.width(), fm.horizontalAdvance(l.text));
        EXPECT_GE(l.rect.height(), fm.height());
        EXPECT_TRUE(QRectF(inside).contains(l.rect));
        // The text reads back as the tick's value, sign included.
        bool ok = false;
        const double read = l.text.toDouble(&ok);
        ASSERT_TRUE(ok);
        // Within a millionth of a step, or the rounding of a value this large.
        const double within = std::max(std::abs(labels[1].value - labels[0].value) * 1e-6, std::abs(l.value) * 1e-15);
        // For 2e9 to 2e9 + 0.5 with a step of 0.05, a millionth of the step is 5e-8, but 2e9 *
        // 1e-15 = 2e-6 is larger and becomes the tolerance.
        EXPECT_NEAR(read, l.value, within);
        EXPECT_EQ(l.text.startsWith(u'-'), l.value < 0);
    }
    // This is the mean step over all labels, so one uneven gap is caught by the loop below rather
    // than here.
    const double step = (labels.back().value - labels.front().value) / static_cast<double>(labels.size() - 1);
    EXPECT_TRUE(roundStep(step)) << step;
    for (size_t i = 1; i < labels.size(); ++i) {
        EXPECT_NEAR(labels[i].value - labels[i - 1].value, step, step * 1e-4 + std::abs(labels[i].value) * 1e-15);
        EXPECT_FALSE(labels[i].rect.intersects(labels[i - 1].rect)) << labels[i].text.toStdString();
    }
}

TEST_P(PlotTickLabels, are_whole_inside_the_control_and_at_round_steps) {
    PlotWidget widget;
    widget.resize(400, 300);
    // Both axes get the same range, so each case's numbers test the x and y labels alike.
    widget.model().setRange(GetParam().low, GetParam().high, GetParam().low, GetParam().high);
    const PlotAxisLayout layout = widget.axisLayout();
    PlotFont tick = widget.model().font(kPlotTickFont);
    QFont font(tick.name);
    font.setPointSizeF(tick.size);
    expectWholeRoundLabels(layout.yLabels, widget.rect(), font, "y");
    expectWholeRoundLabels(layout.xLabels, widget.rect(), font, "x");
    // The y labels end left of the plot area, the x labels start below it.
    for (const PlotAxisLabel& l : layout.yLabels) EXPECT_LE(l.rect.right(), layout.area.left());
    for (const PlotAxisLabel& l : layout.xLabels) EXPECT_GE(l.rect.top(), layout.area.bottom());
    EXPECT_TRUE(QRectF(widget.rect()).contains(layout.area));
}

INSTANTIATE_TEST_SUITE_P(Ranges, PlotTickLabels,
                         ::testing::Values(LabelCase{"small_around_zero", -0.17, 0.17},
                                           LabelCase{"millions_both_signs", -1.36e6, 1.36e6},
                                           LabelCase{"ten_millionths", 1e-7, 2e-7},
                                           LabelCase{"minus_ten_to_ten", -10, 10},
                                           LabelCase{"billions_apart", 1e10, 1e12},
                                           LabelCase{"narrow_far_from_zero", 2e9, 2e9 + 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Labels on a range that crosses zero must include 0 itself and both end values with their sign.
TEST(PlotTickLabelsText, minus_ten_to_ten_labels_zero_and_both_signs) {
    PlotWidget widget;
    widget.resize(400, 300);
    widget.model().setRange(-10, 10, -10, 10);
    QStringList texts;
    for (const PlotAxisLabel& l : widget.axisLayout().yLabels) texts << l.text;
    EXPECT_TRUE(texts.contains("0"));
    EXPECT_TRUE(texts.contains("-10"));
    EXPECT_TRUE(texts.contains("10"));
}

TEST(PlotTickStep, is_one_two_or_five_times_a_power_of_ten) {
    EXPECT_DOUBLE_EQ(PlotTickStep(20, 10), 2);
    EXPECT_DOUBLE_EQ(PlotTickStep(2.2, 10), 0.5);
    EXPECT_DOUBLE_EQ(PlotTickStep(0.34, 10), 0.05);
    EXPECT_DOUBLE_EQ(PlotTickStep(1e-7, 10), 1e-8);
    EXPECT_DOUBLE_EQ(PlotTickStep(2.72e6, 10), 5e5);
}

// breakLine ends the first run at (4, 2). The straight segment that would join it to (6, 8) has
// slope 3 and passes (5, 5), so a white pixel there shows that no joining segment was drawn.
TEST_F(PlotWidgetTest, a_broken_line_is_not_drawn_across_the_gap) {
    model().clearGraph();
    model().startElement();
    model().addPoint(0, 2, 1);
    model().addPoint(4, 2, 1);
    model().breakLine(1);
    model().addPoint(6, 8, 1);
    model().addPoint(10, 8, 1);
    QImage image = widget.picture();
    EXPECT_EQ(pixel(image, widget.toPixel(2, 2)), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, widget.toPixel(8, 8)), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, widget.toPixel(5, 5)), QColor(255, 255, 255));  // no segment across
}

// A new model starts with one cursor, so two adds give three; deleting them all and adding one
// leaves a single cursor at index 0.
TEST(PlotCursors, reset_leaves_one_cursor_in_mode_one) {
    PlotModel model;
    model.addCursor();
    model.addCursor();
    EXPECT_EQ(model.cursorCount(), 3);
    while (model.cursorCount() >= 1) model.deleteCursor(model.currentCursor());
    model.addCursor();
    EXPECT_EQ(model.cursorCount(), 1);
    EXPECT_EQ(model.currentCursor(), 0);
}

}  // namespace
