/*
 * Reads window frames as the X server and window manager see them, so that tests can compare where
 * windows really land. settledFrame waits until the window manager has framed a window and then
 * polls until its frame stops changing. workArea reads the current desktop's work area from the
 * root window's EWMH properties. qtsRounding and workAreaToQtsPixel widen that area by the
 * rounding that Qt's own pixels can cause under fractional scaling. expectBarBesideEditor combines
 * these to check where the one-line bar sits relative to the editor.
 */
#include "settled_frames.h"

#include "wm_fixture.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace qxtest {

// Formats a frame as "x,y wxh", for example "10,20 300x200", so that failure messages show both
// frames in one line.
std::string frameText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Waits up to kWindowManagerWait for the window to be framed, then samples the frame every 150 ms
// and returns as soon as two reads in a row agree; after 5 s it gives up and returns the last
// read.
QRect settledFrame(QWidget* window) {
    if (window == nullptr || !QTest::qWaitFor([window] { return framed(window); }, kWindowManagerWait))
        return QRect();
    QRect last = frameOnScreen(window);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QTest::qWait(150);
        const QRect now = frameOnScreen(window);
        if (now == last) return now;
        last = now;
    }
    return last;
}

QRect workArea() {
    // _NET_WORKAREA holds x, y, width and height for each desktop in turn, so desktop n starts at
    // index 4*n; an unset _NET_CURRENT_DESKTOP counts as desktop 0.
    const std::vector<uint32_t> areas = property(rootWindow(), "_NET_WORKAREA");  // x, y, w, h per desktop
    const std::vector<uint32_t> current = property(rootWindow(), "_NET_CURRENT_DESKTOP");
    const std::size_t desktop = current.empty() ? 0 : current[0];
    // When the property is missing or too short for the current desktop, the whole root screen
    // stands in for the work area.
    if (areas.size() < 4 * (desktop + 1)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
        return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    }
    const uint32_t* a = areas.data() + 4 * desktop;
    return QRect(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
}

// With a scale of 1.5 this gives 2, and with 2.0 it gives 2; at a ratio of 1 or below Qt's pixels
// are the server's, so no slack is allowed.
int qtsRounding() {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return ratio > 1 ? static_cast<int>(std::ceil(ratio)) : 0;
}

// Only the right and bottom edges grow, by the rounding allowance, since a frame placed by Qt may
// spill past them.
QRect workAreaToQtsPixel() { return workArea().adjusted(0, 0, qtsRounding(), qtsRounding()); }

void expectBarBesideEditor(QWidget* editor, const QRect& editorFrame, const QRect& barFrame,
                           const std::string& when) {
    const QRect area = workArea();
    // Room counts as the editor's frame plus the bar's height fitting inside the work area, below
    // or above; if either fits, the bar must not overlap the editor at all.
    const bool roomBelow = editorFrame.bottom() + barFrame.height() <= area.bottom();
    const bool roomAbove = editorFrame.top() - barFrame.height() >= area.top();
    const std::string seen = when + ": editor " + frameText(editorFrame) + ", bar " + frameText(barFrame);
    EXPECT_TRUE(workAreaToQtsPixel().contains(barFrame)) << seen;
    if (roomBelow || roomAbove) {
        EXPECT_FALSE(editorFrame.intersects(barFrame)) << seen;
        return;
    }
    const qreal ratio = editor->screen()->devicePixelRatio();
    // _NET_FRAME_EXTENTS is left, right, top, bottom, so index 2 is the title bar's height; the
    // menu bar's bottom, in Qt pixels, is scaled by the device ratio to reach server pixels.
    const std::vector<uint32_t> extents = property(static_cast<xcb_window_t>(editor->winId()), "_NET_FRAME_EXTENTS");
    auto* menus = static_cast<QMainWindow*>(editor)->menuBar();
    const int menuBarBottom = editorFrame.top() + static_cast<int>(extents.at(2)) +
                              static_cast<int>(std::lround(menus->geometry().bottom() * ratio));
    // The bottoms may differ by no more than the rounding allowance, which is zero when unscaled.
    EXPECT_LE(std::abs(barFrame.bottom() - editorFrame.bottom()), qtsRounding())
        << "no room beside the editor, so the bar's bottom goes on the editor's; " << seen;
    EXPECT_GT(barFrame.top(), menuBarBottom) << "over the editor's menu bar; " << seen;
}

}  // namespace qxtest
