/*
 * Carries one equation change through the editor: the changed box's text is cut to
 * kMaxEquationLength, mirrored into every attached view, evaluated by the engine, and the result
 * shown in every attached result box in the style of its element. inRoad_ stops writes made during
 * a run from starting the road again, and state_.busyCount is raised while boxes are written, so
 * views do not push their caret back. Calls out to boxes, the notifier and peers are wrapped in
 * passOver, so one failing step does not stop the rest; evaluateEquation turns an escaping
 * exception into an error shown in the result boxes.
 */
#include "editor/evaluation_road.h"

#include "shell/color_scheme.h"

#include <exception>

namespace qx {
namespace {

// The error element comes from the colour scheme, so failed() paints like an engine error;
// kStatusError is the status that failed() stores and resultToolTip checks.
constexpr int kElementError = app::kResultError;
constexpr int kStatusError = 100;

const QString kUnknownFailure = QStringLiteral("Unexpected failure while evaluating");

// A step of the road that fails is passed over; the road goes on.
template <typename Fn>
void passOver(Fn&& fn) {
    // Catches every exception, std or not, and the caller cannot tell that the step failed.
    try {
        fn();
    } catch (...) {
    }
}

// Cuts only U+0020 blanks from both ends, not tabs or other whitespace; for example "  3.5 " gives
// "3.5", and an all-blank text gives an empty string because first reaches last.
QString trimmedBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

}  // namespace

// A run of codes 0 to 31 becomes a single blank, so "1\r\n+2" gives "1 +2"; codes 32 and up, the
// blank included, are copied, so two blanks stay two.
QString collapseControlChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (QChar c : text) {
        if (c.unicode() < 32) {
            if (!inRun) out += u' ';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

// Codes up to and including 32 count as blank; an empty text is blank as well, since the loop
// finds nothing.
bool isBlankEquation(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 32) return false;
    return true;
}

int resultElementFor(const QString& text, int status) { return app::ResultColorElement(text, status); }

// The first argument is the limit and the second the length before cutting; a 40000-character
// paste reads "maximum of 32767 characters from 40000".
QString trimmedMessage(qsizetype originalLength) {
    return QStringLiteral("Equation has been trimmed to the maximum of %1 characters from %2")
        .arg(kMaxEquationLength)
        .arg(originalLength);
}

// The error status wins over any text; otherwise the result text itself is the tip, and only an
// empty result gets the general description.
QString resultToolTip(int resultStatus, const QString& resultText) {
    if (resultStatus == kStatusError) return QStringLiteral("Please check your Formula for error(s)");
    if (!resultText.isEmpty()) return resultText;
    return QStringLiteral(
        "Formula result (formatted according to Display and Decimal Length and Numerical Result "
        "Style)");
}

EvaluationRoad::EvaluationRoad(AppState& state, IEvaluator& evaluator, INotifier& notifier,
                               const IResultColors& colors)
    : state_(state), evaluator_(evaluator), notifier_(notifier), colors_(colors) {}

void EvaluationRoad::attach(EditorView view, IEquationBox* equation, IResultBox* result) {
    // The view's enum value indexes both arrays, so each view holds at most one box of each kind;
    // attaching again replaces it.
    equations_[static_cast<size_t>(view)] = equation;
    results_[static_cast<size_t>(view)] = result;
}

// Compares addresses only: a box counts as attached while any view slot holds it.
bool EvaluationRoad::isAttached(const IEquationBox& box) const {
    for (const IEquationBox* attached : equations_)
        if (attached == &box) return true;
    return false;
}

IEquationBox* EvaluationRoad::equationBox(EditorView view) const {
    return equations_[static_cast<size_t>(view)];
}

void EvaluationRoad::equationTextChanged(IEquationBox& box) {
    // Writes made by mirror or by a peer during this run call back in here; the flag makes those
    // calls return at once, and FlagGuard resets it on every exit.
    if (inRoad_) return;
    FlagGuard inRoad(inRoad_);

    QString full = box.text();
    // Only the local copy is cut here; the attached views receive the cut text through mirror, and
    // evaluateEquation reads whatever the box then holds.
    if (full.size() > kMaxEquationLength) {
        const qsizetype before = full.size();
        full.truncate(kMaxEquationLength);
        passOver([&] { notifier_.information(kProgramTitle, trimmedMessage(before)); });
        // The message waits for the user while other events run: the
        // program may have ended and taken the box's window with it.
        if (!isAttached(box)) return;
    }
    // full keeps line breaks for the BigMac view; oneLine is what the single-line views get.
    const QString oneLine = collapseControlChars(full);
    mirror(box, full, oneLine);

    // A blank equation clears the result boxes before the engine still runs on it.
    if (isBlankEquation(full)) showResult(QString(), 0);
    evaluateEquation(box);

    // Peers run after the result is shown, each only if set; the auto-update peer records the
    // uncollapsed text.
    if (peers_.editorState) passOver([&] { peers_.editorState->updateEditorState(box); });
    if (peers_.autoUpdate)
        passOver([&] {
            if (peers_.autoUpdate->autoUpdateUdfActive())
                peers_.autoUpdate->autoUpdateRecord(full, state_.defDisplayOptions);
        });
    if (peers_.plot) passOver([&] { peers_.plot->plotRefresh(); });
}

void EvaluationRoad::mirror(IEquationBox& source, const QString& full, const QString& oneLine) {
    // The source box is written too: it may hold the uncut or uncollapsed text.
    (void)source;
    // A view that follows must not push its own caret back into the box
    // being typed in.
    BusyGuard busy(state_.busyCount);
    // Save enablement is read back from the editor box after the write, not taken from oneLine.
    if (IEquationBox* editor = equationBox(EditorView::Editor)) {
        passOver([&] { editor->setText(oneLine); });
        if (peers_.saveCommand)
            passOver([&] { peers_.saveCommand->setSaveEnabled(!editor->text().isEmpty()); });
    }
    if (IEquationBox* big = equationBox(EditorView::BigMac)) passOver([&] { big->setText(full); });
    if (IEquationBox* mini = equationBox(EditorView::MiniBar))
        passOver([&] { mini->setText(oneLine); });
}

void EvaluationRoad::evaluateEquation(IEquationBox& box) {
    // While the formula list loads nothing is evaluated, and the old result and parse error stay.
    if (state_.formListLoading) return;
    try {
        // Reset before each run so an earlier parse error does not outlive this evaluation.
        state_.parseErrorText.clear();
        state_.parseErrorCode = 0;
        const QString text = box.text();
        if (text.compare(kEquationPlaceholder, Qt::CaseInsensitive) == 0) {
            // Not an equation: nothing is evaluated or saved, and no earlier
            // result is left standing beside it.
            showResult(QString(), 0);
            return;
        }
        {
            // editorEvaluating is raised for the engine's own work only; the callback lowers it
            // while the result is shown.
            FlagGuard own(state_.editorEvaluating);
            evaluator_.startTest(text, nullptr, state_.defDisplayOptions, [this](const QString& result, int status) {
                // What the result shows may evaluate other things.
                FlagGuard notOwn(state_.editorEvaluating, false);
                passOver([&] { showResult(trimmedBlanks(result), status); });
            });
        }
        // The last equation is saved only outside loading and after the engine returned, so an
        // exception from the engine skips the save.
        if (!state_.loading && peers_.lastEquation) peers_.lastEquation->saveLastEquation(box.text());
    } catch (const std::exception& e) {
        failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        failed(kUnknownFailure);
    }
}

QString EvaluationRoad::evaluateSubExpression(IEquationBox& box) {
    if (state_.formListLoading) return QString();
    // Cleared so a run whose callback never comes returns empty with status 0, not the previous
    // sub-expression.
    subExprText_.clear();
    subExprStatus_ = 0;
    // Parse errors stay silent while the selection is valued; the whole text goes to the engine
    // with a pointer to the selected part.
    FlagGuard mute(state_.muteParseErrors);
    passOver([&] {
        const QString whole = box.text();
        const QString part = box.selectedText();
        evaluator_.startTest(whole, &part, state_.defDisplayOptions,
                             [this](const QString& result, int status) {
                                 subExprText_ = result;
                                 subExprStatus_ = status;
                             });
    });
    return subExprText_;
}

QString EvaluationRoad::evaluateToString(IEquationBox& box) {
    // Cleared first: when the engine calls nothing, the answer is empty, not
    // the value of some earlier equation.
    QString value;
    // A copy of the defaults with the format forced to decimal, so the answer does not follow the
    // chosen display format; the shared defaults stay unchanged.
    DisplayOptions decimal = state_.defDisplayOptions;
    decimal.displayFormat = QX_FORMAT_DECIMAL;
    passOver([&] {
        evaluator_.startTest(box.text(), nullptr, decimal,
                             [&value](const QString& result, int) { value = result; });
    });
    return value;
}

void EvaluationRoad::showResult(const QString& text, int status) {
    // The element picks the colours and is stored in the style; texts starting with '#' are
    // left-aligned, values right-aligned, and the status is kept for the tool tip.
    ResultStyle style = colors_.element(resultElementFor(text, status));
    style.element = resultElementFor(text, status);
    style.rightAligned = !text.startsWith(u'#');
    state_.resultStatus = status;
    showStyle(text, style);
}

void EvaluationRoad::failed(const QString& description) {
    // A failure is no value: it takes the error element and alignment, so
    // nobody mistakes it for a result.
    ResultStyle style = colors_.element(kElementError);
    style.element = kElementError;
    style.rightAligned = false;
    state_.resultStatus = kStatusError;
    showStyle(description, style);
}

void EvaluationRoad::showStyle(const QString& text, const ResultStyle& style) {
    // The same text and style go to every attached result box in Editor, BigMac, MiniBar order;
    // empty slots are skipped.
    for (EditorView view : {EditorView::Editor, EditorView::BigMac, EditorView::MiniBar})
        if (IResultBox* box = results_[static_cast<size_t>(view)])
            passOver([&] { box->showStyled(text, style); });
}

void EvaluationRoad::writeEquationBox(IEquationBox& box, const QString& text, int selStart,
                                      int selLength) {
    {
        // The busy count is held only while the box is written and falls before
        // equationTextChanged runs.
        BusyGuard busy(state_.busyCount);
        box.setText(text);
        box.setSelection(selStart, selLength);
    }
    equationTextChanged(box);
}

void EvaluationRoad::setEquationText(const QString& text) {
    // The caret goes to the end of the new text with nothing selected; with no editor box attached
    // nothing happens.
    if (IEquationBox* editor = equationBox(EditorView::Editor))
        writeEquationBox(*editor, text, static_cast<int>(text.size()), 0);
}

void EvaluationRoad::insertEquationText(IEquationBox& box, const QString& text, int selStart,
                                        int selLength) {
    {
        BusyGuard busy(state_.busyCount);
        // Only the selection is replaced; selStart and selLength then place the caret regardless
        // of where the insertion ended.
        box.replaceSelection(text);
        box.setSelection(selStart, selLength);
    }
    equationTextChanged(box);
}

void EvaluationRoad::setEquationTextSel(IEquationBox& box, const QString& text, int selStart) {
    {
        BusyGuard busy(state_.busyCount);
        box.replaceSelection(text);
        // The inserted text is left selected from selStart, so inserting "sin(" at 5 selects
        // positions 5 to 8.
        box.setSelection(selStart, static_cast<int>(text.size()));
    }
    equationTextChanged(box);
}

}  // namespace qx
