// The editor's views inside the started program over the built engine: the
// nudge buttons and wheel of the equation editor.

#include "shell/program.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "platform/fake_services.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class ProgramViews : public ::testing::Test {
protected:
    // This repeats the shared fixture's preparation without the transparency test; the caret goes
    // into the equation box so that the key clicks land there.
    void SetUp() override {
        engine = std::make_unique<app::EngineBinding>(QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath());
        state = std::make_unique<app::AppState>();
        state->services = fakes.services();
        state->dataFolder = data.path();
        state->executableFolder = data.path();
        state->config.setIniFile(data.file(QString::fromLatin1(app::kIniFileName)));
        state->config.setNumberTest([e = engine.get()](const QString& text) { return e->IsNumber(text); });
        program = std::make_unique<Program>(*state, *engine, [](QPoint) { return QRect(0, 0, 1600, 1000); });
        program->startup();
        ASSERT_NE(program->editor(), nullptr);
        edit = program->editor()->equationEdit();
        edit->setFocus();
    }
    void TearDown() override {
        // The program exits as the user would before it is let go, so no test needs its own
        // shutdown.
        if (program) program->appExit();
        program.reset();
    }
    QToolButton* editorButton(const char* name) const {
        return program->editor()->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    QString panel() const {
        return program->editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"))->text();
    }

    qxtest::TempDir data;
    app::FakeServices fakes;
    std::unique_ptr<app::EngineBinding> engine;
    std::unique_ptr<app::AppState> state;
    std::unique_ptr<Program> program;
    QLineEdit* edit = nullptr;
};

TEST_F(ProgramViews, the_editor_nudge_buttons_step_the_number_and_follow_the_text) {
    QTest::keyClicks(edit, QStringLiteral("2.50"));
    QToolButton* up = editorButton("cbFormEditNudgeUp");
    QToolButton* down = editorButton("cbFormEditNudgeDown");
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->isEnabled());
    // On 2.50 a step is one unit of the last decimal place, 0.01, which gives 2.51; the result box
    // shows the value with four places.
    up->click();
    EXPECT_EQ(edit->text(), QStringLiteral("2.51"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("2.5100"));
    down->click();
    // Two steps down from 2.51 give 2.49.
    down->click();
    EXPECT_EQ(edit->text(), QStringLiteral("2.49"));
    // With +x appended the text is no longer a number, so both buttons turn off.
    QTest::keyClicks(edit, QStringLiteral("+x"));
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
}

TEST_F(ProgramViews, ctrl_and_the_number_pad_sign_nudge_and_a_refusal_shows_in_the_panel) {
    QTest::keyClicks(edit, QStringLiteral("7"));
    // Ctrl with the number-pad plus nudges 7 by one, to 8.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
    QTest::keyClicks(edit, QStringLiteral("a"));
    // The key's release refreshes the status line over the message.
    QTest::keyPress(edit, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    // The text stays 8a because it is not numeric, and the refusal stays in the panel because only
    // the press has been sent.
    EXPECT_EQ(edit->text(), QStringLiteral("8a"));
    EXPECT_EQ(panel(), QStringLiteral("Inc/Dec operation: Text is not numeric for dec"));
}

}  // namespace
