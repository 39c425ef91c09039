// Wheel turns: whole notches with their sign, the key state, and the
// editor stepping by the sign of the turn, never the other way.

#include "shell/wheel.h"

#include "editor/equation_editor_window.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace qx;

struct NotchCase {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> notches;
};

class Notches : public ::testing::TestWithParam<NotchCase> {};

TEST_P(Notches, gather_into_whole_turns) {
    WheelNotches wheel;
    std::vector<int> got;
    for (int d : GetParam().deltas) got.push_back(wheel.add(d));
    EXPECT_EQ(got, GetParam().notches);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, Notches,
    ::testing::Values(NotchCase{"one_notch_away", {120}, {1}},
                      NotchCase{"one_notch_towards", {-120}, {-1}},
                      NotchCase{"two_at_once", {240}, {2}},
                      NotchCase{"no_rotation", {0}, {0}},
                      NotchCase{"touchpad_steps", {40, 40, 40, 40}, {0, 0, 1, 0}},
                      NotchCase{"turn_back_drops_the_gathered", {100, -30, -90}, {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WheelKeys, follow_the_wheel_message_bits) {
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::NoButton), 0);
    EXPECT_EQ(wheelKeyState(Qt::ControlModifier, Qt::NoButton), 8);
    EXPECT_EQ(wheelKeyState(Qt::ShiftModifier, Qt::LeftButton | Qt::MiddleButton), 4 | 1 | 16);
    EXPECT_EQ(wheelKeyState(Qt::NoModifier, Qt::RightButton), 2);
}

struct NullEngine : IEvaluator {
    void startTest(const QString&, const QString*, const DisplayOptions&, const ResultFn&) override {}
};
struct NullNotes : INotifier {
    void information(const QString&, const QString&) override {}
};
struct NullColors : IResultColors {
    ResultStyle element(int) const override { return {}; }
};

void turn(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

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
