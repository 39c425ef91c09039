// A user's exit whose saves fail: the one box that lists them is shown while
// the application's loop still runs, and the loop ends once it is answered,
// by the user or by a termination signal. The application's loop runs as
// main() runs it, with real message boxes.
#include "failing_file_ops.h"
#include "kept_signal_dispositions.h"
#include "loop_against_hang.h"
#include "started_program.h"

#include "platform/qt_services.h"
#include "program/program_ending.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <ostream>

namespace {

using namespace qx;

QString permissionDenied() { return QString::fromLocal8Bit(std::strerror(EACCES)); }

struct AnswerCase {
    const char* name;
    void (*answer)(QMessageBox& box);
};

void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

void clickOk(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->click();
}
void signalTerm(QMessageBox&) { ::raise(SIGTERM); }

class UserExitBox : public qxtest::StartedProgram, public ::testing::WithParamInterface<AnswerCase> {
protected:
    void SetUp() override {
        prepare();
        state->services.messages = &realMessages;
        program = newProgram();
        program->startup();
    }
    QString historyPath() const { return data.file(QStringLiteral("QXHist.QXH")); }

    app::QtMessageService realMessages;
    qxtest::KeptSignalDispositions keptSignals;
};

// From a fault: the exit ended the application's loop first, so the box
// opened after it returned at once and nobody saw what was lost.
TEST_P(UserExitBox, shows_every_failed_save_while_the_loop_runs_and_ends_the_loop_once_answered) {
    ProgramEnding ending(*qApp, *program);
    program->history().push(QStringLiteral("12+3"), state->defDisplayOptions);
    // The folder stops taking files after start-up; a folder that is not
    // empty stands where the history would go.
    qxtest::NoNewFiles noNewFiles;
    qxtest::FileOpsInstalled installed(noNewFiles);
    ASSERT_TRUE(QDir().mkpath(historyPath() + QStringLiteral("/inside")));

    QString shownText;
    int loopsWhileShown = 0;
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answered) return;
        shownText = box->text();
        loopsWhileShown = QThread::currentThread()->loopLevel();
        answered = true;
        GetParam().answer(*box);
    });
    poll.start(10);
    QTimer::singleShot(0, qApp, [this] { program->appExit(ExitCause::User); });
    const int code = qxtest::execAgainstHang();
    ending.finish();

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(answered) << "no box was seen while the loop ran";
    EXPECT_GE(loopsWhileShown, 2) << "the box ran a loop of its own inside the application's";
    const QStringList lines = shownText.split(u'\n');
    EXPECT_EQ(lines.size(), 2) << shownText.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The settings could not be saved to ") + iniPath() + QStringLiteral(": ") +
                           permissionDenied())
                  .size(),
              1)
        << shownText.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("The history could not be saved to ") + historyPath() + QStringLiteral(": "))
                  .size(),
              1)
        << shownText.toStdString();
    for (const QString& line : lines) EXPECT_EQ(line.count(data.path()), 1) << "a path once: " << line.toStdString();
    EXPECT_TRUE(state->shutdownDone);
}

INSTANTIATE_TEST_SUITE_P(Answers, UserExitBox,
                         ::testing::Values(AnswerCase{"ok_clicked", clickOk},
                                           AnswerCase{"termination_signal", signalTerm}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
