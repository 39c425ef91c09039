// The deferred end on its own: it runs once, from the application's loop,
// after every nested loop has returned.
#include "shell/deferred_exit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using qx::DeferredExit;

// Ends a hung application loop; it goes with the test, so a later test's loop is not ended by it.
struct HangGuard {
    QTimer timer;
    HangGuard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        timer.start(20000);
    }
};

// The loop levels the shutdown ran at.
struct Runs {
    std::vector<int> levels;
    DeferredExit exit{[this] {
        levels.push_back(QThread::currentThread()->loopLevel());
        QCoreApplication::exit(0);
    }};
};

TEST(DeferredExit, asked_inside_a_nested_loop_it_runs_once_after_that_loop_returns) {
    Runs runs;
    int nestedReturned = 0;
    QTimer::singleShot(0, qApp, [&] {
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&] {
            runs.exit.request();
            runs.exit.request();
            // Nothing ran yet: the shutdown waits for this loop.
            EXPECT_TRUE(runs.levels.empty());
            QTimer::singleShot(50, &nested, [&] { nested.quit(); });
        });
        nested.exec();
        nestedReturned = runs.levels.empty() ? 1 : -1;
    });
    const HangGuard guard;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(nestedReturned, 1) << "the shutdown ran inside the nested loop";
    EXPECT_EQ(runs.levels, std::vector<int>{1});
    runs.exit.finishPending();
    EXPECT_EQ(runs.levels.size(), 1u) << "it runs once";
}

// From a fault: a right-click that came in with the signal opened its menu
// after the first pass, and the end waited on it for good.
TEST(DeferredExit, a_menu_opened_while_the_end_waits_is_closed_too) {
    Runs runs;
    bool menuReturned = false;
    QTimer::singleShot(0, qApp, [&] {
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&] {
            runs.exit.request();
            QTimer::singleShot(30, &nested, [&] {
                QMenu menu;
                menu.addAction(QStringLiteral("Copy"));
                menu.exec(QPoint(10, 10));
                menuReturned = true;
            });
            QTimer::singleShot(100, &nested, [&] { nested.quit(); });
        });
        nested.exec();
    });
    const HangGuard guard;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(menuReturned);
    EXPECT_EQ(runs.levels, std::vector<int>{1});
}

TEST(DeferredExit, asked_as_the_application_quits_it_runs_after_the_loop) {
    Runs runs;
    QTimer::singleShot(0, qApp, [&] {
        runs.exit.request();
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(runs.levels.empty());
    EXPECT_TRUE(runs.exit.pending());
    runs.exit.finishPending();
    EXPECT_EQ(runs.levels, std::vector<int>{0});
    EXPECT_FALSE(runs.exit.pending());
}

TEST(DeferredExit, never_asked_it_never_runs) {
    Runs runs;
    runs.exit.finishPending();
    EXPECT_TRUE(runs.levels.empty());
}

}  // namespace
