// The built program ended by a signal while its data folder cannot be
// written: nothing waits for an answer, each failed save is on standard
// error with its file and reason, and the program ends by itself with
// status 0, however often the signal comes. A copy runs from a folder of
// its own, which any user may enter.

#include "app_test_support.h"
#include "platform/single_instance.h"
#include "shell/engine_binding.h"
#include "printed_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace qx;

constexpr uid_t kNobody = 65534;

// Whether the process catches `signal` yet: its handler stands from the
// moment the shutdown can be asked for.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && ((mask >> (signal - 1)) & 1u) != 0;
    }
    return false;
}

// Whether nobody may run `program`.
bool nobodyMayRun(const QString& program) {
    const QByteArray path = QFile::encodeName(program);
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool may = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
                         ::access(path.constData(), X_OK) == 0;
        ::_exit(may ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Read and run by anyone: the build may lie in a folder only its owner may enter.
constexpr QFileDevice::Permissions kOpenToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

class ExitBySignal : public ::testing::Test {
protected:
    void SetUp() override {
        const QString built = qxtest::builtEngineFolder();
        if (!QFileInfo(built + QStringLiteral("/quandrelix")).isExecutable())
            GTEST_SKIP() << "the program is not built";
        // The program and its engine side by side, as it loads the engine from its own folder.
        const QString library = QString::fromLatin1(app::EngineBinding::kLibraryFileName);
        for (const QString& name : {QStringLiteral("quandrelix"), library}) {
            ASSERT_TRUE(QFile::copy(built + u'/' + name, copy.file(name))) << name.toStdString();
            ASSERT_TRUE(QFile::setPermissions(copy.file(name), kOpenToAll));
        }
        ASSERT_TRUE(QFile::setPermissions(copy.path(), kOpenToAll));
        // A folder the program's user may read but not write. Root writes
        // wherever a mode forbids it, so as root the program runs as nobody.
        ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
        asRoot = ::geteuid() == 0;
        if (asRoot) {
            ASSERT_TRUE(nobodyMayRun(program())) << "the copy in " << copy.path().toStdString();
            ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), kNobody, kNobody), 0);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUANDRELIX_DATA_DIR"), data.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), runtime.path());
        running.setProcessEnvironment(environment);
    }
    void TearDown() override {
        QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (running.state() == QProcess::NotRunning) return;
        running.kill();
        running.waitForFinished(5000);
    }

    QString program() const { return copy.file(QStringLiteral("quandrelix")); }

    // Started with TERM, HUP and INT at their default disposition, as a
    // terminal starts it, or with HUP ignored, as `nohup` does; ready once
    // it catches TERM.
    void launch(bool hupIgnored = false) {
        const bool root = asRoot;
        running.setChildProcessModifier([root, hupIgnored] {
            for (int caught : {SIGTERM, SIGHUP, SIGINT}) ::signal(caught, SIG_DFL);
            if (hupIgnored) ::signal(SIGHUP, SIG_IGN);
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(127);
        });
        running.start(program(), {});
        ASSERT_TRUE(running.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return catches(running.processId(), SIGTERM); }, 20000));
    }
    // Never to 0, which would name the test's own process group.
    void send(int signal) {
        const auto pid = static_cast<pid_t>(running.processId());
        ASSERT_GT(pid, 0) << "the program has ended";
        ASSERT_EQ(::kill(pid, signal), 0);
    }
    void expectEndedWithStatus0() {
        // Only against a hang: the exit waits for nobody.
        ASSERT_TRUE(running.state() == QProcess::NotRunning || running.waitForFinished(60000))
            << "the program still runs";
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(running.exitCode(), 0);
    }

    qxtest::TempDir copy;
    qxtest::TempDir data{qxtest::Backing::kDisk};  // what a kill leaves written, on a real disk
    qxtest::TempDir runtime;
    QProcess running;
    bool asRoot = false;
};

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { qxtest::printFields(os, c.name, c.signal); }

class ExitByEachSignal : public ExitBySignal, public ::testing::WithParamInterface<SignalCase> {};

// From a fault: a failed settings write at the end was lost without a word,
// and a failed save held the exit on a box until someone pressed OK.
TEST_P(ExitByEachSignal, ends_without_waiting_and_logs_each_failed_save) {
    launch();
    send(GetParam().signal);
    expectEndedWithStatus0();
    const QString log = QString::fromLocal8Bit(running.readAllStandardError());
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_TRUE(log.contains(QStringLiteral("The settings could not be saved to ") + data.path() +
                             QStringLiteral("/Quandrelix.ini: ") + reason))
        << log.toStdString();
    EXPECT_TRUE(QDir(data.path()).isEmpty()) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitByEachSignal,
                         ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"hup", SIGHUP},
                                           SignalCase{"interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// From a fault: once the end had begun the signals went back to their
// default, and a second TERM ended the exiting program with status 143.
TEST_F(ExitBySignal, a_signal_repeated_until_the_program_has_ended_leaves_status_0) {
    launch();
    while (running.state() != QProcess::NotRunning) {
        send(SIGTERM);
        running.waitForFinished(1);
    }
    expectEndedWithStatus0();
}

// From a fault: under `nohup` a HUP still ended the program.
TEST_F(ExitBySignal, started_with_hup_ignored_it_survives_hup_and_ends_on_term) {
    launch(true);
    EXPECT_FALSE(catches(running.processId(), SIGHUP));
    send(SIGHUP);
    ASSERT_FALSE(running.waitForFinished(500)) << "a HUP ended it";
    send(SIGTERM);
    expectEndedWithStatus0();
}

}  // namespace
