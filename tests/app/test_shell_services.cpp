// The window services inside the running program: what start-up takes from
// the settings (stay-on-top, transparency, function feedback), the switches
// that turn them off, the editor's items, and what shutdown stores. There is
// no desktop tray here, so a hidden window must stay reachable.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QAction>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class ShellServicesTest : public qxtest::StartedProgram {
protected:
    // A started program of the test's own; `adjust` sets the switches first.
    std::unique_ptr<Program> start(const std::function<void(app::AppState&)>& adjust = {}) {
        // prepare() runs first, so switches set by `adjust` sit in the state before the program is
        // built and startup() reads the settings.
        prepare();
        if (adjust) adjust(*state);
        auto started = newProgram();
        started->startup();
        return started;
    }
    // Writes a settings file with only a [General] section and CRLF line ends; it must be called
    // before start().
    void settings(const char* general) { writeIni(QByteArray("[General]\r\n") + general); }
    static QAction* item(Program& p, const char* name) { return child<QAction>(p.editor(), name); }
};

// With no tray to hide into, the hide mode leaves the editor visible but minimised, so the user
// can still bring it back.
TEST_F(ShellServicesTest, without_a_desktop_tray_hiding_the_editor_minimises_it) {
    auto program = start();
    EXPECT_FALSE(program->shellServices().tray().shown());
    program->windowModes().show(WindowId::EqEdit, kModeHide);
    EXPECT_TRUE(program->editor()->isVisible());
    EXPECT_TRUE(program->editor()->isMinimised());
}

// SOTGraph is written as FALSE at exit even though it was never set, so shutdown stores both
// flags.
TEST_F(ShellServicesTest, a_stored_stay_on_top_flag_holds_and_is_stored_again_at_shutdown) {
    settings("SOTEqEdit=TRUE\r\n");
    auto program = start();
    EXPECT_TRUE(program->editor()->isStayOnTop());
    EXPECT_TRUE(item(*program, "mnuEqEdit_StayOnTop")->isChecked());
    EXPECT_TRUE(program->appExit());
    EXPECT_TRUE(ini().contains(QStringLiteral("SOTEqEdit=TRUE")));
    EXPECT_TRUE(ini().contains(QStringLiteral("SOTGraph=FALSE")));
}

TEST_F(ShellServicesTest, the_editor_item_switches_stay_on_top) {
    auto program = start();
    EXPECT_FALSE(program->editor()->isStayOnTop());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_TRUE(program->editor()->isStayOnTop());
    EXPECT_TRUE(item(*program, "mnuEqEdit_StayOnTop")->isChecked());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_FALSE(program->editor()->isStayOnTop());
}

// The switch overrides both the stored flag and the menu item: triggering it leaves the editor
// level.
TEST_F(ShellServicesTest, the_no_stay_on_top_switch_keeps_the_editor_level) {
    settings("SOTEqEdit=TRUE\r\n");
    auto program = start([](app::AppState& s) { s.noStayOnTop = true; });
    EXPECT_FALSE(program->editor()->isStayOnTop());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_FALSE(program->editor()->isStayOnTop());
}

// GhostVal 191 of 255 gives an opacity of about 0.749. Turning ghosting off writes
// GhostEnable=FALSE at once, without waiting for exit.
TEST_F(ShellServicesTest, stored_ghosting_makes_the_editor_see_through_at_start) {
    settings("GhostEnable=TRUE\r\nGhostVal=191\r\n");
    auto program = start();
    EXPECT_NEAR(program->editor()->windowOpacity(), 191.0 / 255.0, 0.01);
    EXPECT_TRUE(item(*program, "mnuEqEdit_GhostEnable")->isChecked());
    item(*program, "mnuEqEdit_GhostEnable")->trigger();
    EXPECT_DOUBLE_EQ(program->editor()->windowOpacity(), 1.0);
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostEnable=FALSE")));
}

// Under the switch all three menu items and the slider are hidden, and the stored ghosting is not
// applied.
TEST_F(ShellServicesTest, the_no_ghost_switch_hides_the_controls_and_leaves_windows_opaque) {
    settings("GhostEnable=TRUE\r\nGhostVal=191\r\n");
    auto program = start([](app::AppState& s) { s.noGhost = true; });
    EXPECT_DOUBLE_EQ(program->editor()->windowOpacity(), 1.0);
    for (const char* n : {"mnuEqEdit_GhostBar", "mnuEqEdit_GhostEnable", "mnuEqEdit_GhostControl"})
        EXPECT_FALSE(item(*program, n)->isVisible()) << n;
    EXPECT_FALSE(program->editor()->findChild<QSlider*>(QStringLiteral("SliderGhost"))->isVisible());
}

// The inner block destroys the first program before the second starts; appExit() unhooks all three
// windows.
TEST_F(ShellServicesTest, the_editor_wheel_is_hooked_unless_switched_off) {
    {
        auto program = start();
        // The editor, the one-line bar and the large-print view.
        EXPECT_EQ(program->shellServices().wheelHooks().windows().size(), 3u);
        program->appExit();
        EXPECT_TRUE(program->shellServices().wheelHooks().windows().empty());
    }
    auto program = start([](app::AppState& s) { s.noMouseWheel = true; });
    EXPECT_TRUE(program->shellServices().wheelHooks().windows().empty());
}

// With a load size of 400x300, resizing to 200x600 gives back 400x300 and 2000x150 gives 1200x300:
// the width is kept between one and three times the load width, and the height stays fixed.
TEST_F(ShellServicesTest, the_editor_widens_up_to_three_times_never_narrows_and_keeps_its_height) {
    auto program = start();
    EquationEditorWindow* editor = program->editor();
    const QSize atLoad(editor->minimumWidth(), editor->height());
    EXPECT_EQ(editorSizeLimits(atLoad), (SizeLimits{editor->minimumSize(), editor->maximumSize()}));
    editor->resize(atLoad.width() / 2, atLoad.height() * 2);
    EXPECT_EQ(editor->size(), atLoad);
    editor->resize(atLoad.width() * 5, atLoad.height() / 2);
    EXPECT_EQ(editor->size(), QSize(atLoad.width() * 3, atLoad.height()));
}

// FunctionFeedback from the settings lands in the shared state at start-up.
TEST_F(ShellServicesTest, function_feedback_is_read_at_start) {
    settings("FunctionFeedback=TRUE\r\n");
    auto program = start();
    EXPECT_TRUE(state->functionFeedback);
}

}  // namespace
