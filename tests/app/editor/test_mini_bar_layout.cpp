// The one-line bar's row and its place on the screen while it moves.

#include "editor/mini_bar_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;

// With width 400, a 24x20 button, bar height 26 and editor width 200: 2*24+200 = 248 is less than
// 400, so the result gets 200 at x=200. The button sits just left of it at 176, lowered by
// (26-20)/2 = 3, and the formula takes the remaining 176.
TEST(MiniBarLayout, result_takes_the_editor_width_when_two_buttons_fit_beside_it) {
    // 2 * 24 + 200 < 400
    const MiniBarLayout l = layoutMiniBar(400, QSize(24, 20), 26, 200);
    EXPECT_EQ(l.result, QRect(200, 0, 200, 26));
    EXPECT_EQ(l.button, QRect(176, 3, 24, 20));
    EXPECT_EQ(l.formula, QRect(0, 0, 176, 26));
}

// When 248 is not less than the width, the result and the formula share what the button leaves:
// (248-24)/2 = 112 each, with the button between them at x=112. With width 424 and editor width 0,
// (424-24)/2 = 200.
TEST(MiniBarLayout, result_takes_half_of_what_the_button_leaves_otherwise) {
    // 2 * 24 + 200 is not less than 248: (248 - 24) / 2 = 112
    const MiniBarLayout l = layoutMiniBar(248, QSize(24, 26), 26, 200);
    EXPECT_EQ(l.result, QRect(136, 0, 112, 26));
    EXPECT_EQ(l.button, QRect(112, 0, 24, 26));
    EXPECT_EQ(l.formula, QRect(0, 0, 112, 26));
    // Without an editor the halves apply too.
    EXPECT_EQ(layoutMiniBar(424, QSize(24, 26), 26, 0).result.width(), 200);
}

// One parameter row: the rectangle before clamping and the top-left corner expected after it.
struct ScreenCase {
    const char* label;
    QRect rect;
    QPoint kept;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }

class KeepOnScreen : public ::testing::TestWithParam<ScreenCase> {};

// Only the position may change, so the size check fails if the clamp shrinks the rectangle instead
// of moving it.
TEST_P(KeepOnScreen, moves_the_bar_back_without_resizing_it) {
    const ScreenCase& c = GetParam();
    const QRect screen(0, 0, 1600, 1000);
    const QRect kept = keepOnScreen(c.rect, screen);
    EXPECT_EQ(kept.topLeft(), c.kept);
    EXPECT_EQ(kept.size(), c.rect.size());
}

// The last row is 1700 wide on a 1600 screen, so the left edge wins: x becomes 0 rather than
// 1600-1700 = -100.
INSTANTIATE_TEST_SUITE_P(
    Edges, KeepOnScreen,
    ::testing::Values(ScreenCase{"inside", QRect(100, 200, 300, 30), QPoint(100, 200)},
                      ScreenCase{"past_the_left", QRect(-40, 200, 300, 30), QPoint(0, 200)},
                      ScreenCase{"past_the_top", QRect(100, -5, 300, 30), QPoint(100, 0)},
                      ScreenCase{"past_the_right", QRect(1400, 200, 300, 30), QPoint(1300, 200)},
                      ScreenCase{"past_the_bottom", QRect(100, 990, 300, 30), QPoint(100, 970)},
                      ScreenCase{"past_a_corner", QRect(-10, 985, 300, 30), QPoint(0, 970)},
                      ScreenCase{"wider_than_the_screen_keeps_its_left_edge", QRect(-50, 10, 1700, 30),
                                 QPoint(0, 10)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
