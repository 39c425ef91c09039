// The window services on a real X server with a real window manager (run by
// scripts/wm-tests.sh under Xvfb with openbox): stay-on-top as the window
// manager records it, the size limits in WM_NORMAL_HINTS and a resize beyond
// them, placement across a restart, and a hidden window minimised without a
// tray. Every check waits for the window manager, never for a fixed time.

#include "started_program.h"
#include "wm_fixture.h"
#include "x_window_facts.h"

#include "editor/equation_editor_window.h"
#include "editor/mini_bar_window.h"
#include "platform/compositor.h"

#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qx;
using namespace qxtest;

// From a fault: the window was hidden and shown again to change its flags,
// and the window manager never saw the new state.
TEST_F(WindowManager, stay_on_top_sets_and_clears_the_above_state) {
    program = startOnTheScreen();
    QxForm* editor = program->editor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, kWindowManagerWait));
    program->shellServices().stayOnTop().set(WindowId::EqEdit, true);
    EXPECT_TRUE(editor->isStayOnTop());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasState(editor, "_NET_WM_STATE_ABOVE"); }, kWindowManagerWait))
        << property(static_cast<xcb_window_t>(editor->winId()), "_NET_WM_STATE").size() << " states, visible "
        << editor->isVisible();
    program->shellServices().stayOnTop().set(WindowId::EqEdit, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hasState(editor, "_NET_WM_STATE_ABOVE"); }, kWindowManagerWait));
}

// From a fault: the check crashed inside libxcb on every real start.
// openbox draws no shadows or transparency, so nothing owns the selection.
TEST_F(WindowManager, the_compositor_check_answers_on_a_real_x_server) {
    EXPECT_FALSE(app::compositingManagerRunning());
}

TEST_F(WindowManager, the_bar_s_size_limits_stand_in_the_hints_and_hold_against_a_resize) {
    program = startOnTheScreen();
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    auto* bar = static_cast<MiniBarWindow*>(program->form(WindowId::MiniBar));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar, kWindowManagerWait));
    const xcb_window_t window = static_cast<xcb_window_t>(bar->winId());
    // WM_NORMAL_HINTS: flags, x, y, width, height, min width, min height, max width, max height, ...
    std::vector<uint32_t> hints;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (hints = property(window, "WM_NORMAL_HINTS")).size() >= 9; }, kWindowManagerWait));
    constexpr uint32_t kMinSize = 16, kMaxSize = 32;
    EXPECT_TRUE(hints[0] & kMinSize);
    EXPECT_TRUE(hints[0] & kMaxSize);
    const int maxHeight = static_cast<int>(hints[8]);
    EXPECT_EQ(static_cast<int>(hints[6]), maxHeight) << "the bar's height is fixed";

    const uint32_t size[] = {static_cast<uint32_t>(bar->width()), static_cast<uint32_t>(maxHeight + 300)};
    xcb_configure_window(connection(), window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection());
    QTest::qWait(300);  // let the window manager answer the request
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->height() <= maxHeight; }, 5000)) << bar->height();
}

TEST_F(WindowManager, placement_is_restored_after_a_restart) {
    QPoint placed;
    {
        program = startOnTheScreen();
        QxForm* editor = program->editor();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, kWindowManagerWait));
        editor->move(editor->pos() + QPoint(37, 23));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->pos() != QPoint(); }, 5000));
        QTest::qWait(300);
        placed = editor->pos();
        stop();
    }
    program = startOnTheScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->editor(), kWindowManagerWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->editor()->pos() == placed; }, 5000))
        << program->editor()->pos().x() << "," << program->editor()->pos().y() << " not " << placed.x() << ","
        << placed.y();
}

TEST_F(WindowManager, without_a_tray_a_hidden_window_is_minimised) {
    program = startOnTheScreen();
    if (program->shellServices().tray().shown()) GTEST_SKIP() << "this display has a tray";
    program->windowModes().show(WindowId::Conversion, kModeShow);
    QxForm* conversion = program->form(WindowId::Conversion);
    ASSERT_NE(conversion, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(conversion, kWindowManagerWait));
    program->windowModes().show(WindowId::Conversion, kModeHide);
    const xcb_window_t window = static_cast<xcb_window_t>(conversion->winId());
    constexpr uint32_t kIconicState = 3;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<uint32_t> wmState = property(window, "WM_STATE");
            return (!wmState.empty() && wmState[0] == kIconicState) || hasState(conversion, "_NET_WM_STATE_HIDDEN");
        },
        kWindowManagerWait));
    EXPECT_TRUE(conversion->isMinimised());
}

}  // namespace
