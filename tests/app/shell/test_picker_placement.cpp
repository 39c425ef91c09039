// Where the colour picker opens, over a table of screens, dialogs and
// buttons: always inside the available area of the button's screen.

#include "shell/picker_placement.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

struct PlaceCase {
    const char* name;
    QRect button;
    QRect dialog;
    QSize picker;
    QRect screen;
    QPoint expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PickerPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PickerPlace, keeps_the_picker_on_the_screen_of_its_button) {
    const PlaceCase& c = GetParam();
    const QPoint at = colorPickerPlace(c.button, c.dialog, c.picker, c.screen);
    EXPECT_EQ(at, c.expected);
    EXPECT_TRUE(c.screen.contains(QRect(at, c.picker))) << at.x() << "," << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickerPlace,
    ::testing::Values(
        PlaceCase{"room_on_the_right", QRect(400, 200, 60, 24), QRect(100, 100, 420, 500), QSize(576, 400),
                  QRect(0, 0, 1280, 1024), QPoint(468, 200)},
        // From a fault: the dialog at x=650 on a 1280-pixel screen put the picker at 1204.
        PlaceCase{"no_room_on_the_right", QRect(1140, 200, 60, 24), QRect(650, 100, 560, 500), QSize(576, 400),
                  QRect(0, 0, 1280, 1024), QPoint(66, 200)},
        PlaceCase{"no_room_on_either_side", QRect(700, 200, 60, 24), QRect(300, 100, 560, 500), QSize(576, 400),
                  QRect(0, 0, 1024, 768), QPoint(448, 200)},
        PlaceCase{"near_the_bottom_edge", QRect(400, 900, 60, 24), QRect(100, 500, 420, 500), QSize(576, 400),
                  QRect(0, 0, 1280, 1024), QPoint(468, 624)},
        PlaceCase{"second_screen", QRect(2900, 100, 60, 24), QRect(2400, 50, 560, 500), QSize(576, 400),
                  QRect(1280, 0, 1920, 1080), QPoint(1816, 100)},
        PlaceCase{"second_screen_above_its_top", QRect(1500, -10, 60, 24), QRect(1300, -40, 300, 500),
                  QSize(300, 400), QRect(1280, 0, 1920, 1080), QPoint(1568, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
