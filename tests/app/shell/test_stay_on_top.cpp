// Stay-on-top over fake windows: one change per real change, the switch
// that turns it off, the menus refreshed, and the flags kept across runs.

#include "shell/stay_on_top.h"

#include "fake_windows.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;
using qxtest::FakeDirectory;
using qxtest::MapStore;

// The StayOnTop object keeps the test's noStayOnTop, and setting it inside a test after
// construction still takes effect. The callback counts menu refreshes.
class StayOnTopTest : public ::testing::Test {
protected:
    FakeDirectory dir;
    bool noStayOnTop = false;
    int menuRefreshes = 0;
    StayOnTop sot{dir, noStayOnTop, [this] { ++menuRefreshes; }};
};

// Asking twice returns true both times. The on-top state is set only once, but the window is
// raised on each request, and the menus are refreshed only for the real change.
TEST_F(StayOnTopTest, setting_twice_changes_the_window_once_and_shows_it) {
    EXPECT_TRUE(sot.set(WindowId::Conversion, true));
    EXPECT_TRUE(sot.set(WindowId::Conversion, true));
    auto& w = dir.at(WindowId::Conversion);
    EXPECT_EQ(w.onTopCalls, 1);
    EXPECT_TRUE(w.onTop);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.raises, 2);  // raised each time it is asked for
    EXPECT_EQ(menuRefreshes, 1);
    EXPECT_TRUE(sot.isOn(WindowId::Conversion));
}

// Clearing a window that is not on top returns false, makes no call and refreshes nothing.
TEST_F(StayOnTopTest, clearing_a_window_that_is_not_on_top_changes_nothing) {
    auto& w = dir.at(WindowId::MiniBar);
    EXPECT_FALSE(sot.set(WindowId::MiniBar, false));
    EXPECT_EQ(w.onTopCalls, 0);
    EXPECT_EQ(menuRefreshes, 0);
    // Nor is a window that was never loaded created to be cleared.
    sot.set(WindowId::Graph, false);
    EXPECT_EQ(dir.loaded(WindowId::Graph), nullptr);
}

// Under the switch, set still returns true but loads no window, and toggle leaves the flag off.
TEST_F(StayOnTopTest, the_switch_makes_every_request_inert) {
    noStayOnTop = true;
    EXPECT_TRUE(sot.set(WindowId::EqEdit, true));
    EXPECT_EQ(dir.loaded(WindowId::EqEdit), nullptr);
    sot.toggle(WindowId::EqEdit);
    EXPECT_FALSE(sot.isOn(WindowId::EqEdit));
}

// Each toggle flips the flag, and the second one clears the window's on-top state. The menus are
// refreshed at least once per toggle.
TEST_F(StayOnTopTest, toggle_flips_and_refreshes_the_menus) {
    sot.toggle(WindowId::BigMac);
    EXPECT_TRUE(sot.isOn(WindowId::BigMac));
    sot.toggle(WindowId::BigMac);
    EXPECT_FALSE(sot.isOn(WindowId::BigMac));
    EXPECT_FALSE(dir.at(WindowId::BigMac).onTop);
    EXPECT_GE(menuRefreshes, 2);
}

// Saving writes every key, as TRUE or FALSE, and also takes the windows off top. Loading into a
// fresh directory puts the stored windows back on top.
TEST_F(StayOnTopTest, the_flags_are_saved_cleared_and_loaded_by_their_keys) {
    sot.set(WindowId::EqEdit, true);
    sot.set(WindowId::Graph, true);
    dir.at(WindowId::MiniBar);
    MapStore store;
    stayOnTopSave(sot, store);
    EXPECT_EQ(store.values, (std::map<QString, QString>{{"SOTEqEdit", "TRUE"},
                                                        {"SOTMiniBar", "FALSE"},
                                                        {"SOTBigMac", "FALSE"},
                                                        {"SOTConversion", "FALSE"},
                                                        {"SOTGraph", "TRUE"}}));
    EXPECT_FALSE(dir.at(WindowId::EqEdit).onTop);
    EXPECT_FALSE(dir.at(WindowId::Graph).onTop);

    FakeDirectory next;
    StayOnTop again(next, noStayOnTop, {});
    stayOnTopLoad(again, store);
    EXPECT_TRUE(next.at(WindowId::EqEdit).onTop);
    EXPECT_TRUE(next.at(WindowId::Graph).onTop);
    EXPECT_FALSE(again.isOn(WindowId::MiniBar));
}

// From a fault: one run under "NoStayOnTop" wrote its empty state over the
// stored choices.
TEST_F(StayOnTopTest, a_run_under_the_switch_leaves_the_stored_flags_as_they_were) {
    // Under the switch, load reads nothing into the flags, and save neither changes the stored
    // values nor writes at all.
    noStayOnTop = true;
    MapStore store;
    for (const StayOnTopKey& k : kStayOnTopKeys) store.values[QString::fromLatin1(k.key)] = QStringLiteral("TRUE");
    const auto stored = store.values;
    stayOnTopLoad(sot, store);
    for (const StayOnTopKey& k : kStayOnTopKeys) EXPECT_FALSE(sot.isOn(k.id)) << k.key;
    stayOnTopSave(sot, store);
    EXPECT_EQ(store.values, stored);
    EXPECT_EQ(store.writes, 0);
}

// The bar's menu item is named "mnuMiniBarStayOpTop", and its check follows the bar's on-top state
// both ways.
TEST_F(StayOnTopTest, the_bar_item_follows_the_bar) {
    qxtest::FakeMenus menus;
    setMiniBarOnTop(sot, menus, true);
    EXPECT_TRUE(menus.checked["mnuMiniBarStayOpTop"]);
    EXPECT_TRUE(dir.at(WindowId::MiniBar).onTop);
    setMiniBarOnTop(sot, menus, false);
    EXPECT_FALSE(menus.checked["mnuMiniBarStayOpTop"]);
    EXPECT_FALSE(dir.at(WindowId::MiniBar).onTop);
}

// Only "TRUE" turns a flag on. "yes" and missing keys both read as off.
TEST_F(StayOnTopTest, a_missing_or_odd_setting_reads_as_off) {
    MapStore store;
    store.values["SOTEqEdit"] = "yes";
    stayOnTopLoad(sot, store);
    for (const StayOnTopKey& k : kStayOnTopKeys) EXPECT_FALSE(sot.isOn(k.id)) << k.key;
}

}  // namespace
