// The two edit modes, saving and writing back stored formulas, and Enter
// replacing the equation by its value.

#include "editor/edit_modes.h"

#include "app_test_support.h"
#include "fake_editor_engine.h"
#include "fake_road.h"
#include "fake_equation_box.h"

#include "shell/engine_binding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "printed_cases.h"

namespace {

using namespace qx;

// One Enter case: format and angleUnit are the display options, result is the shown text, decimal
// is what the callback returns when asked for the decimal value, and equation is the expected new
// equation, where empty means the equation is kept.
struct ReplaceCase {
    const char* label;
    int format;
    int angleUnit;
    const char* result;
    const char* decimal;
    const char* equation;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ReplacementEquation : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacementEquation, reads_the_shown_result_back) {
    const ReplaceCase& c = GetParam();
    bool asked = false;
    // The callback records that it was asked and hands back the row's decimal text.
    const QString eq = replacementEquation(c.format, c.angleUnit, QString::fromLatin1(c.result), [&] {
        asked = true;
        return QString::fromLatin1(c.decimal);
    });
    EXPECT_EQ(eq, QString::fromLatin1(c.equation));
    // Formats 1, 6, 7 and 10 (fraction, currency, number, words) cannot be read back from their
    // shown text, so the decimal value must be asked for exactly in these formats.
    const bool needsDecimal = c.format == 1 || c.format == 6 || c.format == 7 || c.format == 10;
    // Empty results and results starting with '#' are not checked for the ask; a result led by a
    // blank, such as " #Overflow" in format 0, is checked and must not ask.
    if (*c.result && *c.result != '#') {
        EXPECT_EQ(asked, needsDecimal);
    }
}

// Decimal and scientific text pass through unchanged, octal, hex, binary and Roman text is wrapped
// in its call, and DMS text is wrapped by angle unit: 0 gives SexaToRad, 1 gives SexaToDeg, 2
// gives DegToGrad around SexaToDeg. Errors, empty text and decimal values that are errors, even
// blank-led, give an empty equation.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReplacementEquation,
    ::testing::Values(
        ReplaceCase{"Decimal", 0, 0, "3.5", "", "3.5"},
        ReplaceCase{"Scientific", 5, 0, "3.5E+02", "", "3.5E+02"},
        ReplaceCase{"Fraction_takes_decimal_value", 1, 0, "3 1/2", "3.5", "3.5"},
        ReplaceCase{"Currency", 6, 0, "$1,234.50", "1234.5", "1234.5"},
        ReplaceCase{"Number", 7, 0, "1,234", "1234", "1234"},
        ReplaceCase{"Words", 10, 0, "fourteen", "14", "14"},
        ReplaceCase{"Octal", 2, 0, "17", "", "Oct ( 17 )"},
        ReplaceCase{"Hex", 3, 0, "FF", "", "Hex ( FF )"},
        ReplaceCase{"Binary", 4, 0, "101", "", "Bin ( 101 )"},
        // The DMS text is degrees; the angle unit reads it back.
        ReplaceCase{"DMS_in_Rad", 8, 0, "10:30:00", "", "SexaToRad ( 10:30:00 )"},
        ReplaceCase{"DMS_in_Deg", 8, 1, "10:30:00", "", "SexaToDeg ( 10:30:00 )"},
        ReplaceCase{"DMS_in_Grad", 8, 2, "10:30:00", "", "DegToGrad ( SexaToDeg ( 10:30:00 ) )"},
        ReplaceCase{"Roman", 9, 0, "XIV", "", "Roman ( XIV )"},
        ReplaceCase{"error_never_taken", 0, 0, "#Division by zero", "", ""},
        ReplaceCase{"blank_led_error_never_taken", 0, 0, " #Overflow", "", ""},
        ReplaceCase{"empty_never_taken", 9, 0, "", "", ""},
        ReplaceCase{"failed_decimal_value_keeps_equation", 1, 0, "1/3", "#Overflow", ""},
        ReplaceCase{"blank_led_failed_decimal_value_keeps_equation", 7, 0, "1,000", " #Overflow", ""}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.label); });

// Enter on a DMS result, through the real engine: the new equation has the
// old one's value in every angle unit, to the shown text's precision.
class DmsRoundTrip : public ::testing::TestWithParam<int> {
protected:
    // Static because the callback handed to FunctionStartTest is a lambda without captures, which
    // cannot reach the fixture's own members.
    static QString shown;
    app::EngineBinding binding{qxtest::builtEngineFolder()};
    QString dmsText(const QString& equation, int unit) {
        // Cleared first, so a run that never calls back returns empty text, which the test asserts
        // against.
        shown.clear();
        binding.FunctionStartTest([](const char* text, int32_t) { shown = QString::fromLatin1(text); },
                                  equation, QString(), 4, unit, 8);
        return shown;
    }
};
QString DmsRoundTrip::shown;

TEST_P(DmsRoundTrip, enter_keeps_the_value) {
    const int unit = GetParam();
    const QString equation = QStringLiteral("160");
    const QString dms = dmsText(equation, unit);
    ASSERT_FALSE(dms.isEmpty());
    ASSERT_FALSE(dms.startsWith(u'#')) << dms.toStdString();
    // Format 8 never asks for the decimal value, so the callback just returns empty text.
    const QString replaced = replacementEquation(8, unit, dms, [] { return QString(); });
    const double before = binding.EquationProcess(equation, unit);
    const double after = binding.EquationProcess(replaced, unit);
    // Converts each unit to degrees (radian 180/π, degree 1, grad 0.9), so the tolerance of
    // 1/432000 degree, that is 1/120 of an arc second, is the same in every unit.
    const double degreesPerUnit[] = {180.0 / M_PI, 1.0, 0.9};
    EXPECT_NEAR(after * degreesPerUnit[unit], before * degreesPerUnit[unit], 1.0 / 432000)
        << replaced.toStdString();
}

// Parameters 0, 1 and 2 are named as trigUnitsName names them.
INSTANTIATE_TEST_SUITE_P(AngleUnits, DmsRoundTrip, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "Rad" : info.param == 1 ? "Deg" : "Grad");
});

// Unit 3 has no name. A name with brackets is kind 2, a bare name kind 1. Each caption is the
// program name, the window's own name if any, then the mode text.
TEST(EditModeTexts, names_and_kinds) {
    EXPECT_EQ(trigUnitsName(0), QStringLiteral("Rad"));
    EXPECT_EQ(trigUnitsName(1), QStringLiteral("Deg"));
    EXPECT_EQ(trigUnitsName(2), QStringLiteral("Grad"));
    EXPECT_EQ(trigUnitsName(3), QString());
    EXPECT_EQ(formulaKindFromName(QStringLiteral("area(r)")), 2);
    EXPECT_EQ(formulaKindFromName(QStringLiteral("rate")), 1);
    const EditCaptions c = editCaptions(QStringLiteral("Equation edit"));
    EXPECT_EQ(c.editor, QStringLiteral("Quandrelix Equation edit"));
    EXPECT_EQ(c.miniBar, QStringLiteral("Quandrelix MiniBar Equation edit"));
    EXPECT_EQ(c.bigMac, QStringLiteral("Quandrelix BigMac Equation edit"));
}

// Keeps the last value each setter received and counts calls to bringEditorsToFront, so tests read
// what the modes pushed to the view.
struct RecordingView : IEditModeView {
    EditCaptions captions;
    SaveButtonState save;
    QString cancelTip;
    bool storedControls = false;
    UsedByState usedBy;
    int broughtToFront = 0;
    void setEditCaptions(const EditCaptions& c) override { captions = c; }
    void setSaveButton(const SaveButtonState& s) override { save = s; }
    void setCancelTip(const QString& t) override { cancelTip = t; }
    void setStoredFormulaControls(bool v) override { storedControls = v; }
    void setUsedBy(const UsedByState& s) override { usedBy = s; }
    void bringEditorsToFront() override { ++broughtToFront; }
};

// Attaches the editor and large-print boxes to the road and stores the record "rate" (formula
// 5/100, options {6, 1, 5}, used by two formulas). The evaluator answers for its formula and for
// the Roman call. The default options {4, 0, 0} differ from the record's, so a test can tell whose
// options were applied.
class EditModeTest : public ::testing::Test, protected qxtest::RoadOverFakes {
protected:
    void SetUp() override {
        road.attach(EditorView::Editor, &editor, &result);
        road.attach(EditorView::BigMac, &big, &bigResult);
        modes.setView(&view);
        auto& r = engine.records[QStringLiteral("rate")];
        r.formula = QStringLiteral("5/100");
        r.description = QStringLiteral("yearly rate");
        r.options = DisplayOptions{6, 1, 5};
        r.usedBy = {QStringLiteral("interest"), QStringLiteral("total")};
        // Records written by the modes, the list's selection and the goto stack all go through the
        // collection below.
        modes.peers().formulas = &collection;
        evaluator.answers[QStringLiteral("5/100")] = {QStringLiteral("0.05"), 0};
        evaluator.answers[QStringLiteral("Roman ( XIV )")] = {QStringLiteral("14"), 0};
        state.defDisplayOptions = DisplayOptions{4, 0, 0};
    }
    // The arguments of one updateRecord call.
    struct Write {
        QString name, formula, description;
        DisplayOptions options;
    };

    qxtest::FakeEditorEngine engine;
    // engine is declared, and so constructed, before modes, which is given it here.
    EditModes modes{state, road, engine};
    RecordingView view;
    qxtest::FakeEquationBox editor, big;
    qxtest::FakeResultBox result, bigResult;
    // The collection's side: the records written, the list's selection, the
    // goto stack and the add dialog's formula.
    struct Collection : IStoredFormulas {
        std::vector<Write> writes;
        QString selected, offered;
        int gotoStack = 0;  // the count the goto buttons see
        std::vector<QString> stack;
        void updateRecord(const QString& name, const QString& formula, const QString& description,
                          const DisplayOptions& o) override {
            writes.push_back({name, formula, description, o});
        }
        QString selectedName() const override { return selected; }
        int gotoStackCount() const override { return gotoStack; }
        void clearGotoStack() override { gotoStack = 0; }
        void gotoStackPush(const QString& name) override { stack.push_back(name); }
        // An empty stack yields an empty name; the goto test expects the open formula to stay open
        // then.
        QString gotoStackPop() override {
            if (stack.empty()) return QString();
            QString name = stack.back();
            stack.pop_back();
            return name;
        }
        void showAddNew(const QString& formula) override { offered = formula; }
        void showAddBlank() override {}
    } collection;
    // Short names for the collection's fields used by the tests.
    std::vector<Write>& writes = collection.writes;
    int& gotoStack = collection.gotoStack;
};

// gotoStack 1 enables the Previous button. Mode 0 is stored-formula editing. The caret ends at 5,
// the length of "5/100", and the result shows the evaluator's 0.05. The record's options become
// the defaults, and busyCount returns to 0 once opening ends.
TEST_F(EditModeTest, opening_a_stored_variable_takes_its_formula_and_options) {
    gotoStack = 1;
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    EXPECT_EQ(state.editMode, 0);
    EXPECT_EQ(editor.text(), QStringLiteral("5/100"));
    EXPECT_EQ(editor.selStart(), 5);
    EXPECT_EQ(result.shown, QStringLiteral("0.05"));
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{6, 1, 5}));
    EXPECT_EQ(modes.editUdfOptions(), (DisplayOptions{6, 1, 5}));
    EXPECT_EQ(modes.editUdfKind(), 1);
    EXPECT_EQ(view.captions.editor, QStringLiteral("Quandrelix UDF update: rate"));
    EXPECT_EQ(view.cancelTip, QStringLiteral("Cancel UDF update: rate"));
    EXPECT_EQ(view.save.caption, QStringLiteral("&Update"));
    EXPECT_EQ(view.save.menuCaption, QStringLiteral("&Update formula"));
    EXPECT_TRUE(view.save.emphasised);
    EXPECT_TRUE(view.storedControls);
    EXPECT_EQ(view.usedBy.label, QStringLiteral("Used by (2):"));
    EXPECT_EQ(view.usedBy.names, (QStringList{QStringLiteral("interest"), QStringLiteral("total")}));
    EXPECT_TRUE(view.usedBy.comboVisible && view.usedBy.gotoEnabled && view.usedBy.previousEnabled);
    EXPECT_EQ(view.broughtToFront, 1);
    EXPECT_EQ(state.busyCount, 0);
}

// An unknown bracketed name opens an empty box of kind 2, leaves the defaults as they were, and
// with no users hides the list and disables both goto buttons.
TEST_F(EditModeTest, an_unknown_name_opens_empty_and_keeps_the_options) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("nothing(x)"));
    EXPECT_EQ(editor.text(), QString());
    EXPECT_EQ(modes.editUdfKind(), 2);
    EXPECT_EQ(state.defDisplayOptions, (DisplayOptions{4, 0, 0}));
    EXPECT_EQ(view.usedBy.label, QStringLiteral("Used by (0):"));
    EXPECT_FALSE(view.usedBy.comboVisible || view.usedBy.gotoEnabled || view.usedBy.previousEnabled);
}

// Equation mode, 1, drops the stored name and kind and restores the plain captions, and leaving
// stored-formula mode this way writes nothing back.
TEST_F(EditModeTest, equation_mode_clears_the_stored_formula) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    modes.setEditMode(kEditEquation, QStringLiteral("1+1"));
    EXPECT_EQ(state.editMode, 1);
    EXPECT_EQ(modes.editUdfName(), QString());
    EXPECT_EQ(modes.editUdfKind(), 0);
    EXPECT_EQ(editor.text(), QStringLiteral("1+1"));
    EXPECT_EQ(view.captions.editor, QStringLiteral("Quandrelix Equation edit"));
    EXPECT_EQ(view.save.caption, QStringLiteral("Save"));
    EXPECT_EQ(view.save.tip, QStringLiteral("Equation save as a user-defined formula (UDF)"));
    EXPECT_EQ(view.save.menuCaption, QStringLiteral("&Equation save.."));
    EXPECT_FALSE(view.save.emphasised);
    EXPECT_FALSE(view.storedControls);
    EXPECT_TRUE(writes.empty());
}

// Cancelling writes the record's original formula and description back, yet keepText leaves the
// edited 6/100 in the box.
TEST_F(EditModeTest, cancel_keeping_the_text_restores_the_record) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    road.writeEquationBox(editor, QStringLiteral("6/100"), 5, 0);
    modes.cancelFormulaEdit(true);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, QStringLiteral("rate"));
    EXPECT_EQ(writes[0].formula, QStringLiteral("5/100"));
    EXPECT_EQ(writes[0].description, QStringLiteral("yearly rate"));
    EXPECT_EQ(editor.text(), QStringLiteral("6/100"));
    EXPECT_EQ(state.editMode, 1);
}

// The record is written back with the options it was opened with, not those chosen while it was
// open.
TEST_F(EditModeTest, cancel_puts_back_the_records_own_display_options) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));  // opens with {6, 1, 5}
    state.defDisplayOptions.displayFormat = 3;                        // Hex chosen while editing
    modes.cancelFormulaEdit(true);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].formula, QStringLiteral("5/100"));
    EXPECT_EQ(writes[0].options, (DisplayOptions{6, 1, 5}));
}

TEST_F(EditModeTest, cancel_without_keeping_empties_the_equation) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    modes.cancelFormulaEdit(false);
    EXPECT_EQ(editor.text(), QString());
}

// With no stored formula open there is no record to restore.
TEST_F(EditModeTest, cancel_with_nothing_open_writes_no_record) {
    modes.cancelFormulaEdit(true);
    EXPECT_TRUE(writes.empty());
}

// In stored-formula mode Save writes the box's text with the record's options, then returns to
// equation mode keeping the text.
TEST_F(EditModeTest, update_writes_the_edited_text_and_returns_to_equations) {
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    road.writeEquationBox(editor, QStringLiteral("6/100"), 5, 0);
    modes.equationSaveAs(editor);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].formula, QStringLiteral("6/100"));
    EXPECT_EQ(writes[0].options, (DisplayOptions{6, 1, 5}));
    EXPECT_EQ(state.editMode, 1);
    EXPECT_EQ(editor.text(), QStringLiteral("6/100"));
}

// In equation mode Save offers the text to the add dialog and remembers the box it came from;
// while state.loading is set it offers nothing.
TEST_F(EditModeTest, save_in_equation_mode_opens_the_add_dialog_with_the_text) {
    QString& offered = collection.offered;
    road.writeEquationBox(editor, QStringLiteral("2*pi"), 4, 0);
    modes.equationSaveAs(editor);
    EXPECT_EQ(offered, QStringLiteral("2*pi"));
    EXPECT_EQ(modes.saveAsBox(), &editor);
    offered.clear();
    state.loading = true;
    modes.equationSaveAs(editor);
    EXPECT_EQ(offered, QString()) << "nothing during start-up";
}

// Opening total while rate is open writes rate back once and clears the goto stack from 3 to 0.
// With auto-update on, opening another formula writes nothing, so the count stays 1.
TEST_F(EditModeTest, opening_another_formula_cancels_unless_auto_update) {
    engine.records[QStringLiteral("total")].formula = QStringLiteral("rate*2");
    QString& selected = collection.selected;
    selected = QStringLiteral("rate");
    modes.editFormulaFromList();
    gotoStack = 3;
    selected = QStringLiteral("total");
    modes.editFormulaFromList();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, QStringLiteral("rate"));
    EXPECT_EQ(gotoStack, 0);
    EXPECT_EQ(editor.text(), QStringLiteral("rate*2"));

    state.autoUpdateUdf = true;
    selected = QStringLiteral("rate");
    modes.editFormulaFromList();
    EXPECT_EQ(writes.size(), 1u);
}

// With auto-update on, switching it on writes the current text 7/100. Switching it off writes back
// the original 5/100 with {6, 1, 5}, although the defaults were changed to {2, 0, 0} meanwhile.
TEST_F(EditModeTest, switching_auto_update_off_puts_the_record_back) {
    state.autoUpdateUdf = true;
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    EXPECT_TRUE(modes.autoUpdateUdfActive());
    state.defDisplayOptions = DisplayOptions{2, 0, 0};
    road.writeEquationBox(editor, QStringLiteral("7/100"), 5, 0);
    modes.autoUpdateSwitched(true);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].formula, QStringLiteral("7/100"));
    modes.autoUpdateSwitched(false);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[1].formula, QStringLiteral("5/100"));
    EXPECT_EQ(writes[1].options, (DisplayOptions{6, 1, 5}));
    modes.setEditMode(kEditEquation, QString());
    EXPECT_FALSE(modes.autoUpdateUdfActive());
}

// Format 9 turns the shown "XIV" into the Roman call, and the result box then shows the
// evaluator's answer for that call, 14.
TEST_F(EditModeTest, enter_with_roman_result_gives_the_roman_call) {
    state.defDisplayOptions.displayFormat = 9;
    road.writeEquationBox(editor, QStringLiteral("7*2"), 3, 0);
    result.shown = QStringLiteral("XIV");
    modes.replaceByResult(editor);
    EXPECT_EQ(editor.text(), QStringLiteral("Roman ( XIV )"));
    EXPECT_EQ(result.shown, QStringLiteral("14"));
}

// The evaluator's answer " 3.5 " reaches the box as "3.5", without the blanks.
TEST_F(EditModeTest, enter_with_fraction_takes_the_decimal_value) {
    state.defDisplayOptions.displayFormat = 1;
    evaluator.answers[QStringLiteral("7/2")] = {QStringLiteral(" 3.5 "), 0};
    road.writeEquationBox(editor, QStringLiteral("7/2"), 3, 0);
    result.shown = QStringLiteral("3 1/2");
    modes.replaceByResult(editor);
    EXPECT_EQ(editor.text(), QStringLiteral("3.5"));
}

// Enter from the large-print box leaves the equation alone, and so does a result that is an error.
TEST_F(EditModeTest, enter_in_the_large_print_view_or_on_an_error_changes_nothing) {
    road.writeEquationBox(editor, QStringLiteral("1/0"), 3, 0);
    result.shown = QStringLiteral("5");
    modes.replaceByResult(big);
    EXPECT_EQ(editor.text(), QStringLiteral("1/0"));
    result.shown = QStringLiteral("#Division by zero");
    modes.replaceByResult(editor);
    EXPECT_EQ(editor.text(), QStringLiteral("1/0"));
}

}  // namespace

namespace {

using namespace qx;

// Going to an attached formula pushes the open one's name; Previous pops it and reopens it, and a
// further Previous on the empty stack stays on rate.
TEST_F(EditModeTest, goto_attached_remembers_the_way_back) {
    engine.records[QStringLiteral("interest")].formula = QStringLiteral("rate*1000");
    const std::vector<QString>& stack = collection.stack;
    modes.setEditMode(kEditStoredFormula, QStringLiteral("rate"));
    modes.gotoAttached(QStringLiteral("interest"));
    EXPECT_EQ(editor.text(), QStringLiteral("rate*1000"));
    EXPECT_EQ(stack, (std::vector<QString>{QStringLiteral("rate")}));
    modes.gotoPreviousAttached();
    EXPECT_EQ(modes.editUdfName(), QStringLiteral("rate"));
    EXPECT_EQ(editor.text(), QStringLiteral("5/100"));
    modes.gotoPreviousAttached();  // nothing left: stays
    EXPECT_EQ(modes.editUdfName(), QStringLiteral("rate"));
}

}  // namespace
