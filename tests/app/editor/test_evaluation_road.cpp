// The road of one change, with boxes whose writes fire their change handler
// at once (as Qt's do) and an engine that answers from a script.

#include "editor/evaluation_road.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "printed_cases.h"

namespace {

using namespace qx;

// Scripted engine: it records every call, then answers from the answers map keyed by the text it
// was asked, falling back to " 7 " with status 0, so the untrimmed default shows whether the road
// trims what it displays.
struct FakeEngine : IEvaluator {
    struct Call {
        QString text;
        bool hasSecond;
        QString second;
        DisplayOptions options;
    };
    std::vector<Call> calls;
    // Keyed by the sub-expression when one is passed, otherwise by the whole text; each value is
    // the result text and its status.
    std::map<QString, std::pair<QString, int>> answers;
    // One-shot: it is cleared before the throw, so only the next call fails and the one after
    // answers normally.
    bool throwNext = false;

    void startTest(const QString& text, const QString* second, const DisplayOptions& options,
                   const ResultFn& onResult) override {
        // Recorded before the throw, so a failing call still counts; the engine-failure test
        // relies on this to expect two calls after one failure.
        calls.push_back({text, second != nullptr, second ? *second : QString(), options});
        if (throwNext) {
            throwNext = false;
            throw std::runtime_error("engine went away");
        }
        const QString& asked = second ? *second : text;
        if (isBlankEquation(asked)) return;  // the engine calls nothing for blanks
        auto it = answers.find(asked);
        if (it != answers.end())
            onResult(it->second.first, it->second.second);
        else
            onResult(QStringLiteral(" 7 "), 0);
    }
};

// Every message must carry the program title; a test fails on any other title.
struct FakeNotifier : INotifier {
    std::vector<QString> texts;
    void information(const QString& title, const QString& text) override {
        EXPECT_EQ(title, QStringLiteral("Quandrelix"));
        texts.push_back(text);
    }
};

// Each field is derived from the index so a test can tell which element was picked: index 3 gives
// fore 0x103, back 0x203 and font "Element3", and only index 5 is bold.
struct FakeColors : IResultColors {
    ResultStyle element(int index) const override {
        ResultStyle s;
        s.fore = 0x100u + static_cast<uint32_t>(index);
        s.back = 0x200u + static_cast<uint32_t>(index);
        s.bold = index == 5;
        s.fontName = QStringLiteral("Element%1").arg(index);
        return s;
    }
};

// A box whose setText fires its change event when the text changes, guarded
// as the windows guard it.
struct FakeBox : IEquationBox {
    QString value;
    int start = 0;
    int length = 0;
    std::function<void()> onChange;
    int writes = 0;

    QString text() const override { return value; }
    // An equal text returns without counting or firing, so writes counts only real changes; this
    // is what lets the caret test see zero writes into the source box.
    void setText(const QString& t) override {
        if (t == value) return;
        ++writes;
        value = t;
        // The caret is clamped to the new length and any selection dropped: a caret at 5 over a
        // new text of 3 characters ends at 3.
        start = std::min<int>(start, static_cast<int>(value.size()));
        length = 0;
        if (onChange) onChange();
    }
    int selStart() const override { return start; }
    int selLength() const override { return length; }
    void setSelection(int s, int l) override {
        start = s;
        length = l;
    }
    void replaceSelection(const QString& t) override {
        setText(value.left(start) + t + value.mid(start + length));
    }
    // What a user's keystroke does: the text changes, the change event runs.
    void type(const QString& t) {
        // Bypasses setText, so neither the equality guard nor the writes counter applies; writes
        // then counts only what the road itself writes back.
        value = t;
        start = static_cast<int>(t.size());
        if (onChange) onChange();
    }
};

// writes counts showStyled calls, so a test can prove that nothing was drawn at all.
struct FakeResult : IResultBox {
    QString shown;
    ResultStyle style;
    int writes = 0;
    QString text() const override { return shown; }
    void showStyled(const QString& t, const ResultStyle& s) override {
        shown = t;
        style = s;
        ++writes;
    }
};

// The road's peers over the fixture: each records what it is asked.
struct LastEquations : ILastEquationStore {
    // Holds a reference into the fixture; the fixture declares saved before this recorder, so the
    // vector is built first.
    std::vector<QString>& saved;
    explicit LastEquations(std::vector<QString>& s) : saved(s) {}
    void saveLastEquation(const QString& text) override { saved.push_back(text); }
};
struct CountedRefresh : IEditorStateRefresh {
    int& count;
    explicit CountedRefresh(int& c) : count(c) {}
    void updateEditorState(IEquationBox&) override { ++count; }
};
// Throws on every call, to check that a failing peer does not leave the road stuck.
struct FailingRefresh : IEditorStateRefresh {
    void updateEditorState(IEquationBox&) override { throw std::runtime_error("x"); }
};
struct QuietRefresh : IEditorStateRefresh {
    void updateEditorState(IEquationBox&) override {}
};
// While active is false, the road is expected to record nothing.
struct RecordedAutoUpdate : IAutoUpdate {
    bool active = true;
    std::vector<std::pair<QString, DisplayOptions>> updates;
    bool autoUpdateUdfActive() const override { return active; }
    void autoUpdateRecord(const QString& formula, const DisplayOptions& options) override {
        updates.emplace_back(formula, options);
    }
};
struct CountedPlot : IPlotRefresh {
    int replots = 0;
    void plotRefresh() override { ++replots; }
};
struct RecordedSaveCommand : ISaveCommand {
    std::vector<bool> enabled;
    void setSaveEnabled(bool on) override { enabled.push_back(on); }
};

class RoadTest : public ::testing::Test {
protected:
    // Each view gets its own box and result box; all three are attached so every change can be
    // mirrored into the other two.
    void SetUp() override {
        road.attach(EditorView::Editor, &editor, &editorResult);
        road.attach(EditorView::MiniBar, &mini, &miniResult);
        road.attach(EditorView::BigMac, &big, &bigResult);
        for (FakeBox* box : {&editor, &mini, &big})
            box->onChange = [this, box] {
                ++changeEvents;
                // Forwarding only while the editor is unguarded mirrors the windows: writes the
                // road makes into the other boxes fire change events that must not start a second
                // evaluation.
                if (!state.editorGuarded()) road.equationTextChanged(*box);
            };
        // Only these two peers are wired by default; auto-update, plot and save command stay unset
        // until a test sets them, so their absence is the normal case.
        road.peers().lastEquation = &lastEquations;
        road.peers().editorState = &refresh;
    }

    AppState state;
    FakeEngine engine;
    FakeNotifier notifier;
    FakeColors colors;
    // road takes references to the four members above, which are declared, and so constructed,
    // before it.
    EvaluationRoad road{state, engine, notifier, colors};
    FakeBox editor, mini, big;
    FakeResult editorResult, miniResult, bigResult;
    std::vector<QString> saved;
    int stateRefreshes = 0;
    int changeEvents = 0;
    LastEquations lastEquations{saved};
    CountedRefresh refresh{stateRefreshes};
};

TEST_F(RoadTest, typing_in_each_box_mirrors_and_evaluates_once) {
    // Every view as source must give the same result: one engine call, the same text in all three
    // boxes and the trimmed answer in all three results.
    for (FakeBox* source : {&editor, &mini, &big}) {
        engine.calls.clear();
        source->type(QStringLiteral("1+2"));
        EXPECT_EQ(engine.calls.size(), 1u);
        EXPECT_EQ(editor.value, QStringLiteral("1+2"));
        EXPECT_EQ(mini.value, QStringLiteral("1+2"));
        EXPECT_EQ(big.value, QStringLiteral("1+2"));
        EXPECT_EQ(editorResult.shown, QStringLiteral("7"));  // trimmed at both ends
        EXPECT_EQ(miniResult.shown, QStringLiteral("7"));
        EXPECT_EQ(bigResult.shown, QStringLiteral("7"));
        // Clearing the boxes makes "1+2" a real change for every box on the next pass; the call
        // list is cleared again at the start of that pass.
        source->type(QString());
    }
}

TEST_F(RoadTest, large_print_keeps_control_characters_the_others_get_one_blank_per_run) {
    // Each run of control characters becomes one blank in the other views: "\r\n\t" becomes one
    // blank and the trailing "\n" another, giving "1 +2 ".
    big.type(QStringLiteral("1\r\n\t+2\n"));
    EXPECT_EQ(big.value, QStringLiteral("1\r\n\t+2\n"));
    EXPECT_EQ(editor.value, QStringLiteral("1 +2 "));
    EXPECT_EQ(mini.value, QStringLiteral("1 +2 "));
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].text, QStringLiteral("1\r\n\t+2\n"));  // the box's own text
}

TEST_F(RoadTest, source_box_keeps_its_caret_when_nothing_changes_for_it) {
    editor.type(QStringLiteral("12+3"));
    editor.setSelection(2, 1);
    // type() moves the caret to the end, so 5 is the typed caret; had the mirror written back into
    // the source, setText would have counted a write and clamped the caret.
    editor.type(QStringLiteral("12+34"));
    EXPECT_EQ(editor.writes, 0);  // the mirror wrote nothing back into the source
    EXPECT_EQ(editor.selStart(), 5);
}

// Fault: a view written by the mirror refreshed itself and pushed its own
// caret back into the box being typed in.
TEST_F(RoadTest, views_written_by_the_mirror_see_the_editor_busy) {
    std::vector<bool> busyWhileWritten;
    // The editor and large-print handlers only record the busy counter; the mini box's handler
    // still drives the road.
    for (FakeBox* box : {&editor, &big})
        box->onChange = [this, &busyWhileWritten] { busyWhileWritten.push_back(state.busyCount > 0); };
    mini.type(QStringLiteral("1+2"));
    EXPECT_EQ(busyWhileWritten, (std::vector<bool>{true, true}));
    EXPECT_EQ(state.busyCount, 0);
    EXPECT_EQ(stateRefreshes, 1) << "the refresh still runs once, for the typed box";
}

TEST_F(RoadTest, text_over_the_limit_is_cut_with_one_message) {
    // 40000 characters exceed the limit of 32767, so one message naming both lengths is expected,
    // and every box and the engine get the cut text.
    editor.type(QString(40000, u'1'));
    ASSERT_EQ(notifier.texts.size(), 1u);
    EXPECT_EQ(notifier.texts[0],
              QStringLiteral("Equation has been trimmed to the maximum of 32767 characters from 40000"));
    for (FakeBox* box : {&editor, &mini, &big}) EXPECT_EQ(box->value.size(), 32767);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].text.size(), 32767);
}

// The message box runs other events; one of them may end the program.
TEST_F(RoadTest, window_gone_during_the_trim_message_ends_the_road_untouched) {
    struct Ending : INotifier {
        EvaluationRoad* road = nullptr;
        void information(const QString&, const QString&) override {
            road->attach(EditorView::Editor, nullptr, nullptr);
            road->attach(EditorView::MiniBar, nullptr, nullptr);
            road->attach(EditorView::BigMac, nullptr, nullptr);
        }
    } ending;
    // A separate road whose notifier detaches all three views while its message is open; the
    // editor's handler is rebound to it below, so the fixture's road never sees this change.
    EvaluationRoad endingRoad(state, engine, ending, colors);
    ending.road = &endingRoad;
    endingRoad.attach(EditorView::Editor, &editor, &editorResult);
    editor.onChange = [&] { endingRoad.equationTextChanged(editor); };
    editor.type(QString(40000, u'1'));
    // After the message the road finds no views and must stop: no engine call, no write into the
    // box and none into its result.
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(editor.writes, 0);
    EXPECT_EQ(editorResult.writes, 0);
}

TEST_F(RoadTest, text_of_exactly_the_limit_passes_without_message) {
    // A text of exactly 32767 characters is within the limit, so the bound is inclusive.
    editor.type(QString(32767, u'2'));
    EXPECT_TRUE(notifier.texts.empty());
    EXPECT_EQ(big.value.size(), 32767);
}

// evaluated means the engine is asked; saved means the text reaches the last-equation store.
struct BlankCase {
    const char* name;
    QString text;
    bool evaluated;
    bool saved;
};

// Lets gtest print a failing parameter by its name alone.
void PrintTo(const BlankCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RoadBlankTest : public RoadTest, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(RoadBlankTest, leaves_no_stale_result) {
    // A first result of "7" gives the blank case a stale value to clear.
    editor.type(QStringLiteral("5"));
    ASSERT_EQ(editorResult.shown, QStringLiteral("7"));
    engine.calls.clear();
    saved.clear();
    // Typed into the large-print box so control characters reach the road unchanged.
    big.type(GetParam().text);
    // Every view must show an empty result in element 1, right-aligned, whether or not the engine
    // was asked.
    for (FakeResult* r : {&editorResult, &miniResult, &bigResult}) {
        EXPECT_EQ(r->shown, QString());
        EXPECT_EQ(r->style.element, 1);
        EXPECT_TRUE(r->style.rightAligned);
    }
    EXPECT_EQ(engine.calls.size(), GetParam().evaluated ? 1u : 0u);
    EXPECT_EQ(saved.size(), GetParam().saved ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoadBlankTest,
    ::testing::Values(BlankCase{"empty", QString(), true, true},
                      BlankCase{"blanks", QStringLiteral("   "), true, true},
                      // The engine takes every code up to the blank as blank.
                      BlankCase{"control_characters_only", QStringLiteral("\t\r\n \t"), true, true},
                      BlankCase{"placeholder_lower_case", QStringLiteral("<< type here"), false, false},
                      BlankCase{"placeholder", QStringLiteral("<< Type here"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// status is the second value the engine reports; element, right and tip are the style element,
// alignment and tooltip each result box is expected to get.
struct StyleCase {
    const char* name;
    QString text;
    int status;
    int element;
    bool right;
    const char* tip;
};

void PrintTo(const StyleCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class RoadStyleTest : public RoadTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(RoadStyleTest, result_takes_the_element_of_its_status) {
    const StyleCase& c = GetParam();
    // Only the text "x" gets this scripted answer; any other text would fall back to " 7 ".
    engine.answers[QStringLiteral("x")] = {c.text, c.status};
    editor.type(QStringLiteral("x"));
    for (FakeResult* r : {&editorResult, &miniResult, &bigResult}) {
        EXPECT_EQ(r->shown, c.text);
        EXPECT_EQ(r->style.element, c.element);
        EXPECT_EQ(r->style.fore, 0x100u + static_cast<uint32_t>(c.element));
        EXPECT_EQ(r->style.fontName, QStringLiteral("Element%1").arg(c.element));
        EXPECT_EQ(r->style.rightAligned, c.right);
    }
    EXPECT_EQ(state.resultStatus, c.status);
    // The tooltip is computed from the stored status and the shown text, so the status kept in the
    // app state must match what the engine reported.
    EXPECT_EQ(resultToolTip(state.resultStatus, editorResult.shown), QString::fromUtf8(c.tip));
}

// Expected mapping: a plain result with status 0 takes element 1 and a negative status element 2,
// both right-aligned; a "#" text takes 3, status 50 takes 4 and status 100 takes 5, all
// left-aligned; only status 100 replaces the result with a generic tooltip.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RoadStyleTest,
    ::testing::Values(
        StyleCase{"positive", QStringLiteral("42"), 0, 1, true, "42"},
        StyleCase{"negative", QStringLiteral("-3"), -1, 2, true, "-3"},
        StyleCase{"information", QStringLiteral("#L/E (list expression)"), 0, 3, false,
                  "#L/E (list expression)"},
        StyleCase{"warning", QStringLiteral("#O/F (overflow)"), 50, 4, false, "#O/F (overflow)"},
        StyleCase{"error", QStringLiteral("#B/M (bracket missing)"), 100, 5, false,
                  "Please check your Formula for error(s)"},
        // A "#" text with the negative status still gets an element, not black on black.
        StyleCase{"hash_with_negative_status", QStringLiteral("#R/Q Roman must be > 0"), -1, 3,
                  false, "#R/Q Roman must be > 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, empty_result_tooltip_explains_the_box) {
    EXPECT_EQ(resultToolTip(0, QString()),
              QStringLiteral("Formula result (formatted according to Display and Decimal Length "
                             "and Numerical Result Style)"));
}

TEST_F(RoadTest, writers_run_the_road_once_and_lower_the_counter) {
    // The caret is expected at the end of the new text: 3 for "2*3".
    road.setEquationText(QStringLiteral("2*3"));
    EXPECT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(editor.selStart(), 3);
    EXPECT_EQ(state.busyCount, 0);

    engine.calls.clear();
    editor.setSelection(1, 1);
    // The selection (1,1) covers "*", so "+" replaces it to give "2+3", with the caret at 2.
    road.insertEquationText(editor, QStringLiteral("+"), 2, 0);
    EXPECT_EQ(editor.value, QStringLiteral("2+3"));
    EXPECT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(editor.selStart(), 2);

    engine.calls.clear();
    big.setSelection(0, 1);
    // The selection (0,1) covers "2"; the new "(9)" replaces it, stays selected with length 3 and
    // is mirrored into the editor.
    road.setEquationTextSel(big, QStringLiteral("(9)"), 0);
    EXPECT_EQ(big.value, QStringLiteral("(9)+3"));
    EXPECT_EQ(big.selLength(), 3);
    EXPECT_EQ(editor.value, QStringLiteral("(9)+3"));
    EXPECT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(state.busyCount, 0);
}

TEST_F(RoadTest, changes_while_busy_or_loading_do_nothing) {
    // A raised busy counter, and separately the loading flag, must each stop both evaluation and
    // saving.
    state.busyCount = 1;
    editor.type(QStringLiteral("1"));
    state.busyCount = 0;
    state.loading = true;
    editor.type(QStringLiteral("2"));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(saved.empty());
}

TEST_F(RoadTest, nothing_saved_while_loading_but_evaluated_when_asked) {
    state.loading = true;
    // A direct call evaluates even while loading; only the save is held back.
    road.evaluateEquation(editor);
    EXPECT_EQ(engine.calls.size(), 1u);
    EXPECT_TRUE(saved.empty());
}

TEST_F(RoadTest, form_list_loading_mirrors_but_does_not_evaluate) {
    // While the form list loads, text is still mirrored, but nothing is evaluated or saved and
    // sub-expressions give an empty string.
    state.formListLoading = true;
    mini.type(QStringLiteral("4+4"));
    EXPECT_EQ(editor.value, QStringLiteral("4+4"));
    EXPECT_EQ(big.value, QStringLiteral("4+4"));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(road.evaluateSubExpression(editor), QString());
}

TEST_F(RoadTest, engine_failure_shows_error_and_the_next_change_evaluates) {
    engine.throwNext = true;
    // The exception's text is expected in place of a result, in the error element 5, left-aligned,
    // with status 100.
    editor.type(QStringLiteral("1/"));
    EXPECT_EQ(editorResult.shown, QStringLiteral("engine went away"));
    EXPECT_EQ(editorResult.style.element, 5);
    EXPECT_FALSE(editorResult.style.rightAligned);
    EXPECT_EQ(state.resultStatus, 100);
    editor.type(QStringLiteral("1/2"));
    // Two calls: the failed one, recorded before its throw, and this one, showing the road was not
    // left busy by the throw.
    EXPECT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(editorResult.shown, QStringLiteral("7"));
}

TEST_F(RoadTest, failing_peer_leaves_the_road_usable) {
    FailingRefresh failing;
    road.peers().editorState = &failing;
    // The peer throws on both keystrokes; if its failure left the busy counter raised, the second
    // keystroke would be dropped and only one call made.
    editor.type(QStringLiteral("1"));
    editor.type(QStringLiteral("12"));
    EXPECT_EQ(engine.calls.size(), 2u);
}

TEST_F(RoadTest, options_reach_the_engine_and_the_parse_error_is_cleared) {
    // The default options must reach the engine unchanged, and any earlier parse error must be
    // cleared by a new evaluation.
    state.defDisplayOptions = {7, 1, 3};
    state.parseErrorText = QStringLiteral("old");
    state.parseErrorCode = 3;
    editor.type(QStringLiteral("1"));
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].options, (DisplayOptions{7, 1, 3}));
    EXPECT_FALSE(engine.calls[0].hasSecond);
    EXPECT_TRUE(state.parseErrorText.isEmpty());
    EXPECT_EQ(state.parseErrorCode, 0);
}

TEST_F(RoadTest, sub_expression_passes_the_selection_untrimmed_and_mutes_errors) {
    engine.answers[QStringLiteral("2+3")] = {QStringLiteral(" 5"), 0};
    bool mutedDuringCall = false;
    QuietRefresh quiet;
    // The counting refresh is swapped for one that does nothing; only the probe's view of the mute
    // flag is checked here.
    road.peers().editorState = &quiet;
    editor.type(QStringLiteral("1*2+3"));
    // Start 2, length 3 selects "2+3" out of "1*2+3", which the engine receives as its second
    // argument.
    editor.setSelection(2, 3);
    // Wraps the scripted engine to read the mute flag at the moment of the call, then passes the
    // call on unchanged.
    struct Probe : IEvaluator {
        IEvaluator& inner;
        AppState& state;
        bool& muted;
        Probe(IEvaluator& i, AppState& s, bool& m) : inner(i), state(s), muted(m) {}
        void startTest(const QString& t, const QString* s, const DisplayOptions& o,
                       const ResultFn& f) override {
            muted = state.muteParseErrors;
            inner.startTest(t, s, o, f);
        }
    } probe(engine, state, mutedDuringCall);
    // A road with no attached views; it works from the box it is passed.
    EvaluationRoad probed(state, probe, notifier, colors);
    // The answer comes back untrimmed, unlike displayed results, and the mute flag must be lowered
    // again afterwards.
    EXPECT_EQ(probed.evaluateSubExpression(editor), QStringLiteral(" 5"));
    EXPECT_TRUE(mutedDuringCall);
    EXPECT_FALSE(state.muteParseErrors);
    ASSERT_TRUE(engine.calls.back().hasSecond);
    EXPECT_EQ(engine.calls.back().text, QStringLiteral("1*2+3"));
    EXPECT_EQ(engine.calls.back().second, QStringLiteral("2+3"));
}

TEST_F(RoadTest, to_string_uses_decimal_and_never_returns_a_stale_value) {
    // The third option is expected to be forced to 0: {3,2,9} reaches the engine as {3,2,0}.
    state.defDisplayOptions = {3, 2, 9};
    // Set directly, so no change event runs and only the explicit call evaluates.
    editor.value = QStringLiteral("10");
    EXPECT_EQ(road.evaluateToString(editor), QStringLiteral(" 7 "));
    EXPECT_EQ(engine.calls.back().options, (DisplayOptions{3, 2, 0}));
    editor.value = QStringLiteral("  ");
    // The scripted engine never calls back for blanks, so anything but an empty string would be
    // the previous " 7 ".
    EXPECT_EQ(road.evaluateToString(editor), QString());
}

TEST_F(RoadTest, auto_update_writes_the_full_text_with_the_current_options) {
    RecordedAutoUpdate record;
    road.peers().autoUpdate = &record;
    state.defDisplayOptions = {2, 0, 1};
    // Typed into the large-print box so the recorded formula keeps its newline; the second change,
    // made while inactive, must not be recorded.
    big.type(QStringLiteral("a\n+b"));
    record.active = false;
    big.type(QStringLiteral("a\n+c"));
    ASSERT_EQ(record.updates.size(), 1u);
    EXPECT_EQ(record.updates[0].first, QStringLiteral("a\n+b"));
    EXPECT_EQ(record.updates[0].second, (DisplayOptions{2, 0, 1}));
}

TEST_F(RoadTest, replot_runs_once_per_change_only_while_the_graph_is_loaded) {
    CountedPlot plot;
    // This keystroke runs before the plot peer is set, so only the second one may replot.
    editor.type(QStringLiteral("1"));
    road.peers().plot = &plot;
    editor.type(QStringLiteral("12"));
    EXPECT_EQ(plot.replots, 1);
}

TEST_F(RoadTest, save_button_follows_the_editor_box) {
    RecordedSaveCommand save;
    road.peers().saveCommand = &save;
    // Non-empty text enables save and an emptied box disables it, one call per change.
    editor.type(QStringLiteral("1"));
    editor.type(QString());
    EXPECT_EQ(save.enabled, (std::vector<bool>{true, false}));
}

TEST(CollapseControlChars, runs_become_one_blank) {
    EXPECT_EQ(collapseControlChars(QStringLiteral("a\r\nb")), QStringLiteral("a b"));
    // The leading tab becomes one blank; in " \t" the blank is kept and the tab becomes a second
    // blank, as the two are not one run of control characters.
    EXPECT_EQ(collapseControlChars(QStringLiteral("\ta \tb")), QStringLiteral(" a  b"));
    // NUL and 0x1f are control characters as well, each becoming one blank.
    EXPECT_EQ(collapseControlChars(QString(QChar(0)) + QStringLiteral("x\x1f")),
              QStringLiteral(" x "));
    // These two characters must come back unchanged.
    EXPECT_EQ(collapseControlChars(QStringLiteral("\xb2\x7f")), QStringLiteral("\xb2\x7f"));
}

}  // namespace
