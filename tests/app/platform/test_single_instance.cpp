// One program per user: the first start holds the lock and listens; a later
// start finds it, asks it forward and leaves no file behind.

#include "platform/single_instance.h"

#include "app_test_support.h"
#include "fake_services.h"
#include "program/app_main.h"

#include <QDir>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Hidden and system entries are listed too, so any lock, socket or temporary file a later start
// made would change the list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(SingleInstance, a_later_start_defers_to_the_first_and_writes_nothing) {
    qxtest::TempDir folder;
    SingleInstance first(folder.path(), QStringLiteral("qx-test"));
    ASSERT_TRUE(first.acquire());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    // The snapshot is taken after the first start has made whatever it needs, so only what a later
    // start adds can differ.
    const QStringList before = entries(folder.path());

    SingleInstance later(folder.path(), QStringLiteral("qx-test"));
    EXPECT_FALSE(later.acquire());
    EXPECT_EQ(entries(folder.path()), before);

    // The request is answered by the first one's event loop.
    bool sent = false;
    // activateFirst blocks for up to 1000 ms. It runs from a zero-delay timer inside qWaitFor's
    // event processing, so the first instance's listener in this same thread can still accept the
    // request and emit the signal.
    QTimer::singleShot(0, [&] { sent = later.activateFirst(1000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 3000));
    EXPECT_TRUE(sent);
}

TEST(SingleInstance, a_later_program_start_tells_the_user_then_asks_the_first_forward) {
    qxtest::TempDir folder;
    SingleInstance first(folder.path(), QStringLiteral("qx-start"));
    // On a first start the lock is taken and false comes back, meaning the program goes on. The
    // FakeServices here is a throwaway.
    ASSERT_FALSE(app::deferToRunningInstance(first, *app::FakeServices().services().messages));
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    const QStringList before = entries(folder.path());

    app::FakeMessageService messages;
    SingleInstance later(folder.path(), QStringLiteral("qx-start"));
    bool deferred = false;
    QTimer::singleShot(0, [&] { deferred = app::deferToRunningInstance(later, messages); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 3000));
    EXPECT_TRUE(deferred);
    // Exactly one message: the later start tells the user once and then asks the first instance
    // forward.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("There is another instance of Quandrelix running. It may be minimized or in "
                             "the system tray."));
    EXPECT_EQ(messages.shown[0].icon, app::MessageIcon::Critical);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Quandrelix"));
    EXPECT_EQ(entries(folder.path()), before);
}

TEST(SingleInstance, another_user_key_is_another_program) {
    qxtest::TempDir folder;
    SingleInstance first(folder.path(), QStringLiteral("qx-user-a"));
    SingleInstance second(folder.path(), QStringLiteral("qx-user-b"));
    EXPECT_TRUE(first.acquire());
    // Two different keys in one folder each take a lock of their own.
    EXPECT_TRUE(second.acquire());
}

TEST(SingleInstance, a_lock_left_by_an_ended_program_is_taken_over) {
    qxtest::TempDir folder;
    // What a crashed first instance leaves: a lock naming a process that is gone.
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The host line holds this machine's name, as a lock written here would.
    qxtest::writeFile(folder.file(QStringLiteral("qx-test.lock")), "999999\nquandrelix\n" + host + "\n");
    SingleInstance start(folder.path(), QStringLiteral("qx-test"));
    EXPECT_TRUE(start.acquire());
}

TEST(SingleInstance, nobody_to_ask_is_reported) {
    qxtest::TempDir folder;
    SingleInstance lonely(folder.path(), QStringLiteral("qx-none"));
    // Nothing listens under this key, so false comes back within the 200 ms.
    EXPECT_FALSE(lonely.activateFirst(200));
}

}  // namespace
