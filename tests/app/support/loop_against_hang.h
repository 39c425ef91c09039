#pragma once
// The application's loop in a test that waits for the program to end it: a
// loop still running after kHangMs ends with kHungExitCode, so a hang fails
// the test instead of holding the whole run.

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace qxtest {

// Beyond any wait here: a program that has not ended its loop by then hangs.
inline constexpr int kHangMs = 20000;
inline constexpr int kHungExitCode = 99;

// The loop's exit code, or kHungExitCode.
inline int execAgainstHang() {
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(kHungExitCode); });
    hang.start(kHangMs);
    return QCoreApplication::exec();
}

}  // namespace qxtest
