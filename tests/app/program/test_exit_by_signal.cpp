// The built program ended by a signal while its data folder cannot be
// written: nothing waits for an answer, each failed save is on standard
// error with its file and reason, and the program ends by itself.

#include "app_test_support.h"
#include "platform/single_instance.h"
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

// Whether nobody may run the built program: not when the build lies in a
// folder only root may enter.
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

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { qxtest::printFields(os, c.name, c.signal); }

class ExitBySignal : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        const QString program = qxtest::builtEngineFolder() + QStringLiteral("/quandrelix");
        if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "the program is not built";
        // A folder the program's user may read but not write. Root writes
        // wherever a mode forbids it, so as root the program runs as nobody.
        ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
        const bool asRoot = ::geteuid() == 0;
        if (asRoot && !nobodyMayRun(program)) GTEST_SKIP() << "the built program lies where nobody may not run it";
        if (asRoot) {
            ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), kNobody, kNobody), 0);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUANDRELIX_DATA_DIR"), data.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("HOME"), runtime.path());
        running.setProcessEnvironment(environment);
        if (asRoot)
            running.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(127);
            });
        running.start(program, {});
        ASSERT_TRUE(running.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return catches(running.processId(), SIGTERM); }, 20000));
    }
    void TearDown() override {
        QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (running.state() == QProcess::NotRunning) return;
        running.kill();
        running.waitForFinished(5000);
    }

    qxtest::TempDir data{qxtest::Backing::kDisk};  // what a kill leaves written, on a real disk
    qxtest::TempDir runtime;
    QProcess running;
};

// From a fault: a failed settings write at the end was lost without a word,
// and a failed save held the exit on a box until someone pressed OK.
TEST_P(ExitBySignal, ends_without_waiting_and_logs_each_failed_save) {
    ASSERT_EQ(::kill(static_cast<pid_t>(running.processId()), GetParam().signal), 0);
    // Only against a hang: the exit waits for nobody.
    ASSERT_TRUE(running.waitForFinished(60000)) << "the program still runs";
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    const QString log = QString::fromLocal8Bit(running.readAllStandardError());
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_TRUE(log.contains(QStringLiteral("The settings could not be saved to ") + data.path() +
                             QStringLiteral("/Quandrelix.ini: ") + reason))
        << log.toStdString();
    EXPECT_TRUE(QDir(data.path()).isEmpty()) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitBySignal,
                         ::testing::Values(SignalCase{"term", SIGTERM}, SignalCase{"hup", SIGHUP},
                                           SignalCase{"interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
