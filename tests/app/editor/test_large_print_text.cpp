// Typing in the large-print view's coloured box: the equation keeps every
// character the user did not touch, whatever the engine's code page holds.

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "started_program.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace qx;

struct LargePrintCase {
    const char* label;
    QString equation;
    QString bar;  // the editor's one line afterwards
    QString full;  // the large-print view's plain box afterwards
    bool outsideTheCodePage;  // evaluated as an error
};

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
    rich->moveCursor(QTextCursor::End);
    QTest::keyClick(rich, Qt::Key_Z);
    EXPECT_EQ(big->plainEdit()->toPlainText(), c.full);
    EXPECT_EQ(edit->text(), c.bar);
    if (c.outsideTheCodePage) EXPECT_TRUE(program->editor()->resultEdit()->text().startsWith(u'#'));
}

const QString kNulText = QString(QChar(0)) + QString(300, u'7');

INSTANTIATE_TEST_SUITE_P(
    Texts, LargePrintTyping,
    ::testing::Values(LargePrintCase{"pi_and_euro", QStringLiteral("2*\u03C0+1+\u20AC"),
                                     QStringLiteral("2*\u03C0+1+\u20ACz"), QStringLiteral("2*\u03C0+1+\u20ACz"), true},
                      LargePrintCase{"emoji", QStringLiteral("1+\U0001F600"), QStringLiteral("1+\U0001F600z"),
                                     QStringLiteral("1+\U0001F600z"), true},
                      LargePrintCase{"nul_first", kNulText, u' ' + QString(300, u'7') + u'z', kNulText + u'z', false}),
    [](const ::testing::TestParamInfo<LargePrintCase>& info) { return std::string(info.param.label); });

}  // namespace
