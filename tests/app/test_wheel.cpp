// Wheel turns: whole notches with their sign, the key state, and the
// editor stepping by the sign of the turn, never the other way.

#include "shell/wheel.h"

#include "editor/equation_editor_window.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace qx;

// Each delta is fed to add() in turn; notches lists what each call returns.
struct NotchCase {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notches;
};

class Notches : public ::testing::TestWithParam<NotchCase> {};

// A whole notch is 120 units; each add() returns the notches completed by that delta, keeping the
// remainder for later calls.
TEST_P(Notches, gather_into_whole_turns) {
    WheelNotches wheel;
    std::vector<int> got;
    for (int d : GetParam().deltas) got.push_back(wheel.add(d));
    EXPECT_EQ(got, GetParam().notches);
}

// Touchpad steps of 40 complete a notch on the third step and leave 40 over. In the last row, 100
// is gathered, then -30 reverses direction and drops it, and -30 plus -90 makes one notch toward
// the user.
INSTANTIATE_TEST_SUITE_P(
    Deltas, Notches,
    ::testing::Values(NotchCase{"one_notch_away", {120}, {1}},
                      NotchCase{"one_notch_towards", {-120}, {-1}},
                      NotchCase{"two_at_once", {240}, {2}},
                      NotchCase{"no_rotation", {0}, {0}},
                      NotchCase{"touchpad_steps", {40, 40, 40, 40}, {0, 0, 1, 0}},
                      NotchCase{"turn_back_drops_the_gathered", {100, -30, -90}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// hook() returns the window's 1-based row for a new window and 0 for one already hooked; unhook()
// closes the gap, keeping the order, and does nothing for an unknown window.
TEST(WheelHooksTest, a_window_is_hooked_once_and_rows_keep_their_order) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(hooks.hook(&a, {}), 1);
    EXPECT_EQ(hooks.hook(&b, {}), 2);
    EXPECT_EQ(hooks.hook(&b, {}), 0);
    EXPECT_EQ(hooks.hook(&c, {}), 3);
    hooks.unhook(&b);
    EXPECT_EQ(hooks.windows(), (std::vector<const void*>{&a, &c}));
    hooks.unhook(&b);  // not hooked: nothing
    hooks.unhook(&a);
    hooks.unhook(&c);
    EXPECT_TRUE(hooks.windows().empty());
}

// The switch is passed in at construction: every hook is refused with 0, and the handler that
// would fail is never stored or called.
TEST(WheelHooksTest, the_switch_keeps_every_window_out) {
    bool noWheel = true;
    WheelHooks hooks(noWheel);
    int a = 0;
    EXPECT_EQ(hooks.hook(&a, [](int, int, int, int) { FAIL(); }), 0);
    EXPECT_FALSE(hooks.deliver(&a, 0, 120, 0, 0));
}

// deliver() passes keys, rotation, x and y unchanged, to the matching window only, and returns
// false for an address never hooked.
TEST(WheelHooksTest, a_notch_reaches_its_window_with_all_four_values) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    int a = 0, b = 0;
    std::vector<std::array<int, 4>> got;
    hooks.hook(&a, [&](int k, int r, int x, int y) { got.push_back({k, r, x, y}); });
    hooks.hook(&b, [&](int, int, int, int) { FAIL() << "the other window"; });
    EXPECT_TRUE(hooks.deliver(&a, 8, -120, 300, 40));
    EXPECT_FALSE(hooks.deliver(&noWheel, 0, 120, 0, 0));
    EXPECT_EQ(got, (std::vector<std::array<int, 4>>{{8, -120, 300, 40}}));
}

// Shift is 4, Control 8, left button 1, right 2 and middle 16, combined with OR.
TEST(WheelKeys, follow_the_wheel_message_bits) {
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::NoButton), 0);
    EXPECT_EQ(wheelKeyState(Qt::ControlModifier, Qt::NoButton), 8);
    EXPECT_EQ(wheelKeyState(Qt::ShiftModifier, Qt::LeftButton | Qt::MiddleButton), 4 | 1 | 16);
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::RightButton), 2);
}

// Do-nothing evaluator, notifier and colours, just enough to build the editor window without an
// engine.
struct NullEngine : IEvaluator {
    void startTest(const QString&, const QString*, const DisplayOptions&, const ResultFn&) override {}
};
struct NullNotes : INotifier {
    void information(const QString&, const QString&) override {}
};
struct NullColors : IResultColors {
    ResultStyle element(int) const override { return {}; }
};

// Sends a wheel event with the given vertical angle delta at (5,5) straight to the widget,
// bypassing the window system.
void turn(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Records each (keys, rotation) pair its wheel handler receives; the tests turn the wheel over its
// central widget rather than over the form.
struct WheelForm : QxForm {
    WheelForm() : QxForm(QStringLiteral("frmTest"), RestoreMode::PositionOnly, false, FormContext{}) {
        setCentralWidget(new QWidget(this));
        installKeyPreview();
        setWheelHandler([this](int keys, int rotation) { calls.push_back({keys, rotation}); });
    }
    std::vector<std::pair<int, int>> calls;
};

// Ctrl with a turn of -120 arrives as keys 8 and rotation -120; after unhookMouseWheel() a further
// turn adds no call.
TEST(FormWheel, a_hooked_form_gets_each_notch_and_an_unhooked_one_none) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    WheelForm form;
    EXPECT_EQ(form.hookMouseWheel(hooks), 1);
    turn(form.centralWidget(), -120, Qt::ControlModifier);
    EXPECT_EQ(form.calls, (std::vector<std::pair<int, int>>{{8, -120}}));
    form.unhookMouseWheel();
    turn(form.centralWidget(), -120, Qt::NoModifier);
    EXPECT_EQ(form.calls.size(), 1u);
}

TEST(FormWheel, under_the_switch_a_form_gets_no_wheel_calls) {
    bool noWheel = true;
    WheelHooks hooks(noWheel);
    WheelForm form;
    EXPECT_EQ(form.hookMouseWheel(hooks), 0);
    turn(form.centralWidget(), 120, Qt::NoModifier);
    EXPECT_TRUE(form.calls.empty());
}

// Destroying a hooked form removes its row, so the hooks keep no entry for a dead window.
TEST(FormWheel, a_destroyed_form_leaves_the_hooks) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    {
        WheelForm form;
        form.hookMouseWheel(hooks);
        EXPECT_EQ(hooks.windows().size(), 1u);
    }
    EXPECT_TRUE(hooks.windows().empty());
}

// Five turns give 1, -1, 1, -1, -1: a turn of -240 still yields a single step of -1, and Ctrl does
// not change the step.
TEST(EditorWheel, steps_by_the_sign_of_the_turn_whatever_the_keys) {
    AppState state;
    NullEngine engine;
    NullNotes notes;
    NullColors colors;
    EvaluationRoad road(state, engine, notes, colors);
    std::vector<int> steps;
    EditorWindowLinks links;
    links.nudge = [&](int delta) { steps.push_back(delta); };
    EquationEditorWindow window(FormContext{}, state, road, links);
    turn(window.equationEdit(), 120, Qt::NoModifier);
    turn(window.equationEdit(), -120, Qt::NoModifier);
    turn(window.equationEdit(), 120, Qt::ControlModifier);
    turn(window.equationEdit(), -240, Qt::ControlModifier);
    EXPECT_EQ(steps, (std::vector<int>{1, -1, 1, -1, -1}));
}

}  // namespace
