// The equation editor window, headless: its controls against the texts they
// must carry, typing and clicking through real widgets into the editor logic,
// with an engine that answers from a script.

#include "editor/equation_editor_window.h"

#include "app_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace qx;

// Records every request with its options, then answers synchronously from the map; texts that
// isBlankEquation accepts, and texts with no scripted answer, get no callback.
struct ScriptedEngine : IEvaluator {
    // One entry per request in order; tests count these to see how many evaluations ran and read
    // the options of the latest.
    std::vector<std::pair<QString, DisplayOptions>> calls;
    // Equation text mapped to the shown result and its status.
    std::map<QString, std::pair<QString, int>> answers;
    void startTest(const QString& text, const QString*, const DisplayOptions& options,
                   const ResultFn& onResult) override {
        calls.emplace_back(text, options);
        // The return comes after the request is recorded, so blank requests still count in calls.
        if (isBlankEquation(text)) return;
        auto it = answers.find(text);
        if (it != answers.end()) onResult(it->second.first, it->second.second);
    }
};

struct Notes : INotifier {
    std::vector<QString> texts;
    // Only the message text is kept; the title is ignored.
    void information(const QString&, const QString& text) override { texts.push_back(text); }
};

// Distinct, easily recognised colours per element.
struct Colors : IResultColors {
    // Element 2 gives fore 0x20, and the tests expect it as QColor(0x20, 0, 0), so the low byte of
    // fore lands in red; bold is set for element 5 alone.
    ResultStyle element(int index) const override {
        ResultStyle s;
        s.fore = static_cast<uint32_t>(0x000010 * index);           // red grows
        s.back = 0x00F0F0F0u - static_cast<uint32_t>(index);
        s.bold = index == 5;
        return s;
    }
};

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The window runs over the real state and road with default context and links, so only the
        // engine, notes and colours are scripted.
        window = std::make_unique<EquationEditorWindow>(FormContext{}, state, road, EditorWindowLinks{});
        // The state start-up leaves: options applied, plain equation mode, shown.
        window->logic().applyDisplayOptions({4, 0, 0});
        window->showEquationMode();
        road.setEquationText(QString());
        // Shown so that isVisible checks reflect the mode and not merely an unshown window.
        window->show();
        // Setup's own requests are dropped, so each test counts only the evaluations it caused.
        engine.calls.clear();
    }
    // A missing child is reported under its name but does not stop the test; the caller then gets
    // nullptr.
    template <typename T>
    T* find(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Declaration order matters: the road holds the state, engine, notes and colours declared
    // before it, and the window is declared last so it is destroyed first, while the road it uses
    // still exists.
    AppState state;
    ScriptedEngine engine;
    Notes notes;
    Colors colors;
    EvaluationRoad road{state, engine, notes, colors};
    std::unique_ptr<EquationEditorWindow> window;
};

// In caption and tip, nullptr skips the check, while an empty string demands that the text be
// empty.
struct ControlCase {
    const char* name;
    const char* className;
    const char* caption;  // nullptr: no caption to check
    const char* tip;
};

// Transcribed from the window's description, not from the code's table.
const ControlCase kControls[] = {
    {"FrameMainEqEdit", "QGroupBox", "", ""},
    {"cbFormEditNudgeUp", "QToolButton", nullptr, "Increment selected numerical value (also by Ctrl + Grey+ key"},
    {"cbFormEditNudgeDown", "QToolButton", nullptr, "Decrement selected numerical value (also by Ctrl + Grey- key"},
    {"tbFormulaEdit", "QLineEdit", nullptr, ""},
    {"frameResult", "QGroupBox", "Result", ""},
    {"tbFormResult", "QLineEdit", nullptr, nullptr},
    {"tbEqEditDecLen", "QLineEdit", "4", "Number of decimal places"},
    {"cbDecLenInc", "QToolButton", nullptr, "Increment the decimal length"},
    {"cbDecLenDec", "QToolButton", nullptr, "Decrement the decimal length"},
    {"frameActionPad", "QGroupBox", "", ""},
    {"cbEqEditCancel", "QPushButton", "X", "Cancel the Formula Edit"},
    {"cbEqEditClear", "QPushButton", "CM", "Clear the equation window"},
    {"cbFormulaSaveAs", "QPushButton", "Save", "Equation save as a user-defined formula (UDF)"},
    {"cbFormCancel", "QPushButton", "L", "Cancel the update but leave the equation in the edit window"},
    {"frameStatus", "QGroupBox", "Assist Panel", ""},
    {"tbMainPanel", "QLineEdit", "Please wait while initializing..", ""},
    {"frameTrigOptions", "QGroupBox", "Trig", ""},
    {"OptionTrig_0", "QRadioButton", "Rad", "Trigonometric function parameters are Radians"},
    {"OptionTrig_1", "QRadioButton", "Deg", "Trigonometric function parameters are Degrees"},
    {"OptionTrig_2", "QRadioButton", "Grad", "Trigonometric functions parameters are Gradient"},
    {"frameResultDisplayFormat", "QGroupBox", "Result Display Format", ""},
    {"OptionDispAs_0", "QRadioButton", "Decimal", "Show the current result in decimal notation"},
    {"OptionDispAs_1", "QRadioButton", "Fraction", "Show the current result in fraction (rational) notation "},
    {"OptionDispAs_2", "QRadioButton", "Octal", "Show the current result in Octal (base8) notation, trimming any decimal component"},
    {"OptionDispAs_3", "QRadioButton", "Hex", "Show the current result in Hex (base16) notation, trimming any decimal component"},
    {"OptionDispAs_4", "QRadioButton", "Binary", "Show the current result in Binary (base2) notation, trimming any decimal component"},
    {"OptionDispAs_5", "QRadioButton", "Scientific", "Show the current result in scientific notation (xEy)"},
    {"OptionDispAs_6", "QRadioButton", "Currency", "Show the current result in local currency"},
    {"OptionDispAs_7", "QRadioButton", "Number", "Show the current result in 1000's separated format"},
    {"OptionDispAs_8", "QRadioButton", "DMS", "Show the current result Degrees,Minutes,Seconds,Arc (sexagesimal)"},
    {"OptionDispAs_9", "QRadioButton", "Roman", "Show the current result in Roman Numerals (range 1..3999)"},
    {"OptionDispAs_10", "QRadioButton", "Words", "Show the current result in English Words"},
    {"frameKeyPad", "QGroupBox", "Key Pad", ""},
    {"cbFormulaSubPct", "QPushButton", "#", "sub-percent: a@b=a/(1+b/100)  OR  HEX prefix"},
    {"cbFormulaRightBracket", "QPushButton", ")", "close bracket"},
    {"cbFormulaLeftBracket", "QPushButton", "(", "open bracket"},
    {"cbFormulaDivide", "QPushButton", "/", "divide-by (note that \\ is modulus)"},
    {"cbFormulaMultiply", "QPushButton", "*", "multiply-by"},
    {"cbFormulaMinus", "QPushButton", "-", "subtract"},
    {"cbFormulaPlus", "QPushButton", "+", "add"},
    {"cbPad0_0", "QPushButton", "0", ""},
    {"cbPad0_5", "QPushButton", "5", ""},
    {"cbPad0_9", "QPushButton", "9", ""},
    {"cbPadDot", "QPushButton", ".", "decimal point"},
    {"cbFormulaPct", "QPushButton", "%", "percentage-of"},
    {"cbFormulaPow", "QPushButton", "^", "raise to the power"},
    {"cbPadEnclose", "QPushButton", "( )", "Enclose selected text with brackets  OR  remove bracket pair"},
    {"cbFormulaAddPct", "QPushButton", "@", "add-percent: a@b=a+a*b/100)  OR  OCTal prefix"},
    {"tbNumberTypeDisp", "QLineEdit", nullptr, nullptr},
    {"SliderGhost", "QSlider", nullptr, "Ghost the equation edit screen."},
    {"frameFormulaEdit", "QGroupBox", "Formula Edit", ""},
    {"cbFormEditGotoPrevAttached", "QPushButton", "<<", "Go to the previous user-defined formula"},
    {"cbFormEditGotoAttached", "QPushButton", ">>", "Go to the selected attached user-defined formula"},
    {"comboFormAttached", "QComboBox", nullptr, "List of user-defined formula that use this one"},
    {"lblFormulaInfo", "QLabel", "Attached:23", ""},
    {"ToolbarEqEdit", "QToolBar", nullptr, nullptr},
};

// QAbstractButton covers push, tool and radio buttons; any other widget class yields an empty
// caption.
QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return QString();
}

TEST_F(EditorWindow, controls_carry_their_names_captions_and_tips) {
    for (const ControlCase& c : kControls) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        // The exact meta-object class name is compared, so a subclass of the expected widget
        // fails.
        EXPECT_STREQ(w->metaObject()->className(), c.className) << c.name;
        if (c.caption) {
            EXPECT_EQ(captionOf(w), QString::fromUtf8(c.caption)) << c.name;
        }
        if (c.tip) {
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.tip)) << c.name;
        }
    }
    EXPECT_EQ(window->objectName(), QStringLiteral("frmFormEdit"));
    // 14 radio buttons: three angle units and eleven display formats.
    EXPECT_EQ(window->findChildren<QRadioButton*>().size(), 14);
    // The table lists only digits 0, 5 and 9; this loop checks all ten and that each carries an
    // index property equal to its digit.
    for (int i = 0; i <= 9; ++i) {
        auto* digit = window->findChild<QPushButton*>(QStringLiteral("cbPad0_%1").arg(i));
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->text(), QString::number(i));
        EXPECT_EQ(digit->property("index").toInt(), i);
    }
}

TEST_F(EditorWindow, plain_equation_mode_hides_the_formula_edit_controls) {
    EXPECT_FALSE(find<QWidget>("frameFormulaEdit")->isVisible());
    EXPECT_FALSE(find<QWidget>("cbFormCancel")->isVisible());
    EXPECT_FALSE(find<QWidget>("cbEqEditCancel")->isVisible());
    EXPECT_FALSE(find<QWidget>("tbNumberTypeDisp")->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix Equation edit"));
}

struct ToolCase {
    // dropDown means the toolbar action has a menu attached.
    const char* key;
    const char* tip;
    bool dropDown;
};

TEST_F(EditorWindow, toolbar_buttons_in_order_with_keys_and_tips) {
    const ToolCase expected[] = {
        {"Undo", "Undo (Ctrl+U)", true},
        {"Redo", "Redo (Ctrl+R)", true},
        {"Cut", "Cut selected text to clipboard (Ctrl+X)", false},
        {"Copy", "Copy selected text to clipboard (Ctrl C)", false},
        {"Paste", "Paste from the clipboard (Ctrl+V)", false},
        {"Select", "Select/deselect all text (Ctrl+S)", false},
        {"Push", "Push the equation onto the history stack", false},
        {"Pop", "Pop/rotate equation from top of the history stack (Page Up)", true},
        {"MiniBar", "Toggle the MiniBar view (F6)", false},
        {"BigMac", "Toggle the BigMac View (F7)", false},
        {"Convert", "Toggle the Conversion Experience screen (F8)", false},
        {"FOREX", "Show the FOREX converter", false},
        {"View Details", "Toggle the display of user-defined formula (F9)", false},
        {"Graph", "Toggle the Graph display (F11)", false},
        {"Configure", "Configure colors and other properties", false},
        {"Help", "Show the Help (F1)", false},
    };
    auto* toolbar = find<QToolBar>("ToolbarEqEdit");
    const QList<QAction*> actions = toolbar->actions();
    // The count is asserted first so the index loop cannot run past the action list; order is
    // checked position by position.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        QAction* a = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->property("key").toString(), QString::fromLatin1(expected[i].key));
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(expected[i].tip));
        // Only Undo, Redo and Pop expect a drop-down menu.
        EXPECT_EQ(a->menu() != nullptr, expected[i].dropDown) << expected[i].key;
        EXPECT_FALSE(a->icon().isNull()) << expected[i].key;
    }
}

TEST_F(EditorWindow, menus_carry_their_captions_and_only_replace_has_a_key) {
    const std::pair<const char*, const char*> items[] = {
        {"mnuEqEdit_File", "&File"},
        {"mnuEqEdit_Exit", "E&xit"},
        {"mnuFormulaEdit_Undo", "&Undo        (Ctrl+U)"},
        {"mnuFormulaEdit_Copy", "Copy to clipboard      (Ctrl+C)"},
        {"mnuEqEditAutoUpdateUDF", "Auto-update user-defined formula"},
        {"mnuBuiltInConstantsList_0", "Constants List"},
        {"mnuFinancialList_0", "Financial lList"},
        {"mnuEqEdit_StayOnTop", "&Stay on top"},
        {"mnuEqEdit_MiniBar", "Show &MiniBar..        F6"},
        {"mnuEqEdit_FormList", "Show &User-defined formula..  F9"},
        {"mnuEqEdit_ShowHelp", "Show &Help..                F1"},
        {"mnuEqEdit_Replace", "&Replace in text.."},
        {"mnuFormulaResultClipCopy", "&Copy Result to Clipboard"},
    };
    for (const auto& [name, caption] : items) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text(), QString::fromLatin1(caption)) << name;
    }
    // The result menu exists but is not visible in plain equation mode.
    EXPECT_FALSE(find<QAction>("mnuFormulaResult")->isVisible());
    EXPECT_TRUE(find<QAction>("mnuEqEdit_bar0")->isSeparator());
    // Replace must be the only action with a shortcut, F3; every other action, toolbar ones
    // included, must have none.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->objectName() == u"mnuEqEdit_Replace") {
            EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F3));
        } else {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
}

// A long formula costs the road milliseconds a key: keys that come faster
// show at once in the box, and the result once the loop is idle.
TEST_F(EditorWindow, a_burst_of_keys_into_a_long_formula_is_evaluated_once_at_its_end) {
    // 300 ones make each evaluation costly enough to separate a burst of keys from keys typed at
    // the usual pace.
    const QString formula = QString(300, u'1');
    road.setEquationText(formula);
    QLineEdit* edit = window->equationEdit();
    edit->setFocus();
    // Moves the caret to the end without marking text, so the typed keys append.
    edit->end(false);
    // Drains any evaluation left pending by setting the text, before the count is cleared.
    QCoreApplication::processEvents();
    engine.answers[formula + QStringLiteral("+2+2")] = {QStringLiteral("right"), 0};
    engine.calls.clear();
    // keyClicks sends all four keys without returning to the event loop; only the first evaluates
    // at once, and the rest wait for idle.
    QTest::keyClicks(edit, QStringLiteral("+2+2"));
    EXPECT_EQ(edit->text(), formula + QStringLiteral("+2+2"));
    EXPECT_EQ(engine.calls.size(), 1u);  // the burst's first key
    QTest::qWait(0);
    // At most three rounds, stopping as soon as the deferred request arrives, so a second deferred
    // run would still show up as a count of three.
    for (int i = 0; i < 3 && engine.calls.size() < 2; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(engine.calls.size(), 2u);
    // The deferred request carries the full text, not any of the intermediate ones.
    EXPECT_EQ(engine.calls.back().first, formula + QStringLiteral("+2+2"));
    EXPECT_EQ(window->resultEdit()->text(), QStringLiteral("right"));
}

TEST_F(EditorWindow, each_key_into_a_long_formula_typed_at_the_usual_pace_shows_its_result_before_the_next) {
    const QString formula = QString(300, u'1');
    road.setEquationText(formula);
    QLineEdit* edit = window->equationEdit();
    edit->setFocus();
    edit->end(false);
    QCoreApplication::processEvents();
    QString typed = formula;
    for (QChar key : QStringLiteral("+23")) {
        typed += key;
        // Each step's answer is the text's length, for example 301 after "+", 302 after "2" and
        // 303 after "3", so a stale result shows up as the wrong number.
        engine.answers[typed] = {QString::number(typed.size()), 0};
        QTest::keyClicks(edit, QString(key));
        EXPECT_EQ(window->resultEdit()->text(), QString::number(typed.size())) << typed.size();
        // Returning to the event loop between keys is what makes each key count as typed at the
        // usual pace.
        QTest::qWait(0);
    }
}

TEST_F(EditorWindow, typing_shows_the_result_in_the_colours_of_its_status) {
    // Status -1 with a negative result, status 100 with an error text.
    engine.answers[QStringLiteral("1-4")] = {QStringLiteral("-3"), -1};
    engine.answers[QStringLiteral("1-4)")] = {QStringLiteral("#B/M (bracket missing)"), 100};
    QLineEdit* edit = window->equationEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("1-4"));
    QLineEdit* result = window->resultEdit();
    EXPECT_EQ(result->text(), QStringLiteral("-3"));
    // Status -1 is expected in element 2's colour; numbers are right-aligned.
    EXPECT_EQ(result->palette().color(QPalette::Text), QColor(0x20, 0, 0));  // element 2
    EXPECT_TRUE(result->alignment() & Qt::AlignRight);
    EXPECT_EQ(result->toolTip(), QStringLiteral("-3"));
    // Three keystrokes, three requests.
    EXPECT_EQ(engine.calls.size(), 3u);  // one per keystroke

    QTest::keyClick(edit, Qt::Key_ParenRight);
    EXPECT_EQ(result->text(), QStringLiteral("#B/M (bracket missing)"));
    // Status 100 is expected in element 5's colour, bold and left-aligned, with a hint in the
    // tooltip instead of the result.
    EXPECT_EQ(result->palette().color(QPalette::Text), QColor(0x50, 0, 0));  // element 5
    EXPECT_TRUE(result->font().bold());
    EXPECT_TRUE(result->alignment() & Qt::AlignLeft);
    EXPECT_EQ(result->toolTip(), QStringLiteral("Please check your Formula for error(s)"));
    // Save stays enabled while any text is in the box, even when it evaluates to an error.
    EXPECT_TRUE(find<QPushButton>("cbFormulaSaveAs")->isEnabled());

    // Four backspaces empty "1-4)"; the blank text gets no answer, yet the result box is cleared
    // and Save is disabled.
    for (int i = 0; i < 4; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(result->text(), QString());
    EXPECT_FALSE(find<QPushButton>("cbFormulaSaveAs")->isEnabled());
}

TEST_F(EditorWindow, typing_while_busy_or_loading_evaluates_nothing) {
    QLineEdit* edit = window->equationEdit();
    // A non-zero busyCount, and the loading flag, each stop evaluation, but the typed characters
    // still land in the box.
    state.busyCount = 1;
    QTest::keyClicks(edit, QStringLiteral("12"));
    state.busyCount = 0;
    state.loading = true;
    QTest::keyClicks(edit, QStringLiteral("3"));
    state.loading = false;
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

TEST_F(EditorWindow, a_paste_beyond_the_limit_is_cut_with_one_message) {
    // 40000 characters are cut to 32767 with one note naming both lengths, and the evaluation
    // receives the trimmed text.
    window->equationEdit()->insert(QString(40000, u'7'));
    ASSERT_EQ(notes.texts.size(), 1u);
    EXPECT_EQ(notes.texts[0],
              QStringLiteral("Equation has been trimmed to the maximum of 32767 characters from 40000"));
    EXPECT_EQ(window->equationEdit()->text().size(), 32767);
    ASSERT_FALSE(engine.calls.empty());
    EXPECT_EQ(engine.calls.back().first.size(), 32767);
}

TEST_F(EditorWindow, a_paste_of_exactly_the_limit_is_kept_whole) {
    // At exactly the limit nothing is cut and no note is raised.
    window->equationEdit()->insert(QString(32767, u'7'));
    EXPECT_TRUE(notes.texts.empty());
    EXPECT_EQ(window->equationEdit()->text().size(), 32767);
}

TEST_F(EditorWindow, keypad_inserts_at_the_caret_and_evaluates) {
    QLineEdit* edit = window->equationEdit();
    road.setEquationText(QStringLiteral("12"));
    // Caret between "1" and "2": the plus key inserts there, giving "1+2" with the caret after the
    // "+", at 2.
    edit->setCursorPosition(1);
    engine.calls.clear();
    QTest::mouseClick(find<QPushButton>("cbFormulaPlus"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1+2"));
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::mouseClick(find<QPushButton>("cbPad0_7"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1+72"));
    // Both the state and the keypad caption switch to a comma; the dot button then inserts the
    // comma at caret 3, giving "1+7,2".
    state.decimalPoint = u',';
    window->setKeypadDecimalPoint(QStringLiteral(","));
    QTest::mouseClick(find<QPushButton>("cbPadDot"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1+7,2"));
    EXPECT_EQ(find<QPushButton>("cbPadDot")->text(), QStringLiteral(","));
    // One evaluation per click; busyCount back at 0 shows that no click leaves the state busy.
    EXPECT_EQ(engine.calls.size(), 3u);
    EXPECT_EQ(state.busyCount, 0);
}

TEST_F(EditorWindow, option_buttons_change_the_options_of_the_next_evaluation) {
    road.setEquationText(QStringLiteral("1"));
    int saves = 0;
    window->logic().saveSettings = [&] { ++saves; };
    QTest::mouseClick(find<QRadioButton>("OptionTrig_1"), Qt::LeftButton);
    // Clicking Deg re-evaluates at once with angle unit 1 and calls saveSettings exactly once.
    EXPECT_EQ(engine.calls.back().second.angleUnit, 1);
    EXPECT_EQ(saves, 1);
    // The chosen option is shown bold and the one it replaced loses bold.
    EXPECT_TRUE(find<QRadioButton>("OptionTrig_1")->font().bold());
    EXPECT_FALSE(find<QRadioButton>("OptionTrig_0")->font().bold());
    QTest::mouseClick(find<QRadioButton>("OptionDispAs_3"), Qt::LeftButton);
    EXPECT_EQ(engine.calls.back().second.displayFormat, 3);
    // Hex has no decimal places: the letter box stands in their place.
    EXPECT_FALSE(find<QLineEdit>("tbEqEditDecLen")->isVisible());
    EXPECT_TRUE(find<QLineEdit>("tbNumberTypeDisp")->isVisible());
    EXPECT_EQ(find<QLineEdit>("tbNumberTypeDisp")->text(), QStringLiteral("H"));
    EXPECT_EQ(find<QLineEdit>("tbNumberTypeDisp")->toolTip(), QStringLiteral("Hex"));
}

TEST_F(EditorWindow, option_clicks_while_busy_do_nothing) {
    state.busyCount = 1;
    QTest::mouseClick(find<QRadioButton>("OptionDispAs_5"), Qt::LeftButton);
    state.busyCount = 0;
    // The busy click changes neither the default format, still 0, nor causes any evaluation.
    EXPECT_EQ(state.defDisplayOptions.displayFormat, 0);
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(EditorWindow, typed_decimal_places_are_used_at_once_and_clamped) {
    road.setEquationText(QStringLiteral("2/3"));
    QLineEdit* places = find<QLineEdit>("tbEqEditDecLen");
    places->selectAll();
    // Typed places take effect with each key: "9" is stored and used for the next evaluation.
    QTest::keyClicks(places, QStringLiteral("9"));
    EXPECT_EQ(state.defDisplayOptions.decimalPlaces, 9);
    EXPECT_EQ(engine.calls.back().second.decimalPlaces, 9);
    places->selectAll();
    // 20 exceeds the top of the range, so it is stored as 14 and the box is rewritten to "14"; the
    // increment button is disabled at the top.
    QTest::keyClicks(places, QStringLiteral("20"));
    EXPECT_EQ(state.defDisplayOptions.decimalPlaces, 14);
    EXPECT_EQ(places->text(), QStringLiteral("14"));
    EXPECT_EQ(engine.calls.back().second.decimalPlaces, 14);
    EXPECT_FALSE(find<QToolButton>("cbDecLenInc")->isEnabled());
    // Letters and keypad digits never reach the box.
    QTest::keyClick(places, Qt::Key_End);
    QTest::keyClick(places, Qt::Key_Backspace);
    QTest::keyClick(places, Qt::Key_A);
    QTest::keyClick(places, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(places->text(), QStringLiteral("1"));
}

TEST_F(EditorWindow, step_buttons_move_by_one_within_the_range) {
    road.setEquationText(QStringLiteral("2/3"));
    auto* up = find<QToolButton>("cbDecLenInc");
    auto* down = find<QToolButton>("cbDecLenDec");
    // One step up from the setup's 4 gives 5 and re-evaluates with it.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("tbEqEditDecLen")->text(), QStringLiteral("5"));
    EXPECT_EQ(engine.calls.back().second.decimalPlaces, 5);
    window->logic().setDecimalPlaces(0);
    EXPECT_FALSE(down->isEnabled());
    // At 0 the down button is disabled, and a step of -1 leaves both the stored value and the box
    // at 0.
    window->logic().changeDecimalLength(-1);
    EXPECT_EQ(state.defDisplayOptions.decimalPlaces, 0);
    EXPECT_EQ(find<QLineEdit>("tbEqEditDecLen")->text(), QStringLiteral("0"));
}

TEST_F(EditorWindow, qt_undo_keys_do_not_touch_the_equation) {
    QLineEdit* edit = window->equationEdit();
    QTest::keyClicks(edit, QStringLiteral("42"));
    // Ctrl+Z is the line edit's own undo; the window keeps it from acting, so "42" stays.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("42"));
}

TEST_F(EditorWindow, key_preview_reports_windows_codes_and_may_swallow) {
    std::vector<std::pair<int, int>> seen;
    // The handler gets the key code by reference; setting it to 0 swallows the key so the box
    // never sees it.
    window->setKeyDownHandler([&](int& code, int shift) {
        // Codes 16, 17 and 18 are the Windows codes for Shift, Ctrl and Alt pressed on their own;
        // skipping them leaves only the three test keys.
        if (code == 16 || code == 17 || code == 18) return;  // the modifier keys themselves
        seen.emplace_back(code, shift);
        if (code == 'Q') code = 0;  // swallowed
    });
    QLineEdit* edit = window->equationEdit();
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Q, Qt::ShiftModifier);
    ASSERT_EQ(seen.size(), 3u);
    // F5 arrives as 0x74, Ctrl with keypad plus as 0x6B with shift 2, and Shift+Q as 0x51 with
    // shift 1.
    EXPECT_EQ(seen[0], std::make_pair(0x74, 0));
    EXPECT_EQ(seen[1], std::make_pair(0x6B, 2));
    EXPECT_EQ(seen[2], std::make_pair(0x51, 1));
    // The swallowed Q never reaches the equation text.
    EXPECT_FALSE(edit->text().contains(u'q', Qt::CaseInsensitive));
}

TEST_F(EditorWindow, auto_update_switch_follows_the_menu_unless_busy) {
    auto* item = find<QAction>("mnuEqEditAutoUpdateUDF");
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(state.autoUpdateUdf);
    state.busyCount = 1;
    // While busy the trigger is undone: the item stays checked and the flag stays true.
    item->trigger();
    state.busyCount = 0;
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(state.autoUpdateUdf);
}

// Whole: as tall as its layout asks, and inside the window.
void expectRowWhole(QWidget* window, const char* name) {
    auto* row = window->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(row, nullptr) << name;
    // Whole means at least as tall as the size hint, and lying entirely inside the window's
    // rectangle in window coordinates.
    EXPECT_GE(row->height(), row->sizeHint().height()) << name;
    EXPECT_TRUE(window->rect().contains(QRect(row->mapTo(window, QPoint(0, 0)), row->size()))) << name;
}

// From a fault: the height was fixed at load, before the colour scheme's
// fonts and the transparency slider, and the assist panel's bottom row was
// cut to a line.
TEST_F(EditorWindow, its_fixed_height_follows_what_its_rows_need) {
    // Checked once before anything changes, so a failure later points at the change.
    for (const char* row : {"frameStatus", "tbMainPanel"}) expectRowWhole(window.get(), row);
    auto* panel = find<QLineEdit>("tbMainPanel");
    QFont larger = panel->font();
    // Doubling the panel's font and showing the slider both make the rows ask for more height.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    panel->setFont(larger);
    find<QWidget>("SliderGhost")->setVisible(true);
    // Posted layout requests must run before the window can re-fit its fixed height.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    for (const char* row : {"frameStatus", "tbMainPanel", "SliderGhost"}) expectRowWhole(window.get(), row);
    // The height stays fixed, with minimum equal to maximum, but moves to what the rows now need.
    EXPECT_EQ(window->minimumHeight(), window->maximumHeight()) << "still fixed";
    EXPECT_EQ(window->height(), window->sizeHint().height()) << "at what its rows need";
}

TEST_F(EditorWindow, height_is_fixed_and_width_limited) {
    EXPECT_EQ(window->minimumHeight(), window->maximumHeight());
    // The width may grow up to three times its minimum.
    EXPECT_EQ(window->maximumWidth(), 3 * window->minimumWidth());
    // Asking for five times the minimum width and 200 more pixels of height clamps the width to
    // the maximum and keeps the fixed height.
    window->resize(window->minimumWidth() * 5, window->height() + 200);
    EXPECT_EQ(window->width(), window->maximumWidth());
    EXPECT_EQ(window->height(), window->minimumHeight());
}

}  // namespace
