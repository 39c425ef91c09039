// Wheel turns: whole notches with their sign, the key state, and the
// editor stepping by the sign of the turn, never the other way.

#include "shell/wheel.h"

#include "editor/equation_editor_window.h"
#include "started_program.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>

#include "printed_cases.h"

namespace {

using namespace qx;

// One table row: the deltas are fed to a single WheelNotches in turn, and notches holds the value
// each add() call is expected to return, index for index.
struct NotchCase {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notches;
};

// Lets gtest print a case by its name alone, so that failure output does not try to print the two
// vectors.
void PrintTo(const NotchCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Notches : public ::testing::TestWithParam<NotchCase> {};

TEST_P(Notches, gather_into_whole_turns) {
    WheelNotches wheel;
    std::vector<int> got;
    // One WheelNotches is reused across the whole row, because the rows check what it carries over
    // from one delta to the next.
    for (int d : GetParam().deltas) got.push_back(wheel.add(d));
    EXPECT_EQ(got, GetParam().notches);
}

// Traces of the last two rows. For touchpad_steps, the running sum goes 40, 80 and then 120; the
// third add returns 1 and leaves 0, so the fourth 40 gives 0 again. For turn_back, the 100 is
// discarded when -30 reverses the sign, and -30 - 90 = -120 gives -1; had it been kept, 100 - 30 -
// 90 = -20 would give 0.
INSTANTIATE_TEST_SUITE_P(
    Deltas, Notches,
    ::testing::Values(NotchCase{"one_notch_away", {120}, {1}},
                      NotchCase{"one_notch_towards", {-120}, {-1}},
                      NotchCase{"two_at_once", {240}, {2}},
                      NotchCase{"no_rotation", {0}, {0}},
                      NotchCase{"touchpad_steps", {40, 40, 40, 40}, {0, 0, 1, 0}},
                      NotchCase{"turn_back_drops_the_gathered", {100, -30, -90}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// hook() numbers windows from 1 in the order they were added and returns 0 for a window that is
// already hooked. windows() keeps the order of the rows that remain after a removal.
TEST(WheelHooksTest, a_window_is_hooked_once_and_rows_keep_their_order) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(hooks.hook(&a, {}), 1);
    EXPECT_EQ(hooks.hook(&b, {}), 2);
    // A second hook of b is refused with 0 and adds no row, so c still becomes row 3.
    EXPECT_EQ(hooks.hook(&b, {}), 0);
    EXPECT_EQ(hooks.hook(&c, {}), 3);
    hooks.unhook(&b);
    EXPECT_EQ(hooks.windows(), (std::vector<const void*>{&a, &c}));
    hooks.unhook(&b);  // not hooked: nothing
    hooks.unhook(&a);
    hooks.unhook(&c);
    EXPECT_TRUE(hooks.windows().empty());
}

// With the switch on, nothing gets hooked. The FAIL() inside the handler proves the handler is
// never called.
TEST(WheelHooksTest, the_switch_keeps_every_window_out) {
    bool noWheel = true;
    WheelHooks hooks(noWheel);
    int a = 0;
    EXPECT_EQ(hooks.hook(&a, [](int, int, int, int) { FAIL(); }), 0);
    // deliver() returns false when no handler took the turn.
    EXPECT_FALSE(hooks.deliver(&a, 0, 120, 0, 0));
}

// Key state, rotation and the two coordinates reach the handler unchanged and in that order. Only
// the window named in deliver() gets them.
TEST(WheelHooksTest, a_notch_reaches_its_window_with_all_four_values) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    int a = 0, b = 0;
    std::vector<std::array<int, 4>> got;
    hooks.hook(&a, [&](int k, int r, int x, int y) { got.push_back({k, r, x, y}); });
    hooks.hook(&b, [&](int, int, int, int) { FAIL() << "the other window"; });
    EXPECT_TRUE(hooks.deliver(&a, 8, -120, 300, 40));
    // The address of any object can serve as a window key; one that was never hooked makes
    // deliver() return false.
    EXPECT_FALSE(hooks.deliver(&noWheel, 0, 120, 0, 0));
    EXPECT_EQ(got, (std::vector<std::array<int, 4>>{{8, -120, 300, 40}}));
}

// Modifiers and buttons are merged into one bit mask. As the expected values show, Control is 8,
// Shift 4, the left button 1, the middle button 16 and the right button 2.
TEST(WheelKeys, follow_the_wheel_message_bits) {
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::NoButton), 0);
    EXPECT_EQ(wheelKeyState(Qt::ControlModifier, Qt::NoButton), 8);
    EXPECT_EQ(wheelKeyState(Qt::ShiftModifier, Qt::LeftButton | Qt::MiddleButton), 4 | 1 | 16);
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::RightButton), 2);
}

// These three do-nothing services exist only so that an EvaluationRoad, and with it the editor
// window, can be built.
struct NullEngine : IEvaluator {
    void startTest(const QString&, const QString*, const DisplayOptions&, const ResultFn&) override {}
};
struct NullNotes : INotifier {
    void information(const QString&, const QString&) override {}
};
struct NullColors : IResultColors {
    ResultStyle element(int) const override { return {}; }
};

// Sends a vertical turn of delta units (QPoint(0, delta) as the angle delta, no pixel delta) with
// no buttons held. It goes straight to target, so no hit test picks the widget.
void turn(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// A form that records every wheel call it gets as a (keys, rotation) pair, so the tests can see
// exactly what arrived.
struct WheelForm : QxForm {
    WheelForm() : QxForm(QStringLiteral("frmTest"), RestoreMode::PositionOnly, false, FormContext{}) {
        setCentralWidget(new QWidget(this));
        installKeyPreview();
        setWheelHandler([this](int keys, int rotation) { calls.push_back({keys, rotation}); });
    }
    std::vector<std::pair<int, int>> calls;
};

TEST(FormWheel, a_hooked_form_gets_each_notch_and_an_unhooked_one_none) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    WheelForm form;
    EXPECT_EQ(form.hookMouseWheel(hooks), 1);
    // The turn is sent to the central widget, not to the form itself, so the test checks that a
    // turn over a child reaches the form's handler. It arrives as the raw -120, not as a notch
    // count.
    turn(form.centralWidget(), -120, Qt::ControlModifier);
    EXPECT_EQ(form.calls, (std::vector<std::pair<int, int>>{{8, -120}}));
    // After unhookMouseWheel() the form gets no more turns, so calls stays at its one entry.
    form.unhookMouseWheel();
    turn(form.centralWidget(), -120, Qt::NoModifier);
    EXPECT_EQ(form.calls.size(), 1u);
}

// The form's hook call is refused (0), and a turn then reaches no handler at all.
TEST(FormWheel, under_the_switch_a_form_gets_no_wheel_calls) {
    bool noWheel = true;
    WheelHooks hooks(noWheel);
    WheelForm form;
    EXPECT_EQ(form.hookMouseWheel(hooks), 0);
    turn(form.centralWidget(), 120, Qt::NoModifier);
    EXPECT_TRUE(form.calls.empty());
}

// The form's destructor alone must take its row out of the hooks; the test never unhooks it.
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

// Each whole notch gives one nudge of +1 or -1, whatever keys are held. So -240 gives two steps of
// -1, and the expected list has five entries for four turns.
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

// --- controls that scroll by themselves keep the wheel -----------------------------

// A hooked window with one of each kind of control.
struct ControlsForm : WheelForm {
    // A list with 200 rows squeezed to 80 pixels has a scroll range. The combo (index 1 of 3), the
    // slider (200 in 127..255) and the spin box (50 in 0..100) all start inside their ranges, so a
    // turn can move each of them.
    ControlsForm() {
        auto* layout = new QVBoxLayout(centralWidget());
        list = new QListWidget(centralWidget());
        for (int i = 0; i < 200; ++i) list->addItem(QStringLiteral("row %1").arg(i));
        list->setFixedHeight(80);
        combo = new QComboBox(centralWidget());
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->setCurrentIndex(1);
        slider = new QSlider(Qt::Horizontal, centralWidget());
        slider->setRange(127, 255);
        slider->setValue(200);
        spin = new QSpinBox(centralWidget());
        spin->setRange(0, 100);
        spin->setValue(50);
        edit = new QLineEdit(centralWidget());
        for (QWidget* w : std::initializer_list<QWidget*>{list, combo, slider, spin, edit}) layout->addWidget(w);
        layout->setContentsMargins(20, 20, 20, 20);
        installKeyPreview();
        resize(300, 400);
        show();
        // Set after show(), once the list has its laid-out height. Starting halfway means a turn
        // can scroll either way.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    }
    // Everything a turn can move, to see whether anything did.
    std::vector<int> positions() const {
        // The line edit is left out because it has no position a turn could change.
        return {list->verticalScrollBar()->value(), combo->currentIndex(), slider->value(), spin->value()};
    }
    QListWidget* list;
    QComboBox* combo;
    QSlider* slider;
    QSpinBox* spin;
    QLineEdit* edit;
};

// Aims the turn at the middle of the target and gives a matching global position, built from the
// target's own size.
void turnAt(QWidget* target, int delta) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// target picks the widget to turn over. before, when set, moves it first, for example to the end
// of its range. The two flags are the expected outcomes: whether any position changed, and whether
// the form's handler ran.
struct ControlCase {
    const char* name;
    std::function<QWidget*(ControlsForm&)> target;
    std::function<void(ControlsForm&)> before;
    bool controlMoves;
    bool memberCalled;
};

void PrintTo(const ControlCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class WheelOverControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(WheelOverControl, stays_with_a_control_that_scrolls_and_reaches_the_member_elsewhere) {
    bool noWheel = false;
    WheelHooks hooks(noWheel);
    ControlsForm form;
    form.hookMouseWheel(hooks);
    if (GetParam().before) GetParam().before(form);
    const std::vector<int> before = form.positions();
    turnAt(GetParam().target(form), -120);
    // Any change in any of the four positions counts as the control moving.
    EXPECT_EQ(form.positions() != before, GetParam().controlMoves);
    EXPECT_EQ(!form.calls.empty(), GetParam().memberCalled);
}

// The two at_its_end rows turn -120 while the control already sits at the end that turn would move
// it towards. It neither moves nor passes the turn to the member. The line edit and the background
// have no scrolling, so only they reach the member.
INSTANTIATE_TEST_SUITE_P(
    Controls, WheelOverControl,
    ::testing::Values(
        // From a fault: the conversion lists changed the quantity instead of scrolling.
        ControlCase{"list_mid_range", [](ControlsForm& f) -> QWidget* { return f.list->viewport(); }, nullptr, true, false},
        ControlCase{"list_at_its_end", [](ControlsForm& f) -> QWidget* { return f.list->viewport(); },
                    [](ControlsForm& f) { f.list->verticalScrollBar()->setValue(f.list->verticalScrollBar()->maximum()); },
                    false, false},
        ControlCase{"combo_box", [](ControlsForm& f) -> QWidget* { return f.combo; }, nullptr, true, false},
        ControlCase{"slider", [](ControlsForm& f) -> QWidget* { return f.slider; }, nullptr, true, false},
        ControlCase{"slider_at_its_end", [](ControlsForm& f) -> QWidget* { return f.slider; },
                    [](ControlsForm& f) { f.slider->setValue(f.slider->minimum()); }, false, false},
        ControlCase{"spin_box", [](ControlsForm& f) -> QWidget* { return f.spin; }, nullptr, true, false},
        ControlCase{"line_edit", [](ControlsForm& f) -> QWidget* { return f.edit; }, nullptr, false, true},
        ControlCase{"background", [](ControlsForm& f) -> QWidget* { return f.centralWidget(); }, nullptr, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- every window with a wheel member is hooked --------------------------------------

struct WindowWheelCase {
    const char* name;
    WindowId id;
    bool noMouseWheel;
};

void PrintTo(const WindowWheelCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// Starts the whole program for each case, with the switch set from the case before start-up.
class WindowWheel : public qxtest::StartedProgram, public ::testing::WithParamInterface<WindowWheelCase> {};

TEST_P(WindowWheel, reaches_the_member_exactly_when_the_switch_is_absent) {
    prepare();
    // Set before newProgram() and startup(), so start-up sees the switch when it decides on
    // hooking.
    state->noMouseWheel = GetParam().noMouseWheel;
    program = newProgram();
    program->startup();
    program->windowModes().show(GetParam().id, 2);
    QxForm* form = program->form(GetParam().id);
    ASSERT_NE(form, nullptr);
    int calls = 0;
    // Replaces the form's handler after start-up, so only the count made here is checked.
    form->setWheelHandler([&calls](int, int) { ++calls; });
    QWidget* background = form->centralWidget();
    QWheelEvent event(QPointF(1, 1), background->mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(background, &event);
    // A turn reaches the member once exactly when the switch is off, and the shell's hook table
    // agrees about whether the form is hooked.
    EXPECT_EQ(calls, GetParam().noMouseWheel ? 0 : 1);
    EXPECT_EQ(program->shellServices().wheelHooks().hooked(form), !GetParam().noMouseWheel);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowWheel,
    ::testing::Values(WindowWheelCase{"editor", WindowId::EqEdit, false},
                      WindowWheelCase{"editor_no_wheel", WindowId::EqEdit, true},
                      WindowWheelCase{"minibar", WindowId::MiniBar, false},
                      WindowWheelCase{"minibar_no_wheel", WindowId::MiniBar, true},
                      WindowWheelCase{"bigmac", WindowId::BigMac, false},
                      WindowWheelCase{"bigmac_no_wheel", WindowId::BigMac, true},
                      // From a fault: the conversion window was never hooked.
                      WindowWheelCase{"conversion", WindowId::Conversion, false},
                      WindowWheelCase{"conversion_no_wheel", WindowId::Conversion, true},
                      WindowWheelCase{"graph_sheet", WindowId::Graph, false},
                      WindowWheelCase{"graph_sheet_no_wheel", WindowId::Graph, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
