#include "editor/number_nudge.h"

#include "editor/pass_over.h"
#include "shell/numbers.h"

#include <cmath>

namespace qx {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Characters before a sign that make it the sign of its number rather than
// an operator between two operands.
const QString kSignMakers = QStringLiteral("/+\\*^%@&|!=(-");

// The digits of a decimal text without sign, blanks, point or leading
// zeros: two texts with the same digits at the same count of decimals hold
// the same magnitude.
QString significantDigits(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (isAsciiDigit(c) && !(digits.isEmpty() && c == u'0')) digits += c;
    return digits;
}

int decimalsOf(const QString& number, QChar decimalPoint) {
    QString trimmed = number;
    while (!trimmed.isEmpty() && isBlank(trimmed.back())) trimmed.chop(1);
    const qsizetype at = trimmed.indexOf(decimalPoint);
    return at < 0 ? 0 : static_cast<int>(trimmed.size() - at - 1);
}

QString notNumericMessage(int step) {
    return kNotNumericMessage + (step >= 1 ? QStringLiteral("inc") : QStringLiteral("dec"));
}

double deltaFor(int step, int decimals) { return step / std::pow(10.0, decimals); }

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Leading zeros go, but never the one before the decimal character; a
// negative zero loses its sign.
QString tidyNumber(QString text, QChar decimalPoint, bool keepPlus) {
    bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    while (text.size() >= 2 && text[0] == u'0' && text[1] != decimalPoint) text.remove(0, 1);
    if (negative && significantDigits(text).isEmpty()) negative = false;
    if (negative) return u'-' + text;
    return keepPlus ? u'+' + text : text;
}

}  // namespace

int digitValue(QChar c, int base) {
    int value = 0;
    if (isAsciiDigit(c))
        value = c.unicode() - u'0';
    else if (c >= u'A' && c <= u'Z')
        value = c.unicode() - u'A' + 10;
    else if (c >= u'a' && c <= u'z')
        value = c.unicode() - u'a' + 10;
    return value < base ? value : 0;
}

QString digitChar(int value, int base) {
    if (value < 0 || value >= base || value >= 36) return QStringLiteral("0");
    return QString(QChar(value < 10 ? u'0' + value : u'A' + value - 10));
}

QString baseAddStep(const QString& digits, int base, int step) {
    QString result;
    int carry = step;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (isBlank(digits[i])) continue;
        const int d = digitValue(digits[i], base) + carry;
        int digit = 0;
        if (d >= 0) {
            carry = d / base;
            digit = d % base;
        } else {
            carry = -1;
            digit = d + base;
        }
        result.prepend(digitChar(digit, base));
    }
    return result;
}

QString padToLayout(const QString& oldText, const QString& newDigits) {
    QString result = oldText;
    qsizetype next = newDigits.size() - 1;
    for (qsizetype i = oldText.size() - 1; i >= 0; --i) {
        if (isBlank(oldText[i])) continue;
        result[i] = next >= 0 ? newDigits[next--] : u'0';
    }
    return result;
}

int baseOfModifier(const QString& functionName) {
    const QString name = functionName.toUpper();
    if (name == u"BIN") return 2;
    if (name == u"OCT") return 8;
    if (name == u"HEX") return 16;
    return 0;
}

bool signIsOperator(const QString& text, int selStart) {
    for (qsizetype i = std::min<qsizetype>(selStart, text.size()) - 1; i >= 0; --i) {
        if (isBlank(text[i])) continue;
        return !kSignMakers.contains(text[i]);
    }
    return false;
}

bool hasLeadingSign(const QString& text) { return text.startsWith(u'-') || text.startsWith(u'+'); }

bool partOfLargerNumber(const QString& text, int selStart, QChar decimalPoint) {
    if (selStart <= 0 || selStart > text.size()) return false;
    const QChar before = text[selStart - 1];
    return before == decimalPoint || isAsciiDigit(before);
}

bool canStepDown(const QString& text, int selStart, const QString& number, double delta, QChar decimalPoint) {
    if (delta >= 0 || hasLeadingSign(number)) return true;
    const auto value = app::plainNumberValue(number, decimalPoint);
    if (!value || *value + delta >= 0) return true;
    return !partOfLargerNumber(text, selStart, decimalPoint);
}

DecimalStep stepDecimalNumber(const QString& number, int step, QChar decimalPoint, bool keepPlus) {
    const auto value = app::plainNumberValue(number, decimalPoint);
    if (!value) return {QString(), notNumericMessage(step)};
    const int decimals = decimalsOf(number, decimalPoint);
    // A number with more digits than a double holds would come back
    // rounded: a step up could then write a smaller number.
    if (significantDigits(fixed(*value, decimals)) != significantDigits(number)) return {QString(), kNoChangeMessage};
    const double stepped = *value + deltaFor(step, decimals);
    QString text = fixed(stepped, decimals);
    if (stepped == *value || text == fixed(*value, decimals)) return {QString(), kNoChangeMessage};
    text.replace(u'.', decimalPoint);
    return {tidyNumber(text, decimalPoint, keepPlus), QString()};
}

NumberNudge::NumberNudge(AppState& state, EvaluationRoad& road, IEditorEngine& engine)
    : state_(state), road_(road), engine_(engine) {}

void NumberNudge::setButtons(EditorView view, INudgeButtons* buttons) {
    buttons_[static_cast<size_t>(view)] = buttons;
}

void NumberNudge::run(IEquationBox& box, int step) {
    const QString message = stepAndRefresh(box, step, buttons_[static_cast<size_t>(EditorView::Editor)]);
    passOver([&] { bigMacFollowsEditor(); });
    if (!message.isEmpty() && hooks_.showFeedback)
        passOver([&] { hooks_.showFeedback(kNudgeFeedbackPrefix + message, kNudgeFeedbackLevel); });
}

QString NumberNudge::stepAndRefresh(IEquationBox& box, int step, INudgeButtons* buttons) {
    QString message;
    passOver([&] { message = this->step(box, step); });
    if (hooks_.setUndoSuppress) hooks_.setUndoSuppress(true);
    passOver([&] { buttonsUpdate(box, buttons); });
    if (hooks_.setUndoSuppress) hooks_.setUndoSuppress(false);
    if (hooks_.focusBox) passOver([&] { hooks_.focusBox(box); });
    return message;
}

QString NumberNudge::step(IEquationBox& box, int step) {
    const QString text = box.text();
    const int selStart = box.selStart();
    const int selLength = box.selLength();
    const bool selection = selLength > 0;
    const QString number = selection ? box.selectedText() : text;
    const bool operatorSign = selection && signIsOperator(text, selStart);

    if (stepBased(box, step)) return QString();
    if (!isNumber(number)) return notNumericMessage(step);
    const bool keepPlus = operatorSign && hasLeadingSign(number);
    const double delta = deltaFor(step, decimalsOf(number, state_.decimalPoint));
    if (!canStepDown(text, selStart, number, delta, state_.decimalPoint)) return kCannotGoNegative;
    DecimalStep stepped = stepDecimalNumber(number, step, state_.decimalPoint, keepPlus);
    if (!stepped.message.isEmpty()) return stepped.message;
    // Selected digits inside a larger number keep their places: "1.00" with
    // its decimals stepped up is 1.01, not 1.1.
    if (selection && partOfLargerNumber(text, selStart, state_.decimalPoint) && !hasLeadingSign(number))
        while (stepped.text.size() < number.size()) stepped.text.prepend(u'0');
    write(box, stepped.text, selection, selStart);
    return QString();
}

bool NumberNudge::stepBased(IEquationBox& box, int step) {
    const int base = baseAtCaret(box.text(), box.selStart());
    if (base == 0) return false;
    const QString selected = box.selectedText();
    if (selected.isEmpty()) return true;  // nothing to step, nothing to say
    const QString digits = padToLayout(selected, baseAddStep(selected, base, step));
    write(box, digits, true, box.selStart());
    return true;
}

void NumberNudge::write(IEquationBox& box, const QString& text, bool selection, int selStart) {
    if (road_.isAttached(box)) {
        if (selection)
            road_.setEquationTextSel(box, text, selStart);
        else
            road_.writeEquationBox(box, text, selStart, 0);
        return;
    }
    // Any other formula box (conversion, graph): its own change handling
    // follows the write; the equation editor is not touched.
    if (selection) {
        box.replaceSelection(text);
        box.setSelection(selStart, static_cast<int>(text.size()));
    } else {
        box.setText(text);
        box.setSelection(selStart, 0);
    }
}

int NumberNudge::baseAtCaret(const QString& text, int caret) {
    int kind = 0;
    return baseOfModifier(engine_.nearestFunction(text, caret, &kind));
}

void NumberNudge::buttonsUpdate(const IEquationBox& box, INudgeButtons* buttons) {
    if (!buttons) return;
    const QString text = box.text();
    if (baseAtCaret(text, box.selStart()) != 0) {
        buttons->setNudgeEnabled(true);
        return;
    }
    const QString t = box.selLength() > 0 ? box.selectedText() : text;
    buttons->setNudgeEnabled(!t.isEmpty() && isAsciiDigit(t.back()) && isNumber(t));
}

void NumberNudge::editorButtonsUpdate(const IEquationBox& box) {
    buttonsUpdate(box, buttons_[static_cast<size_t>(EditorView::Editor)]);
    bigMacFollowsEditor();
}

void NumberNudge::bigMacFollowsEditor() {
    INudgeButtons* editor = buttons_[static_cast<size_t>(EditorView::Editor)];
    INudgeButtons* big = buttons_[static_cast<size_t>(EditorView::BigMac)];
    if (editor && big) big->setNudgeEnabled(editor->nudgeEnabled());
}

bool NumberNudge::isNumber(const QString& text) const { return state_.config.isNumber(text); }

}  // namespace qx
