// Callbacks that call back into the engine, as the program's list does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine_loader.h"
#include "eval_harness.h"

namespace {

// Listener state shared across one scenario: the notices in order, the last display text read on
// each change, and every refusal text. It is reset at the start of each scenario.
struct Seen {
    std::vector<std::pair<std::string, int>> notices;
    std::map<std::string, std::string> lastDisplay;
    std::vector<std::string> refusals;
    bool active = true;
} seen;

std::string displayOf(const char* name) {
    const char* description = nullptr;
    int16_t a, b, c, d, e, status;
    const char* text = QX_BIND(DLL_FC_GetDisplayValue)(name, &description, &a, &b, &c, &d, &e, &status);
    return text != nullptr ? text : "(null)";
}

// Calls back into the engine on every notice. It reads the display on changes, tries an add and a
// removal while recording any refusal, and runs a test evaluation.
void activeListener(const char* name, int32_t code) {
    seen.notices.emplace_back(name, code);
    if (code == 3) seen.lastDisplay[name] = displayOf(name);
    const char* refusal = QX_BIND(DLL_FC_NewRec)("intruder", "1", "", 4, 0, 0, 0);
    seen.refusals.push_back(refusal != nullptr ? refusal : "(null)");
    // Remove returns null on success, so only a refusal text is recorded.
    if (const char* r = QX_BIND(DLL_FC_Remove)(name)) seen.refusals.push_back(r);
    QX_BIND(DLL_FC_FunctionStartTest)(nullptr, "a+b", nullptr, 4, 0, 0);
}

void passiveListener(const char* name, int32_t code) { seen.notices.emplace_back(name, code); }

// Evaluates from inside an error report, which the 1/0 record triggers.
void evaluatingErrorListener(const char*, const char*, int32_t, int32_t) {
    QX_BIND(DLL_FC_FunctionStartTest)(nullptr, "1+1", nullptr, 4, 0, 0);
    QX_BIND(DLL_FC_EquationProcess)("2*3", 0);
}

// Runs the same add, update, rename and remove sequence under the given listener in a fresh
// directory, ending with Term.
void scenario(RecordChangedCallback listener) {
    qxtest::TempDir dir;
    seen = Seen{};
    QX_BIND(DLL_FC_SetCbFn)(listener, &evaluatingErrorListener);
    ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir.file("s.QXC").c_str()), nullptr);
    const char* add = nullptr;
    add = QX_BIND(DLL_FC_NewRec)("a", "2", "", 4, 0, 0, 0);
    EXPECT_EQ(add, nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_NewRec)("b", "a*3", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_NewRec)("k", "b+a", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_NewRec)("d", "1/0", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_UpdRec)("a", "5", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_Rename)("b", "bb"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_Remove)("d"), nullptr);
    QX_BIND(DLL_FC_Term)();
}

// The notice list must match whether or not the listener calls back in, and each change tried
// inside a notice must be refused with "Engine busy". Displays read on change show final values: a
// is 5, and k is an illegal operation once b is renamed.
TEST(Reentry, queries_inside_notices_change_no_result_and_changes_are_refused) {
    scenario(&passiveListener);
    const auto passive = seen.notices;
    scenario(&activeListener);
    auto active = seen.notices;
    EXPECT_EQ(active, passive);
    EXPECT_FALSE(seen.refusals.empty());
    for (const std::string& r : seen.refusals) EXPECT_EQ(r, "Engine busy");
    EXPECT_EQ(seen.lastDisplay["a"], "5.0000");
    EXPECT_EQ(seen.lastDisplay["k"], "#I/O (illegal operation)");
}

TEST(Reentry, term_inside_a_notice_changes_nothing) {
    qxtest::TempDir dir;
    QX_BIND(DLL_FC_Init)(dir.file("s.QXC").c_str());
    QX_BIND(DLL_FC_NewRec)("a", "2", "", 4, 0, 0, 0);
    // Registering announces "a", so the lambda's Term runs inside a notice and must leave the
    // record in place.
    QX_BIND(DLL_FC_SetCbFn)([](const char*, int32_t) { QX_BIND(DLL_FC_Term)(); }, nullptr);
    EXPECT_STREQ(QX_BIND(DLL_FC_GetFormula)("a"), "2");
    QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    QX_BIND(DLL_FC_Term)();
}

int reregistrations = 0;

// Re-registering inside a notice must not announce the records again, so two records give exactly
// two calls.
void reregistering(const char*, int32_t) {
    ++reregistrations;
    QX_BIND(DLL_FC_SetCbFn)(&reregistering, nullptr);
}

TEST(Reentry, registering_callbacks_inside_a_notice_does_not_announce_again) {
    qxtest::TempDir dir;
    QX_BIND(DLL_FC_Init)(dir.file("s.QXC").c_str());
    QX_BIND(DLL_FC_NewRec)("a", "2", "", 4, 0, 0, 0);
    QX_BIND(DLL_FC_NewRec)("b", "3", "", 4, 0, 0, 0);
    QX_BIND(DLL_FC_SetCbFn)(&reregistering, nullptr);
    EXPECT_EQ(reregistrations, 2);
    QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    QX_BIND(DLL_FC_Term)();
}

}  // namespace
