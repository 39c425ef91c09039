// Applying colour elements to widgets and capturing them back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "shell/color_widgets.h"

using namespace qx::app;

namespace {

// Each element in turn is applied to one box and captured into record 0 of a fresh scheme. The two
// must be equal, so capture recovers exactly what apply set, system colours included.
TEST(ColorWidgets, text_box_shows_the_element_and_captures_it_back_exactly) {
    ColorScheme scheme;
    QLineEdit box;
    for (int e = 0; e < kColorElementCount; ++e) {
        ColorApplyToTextBox(&box, scheme, e);
        ColorScheme captured;
        ColorCaptureFromTextBox(&box, captured, 0);
        EXPECT_EQ(captured.record(0), scheme.record(e)) << e;
    }
}

// The box draws the system back resolved from the application's Midlight. On capture it is still
// stored as 0x80000016, not as its components.
TEST(ColorWidgets, system_back_colour_stays_a_system_colour) {
    ColorScheme scheme;
    QLineEdit box;
    ColorApplyToTextBox(&box, scheme, kResultNegative);
    EXPECT_EQ(box.palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Midlight));
    // 0xFF0000 is blue in the scheme's order.
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0, 0, 255));
    ColorScheme captured;
    ColorCaptureFromTextBox(&box, captured, 4);
    EXPECT_EQ(captured.record(4).Back, 0x80000016u);
}

// Capture rounds half to even: 10.5 gives 10 and 11.5 gives 12, while 10.4 and 10.6 round to the
// nearer value, 10 and 11.
TEST(ColorWidgets, captured_size_rounds_half_to_even) {
    ColorScheme scheme;
    QLineEdit box;
    const std::pair<double, int> cases[] = {{10.5, 10}, {11.5, 12}, {10.4, 10}, {10.6, 11}};
    for (const auto& [points, expected] : cases) {
        QFont f = box.font();
        f.setPointSizeF(points);
        box.setFont(f);
        ColorCaptureFromTextBox(&box, scheme, 0);
        EXPECT_EQ(scheme.record(0).Size, expected) << points;
    }
}

// A box that was never given an element is captured from its palette. Red is the low byte, so
// (0x12, 0x34, 0x56) becomes 0x563412 and pure red becomes 0x0000FF.
TEST(ColorWidgets, box_without_carried_colours_captures_its_palette_as_bgr) {
    QLineEdit box;
    QPalette p = box.palette();
    p.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::Text, QColor(0xFF, 0, 0));
    box.setPalette(p);
    ColorScheme scheme;
    ColorCaptureFromTextBox(&box, scheme, 0);
    EXPECT_EQ(scheme.record(0).Back, 0x563412u);
    EXPECT_EQ(scheme.record(0).Fore, 0x0000FFu);
}

TEST(ColorWidgets, button_and_list_row_take_the_element) {
    ColorScheme scheme;
    QPushButton button("1");
    ColorApplyToButton(&button, scheme, kKeypadNumbers);
    // kKeypadNumbers has back 0xFF80FF, which is (255, 128, 255) with red in the low byte.
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(255, 128, 255));
    // A disabled button looks disabled: its caption is greyed.
    EXPECT_NE(button.palette().color(QPalette::Disabled, QPalette::ButtonText),
              button.palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_NE(button.palette().color(QPalette::Disabled, QPalette::ButtonText),
              button.palette().color(QPalette::Disabled, QPalette::Button));
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(button.font().pointSize(), 14);

    QTreeWidget list;
    list.setColumnCount(2);
    auto* row = new QTreeWidgetItem(&list, QStringList{"Yard", "1"});
    ColorApplyToListItem(row, scheme, kConversionFrom);
    // The row's back must reach column 1 as well as column 0: 0x80FFFF is (255, 255, 128).
    EXPECT_EQ(row->background(1).color(), QColor(255, 255, 128));
    EXPECT_EQ(row->foreground(0).color(), QColor(0, 0, 0));
    EXPECT_FALSE(row->font(0).bold());
    EXPECT_EQ(row->font(0).pointSize(), 10);
    // Null targets are accepted; the test only needs these calls to return.
    ColorApplyToListItem(nullptr, scheme, 0);
    ColorApplyToTextBox(nullptr, scheme, 0);
}

}  // namespace

namespace {

// The back 0x0000FF is red. The check inside reevaluate proves the boxes were recoloured before
// the evaluation. The null entry must be skipped, with mini after it still recoloured, and the
// list is recoloured last.
TEST(ColorsApply, recolours_in_order_and_skips_what_is_not_loaded) {
    ColorScheme scheme;
    scheme.record(kEquationEdit).Back = 0x0000FF;
    QLineEdit edit, mini;
    std::vector<std::string> steps;
    ColorTargets targets;
    targets.equationBoxes = {&edit, nullptr, &mini};
    targets.reevaluate = [&] {
        steps.push_back("evaluate");
        EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 0, 0)) << "boxes first";
    };
    targets.recolourFormulaList = [&] { steps.push_back("list"); };
    ColorsApply(scheme, targets);
    EXPECT_EQ(mini.palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(steps, (std::vector<std::string>{"evaluate", "list"}));
}

}  // namespace
