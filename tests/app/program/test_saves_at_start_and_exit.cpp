// The program's own files at start and exit: a start writes nothing nobody
// changed, a data folder that cannot be written is told once at start-up,
// the saves that fail at an exit the user started are listed in one box, and
// at an exit nobody watches each goes to standard error and nothing waits.

#include "started_program.h"

#include "editor/calculation_history.h"
#include "editor/equation_editor_window.h"
#include "editor/last_equation_file.h"
#include "failing_file_ops.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

using namespace qx;

QString permissionDenied() { return QString::fromLocal8Bit(std::strerror(EACCES)); }

// Longer than the pause after which typing's equation is written, with room
// for a loaded machine.
constexpr int kPauseSeen = 5000;  // ms

class SavesAtExit : public qxtest::StartedEditor {
protected:
    QString lastEquationPath() const { return data.file(kLastEquationFileName); }
    QString historyPath() const { return data.file(QStringLiteral("QXHist.QXH")); }
    // A history the engine cannot write: a folder that is not empty stands in its place.
    void blockHistory() const { ASSERT_TRUE(QDir().mkpath(historyPath() + QStringLiteral("/inside"))); }
    size_t shown() const { return fakes.messages.shown.size(); }
    QString lastShown() const { return fakes.messages.shown.back().text; }
};

// From a fault: a settings write that failed at the end was lost without a
// word, and the history's failure held the exit on a box of its own.
TEST_F(SavesAtExit, a_user_exit_lists_every_failed_save_in_one_box) {
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    program->history().push(QStringLiteral("12+3"), state->defDisplayOptions);
    QTRY_COMPARE_WITH_TIMEOUT(qxtest::readFile(lastEquationPath()), QByteArray("12+3\r\n"), kPauseSeen);
    ASSERT_EQ(shown(), 0u);
    // The folder stops taking files after start-up.
    qxtest::NoNewFiles noNewFiles;
    qxtest::FileOpsInstalled installed(noNewFiles);
    blockHistory();
    QTest::keyClicks(edit, QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(shown(), 1u, kPauseSeen);  // the last equation's first failure, told while it runs
    ASSERT_TRUE(program->appExit(ExitCause::User));
    ASSERT_EQ(shown(), 2u) << "one box for the exit";
    const QString box = lastShown();
    const QStringList lines = box.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << box.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The settings could not be saved to ") + iniPath() + QStringLiteral(": ") +
                           permissionDenied())
                  .size(),
              1)
        << box.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The last equation could not be saved to ") + lastEquationPath() +
                           QStringLiteral(": ") + permissionDenied())
                  .size(),
              1)
        << box.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The history could not be saved to ") + historyPath() + QStringLiteral(": "))
                  .size(),
              1)
        << box.toStdString();
    for (const QString& line : lines) EXPECT_EQ(line.count(data.path()), 1) << "a path once: " << line.toStdString();
    EXPECT_EQ(qxtest::readFile(lastEquationPath()), QByteArray("12+3\r\n"));
}

TEST_F(SavesAtExit, an_exit_nobody_watches_writes_each_failure_to_standard_error_and_shows_nothing) {
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    program->history().push(QStringLiteral("12+3"), state->defDisplayOptions);
    qxtest::NoNewFiles noNewFiles;
    qxtest::FileOpsInstalled installed(noNewFiles);
    blockHistory();
    program->editor()->equationEdit()->setText(QStringLiteral("12+34"));
    // The shutdown's own box would wait for a user who is not there.
    fakes.messages.whileShown = [] { ADD_FAILURE() << "a box at an exit by signal"; };
    testing::internal::CaptureStderr();
    const bool ran = program->appExit(ExitCause::Unattended);
    const QString log = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    fakes.messages.whileShown = nullptr;
    ASSERT_TRUE(ran);
    EXPECT_TRUE(log.contains(QStringLiteral("The settings could not be saved to ") + iniPath() + QStringLiteral(": ") +
                             permissionDenied()))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The last equation could not be saved to ") + lastEquationPath()))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The history could not be saved to ") + historyPath()))
        << log.toStdString();
}

TEST_F(SavesAtExit, a_user_exit_with_everything_saved_shows_nothing) {
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    program->history().push(QStringLiteral("12+3"), state->defDisplayOptions);
    ASSERT_TRUE(program->appExit(ExitCause::User));
    EXPECT_EQ(shown(), 0u);
    EXPECT_TRUE(QFileInfo(historyPath()).isFile());
}

// A folder whose flush fails after the rename: the file is in place, but a
// power cut could still take it, so the save is told as failed.
TEST_F(SavesAtExit, a_folder_that_cannot_be_flushed_is_listed_for_each_file_in_place) {
    qxtest::RecordingFileOps ops;
    ops.folderFlushError = EIO;
    qxtest::FileOpsInstalled installed(ops);
    QTest::keyClicks(edit, QStringLiteral("5+5"));
    ASSERT_TRUE(program->appExit(ExitCause::User));
    ASSERT_EQ(shown(), 1u);
    const QString ending = QStringLiteral(" was saved, but the folder could not be flushed: ") +
                           QString::fromLocal8Bit(std::strerror(EIO));
    const QStringList lines = lastShown().split(u'\n');
    EXPECT_TRUE(lines.contains(lastEquationPath() + ending)) << lastShown().toStdString();
    EXPECT_TRUE(lines.contains(iniPath() + ending)) << lastShown().toStdString();
    EXPECT_EQ(qxtest::readFile(lastEquationPath()), QByteArray("5+5\r\n"));
}

// The graph sheet's plot file is written as the sheet unloads; its failure
// would open a box of its own in the middle of the shutdown.
TEST_F(SavesAtExit, no_box_of_the_shutdown_waits_at_an_exit_nobody_watches) {
    qxtest::writeFile(data.file(QStringLiteral("blocker")), "x");
    const QString unwritable = data.file(QStringLiteral("blocker/Graph.QXP"));
    state->config.IniPutString(QStringLiteral("QXPlotFileName"), unwritable);
    trigger(program->editor(), "mnuEqEdit_Graph");
    ASSERT_NE(program->form(WindowId::Graph), nullptr);
    const size_t before = shown();
    testing::internal::CaptureStderr();
    const bool ran = program->appExit(ExitCause::Unattended);
    const QString log = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(ran);
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(log.contains(unwritable)) << log.toStdString();
}

// ---- A data folder that cannot be written from the start

class UnwritableFromTheStart : public qxtest::StartedProgram {
protected:
    void SetUp() override {
        installed = std::make_unique<qxtest::FileOpsInstalled>(noNewFiles);
        start();
    }
    void TearDown() override {
        stop();
        installed.reset();
    }
    qxtest::NoNewFiles noNewFiles;
    std::unique_ptr<qxtest::FileOpsInstalled> installed;
};

// From a fault: the start complained about the last equation before anything
// was typed, and the settings' message named the file twice.
TEST_F(UnwritableFromTheStart, is_told_once_naming_the_folder_and_the_reason) {
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    const QString message = fakes.messages.shown[0].text;
    EXPECT_EQ(message, QStringLiteral("The data folder ") + data.path() + QStringLiteral(" cannot be written: ") +
                           permissionDenied() +
                           QStringLiteral(". Settings, history and the last equation will not be kept this session."));
    QLineEdit* edit = program->editor()->equationEdit();
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    program->history().push(QStringLiteral("12+3"), state->defDisplayOptions);
    ASSERT_TRUE(program->appExit(ExitCause::User));
    EXPECT_EQ(fakes.messages.shown.size(), 1u) << "the same cause is not told again, at the exit either";
}

TEST_F(UnwritableFromTheStart, an_exit_by_signal_still_logs_what_was_lost) {
    testing::internal::CaptureStderr();
    program->editor()->equationEdit()->setText(QStringLiteral("2*3"));
    const bool ran = program->appExit(ExitCause::Unattended);
    const QString log = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    ASSERT_TRUE(ran);
    EXPECT_TRUE(log.contains(QStringLiteral("The settings could not be saved to ") + iniPath())) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The last equation could not be saved to ") +
                             data.file(kLastEquationFileName)))
        << log.toStdString();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

// ---- The last-equation file at a start

struct FileIdentity {
    ino_t inode;
    qint64 modified;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identity(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {st.st_ino, static_cast<qint64>(st.st_mtime)};
}

class LastEquationAtStart : public qxtest::StartedProgram {};

// From a fault: every start rewrote the file although nothing was typed.
TEST_F(LastEquationAtStart, is_left_untouched_until_an_edit) {
    const QString path = data.file(kLastEquationFileName);
    qxtest::writeFile(path, "7*7\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();
    const FileIdentity before = identity(path);
    start();
    QLineEdit* edit = program->editor()->equationEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("7*7"));
    EXPECT_EQ(identity(path), before);
    program->road().equationTextChanged(*program->road().equationBox(EditorView::Editor));
    EXPECT_EQ(identity(path), before) << "evaluated again, still the same text";
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("+1"));
    QTRY_COMPARE_WITH_TIMEOUT(qxtest::readFile(path), QByteArray("7*7+1\r\n"), kPauseSeen);
}

// From a fault: "π+1" came back as "?+1".
TEST_F(LastEquationAtStart, what_the_code_page_cannot_hold_comes_back_as_typed) {
    {
        auto first = launch();
        first->editor()->equationEdit()->setText(QStringLiteral("π+1"));
        ASSERT_TRUE(first->appExit());
    }
    EXPECT_EQ(qxtest::readFile(data.file(kLastEquationFileName)), QByteArray("\xEF\xBB\xBF\xCF\x80+1\r\n"));
    start();
    EXPECT_EQ(program->editor()->equationEdit()->text(), QStringLiteral("π+1"));
}

// ---- The last equation while typing

// Each evaluation leaves the equation pending; the file is replaced once the
// typing pauses, or at once when the program must keep it now.
class LastEquationWhileTyping : public qxtest::StartedEditor {
protected:
    QString path() const { return data.file(kLastEquationFileName); }
    std::string writes() const { return ops.stepsOf(kLastEquationFileName); }
    std::string oneFlushedWrite() const {
        const QString& f = kLastEquationFileName;
        return (QStringList{QStringLiteral("create ") + f, QStringLiteral("write ") + f, QStringLiteral("sync ") + f,
                            QStringLiteral("rename ") + f, QStringLiteral("flush folder ") + data.path()})
            .join(QStringLiteral(" | "))
            .toStdString();
    }
    qxtest::RecordingFileOps ops;
};

// From a fault: the file was replaced, unflushed, after every evaluation.
TEST_F(LastEquationWhileTyping, is_not_written_per_keystroke_but_once_after_the_pause) {
    qxtest::FileOpsInstalled installed(ops);
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    EXPECT_EQ(writes(), "") << "four evaluations, no write";
    QTRY_COMPARE_WITH_TIMEOUT(qxtest::readFile(path()), QByteArray("12+3\r\n"), kPauseSeen);
    EXPECT_EQ(writes(), oneFlushedWrite());
    QTest::qWait(2 * kLastEquationPause);
    EXPECT_EQ(writes(), oneFlushedWrite()) << "nothing pending, nothing written again";
}

TEST_F(LastEquationWhileTyping, is_written_at_an_exit_without_waiting_for_the_pause) {
    qxtest::FileOpsInstalled installed(ops);
    QTest::keyClicks(edit, QStringLiteral("6*7"));
    ASSERT_EQ(writes(), "");
    ASSERT_TRUE(program->appExit(ExitCause::User));
    EXPECT_EQ(qxtest::readFile(path()), QByteArray("6*7\r\n"));
    EXPECT_EQ(writes(), oneFlushedWrite());
}

TEST_F(LastEquationWhileTyping, is_written_when_the_session_manager_asks_for_the_saves) {
    qxtest::FileOpsInstalled installed(ops);
    QTest::keyClicks(edit, QStringLiteral("6*8"));
    ASSERT_EQ(writes(), "");
    program->commitData();
    EXPECT_EQ(qxtest::readFile(path()), QByteArray("6*8\r\n"));
    EXPECT_EQ(writes(), oneFlushedWrite());
}

// ---- A start

// From a fault: a probe file was made and removed in the data folder at
// every start.
TEST_F(LastEquationAtStart, a_start_leaves_the_data_folder_as_it_was) {
    writeIni("[General]\r\nHistoryName=QXHist\r\n");
    qxtest::writeFile(data.file(kLastEquationFileName), "7*7\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(data.path()).constData(), &before), 0);
    const QStringList names = QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    start();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(data.path()).constData(), &after), 0);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace
