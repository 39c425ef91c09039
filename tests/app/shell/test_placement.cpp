// Window placement: the clamp against the screen, the restore modes, and what
// a save writes, with the screen given by the test.

#include "shell/placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;

// restoredPlacement reads a window's saved place from one section of an ISettingsStore and checks
// each value against the given screen rectangle, falling back to the current placement for
// anything missing, out of range or not a number; savePlacement writes the place back. MapStore
// keeps values in a map keyed by lower-cased section and key, so lookups ignore case, and counts
// writes so a test can show that a restore writes nothing. The restore mode and the sizable flag
// decide whether width and height are taken at all. The window's seen level decides which keys a
// save writes.
struct MapStore : ISettingsStore {
    std::map<std::pair<QString, QString>, QString> values;
    int writes = 0;
    std::optional<QString> read(const QString& s, const QString& k) const override {
        auto it = values.find({s.toLower(), k.toLower()});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void write(const QString& s, const QString& k, const QString& v) override {
        ++writes;
        values[{s.toLower(), k.toLower()}] = v;
    }
    // set puts a value straight into the map under the lower-cased test section, bypassing write
    // so that writes stays 0.
    void set(const char* k, const char* v) { values[{QStringLiteral("frmtest"), QString::fromLatin1(k).toLower()}] = QString::fromLatin1(v); }
};

const QString kSection = QStringLiteral("frmTest");
const QRect kScreen(0, 0, 1024, 768);
// The fallback placement: every rejected stored value leaves these numbers in the result.
const WindowPlacement kCurrent{QPoint(100, 50), QSize(400, 300), false, kStateNormal};

// key and stored are the only setting present; pos and size are what the restore must return.
struct ClampCase {
    const char* name;
    const char* key;
    const char* stored;
    RestoreMode mode;
    bool sizable;
    QPoint pos;
    QSize size;
};

void PrintTo(const ClampCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlacementClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PlacementClamp, restores_within_the_screen) {
    const ClampCase& c = GetParam();
    MapStore store;
    store.set(c.key, c.stored);
    const WindowPlacement p = restoredPlacement(store, kSection, kCurrent, kScreen, c.mode, c.sizable);
    EXPECT_EQ(p.pos, c.pos);
    EXPECT_EQ(p.size, c.size);
    EXPECT_EQ(store.writes, 0);  // a restore writes nothing back
}

constexpr auto WH = RestoreMode::WidthAndHeight;
// A left or top is taken from 0 up to and including the screen's width or height (1024 kept, 1025
// gives 0), and a negative one keeps the current value; a width must be above 0 and no wider than
// the screen, else the current size stays. The mode limits which of width and height are read, and
// a fixed-size window takes neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementClamp,
    ::testing::Values(
        ClampCase{"left_negative_keeps_current", "LeftPos", "-50", WH, true, {100, 50}, {400, 300}},
        ClampCase{"left_zero", "LeftPos", "0", WH, true, {0, 50}, {400, 300}},
        ClampCase{"left_at_screen_width", "LeftPos", "1024", WH, true, {1024, 50}, {400, 300}},
        ClampCase{"left_beyond_screen_goes_to_0", "LeftPos", "1025", WH, true, {0, 50}, {400, 300}},
        ClampCase{"top_beyond_screen_goes_to_0", "TopPos", "769", WH, true, {100, 0}, {400, 300}},
        ClampCase{"top_not_a_number", "TopPos", "abc", WH, true, {100, 50}, {400, 300}},
        ClampCase{"width_zero_keeps_current", "WidthPos", "0", WH, true, {100, 50}, {400, 300}},
        ClampCase{"width_wider_than_screen", "WidthPos", "1025", WH, true, {100, 50}, {400, 300}},
        ClampCase{"width_restored", "WidthPos", "600", WH, true, {100, 50}, {600, 300}},
        ClampCase{"height_restored", "HeightPos", "500", WH, true, {100, 50}, {400, 500}},
        ClampCase{"width_only_mode_ignores_height", "HeightPos", "500", RestoreMode::WidthOnly,
                  true, {100, 50}, {400, 300}},
        ClampCase{"width_only_mode_takes_width", "WidthPos", "500", RestoreMode::WidthOnly, true,
                  {100, 50}, {500, 300}},
        ClampCase{"height_only_mode_ignores_width", "WidthPos", "500", RestoreMode::HeightOnly,
                  true, {100, 50}, {400, 300}},
        ClampCase{"position_only_mode", "WidthPos", "500", RestoreMode::PositionOnly, true,
                  {100, 50}, {400, 300}},
        ClampCase{"fixed_size_window_keeps_size", "WidthPos", "500", WH, false, {100, 50},
                  {400, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bounds come from the given screen rectangle, not from the origin: 1500 lies inside 1024 to 2304
// and is taken, while -20 is above that screen's top and keeps the current 50.
TEST(Placement, second_screen_bounds_apply_to_its_coordinates) {
    MapStore store;
    store.set("LeftPos", "1500");
    store.set("TopPos", "-20");  // above the second screen's top
    const QRect second(1024, 0, 1280, 1024);
    const WindowPlacement p =
        restoredPlacement(store, kSection, kCurrent, second, RestoreMode::WidthAndHeight, true);
    EXPECT_EQ(p.pos, QPoint(1500, 50));
}

// WindowVisible is read without regard to case, and WindowState 2 gives the maximised state.
TEST(Placement, state_and_visibility) {
    MapStore store;
    store.set("WindowVisible", "true");
    store.set("WindowState", "2");
    WindowPlacement p = restoredPlacement(store, kSection, kCurrent, kScreen, RestoreMode::WidthAndHeight, true);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.state, kStateMaximised);

    // State 7 falls back to normal rather than keeping the maximised state read before.
    store.set("WindowVisible", "FALSE");
    store.set("WindowState", "7");  // no such state
    WindowPlacement shown = kCurrent;
    shown.visible = true;
    p = restoredPlacement(store, kSection, shown, kScreen, RestoreMode::WidthAndHeight, true);
    EXPECT_TRUE(p.visible);  // FALSE never hides a window that shows
    EXPECT_EQ(p.state, kStateNormal);
}

// Booleans are written in upper case and the state as its number; position and size are written
// only in the normal state, so a later maximised save leaves them at their earlier values.
TEST(Placement, save_writes_position_only_in_the_normal_state) {
    MapStore store;
    savePlacement(store, kSection, {QPoint(10, 20), QSize(300, 200), true, kStateNormal});
    EXPECT_EQ(*store.read(kSection, QStringLiteral("LeftPos")), QStringLiteral("10"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("TopPos")), QStringLiteral("20"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WidthPos")), QStringLiteral("300"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("HeightPos")), QStringLiteral("200"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WindowVisible")), QStringLiteral("TRUE"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WindowState")), QStringLiteral("0"));

    // Closed while maximised: the state is kept, the earlier normal placement too.
    savePlacement(store, kSection, {QPoint(0, 0), QSize(1024, 768), false, kStateMaximised});
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WindowState")), QStringLiteral("2"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WindowVisible")), QStringLiteral("FALSE"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("LeftPos")), QStringLiteral("10"));
    EXPECT_EQ(*store.read(kSection, QStringLiteral("WidthPos")), QStringLiteral("300"));
}

// What a save writes by how far the window got in this run: nothing for a
// window never shown, no place for one never framed where it was put.
struct SeenCase {
    const char* name;
    WindowSeen seen;
    std::vector<const char*> written;
};

void PrintTo(const SeenCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class SaveBySeen : public ::testing::TestWithParam<SeenCase> {};

// The window starts not visible and in the normal state, and only seen varies; both key lists are
// sorted before comparing, so the order of writes does not matter.
TEST_P(SaveBySeen, writes_only_what_the_window_showed) {
    MapStore store;
    WindowPlacement now{QPoint(10, 20), QSize(300, 200), false, kStateNormal};
    now.seen = GetParam().seen;
    savePlacement(store, kSection, now);
    std::vector<std::string> keys;
    // write lower-cases every key, hence the lower-case names in the expected lists.
    for (const auto& [key, value] : store.values) keys.push_back(key.second.toStdString());
    std::vector<std::string> expected(GetParam().written.begin(), GetParam().written.end());
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
}

// A framed window adds the four position and size keys to the visibility and state that a shown
// one writes.
INSTANTIATE_TEST_SUITE_P(
    Windows, SaveBySeen,
    ::testing::Values(SeenCase{"never_shown", WindowSeen::NotShown, {}},
                      SeenCase{"shown_never_framed", WindowSeen::ShownNotFramed, {"windowvisible", "windowstate"}},
                      SeenCase{"framed",
                               WindowSeen::Framed,
                               {"windowvisible", "windowstate", "leftpos", "toppos", "widthpos", "heightpos"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
