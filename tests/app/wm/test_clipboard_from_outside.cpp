// The clipboard as another program changes it, on a real X server: the
// selection is owned by another process (xclip), and the program hears of
// the change only through the X server's announcement.

#include "started_program.h"
#include "wm_fixture.h"

#include "editor/equation_editor_window.h"
#include "platform/qt_services.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace qx;
using namespace qxtest;

// Puts the text on the clipboard from a process of its own, which keeps
// serving it until another owner takes the clipboard.
bool otherProgramCopies(const QString& xclip, const QByteArray& text) {
    QProcess copy;
    copy.start(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!copy.waitForStarted(5000)) return false;
    copy.write(text);
    copy.closeWriteChannel();
    return copy.waitForFinished(kWindowManagerWait) && copy.exitCode() == 0;
}

// The editor idle and the pointer elsewhere: the Paste button follows a copy
// another program makes, without being pointed at.
TEST_F(WindowManager, the_paste_button_follows_a_copy_another_program_makes) {
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    ASSERT_FALSE(xclip.isEmpty()) << "xclip is one of the tests' packages (scripts/install-deps.sh tests)";
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    program = startOnTheScreen();
    app::QtClipboardService desktop;
    state->services.clipboard = &desktop;
    QxForm* editor = program->editor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, kWindowManagerWait));
    QAction* paste = editor->findChild<QAction*>(QStringLiteral("Paste"));
    ASSERT_NE(paste, nullptr);
    ASSERT_FALSE(paste->isEnabled());

    ASSERT_TRUE(otherProgramCopies(xclip, "2*3"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return paste->isEnabled(); }, kWindowManagerWait));
    EXPECT_EQ(paste->toolTip(), QStringLiteral("Paste:2*3"));

    // Taken back: the other program lets go of it and ends.
    clipboard->clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paste->isEnabled(); }, kWindowManagerWait));
    state->services.clipboard = &fakes.clipboard;
}

}  // namespace
