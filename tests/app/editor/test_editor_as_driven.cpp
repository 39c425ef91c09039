// The equation editor's commands in the running program, over the built
// engine, as a user drives them: the keys of the large-print view in both of
// its boxes, the selection the one-line bar hands to the commands, undo
// steps of drags and key releases, a refused nudge that stays in the status
// line, Enter on a DMS result, the keypad's size while a stored formula is
// edited, the bar's height and the large-print lettering after the colour
// scheme, and the auto-format's rewrite reaching every view.

#include "started_program.h"

#include "editor/big_mac_window.h"
#include "editor/equation_editor_window.h"
#include "editor/mini_bar_window.h"
#include "editor/number_nudge.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace qx;

class DrivenEditor : public qxtest::StartedProgram {
protected:
    void SetUp() override {
        start();
        ASSERT_NE(program->editor(), nullptr);
    }
    EquationEditorWindow* editor() const { return program->editor(); }
    QLineEdit* editorEdit() const { return editor()->equationEdit(); }
    BigMacWindow* bigMac() {
        program->windowModes().show(WindowId::BigMac, kModeShow);
        return static_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    }
    MiniBarWindow* miniBar() {
        program->windowModes().show(WindowId::MiniBar, kModeShow);
        return static_cast<MiniBarWindow*>(program->form(WindowId::MiniBar));
    }
    void setEquation(const QString& text) { editorEdit()->setText(text); }
    QString panelText() const { return editor()->findChild<QLineEdit*>(QStringLiteral("tbMainPanel"))->text(); }
    int undoCount() { return static_cast<int>(program->editorServices().undo().ShowUndoHistoryMenu().size()) - 1; }
};

// ---- Keys in the large-print view: the same in both of its boxes

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

struct LargePrintKeyCase {
    const char* label;
    const char* before;
    std::vector<KeyStroke> keys;
    const char* after;  // the editor's equation afterwards
};

void PrintTo(const LargePrintKeyCase& c, std::ostream* os) { *os << c.label; }

class LargePrintKeys : public DrivenEditor,
                       public ::testing::WithParamInterface<std::tuple<LargePrintKeyCase, bool>> {};

TEST_P(LargePrintKeys, run_the_editors_commands_in_both_boxes) {
    const auto& [c, coloured] = GetParam();
    BigMacWindow* big = bigMac();
    ASSERT_NE(big, nullptr);
    trigger(big, coloured ? "mnuBigMacNameHighlighting" : "mnuBigMacClassic");
    ASSERT_EQ(big->colouringShown(), coloured);
    setEquation(QString::fromLatin1(c.before));
    QWidget* box = coloured ? static_cast<QWidget*>(big->richEdit()) : big->plainEdit();
    box->setFocus();
    if (coloured) {
        big->richEdit()->moveCursor(QTextCursor::End);
    } else {
        big->plainEdit()->moveCursor(QTextCursor::End);
    }
    for (const KeyStroke& k : c.keys) QTest::keyClick(box, k.key, k.modifiers);
    EXPECT_EQ(editorEdit()->text(), QString::fromLatin1(c.after));
    EXPECT_EQ(big->equationText(), QString::fromLatin1(c.after)) << "the shown box follows";
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlPad = Qt::ControlModifier | Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, LargePrintKeys,
    ::testing::Combine(
        ::testing::Values(
            LargePrintKeyCase{"ctrl_pad_plus_nudges_up", "2.50", {{Qt::Key_Plus, kCtrlPad}}, "2.51"},
            LargePrintKeyCase{"ctrl_pad_minus_nudges_down", "2.50", {{Qt::Key_Minus, kCtrlPad}}, "2.49"},
            LargePrintKeyCase{"ctrl_u_undoes_the_nudge", "2.50", {{Qt::Key_Plus, kCtrlPad}, {Qt::Key_U, kCtrl}}, "2.50"},
            LargePrintKeyCase{"ctrl_r_redoes_it",
                              "2.50",
                              {{Qt::Key_Plus, kCtrlPad}, {Qt::Key_U, kCtrl}, {Qt::Key_R, kCtrl}},
                              "2.51"},
            LargePrintKeyCase{"ctrl_b_inserts_brackets", "2.50", {{Qt::Key_B, kCtrl}}, "2.50()"},
            LargePrintKeyCase{"enter_types_no_line", "2.50", {{Qt::Key_Return, Qt::NoModifier}}, "2.50"},
            LargePrintKeyCase{"digits_are_typed", "2.50", {{Qt::Key_7, Qt::NoModifier}}, "2.507"}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "_coloured" : "_classic");
    });

// ---- The one-line bar's selection reaches the commands

TEST_F(DrivenEditor, a_selection_made_in_the_bar_is_the_one_the_commands_use) {
    setEquation(QStringLiteral("abc+def"));
    editorEdit()->setCursorPosition(0);
    MiniBarWindow* bar = miniBar();
    ASSERT_NE(bar, nullptr);
    QLineEdit* box = bar->equationEdit();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editorEdit()->selectedText(), QStringLiteral("abc"));
    // The bar's pop-up menu item, as its menu runs it: on the bar's box.
    IEquationBox* barBox = program->road().equationBox(EditorView::MiniBar);
    ASSERT_NE(barBox, nullptr);
    program->editorServices().setPopupBox(barBox);
    trigger(editor(), "mnuFormulaEdit_Brackets");
    program->editorServices().setPopupBox(nullptr);
    EXPECT_EQ(editorEdit()->text(), QStringLiteral("(abc)+def"));
    EXPECT_EQ(box->text(), QStringLiteral("(abc)+def"));
}

// ---- Undo steps: one a drag, none for a release with a modifier held

TEST_F(DrivenEditor, key_releases_with_shift_held_add_no_undo_step_in_any_view) {
    setEquation(QStringLiteral("12345678901234567890"));
    const auto shiftRight = [](QWidget* box) {
        for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    };
    editorEdit()->setCursorPosition(0);
    const int atStart = undoCount();
    editorEdit()->setFocus();
    shiftRight(editorEdit());
    const int byEditor = undoCount() - atStart;

    editorEdit()->setCursorPosition(0);
    MiniBarWindow* bar = miniBar();
    bar->equationEdit()->setFocus();
    bar->equationEdit()->setCursorPosition(0);
    const int beforeBar = undoCount();
    shiftRight(bar->equationEdit());
    EXPECT_EQ(undoCount() - beforeBar, byEditor);

    BigMacWindow* big = bigMac();
    trigger(big, "mnuBigMacClassic");
    big->plainEdit()->setFocus();
    big->plainEdit()->moveCursor(QTextCursor::Start);
    const int beforeBig = undoCount();
    shiftRight(big->plainEdit());
    EXPECT_EQ(undoCount() - beforeBig, byEditor);
}

// Presses, moves with the left button down across the box, and a release.
int undoStepsOfDrag(QWidget* box, const std::function<int()>& count) {
    const int before = count();
    const int y = box->height() / 2;
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
    for (int x = 10; x < box->width() - 10; x += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), box->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
    }
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 10, y));
    return count() - before;
}

TEST_F(DrivenEditor, a_drag_adds_one_undo_step_in_every_view) {
    setEquation(QStringLiteral("12345678901234567890"));
    const auto count = [this] { return undoCount(); };
    editor()->resize(800, editor()->height());
    editorEdit()->setCursorPosition(0);
    EXPECT_EQ(undoStepsOfDrag(editorEdit(), count), 1);

    // Each later drag starts from the caret put back by a key, so it selects
    // anew instead of repeating the last step.
    MiniBarWindow* bar = miniBar();
    bar->resize(600, bar->height());
    QTest::keyClick(bar->equationEdit(), Qt::Key_Home);
    EXPECT_EQ(undoStepsOfDrag(bar->equationEdit(), count), 1);

    BigMacWindow* big = bigMac();
    trigger(big, "mnuBigMacClassic");
    big->resize(800, 300);
    QTest::keyClick(big->plainEdit(), Qt::Key_Home);
    EXPECT_EQ(undoStepsOfDrag(big->plainEdit()->viewport(), count), 1);
}

// ---- A refused nudge stays in the status line

TEST_F(DrivenEditor, a_refused_nudge_from_the_keys_stays_until_the_caret_moves) {
    setEquation(QStringLiteral("1.00"));
    editorEdit()->setFocus();
    editorEdit()->setSelection(2, 2);
    QTest::keyClick(editorEdit(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(panelText(), kNudgeFeedbackPrefix + kCannotGoNegative);
    EXPECT_EQ(editorEdit()->text(), QStringLiteral("1.00"));
    QTest::keyClick(editorEdit(), Qt::Key_End);
    EXPECT_NE(panelText(), kNudgeFeedbackPrefix + kCannotGoNegative);
}

// ---- Enter on a DMS result keeps the value in every angle unit

class DmsEnter : public DrivenEditor, public ::testing::WithParamInterface<int> {};

TEST_P(DmsEnter, the_new_equation_has_the_old_value) {
    const int unit = GetParam();
    AppState& s = program->state();
    s.defDisplayOptions.angleUnit = static_cast<int16_t>(unit);
    s.defDisplayOptions.displayFormat = 8;
    setEquation(QStringLiteral("160"));
    editorEdit()->setFocus();
    QTest::keyClick(editorEdit(), Qt::Key_Return);
    const QString replaced = editorEdit()->text();
    ASSERT_NE(replaced, QStringLiteral("160"));
    const double degreesPerUnit[] = {180.0 / M_PI, 1.0, 0.9};
    const double value = engine->EquationProcess(replaced, unit);
    EXPECT_NEAR(value * degreesPerUnit[unit], 160.0 * degreesPerUnit[unit], 1.0 / 432000) << replaced.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AngleUnits, DmsEnter, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "Rad" : info.param == 1 ? "Deg" : "Grad");
});

// ---- The keypad keeps its size while a stored formula is edited

TEST_F(DrivenEditor, editing_a_stored_formula_grows_the_window_and_keeps_the_keypad) {
    EquationEditorWindow* w = editor();
    w->show();
    QCoreApplication::processEvents();
    std::vector<std::pair<QPushButton*, QRect>> keypad;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->objectName().startsWith(QStringLiteral("cbPad")) && b->isVisible()) keypad.push_back({b, b->geometry()});
    ASSERT_GE(keypad.size(), 11u);
    const int heightBefore = w->height();

    program->editorServices().modes().setEditMode(kEditStoredFormula, QStringLiteral("six"));
    QCoreApplication::processEvents();
    EXPECT_GT(w->height(), heightBefore);
    for (const auto& [button, before] : keypad) {
        EXPECT_EQ(button->size(), before.size()) << button->objectName().toStdString();
        for (const auto& [other, unused] : keypad)
            if (other != button && other->isVisible()) {
                EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                    << button->objectName().toStdString() << " and " << other->objectName().toStdString();
            }
    }

    program->editorServices().modes().setEditMode(kEditEquation, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->height(), heightBefore);
}

// ---- Sizes after the colour scheme

TEST_F(DrivenEditor, the_bar_fits_its_box_and_the_large_print_is_large_in_both_boxes) {
    MiniBarWindow* bar = miniBar();
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GE(bar->height(), bar->equationEdit()->sizeHint().height());
    EXPECT_GE(bar->findChild<QPushButton*>(QStringLiteral("cbQXResult"))->height(),
              bar->equationEdit()->sizeHint().height());
    BigMacWindow* big = bigMac();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->plainEdit()->font().pointSizeF(), big->richEdit()->font().pointSizeF());
    EXPECT_GT(big->plainEdit()->font().pointSizeF(), editorEdit()->font().pointSizeF());
}

// The rows of a box's viewport that hold anything but its background, the
// background read in the corner the text never reaches.
int inkHeight(QWidget* viewport) {
    const QImage image = viewport->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The height of the digits in a font: what the boxes draw of "12*34+56".
int digitHeight(const QFont& font) { return QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789")).height(); }

// An installed family whose digits stand at another height than the large
// print's own at its size, else the large print's family: a scheme with it
// shows a box that takes over the scheme's family.
QString familyOfOtherDigitHeight() {
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 2);
    const int own = digitHeight(large);
    QString chosen = large.family();
    int farthest = 0;
    for (const QString& family : QFontDatabase::families()) {
        QFont other = large;
        other.setFamily(family);
        if (QFontInfo(other).family() != family) continue;  // not really there
        const int distance = std::abs(digitHeight(other) - own);
        if (distance > farthest) {
            farthest = distance;
            chosen = family;
        }
    }
    return chosen;
}

struct SchemeCase {
    const char* label;
    std::function<QByteArray()> ini;  // written before the start
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.label; }

class LargePrintLettering : public qxtest::StartedProgram, public ::testing::WithParamInterface<SchemeCase> {};

// Both boxes are drawn and measured: a font that only claims the size, or
// another family at that size, shows here. Digits and operators only: the
// digits are the tallest glyphs, and both boxes keep the text on one line.
TEST_P(LargePrintLettering, the_classic_box_draws_the_equation_as_large_as_the_coloured_box) {
    start(GetParam().ini());
    program->windowModes().show(WindowId::BigMac, kModeShow);
    auto* big = static_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    ASSERT_NE(big, nullptr);
    big->resize(900, 300);
    program->editor()->equationEdit()->setText(QStringLiteral("12*34+56"));
    // No caret in either picture.
    big->plainEdit()->setCursorWidth(0);
    big->richEdit()->setCursorWidth(0);

    trigger(big, "mnuBigMacNameHighlighting");
    QCoreApplication::processEvents();
    ASSERT_TRUE(big->colouringShown());
    ASSERT_EQ(big->richEdit()->toPlainText(), QStringLiteral("12*34+56"));
    const int coloured = inkHeight(big->richEdit()->viewport());

    trigger(big, "mnuBigMacClassic");
    QCoreApplication::processEvents();
    ASSERT_FALSE(big->colouringShown());
    const int classic = inkHeight(big->plainEdit()->viewport());

    ASSERT_GT(coloured, 0);
    EXPECT_EQ(classic, coloured) << "digits " << classic << " px high in the classic box, " << coloured
                                 << " px in the coloured one";
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, LargePrintLettering,
    ::testing::Values(SchemeCase{"factory_scheme", [] { return QByteArray(); }},
                      SchemeCase{"equation_font_of_another_family",
                                 [] {
                                     return "[General]\r\nFontStr0=" + familyOfOtherDigitHeight().toUtf8() +
                                            "\r\nSizeStr0=9\r\n";
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The auto-format's rewrite reaches every view

class AutoFormatViews : public qxtest::StartedProgram {};

TEST_F(AutoFormatViews, a_rewrite_reaches_every_view) {
    start(QByteArray("[General]\r\nSynAutoFormat=True\r\n"));
    ASSERT_NE(program->editor(), nullptr);
    program->windowModes().show(WindowId::BigMac, kModeShow);
    program->windowModes().show(WindowId::MiniBar, kModeShow);
    auto* big = static_cast<BigMacWindow*>(program->form(WindowId::BigMac));
    auto* bar = static_cast<MiniBarWindow*>(program->form(WindowId::MiniBar));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(big->colouringShown());
    QLineEdit* edit = program->editor()->equationEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("SIN(1)+Length(1,FT,M)"));
    QCoreApplication::processEvents();
    const QString shown = big->richEdit()->toPlainText();
    EXPECT_NE(shown, QStringLiteral("SIN(1)+Length(1,FT,M)")) << "the coloured box rewrote the names";
    EXPECT_EQ(edit->text(), shown);
    EXPECT_EQ(bar->equationEdit()->text(), shown);
    EXPECT_EQ(big->plainBox().text(), shown);
}

}  // namespace
