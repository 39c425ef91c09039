// The program started on the real screen of an X server with a window
// manager: what every test of the window-manager tier starts from.
#pragma once

#include "started_program.h"
#include "x_window_facts.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace qxtest {

// A loaded machine's X server and window manager can take seconds to answer.
inline constexpr int kWindowManagerWait = 30000;

class WindowManager : public StartedProgram {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under an X server";
        // The window manager has announced itself before any window maps.
        ASSERT_TRUE(QTest::qWaitFor([] { return !property(rootWindow(), "_NET_SUPPORTING_WM_CHECK").empty(); },
                                    15000))
            << "no window manager announced itself";
    }
    // The real screen, so placement is the window manager's own.
    std::unique_ptr<qx::Program> startOnTheScreen() {
        prepare();
        auto started = std::make_unique<qx::Program>(*state, *engine);
        started->startup();
        return started;
    }
};

}  // namespace qxtest
