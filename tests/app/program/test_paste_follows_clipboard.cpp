// The Paste button's tip and state, and the edit menu's items, follow the
// clipboard when another program changes it: the change marks the copy the
// editor keeps stale, and the copy is read again once the loop is idle (one
// read for any number of changes before it), or when the button is pointed
// at, its tip or the menu is about to show; never inside the announcement,
// never on the way of a key.

#include "started_program.h"

#include "editor/equation_editor_window.h"
#include "platform/qt_services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qx;

// The desktop's clipboard, counting the times the editor asks for its text
// again.
class CountedClipboard final : public app::ClipboardService {
public:
    QString text() const override { return desktop_.text(); }
    void setText(const QString& text) override { desktop_.setText(text); }
    QString knownText() const override { return desktop_.knownText(); }
    QString selectionText() const override { return desktop_.selectionText(); }
    bool refreshKnownText() override {
        ++rereads;
        return desktop_.refreshKnownText();
    }
    int rereads = 0;

private:
    app::QtClipboardService desktop_;
};

class PasteFollowsClipboard : public qxtest::StartedEditor {
protected:
    void SetUp() override {
        saved_ = clipboard_->text();
        clipboard_->setText(QStringLiteral("2*3"));
        startEditor();
        // The desktop's clipboard in place of the fake one.
        desktop_ = std::make_unique<CountedClipboard>();
        state->services.clipboard = desktop_.get();
    }
    void TearDown() override {
        state->services.clipboard = &fakes.clipboard;
        StartedEditor::TearDown();
        desktop_.reset();
        clipboard_->setText(saved_);
    }
    QAction* pasteButton() const { return item(QStringLiteral("Paste")); }
    QToolButton* pasteButtonWidget() const {
        for (QObject* shown : pasteButton()->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(shown)) return button;
        return nullptr;
    }
    // Another program puts its text on the clipboard.
    void otherProgramCopies(const QString& text) { clipboard_->setText(text); }

    QClipboard* clipboard_ = QGuiApplication::clipboard();
    std::unique_ptr<CountedClipboard> desktop_;

private:
    QString saved_;
};

TEST_F(PasteFollowsClipboard, the_tip_follows_when_the_button_is_pointed_at_not_on_a_key) {
    QTest::keyClicks(edit, QStringLiteral("1"));
    ASSERT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste:2*3"));
    const QString long40k(40000, u'x');
    otherProgramCopies(long40k);
    QTest::keyClicks(edit, QStringLiteral("+"));
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste:2*3")) << "the clipboard was read on a key";

    QToolButton* button = pasteButtonWidget();
    ASSERT_NE(button, nullptr);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste:xxxxxxxxxxxxxxxxxxxx ..."));
    EXPECT_TRUE(pasteButton()->isEnabled());
}

// The editor idle, the pointer elsewhere: the button follows once the loop
// has run, from one read however many changes came before it.
TEST_F(PasteFollowsClipboard, the_button_follows_once_the_loop_is_idle_from_one_read) {
    clipboard_->clear();
    QCoreApplication::processEvents();
    ASSERT_FALSE(pasteButton()->isEnabled());
    ASSERT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste"));
    desktop_->rereads = 0;

    otherProgramCopies(QStringLiteral("1+1"));
    otherProgramCopies(QStringLiteral("4*5"));
    otherProgramCopies(QStringLiteral("6/2"));
    EXPECT_EQ(desktop_->rereads, 0) << "read inside the announcement";
    EXPECT_FALSE(pasteButton()->isEnabled());

    QCoreApplication::processEvents();
    EXPECT_EQ(desktop_->rereads, 1);
    EXPECT_TRUE(pasteButton()->isEnabled());
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste:6/2"));
    EXPECT_TRUE(item(QStringLiteral("mnuFormulaEdit_Paste"))->isEnabled());

    clipboard_->clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop_->rereads, 2);
    EXPECT_FALSE(pasteButton()->isEnabled());
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste"));
}

TEST_F(PasteFollowsClipboard, an_emptied_clipboard_disables_paste_when_the_edit_menu_opens) {
    QTest::keyClicks(edit, QStringLiteral("1"));
    ASSERT_TRUE(item(QStringLiteral("mnuFormulaEdit_Paste"))->isEnabled());
    clipboard_->clear();
    auto* menu = program->editor()->findChild<QMenu*>(QStringLiteral("mnuFormulaEdit_menu"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_FALSE(item(QStringLiteral("mnuFormulaEdit_Paste"))->isEnabled());
    EXPECT_FALSE(pasteButton()->isEnabled());
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste"));
    EXPECT_EQ(item(QStringLiteral("mnuFormulaEdit_ClearClipboard"))->text(), QStringLiteral("Clear clipboard"));
}

TEST_F(PasteFollowsClipboard, the_editor_coming_back_to_the_front_shows_the_new_text) {
    QTest::keyClicks(edit, QStringLiteral("1"));
    otherProgramCopies(QStringLiteral("7*8"));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(program->editor(), &activate);
    EXPECT_EQ(pasteButton()->toolTip(), QStringLiteral("Paste:7*8"));
}

}  // namespace
