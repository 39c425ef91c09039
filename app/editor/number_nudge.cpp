/*
 * Steps the number at the caret, or the selected one, in a formula box by one unit of its last
 * digit, and decides whether nudge buttons are enabled. NumberNudge::step first asks the engine
 * for the function around the caret: inside BIN, OCT or HEX the selected digits go through
 * baseAddStep and padToLayout; otherwise the number is checked, stepped on its digit text by
 * stepDecimalNumber and written back. write goes through the evaluation road when the box is
 * attached to it and edits the box itself otherwise. run and stepAndRefresh add the button
 * refresh, undo suppression, focus and feedback through the optional hooks, each part run through
 * passOver.
 */
#include "editor/number_nudge.h"

#include "editor/pass_over.h"
#include "shell/numbers.h"

#include <cmath>
#include <optional>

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
    // "-0012.50" gives "1250": the sign, point and both leading zeros go.
    QString digits;
    for (QChar c : text)
        if (isAsciiDigit(c) && !(digits.isEmpty() && c == u'0')) digits += c;
    return digits;
}

int decimalsOf(const QString& number, QChar decimalPoint) {
    QString trimmed = number;
    while (!trimmed.isEmpty() && isBlank(trimmed.back())) trimmed.chop(1);
    const qsizetype at = trimmed.indexOf(decimalPoint);
    // Trailing blanks are ignored: "1.250 " has 3 decimals, "12" has 0.
    return at < 0 ? 0 : static_cast<int>(trimmed.size() - at - 1);
}

QString notNumericMessage(int step) {
    return kNotNumericMessage + (step >= 1 ? QStringLiteral("inc") : QStringLiteral("dec"));
}

// Step 1 at 3 decimals is 0.001; step -1 at 0 decimals is -1.
double deltaFor(int step, int decimals) { return step / std::pow(10.0, decimals); }

// Leading zeros go, but never the one before the decimal character; a
// negative zero loses its sign.
QString tidyNumber(QString text, QChar decimalPoint, bool keepPlus) {
    bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    while (text.size() >= 2 && text[0] == u'0' && text[1] != decimalPoint) text.remove(0, 1);
    // "-0.00" has no significant digits, so it comes back as "0.00".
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
    // A value at or above the base reads as 0: "G" in base 16 is 16, so 0, while "F" is 15.
    return value < base ? value : 0;
}

bool isBaseDigits(const QString& text, int base) {
    bool any = false;
    for (QChar c : text) {
        if (isBlank(c)) continue;
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!isAsciiDigit(c) && !letter) return false;
        // A "0" reads as 0 in every base; any other character reading as 0
        // is no digit of this base.
        if (c != u'0' && digitValue(c, base) == 0) return false;
        any = true;
    }
    // All-blank or empty text has no digit and is rejected.
    return any;
}

QString digitChar(int value, int base) {
    // Out-of-range values become "0" rather than a wrong character.
    if (value < 0 || value >= base || value >= 36) return QStringLiteral("0");
    return QString(QChar(value < 10 ? u'0' + value : u'A' + value - 10));
}

QString baseAddStep(const QString& digits, int base, int step) {
    QString result;
    int carry = step;
    // Walks right to left; "0FF" in base 16 step 1 gives 16 twice, carrying to "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (isBlank(digits[i])) continue;
        const int d = digitValue(digits[i], base) + carry;
        int digit = 0;
        // A carry never goes below -1, so a negative d is at least -1 and d + base is a valid
        // digit: "000" step -1 borrows through to "FFF", the final borrow lost.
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
        // Old "0 FF" with new digits "100" gives "1 00": the blank keeps its place, digits fill
        // the other slots from the right.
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
        // A sign-maker before the selection means the sign belongs to the number: in "3 -2" the
        // "-" is an operator, in "(-2" it is not; the start of the text also counts as a number's
        // sign.
        return !kSignMakers.contains(text[i]);
    }
    return false;
}

bool hasLeadingSign(const QString& text) { return text.startsWith(u'-') || text.startsWith(u'+'); }

bool partOfLargerNumber(const QString& text, int selStart, QChar decimalPoint) {
    // A selection at position 0 or past the end has no character before it.
    if (selStart <= 0 || selStart > text.size()) return false;
    const QChar before = text[selStart - 1];
    return before == decimalPoint || isAsciiDigit(before);
}

bool canStepDown(const QString& text, int selStart, const QString& number, double delta, QChar decimalPoint) {
    // Only a step down of an unsigned number can be refused; a value that does not parse, or stays
    // at or above zero, may step.
    if (delta >= 0 || hasLeadingSign(number)) return true;
    const auto value = app::plainNumberValue(number, decimalPoint);
    if (!value || *value + delta >= 0) return true;
    // Selecting "0" in "1.0" and stepping down would give -1 after the point, so it is refused.
    return !partOfLargerNumber(text, selStart, decimalPoint);
}

namespace {

// A plain decimal number: blanks round it and after its sign, digits with at
// most one decimal character. Anything else (an exponent) is not stepped.
struct PlainDecimal {
    bool negative = false;
    QString digits;  // the whole and decimal digits, without the point
    int decimals = 0;
};

std::optional<PlainDecimal> parsePlainDecimal(const QString& number, QChar decimalPoint) {
    PlainDecimal d;
    qsizetype i = 0;
    const qsizetype n = number.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(number[i])) ++i;
    };
    skipBlanks();
    if (i < n && (number[i] == u'-' || number[i] == u'+')) {
        d.negative = number[i] == u'-';
        ++i;
        skipBlanks();
    }
    bool point = false;
    for (; i < n && (isAsciiDigit(number[i]) || (number[i] == decimalPoint && !point)); ++i) {
        if (number[i] == decimalPoint) {
            point = true;
            continue;
        }
        d.digits += number[i];
        if (point) ++d.decimals;
    }
    skipBlanks();
    // " -1.50 " parses to negative, digits "150", 2 decimals; "1e5" stops at "e" and is refused,
    // as is "." with no digits.
    if (i != n || d.digits.isEmpty()) return std::nullopt;
    return d;
}

bool allZeros(const QString& digits) {
    for (QChar c : digits)
        if (c != u'0') return false;
    return true;
}

// One unit more at the last digit, carrying to the left; one more digit
// when the carry runs out of the number.
QString addOneAtEnd(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // "99" carries out of every digit and becomes "100".
    return u'1' + digits;
}

// One unit less at the last digit, borrowing from the left; the digits
// must not all be zero.
QString subtractOneAtEnd(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'0') {
            digits[i] = QChar(digits[i].unicode() - 1);
            return digits;
        }
        digits[i] = u'9';
    }
    // "100" becomes "099"; the leading zero is tidied later.
    return digits;
}

}  // namespace

DecimalStep stepDecimalNumber(const QString& number, int step, QChar decimalPoint, bool keepPlus) {
    // The numeric test runs first, so non-numbers get the increment or decrement message rather
    // than the no-change one.
    if (!app::plainNumberValue(number, decimalPoint)) return {QString(), notNumericMessage(step)};
    // The digit text itself is stepped: numbers with more digits than a
    // double holds step exactly.
    const std::optional<PlainDecimal> d = parsePlainDecimal(number, decimalPoint);
    if (!d) return {QString(), kNoChangeMessage};
    const bool up = step >= 1;
    const bool zero = allZeros(d->digits);
    bool negative = d->negative && !zero;
    QString digits;
    // Zero has no sign to keep: stepping "0.0" down adds one unit and makes it negative, "-0.1".
    if (zero) {
        digits = addOneAtEnd(d->digits);
        negative = !up;
    } else if (up != negative) {
        digits = addOneAtEnd(d->digits);  // away from zero
    } else {
        digits = subtractOneAtEnd(d->digits);  // towards zero
    }
    while (digits.size() <= d->decimals) digits.prepend(u'0');
    if (d->decimals > 0) digits.insert(digits.size() - d->decimals, decimalPoint);
    // "-0.1" stepped up reaches "-0.0", which tidyNumber returns as "0.0".
    return {tidyNumber(negative ? u'-' + digits : digits, decimalPoint, keepPlus), QString()};
}

NumberNudge::NumberNudge(AppState& state, EvaluationRoad& road, IEditorEngine& engine)
    : state_(state), road_(road), engine_(engine) {}

void NumberNudge::setButtons(EditorView view, INudgeButtons* buttons) {
    buttons_[static_cast<size_t>(view)] = buttons;
}

void NumberNudge::run(IEquationBox& box, int step) {
    // Every box steps with the editor's button pair, whichever box is passed in.
    const QString message = stepAndRefresh(box, step, buttons_[static_cast<size_t>(EditorView::Editor)]);
    passOver([&] { bigMacFollowsEditor(); });
    if (!message.isEmpty() && hooks_.showFeedback)
        passOver([&] { hooks_.showFeedback(kNudgeFeedbackPrefix + message, kNudgeFeedbackLevel); });
}

QString NumberNudge::stepAndRefresh(IEquationBox& box, int step, INudgeButtons* buttons) {
    QString message;
    passOver([&] { message = this->step(box, step); });
    // Undo recording is off only around the button refresh, and back on before the focus is moved.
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

    QString basedMessage;
    // A base modifier at the caret takes precedence over the decimal path, even when the selection
    // is a valid decimal.
    if (stepBased(box, step, basedMessage)) return basedMessage;
    if (!isNumber(number)) return notNumericMessage(step);
    // "+2" selected after "3" keeps its "+" so the operator survives: stepped up it becomes "+3",
    // not "3".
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

bool NumberNudge::stepBased(IEquationBox& box, int step, QString& message) {
    const int base = baseAtCaret(box.text(), box.selStart());
    // Base 0 means no modifier surrounds the caret, so the decimal path runs.
    if (base == 0) return false;
    const QString selected = box.selectedText();
    // A blank selection counts as handled with no message, so no decimal step follows.
    if (selected.trimmed().isEmpty()) return true;  // nothing to step, nothing to say
    if (!isBaseDigits(selected, base)) {
        message = notNumericMessage(step);
        return true;
    }
    const QString digits = padToLayout(selected, baseAddStep(selected, base, step));
    // The new digits have the selection's own length, so the selection stays the same.
    write(box, digits, true, box.selStart());
    return true;
}

void NumberNudge::write(IEquationBox& box, const QString& text, bool selection, int selStart) {
    // Boxes attached to the road are written through it so the shared equation updates as one; a
    // selection is kept as it was.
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
        // The written text is selected again so a repeated nudge steps the same number.
        box.setSelection(selStart, static_cast<int>(text.size()));
    } else {
        box.setText(text);
        box.setSelection(selStart, 0);
    }
}

int NumberNudge::baseAtCaret(const QString& text, int caret) {
    // The kind the engine reports is not used; only the function name decides the base.
    int kind = 0;
    return baseOfModifier(engine_.nearestFunction(text, caret, &kind));
}

void NumberNudge::buttonsUpdate(const IEquationBox& box, INudgeButtons* buttons) {
    if (!buttons) return;
    const QString text = box.text();
    // Inside a base modifier the buttons are always enabled, whatever is selected.
    if (baseAtCaret(text, box.selStart()) != 0) {
        buttons->setNudgeEnabled(true);
        return;
    }
    const QString t = box.selLength() > 0 ? box.selectedText() : text;
    // The text must end in a digit: "1." is disabled even if the engine accepts it as a number.
    buttons->setNudgeEnabled(!t.isEmpty() && isAsciiDigit(t.back()) && isNumber(t));
}

void NumberNudge::editorButtonsUpdate(const IEquationBox& box) {
    buttonsUpdate(box, buttons_[static_cast<size_t>(EditorView::Editor)]);
    bigMacFollowsEditor();
}

void NumberNudge::bigMacFollowsEditor() {
    INudgeButtons* editor = buttons_[static_cast<size_t>(EditorView::Editor)];
    INudgeButtons* big = buttons_[static_cast<size_t>(EditorView::BigMac)];
    // The BigMac pair copies the editor's state only when both pairs are registered.
    if (editor && big) big->setNudgeEnabled(editor->nudgeEnabled());
}

bool NumberNudge::isNumber(const QString& text) const { return state_.config.isNumber(text); }

}  // namespace qx
