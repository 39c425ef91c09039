// The editor's status line over the built engine: the editor's own
// evaluation error stays there while other things are evaluated.

#include "started_program.h"

#include "editor/equation_editor_window.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "printed_cases.h"

namespace {

using namespace qx;

class StatusLine;

struct OtherEvaluation {
    const char* label;
    std::function<void(StatusLine&)> run;
};

void PrintTo(const OtherEvaluation& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class StatusLine : public qxtest::StartedEditor, public ::testing::WithParamInterface<OtherEvaluation> {
public:
    using StartedEditor::engine;
    using StartedEditor::program;
    void addRecord(const char* name, const char* formula) {
        program->collectionArea().bridge().formulaNewRecord(QString::fromLatin1(name), QString::fromLatin1(formula),
                                                            QString(), DisplayOptions{});
    }
};

// Typing "sqrt(" leaves an unfinished call, so the panel shows this editor's own error, marked by
// "#". The assertion stops the test if no error is shown, because otherwise two empty panels would
// compare equal and the test would pass without checking anything.
TEST_P(StatusLine, keeps_the_editors_own_error) {
    QTest::keyClicks(edit, QStringLiteral("sqrt("));
    const QString before = panel();
    ASSERT_TRUE(before.contains(QStringLiteral("#"))) << before.toStdString();
    GetParam().run(*this);
    // The line is made again from what is kept.
    edit->setCursorPosition(0);
    // The caret returns to 5, the end of the five typed characters, so the panel is read at the
    // same place as before. The earlier move to 0 makes this a real change of position.
    edit->setCursorPosition(5);
    EXPECT_EQ(panel(), before);
}

// The name generator uses each label as the test's name, so every label must be a valid gtest
// name: letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLine,
    ::testing::Values(
        OtherEvaluation{"an_evaluation_of_another_window",
                        [](StatusLine& t) {
                            // This evaluation goes straight through the engine with a failing
                            // "zzz(" text and a callback that ignores what it is given. This
                            // editor is not involved.
                            t.engine->FunctionStartTest([](const char*, int32_t) {}, QStringLiteral("zzz("),
                                                        QString(), 4, 0, 0);
                        }},
        OtherEvaluation{"records_recomputed_after_a_change",
                        [](StatusLine& t) {
                            t.addRecord("a", "1");
                            t.addRecord("b", "1/a");
                            // Record b divides by a, so setting a to "0" makes b's recomputation
                            // fail with a division by zero.
                            t.program->collectionArea().bridge().formulaUpdateRecord(
                                QStringLiteral("a"), QStringLiteral("0"), QString(), DisplayOptions{});
                        }},
        OtherEvaluation{"a_link_command_storing_a_failing_formula",
                        [](StatusLine& t) {
                            auto client = t.program->collectionArea().newLinkItems();
                            client->poke(QStringLiteral("DDEFnName"), QStringLiteral("bad1"));
                            client->poke(QStringLiteral("DDEFunction"), QStringLiteral("1/0+"));
                            client->poke(QStringLiteral("DDECode"), QStringLiteral("846"));
                            // The action command is poked last, after the name, formula and code
                            // it acts on are in place; the formula "1/0+" fails.
                            client->poke(QStringLiteral("DDEActionCommand"), QStringLiteral("UDFAdd"));
                        }}),
    [](const ::testing::TestParamInfo<OtherEvaluation>& info) { return std::string(info.param.label); });

}  // namespace
