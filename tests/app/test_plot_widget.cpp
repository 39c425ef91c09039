// The graph control: what it holds by property name, what it paints, and
// the events its mouse gives.
#include "convgraph/plot_widget.h"

#include <QDialog>
#include <QImage>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// toPoint rounds the fractional position to the nearest whole pixel before the colour is read.
QColor pixel(QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

class PlotWidgetTest : public ::testing::Test {
protected:
    PlotWidgetTest() {
        widget.resize(400, 300);
        PlotElementStyle style;
        // The painted pixel later reads as pure red, so the low byte of lineColor holds red.
        style.lineColor = 0x0000FF;  // red
        style.lineWidth = 3;
        model().setStyle(style);
        // Both axes run from 0 to 10, and toPixel maps data coordinates within that square.
        model().setRange(0, 10, 0, 10);
    }
    PlotModel& model() { return widget.model(); }
    void drawFlatLine() {
        model().clearGraph();
        model().startElement();
        model().addPoint(0, 5, 1);
        // A horizontal line at y = 5 across the whole x range, made as one element of two points.
        model().addPoint(10, 5, 1);
    }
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
    const QPointF onGridLine = widget.toPixel(3, 7.25);  // x = 3 is a division of ten
    QImage without = widget.picture();
    EXPECT_EQ(pixel(without, onGridLine), QColor(255, 255, 255));
    model().setShowGrid(true);
    QImage with = widget.picture();
    EXPECT_EQ(pixel(with, onGridLine), QColor(192, 192, 192));
}

TEST_F(PlotWidgetTest, tangent_line_is_drawn_through_its_point_and_removed) {
    model().drawTangent(5, 5, 0);
    QImage drawn = widget.picture();
    // The test expects the tangent through (5, 5) to pass over (2, 5) as well, and the removal to
    // clear it again.
    EXPECT_NE(pixel(drawn, widget.toPixel(2, 5)), QColor(255, 255, 255));
    model().removeTangent();
    QImage gone = widget.picture();
    EXPECT_EQ(pixel(gone, widget.toPixel(2, 5)), QColor(255, 255, 255));
}

TEST_F(PlotWidgetTest, a_click_near_a_point_chooses_it_and_reports_where) {
    drawFlatLine();
    int chosen = 0;
    double reportedX = -1, pointerX = -1;
    widget.pointChosen = [&](int n) { chosen = n; };
    widget.pointingAt = [&](double x, double, double px, double) { reportedX = x, pointerX = px; };
    // Three pixels left of the second point and two pixels down is near enough to choose it.
    // Points count from 1, so 2 means the second, and 0 stays when nothing is chosen. The reported
    // x snaps to the point's 10, while the pointer's x is the data value under the click, within
    // 0.2 of it.
    click(widget.toPixel(10, 5) + QPointF(-3, 2));
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(reportedX, 10);
    EXPECT_NEAR(pointerX, 10, 0.2);
    chosen = 0;
    click(widget.toPixel(5, 9));  // far from any point
    EXPECT_EQ(chosen, 0);
}

TEST_F(PlotWidgetTest, a_drag_measures_a_line) {
    double length = 0, angle = 0;
    widget.lineMeasured = [&](double, double, double, double, double l, double a) { length = l, angle = a; };
    const QPoint from = widget.toPixel(1, 1).toPoint(), to = widget.toPixel(4, 4).toPoint();
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
    // From (1, 1) to (4, 4) the length is sqrt(3² + 3²) = sqrt 18 ≈ 4.24, and the angle is
    // atan(3/3) = atan 1 ≈ 0.785 radians.
    EXPECT_NEAR(length, std::sqrt(18.0), 0.2);
    EXPECT_NEAR(angle, std::atan(1.0), 0.05);
}

TEST_F(PlotWidgetTest, settings_dialog_edits_properties_by_name) {
    // The runDialog hook gets the dialog in place of the user: it edits the value in column 1 of
    // the row whose column 0 holds the property name, and then accepts.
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
    // A rejected dialog applies nothing, so the label set after this line stays.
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

class PlotProperties : public ::testing::TestWithParam<PropertyCase> {};

// Each case sets text under a property name and reads it back in the model's own form.
TEST_P(PlotProperties, read_back_in_their_own_form) {
    PlotModel model;
    model.setPropertyText(QString::fromLatin1(GetParam().key), QString::fromLatin1(GetParam().given));
    EXPECT_EQ(model.propertyText(QString::fromLatin1(GetParam().key)), QString::fromLatin1(GetParam().read));
}

// TRUE and -1 both read back as True, and a word reads as False. 2147483663 is past the signed
// 32-bit range and is kept as 2147483663 − 4294967296 = −2147483633. Text given to a colour leaves
// the colour as it was. 5000 is out of reach, so the grid count stays at 10, while 4 is taken.
// 1.5e2 is read as a number and written as 150. An unknown name reads back empty.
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

TEST(PlotCursors, reset_leaves_one_cursor_in_mode_one) {
    PlotModel model;
    // The model starts with one cursor, so two adds make three. The loop then deletes the current
    // cursor until none remain, and one add afterwards gives a single cursor at index 0.
    model.addCursor();
    model.addCursor();
    EXPECT_EQ(model.cursorCount(), 3);
    while (model.cursorCount() >= 1) model.deleteCursor(model.currentCursor());
    model.addCursor();
    EXPECT_EQ(model.cursorCount(), 1);
    EXPECT_EQ(model.currentCursor(), 0);
}

}  // namespace
