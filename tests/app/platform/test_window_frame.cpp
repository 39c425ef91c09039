// A window's place is its frame's corner: placed exactly, or by a rule from
// the frame it has once laid out and kept wholly inside the available area,
// and followed when the window is moved. The headless platform draws a frame
// of its own (a few pixels each side), so client and frame differ here too.

#include "platform/window_frame.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx::app;

const QRect kArea(0, 0, 1000, 700);

TEST(KeptInside, moves_a_rectangle_into_the_area_its_corner_first_when_larger) {
    EXPECT_EQ(keptInside(QPoint(900, 650), QSize(200, 100), kArea), QPoint(800, 600));
    EXPECT_EQ(keptInside(QPoint(-20, -5), QSize(200, 100), kArea), QPoint(0, 0));
    EXPECT_EQ(keptInside(QPoint(300, 200), QSize(200, 100), kArea), QPoint(300, 200)) << "already inside";
    EXPECT_EQ(keptInside(QPoint(300, 200), QSize(1200, 900), kArea), QPoint(0, 0)) << "larger than the area";
}

// A window whose layout makes it larger than it was when placed.
struct GrowingWindow {
    GrowingWindow() {
        auto* layout = new QVBoxLayout(&window);
        auto* text = new QLabel(QStringLiteral("a row"), &window);
        text->setMinimumSize(300, 200);
        layout->addWidget(text);
        placer = new FramePlacer(&window, [](QPoint) { return kArea; });
    }
    QWidget window;
    FramePlacer* placer;
};

TEST(FramePlacerTest, a_rule_is_applied_to_the_laid_out_frame_and_keeps_it_inside_the_area) {
    GrowingWindow w;
    // Asked for the bottom-right corner while the window is still small.
    w.placer->placeBy([](const QSize&) { return QPoint(990, 690); });
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_GE(w.window.width(), 300);
    EXPECT_TRUE(kArea.contains(w.window.frameGeometry())) << "frame at " << w.window.frameGeometry().x() << ","
                                                          << w.window.frameGeometry().y();
    EXPECT_EQ(w.placer->frameRect(), w.window.frameGeometry());
}

TEST(FramePlacerTest, a_place_is_the_frame_s_corner_and_follows_the_window_s_moves) {
    GrowingWindow w;
    w.placer->placeAt(QPoint(120, 80));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(w.placer->frameCorner(), QPoint(120, 80));
    w.window.move(200, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.placer->frameCorner(), QPoint(200, 150));
    // Hidden and shown again: where it was left.
    w.window.hide();
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.frameGeometry().topLeft(), QPoint(200, 150));
}

struct FitCase {
    const char* name;
    QSize client;
    QSize minimum;
    QSize maximum;
    QSize expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittedClientSize : public ::testing::TestWithParam<FitCase> {};

// A frame of 1+1 across and 20+5 down in an 800 by 568 area: the client has
// room for 798 by 543.
TEST_P(FittedClientSize, shrinks_each_side_that_can_be_resized_to_the_area) {
    const FitCase& c = GetParam();
    EXPECT_EQ(fittedClientSize(c.client, QMargins(1, 20, 1, 5), c.minimum, c.maximum, QSize(800, 568)), c.expected);
}

const QSize kAny(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

INSTANTIATE_TEST_SUITE_P(
    Windows, FittedClientSize,
    ::testing::Values(FitCase{"fits_already", QSize(600, 400), QSize(100, 100), kAny, QSize(600, 400)},
                      FitCase{"taller", QSize(640, 585), QSize(100, 100), kAny, QSize(640, 543)},
                      FitCase{"wider_and_taller", QSize(900, 700), QSize(100, 100), kAny, QSize(798, 543)},
                      FitCase{"no_smaller_than_its_minimum", QSize(640, 585), QSize(640, 560), kAny,
                              QSize(640, 560)},
                      FitCase{"height_fixed", QSize(900, 600), QSize(300, 600), QSize(2000, 600), QSize(798, 600)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogicalMargins, divides_the_window_manager_s_pixels_by_the_screen_s_ratio) {
    EXPECT_EQ(logicalMargins(QMargins(1, 20, 1, 5), 1.0), QMargins(1, 20, 1, 5));
    EXPECT_EQ(logicalMargins(QMargins(1, 20, 1, 5), 1.5), QMargins(1, 13, 1, 3));
    EXPECT_EQ(logicalMargins(QMargins(2, 30, 2, 6), 2.0), QMargins(1, 15, 1, 3));
}

// A window whose content asks for more than the area.
struct LargeWindow {
    explicit LargeWindow(QSize content) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* inside = new QWidget(&window);
        inside->setMinimumSize(200, 150);
        layout->addWidget(inside);
        window.resize(content);
        placer = new FramePlacer(&window, [](QPoint) { return kArea; });
    }
    QWidget window;
    FramePlacer* placer;
};

TEST(FramePlacerTest, a_window_larger_than_the_area_is_shrunk_to_it_when_shown) {
    LargeWindow w(QSize(1400, 900));
    w.placer->placeBy([](const QSize&) { return QPoint(300, 200); });
    EXPECT_EQ(w.window.size(), QSize(1400, 900)) << "not before it is shown";
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.frameGeometry(), kArea);
}

TEST(FramePlacerTest, a_window_that_cannot_be_made_small_enough_gets_the_area_s_corner) {
    LargeWindow w(QSize(400, 300));
    w.window.setFixedSize(400, 900);  // taller than the area, narrower
    w.placer->placeBy([](const QSize&) { return QPoint(300, 200); });
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.frameGeometry().topLeft(), kArea.topLeft());
    EXPECT_EQ(w.window.size(), QSize(400, 900));
}

TEST(FramePlacerTest, a_window_placed_at_a_stored_corner_keeps_its_size) {
    LargeWindow w(QSize(1400, 900));
    w.placer->placeAt(QPoint(50, 40));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    EXPECT_EQ(w.window.size(), QSize(1400, 900));
}

}  // namespace
