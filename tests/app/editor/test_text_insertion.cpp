// Text put into and taken out of an equation box: functions with their
// argument template, the argument of a conversion call, the clipboard.

#include "editor/text_insertion.h"

#include "editor/editor_menus.h"

#include "fake_editor_engine.h"
#include "fake_road.h"
#include "fake_equation_box.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

class TextCommandTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        // Attaching the fake box and result box as the editor view lets every command that changes
        // the text go through the road, which records the evaluated text in evaluator.asked and
        // shows the answer in result.
        road.attach(EditorView::Editor, &box, &result);
        // The engine hands back this text as a function's argument template, so inserting Max
        // gives "Max (x,y)". A name with no entry, such as Pi, gets no template.
        engine.args[QStringLiteral("Max")] = QStringLiteral("(x,y)");
        engine.args[QStringLiteral("Sin")] = QStringLiteral("(x)");
        // Counting the calls lets the clipboard tests check that each copy, cut or clear rebuilds
        // the edit menus exactly once.
        commands.hooks().buildEditMenus = [this](IEquationBox&) { ++menuBuilds; };
    }
    // The fake box is written directly, not through the road, so setting up a case records no
    // evaluation. A length of 0 leaves a bare caret at start.
    void setBox(const QString& text, int start, int length = 0) {
        box.value = text;
        box.setSelection(start, length);
    }

    qxtest::FakeEditorEngine engine;
    app::FakeClipboardService clipboard;
    // The command object is built from references to engine and clipboard, so it must be declared
    // after them. road and state come from the RoadOverFakes base, which is built before any
    // member.
    TextCommands commands{road, engine, clipboard, state};
    qxtest::FakeEquationBox box;
    // The result box starts with a caption of its own, so a test that expects an empty result
    // knows the clear really wrote it.
    qxtest::FakeResultBox result{QStringLiteral("Result here >>")};
    int menuBuilds = 0;
};

// ---- Functions

struct FunctionCase {
    const char* label;
    const char* before;
    // This is the selection in before, as a start index and a length; a length of 0 is a bare
    // caret.
    int start, length;
    const char* name;
    // This is the number of parameters passed to insertFunction; the Pi cases pass 0 and get no
    // template.
    int paramCount;
    // This flag matters only when the selection becomes the argument. With it, only the argument
    // is selected; without it, the whole call stays selected, as the
    // enclosed_selection_kept_without_flag case shows.
    bool caretInBrackets;
    const char* after;
    // This is compared with selectedText(), so "" means no selection is left after the insert.
    const char* selected;  // what ends up selected
    // This is checked against selStart(), so it is both the caret and the start of any selection.
    int caret;             // where the selection starts
};

// Printing only the label keeps gtest failure messages short and names the case that failed.
void PrintTo(const FunctionCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class InsertFunctionCases : public TextCommandTest, public ::testing::WithParamInterface<FunctionCase> {};

// Worked case selection_becomes_argument: "1+2*pi" with "2*pi" selected gives "1+Sin ( 2*pi )".
// "1+Sin ( " is 8 characters long, so the selection starts at 8.
TEST_P(InsertFunctionCases, leaves_text_and_selection) {
    const FunctionCase& c = GetParam();
    setBox(QString::fromLatin1(c.before), c.start, c.length);
    commands.insertFunction(box, QString::fromLatin1(c.name), c.paramCount, c.caretInBrackets);
    EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
    EXPECT_EQ(box.selectedText(), QString::fromLatin1(c.selected));
    EXPECT_EQ(box.selStart(), c.caret);
    // Each insert must hand the new text to the road exactly as it stands in the box; the last
    // evaluated text proves the road ran after the edit.
    EXPECT_EQ(evaluator.asked.back(), QString::fromLatin1(c.after)) << "the road ran for the new text";
}

// The name generator turns each label into the test name, so labels must stay unique and use only
// characters valid in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Functions, InsertFunctionCases,
    ::testing::Values(
        FunctionCase{"template_arguments_selected", "1+", 2, 0, "Max", 2, true, "1+Max (x,y)", "x,y", 7},
        FunctionCase{"selection_becomes_argument", "1+2*pi", 2, 4, "Sin", 1, true, "1+Sin ( 2*pi )", "2*pi", 8},
        FunctionCase{"no_arguments_replaces_selection", "2*pi", 0, 4, "Pi", 0, true, "Pi", "", 2},
        FunctionCase{"bracket_already_there", "3*(2)", 2, 0, "Sin", 1, true, "3* Sin (2)", "", 6},
        FunctionCase{"bracket_after_blanks", "x  (2)", 1, 0, "Sin", 1, false, "x Sin   (2)", "", 5},
        // A template's inside is selected whatever list or tool put it in,
        // so typing the arguments replaces it.
        FunctionCase{"template_selected_without_flag", "", 0, 0, "Max", 2, false, "Max (x,y)", "x,y", 5},
        FunctionCase{"one_argument_template_selected", "2*", 2, 0, "Sin", 1, false, "2*Sin (x)", "x", 7},
        FunctionCase{"constant_has_no_template", "2*", 2, 0, "Pi", 0, false, "2*Pi ", "", 5},
        FunctionCase{"enclosed_selection_kept_without_flag", "a+b", 0, 3, "Sin", 1, false, "Sin ( a+b )",
                     "Sin ( a+b )", 0}),
    [](const ::testing::TestParamInfo<FunctionCase>& info) { return std::string(info.param.label); });

// Every function list of the menus, with the flag it really carries: a
// function with a template comes in with the template's inside selected.
TEST_F(TextCommandTest, every_function_list_selects_the_template) {
    // Each menu array carries the flag its list really passes in. With an empty box, every one
    // must give "Max (x,y)" with "x,y" selected.
    for (const FunctionMenuArray& array : functionMenuArrays()) {
        // The box is reset on every pass; otherwise each insert would land after the previous
        // list's text.
        setBox(QString(), 0);
        commands.insertFunction(box, QStringLiteral("Max"), 2, array.flag);
        EXPECT_EQ(box.text(), QStringLiteral("Max (x,y)")) << array.name;
        EXPECT_EQ(box.selectedText(), QStringLiteral("x,y")) << array.name;
    }
}

// An empty name must leave the text alone and must not reach the road at all, so nothing is
// evaluated.
TEST_F(TextCommandTest, an_empty_name_inserts_nothing) {
    setBox(QStringLiteral("1+2"), 1);
    commands.insertFunction(box, QString(), 1, true);
    EXPECT_EQ(box.text(), QStringLiteral("1+2"));
    EXPECT_TRUE(evaluator.asked.empty());
}

// followedByChar starts at the given index, skips blanks, and compares the first other character
// without regard to case. It is false when a different character comes first, when only blanks
// remain, or when the index is past the end.
TEST(FollowedByChar, skips_blanks_and_ignores_case) {
    EXPECT_TRUE(followedByChar(QStringLiteral("a   (b"), 1, u'('));
    EXPECT_TRUE(followedByChar(QStringLiteral("ab"), 1, u'B'));
    EXPECT_FALSE(followedByChar(QStringLiteral("a x("), 1, u'('));
    EXPECT_FALSE(followedByChar(QStringLiteral("a   "), 1, u'('));
    EXPECT_FALSE(followedByChar(QStringLiteral("a"), 5, u'('));
}

// ---- The argument around the caret

struct SpanCase {
    const char* label;
    const char* text;
    int caret;
    // Passing the separator lets the same span search handle both comma-separated and
    // semicolon-separated lists.
    char separator;
    const char* argument;
};

void PrintTo(const SpanCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ArgumentSpanCases : public ::testing::TestWithParam<SpanCase> {};

// The span is cut out with mid. Example "middle": in "Convert(1,km,mi)" the caret at 11 sits
// between k and m, so the span is start 10, length 2, which is "km".
TEST_P(ArgumentSpanCases, covers_the_argument) {
    const SpanCase& c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    const TextSpan span = argumentSpanAt(text, c.caret, QChar::fromLatin1(c.separator));
    EXPECT_EQ(text.mid(span.start, span.length), QString::fromLatin1(c.argument));
}

// Brackets are counted, so the commas inside "(b+c)" do not split the second argument. A caret
// inside h(b,c) gives that inner call's argument. Text with no call gives the whole string, and
// "f(1,)" gives a zero-length span.
INSTANTIATE_TEST_SUITE_P(
    Spans, ArgumentSpanCases,
    ::testing::Values(SpanCase{"middle", "Convert(1,km,mi)", 11, ',', "km"},
                      SpanCase{"last", "Convert(1,km,mi)", 14, ',', "mi"},
                      SpanCase{"first", "g(12)", 3, ',', "12"},
                      SpanCase{"inner_brackets_counted", "f(a,(b+c)*2)", 11, ',', "(b+c)*2"},
                      SpanCase{"caret_inside_inner_call", "f(a,h(b,c)*2)", 6, ',', "b"},
                      SpanCase{"semicolon_separator", "f(a;b)", 5, ';', "b"},
                      SpanCase{"blanks_are_part_of_it", "f(1, km )", 6, ',', " km "},
                      SpanCase{"no_call_takes_all", "abc", 1, ',', "abc"},
                      SpanCase{"empty_argument", "f(1,)", 4, ',', ""}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.label); });

TEST_F(TextCommandTest, a_unit_from_the_menu_replaces_the_argument_at_the_caret) {
    // nearestName and nearestKind stand for the call the engine reports around the caret. With
    // kind 3 the conversion menu lists that name's units; the Sin case in the menu test below,
    // with kind 2, does not.
    engine.nearestName = QStringLiteral("Length");
    engine.nearestKind = 3;
    engine.units[QStringLiteral("Length")] = {{QStringLiteral("km"), QStringLiteral("kilometre")},
                                              {QStringLiteral("mi"), QString()}};
    // The caret at 13 is inside the third argument: in "Length(3,km,km)" the last "km" starts at
    // 12.
    setBox(QStringLiteral("Length(3,km,km)"), 13);
    // The refresh must run first, so the menu holds km and mi before an item is chosen. A false
    // result means the conversion menu applies rather than the function menus.
    EXPECT_FALSE(commands.conversionMenu().refresh(engine, box.text(), box.selStart()));
    // Item numbers start at 1, so 2 picks "mi". It replaces the argument at 12..14, and the caret
    // lands after it at 12+2=14.
    commands.insertConversionArg(box, 2);
    EXPECT_EQ(box.text(), QStringLiteral("Length(3,km,mi)"));
    EXPECT_EQ(box.selStart(), 14);
    // Asking for an item past the end of the list leaves the text untouched.
    commands.insertConversionArg(box, 3);  // no such item
    EXPECT_EQ(box.text(), QStringLiteral("Length(3,km,mi)"));
}

// refresh returns true when no conversion call encloses the caret, which lets the function menus
// apply. rebuilt() reports whether the last refresh rebuilt the item list.
TEST(ConversionArgMenu, lists_the_units_of_the_enclosing_call_once) {
    qxtest::FakeEditorEngine engine;
    engine.units[QStringLiteral("Length")] = {{QStringLiteral("km"), QStringLiteral("kilometre,kilometer")},
                                              {QStringLiteral("m"), QString()}};
    ConversionArgMenu menu;
    EXPECT_TRUE(menu.refresh(engine, QStringLiteral("1+2"), 1)) << "no call: the function menus apply";
    EXPECT_FALSE(menu.rebuilt());

    engine.nearestName = QStringLiteral("Length");
    engine.nearestKind = 3;
    EXPECT_FALSE(menu.refresh(engine, QStringLiteral("Length(1,"), 9));
    EXPECT_TRUE(menu.rebuilt());
    // The header names the table and counts its units: 2 here.
    EXPECT_EQ(menu.header(), QStringLiteral("Length conversion units (2)"));
    ASSERT_EQ(menu.items().size(), 2u);
    // A unit with names shows as "unit - ( names )"; a unit with no names shows the bare unit, as
    // the "m" item does.
    EXPECT_EQ(menu.items()[0].caption, QStringLiteral("km - ( kilometre,kilometer )"));
    EXPECT_EQ(menu.items()[0].unit, QStringLiteral("km"));
    EXPECT_EQ(menu.items()[1].caption, QStringLiteral("m"));

    // The same table named in another case counts as unchanged, so the menu is not rebuilt.
    engine.nearestName = QStringLiteral("LENGTH");
    EXPECT_FALSE(menu.refresh(engine, QStringLiteral("LENGTH(1,"), 9));
    EXPECT_FALSE(menu.rebuilt()) << "the same table, in any case, keeps the menu";

    engine.nearestName = QStringLiteral("Sin");
    engine.nearestKind = 2;
    EXPECT_TRUE(menu.refresh(engine, QStringLiteral("Sin(1"), 4));
}

// ---- The clipboard

TEST_F(TextCommandTest, copy_with_shift_appends_and_without_replaces) {
    // In copySelection, the second argument chooses copy (true) or cut (false), and the third
    // appends to the clipboard instead of replacing it. Two appending copies of "alpha" and "beta"
    // collect "alphabeta"; a plain copy then leaves only "beta".
    setBox(QStringLiteral("alpha+beta"), 0, 5);
    commands.copySelection(box, true, true);
    box.setSelection(6, 4);
    commands.copySelection(box, true, true);
    EXPECT_EQ(clipboard.content, QStringLiteral("alphabeta"));
    commands.copySelection(box, true, false);
    EXPECT_EQ(clipboard.content, QStringLiteral("beta"));
    EXPECT_EQ(box.text(), QStringLiteral("alpha+beta"));
    // Three copies mean three menu rebuilds; a copy never changes the box.
    EXPECT_EQ(menuBuilds, 3);
}

// An appending cut joins "+34" after "old " on the clipboard, leaves "12" with the caret at 2, and
// sends "12" through the road.
TEST_F(TextCommandTest, cut_removes_the_selection_and_evaluates_the_rest) {
    clipboard.content = QStringLiteral("old ");
    setBox(QStringLiteral("12+34"), 2, 3);
    commands.copySelection(box, false, true);
    EXPECT_EQ(clipboard.content, QStringLiteral("old +34"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(evaluator.asked.back(), QStringLiteral("12"));
}

// With a bare caret, neither a copy nor a cut touches the clipboard or the text.
TEST_F(TextCommandTest, copy_without_a_selection_keeps_the_clipboard) {
    clipboard.content = QStringLiteral("keep me");
    setBox(QStringLiteral("12+34"), 2);
    commands.copySelection(box, true, false);
    commands.copySelection(box, false, false);
    EXPECT_EQ(clipboard.content, QStringLiteral("keep me"));
    EXPECT_EQ(box.text(), QStringLiteral("12+34"));
}

// The clipboard text replaces the selection, and the caret lands after it. A caret at 2 plus "22*"
// gives caret 5. Replacing the selected "1+" then leaves the caret at 3.
TEST_F(TextCommandTest, paste_replaces_the_selection_and_puts_the_caret_after_it) {
    clipboard.content = QStringLiteral("22*");
    setBox(QStringLiteral("1+3"), 2);
    commands.paste(box);
    EXPECT_EQ(box.text(), QStringLiteral("1+22*3"));
    EXPECT_EQ(box.selStart(), 5);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelection(0, 2);
    commands.paste(box);
    EXPECT_EQ(box.text(), QStringLiteral("22*22*3"));
    EXPECT_EQ(box.selStart(), 3);
}

// With nothing to paste, the selected "1+" is neither removed nor replaced.
TEST_F(TextCommandTest, paste_of_an_empty_clipboard_keeps_the_selection) {
    setBox(QStringLiteral("1+3"), 0, 2);
    commands.paste(box);
    EXPECT_EQ(box.text(), QStringLiteral("1+3"));
}

// A middle click and a drop put text in where the pointer is, whatever
// the box had selected; a drag of the box's own selection moves it.
struct PlacedTextCase {
    const char* label;
    const char* before;
    int selStart, selLength;
    // This field picks the branch in the test below: non-null means a middle click, null means a
    // drop of dropped.
    const char* selection;  // the X primary selection; null for a drop
    const char* dropped;
    // When true, dropped is the box's own selection being dragged, so it is moved rather than
    // copied.
    bool ownSelection;
    // This is the index in before where the pointer put the text, whatever the selection was.
    int place;
    const char* after;
    // These are the caret and selection length expected after the move or insert.
    int caret, selected;
};

void PrintTo(const PlacedTextCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class PlacedText : public TextCommandTest, public ::testing::WithParamInterface<PlacedTextCase> {};

// The number of evaluations is taken before the action, so the check counts only what the click or
// drop itself caused.
TEST_P(PlacedText, goes_in_at_the_pointer_through_the_road) {
    const PlacedTextCase& c = GetParam();
    setBox(QString::fromLatin1(c.before), c.selStart, c.selLength);
    const size_t asked = evaluator.asked.size();
    if (c.selection) {
        clipboard.selection = QString::fromLatin1(c.selection);
        commands.pasteSelectionAt(box, c.place);
    } else {
        commands.dropAt(box, QString::fromLatin1(c.dropped), c.place, c.ownSelection);
    }
    EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
    EXPECT_EQ(box.selStart(), c.caret);
    EXPECT_EQ(box.selLength(), c.selected);
    const bool changed = QString::fromLatin1(c.before) != box.text();
    EXPECT_EQ(evaluator.asked.size(), asked + (changed ? 1 : 0)) << "evaluated once when the text changed";
    if (changed) {
        EXPECT_EQ(evaluator.asked.back(), box.text());
    }
}

// Example own_selection_moved_later: "ab" at 0..2 dropped at 5 is removed first, so the place
// shifts to 3, giving "+cdab" with "ab" selected at 3. A drop inside the selection or at its end
// changes nothing and keeps the selection.
INSTANTIATE_TEST_SUITE_P(
    MiddleClickAndDrop, PlacedText,
    ::testing::Values(
        PlacedTextCase{"middle_click_inserts_at_the_pointer", "1+3", 3, 0, "22*", nullptr, false, 2, "1+22*3", 5, 0},
        PlacedTextCase{"middle_click_keeps_a_selection_elsewhere", "1+3", 0, 1, "5", nullptr, false, 3, "1+35", 4,
                       0},
        PlacedTextCase{"middle_click_at_the_start", "1+3", 3, 0, "9*", nullptr, false, 0, "9*1+3", 2, 0},
        // From a fault: with no owner of the selection the text box's own
        // paste brought the program down.
        PlacedTextCase{"middle_click_without_a_selection_changes_nothing", "1+3", 1, 1, "", nullptr, false, 0, "1+3",
                       1, 1},
        PlacedTextCase{"drop_of_other_text_inserts_it", "1+3", 0, 0, nullptr, "sin(2)", false, 3, "1+3sin(2)", 9, 0},
        PlacedTextCase{"drop_of_nothing_changes_nothing", "1+3", 0, 0, nullptr, "", false, 2, "1+3", 0, 0},
        PlacedTextCase{"own_selection_moved_later", "ab+cd", 0, 2, nullptr, "ab", true, 5, "+cdab", 3, 2},
        PlacedTextCase{"own_selection_moved_earlier", "ab+cd", 3, 2, nullptr, "cd", true, 0, "cdab+", 0, 2},
        PlacedTextCase{"own_selection_dropped_onto_itself", "ab+cd", 0, 2, nullptr, "ab", true, 1, "ab+cd", 0, 2},
        PlacedTextCase{"own_selection_dropped_at_its_end", "ab+cd", 0, 2, nullptr, "ab", true, 2, "ab+cd", 0, 2}),
    [](const auto& info) { return std::string(info.param.label); });

// The box holds at most 32767 characters here: of the 10 pasted characters, only 7 fit after the
// 32760 already there.
TEST_F(TextCommandTest, middle_click_over_the_length_limit_is_cut_as_typing_is) {
    setBox(QString(32760, u'1'), 0);
    clipboard.selection = QString(10, u'2');
    commands.pasteSelectionAt(box, 32760);
    EXPECT_EQ(box.text(), QString(32760, u'1') + QString(7, u'2'));
}

// Clearing empties the clipboard and rebuilds the menus once. copyResult puts the given result
// text on the clipboard.
TEST_F(TextCommandTest, clearing_the_clipboard_and_copying_the_result) {
    clipboard.content = QStringLiteral("x");
    commands.clearClipboard(&box);
    EXPECT_EQ(clipboard.content, QString());
    EXPECT_EQ(menuBuilds, 1);
    commands.copyResult(QStringLiteral("42"));
    EXPECT_EQ(clipboard.content, QStringLiteral("42"));
}

struct ClipCaptionCase {
    const char* label;
    const char* clip;
    const char* caption;
};

void PrintTo(const ClipCaptionCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ClearClipboardCaption : public ::testing::TestWithParam<ClipCaptionCase> {};

// An empty clipboard gives the bare caption. Up to 20 characters are shown in brackets after two
// blanks; anything longer is cut to 20 and followed by " ...".
TEST_P(ClearClipboardCaption, shows_the_first_twenty_characters) {
    EXPECT_EQ(clearClipboardCaption(QString::fromLatin1(GetParam().clip)),
              QString::fromLatin1(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, ClearClipboardCaption,
    ::testing::Values(ClipCaptionCase{"empty", "", "Clear clipboard"},
                      ClipCaptionCase{"short", "abc", "Clear clipboard:  [abc]"},
                      ClipCaptionCase{"twenty", "12345678901234567890", "Clear clipboard:  [12345678901234567890]"},
                      ClipCaptionCase{"thirty", "123456789012345678901234567890",
                                      "Clear clipboard:  [12345678901234567890 ...]"}),
    [](const ::testing::TestParamInfo<ClipCaptionCase>& info) { return std::string(info.param.label); });

// ---- Clearing, selecting, brackets, special characters

TEST_F(TextCommandTest, clear_without_selection_empties_equation_and_result) {
    setBox(QStringLiteral("1+2"), 1);
    road.equationTextChanged(box);
    // Asserting that a result is shown before clearing gives the later check, that the result was
    // emptied, something to test.
    ASSERT_EQ(result.shown, QStringLiteral("7"));
    commands.clearEquation(box);
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(result.shown, QString());
}

TEST_F(TextCommandTest, clear_with_selection_deletes_only_the_selection) {
    // Only the selected "+" goes, and the caret stays where it began, at 2.
    setBox(QStringLiteral("12+34"), 2, 1);
    commands.clearEquation(box);
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
    EXPECT_EQ(box.selStart(), 2);
}

// The first toggle selects all. The second drops the selection and leaves the caret at the end, 3.
// Each toggle calls the updateEditorState hook once.
TEST_F(TextCommandTest, select_all_toggles_and_refreshes) {
    int refreshes = 0;
    commands.hooks().updateEditorState = [&](IEquationBox&) { ++refreshes; };
    setBox(QStringLiteral("1+2"), 1);
    commands.toggleSelectAll(box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("1+2"));
    commands.toggleSelectAll(box);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TextCommandTest, brackets_twice_give_back_the_text) {
    // Wrapping brackets the selection and keeps the brackets selected. Wrapping again when the
    // selection is already bracketed strips them, so the two calls cancel.
    setBox(QStringLiteral("2*a+b"), 2, 3);
    commands.wrapSelectionInBrackets(box);
    EXPECT_EQ(box.text(), QStringLiteral("2*(a+b)"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("(a+b)"));
    commands.wrapSelectionInBrackets(box);
    EXPECT_EQ(box.text(), QStringLiteral("2*a+b"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("a+b"));
}

TEST_F(TextCommandTest, special_character_goes_in_at_the_caret) {
    setBox(QStringLiteral("x"), 1);
    // Special character 1 inserts U+00B3 at the caret, and the caret moves past it to 2.
    commands.insertSpecialChar(box, 1);
    EXPECT_EQ(box.text(), QStringLiteral("x\u00B3"));
    EXPECT_EQ(box.selStart(), 2);
}

}  // namespace
