// Keys that come faster than the program follows them: a change after an
// idle event loop runs at once, a burst of changes runs once more at its
// end, a short text runs at every change, and a waiting change runs when a
// command asks for it.

#include "editor/typing_coalescer.h"
#include "shell/key_map.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

void untilIdle() {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    while (!fired) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

class Coalescing : public ::testing::Test {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_typing_coalescer";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    int runs = 0;
    TypingCoalescer typing{[this] { ++runs; }};
    const qsizetype kLong = kCoalescedLength;
};

TEST_F(Coalescing, a_burst_runs_at_its_first_change_and_once_more_when_the_loop_is_idle) {
    for (int i = 0; i < 50; ++i) typing.changed(kLong);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(typing.waiting());
    untilIdle();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(typing.waiting());
    untilIdle();
    EXPECT_EQ(runs, 2);
}

TEST_F(Coalescing, keys_with_the_loop_idle_between_them_each_run_at_once) {
    for (int i = 1; i <= 5; ++i) {
        typing.changed(kLong);
        EXPECT_EQ(runs, i);
        untilIdle();
        EXPECT_EQ(runs, i);
    }
}

TEST_F(Coalescing, a_short_text_runs_at_every_change_and_takes_the_place_of_a_waiting_one) {
    typing.changed(kLong);
    typing.changed(kLong);
    EXPECT_TRUE(typing.waiting());
    typing.changed(kLong - 1);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(typing.waiting());
    typing.changed(0);
    EXPECT_EQ(runs, 3);
    untilIdle();
    EXPECT_EQ(runs, 3);
}

TEST_F(Coalescing, a_flush_runs_a_waiting_change_at_once_and_only_then) {
    typing.flush();
    EXPECT_EQ(runs, 0);
    typing.changed(kLong);
    typing.changed(kLong);
    typing.flush();
    EXPECT_EQ(runs, 2);
    untilIdle();
    EXPECT_EQ(runs, 2);
}

// The burst's own end ran at idle; the coalescer must still see the next
// idle, or every later key into a long formula waits for one that never comes.
TEST_F(Coalescing, a_key_after_a_burst_that_ran_at_idle_runs_at_the_next_idle_and_the_key_after_at_once) {
    for (int i = 0; i < 50; ++i) typing.changed(kLong);
    untilIdle();
    ASSERT_EQ(runs, 2);
    typing.changed(kLong);
    untilIdle();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(typing.waiting());
    untilIdle();
    typing.changed(kLong);
    EXPECT_EQ(runs, 4);
    EXPECT_FALSE(typing.waiting());
}

struct KeyCase {
    const char* label;
    int keyCode;
    int shift;
    bool onlyEdits;
};

void PrintTo(const KeyCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class KeysThatEdit : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysThatEdit, only_typing_and_deleting_keys_let_a_change_wait) {
    EXPECT_EQ(onlyEditsText(GetParam().keyCode, GetParam().shift), GetParam().onlyEdits);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysThatEdit,
    ::testing::Values(KeyCase{"digit", '7', 0, true}, KeyCase{"capital", 'A', kShiftBit, true},
                      KeyCase{"backspace", vk::Back, 0, true}, KeyCase{"delete", vk::Delete, 0, true},
                      KeyCase{"number_pad_plus", vk::Add, 0, true}, KeyCase{"ctrl_letter", 'C', kCtrlBit, false},
                      KeyCase{"alt_letter", 'F', kAltBit, false}, KeyCase{"enter", vk::Return, 0, false},
                      KeyCase{"escape", vk::Escape, 0, false}, KeyCase{"tab", vk::Tab, 0, false},
                      KeyCase{"page_up", vk::Prior, 0, false}, KeyCase{"f1", vk::F1, 0, false},
                      KeyCase{"f24", vk::F1 + 23, 0, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

}  // namespace
