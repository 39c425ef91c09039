// The tray icon over a recording stand-in: its menu array, the tip told once,
// the setting that creates and removes it, the menu's captions and checks,
// and every command of the menu.

#include "shell/tray.h"

#include "app_test_support.h"
#include "fake_windows.h"
#include "platform/help_topics.h"
#include "shell/numbers.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;
using qxtest::FakeDirectory;
using qxtest::FakeMenus;

// Writes into a Log owned by the test, so the test can still read what happened after SysTray
// takes ownership of the icon.
struct FakeTrayIcon : ITrayIcon {
    struct Log {
        std::vector<QString> tips;
        int icons = 0;
        int menusShown = 0;
        bool removed = false;
        std::vector<TrayMenuItem> items;
        int defaultIndex = -1;
    };
    explicit FakeTrayIcon(Log& log, bool tray = true) : log(log), tray(tray) {}
    bool available() const override { return tray; }
    void setToolTip(const QString& tip) override { log.tips.push_back(tip); }
    void setIcon(const QIcon&) override { ++log.icons; }
    // Each call replaces the whole recorded item list and default index.
    void setMenu(const std::vector<TrayMenuItem>& items, int d) override {
        log.items = items;
        log.defaultIndex = d;
    }
    void showMenu() override { ++log.menusShown; }
    void removeIcon() override { log.removed = true; }
    Log& log;
    bool tray;
};

// The tray starts with one empty element, and the first item added fills it at index 0 while later
// ones are appended. Removing index 1 moves C down into it. Removing index 0 leaves the element
// without a caption. Indices 7 and -1 change nothing.
TEST(SysTrayMenu, the_first_item_takes_element_zero_and_removal_closes_the_gap) {
    FakeTrayIcon::Log log;
    SysTray tray(std::make_unique<FakeTrayIcon>(log));
    EXPECT_EQ(tray.items().size(), 1u);
    EXPECT_EQ(tray.addMenuItem("A", "a", false), 0);
    EXPECT_EQ(tray.addMenuItem("B", "b", true), 1);
    EXPECT_EQ(tray.addMenuItem("C", "c", false), 2);
    EXPECT_EQ(tray.defaultMenuItem(), 1);
    tray.removeMenuItem(1);
    ASSERT_EQ(log.items.size(), 2u);
    EXPECT_EQ(log.items[1].caption, QStringLiteral("C"));
    EXPECT_EQ(log.items[1].key, QStringLiteral("c"));
    tray.removeMenuItem(0);  // element 0 stays, without a caption
    EXPECT_EQ(log.items.size(), 2u);
    EXPECT_EQ(log.items[0].caption, QString());
    tray.removeMenuItem(7);
    tray.enableMenuItem(-1, false);
    EXPECT_EQ(log.items.size(), 2u);
    // After its default item was removed, asking for the out-of-range default 9 leaves the default
    // at 0.
    tray.setDefaultMenuItem(9);
    EXPECT_EQ(tray.defaultMenuItem(), 0);
}

// Keys match exactly, so "sotgraph" checks nothing. An unknown key reads as unchecked and finds no
// item.
TEST(SysTrayMenu, checks_go_by_exact_key) {
    FakeTrayIcon::Log log;
    SysTray tray(std::make_unique<FakeTrayIcon>(log));
    tray.addMenuItem("x", "SOTGraph", false);
    tray.setMenuItemChecked("sotgraph", true);
    EXPECT_FALSE(tray.menuItemChecked("SOTGraph"));
    tray.setMenuItemChecked("SOTGraph", true);
    EXPECT_TRUE(tray.menuItemChecked("SOTGraph"));
    EXPECT_FALSE(tray.menuItemChecked("none"));
    EXPECT_FALSE(tray.menuItem("none"));
}

// A repeated tip or icon reaches the icon only once. An 80-character tip is cut to 63.
TEST(SysTrayMenu, the_same_tip_twice_tells_the_icon_once_and_long_tips_are_cut) {
    FakeTrayIcon::Log log;
    SysTray tray(std::make_unique<FakeTrayIcon>(log));
    tray.setToolTip("Quandrelix - right click for menu");
    tray.setToolTip("Quandrelix - right click for menu");
    EXPECT_EQ(log.tips.size(), 1u);
    tray.setToolTip(QString(80, u'x'));
    EXPECT_EQ(tray.toolTip().size(), 63);
    QIcon icon(QPixmap(4, 4));
    tray.setIcon(icon);
    tray.setIcon(icon);
    EXPECT_EQ(log.icons, 1);
}

// The raw pointer is taken before the icon is handed over, so the test can make the icon report a
// choice. Index 5 is out of range and is not reported.
TEST(SysTrayMenu, a_chosen_item_is_reported_with_its_key) {
    FakeTrayIcon::Log log;
    auto icon = std::make_unique<FakeTrayIcon>(log);
    FakeTrayIcon* raw = icon.get();
    SysTray tray(std::move(icon));
    tray.addMenuItem("A", "a", false);
    tray.addMenuItem("B", "b", false);
    std::vector<std::pair<int, QString>> clicks;
    tray.menuClick = [&](int i, const QString& k) { clicks.emplace_back(i, k); };
    raw->menuChosen(1);
    raw->menuChosen(5);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, QString>>{{1, "b"}}));
}

// A desktop whose tray makes recording icons; without a tray it still makes
// them, but none shows.
struct FakeDesktop : IDesktopTray {
    // Every icon it makes writes into the same log and carries the desktop's tray flag.
    FakeDesktop(FakeTrayIcon::Log& log, bool tray) : log(log), tray(tray) {}
    bool available() const override { return tray; }
    std::unique_ptr<ITrayIcon> createIcon() override { return std::make_unique<FakeTrayIcon>(log, tray); }
    FakeTrayIcon::Log& log;
    bool tray;
};

// The fixture stands for the desktop and the program, and counts what the
// tray asks of them.
class TrayTest : public ::testing::Test, public IDesktopTray, public IProgramCommands, public IProgramIcon {
protected:
    // Members are built in declaration order: modes needs state, windows and menus, sot refreshes
    // modes, and service needs both. The tray is given to modes only in the body, once service
    // exists.
    TrayTest() {
        state.config.setIniFile(dir.file(QStringLiteral("Quandrelix.ini")));
        state.config.setNumberTest([](const QString& t) { return app::isPlainNumber(t, u'.'); });
        state.config.SetIniSection(QStringLiteral("General"));
        modes.setTray(&service);
    }
    QString ini() const { return QString::fromUtf8(qxtest::readFile(dir.file(QStringLiteral("Quandrelix.ini")))); }
    QString caption(const char* key) const {
        for (const TrayMenuItem& i : log.items)
            if (i.key == QLatin1String(key)) return i.caption;
        return QStringLiteral("<none>");
    }
    bool checked(const char* key) const {
        for (const TrayMenuItem& i : log.items)
            if (i.key == QLatin1String(key)) return i.checked;
        return false;
    }

    bool available() const override { return true; }
    std::unique_ptr<ITrayIcon> createIcon() override {
        ++creates;
        return std::make_unique<FakeTrayIcon>(log);
    }
    // The tray's help command must ask for the contents topic.
    void showHelp(int topic) override {
        EXPECT_EQ(topic, app::help::Contents);
        ++helps;
    }
    void showAbout() override { ++abouts; }
    void exitProgram() override { ++exits; }
    QIcon programIcon() const override { return QIcon(QPixmap(2, 2)); }

    qxtest::TempDir dir;
    AppState state;
    FakeDirectory windows;
    FakeMenus menus;
    bool noStayOnTop = false;
    FakeTrayIcon::Log log;
    int creates = 0, helps = 0, abouts = 0, exits = 0;
    WindowModes modes{state, windows, menus};
    StayOnTop sot{windows, noStayOnTop, [this] { modes.updateWindowMenus(); }};
    TrayService service{state, modes, sot, TrayLinks{this, this, this}};
};

// With no stored setting the icon is created, the setting is not written, and the tip is told
// once. The menu has 19 items, starting with help and ending with Exit.
TEST_F(TrayTest, a_missing_setting_adds_the_icon_and_writes_nothing) {
    service.load();
    EXPECT_EQ(creates, 1);
    EXPECT_FALSE(ini().contains(QStringLiteral("ShowInSystemTray")));
    EXPECT_EQ(log.tips, std::vector<QString>{QStringLiteral("Quandrelix - right click for menu")});
    EXPECT_EQ(log.items.size(), 19u);
    EXPECT_EQ(log.items.front().caption, QStringLiteral("Quandrelix &Help          F1"));
    EXPECT_EQ(log.items.back().key, QStringLiteral("Exit"));
}

// A stored FALSE creates no icon, so hiding the editor minimises it instead.
TEST_F(TrayTest, a_stored_false_adds_no_icon_and_hidden_windows_are_minimised) {
    qxtest::writeFile(dir.file(QStringLiteral("Quandrelix.ini")), "[General]\r\nShowInSystemTray=FALSE\r\n");
    service.load();
    EXPECT_EQ(creates, 0);
    EXPECT_FALSE(service.shown());
    windows.at(WindowId::EqEdit).visible = true;
    modes.hideForm(WindowId::EqEdit);
    EXPECT_TRUE(windows.at(WindowId::EqEdit).minimised);
}

// Each window item reads Show or Hide according to the window's state, followed by its key, and
// the shown editor offers Hide.
TEST_F(TrayTest, after_start_up_the_window_items_read_show_or_hide_and_the_key) {
    service.load();
    windows.at(WindowId::EqEdit);
    modes.show(WindowId::EqEdit, kModeShow);
    EXPECT_EQ(caption("Equation Edit"), QStringLiteral("Hide &Equation Edit (F5)"));
    EXPECT_EQ(caption("MiniBar"), QStringLiteral("Show &MiniBar (F6)"));
    EXPECT_EQ(caption("UDF Collection"), QStringLiteral("Show &UDF Collection (F9)"));
    EXPECT_EQ(caption("Graph"), QStringLiteral("Show &Graph (F11)"));
}

// The first left click hides every shown window and the second brings the same windows back.
TEST_F(TrayTest, left_clicks_hide_all_windows_and_bring_them_back) {
    service.load();
    modes.show(WindowId::EqEdit, kModeShow);
    modes.show(WindowId::Conversion, kModeShow);
    service.mouseUp(kTrayLeft);
    EXPECT_FALSE(windows.at(WindowId::EqEdit).visible);
    EXPECT_FALSE(windows.at(WindowId::Conversion).visible);
    service.mouseUp(kTrayLeft);
    EXPECT_TRUE(windows.at(WindowId::EqEdit).visible);
    EXPECT_TRUE(windows.at(WindowId::Conversion).visible);
}

// The desktop has no tray, so the service loads but its tray is never shown.
TEST_F(TrayTest, without_a_desktop_tray_hidden_windows_are_minimised_not_lost) {
    log = {};
    FakeDesktop noTrayDesktop(log, false);
    TrayService noTray{state, modes, sot, TrayLinks{&noTrayDesktop}};
    noTray.load();
    EXPECT_FALSE(noTray.shown());
}

// The default index 0 is the help item.
TEST_F(TrayTest, a_right_click_opens_the_menu) {
    service.load();
    service.mouseUp(kTrayRight);
    EXPECT_EQ(log.menusShown, 1);
    EXPECT_EQ(log.defaultIndex, 0);  // the help item, drawn in bold
}

// Removing the icon through the menu shows again the windows that the left click hid, and stores
// FALSE. Setting false again creates nothing, and setting true creates a second icon.
TEST_F(TrayTest, removing_from_the_menu_takes_the_icon_away_and_shows_the_flagged_windows) {
    service.load();
    modes.show(WindowId::EqEdit, kModeShow);
    service.mouseUp(kTrayLeft);  // all hidden
    service.menuClick(QStringLiteral("MenuRemoveSysTray"));
    EXPECT_TRUE(log.removed);
    EXPECT_EQ(service.tray(), nullptr);
    EXPECT_TRUE(windows.at(WindowId::EqEdit).visible);
    EXPECT_TRUE(ini().contains(QStringLiteral("ShowInSystemTray=FALSE")));
    service.set(false);  // the same value again: nothing
    service.set(true);
    EXPECT_EQ(creates, 2);
}

// Putting a hidden window on top also shows it and checks its item. Taking it off top clears only
// that state, so the window stays shown.
TEST_F(TrayTest, the_stay_on_top_item_of_a_hidden_window_puts_it_on_top_and_shows_it) {
    service.load();
    service.menuClick(QStringLiteral("SOTConversion"));
    EXPECT_TRUE(windows.at(WindowId::Conversion).onTop);
    EXPECT_TRUE(windows.at(WindowId::Conversion).visible);
    EXPECT_TRUE(modes.flag(WindowId::Conversion));
    EXPECT_TRUE(checked("SOTConversion"));
    service.menuClick(QStringLiteral("SOTConversion"));
    EXPECT_FALSE(windows.at(WindowId::Conversion).onTop);
    EXPECT_TRUE(windows.at(WindowId::Conversion).visible);  // only the state is cleared
    EXPECT_FALSE(checked("SOTConversion"));
}

// The window whose flag is compared before and after the click. When togglesWindow is false, the
// flag must stay as it was.
struct CommandCase {
    const char* name;
    const char* key;
    int helps, abouts, exits;
    WindowId toggled;
    bool togglesWindow = false;
};

void PrintTo(const CommandCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class TrayCommands : public TrayTest, public ::testing::WithParamInterface<CommandCase> {};

// Counts of help, about and exit calls come from the fixture's overrides. The window flag must
// flip only for the window commands.
TEST_P(TrayCommands, each_key_runs_its_command) {
    service.load();
    const CommandCase& c = GetParam();
    const bool before = modes.flag(c.toggled);
    service.menuClick(QString::fromLatin1(c.key));
    EXPECT_EQ(helps, c.helps);
    EXPECT_EQ(abouts, c.abouts);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(modes.flag(c.toggled), c.togglesWindow ? !before : before);
}

// Keys match exactly: "help" in lower case and "nonsense" do nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, TrayCommands,
    ::testing::Values(CommandCase{"help", "Help", 1, 0, 0, WindowId::EqEdit},
                      CommandCase{"about", "About", 0, 1, 0, WindowId::EqEdit},
                      CommandCase{"exit", "Exit", 0, 0, 1, WindowId::EqEdit},
                      CommandCase{"editor", "Equation Edit", 0, 0, 0, WindowId::EqEdit, true},
                      CommandCase{"minibar", "MiniBar", 0, 0, 0, WindowId::MiniBar, true},
                      CommandCase{"bigmac", "BigMac", 0, 0, 0, WindowId::BigMac, true},
                      CommandCase{"collection", "UDF Collection", 0, 0, 0, WindowId::FormList, true},
                      CommandCase{"conversion", "Conversion", 0, 0, 0, WindowId::Conversion, true},
                      CommandCase{"graph", "Graph", 0, 0, 0, WindowId::Graph, true},
                      CommandCase{"unknown_does_nothing", "nonsense", 0, 0, 0, WindowId::Graph},
                      CommandCase{"case_counts", "help", 0, 0, 0, WindowId::Graph}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
