#pragma once
// Stepping a number in a formula by one unit of its last digit: a decimal
// number keeps its count of decimals and its sign; digits inside a BIN, OCT
// or HEX modifier step in their base with carry and borrow, keeping their
// width and their blanks. Also the rule that enables the nudge buttons.

#include "editor/editor_engine.h"
#include "editor/evaluation_road.h"

#include <QString>

#include <array>
#include <functional>

namespace qx {

// ---- Digits in a base (2 to 36)

// "0"-"9" are 0-9, letters either case 10-35; anything else, or a digit
// not below the base, is 0.
int digitValue(QChar c, int base);
QString digitChar(int value, int base);
// True when every non-blank character is a digit of the base, and there is one.
bool isBaseDigits(const QString& text, int base);
// Adds the step at the last digit; blanks are skipped and dropped, the
// carry out of the first digit is lost, so the width never changes.
QString baseAddStep(const QString& digits, int base, int step);
// The new digits laid out as the old text was: its blanks stay, the digits
// fill from the right, "0" where they run out.
QString padToLayout(const QString& oldText, const QString& newDigits);
// "BIN" 2, "OCT" 8, "HEX" 16 in any case; anything else 0.
int baseOfModifier(const QString& functionName);

// ---- Decimal numbers

// True when the character before the selection (over blanks) makes a sign
// at its start a binary operator.
bool signIsOperator(const QString& text, int selStart);
bool hasLeadingSign(const QString& text);
// The character before the selection is a digit or the decimal character.
bool partOfLargerNumber(const QString& text, int selStart, QChar decimalPoint);
// False when a step down would turn selected digits inside a larger number
// negative.
bool canStepDown(const QString& text, int selStart, const QString& number, double delta,
                 QChar decimalPoint);

// The outcome of stepping one decimal number: the new text, or the message
// that says why nothing is written.
struct DecimalStep {
    QString text;
    QString message;
};
// `number` must be a number by the engine's test.
DecimalStep stepDecimalNumber(const QString& number, int step, QChar decimalPoint, bool keepPlus);

inline const QString kNotNumericMessage = QStringLiteral("Text is not numeric for ");
inline const QString kCannotGoNegative = QStringLiteral("cannot go negative");
inline const QString kNoChangeMessage =
    QStringLiteral("no change in value. Possibly too many digits selected");
inline const QString kNudgeFeedbackPrefix = QStringLiteral("Inc/Dec operation: ");
inline constexpr int kNudgeFeedbackLevel = 50;

// ---- The nudge over boxes

// An up and down button pair; both always share one state.
class INudgeButtons {
public:
    virtual ~INudgeButtons() = default;
    virtual bool nudgeEnabled() const = 0;
    virtual void setNudgeEnabled(bool on) = 0;
};

struct NudgeHooks {
    std::function<void(IEquationBox&)> focusBox;
    std::function<void(const QString& text, int level)> showFeedback;
    // Undo recording is off while the program refreshes after a step.
    std::function<void(bool on)> setUndoSuppress;
};

// The editor's nudge buttons, enabled as the box's selection allows.
class IEditorNudgeButtons {
public:
    virtual ~IEditorNudgeButtons() = default;
    virtual void editorButtonsUpdate(const IEquationBox& box) = 0;
};

class NumberNudge : public IEditorNudgeButtons {
public:
    NumberNudge(AppState& state, EvaluationRoad& road, IEditorEngine& engine);

    NudgeHooks& hooks() { return hooks_; }
    // Each view's button pair while its window is loaded; null detaches.
    void setButtons(EditorView view, INudgeButtons* buttons);

    // The editor's entry (the nudge buttons, the wheel, Ctrl and the
    // number-pad signs): the message goes to the feedback panel.
    void run(IEquationBox& box, int step);
    // A step, then the pair's refresh and the focus; the message or empty.
    QString stepAndRefresh(IEquationBox& box, int step, INudgeButtons* buttons);
    // Only the step; the message or empty.
    QString step(IEquationBox& box, int step);
    void buttonsUpdate(const IEquationBox& box, INudgeButtons* buttons);
    // After the refresh of the editor's equation: the editor's pair, which
    // the large-print view's pair follows.
    void editorButtonsUpdate(const IEquationBox& box) override;
    int baseAtCaret(const QString& text, int caret);

private:
    // True when the caret is inside a base modifier: the step was made, or
    // `message` says why not.
    bool stepBased(IEquationBox& box, int step, QString& message);
    void write(IEquationBox& box, const QString& text, bool selection, int selStart);
    void bigMacFollowsEditor();
    bool isNumber(const QString& text) const;

    AppState& state_;
    EvaluationRoad& road_;
    IEditorEngine& engine_;
    NudgeHooks hooks_;
    std::array<INudgeButtons*, 3> buttons_{};
};

}  // namespace qx
