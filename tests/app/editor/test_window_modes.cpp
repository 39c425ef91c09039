// Show, hide and toggle modes over fake windows: flags, visibility, the
// minimised state when no tray shows, stay-on-top, and the window menus.

#include "shell/window_modes.h"
#include "editor/editor_keys.h"

#include "fake_windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;

using qxtest::FakeDirectory;
using qxtest::FakeMenus;
using qxtest::FakeWindow;
using qxtest::MapStore;

// The fixture stands for the tray icon: `tray` says whether it shows.
class Modes : public ::testing::Test, public ITrayView {
protected:
    // Registering the fixture as the tray view makes modes ask shown(), so each test chooses
    // hiding or minimising by setting tray.
    Modes() { modes.setTray(this); }
    bool shown() const override { return tray; }
    void menuRefresh() override {}

    AppState state;
    FakeDirectory dir;
    FakeMenus menus;
    bool tray = false;
    // modes takes state, dir and menus by reference, so it must be declared after them.
    WindowModes modes{state, dir, menus};
};

struct ModeCase {
    const char* name;
    int mode;
    bool flag;
    bool tray;
    bool newFlag;
    bool visible;
    bool minimised;
};

void PrintTo(const ModeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ApplyMode : public Modes, public ::testing::WithParamInterface<ModeCase> {};

// The window starts visible exactly when the flag is set, and with stay-on-top on. The return
// value is the new flag. Stay-on-top must survive unless the window ends up not shown by a mode
// other than leave.
TEST_P(ApplyMode, table) {
    const ModeCase& c = GetParam();
    tray = c.tray;
    FakeWindow& w = dir.at(WindowId::Conversion);
    w.visible = c.flag;
    w.onTop = true;
    EXPECT_EQ(modes.applyWindowMode(WindowId::Conversion, c.mode, c.flag), c.newFlag);
    EXPECT_EQ(w.visible, c.visible);
    EXPECT_EQ(w.minimised, c.minimised);
    // Hiding clears stay-on-top; leaving or showing keeps it.
    EXPECT_EQ(w.onTop, c.newFlag || c.mode == kModeLeave);
}

// Hiding or toggling off without a tray only minimises the window, which stays visible. With a
// tray the window is really hidden. Mode 7, unknown by its label, keeps the flag as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplyMode,
    ::testing::Values(
        ModeCase{"leave_shown", 0, true, false, true, true, false},
        ModeCase{"leave_hidden", 0, false, true, false, false, false},
        ModeCase{"toggle_shown_no_tray_minimises", 1, true, false, false, true, true},
        ModeCase{"toggle_shown_with_tray_hides", 1, true, true, false, false, false},
        ModeCase{"toggle_hidden_shows", 1, false, false, true, true, false},
        ModeCase{"show", 2, false, true, true, true, false},
        ModeCase{"hide_no_tray_minimises", 3, true, false, false, true, true},
        ModeCase{"hide_with_tray", 3, true, true, false, false, false},
        ModeCase{"unknown_mode_keeps_shown", 7, true, false, true, true, false},
        ModeCase{"unknown_mode_keeps_hidden", 7, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A visible but minimised window counts as not shown, so toggle restores it, raising and focusing
// it once. With a tray, the next toggle hides it.
TEST_F(Modes, toggle_restores_from_minimised_brings_forward_and_focuses) {
    FakeWindow& w = dir.at(WindowId::BigMac);
    w.visible = true;
    w.minimised = true;
    modes.show(WindowId::BigMac, kModeToggle);
    EXPECT_TRUE(modes.flag(WindowId::BigMac));
    EXPECT_FALSE(w.minimised);
    EXPECT_EQ(w.raises, 1);
    EXPECT_EQ(w.focuses, 1);
    tray = true;
    modes.show(WindowId::BigMac, kModeToggle);
    EXPECT_FALSE(modes.flag(WindowId::BigMac));
    EXPECT_FALSE(w.visible);
}

TEST_F(Modes, a_window_that_cannot_load_keeps_its_flag_off) {
    // Listing the graph in missing makes its load fail; the flag must stay off and the menu must
    // keep offering Show.
    dir.missing.push_back(WindowId::Graph);
    modes.show(WindowId::Graph, kModeToggle);
    EXPECT_FALSE(modes.flag(WindowId::Graph));
    EXPECT_EQ(menus.captions[QStringLiteral("mnuEqEdit_Graph")], QStringLiteral("Show &Graph (F11)"));
}

TEST_F(Modes, hiding_an_unloaded_window_does_not_create_it) {
    // Hiding a window that was never loaded must not load it just to hide it.
    modes.show(WindowId::Graph, kModeHide);
    EXPECT_TRUE(dir.loads.empty());
    EXPECT_FALSE(modes.flag(WindowId::Graph));
}

TEST_F(Modes, after_shown_runs_only_when_the_window_ends_up_shown) {
    int calcs = 0;
    // The callback runs only for the one call that leaves the window shown; hide and leave do not
    // trigger it.
    modes.setAfterShown(WindowId::Conversion, [&] { ++calcs; });
    tray = true;
    modes.show(WindowId::Conversion, kModeShow);
    modes.show(WindowId::Conversion, kModeHide);
    modes.show(WindowId::Conversion, kModeLeave);
    EXPECT_EQ(calcs, 1);
}

// With an empty store, only the editor's flag is on. Stored values are read without regard to case
// ("true", "FALSE") and written back upper-case under each window's own key.
TEST_F(Modes, flags_default_and_round_trip) {
    MapStore store;
    modes.loadOnScreenFlags(store);
    EXPECT_TRUE(modes.flag(WindowId::EqEdit));
    for (WindowId id : {WindowId::MiniBar, WindowId::BigMac, WindowId::FormList,
                        WindowId::Conversion, WindowId::Graph})
        EXPECT_FALSE(modes.flag(id));
    store.values[QStringLiteral("MiniBar_OnScreen")] = QStringLiteral("true");
    store.values[QStringLiteral("EqEdit_OnScreen")] = QStringLiteral("FALSE");
    modes.loadOnScreenFlags(store);
    MapStore out;
    modes.saveOnScreenFlags(out);
    EXPECT_EQ(out.values[QStringLiteral("EqEdit_OnScreen")], QStringLiteral("FALSE"));
    EXPECT_EQ(out.values[QStringLiteral("MiniBar_OnScreen")], QStringLiteral("TRUE"));
    EXPECT_EQ(out.values[QStringLiteral("FormGraph_LogOnScreen")], QStringLiteral("FALSE"));
    EXPECT_EQ(out.values[QStringLiteral("FormCollection_OnScreen")], QStringLiteral("FALSE"));
    EXPECT_EQ(out.values[QStringLiteral("ConversionForm_OnScreen")], QStringLiteral("FALSE"));
    EXPECT_EQ(out.values[QStringLiteral("BigMac_OnScreen")], QStringLiteral("FALSE"));
}

// When every flag is off, the editor is shown anyway, its flag is set, and it is the only window
// loaded.
TEST_F(Modes, all_flags_off_shows_the_editor_and_sets_its_flag) {
    MapStore store;
    for (WindowId id : kShownWindows) store.values[onScreenKey(id)] = QStringLiteral("FALSE");
    modes.loadOnScreenFlags(store);
    modes.showWindowsOnScreen();
    EXPECT_TRUE(dir.at(WindowId::EqEdit).visible);
    EXPECT_TRUE(modes.flag(WindowId::EqEdit));
    EXPECT_EQ(dir.loads, (std::vector<WindowId>{WindowId::EqEdit}));
}

TEST_F(Modes, on_screen_start_keeps_minimised_windows_minimised) {
    FakeWindow& w = dir.at(WindowId::EqEdit);
    w.visible = true;
    w.minimised = true;
    modes.showWindowsOnScreen();
    EXPECT_TRUE(w.minimised);
}

// Each tray click looks at what is on screen. If nothing shows, the flagged windows appear. If
// something shows normally, everything hides. If only minimised windows show, they are restored,
// while hidden ones stay hidden.
TEST_F(Modes, tray_click_cycles_hide_restore_show) {
    tray = true;
    MapStore store;
    store.values[QStringLiteral("MiniBar_OnScreen")] = QStringLiteral("TRUE");
    modes.loadOnScreenFlags(store);
    // Nothing visible: the flagged windows appear.
    modes.trayToggleWindows();
    EXPECT_TRUE(dir.at(WindowId::EqEdit).visible);
    EXPECT_TRUE(dir.at(WindowId::MiniBar).visible);
    // Something shows normally: everything hides.
    modes.trayToggleWindows();
    EXPECT_FALSE(dir.at(WindowId::EqEdit).visible);
    EXPECT_FALSE(dir.at(WindowId::MiniBar).visible);
    // Only minimised windows: they are restored.
    dir.at(WindowId::EqEdit).visible = true;
    dir.at(WindowId::EqEdit).minimised = true;
    modes.trayToggleWindows();
    EXPECT_FALSE(dir.at(WindowId::EqEdit).minimised);
    EXPECT_FALSE(dir.at(WindowId::MiniBar).visible);
}

// Each caption offers the opposite of the current flag and names its function key, and the
// checkmark follows the flag. The graph sheet's own mnuPlot items are filled only once the sheet
// exists, and its stay-on-top item follows the window's onTop.
TEST_F(Modes, menus_follow_the_flags) {
    modes.show(WindowId::MiniBar, kModeShow);
    EXPECT_EQ(menus.captions[QStringLiteral("mnuEqEdit_MiniBar")], QStringLiteral("Hide &MiniBar (F6)"));
    EXPECT_TRUE(menus.checked[QStringLiteral("mnuEqEdit_MiniBar")]);
    EXPECT_EQ(menus.captions[QStringLiteral("mnuEqEdit_FormList")],
              QStringLiteral("Show &UDF Collection (F9)"));
    EXPECT_FALSE(menus.checked[QStringLiteral("mnuEqEdit_FormList")]);
    EXPECT_EQ(menus.captions[QStringLiteral("mnuFormList_ShowEqEdit")],
              QStringLiteral("Hide &Equation Edit (F5)"));
    EXPECT_EQ(menus.captions[QStringLiteral("mnuConvert_BigMac")], QStringLiteral("Show &BigMac (F7)"));
    EXPECT_EQ(menus.captions[QStringLiteral("mnuEqEdit_ConversionScreen")],
              QStringLiteral("Show &Conversion (F8)"));
    EXPECT_EQ(menus.captions[QStringLiteral("mnuEqEdit_Graph")], QStringLiteral("Show &Graph (F11)"));
    // The graph sheet's own items only once it is loaded.
    EXPECT_EQ(menus.captions.count(QStringLiteral("mnuPlotShowConversion")), 0u);
    dir.at(WindowId::Graph).onTop = true;
    modes.updateWindowMenus();
    EXPECT_EQ(menus.captions[QStringLiteral("mnuPlotShowUDFCollection")],
              QStringLiteral("Show &UDF Collection (F9)"));
    EXPECT_TRUE(menus.checked[QStringLiteral("mnuPlotStayOnTop")]);
}

// While the program is loading or exiting, updateWindowMenus writes no caption and no check.
TEST_F(Modes, menus_are_inert_while_loading_or_exiting) {
    state.loading = true;
    modes.updateWindowMenus();
    state.loading = false;
    state.exiting = true;
    modes.updateWindowMenus();
    EXPECT_TRUE(menus.captions.empty());
    EXPECT_TRUE(menus.checked.empty());
}

}  // namespace

namespace {

using namespace qx;

// A later start of the program asks this one to come forward.
TEST_F(Modes, a_later_start_with_no_window_showing_shows_the_windows_on_the_screen) {
    FakeWindow& editor = dir.at(WindowId::EqEdit);
    // With no window showing, bringForward shows the windows flagged for the screen; with the
    // default flags, that is the editor.
    modes.bringForward();
    EXPECT_TRUE(editor.visible);
}

TEST_F(Modes, a_later_start_restores_minimised_windows_and_raises_the_editor) {
    FakeWindow& editor = dir.at(WindowId::EqEdit);
    FakeWindow& conversion = dir.at(WindowId::Conversion);
    editor.visible = conversion.visible = true;
    editor.minimised = conversion.minimised = true;
    modes.bringForward();
    EXPECT_FALSE(editor.minimised);
    EXPECT_FALSE(conversion.minimised);
    EXPECT_EQ(conversion.raises, 1);
    // Each minimised window is restored and raised once, then the editor is raised a second time
    // so it ends in front.
    EXPECT_EQ(editor.raises, 2);  // restored, then the editor in front of the rest
}

TEST_F(Modes, a_later_start_during_shutdown_changes_nothing) {
    FakeWindow& editor = dir.at(WindowId::EqEdit);
    // Once shutdown is done, bringForward leaves every window as it is.
    state.shutdownDone = true;
    modes.bringForward();
    EXPECT_FALSE(editor.visible);
}

// Records which window a function key toggles, through the key map itself.
struct ToggleRecorder : IFunctionKeyActions {
    // This records the order of toggles; each test expects exactly one entry.
    std::vector<WindowId> toggled;
    void popupForVisibleEditor() override {}
    void showReplaceDialog() override {}
    void toggleEditor() override { toggled.push_back(WindowId::EqEdit); }
    void toggleMiniBar() override { toggled.push_back(WindowId::MiniBar); }
    void toggleBigMac() override { toggled.push_back(WindowId::BigMac); }
    void toggleConversion() override { toggled.push_back(WindowId::Conversion); }
    void toggleFormList() override { toggled.push_back(WindowId::FormList); }
    void toggleGraph() override { toggled.push_back(WindowId::Graph); }
    void showHelp() override {}
};

// From a fault: the captions named F7 for the one-line bar, F8 for the
// formula list and F9 for the conversion window.
TEST(WindowCaptionKeys, name_the_function_key_the_key_map_binds_to_the_window) {
    // Adding n - 1 to this code gives the key code for Fn, so F8 is 119.
    constexpr int kF1Code = 112;
    for (WindowId id : kShownWindows) {
        const int key = windowToggleKey(id);
        ToggleRecorder recorder;
        // The key must be handled, and must toggle this window and no other, so the caption's key
        // and the key map cannot drift apart.
        EXPECT_TRUE(functionKeyDown(kF1Code + key - 1, recorder)) << "F" << key;
        EXPECT_EQ(recorder.toggled, std::vector<WindowId>{id}) << "F" << key;
        // A caption ends with the window's own function key, whatever label text it is given.
        const QString caption = showHideCaption(true, QStringLiteral("X"), id);
        EXPECT_TRUE(caption.endsWith(QStringLiteral(" (F%1)").arg(key))) << caption.toStdString();
    }
    EXPECT_EQ(showHideCaption(true, QStringLiteral("Conversion"), WindowId::Conversion), "Hide &Conversion (F8)");
}

}  // namespace
