// The program's find, replace and syntax-colour dialogs: opened from the
// running program, they go at shutdown with their placement saved.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Checks that the replace dialog, opened through the editor's menu action, and the syntax colour
// dialog, opened directly, both exist while the program runs. Both are gone once appExit returns
// true, and each leaves its own section in the settings text that ini() reads back. The fixture
// starts the program in SetUp.
class ProgramDialogs : public qxtest::StartedProgram {
protected:
    void SetUp() override { start(); }
};

TEST_F(ProgramDialogs, open_dialogs_close_at_shutdown_and_keep_their_place) {
    program->editor()->equationEdit()->setText(QStringLiteral("1+2"));
    program->editor()->findChild<QAction*>(QStringLiteral("mnuEqEdit_Replace"))->trigger();
    ASSERT_NE(program->findReplace().replaceDialog(), nullptr);
    program->syntax().showColourDialog();
    ASSERT_NE(program->syntax().colourDialog(), nullptr);
    EXPECT_TRUE(program->appExit());
    EXPECT_EQ(program->findReplace().replaceDialog(), nullptr);
    EXPECT_EQ(program->syntax().colourDialog(), nullptr);
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("[frmReplace]"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("[frmSyntaxColorConfigure]"))) << written.toStdString();
}

}  // namespace
