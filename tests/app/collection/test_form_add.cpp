// The add and edit formula dialog: names checked as they are typed, the
// formula evaluated live, and what each mode stores; then the dialog itself
// in the running program.

#include "collection/form_add.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "fake_editor_engine.h"
#include "fake_formula_list.h"
#include "fake_services.h"
#include "started_program.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Holds whatever the logic sets in plain fields, so a test reads it back or changes name and
// formula as if the user typed them. The result label starts as "Result:" so a test can see show()
// relabel it.
struct FakeAddView : IFormAddView {
    QString name, formula, formulaTip, description, caption, acceptCaption, panel, resultLabel = QStringLiteral("Result:");
    QStringList names;
    bool editable = true, focused = false, accept = true;
    QString nameText() const override { return name; }
    void setNameText(const QString& t) override { name = t; }
    void setNameList(const QStringList& n) override { names = n; }
    void setNameEditable(bool on) override { editable = on; }
    void focusName() override { focused = true; }
    QString formulaText() const override { return formula; }
    // Text and tip are set together, so a test checks that the tip shows the same cleaned formula.
    void setFormulaText(const QString& t) override { formula = formulaTip = t; }
    QString descriptionText() const override { return description; }
    void setDescriptionText(const QString& t) override { description = t; }
    void setCaption(const QString& t) override { caption = t; }
    void setAcceptCaption(const QString& t) override { acceptCaption = t; }
    // The logic reads its own button state back through acceptEnabled. It starts on so a test sees
    // show() turning it off.
    void setAcceptEnabled(bool on) override { accept = on; }
    bool acceptEnabled() const override { return accept; }
    void setPanelText(const QString& t) override { panel = t; }
    void setResultLabel(const QString& t) override { resultLabel = t; }
};

class FormAddTest : public ::testing::Test {
protected:
    // The bridge and the logic hold the fakes declared before them, so the declaration order below
    // keeps every reference built first.
    FormAddTest() : bridge(state, engine, editor, colors), logic(state, engine, bridge, evaluator) {
        bridge.setList(&list);
        bridge.peers().feedback = &panel;
        logic.setView(&view);
        // Closing only counts, so a test can tell whether a save ended the dialog.
        logic.close = [this] { ++closed; };
        // The live result: the evaluator answers "6*7" with "42" and status 0, and the panel shows
        // "42" whenever the name is usable.
        evaluator.answers[QStringLiteral("6*7")] = {QStringLiteral("42"), 0};
        // "taken" is a name in use and "1x" an invalid one, each with the message the panel should
        // show.
        engine.takenNames[QStringLiteral("taken")] = QStringLiteral("#N/U (name in use)");
        engine.invalidNames[QStringLiteral("1x")] = QStringLiteral("#N/I (name invalid)");
    }

    app::AppState state;
    qxtest::FakeFormulaEngine engine;
    qxtest::FakeEditorEngine editor;
    qxtest::PlainColors colors;
    qxtest::TableEvaluator evaluator;
    qxtest::FakeFormulaList list;
    // Collects each feedback text; the level is ignored.
    struct FeedbackPanel : IFunctionFeedback {
        QStringList texts;
        void showFunctionFeedback(const QString& t, int) override { texts << t; }
    } panel;
    QStringList& feedback = panel.texts;
    FormulaBridge bridge;
    FormAddLogic logic;
    FakeAddView view;
    int closed = 0;
};

// Mode 0 is Update and 3 is Rename. Mode 4 is past the last one and gives an empty name. Mode 1
// gives the New caption.
TEST(FormAddMode, names_and_captions) {
    EXPECT_EQ(formAddModeName(0), QStringLiteral("Update"));
    EXPECT_EQ(formAddModeName(3), QStringLiteral("Rename"));
    EXPECT_EQ(formAddModeName(4), QString());
    EXPECT_EQ(formAddCaption(1), QStringLiteral("Quandrelix New user-defined formula"));
}

// The notice for "a" puts one record in the name list. A new dialog starts with accept off, the
// name editable and focused, and the panel showing the evaluated "6*7".
TEST_F(FormAddTest, opening_fills_the_fields_and_shows_the_live_result_with_accept_off) {
    bridge.formulaChanged(QStringLiteral("a"), 1);
    logic.show(kFormAddNew, QStringLiteral("rate"), QStringLiteral("6*7"), QStringLiteral("answer"));
    EXPECT_EQ(view.names, QStringList{QStringLiteral("a")});
    EXPECT_EQ(view.caption, QStringLiteral("Quandrelix New user-defined formula"));
    EXPECT_EQ(view.acceptCaption, QStringLiteral("&New"));
    EXPECT_FALSE(view.accept);
    EXPECT_TRUE(view.editable);
    EXPECT_TRUE(view.focused);
    EXPECT_EQ(view.panel, QStringLiteral("42"));
    EXPECT_EQ(view.resultLabel, QStringLiteral("Current Result:"));
}

// The CR and LF together collapse to a single blank: "1\r\n+2" becomes "1 +2" in both the text and
// the tip.
TEST_F(FormAddTest, control_characters_in_the_formula_become_one_blank) {
    logic.show(kFormAddUpdate, QStringLiteral("f"), QStringLiteral("1\r\n+2"), QString());
    EXPECT_EQ(view.formula, QStringLiteral("1 +2"));
    EXPECT_EQ(view.formulaTip, QStringLiteral("1 +2"));
    EXPECT_FALSE(view.editable);  // an update keeps its name
}

// A mode and a typed name, with the message the panel must show, or "" when the name is usable.
struct NameCase {
    const char* label;
    int mode;
    const char* name;
    const char* panel;  // "" when the name is usable
};

void PrintTo(const NameCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class FormAddNames : public FormAddTest, public ::testing::WithParamInterface<NameCase> {};

// validate() judges the typed name. Accept turns on exactly when there is no message. The panel
// shows the message, or else the live result "42".
TEST_P(FormAddNames, only_a_usable_name_enables_accept) {
    const NameCase& c = GetParam();
    logic.show(c.mode, QString(), QStringLiteral("6*7"), QString());
    view.name = QString::fromLatin1(c.name);
    logic.validate();
    const QString panel = QString::fromLatin1(c.panel);
    EXPECT_EQ(view.accept, panel.isEmpty());
    EXPECT_EQ(view.panel, panel.isEmpty() ? QStringLiteral("42") : panel);
}

// Names are trimmed before they are checked: blanks only count as zero length, and " taken "
// matches the name in use. New, copy and rename refuse a taken name. Update accepts it because it
// keeps its own record's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormAddNames,
    ::testing::Values(NameCase{"empty", kFormAddNew, "", "User-defined formula name cannot be zero length"},
                      NameCase{"blanks_only", kFormAddCopy, "   ", "User-defined formula name cannot be zero length"},
                      NameCase{"invalid", kFormAddNew, "1x", "#N/I (name invalid)"},
                      NameCase{"taken_for_new", kFormAddNew, " taken ", "#N/U (name in use)"},
                      NameCase{"taken_for_copy", kFormAddCopy, "taken", "#N/U (name in use)"},
                      NameCase{"taken_for_rename", kFormAddRename, "taken", "#N/U (name in use)"},
                      NameCase{"taken_is_fine_for_update", kFormAddUpdate, "taken", ""},
                      NameCase{"free", kFormAddNew, "fresh", ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// Name and formula are trimmed, so " n " and " 6*7 " reach the engine as "new n 6*7". The stored
// display options are state.defDisplayOptions {9, 2, 5}, not the dialog's, and a successful accept
// closes once.
TEST_F(FormAddTest, saving_stores_the_editors_current_display_options) {
    state.defDisplayOptions = DisplayOptions{9, 2, 5};
    logic.show(kFormAddNew, QString(), QStringLiteral(" 6*7 "), QString());
    view.name = QStringLiteral(" n ");
    logic.validate();
    logic.accept();
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("new n 6*7")});
    EXPECT_EQ(engine.lastOptions, (DisplayOptions{9, 2, 5}));
    EXPECT_EQ(closed, 1);
}

// A rename is two engine calls, the rename and then an update under the new name. When the rename
// is refused, no update follows, save answers false, the dialog stays open (closed is still 1 from
// before) and the panel shows the reason.
TEST_F(FormAddTest, rename_renames_then_updates_and_a_refused_rename_keeps_the_dialog) {
    logic.show(kFormAddRename, QStringLiteral("old"), QStringLiteral("1"), QString());
    view.name = QStringLiteral("new");
    EXPECT_TRUE(logic.save());
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("rename old new"), QStringLiteral("update new 1")}));
    EXPECT_EQ(closed, 1);
    // Cleared so that the second half compares only its own calls.
    engine.calls.clear();
    engine.renameError = QStringLiteral("#N/U (name in use)");
    logic.show(kFormAddRename, QStringLiteral("old"), QStringLiteral("1"), QString());
    view.name = QStringLiteral("other");
    EXPECT_FALSE(logic.save());
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("rename old other")});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(view.panel, QStringLiteral("#N/U (name in use)"));
}

// One mode and the engine call it must attempt when the engine refuses.
struct RefusedCase {
    const char* label;
    int mode;
    const char* call;  // the record call the engine refused
};

void PrintTo(const RefusedCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class FormAddRefused : public FormAddTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused save keeps the dialog open and keeps the formula as typed. The engine's reason goes to
// both the dialog panel and the feedback panel. Once the error clears and the formula is
// corrected, the same dialog saves and closes.
TEST_P(FormAddRefused, keeps_the_dialog_and_what_was_typed_with_the_reason) {
    const RefusedCase& c = GetParam();
    logic.show(c.mode, QStringLiteral("f"), QStringLiteral("1"), QString());
    view.name = QStringLiteral("g");
    view.formula = QStringLiteral("2*(3");
    engine.error = QStringLiteral("#S/E (syntax error)");
    EXPECT_FALSE(logic.save());
    // Checked with contains, so any other call the mode makes may come before or after the refused
    // one.
    EXPECT_TRUE(engine.calls.contains(QString::fromLatin1(c.call)));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(view.formula, QStringLiteral("2*(3"));
    EXPECT_EQ(view.panel, QStringLiteral("#S/E (syntax error)"));
    EXPECT_EQ(feedback.last(), QStringLiteral("#S/E (syntax error)"));
    // Corrected, the same dialog stores it and closes.
    engine.error.clear();
    view.formula = QStringLiteral("2*(3)");
    EXPECT_TRUE(logic.save());
    EXPECT_EQ(closed, 1);
}

// A copy stores through "new", the same as a new record. An update stores through "update" under
// the name given.
INSTANTIATE_TEST_SUITE_P(Cases, FormAddRefused,
                         ::testing::Values(RefusedCase{"new", kFormAddNew, "new g 2*(3"},
                                           RefusedCase{"copy", kFormAddCopy, "new g 2*(3"},
                                           RefusedCase{"update", kFormAddUpdate, "update g 2*(3"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.label);
                         });

// When the update after a rename fails, the logic remembers the rename was done. The next save
// only updates "new".
TEST_F(FormAddTest, a_rename_whose_update_was_refused_only_updates_on_the_next_try) {
    logic.show(kFormAddRename, QStringLiteral("old"), QStringLiteral("1"), QString());
    view.name = QStringLiteral("new");
    view.formula = QStringLiteral("2*(3");
    engine.updateError = QStringLiteral("#S/E (syntax error)");
    EXPECT_FALSE(logic.save());
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("rename old new"), QStringLiteral("update new 2*(3")}));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(view.panel, QStringLiteral("#S/E (syntax error)"));
    // The record is called "new" by now: renaming "old" again would fail.
    engine.calls.clear();
    engine.updateError.clear();
    view.formula = QStringLiteral("2*(3)");
    EXPECT_TRUE(logic.save());
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("update new 2*(3)")});
    EXPECT_EQ(closed, 1);
}

// After a save, the list selects the stored record. Rows are keyed "K_" plus the name, so "K_b"
// means record b.
TEST_F(FormAddTest, a_stored_record_is_selected_in_the_list) {
    bridge.formulaChanged(QStringLiteral("a"), 1);
    bridge.formulaChanged(QStringLiteral("b"), 1);
    logic.show(kFormAddUpdate, QStringLiteral("b"), QStringLiteral("1"), QString());
    EXPECT_TRUE(logic.save());
    EXPECT_EQ(list.selectedKey(), QStringLiteral("K_b"));
}

// accept() checks the button: show() leaves it off, so no engine call is made and nothing closes.
TEST_F(FormAddTest, accept_does_nothing_while_the_button_is_off) {
    logic.show(kFormAddNew, QString(), QStringLiteral("1"), QString());
    logic.accept();
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_EQ(closed, 0);
}

// ---- The dialog in the running program

class FormAddWindowTest : public qxtest::StartedProgram {};

// A copy opened from the list starts with the source's name and formula. Its accept stays off,
// because that name is already taken. Typing "copy1" turns it on at once. Return in the formula
// field saves and closes, and the list then selects the copy. A rename opened on the selected copy
// closes on Escape without storing. No message box appears throughout.
TEST_F(FormAddWindowTest, opens_from_the_list_edits_and_closes_with_the_keys) {
    start();
    CollectionArea& area = program->collectionArea();
    ASSERT_TRUE(area.bridge().formulaNewRecord(QStringLiteral("base"), QStringLiteral("6*7"), QStringLiteral("d"),
                                               DisplayOptions{}));
    area.bridge().formListSelectByName(QStringLiteral("base"));
    area.bridge().formListEditSelected(kFormAddCopy);
    FormAddWindow* dialog = area.formAddWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quandrelix Copy user-defined formula"));
    EXPECT_TRUE(dialog->isStayOnTop());
    // The dialog's parts are found by object name, so renaming a widget breaks these lookups.
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    auto* formula = dialog->findChild<QLineEdit*>(QStringLiteral("tbAddFormFormula"));
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("cbFormulaName"));
    EXPECT_EQ(name->currentText(), QStringLiteral("base"));
    EXPECT_EQ(formula->text(), QStringLiteral("6*7"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblAddFormResult"))->text(), QStringLiteral("Current Result:"));
    EXPECT_FALSE(accept->isEnabled());
    // The copy needs a name of its own.
    name->setEditText(QStringLiteral("copy1"));
    EXPECT_TRUE(accept->isEnabled());
    formula->setFocus();
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_EQ(area.formAddWindow(), nullptr);
    EXPECT_EQ(area.bridge().formulaNames().size(), 2);
    EXPECT_EQ(area.bridge().formListSelectedName(), QStringLiteral("copy1"));
    // Escape closes a new dialog without saving.
    area.bridge().formListEditSelected(kFormAddRename);
    ASSERT_NE(area.formAddWindow(), nullptr);
    QTest::keyClick(area.formAddWindow()->findChild<QLineEdit*>(QStringLiteral("tbUDFDescription")), Qt::Key_Escape);
    EXPECT_EQ(area.formAddWindow(), nullptr);
    EXPECT_EQ(area.bridge().formulaNames().size(), 2);
    EXPECT_TRUE(fakes.messages.shown.empty());
    program->appExit();
}

TEST_F(FormAddWindowTest, a_long_stored_name_leaves_the_dialog_narrower_than_the_screen) {
    start();
    CollectionArea& area = program->collectionArea();
    // A 1000-character name becomes part of the name list of the next dialog.
    ASSERT_TRUE(area.bridge().formulaNewRecord(QString(1000, u'n'), QStringLiteral("1"), QString(), DisplayOptions{}));
    area.bridge().formulaNewRecord(QStringLiteral("short"), QStringLiteral("2"), QString(), DisplayOptions{});
    area.showFormAdd(kFormAddNew, QString(), QString(), QString(), QPoint());
    FormAddWindow* dialog = area.formAddWindow();
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    // The long name is really in the box, so the width checks below cover it.
    ASSERT_GE(name->findText(QString(1000, u'n')), 0);
    // The test's screen is 1600 pixels wide.
    EXPECT_LT(dialog->sizeHint().width(), 1600);
    // The name box's hint stays under half the screen, so one long entry cannot stretch the
    // dialog.
    EXPECT_LT(name->sizeHint().width(), 800);
    program->appExit();
}

// What the user types is the name: the box completes nothing inline.
struct TypedName {
    const char* label;
    int mode;
    const char* typed;
    const char* stored;  // the records afterwards, by name
};

// All four fields are printed, so a failure shows the mode and both texts.
void PrintTo(const TypedName& c, std::ostream* os) { qxtest::printFields(os, c.label, c.mode, c.typed, c.stored); }

class FormAddTypedName : public qxtest::StartedProgram, public ::testing::WithParamInterface<TypedName> {};

// Two stored names, one of which begins with what is typed. In each mode the box must keep exactly
// the typed text through typing, Return and accept. The sorted record names afterwards show what
// was stored and, for a rename, what left.
TEST_P(FormAddTypedName, is_the_name_saved) {
    start();
    CollectionArea& area = program->collectionArea();
    for (const char* name : {"tau", "twosin2"})
        ASSERT_TRUE(area.bridge().formulaNewRecord(QString::fromLatin1(name), QStringLiteral("1+1"), QString(),
                                                   DisplayOptions{}));
    const TypedName& c = GetParam();
    // A rename opens on "twosin2", and a new record opens with no name.
    area.showFormAdd(c.mode, c.mode == kFormAddRename ? QStringLiteral("twosin2") : QString(), QStringLiteral("1+1"),
                     QString(), QPoint());
    FormAddWindow* dialog = area.formAddWindow();
    ASSERT_NE(dialog, nullptr);
    // Focused as the user has it: the box completes only with the focus.
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    name->setFocus();
    ASSERT_TRUE(name->lineEdit()->hasFocus());
    // Selecting all first means the keys replace the prefilled name instead of adding to it.
    name->lineEdit()->selectAll();
    QTest::keyClicks(name->lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(name->currentText().toStdString(), c.typed);
    // Inline completion would leave its added tail selected. No selection means nothing was
    // appended.
    EXPECT_FALSE(name->lineEdit()->hasSelectedText());
    QTest::keyClick(name->lineEdit(), Qt::Key_Return);  // on to the description
    EXPECT_EQ(name->currentText().toStdString(), c.typed);
    auto* accept = dialog->findChild<QPushButton*>(QStringLiteral("cbFormulaName"));
    ASSERT_TRUE(accept->isEnabled());
    accept->click();
    EXPECT_EQ(area.formAddWindow(), nullptr);
    QStringList names = area.bridge().formulaNames();
    names.sort();
    EXPECT_EQ(names.join(u' ').toStdString(), c.stored);
    program->appExit();
}

// "ta" is a prefix of "tau" yet is stored as its own record. Renaming "twosin2" to "TWOSIN", a
// prefix in other case, removes twosin2. The case-sensitive sort puts "TWOSIN" before "tau".
INSTANTIATE_TEST_SUITE_P(
    Names, FormAddTypedName,
    ::testing::Values(TypedName{"new_prefix_of_a_stored_name", kFormAddNew, "ta", "ta tau twosin2"},
                      TypedName{"rename_to_a_prefix_in_other_case", kFormAddRename, "TWOSIN", "TWOSIN tau"}),
    [](const auto& info) { return std::string(info.param.label); });

// The panel shows the engine's whole message, wrapped to its width, and
// carries it as its tool tip.
struct PanelMessage {
    const char* label;
    const char* typed;
    const char* message;
};

void PrintTo(const PanelMessage& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class FormAddPanelMessage : public qxtest::StartedProgram, public ::testing::WithParamInterface<PanelMessage> {};

// The dialog is shown so it has a real layout. The panel's text property and its tool tip must
// both equal the whole message. A word-wrapped measure at the panel's width must fit inside its
// contents rectangle in width and height.
TEST_P(FormAddPanelMessage, shows_whole) {
    start();
    CollectionArea& area = program->collectionArea();
    area.showFormAdd(kFormAddNew, QStringLiteral("ok"), QStringLiteral("1+1"), QString(), QPoint());
    FormAddWindow* dialog = area.formAddWindow();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxAddFormulaName"));
    // Setting the edit text triggers validation of the name, which puts its message in the panel.
    name->setEditText(QString::fromLatin1(GetParam().typed));
    QTest::qWait(20);  // the layout settles
    auto* panel = dialog->findChild<QWidget*>(QStringLiteral("frmAddPanel"));
    ASSERT_NE(panel, nullptr);
    const QString message = QString::fromLatin1(GetParam().message);
    EXPECT_EQ(panel->property("text").toString().toStdString(), GetParam().message);
    EXPECT_EQ(panel->toolTip().toStdString(), GetParam().message);
    // Room for every word of it, on as many lines as it takes.
    const QRect room = panel->contentsRect();
    // The very tall rectangle leaves the height unbounded, so TextWordWrap breaks only at the
    // width. The height returned is what every line of the message needs.
    const QRect needed = QFontMetrics(panel->font()).boundingRect(QRect(0, 0, room.width(), 100000),
                                                                  Qt::TextWordWrap, message);
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_LE(dialog->frameGeometry().width(), 1600);
    program->appExit();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FormAddPanelMessage,
    ::testing::Values(PanelMessage{"empty_name", "", "User-defined formula name cannot be zero length"},
                      PanelMessage{"name_starting_with_a_digit", "1x", "Name must start with an alpha or _ character"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
