// The program's whole-file writes: every kept file is written to a temporary,
// flushed, renamed into place and its folder flushed, in that order; a folder
// whose flush fails is that save's failure, with the new file in place; and
// asking whether the data folder takes files writes nothing into it.

#include "platform/file_ops.h"

#include "app_test_support.h"
#include "editor/last_equation_file.h"
#include "failing_file_ops.h"
#include "platform/profile_file.h"
#include "shell/config.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::readFile;
using qxtest::TempDir;

QString reasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct KeptFileWrite {
    const char* name;
    QString fileName;
    // Writes `path` the way its owner does; false when the owner saw a failure.
    std::function<bool(const QString& path, QString* error)> write;
    QByteArray written;
};

void PrintTo(const KeptFileWrite& c, std::ostream* os) { qxtest::printField(*os, c.name); }

bool writeSettingsKey(const QString& path, QString* error) {
    return app::profile::write(path, QStringLiteral("General"), QStringLiteral("A"), QStringLiteral("1"), error) ==
           app::profile::Outcome::Written;
}

bool writeSettingsBatch(const QString& path, QString* error) {
    app::Config config(path);
    config.SetIniSection(QStringLiteral("General"));
    QString reported;
    config.reportFirstWriteFailure(path, [&reported](const QString& message) { reported = message; });
    {
        app::ConfigBatch batch(config);
        config.IniPutString(QStringLiteral("A"), QStringLiteral("1"));
        config.IniPutString(QStringLiteral("B"), QStringLiteral("2"));
    }
    if (error) *error = reported;
    return reported.isEmpty();
}

bool writeLastEquation(const QString& path, QString* error) { return LastEquationFile(path).save(QStringLiteral("1+2"), error); }

const KeptFileWrite kKeptFileWrites[] = {
    {"settings_key", QStringLiteral("Quandrelix.ini"), writeSettingsKey, "[General]\nA=1\n"},
    {"settings_batch", QStringLiteral("Quandrelix.ini"), writeSettingsBatch, "[General]\nA=1\nB=2\n"},
    {"last_equation", kLastEquationFileName, writeLastEquation, "1+2\r\n"},
};

class KeptFileWrites : public ::testing::TestWithParam<KeptFileWrite> {
protected:
    TempDir dir;
    qxtest::RecordingFileOps ops;
};

// From a fault: the last equation was renamed into place unflushed, and the
// settings' folder was never flushed, so a power cut could leave an empty
// file or the old one.
TEST_P(KeptFileWrites, are_flushed_renamed_and_their_folder_flushed_in_that_order) {
    const KeptFileWrite& c = GetParam();
    const QString path = dir.file(c.fileName);
    {
        qxtest::FileOpsInstalled installed(ops);
        ASSERT_TRUE(c.write(path, nullptr));
    }
    const QString& f = c.fileName;
    EXPECT_EQ(ops.steps.join(QStringLiteral(" | ")),
              (QStringList{QStringLiteral("create ") + f, QStringLiteral("write ") + f, QStringLiteral("sync ") + f,
                           QStringLiteral("rename ") + f, QStringLiteral("flush folder ") + dir.path()})
                  .join(QStringLiteral(" | ")));
    EXPECT_EQ(readFile(path), c.written);
}

TEST_P(KeptFileWrites, a_folder_that_cannot_be_flushed_fails_the_save_with_the_new_file_in_place) {
    const KeptFileWrite& c = GetParam();
    const QString path = dir.file(c.fileName);
    ops.folderFlushError = EIO;
    QString error;
    {
        qxtest::FileOpsInstalled installed(ops);
        EXPECT_FALSE(c.write(path, &error));
    }
    EXPECT_EQ(error, path + QStringLiteral(" was saved, but the folder could not be flushed: ") + reasonOf(EIO));
    EXPECT_EQ(readFile(path), c.written);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.fileName})
        << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Each, KeptFileWrites, ::testing::ValuesIn(kKeptFileWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// The save's own message names the file once when only the folder failed.
TEST(SaveFailureMessage, names_the_file_once_whichever_step_failed) {
    const QString lead = QStringLiteral("The settings could not be saved to ");
    EXPECT_EQ(app::saveFailureMessage(lead, QStringLiteral("/d/q.ini"), reasonOf(EACCES)),
              lead + QStringLiteral("/d/q.ini: ") + reasonOf(EACCES));
    const QString notFlushed = QStringLiteral("/d/q.ini was saved, but the folder could not be flushed: ") + reasonOf(EIO);
    EXPECT_EQ(app::saveFailureMessage(lead, QStringLiteral("/d/q.ini"), notFlushed), notFlushed);
}

// ---- Whether the data folder takes files

struct FolderState {
    QStringList names;
    struct timespec modified;
    bool operator==(const FolderState& other) const {
        return names == other.names && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FolderState folderState(const QString& folder) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    return {QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            st.st_mtim};
}

// From a fault: a probe file was made and removed at every start, so the
// folder's time changed although no kept file was touched.
TEST(FolderCheck, asks_without_writing_into_the_folder) {
    TempDir dir;
    qxtest::writeFile(dir.file(QStringLiteral("kept")), "x");
    const FolderState before = folderState(dir.path());
    QString reason;
    EXPECT_TRUE(app::fileOps().canWriteIn(dir.path(), &reason)) << reason.toStdString();
    EXPECT_EQ(folderState(dir.path()), before);
}

TEST(FolderCheck, a_missing_folder_gives_the_system_reason) {
    TempDir dir;
    QString reason;
    EXPECT_FALSE(app::fileOps().canWriteIn(dir.file(QStringLiteral("gone")), &reason));
    EXPECT_EQ(reason, reasonOf(ENOENT));
}

// Root may write where the mode forbids it: the check runs in a child that
// has become nobody.
TEST(FolderCheck, a_folder_the_user_may_not_write_gives_the_permission_reason) {
    TempDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        QString reason;
        const bool writable = app::fileOps().canWriteIn(dir.path(), &reason);
        ::_exit(writable ? 1 : reason == reasonOf(EACCES) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken as writable, 2: another reason, 3: could not become nobody";
}

}  // namespace
