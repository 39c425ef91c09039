// Typing in the large-print view's coloured box: the equation keeps every
// character the user did not touch, whatever the engine's code page holds.

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "editor/long_word_wrap.h"
#include "started_program.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// A single typing case. Each expected text is the result after a z is typed at the end of the
// coloured box.
struct LargePrintCase {
    const char* label;
    QString equation;
    // The z appears here as well, so a key typed in the large-print view reaches the editor's
    // line.
    QString bar;  // the editor's one line afterwards
    QString full;  // the large-print view's plain box afterwards
    // When set, the result box must start with '#'.
    bool outsideTheCodePage;  // evaluated as an error
};

// Gives gtest the case's label to print instead of the raw bytes of the whole struct.
void PrintTo(const LargePrintCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

// StartedEditor provides program and edit, the editor's equation line.
class LargePrintTyping : public qxtest::StartedEditor, public ::testing::WithParamInterface<LargePrintCase> {};

// From a fault: "2*π+1+€" became "2*?+1+€0", and a text after a NUL was
// replaced by the one typed character.
TEST_P(LargePrintTyping, adds_the_typed_character_and_keeps_the_rest) {
    const LargePrintCase& c = GetParam();
    program->road().setEquationText(c.equation);
    program->windowModes().show(WindowId::BigMac, kModeShow);
    auto* big = qobject_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    ASSERT_NE(big, nullptr);
    QTextEdit* rich = big->richEdit();
    ASSERT_TRUE(rich->isVisible());
    rich->setFocus();
    // The caret is moved to the end so the typed z is appended and every earlier character must
    // survive unchanged.
    rich->moveCursor(QTextCursor::End);
    QTest::keyClick(rich, Qt::Key_Z);
    EXPECT_EQ(big->plainBox().text(), c.full);
    EXPECT_EQ(edit->text(), c.bar);
    if (c.outsideTheCodePage) {
        EXPECT_TRUE(program->editor()->resultEdit()->text().startsWith(u'#'));
    }
}

// A NUL followed by 300 sevens. The plain box keeps the NUL, but the editor's line shows it as a
// space, as the nul_first case expects.
const QString kNulText = QString(QChar(0)) + QString(300, u'7');

// Each instance is named after its label, so a failure names the text that broke.
INSTANTIATE_TEST_SUITE_P(
    Texts, LargePrintTyping,
    ::testing::Values(LargePrintCase{"pi_and_euro", QStringLiteral("2*\u03C0+1+\u20AC"),
                                     QStringLiteral("2*\u03C0+1+\u20ACz"), QStringLiteral("2*\u03C0+1+\u20ACz"), true},
                      LargePrintCase{"emoji", QStringLiteral("1+\U0001F600"), QStringLiteral("1+\U0001F600z"),
                                     QStringLiteral("1+\U0001F600z"), true},
                      LargePrintCase{"nul_first", kNulText, u' ' + QString(300, u'7') + u'z', kNulText + u'z', false}),
    [](const ::testing::TestParamInfo<LargePrintCase>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// A text and the wrap mode equationWrapMode must choose for it.
struct WrapCase {
    const char* label;
    QString text;
    QTextOption::WrapMode mode;
};

void PrintTo(const WrapCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class LargePrintWrap : public ::testing::TestWithParam<WrapCase> {};

// A word many lines long laid out at word boundaries cost its length on
// every line: one key in a long formula took a fifth of a second.
TEST_P(LargePrintWrap, wraps_anywhere_only_a_text_with_a_word_longer_than_any_line) {
    // The choice depends only on the text, so it is checked without any widget.
    EXPECT_EQ(qx::equationWrapMode(GetParam().text), GetParam().mode);
}

// A single word exactly kLongestWrappedWord characters long, the longest that still wraps at word
// boundaries.
const QString kLongest(qx::kLongestWrappedWord, u'7');

// Words up to the limit, including several of them split by a space or a line break, keep word
// wrapping. One more character, even a '+', or a limit-length word followed by a digit after other
// words, switches to wrapping anywhere.
INSTANTIATE_TEST_SUITE_P(
    Texts, LargePrintWrap,
    ::testing::Values(WrapCase{"empty", QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
                      WrapCase{"words", QStringLiteral("sin(x) + cos(y) * 2"), QTextOption::WrapAtWordBoundaryOrAnywhere},
                      WrapCase{"longest_word", kLongest, QTextOption::WrapAtWordBoundaryOrAnywhere},
                      WrapCase{"longest_words_apart", kLongest + u' ' + kLongest + u'\n' + kLongest,
                               QTextOption::WrapAtWordBoundaryOrAnywhere},
                      WrapCase{"one_more", kLongest + u'+', QTextOption::WrapAnywhere},
                      WrapCase{"long_word_after_words", QStringLiteral("1 + ") + kLongest + u'1',
                               QTextOption::WrapAnywhere}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.label); });

using LargePrintBoxes = qxtest::StartedEditor;

// Both the coloured box and the classic plain box take their wrap mode from the equation. 2000
// ones exceed the limit and wrap anywhere, while "1 + 2" wraps at words.
TEST_F(LargePrintBoxes, large_print_boxes_wrap_a_long_formula_anywhere_and_a_short_one_at_words) {
    program->windowModes().show(qx::WindowId::BigMac, qx::kModeShow);
    auto* big = qobject_cast<qx::BigMacWindow*>(program->form(qx::WindowId::BigMac));
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(big->richEdit()->isVisible());
    // Switches views by triggering the menu action found by object name: true chooses the classic
    // view, false chooses name highlighting.
    auto classicView = [big](bool on) {
        const char* item = on ? "mnuBigMacClassic" : "mnuBigMacNameHighlighting";
        big->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    };
    program->road().setEquationText(QString(2000, u'1'));
    EXPECT_EQ(big->richEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    classicView(true);
    EXPECT_EQ(big->plainEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    classicView(false);
    program->road().setEquationText(QStringLiteral("1 + 2"));
    EXPECT_EQ(big->richEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    classicView(true);
    EXPECT_EQ(big->plainEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// While the coloured box shows, the plain box behind it holds the equation
// without laying it out; the classic view shows what it held, the
// selection included, and typing there goes on from it.
TEST_F(LargePrintBoxes, the_classic_view_shows_the_equation_typed_while_the_coloured_box_showed) {
    // The large-print window is opened here, since StartedEditor starts with the editor only.
    program->windowModes().show(qx::WindowId::BigMac, qx::kModeShow);
    auto* big = qobject_cast<qx::BigMacWindow*>(program->form(qx::WindowId::BigMac));
    ASSERT_NE(big, nullptr);
    // The coloured view must be the one showing, so that the plain box is hidden and holding.
    ASSERT_TRUE(big->colouringShown());
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12+34"));
    // Selects 2 characters from 3, which is "34", so the classic view must show that selection as
    // well.
    edit->setSelection(3, 2);
    EXPECT_EQ(big->plainBox().text(), QStringLiteral("12+34"));
    big->findChild<QAction*>(QStringLiteral("mnuBigMacClassic"))->trigger();
    ASSERT_TRUE(big->plainEdit()->isVisible());
    EXPECT_EQ(big->plainEdit()->toPlainText(), QStringLiteral("12+34"));
    EXPECT_EQ(big->plainEdit()->textCursor().selectedText(), QStringLiteral("34"));
    big->plainEdit()->setFocus();
    // The 5 replaces the held selection "34", giving "12+5", which evaluates to 17 in the default
    // four places.
    QTest::keyClicks(big->plainEdit(), QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("12+5"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("17.0000"));
}

}  // namespace

namespace {

// A text written to a plain box and the text the box must give back.
struct ShownCase {
    const char* label;
    QString text;
    QString shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class PlainTextShown : public ::testing::TestWithParam<ShownCase> {};

// The plain box holds its text apart while hidden; what it holds must be
// what the widget would give back for the same text.
TEST_P(PlainTextShown, reads_as_the_plain_text_box_gives_it_back) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(qx::plainTextAsShown(c.text), c.shown);
    QPlainTextEdit widget;
    widget.setPlainText(c.text);
    EXPECT_EQ(widget.toPlainText(), c.shown) << "the widget itself";
}

// A lone CR becomes LF. CR CR LF gives two line breaks. U+2029 and U+2028 become LF, and a
// no-break space becomes a space. NUL, tab and characters outside the code page are kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainTextShown,
    ::testing::Values(ShownCase{"empty", QString(), QString()},
                      ShownCase{"formula", QStringLiteral("sin(x)+2"), QStringLiteral("sin(x)+2")},
                      ShownCase{"cr_lf", QStringLiteral("a=1\r\nb"), QStringLiteral("a=1\nb")},
                      ShownCase{"lone_cr_and_lf", QStringLiteral("a\rb\nc\r"), QStringLiteral("a\nb\nc\n")},
                      ShownCase{"cr_cr_lf", QStringLiteral("a\r\r\nb"), QStringLiteral("a\n\nb")},
                      ShownCase{"separators", QStringLiteral("a\u2029b\u2028c"), QStringLiteral("a\nb\nc")},
                      ShownCase{"no_break_space", QStringLiteral("1\u00A0+\u00A02"), QStringLiteral("1 + 2")},
                      ShownCase{"nul_and_tab", QString(QChar(0)) + QStringLiteral("1\t2"),
                                QString(QChar(0)) + QStringLiteral("1\t2")},
                      ShownCase{"outside_the_code_page", QStringLiteral("2*\u03C0+\U0001F600"),
                                QStringLiteral("2*\u03C0+\U0001F600")}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.label); });

}  // namespace
