// The program's find, replace and syntax-colour dialogs: opened from the
// running program, they go at shutdown with their placement saved.

#include "shell/program.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "platform/fake_services.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class ProgramDialogs : public ::testing::Test {
protected:
    // This is the same preparation as the shared fixture's, with the engine folder taken from the
    // library's build path and no transparency test set; the program is started here and is shut
    // down only by the test.
    void SetUp() override {
        engine = std::make_unique<app::EngineBinding>(QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath());
        state.services = fakes.services();
        state.dataFolder = data.path();
        state.executableFolder = data.path();
        state.config.setIniFile(data.file(QString::fromLatin1(app::kIniFileName)));
        state.config.setNumberTest([e = engine.get()](const QString& text) { return e->IsNumber(text); });
        program = std::make_unique<Program>(state, *engine, [](QPoint) { return QRect(0, 0, 1600, 1000); });
        program->startup();
    }
    QString ini() const {
        return QString::fromUtf8(qxtest::readFile(data.file(QString::fromLatin1(app::kIniFileName))));
    }

    qxtest::TempDir data;
    app::FakeServices fakes;
    std::unique_ptr<app::EngineBinding> engine;
    app::AppState state;
    std::unique_ptr<Program> program;
};

TEST_F(ProgramDialogs, open_dialogs_close_at_shutdown_and_keep_their_place) {
    program->editor()->equationEdit()->setText(QStringLiteral("1+2"));
    // Replace is opened from the editor's menu item, and the colour dialog is opened directly.
    program->editor()->findChild<QAction*>(QStringLiteral("mnuEqEdit_Replace"))->trigger();
    ASSERT_NE(program->findReplace().replaceDialog(), nullptr);
    program->syntax().showColourDialog();
    ASSERT_NE(program->syntax().colourDialog(), nullptr);
    // appExit succeeds with both dialogs open, closes them, and writes a section for each dialog's
    // placement into the settings file.
    EXPECT_TRUE(program->appExit());
    EXPECT_EQ(program->findReplace().replaceDialog(), nullptr);
    EXPECT_EQ(program->syntax().colourDialog(), nullptr);
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("[frmReplace]"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("[frmSyntaxColorConfigure]"))) << written.toStdString();
}

}  // namespace
