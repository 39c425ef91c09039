// The undo history: one snapshot per change of text, selection or display
// options, undo and redo through them, the bounded list, and the drop-down
// lists of snapshots.

#include "editor/undo_history.h"

#include "fake_editor_engine.h"
#include "fake_road.h"
#include "fake_equation_box.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// The road refreshes through the history as the program wires it, so a
// restore that writes the box would record itself unless it is guarded.
struct UndoRefresh : IEditorStateRefresh {
    // This must be set before any refresh reaches updateEditorState; SetUp does it right after
    // attaching the box.
    UndoHistory* undo = nullptr;
    // Forwarding the road's refresh into UndoPush is what exposes restores: UndoStep writes the
    // box and the road refreshes, which would add a snapshot unless the history guards itself.
    void updateEditorState(IEquationBox& box) override { undo->UndoPush(box); }
};

class UndoTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        // No result box is attached, since these tests check only the box and the evaluator.
        road.attach(EditorView::Editor, &box, nullptr);
        refresh.undo = &undo;
        road.peers().editorState = &refresh;
        // The hook records every restore of display options. It asserts busyCount is above zero,
        // so handlers run during the apply see the program as busy.
        undo.hooks().applyDisplayOptions = [this](const DisplayOptions& o) {
            applied.push_back(o);
            EXPECT_GT(state.busyCount, 0);  // the option buttons' handlers must stay quiet
        };
        undo.hooks().buildEditMenus = [this](IEquationBox&) { ++menuBuilds; };
    }
    // What a keystroke does: the text changes and the refresh runs.
    void edit(const QString& text) { edit(text, static_cast<int>(text.size())); }
    // This is a keystroke in miniature: the text and caret change, then one push. Pushing
    // directly, rather than through the road, keeps the test free of evaluations.
    void edit(const QString& text, int caret) {
        box.value = text;
        box.start = caret;
        box.length = 0;
        undo.UndoPush(box);
    }
    void moveCaret(int caret, int length = 0) {
        box.start = caret;
        box.length = length;
        undo.UndoPush(box);
    }

    qxtest::FakeEquationBox box;
    UndoHistory undo{state, road};
    UndoRefresh refresh;
    std::vector<DisplayOptions> applied;
    int menuBuilds = 0;
};

TEST_F(UndoTest, each_edit_is_one_step_back_and_forth) {
    edit(QStringLiteral("1"));
    edit(QStringLiteral("12"));
    edit(QStringLiteral("12+"));
    EXPECT_EQ(undo.UndoCount(), 3);
    EXPECT_TRUE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());

    // Positions start at 1 and point at the current snapshot. Undo from 3 restores entry 2, caret
    // included, and stops at 1; redo stops at the count.
    undo.UndoStep(box);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(box.selStart(), 2);
    undo.UndoStep(box);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    EXPECT_FALSE(undo.CanUndo());
    undo.UndoStep(box);  // nothing before the first snapshot
    EXPECT_EQ(box.text(), QStringLiteral("1"));
    EXPECT_EQ(undo.UndoPos(), 1);

    undo.RedoStep(box);
    undo.RedoStep(box);
    EXPECT_EQ(box.text(), QStringLiteral("12+"));
    EXPECT_FALSE(undo.CanRedo());
    undo.RedoStep(box);
    EXPECT_EQ(undo.UndoPos(), 3);
    // The restores evaluated the equation and recorded nothing.
    EXPECT_EQ(undo.UndoCount(), 3);
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("12+"));
}

// A push is skipped when the state matches the current snapshot. Moving to the same place again
// adds nothing, and so does "SIN(1)" with the caret at 2, because text that differs only in case
// counts as the same.
TEST_F(UndoTest, caret_moves_are_recorded_and_case_only_changes_are_not) {
    edit(QStringLiteral("sin(1)"));
    moveCaret(2);
    moveCaret(4);
    moveCaret(2);
    EXPECT_EQ(undo.UndoCount(), 4);
    moveCaret(2);  // the same place again
    EXPECT_EQ(undo.UndoCount(), 4);
    edit(QStringLiteral("SIN(1)"), 2);
    EXPECT_EQ(undo.UndoCount(), 4);
    moveCaret(0, 3);  // a selection is part of the state
    EXPECT_EQ(undo.UndoCount(), 5);
    EXPECT_EQ(undo.entry(5).SelLength, 3);
}

// A change of display options alone, with the text unchanged, is a snapshot of its own. Undo
// writes the old options back, applies them once through the hook, and leaves busyCount at 0.
TEST_F(UndoTest, undoing_a_format_change_puts_the_options_back_quietly) {
    state.defDisplayOptions = {2, 1, 0};
    edit(QStringLiteral("255"));
    state.defDisplayOptions.displayFormat = 3;  // Hex
    undo.UndoPush(box);
    ASSERT_EQ(undo.UndoCount(), 2);

    undo.UndoStep(box);
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{2, 1, 0}));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], (DisplayOptions{2, 1, 0}));
    EXPECT_EQ(state.busyCount, 0);
    undo.RedoStep(box);
    EXPECT_EQ(state.defDisplayOptions.displayFormat, 3);
}

// Filling kMaxUndoEntries (100 here) and pushing once more drops entry "1", so entry 1 becomes "2"
// and the position stays at the end.
TEST_F(UndoTest, a_full_list_drops_its_oldest_snapshot) {
    for (int i = 1; i <= kMaxUndoEntries; ++i) edit(QString::number(i));
    EXPECT_EQ(undo.UndoCount(), 100);
    edit(QStringLiteral("new"));
    EXPECT_EQ(undo.UndoCount(), 100);
    EXPECT_EQ(undo.UndoPos(), 100);
    EXPECT_EQ(undo.entry(1).ExpressionStr, QStringLiteral("2"));
    EXPECT_EQ(undo.entry(100).ExpressionStr, QStringLiteral("new"));
}

// After seven undos from 10, the position is 3. The edit "x" is appended after all ten entries
// instead of cutting off the redo ones, so undoing from it lands on "e10".
TEST_F(UndoTest, an_edit_after_undo_keeps_the_redo_entries_behind_it) {
    for (int i = 1; i <= 10; ++i) edit(QStringLiteral("e%1").arg(i));
    for (int i = 0; i < 7; ++i) undo.UndoStep(box);
    EXPECT_EQ(undo.UndoPos(), 3);
    EXPECT_EQ(box.text(), QStringLiteral("e3"));
    edit(QStringLiteral("x"));
    EXPECT_EQ(undo.UndoCount(), 11);
    EXPECT_EQ(undo.UndoPos(), 11);
    undo.UndoStep(box);
    EXPECT_EQ(box.text(), QStringLiteral("e10"));
}

// Clearing resets both the count and the position to 0 and rebuilds the menus once. The next push
// records even an unchanged state, since there is nothing to compare it with.
TEST_F(UndoTest, clearing_empties_the_list_and_the_next_push_starts_over) {
    edit(QStringLiteral("1"));
    edit(QStringLiteral("12"));
    undo.ClearUndoRedo(box);
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_EQ(undo.UndoPos(), 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(menuBuilds, 1);
    undo.UndoPush(box);  // the same state is recorded again after a clear
    EXPECT_EQ(undo.UndoCount(), 1);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoTest, nothing_is_recorded_while_suppressed) {
    edit(QStringLiteral("1"));
    {
        // While the guard is alive, pushes are ignored; leaving the scope turns recording back on.
        FlagGuard quiet(undo.suppress());
        edit(QStringLiteral("2"));
    }
    EXPECT_EQ(undo.UndoCount(), 1);
    edit(QStringLiteral("3"));
    EXPECT_EQ(undo.UndoCount(), 2);
}

// At position 2 of 4, the undo list is a disabled caption counting the steps back, then key K_1.
// The redo list is its caption, then K_3 and K_4. A click jumps straight to the snapshot its key
// names.
TEST_F(UndoTest, drop_downs_list_the_snapshots_nearest_first) {
    edit(QStringLiteral("a"));
    edit(QStringLiteral("ab"));
    edit(QStringLiteral("abc"));
    edit(QStringLiteral("abcd"));
    undo.UndoStep(box);
    undo.UndoStep(box);  // position 2 of 4

    const auto back = undo.ShowUndoHistoryMenu();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].caption, QStringLiteral("Undo history 1"));
    EXPECT_FALSE(back[0].enabled);
    EXPECT_EQ(back[1].key, QStringLiteral("K_1"));

    const auto ahead = undo.ShowRedoHistoryMenu();
    ASSERT_EQ(ahead.size(), 3u);
    EXPECT_EQ(ahead[0].caption, QStringLiteral("Redo history 2"));
    EXPECT_EQ(ahead[1].key, QStringLiteral("K_3"));
    EXPECT_EQ(ahead[2].key, QStringLiteral("K_4"));

    undo.RedoHistoryMenuClick(box, QStringLiteral("K_4"));
    EXPECT_EQ(box.text(), QStringLiteral("abcd"));
    EXPECT_EQ(undo.UndoPos(), 4);
    // Keys outside 1..count, or keys not of the form K_ followed by a number, are ignored and
    // leave the position where it is.
    for (const char* bad : {"K_0", "K_5", "K_", "K_x", "Kx"}) {
        undo.UndoHistoryMenuClick(box, QString::fromLatin1(bad));
        EXPECT_EQ(undo.UndoPos(), 4) << bad;
    }
}

// At the first snapshot there is nothing to go back to, so only the caption "Undo history 0"
// remains.
TEST_F(UndoTest, the_undo_drop_down_at_the_first_snapshot_holds_only_its_caption) {
    edit(QStringLiteral("1"));
    const auto items = undo.ShowUndoHistoryMenu();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].caption, QStringLiteral("Undo history 0"));
}

struct CaptionCase {
    const char* label;
    int position;
    QString text;
    int selStart, selLength;
    QString caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class UndoCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(UndoCaption, reads) {
    const CaptionCase& c = GetParam();
    ClassExpression e;
    e.ExpressionStr = c.text;
    // ClassExpression stores the selection as int16_t, hence the casts.
    e.SelStart = static_cast<int16_t>(c.selStart);
    e.SelLength = static_cast<int16_t>(c.selLength);
    EXPECT_EQ(undoMenuCaption(c.position, e), c.caption);
}

// The position is padded to two digits. Text longer than 40 characters is cut to 40 followed by
// "...". Empty text reads "<empty>", and "\r\n" becomes one blank. The text is padded before the
// "(start,length)" pair.
INSTANTIATE_TEST_SUITE_P(
    Captions, UndoCaption,
    ::testing::Values(
        CaptionCase{"long_text_cut_to_forty_and_padded", 7, QStringLiteral("123456789+123456789+123456789+123456789+12345"),
                    3, 2,
                    QStringLiteral("07:  123456789+123456789+123456789+123456789+...       (3,2)")},
        CaptionCase{"empty_text", 1, QString(), 0, 0,
                    QStringLiteral("01:  <empty>                                           (0,0)")},
        CaptionCase{"line_breaks_shown_as_one_blank", 12, QStringLiteral("a=1;\r\nb"), 4, 0,
                    QStringLiteral("12:  a=1; b                                            (4,0)")},
        CaptionCase{"three_digit_position", 100, QStringLiteral("x"), 1, 0,
                    QStringLiteral("100:  x                                                 (1,0)")}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.label); });

}  // namespace
