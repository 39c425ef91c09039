// The window services inside the running program: what start-up takes from
// the settings (stay-on-top, transparency, function feedback), the switches
// that turn them off, the editor's items, and what shutdown stores. There is
// no desktop tray here, so a hidden window must stay reachable.

#include "started_program.h"

#include "editor/equation_editor_window.h"
#include "shell/settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

using namespace qx;

class ShellServicesTest : public qxtest::StartedProgram {
protected:
    // A started program of the test's own; `adjust` sets the switches first.
    std::unique_ptr<Program> start(const std::function<void(app::AppState&)>& adjust = {}) {
        prepare();
        if (adjust) adjust(*state);
        auto started = newProgram();
        started->startup();
        return started;
    }
    void settings(const char* general) { writeIni(QByteArray("[General]\r\n") + general); }
    static QAction* item(Program& p, const char* name) { return child<QAction>(p.editor(), name); }
};

// Without a desktop tray the tray is never shown, so the hide mode cannot take the editor off
// screen. It leaves the editor visible but minimised, which keeps it reachable from the taskbar.
TEST_F(ShellServicesTest, without_a_desktop_tray_hiding_the_editor_minimises_it) {
    auto program = start();
    EXPECT_FALSE(program->shellServices().tray().shown());
    program->windowModes().show(WindowId::EqEdit, kModeHide);
    EXPECT_TRUE(program->editor()->isVisible());
    EXPECT_TRUE(program->editor()->isMinimised());
}

// A desktop whose tray appears (or goes) while the program runs.
struct LateTrayIcon : ITrayIcon {
    // Holds a reference to the test's bool rather than a copy, so flipping that bool later changes
    // what available() reports with no new icon. The bool must outlive the icon.
    explicit LateTrayIcon(const bool& tray) : tray(tray) {}
    bool available() const override { return tray; }
    void setToolTip(const QString&) override {}
    void setIcon(const QIcon&) override {}
    void setMenu(const std::vector<TrayMenuItem>&, int) override {}
    void showMenu() override {}
    void removeIcon() override {}
    const bool& tray;
};

// Counts each createIcon call through the optional pointer; when the pointer is null nothing is
// counted. Every icon it makes shares the same bool reference.
struct LateDesktop : IDesktopTray {
    explicit LateDesktop(const bool& tray, int* icons = nullptr) : tray(tray), icons(icons) {}
    bool available() const override { return tray; }
    std::unique_ptr<ITrayIcon> createIcon() override {
        if (icons) ++*icons;
        return std::make_unique<LateTrayIcon>(tray);
    }
    const bool& tray;
    int* icons;
};

// From a fault: a tray that appeared after start-up was never used.
TEST_F(ShellServicesTest, a_tray_that_appears_after_start_up_takes_the_icon_and_hidden_windows) {
    bool tray = false;
    int icons = 0;
    prepare();
    LateDesktop desktop(tray, &icons);
    // The lambda gives a fixed 1600 by 1000 screen rectangle for any point. The fake desktop is
    // passed in so that the program's tray comes from it.
    auto program =
        std::make_unique<Program>(*state, *engine, [](QPoint) { return QRect(0, 0, 1600, 1000); }, &desktop);
    program->startup();
    // One icon is made at start-up even with no tray, so a tray that turns up later has an icon
    // ready.
    EXPECT_EQ(icons, 1) << "made without a tray";
    EXPECT_FALSE(program->shellServices().tray().shown());
    program->windowModes().show(WindowId::Conversion, 2);
    program->form(WindowId::Conversion)->closeBoxClicked();
    // With no tray, the close box minimises the window instead of hiding it.
    EXPECT_TRUE(program->form(WindowId::Conversion)->isMinimised()) << "no tray: minimised";

    tray = true;
    EXPECT_TRUE(program->shellServices().tray().shown());
    program->windowModes().show(WindowId::Conversion, 2);
    program->form(WindowId::Conversion)->closeBoxClicked();
    EXPECT_FALSE(program->form(WindowId::Conversion)->isVisible()) << "a tray now: hidden";
    EXPECT_EQ(icons, 1);
    program->appExit();
}

TEST_F(ShellServicesTest, the_settings_dialog_notes_a_missing_tray_beside_its_switch) {
    // Runs once without a tray and once with one; each pass builds and exits its own program.
    for (bool tray : {false, true}) {
        prepare();
        LateDesktop desktop(tray);
        auto program =
            std::make_unique<Program>(*state, *engine, [](QPoint) { return QRect(0, 0, 1600, 1000); }, &desktop);
        program->startup();
        program->showSetupDialog(false);
        QWidget* note = nullptr;
        // Looks for the visible settings dialog among the top-level windows and takes its note
        // label. If the dialog is not found, note stays null and the ASSERT stops the pass.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == kSettingsDialogName && w->isVisible()) note = w->findChild<QWidget*>("lblNoSysTray");
        ASSERT_NE(note, nullptr);
        // Uses isHidden, not isVisible. The label sits on a page that is not shown first, so
        // isVisible would be false whether or not the label was switched on.
        EXPECT_EQ(!note->isHidden(), !tray);  // on the General page, not the one shown first
        EXPECT_EQ(static_cast<QLabel*>(note)->text(), "No system tray is available: hidden windows are minimised");
        program->appExit();
    }
}

// From a fault: without a tray, a closed window came back minimised on every start.
TEST_F(ShellServicesTest, a_window_minimised_in_place_of_hiding_is_saved_as_away_and_stays_away) {
    {
        auto program = start();
        program->windowModes().show(WindowId::Conversion, 2);
        program->windowModes().show(WindowId::Conversion, kModeHide);
        ASSERT_TRUE(program->form(WindowId::Conversion)->isMinimised()) << "no tray: minimised";
        EXPECT_TRUE(program->appExit());
    }
    const QString saved = ini();
    // Cuts out the [frmConversion] section, from its header up to the next '['. If no later
    // section exists, indexOf gives -1, the length comes out negative, and mid then takes the rest
    // of the text.
    const qsizetype section = saved.indexOf(QStringLiteral("[frmConversion]"));
    ASSERT_GE(section, 0);
    const QString conversion = saved.mid(section, saved.indexOf(u'[', section + 1) - section);
    // A window that was minimised only because hiding had nowhere to go is stored as not visible
    // with state 0, not as a minimised window.
    EXPECT_TRUE(conversion.contains(QStringLiteral("WindowVisible=FALSE"))) << conversion.toStdString();
    EXPECT_TRUE(conversion.contains(QStringLiteral("WindowState=0"))) << conversion.toStdString();
    // On the second start the window must stay away. The form may not have been loaded at all, so
    // null also passes.
    auto again = start();
    QxForm* form = again->form(WindowId::Conversion);
    EXPECT_TRUE(form == nullptr || !form->isVisible());
}

// Here the user minimises the window, so it is stored as visible with state 1.
TEST_F(ShellServicesTest, a_window_the_user_minimised_comes_back_minimised) {
    {
        auto program = start();
        program->windowModes().show(WindowId::Conversion, 2);
        // Minimises, restores, and then sets the minimised state directly, so the state saved is
        // the one the window holds last.
        program->form(WindowId::Conversion)->minimise();
        program->form(WindowId::Conversion)->restoreNormal();
        program->form(WindowId::Conversion)->setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(program->appExit());
    }
    const QString saved = ini();
    const qsizetype section = saved.indexOf(QStringLiteral("[frmConversion]"));
    ASSERT_GE(section, 0);
    const QString conversion = saved.mid(section, saved.indexOf(u'[', section + 1) - section);
    EXPECT_TRUE(conversion.contains(QStringLiteral("WindowVisible=TRUE"))) << conversion.toStdString();
    EXPECT_TRUE(conversion.contains(QStringLiteral("WindowState=1"))) << conversion.toStdString();
}

// The stored TRUE for the editor is applied at start-up and written back on exit. Windows with no
// stored flag are written as FALSE.
TEST_F(ShellServicesTest, a_stored_stay_on_top_flag_holds_and_is_stored_again_at_shutdown) {
    settings("SOTEqEdit=TRUE\r\n");
    auto program = start();
    EXPECT_TRUE(program->editor()->isStayOnTop());
    EXPECT_TRUE(item(*program, "mnuEqEdit_StayOnTop")->isChecked());
    EXPECT_TRUE(program->appExit());
    EXPECT_TRUE(ini().contains(QStringLiteral("SOTEqEdit=TRUE")));
    EXPECT_TRUE(ini().contains(QStringLiteral("SOTGraph=FALSE")));
}

// Each trigger of the item flips stay-on-top, and the item's check follows the state.
TEST_F(ShellServicesTest, the_editor_item_switches_stay_on_top) {
    auto program = start();
    EXPECT_FALSE(program->editor()->isStayOnTop());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_TRUE(program->editor()->isStayOnTop());
    EXPECT_TRUE(item(*program, "mnuEqEdit_StayOnTop")->isChecked());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_FALSE(program->editor()->isStayOnTop());
}

// The noStayOnTop switch wins over both the stored TRUE and the menu item. The editor stays level
// either way.
TEST_F(ShellServicesTest, the_no_stay_on_top_switch_keeps_the_editor_level) {
    settings("SOTEqEdit=TRUE\r\n");
    auto program = start([](app::AppState& s) { s.noStayOnTop = true; });
    EXPECT_FALSE(program->editor()->isStayOnTop());
    item(*program, "mnuEqEdit_StayOnTop")->trigger();
    EXPECT_FALSE(program->editor()->isStayOnTop());
}

// A GhostVal of 191 gives an opacity of 191 / 255, about 0.749, so a tolerance of 0.01 is allowed.
// Turning the item off writes GhostEnable=FALSE right away, before any shutdown.
TEST_F(ShellServicesTest, stored_ghosting_makes_the_editor_see_through_at_start) {
    settings("GhostEnable=TRUE\r\nGhostVal=191\r\n");
    auto program = start();
    EXPECT_NEAR(program->editor()->windowOpacity(), 191.0 / 255.0, 0.01);
    EXPECT_TRUE(item(*program, "mnuEqEdit_GhostEnable")->isChecked());
    item(*program, "mnuEqEdit_GhostEnable")->trigger();
    EXPECT_DOUBLE_EQ(program->editor()->windowOpacity(), 1.0);
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostEnable=FALSE")));
}

// The counting callback shows that the program asks whether transparency works once, at start-up.
// Showing another window and exiting do not ask again.
TEST_F(ShellServicesTest, without_a_compositor_the_ghost_items_hide_and_the_stored_value_stays) {
    settings("GhostEnable=TRUE\r\nGhostVal=191\r\n");
    int asked = 0;
    auto program = start([&asked](app::AppState& s) {
        s.transparencyWorks = [&asked] {
            ++asked;
            return false;
        };
    });
    EXPECT_EQ(asked, 1) << "decided once, at start-up";
    for (const char* n : {"mnuEqEdit_GhostBar", "mnuEqEdit_GhostEnable", "mnuEqEdit_GhostControl"})
        EXPECT_FALSE(item(*program, n)->isVisible()) << n;
    EXPECT_DOUBLE_EQ(program->editor()->windowOpacity(), 1.0);
    program->windowModes().show(WindowId::Graph, 2);
    EXPECT_TRUE(program->appExit());
    EXPECT_EQ(asked, 1);
    // Because transparency could not be used, the stored ghost settings are written back as they
    // were and not overwritten.
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostVal=191")));
    EXPECT_TRUE(ini().contains(QStringLiteral("GhostEnable=TRUE")));
}

// The noGhost switch hides the menu items and the slider too, and keeps the editor fully opaque
// even though ghosting was stored as on.
TEST_F(ShellServicesTest, the_no_ghost_switch_hides_the_controls_and_leaves_windows_opaque) {
    settings("GhostEnable=TRUE\r\nGhostVal=191\r\n");
    auto program = start([](app::AppState& s) { s.noGhost = true; });
    EXPECT_DOUBLE_EQ(program->editor()->windowOpacity(), 1.0);
    for (const char* n : {"mnuEqEdit_GhostBar", "mnuEqEdit_GhostEnable", "mnuEqEdit_GhostControl"})
        EXPECT_FALSE(item(*program, n)->isVisible()) << n;
    EXPECT_FALSE(program->editor()->findChild<QSlider*>(QStringLiteral("SliderGhost"))->isVisible());
}

TEST_F(ShellServicesTest, the_editor_wheel_is_hooked_unless_switched_off) {
    {
        // Four windows are hooked at start-up, and appExit unhooks all of them.
        auto program = start();
        // The editor, the one-line bar, the large-print view and the
        // conversion window, all loaded at start-up.
        EXPECT_EQ(program->shellServices().wheelHooks().windows().size(), 4u);
        program->appExit();
        EXPECT_TRUE(program->shellServices().wheelHooks().windows().empty());
    }
    // With the noMouseWheel switch no window is hooked at all.
    auto program = start([](app::AppState& s) { s.noMouseWheel = true; });
    EXPECT_TRUE(program->shellServices().wheelHooks().windows().empty());
}

// The size at load uses the minimum width and the current height. For example, at 500 by 240, a
// resize to 250 by 480 stays at 500 by 240, and a resize to 2500 by 120 becomes 1500 by 240.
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

// The FunctionFeedback setting lands in the shared state during start-up.
TEST_F(ShellServicesTest, function_feedback_is_read_at_start) {
    settings("FunctionFeedback=TRUE\r\n");
    auto program = start();
    EXPECT_TRUE(state->functionFeedback);
}

}  // namespace
