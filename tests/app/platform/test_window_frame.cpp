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

}  // namespace
