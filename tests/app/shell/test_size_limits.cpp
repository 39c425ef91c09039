// Size limits in twips and pixels, the editor's limits, putting back the
// window's own sizes, and the hook that sees a window's events first.

#include "shell/size_limits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// With the default of 15 twips per pixel: 4800 becomes 320, 1500 becomes 100, and 14400 becomes
// 960. With 12 and 20 given, the first divides widths and the second divides heights, so 1200
// becomes 100 wide and 60 high.
TEST(SizeLimitsTwips, divide_by_the_twips_per_pixel_of_each_direction) {
    EXPECT_EQ(limitsFromTwips(4800, 1500, 14400, 1500), (SizeLimits{QSize(320, 100), QSize(960, 100)}));
    // Integer division: 4810 twips are still 320 pixels.
    EXPECT_EQ(limitsFromTwips(4810, 1514, 4810, 1514).minimum, QSize(320, 100));
    EXPECT_EQ(limitsFromTwips(1200, 1200, 2400, 2400, 12, 20), (SizeLimits{QSize(100, 60), QSize(200, 120)}));
}

// The maximum width is three times the given width, 500 to 1500, and the height is fixed at 240.
TEST(SizeLimitsEditor, three_times_as_wide_and_the_same_height) {
    EXPECT_EQ(editorSizeLimits(QSize(500, 240)), (SizeLimits{QSize(500, 240), QSize(1500, 240)}));
}

// While registered, the limits clamp resizes on the widget itself: 100 by 500 becomes 300 by 200.
// remove puts back the widget's own 10 by 10 and 2000 by 2000 limits.
TEST(SizeLimitsRegistry, limits_hold_update_and_give_back_the_old_sizes) {
    QWidget w;
    w.setMinimumSize(10, 10);
    w.setMaximumSize(2000, 2000);
    SizeLimitRegistry reg;
    EXPECT_FALSE(reg.item(&w));
    reg.set(&w, {QSize(300, 200), QSize(900, 200)});
    w.resize(100, 500);
    EXPECT_EQ(w.size(), QSize(300, 200));
    w.resize(5000, 200);
    EXPECT_EQ(w.size(), QSize(900, 200));
    reg.set(&w, {QSize(200, 200), QSize(600, 200)});
    EXPECT_EQ(reg.item(&w)->maximum, QSize(600, 200));
    reg.remove(&w);
    EXPECT_FALSE(reg.item(&w));
    EXPECT_EQ(w.minimumSize(), QSize(10, 10));
    EXPECT_EQ(w.maximumSize(), QSize(2000, 2000));
    reg.remove(&w);  // a second remove is harmless
}

// Deleting the widget drops its entry, so item gives false and remove on the stale pointer does
// nothing.
TEST(SizeLimitsRegistry, a_destroyed_window_is_forgotten) {
    SizeLimitRegistry reg;
    auto* w = new QWidget;
    reg.set(w, {QSize(10, 10), QSize(20, 20)});
    delete w;
    EXPECT_FALSE(reg.item(w));
    reg.remove(w);
}

// Sees what reaches the window after the hook.
class Recorder : public QObject {
public:
    std::vector<QEvent::Type> seen;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() >= QEvent::User) seen.push_back(e->type());
        return false;
    }
};

// A second user-range type that the hook's procedure lets through.
const QEvent::Type kOther = QEvent::Type(QEvent::User + 1);

// The procedure returns true only for QEvent::User, which keeps that event from reaching the
// recorder. After unhook, the User event reaches the recorder, making its count 2, and the
// procedure's count stays at 2.
TEST(WindowHookTest, the_procedure_sees_events_first_and_can_keep_them) {
    QWidget w;
    Recorder after;
    // The recorder is installed before the hook, so the hook's filter runs ahead of it.
    w.installEventFilter(&after);  // filters installed later run first
    std::vector<QEvent::Type> seen;
    WindowHook hook;
    hook.hook(&w, [&](QEvent* e) {
        if (e->type() >= QEvent::User) seen.push_back(e->type());
        return e->type() == QEvent::User;
    });
    QEvent user(QEvent::User);
    QEvent other(kOther);
    QCoreApplication::sendEvent(&w, &user);
    QCoreApplication::sendEvent(&w, &other);
    EXPECT_EQ(seen, (std::vector<QEvent::Type>{QEvent::User, kOther}));
    EXPECT_EQ(after.seen, (std::vector<QEvent::Type>{kOther}));
    hook.unhook();
    QCoreApplication::sendEvent(&w, &user);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(after.seen.size(), 2u);
    EXPECT_FALSE(hook.isHooked());
}

// A hook with an empty procedure keeps nothing, and the event still reaches the recorder.
TEST(WindowHookTest, without_a_procedure_events_go_on) {
    QWidget w;
    Recorder after;
    w.installEventFilter(&after);
    WindowHook hook;
    hook.hook(&w, {});
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&w, &e);
    EXPECT_EQ(after.seen.size(), 1u);
}

}  // namespace
