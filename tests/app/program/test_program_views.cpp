// The editor's views inside the started program over the built engine: the
// equation editor's nudge buttons and keys, the one-line bar and the
// large-print view.

#include "started_program.h"

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "collection/collection_area.h"
#include "collection/listed_menu_array.h"
#include "editor/menu_arrays.h"
#include "collection/user_menu_model.h"
#include "editor/mini_bar_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// Checks the equation editor, the one-line MiniBar and the BigMac large-print view against one
// shared equation. Text typed in any of them reaches the others and their result boxes, and the
// nudge buttons, keys and wheel step the number at the caret. Windows are fetched from
// program->form by WindowId, and wheel input goes through the shell's wheelHooks. User menus are
// checked after engine records are added, renamed or removed, by emitting aboutToShow and reading
// the shown array. editorButton finds a tool button on the editor by its object name.
class ProgramViews : public qxtest::StartedEditor {
protected:
    QToolButton* editorButton(const char* name) const { return child<QToolButton>(program->editor(), name); }
};

// With two decimals the step is 0.01: "2.50" goes up to "2.51", then two steps down give "2.49",
// while the result box keeps four places.
TEST_F(ProgramViews, the_editor_nudge_buttons_step_the_number_and_follow_the_text) {
    QTest::keyClicks(edit, QStringLiteral("2.50"));
    QToolButton* up = editorButton("cbFormEditNudgeUp");
    QToolButton* down = editorButton("cbFormEditNudgeDown");
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->isEnabled());
    up->click();
    EXPECT_EQ(edit->text(), QStringLiteral("2.51"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("2.5100"));
    down->click();
    down->click();
    EXPECT_EQ(edit->text(), QStringLiteral("2.49"));
    // After "+x" the caret sits on a non-number, so both nudge buttons are turned off.
    QTest::keyClicks(edit, QStringLiteral("+x"));
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
}

TEST_F(ProgramViews, ctrl_and_the_number_pad_sign_nudge_and_a_refusal_shows_in_the_panel) {
    QTest::keyClicks(edit, QStringLiteral("7"));
    // Ctrl with the keypad plus steps "7" to "8", the same nudge the button makes.
    QTest::keyClick(edit, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("8"));
    QTest::keyClicks(edit, QStringLiteral("a"));
    // The key's release refreshes the status line over the message.
    QTest::keyPress(edit, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("8a"));
    EXPECT_EQ(panel(), QStringLiteral("Inc/Dec operation: Text is not numeric for dec"));
}

// ---- The one-line bar

MiniBarWindow* loadedMiniBar(Program& program) {
    // qobject_cast gives null when the form is missing or is not a MiniBarWindow.
    return qobject_cast<MiniBarWindow*>(program.form(WindowId::MiniBar));
}

TEST_F(ProgramViews, the_bar_and_the_editor_show_one_equation_and_its_result) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    // The bar exists from the start but stays hidden until windowModes shows it.
    EXPECT_FALSE(bar->isVisible()) << "loaded at start-up, shown only when asked";
    QTest::keyClicks(edit, QStringLiteral("1+2"));
    // Even hidden, the bar's box and result already follow the editor.
    EXPECT_EQ(bar->equationBox().text(), QStringLiteral("1+2"));
    EXPECT_EQ(bar->resultEdit()->text(), QStringLiteral("3.0000"));
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    EXPECT_EQ(bar->equationEdit()->text(), QStringLiteral("1+2")) << "shown, the bar shows what its box held";
    bar->equationEdit()->setFocus();
    // A caret at 3 is after "1+2", so "*3" must be appended, giving 1+2*3 = 7 in all three places.
    bar->equationEdit()->setCursorPosition(3);
    // Fault: the editor's own refresh used to pull the bar's caret back to
    // its place, so "*3" came out as "3*".
    QTest::keyClicks(bar->equationEdit(), QStringLiteral("*3"));
    EXPECT_EQ(edit->text(), QStringLiteral("1+2*3"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("7.0000"));
    EXPECT_EQ(bar->resultEdit()->text(), QStringLiteral("7.0000"));
}

TEST_F(ProgramViews, the_close_box_hides_the_bar_and_f6_brings_it_back_with_the_equation) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    ASSERT_TRUE(bar->isVisible());
    // The close box only hides the bar: the window-mode flag clears, while exiting and
    // shutdownDone stay false.
    bar->closeBoxClicked();
    EXPECT_FALSE(program->windowModes().flag(WindowId::MiniBar));
    EXPECT_FALSE(state->exiting);
    EXPECT_FALSE(state->shutdownDone);
    QTest::keyClicks(edit, QStringLiteral("42"));
    // F6 in the editor shows the bar again, not minimised, holding the editor's current text.
    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_TRUE(program->windowModes().flag(WindowId::MiniBar));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isMinimised());
    EXPECT_EQ(bar->equationEdit()->text(), QStringLiteral("42"));
    // Any other close ends the program.
    bar->close();
    EXPECT_TRUE(state->shutdownDone);
}

TEST_F(ProgramViews, the_bar_keeps_its_height_and_a_least_width_and_stays_on_the_screen) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    const int height = bar->heightAtLoad();
    // Asking for 40 wide and 80 taller is held to the least width of 120 and to the height taken
    // at load.
    bar->resize(40, height + 80);
    EXPECT_EQ(bar->size(), QSize(120, height));
    bar->resize(600, height);
    EXPECT_EQ(bar->width(), 600);
    // A position left of the screen is pushed back, so the frame starts at x = 0.
    bar->move(-30, 5);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->frameGeometry().left(), 0);
    // Moved past the bottom right, the frame is pulled back so its right and bottom edges land on
    // columns 1599 and row 999.
    bar->move(1500, 990);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->frameGeometry().right(), 1599);
    EXPECT_EQ(bar->frameGeometry().bottom(), 999);
}

TEST_F(ProgramViews, the_wheel_over_the_bar_steps_its_number) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    QTest::keyClicks(edit, QStringLiteral("1.5"));
    ASSERT_TRUE(program->shellServices().wheelHooks().hooked(bar));
    // A positive wheel value over the hooked bar steps 1.5 up by its last decimal place, giving
    // 1.6 in the editor.
    program->shellServices().wheelHooks().deliver(bar, 0, 120, 0, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("1.6"));
    // A negative value steps down again, and the bar's box shows the same text as the editor.
    program->shellServices().wheelHooks().deliver(bar, 0, -240, 0, 0);
    EXPECT_EQ(bar->equationEdit()->text(), QStringLiteral("1.5"));
}

TEST_F(ProgramViews, the_options_menu_toggles_stay_on_top_and_opens_the_other_windows) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    auto* onTop = bar->findChild<QAction*>(QStringLiteral("mnuMiniBarStayOpTop"));
    ASSERT_NE(onTop, nullptr);
    // The "&" before T marks the item's keyboard mnemonic.
    EXPECT_EQ(onTop->text(), QStringLiteral("MiniBar Stay-on-&Top"));
    // Each trigger flips the bar's stay-on-top state and the item's check mark together.
    onTop->trigger();
    EXPECT_TRUE(bar->isStayOnTop());
    EXPECT_TRUE(onTop->isChecked());
    onTop->trigger();
    EXPECT_FALSE(bar->isStayOnTop());
    EXPECT_FALSE(onTop->isChecked());
    auto* options = bar->findChild<QAction*>(QStringLiteral("mnuMiniCalcOptions"));
    ASSERT_NE(options, nullptr);
    // The options item exists in the bar but is not visible.
    EXPECT_FALSE(options->isVisible());
    bar->findChild<QAction*>(QStringLiteral("mnuMiniCalcBigCalc"))->trigger();
    // BigCalc toggles the editor window; the editor was shown, so its flag goes off.
    EXPECT_FALSE(program->windowModes().flag(WindowId::EqEdit)) << "the editor was shown, so the item hides it";
    bar->findChild<QAction*>(QStringLiteral("mnuMiniCalcBigMac"))->trigger();
    EXPECT_TRUE(program->windowModes().flag(WindowId::BigMac));

    // The exit item runs the whole shutdown.
    bar->findChild<QAction*>(QStringLiteral("mnuMiniCalcExit"))->trigger();
    EXPECT_TRUE(state->shutdownDone);
}

TEST_F(ProgramViews, the_bar_keeps_its_place_from_one_run_to_the_next) {
    MiniBarWindow* bar = loadedMiniBar(*program);
    ASSERT_NE(bar, nullptr);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    // Position and width are set, then events run so the window takes them on before appExit saves
    // them.
    bar->move(200, 150);
    bar->resize(500, bar->height());
    QCoreApplication::processEvents();
    program->appExit();
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("[frmMiniBar]")));
    EXPECT_TRUE(written.contains(QStringLiteral("MiniBar_OnScreen=TRUE")));
    // The program is destroyed and deferred deletions run before SetUp starts a fresh one over the
    // written settings.
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetUp();
    MiniBarWindow* again = loadedMiniBar(*program);
    ASSERT_NE(again, nullptr);
    // The saved MiniBar_OnScreen makes the bar show at start, at its saved position and width.
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->pos(), QPoint(200, 150));
    EXPECT_EQ(again->width(), 500);
}

// ---- The large-print view

BigMacWindow* loadedBigMac(Program& program) { return qobject_cast<BigMacWindow*>(program.form(WindowId::BigMac)); }

TEST_F(ProgramViews, the_large_print_view_follows_the_editor_and_its_captions) {
    BigMacWindow* big = loadedBigMac(*program);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(big->isVisible());
    EXPECT_EQ(big->windowTitle(), QStringLiteral("Quandrelix BigMac Equation edit"));
    QTest::keyClicks(edit, QStringLiteral("2*3"));
    // While still hidden, the view's plain box and result follow the editor, and its panel carries
    // the editor's panel text.
    EXPECT_EQ(big->plainBox().text(), QStringLiteral("2*3"));
    EXPECT_EQ(big->resultEdit()->text(), QStringLiteral("6.0000"));
    EXPECT_EQ(big->panel()->text(), panel()) << "its panel shows the editor's";
    // F7 in the editor shows the large-print view.
    QTest::keyClick(edit, Qt::Key_F7);
    EXPECT_TRUE(big->isVisible());
    big->plainEdit()->setFocus();
    // The cursor is moved to the end so "+1" is appended in the view and reaches the editor.
    big->plainEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(big->plainEdit(), QStringLiteral("+1"));
    EXPECT_EQ(edit->text(), QStringLiteral("2*3+1"));
    EXPECT_EQ(program->editor()->resultEdit()->text(), QStringLiteral("7.0000"));
}

TEST_F(ProgramViews, the_large_print_nudge_steps_the_number_at_the_editor_caret) {
    BigMacWindow* big = loadedBigMac(*program);
    ASSERT_NE(big, nullptr);
    program->windowModes().show(WindowId::BigMac, kModeShow);
    QTest::keyClicks(edit, QStringLiteral("10+4"));
    edit->setCursorPosition(1);
    auto* up = big->findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeUp"));
    auto* down = big->findChild<QToolButton*>(QStringLiteral("cbBigMacNudgeDown"));
    ASSERT_TRUE(up && down);
    // Selecting the "4" puts the editor's caret on a number, so the view's pair is enabled along
    // with the editor's.
    edit->setSelection(3, 1);
    EXPECT_TRUE(up->isEnabled()) << "the pair follows the editor's";
    // The 4 steps up by one, giving "10+5" in both the editor and the view's box.
    up->click();
    EXPECT_EQ(edit->text(), QStringLiteral("10+5"));
    EXPECT_EQ(big->plainBox().text(), QStringLiteral("10+5"));
    // Selecting the "+" at index 2 leaves no number at the caret, so both buttons go off and a
    // downward wheel value over the view changes nothing.
    edit->setSelection(2, 1);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    program->shellServices().wheelHooks().deliver(big, 0, -120, 0, 0);
    EXPECT_EQ(edit->text(), QStringLiteral("10+5")) << "an operator is no number";
}

}  // namespace

// The parts built apart meet here: each case crosses from one window's part
// into another's.
namespace {

// Looks up a child action by object name; findChild gives null when none matches.
QAction* actionIn(QWidget* window, const char* name) {
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

TEST_F(ProgramViews, a_nudge_is_one_undo_step) {
    QTest::keyClicks(edit, QStringLiteral("2.50"));
    editorButton("cbFormEditNudgeUp")->click();
    ASSERT_EQ(edit->text(), QStringLiteral("2.51"));
    // Ctrl+U takes back the whole nudge in one step, back to "2.50".
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("2.50"));
}

TEST_F(ProgramViews, the_editor_function_menus_list_the_engines_built_ins_and_insert_them) {
    QAction* first = actionIn(program->editor(), "mnuBuiltInTrigonometricList_1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->text().isEmpty());
    // The item's tag property holds the name it inserts, and the equation must start with it,
    // ignoring case.
    const QString tag = first->property("tag").toString();
    ASSERT_FALSE(tag.isEmpty());
    first->trigger();
    EXPECT_TRUE(edit->text().startsWith(tag, Qt::CaseInsensitive)) << edit->text().toStdString();
    // The special-character list is built as well, with at least its first item present.
    EXPECT_NE(actionIn(program->editor(), "mnuInsertSpecialCharsList_1"), nullptr);
}

// The captions and tags of a user menu's items, as the user sees them when
// it opens.
QStringList openUserMenu(QWidget* editor, const char* arrayName) {
    // A missing menu yields the single entry "(no menu)", so the size checks fail and print it.
    QMenu* menu = menuOfArray(editor, QString::fromLatin1(arrayName));
    if (!menu) return {QStringLiteral("(no menu)")};
    // The menu fills on aboutToShow; shownMenuArray then gives the entries in shown order, header
    // first, each turned into "caption|tag".
    emit menu->aboutToShow();
    QStringList captions;
    for (const app::MenuArrayEntry& item : shownMenuArray(editor, QString::fromLatin1(arrayName)))
        captions << item.caption + u'|' + item.tag;
    return captions;
}

TEST_F(ProgramViews, a_new_variable_joins_the_editors_user_menu) {
    // An empty returned text means the engine created the record.
    ASSERT_EQ(engine->NewRec(QStringLiteral("rate"), QStringLiteral("0.25"), QString(), 4, 0, 0, 0), QString());
    const UserMenuModel& model = program->collectionArea().bridge().userMenuModel(UserMenu::Variables);
    // The variables model holds the new name at once, before the menu has been opened.
    ASSERT_NE(model.find(QStringLiteral("rate")), nullptr);
    EXPECT_TRUE(model.find(QStringLiteral("rate"))->caption.startsWith(QStringLiteral("rate")));
    EXPECT_TRUE(actionIn(program->editor(), "mnuUDV")->isEnabled());
    const QStringList shown = openUserMenu(program->editor(), "mnuUDVList");
    // Index 0 is the header and index 1 is the row for "rate".
    ASSERT_EQ(shown.size(), 2) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("rate"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("|rate"))) << shown[1].toStdString();
}

TEST_F(ProgramViews, the_user_menus_show_what_changed_while_they_were_closed) {
    // With no user functions yet, the function menu is off.
    EXPECT_FALSE(actionIn(program->editor(), "mnuUDF")->isEnabled());
    ASSERT_EQ(engine->NewRec(QStringLiteral("zeta"), QStringLiteral("1"), QStringLiteral("last"), 4, 0, 0, 0),
              QString());
    ASSERT_EQ(engine->NewRec(QStringLiteral("alpha"), QStringLiteral("2"), QString(), 4, 0, 0, 0), QString());
    // The parenthesised name becomes a function: it turns mnuUDF on and stays out of the variables
    // list, which keeps three entries.
    ASSERT_EQ(engine->NewRec(QStringLiteral("sq(x)"), QStringLiteral("x*x"), QString(), 4, 0, 0, 0), QString());
    EXPECT_TRUE(actionIn(program->editor(), "mnuUDF")->isEnabled());
    const QStringList first = openUserMenu(program->editor(), "mnuUDVList");
    // Rows are in name order, alpha before zeta, and the third NewRec text follows the name in the
    // caption, as in "zeta last".
    ASSERT_EQ(first.size(), 3) << first.join(u',').toStdString();
    EXPECT_TRUE(first[1].endsWith(QStringLiteral("|alpha")));
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("zeta last|zeta"))) << first[2].toStdString();

    // Changed while closed: a rename, a removal and an addition.
    ASSERT_EQ(engine->Rename(QStringLiteral("zeta"), QStringLiteral("bravo")), QString());
    ASSERT_EQ(engine->Remove(QStringLiteral("alpha")), QString());
    ASSERT_EQ(engine->NewRec(QStringLiteral("golf"), QStringLiteral("3"), QString(), 4, 0, 0, 0), QString());
    const QStringList second = openUserMenu(program->editor(), "mnuUDVList");
    ASSERT_EQ(second.size(), 3) << second.join(u',').toStdString();
    // After the rename, bravo comes first, golf follows, and alpha's row is gone, so there is no
    // action numbered 3.
    EXPECT_TRUE(second[1].startsWith(QStringLiteral("bravo last|bravo"))) << second[1].toStdString();
    EXPECT_TRUE(second[2].endsWith(QStringLiteral("|golf"))) << second[2].toStdString();
    EXPECT_EQ(actionIn(program->editor(), "mnuUDVList_3"), nullptr);

    const QStringList functions = openUserMenu(program->editor(), "mnuUDFList");
    ASSERT_EQ(functions.size(), 2) << functions.join(u',').toStdString();
    EXPECT_TRUE(functions[1].endsWith(QStringLiteral("|sq(x)"))) << functions[1].toStdString();
    // Removing the only function turns the function menu off again.
    ASSERT_EQ(engine->Remove(QStringLiteral("sq(x)")), QString());
    EXPECT_FALSE(actionIn(program->editor(), "mnuUDF")->isEnabled());
}

// More variables than the menu shows as items of their own: the same header
// and rows, in order, after changes made while it was closed, and back to
// items when few are left.
TEST_F(ProgramViews, a_long_user_menu_shows_what_changed_while_it_was_closed) {
    // Two more than kListedMenuThreshold, so the menu shows rows in place of items.
    const int many = static_cast<int>(kListedMenuThreshold) + 2;
    // Names are padded to four digits, v0000, v0001 and so on, so text order matches number order.
    auto name = [](int i) { return QStringLiteral("v%1").arg(i, 4, 10, QChar(u'0')); };
    for (int i = 0; i < many; ++i)
        ASSERT_EQ(engine->NewRec(name(i), QString::number(i), QString(), 4, 0, 0, 0), QString()) << i;
    const QStringList first = openUserMenu(program->editor(), "mnuUDVList");
    ASSERT_EQ(first.size(), many + 1);
    // Row 0 is the header, with the count in parentheses.
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("user-defined variable"))) << first[0].toStdString();
    EXPECT_TRUE(first[0].contains(QStringLiteral("(%1)").arg(many))) << first[0].toStdString();
    EXPECT_TRUE(first[1].endsWith(u'|' + name(0))) << first[1].toStdString();
    EXPECT_TRUE(first[many].endsWith(u'|' + name(many - 1))) << first[many].toStdString();
    // Past the threshold no numbered action is made, only rows.
    EXPECT_EQ(actionIn(program->editor(), "mnuUDVList_1"), nullptr) << "rows, not items";

    // Changed while closed: a rename to the front, a removal and an addition.
    ASSERT_EQ(engine->Rename(name(5), QStringLiteral("a5")), QString());
    ASSERT_EQ(engine->Remove(name(9)), QString());
    ASSERT_EQ(engine->NewRec(QStringLiteral("zz"), QStringLiteral("1"), QStringLiteral("last"), 4, 0, 0, 0),
              QString());
    const QStringList second = openUserMenu(program->editor(), "mnuUDVList");
    ASSERT_EQ(second.size(), many + 1);
    EXPECT_TRUE(second[1].endsWith(QStringLiteral("|a5"))) << second[1].toStdString();
    EXPECT_TRUE(second[2].endsWith(u'|' + name(0))) << second[2].toStdString();
    EXPECT_FALSE(second.join(u',').contains(u'|' + name(5) + u',')) << "the old name is gone";
    EXPECT_FALSE(second.join(u',').contains(u'|' + name(9) + u',')) << "the removed one is gone";
    EXPECT_TRUE(second[many].startsWith(QStringLiteral("zz last|zz"))) << second[many].toStdString();

    // Few enough again for items of their own.
    for (int i = 0; i < many; ++i)
        if (i != 5 && i != 9 && i > 2) {
            ASSERT_EQ(engine->Remove(name(i)), QString()) << i;
        }
    const QStringList third = openUserMenu(program->editor(), "mnuUDVList");
    ASSERT_EQ(third.size(), 6) << third.join(u',').toStdString();
    // Index 0 is the header, so its tag is left empty and is not checked.
    const QStringList tags = {QString(), QStringLiteral("a5"), name(0), name(1), name(2), QStringLiteral("zz")};
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(third[i].endsWith(u'|' + tags[i])) << third[i].toStdString();
        // With few entries each one is an action again, numbered from 1 and carrying its tag as a
        // property.
        QAction* item = actionIn(program->editor(), QStringLiteral("mnuUDVList_%1").arg(i).toLatin1().constData());
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->property("tag").toString(), tags[i]);
    }
    // Six actions, the header and five items, so no row of the long form is left in the menu.
    EXPECT_EQ(menuOfArray(program->editor(), QStringLiteral("mnuUDVList"))->actions().size(), 6)
        << "no rows left behind";
}

TEST_F(ProgramViews, the_toolbar_configure_button_opens_then_closes_the_settings) {
    QAction* configure = actionIn(program->editor(), "Configure");
    ASSERT_NE(configure, nullptr);
    // The first trigger opens the settings dialog and the second closes it; pending events run
    // before the pointer is checked.
    configure->trigger();
    ASSERT_NE(program->dialogs().settings(), nullptr);
    configure->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(program->dialogs().settings(), nullptr);
}

TEST_F(ProgramViews, the_large_print_view_switches_to_the_coloured_box_and_back) {
    program->windowModes().show(WindowId::BigMac, kModeShow);
    auto* view = static_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    ASSERT_NE(view, nullptr);
    // Each mode item switches the view's colouring and is checked afterwards.
    actionIn(view, "mnuBigMacNameHighlighting")->trigger();
    EXPECT_TRUE(view->colouringShown());
    EXPECT_TRUE(actionIn(view, "mnuBigMacNameHighlighting")->isChecked());
    actionIn(view, "mnuBigMacClassic")->trigger();
    EXPECT_FALSE(view->colouringShown());
    EXPECT_TRUE(actionIn(view, "mnuBigMacClassic")->isChecked());
}

TEST_F(ProgramViews, the_one_line_bar_saves_its_equation_in_the_history) {
    QTest::keyClicks(edit, QStringLiteral("6*7"));
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    QxForm* bar = program->form(WindowId::MiniBar);
    ASSERT_NE(bar, nullptr);
    const int before = program->history().count();
    // Saving from the bar adds exactly one entry to the shared history.
    actionIn(bar, "mnuMiniFormSaveInHistory")->trigger();
    EXPECT_EQ(program->history().count(), before + 1);
}
