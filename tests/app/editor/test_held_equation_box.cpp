// An equation box whose widget is not on screen holds the text and
// selection itself, so a long formula is not laid out for nobody; the
// widget shows them once its window shows.

#include "editor/box_adapters.h"
#include "editor/plain_text_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// The window is never shown unless a test shows it, so the line edit starts hidden and
// holdWhileHidden has something to hold.
class HeldLineBox : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout is parented to window, so addWidget on window.layout() places edit inside it.
        new QVBoxLayout(&window);
        window.layout()->addWidget(edit);
        // Counts only the writes that reach the widget itself, as opposed to changes, which counts
        // the changes the box reports.
        QObject::connect(edit, &QLineEdit::textChanged, [this] { ++widgetSignals; });
    }
    void holding() {
        // While holding, the box calls this for each change it would otherwise have left to the
        // widget to signal.
        box.holdWhileHidden([this] { ++changes; });
    }

    QWidget window;
    // Declared before box, so the edit exists when box is built from it.
    QLineEdit* edit = new QLineEdit(&window);
    LineEditBox box{edit};
    int changes = 0;
    int widgetSignals = 0;
};

// Selecting 1..5 in "1+2", which has 3 characters, gives start 1 and length 2. Replacing that "+2"
// with "9" gives "19" with the caret at 2. Writing the same text again reports nothing. On release
// the widget receives "19" and caret 2 without emitting textChanged.
TEST_F(HeldLineBox, holds_what_is_written_while_hidden_and_shows_it_when_released) {
    holding();
    edit->setText(QStringLiteral("old"));
    // Cleared so the direct write of "old" above is not counted.
    widgetSignals = 0;
    box.setText(QStringLiteral("1+2"));
    EXPECT_EQ(box.text(), QStringLiteral("1+2"));
    EXPECT_EQ(changes, 1) << "the change is signalled for the widget";
    EXPECT_EQ(edit->text(), QStringLiteral("old")) << "the hidden widget is left alone";
    box.setSelection(1, 5);
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 2) << "cut to the text";
    box.setText(QStringLiteral("1+2"));
    EXPECT_EQ(changes, 1) << "the same text is no change";
    box.replaceSelection(QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("19"));
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 0);
    EXPECT_EQ(changes, 2);

    // The window is shown before release, so the widget is visible when it takes over the held
    // text.
    window.show();
    box.release();
    EXPECT_EQ(edit->text(), QStringLiteral("19"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_FALSE(box.holding());
    EXPECT_EQ(widgetSignals, 0) << "the change was followed when it was held";
    // After release the box writes through to the widget, which signals once, and the hold
    // callback is no longer called.
    box.setText(QStringLiteral("5"));
    EXPECT_EQ(edit->text(), QStringLiteral("5")) << "a shown widget is written at once";
    EXPECT_EQ(widgetSignals, 1);
    EXPECT_EQ(changes, 2);
}

// No explicit release is made here. Reading after the window shows is enough to pass the held text
// and the 0..1 selection on to the widget.
TEST_F(HeldLineBox, a_read_after_the_widget_shows_releases_what_was_held) {
    holding();
    box.setText(QStringLiteral("7*6"));
    box.setSelection(0, 1);
    window.show();
    EXPECT_EQ(box.text(), QStringLiteral("7*6"));
    EXPECT_EQ(edit->text(), QStringLiteral("7*6"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("7"));
}

// A key release leaves the box holding. A key press with text releases it, and the widget gets the
// held "12". The pressed 3 does not appear in it, so releaseForInput does not type the key itself.
TEST_F(HeldLineBox, input_for_the_hidden_widget_reaches_it_with_the_held_text) {
    holding();
    box.setText(QStringLiteral("12"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier);
    box.releaseForInput(release);
    EXPECT_TRUE(box.holding()) << "a release of a key is no input";
    QKeyEvent key(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    box.releaseForInput(key);
    EXPECT_FALSE(box.holding());
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// Without holdWhileHidden, even a hidden widget is written at once and emits textChanged once.
TEST_F(HeldLineBox, a_box_that_does_not_hold_writes_the_hidden_widget) {
    box.setText(QStringLiteral("1+2"));
    EXPECT_EQ(edit->text(), QStringLiteral("1+2"));
    EXPECT_FALSE(box.holding());
    EXPECT_EQ(widgetSignals, 1);
}

// The held text is normalised as QPlainTextEdit would give it back: CR LF becomes LF and the
// no-break space becomes a plain space, so the text read while hidden matches what the widget
// shows after release.
TEST(HeldPlainBox, holds_the_text_as_the_plain_text_box_would_give_it_back) {
    QWidget window;
    auto* edit = new QPlainTextEdit(&window);
    PlainTextBox box(edit);
    int changes = 0;
    box.holdWhileHidden([&changes] { ++changes; });
    box.setText(QStringLiteral("a=1\r\nb\u00A0+1"));
    EXPECT_EQ(box.text(), QStringLiteral("a=1\nb +1"));
    EXPECT_EQ(changes, 1);
    window.show();
    box.release();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a=1\nb +1"));
}

}  // namespace
