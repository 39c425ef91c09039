/*
 * Builds the text, captions and colour choices shown around an equation box from plain values, and
 * runs the refresh that applies them. updateEditorState is the full refresh. In order, it enables
 * commands and the clear button, updates the nudge buttons, sets the box tip, updates the status
 * bar, records an undo snapshot, and rebuilds the edit menus. updateStatusBar copies the changed
 * box's selection into the Editor, MiniBar and BigMac boxes. It then shows either held feedback or
 * a fresh status line, and both panels receive the same FeedbackPanelState. Shared AppState fields
 * (busyCount, loading, functionFeedback and the parse error) decide whether a step runs and what
 * it shows.
 */
#include "editor/editor_state.h"

#include "editor/pass_over.h"
#include "shell/color_scheme.h"
#include "shell/common.h"

#include <algorithm>

namespace qx {
namespace {

constexpr uint32_t kPureBlue = 0x00FF0000u;  // 0x00BBGGRR
constexpr int kScrollBarSystemColor = 0;

// Picks the colour element from the level. For example, 120 gives the error colours, 75 the
// warning colours, and 0 to 49 the plain edit colours.
int feedbackElement(int level) {
    if (level >= 100) return app::kResultError;
    if (level >= 50) return app::kResultWarning;
    return app::kEquationEdit;
}

}  // namespace

// The selection and its value are appended to "Length n Position p". With no selection, a parse
// error replaces the whole line. Example: length 12, caret 4, selection "2+3" with value "5" gives
// "Length 12 Position 4 Selected Text [2+3] : 5". Empty text with no selection and no error gives
// an empty string.
QString statusLineText(int length, int caret, const QString& selected, const QString& subExprValue,
                       const QString& parseErrorText) {
    QString status;
    if (length >= 1) status = QStringLiteral("Length %1 Position %2").arg(length).arg(caret);
    if (!selected.isEmpty()) {
        status += QStringLiteral(" Selected Text [") + selected + u']';
        if (!subExprValue.isEmpty()) status += QStringLiteral(" : ") + subExprValue;
    } else if (!parseErrorText.isEmpty()) {
        status = parseErrorText + QStringLiteral(". Current @") + QString::number(caret);
    }
    return status;
}

// Level 0 keeps the error colours off while a stored function is being edited.
int feedbackLevel(int parseErrorCode, int editUdfKind) {
    return editUdfKind == kStoredFunction ? 0 : parseErrorCode;
}

// An unknown kind, including the -1 that tokenToolTip starts with, gives an empty name, and then
// no prefix is shown.
QString tokenTypeShortName(int kind) {
    switch (kind) {
        case kTokenUserVariable: return QStringLiteral("UDV");
        case kTokenUserFunction: return QStringLiteral("UDF");
        case kTokenBuiltin:
        case kTokenBuiltinAlias: return QStringLiteral("BIF");
        case kTokenConversionTable: return QStringLiteral("CFN");
        case kTokenLocalVariable: return QStringLiteral("LDV");
        case kTokenBuiltinConstant: return QStringLiteral("BIC");
        default: return QString();
    }
}

// Gives the name alone when the engine has no argument list for it.
QString nameWithArgs(IEditorEngine& engine, const QString& name) {
    const QString args = engine.functionArgs(name);
    return args.isEmpty() ? name : name + u' ' + args;
}

// The description falls back first to the engine's description, then to the stored formula. If all
// of them are empty, only the name and its arguments are returned.
QString tokenHelpText(IEditorEngine& engine, const QString& name, const QString& description) {
    const QString head = nameWithArgs(engine, name);
    QString text = description;
    if (text.isEmpty()) text = engine.functionDescription(name);
    if (text.isEmpty()) text = engine.formula(name);
    return text.isEmpty() ? head : head + QStringLiteral(" : ") + text;
}

// Returns a string like "(UDF) name args : text", without the bracketed kind when the kind is
// unknown.
QString tokenToolTip(IEditorEngine& engine, const IEquationBox& box) {
    const QString text = box.text();
    if (text.isEmpty()) return QString();
    QString description;
    int kind = -1;
    QString name = engine.toolTip(text, box.selStart(), box.selLength(), &description, &kind);
    // No name at the caret: inside a function's brackets, that function.
    if (name.isEmpty() && box.selLength() == 0) {
        // The first lookup's description belongs to no name, so it is dropped before the enclosing
        // function is looked up.
        description.clear();
        name = engine.enclosingFunction(text, box.selStart(), &kind);
    }
    if (name.isEmpty()) return QString();
    const QString kindName = tokenTypeShortName(kind);
    const QString help = tokenHelpText(engine, name, description);
    return kindName.isEmpty() ? help : u'(' + kindName + QStringLiteral(") ") + help;
}

// A non-empty hint takes priority over the value only when subExprStatus is non-zero. Otherwise
// the value is used, with the hint as its fallback. If both are empty, a prompt is chosen by
// whether the box has text.
QString subExpressionTip(const QString& value, const QString& hint, int subExprStatus, bool hasText) {
    QString tip;
    if (!hint.isEmpty() && subExprStatus != 0)
        tip = hint;
    else
        tip = value.isEmpty() ? hint : value;
    if (tip.isEmpty())
        tip = hasText ? QStringLiteral("Please type or select a sub-expression") : QStringLiteral("Please type");
    return tip;
}

ClearButtonState clearButtonFor(bool hasSelection) {
    if (hasSelection) return {QStringLiteral("CM"), QStringLiteral("Clear marked text")};
    return {QStringLiteral("CT"), QStringLiteral("Clear Equation")};
}

// When wrapping would give a text shorter than the selection, the wrap would strip a pair, so the
// caption offers removal.
QString bracketItemCaption(const QString& selected) {
    QString action;
    if (selected.isEmpty())
        action = QStringLiteral("Insert ()");
    else if (app::WrapSelectionInBrackets(selected).size() < selected.size())
        action = QStringLiteral("Remove (..)");  // the caption says what the item will do
    else
        action = QStringLiteral("Enclose with (..)");
    return action + QStringLiteral(" pair  (Ctrl+B)");
}

EditMenuState editMenuStateFor(const QString& text, const QString& selected, const QString& clip,
                               bool canUndo, bool canRedo) {
    EditMenuState m;
    m.undo = canUndo;
    m.redo = canRedo;
    // Clearing the history makes sense as soon as either direction has a step.
    m.clearUndoRedo = canUndo || canRedo;
    const bool hasSelection = !selected.isEmpty();
    m.cut = m.copy = m.cutAppend = m.copyAppend = hasSelection;
    m.paste = !clip.isEmpty();
    m.selectAll = !text.isEmpty();
    m.clearClipboard = !clip.isEmpty();
    m.clearClipboardCaption = clearClipboardCaption(clip);
    m.bracketsCaption = bracketItemCaption(selected);
    m.undoTip = QStringLiteral("Undo (Ctrl+U)") + (canUndo ? QString() : QStringLiteral(" <empty>"));
    m.redoTip = QStringLiteral("Redo (Ctrl+R)") + (canRedo ? QString() : QStringLiteral(" <empty>"));
    // Cut like the clear caption: a long clipboard would make a tip strip across the screen.
    m.pasteTip = QStringLiteral("Paste");
    if (!clip.isEmpty()) m.pasteTip += u':' + clip.left(20) + (clip.size() > 20 ? QStringLiteral(" ...") : QString());
    return m;
}

// The token tip, blue on the scroll-bar system colour, is shown only when function feedback is on
// and the editor has no selection. An empty tip, or either condition failing, falls back to the
// feedback text in the colours for its level.
FeedbackPanelState feedbackPanelFor(bool functionFeedback, bool editorHasSelection,
                                    const QString& tokenTip, const QString& feedbackText,
                                    int level, const IResultColors& colors) {
    FeedbackPanelState p;
    p.tooltip = QStringLiteral("Double click to ") +
                (functionFeedback ? QStringLiteral("disable") : QStringLiteral("enable")) +
                QStringLiteral(" function feedback");
    if (!editorHasSelection && functionFeedback) {
        p.text = tokenTip;
        p.fore = kPureBlue;
        p.back = app::systemColorValue(kScrollBarSystemColor);
    }
    if (p.text.isEmpty()) {
        const ResultStyle style = colors.element(feedbackElement(level));
        p.text = feedbackText;
        p.fore = style.fore;
        p.back = style.back;
    }
    return p;
}

// The fields start at -1, so normally the first event counts as a change. Any repeat with the same
// button, modifiers and position is ignored.
bool MouseRepeatFilter::changed(int button, int shift, int x, int y) {
    if (button == button_ && shift == shift_ && x == x_ && y == y_) return false;
    button_ = button;
    shift_ = shift;
    x_ = x;
    y_ = y;
    return true;
}

namespace {
bool isControlChar(QChar c) { return c.unicode() < 32; }
}  // namespace

// A control character that directly follows another one adds nothing, so a run counts as one
// place. Example: in "a\r\nb", position 3 (before b) gives 2, because "\n" follows "\r".
int oneLinePosition(const QString& full, int position) {
    position = std::clamp(position, 0, static_cast<int>(full.size()));
    int count = 0;
    for (int i = 0; i < position; ++i)
        if (!(isControlChar(full[i]) && i > 0 && isControlChar(full[i - 1]))) ++count;
    return count;
}

// The walk stops at the first character that would pass the target. A zero-step character is
// absorbed, so the result lies after the whole run. Example: "a\r\nb" with 2 returns 3, just
// before b.
int fullTextPosition(const QString& full, int oneLinePosition) {
    int count = 0;
    int p = 0;
    for (; p < full.size(); ++p) {
        const int step = isControlChar(full[p]) && p > 0 && isControlChar(full[p - 1]) ? 0 : 1;
        if (count + step > oneLinePosition) break;
        count += step;
    }
    return p;
}

// When both boxes hold the same text, positions are copied unchanged. Only differing texts are
// mapped through the one-line form.
void syncSelection(IEquationBox& target, const IEquationBox& source) {
    if (&target == &source) return;
    const QString from = source.text();
    const QString to = target.text();
    int start = source.selStart();
    int end = start + source.selLength();
    if (from != to) {
        start = fullTextPosition(to, oneLinePosition(from, start));
        end = fullTextPosition(to, oneLinePosition(from, end));
        // A selection that ends in a run of control characters ends before the
        // next character, not after the run's blank.
        end = std::max(start, end);
    }
    // A box whose selection already matches is not set again.
    if (target.selStart() != start || target.selLength() != end - start) target.setSelection(start, end - start);
}

EditorState::EditorState(AppState& state, EvaluationRoad& road, IEditorEngine& engine,
                         const IResultColors& colors, app::ClipboardService& clipboard,
                         TextCommands& text)
    : state_(state), road_(road), engine_(engine), colors_(colors), clipboard_(clipboard), text_(text) {}

void EditorState::updateEditorState(IEquationBox& box) {
    // Skipped while busyCount is positive, so a running operation's own edits start no refresh.
    if (state_.busyCount > 0) return;
    const QString text = box.text();
    if (view_) {
        passOver([&] { view_->setTextCommandsEnabled(!text.trimmed().isEmpty()); });
        passOver([&] {
            const IEquationBox* editor = road_.equationBox(EditorView::Editor);
            const ClearButtonState clear = clearButtonFor(editor && editor->selLength() > 0);
            // The clear button is rewritten only when its key differs, ignoring case.
            if (clear.key.compare(view_->clearButtonTag(), Qt::CaseInsensitive) != 0)
                view_->setClearButton(clear);
        });
        passOver([&] { view_->setPushEnabled(!text.isEmpty()); });
    }
    if (peers_.nudge) passOver([&] { peers_.nudge->editorButtonsUpdate(box); });
    passOver([&] {
        const QString tip = subExpressionTipFor(box);
        if (view_) view_->setBoxToolTip(box, tip);
    });
    updateStatusBar(box);
    // The snapshot is pushed before buildEditMenus, so canUndo there already sees it.
    if (peers_.undo) passOver([&] { peers_.undo->push(box); });
    buildEditMenus(box);
}

QString EditorState::subExpressionTipFor(IEquationBox& box) {
    // The remembered value is reset each time, so the status line never shows the value of an
    // earlier selection.
    subExprValue_.clear();
    QString value;
    if (box.selLength() > 0) {
        value = road_.evaluateSubExpression(box);
        // A value that starts with '#' still reaches the tip but is not kept for the status line.
        if (!value.startsWith(u'#')) subExprValue_ = value;
    }
    const QString hint = tokenToolTip(engine_, box);
    return subExpressionTip(value, hint, road_.subExprStatus(), !box.text().isEmpty());
}

void EditorState::mouseEvent(IEquationBox& box, int button, int shift, int x, int y) {
    // Only a changed event with button 1 refreshes, so a plain hover or a right-click does not.
    if (mouse_.changed(button, shift, x, y) && button == 1) updateEditorState(box);
}

void EditorState::updateStatusBar(IEquationBox& box) {
    // Every open view takes the changed box's selection. syncSelection skips the box when it is
    // the source itself.
    for (EditorView view : {EditorView::Editor, EditorView::MiniBar, EditorView::BigMac})
        if (IEquationBox* target = road_.equationBox(view)) passOver([&] { syncSelection(*target, box); });
    passOver([&] {
        // The held message survives only while the editor's text, selection start and length all
        // still match what was recorded. Any difference drops it for good.
        if (held_) {
            const IEquationBox* editor = road_.equationBox(EditorView::Editor);
            if (editor && editor->text() == held_->equation && editor->selStart() == held_->selStart &&
                editor->selLength() == held_->selLength) {
                showFunctionFeedback(held_->text, held_->level);
                // The return ends only this lambda, so colourSelection below still runs.
                return;
            }
            held_.reset();
        }
        const QString status = statusLineText(static_cast<int>(box.text().size()), box.selStart(),
                                              box.selectedText(), subExprValue_, state_.parseErrorText);
        showFunctionFeedback(status, qx::feedbackLevel(state_.parseErrorCode, editUdfKind_));
    });
    if (hooks_.colourSelection) passOver([&] { hooks_.colourSelection(box); });
}

void EditorState::showFunctionFeedback(const QString& text, int level) {
    feedbackText_ = text;
    feedbackLevel_ = level;
    tokenTip_.clear();
    // The token tip always comes from the editor's box, whichever box triggered the call.
    if (IEquationBox* editor = road_.equationBox(EditorView::Editor))
        passOver([&] { tokenTip_ = tokenToolTip(engine_, *editor); });
    refreshFeedbackPanel();
}

// With no editor box, nothing is held and the message is shown only once.
void EditorState::holdFeedback(const QString& text, int level) {
    held_.reset();
    if (const IEquationBox* editor = road_.equationBox(EditorView::Editor))
        held_ = HeldFeedback{text, level, editor->text(), editor->selStart(), editor->selLength()};
    showFunctionFeedback(text, level);
}

void EditorState::refreshFeedbackPanel() {
    const IEquationBox* editor = road_.equationBox(EditorView::Editor);
    const FeedbackPanelState panel = feedbackPanelFor(state_.functionFeedback, editor && editor->selLength() > 0,
                                                      tokenTip_, feedbackText_, feedbackLevel_, colors_);
    if (view_) view_->showFeedbackPanel(panel);
    // The large-print view's panel receives the same state as the editor's view.
    if (hooks_.otherFeedbackPanel) hooks_.otherFeedbackPanel(panel);
}

void EditorState::setFunctionFeedback(bool on) {
    state_.functionFeedback = on;
    refreshFeedbackPanel();
}

void EditorState::toggleFunctionFeedback() {
    setFunctionFeedback(!state_.functionFeedback);
    // The new value is stored only after the panel has been redrawn with it.
    if (hooks_.storeFunctionFeedback) hooks_.storeFunctionFeedback(state_.functionFeedback);
}

void EditorState::clipboardAboutToShow(IEquationBox& box) {
    // Rebuilds only when refreshKnownText reports that the clipboard text changed.
    if (clipboard_.refreshKnownText()) buildEditMenus(box);
}

void EditorState::buildEditMenus(IEquationBox& box) {
    // Skipped while the program is loading. The clipboard text is read once, so the menus and the
    // paste tip agree.
    if (state_.loading) return;
    const QString clip = clipboard_.knownText();
    passOver([&] {
        const bool functionMenus = text_.conversionMenu().refresh(engine_, box.text(), box.selStart());
        if (view_) view_->showFunctionMenus(functionMenus, text_.conversionMenu());
    });
    const bool canUndo = peers_.undo && peers_.undo->canUndo();
    const bool canRedo = peers_.undo && peers_.undo->canRedo();
    if (view_)
        passOver([&] { view_->applyEditMenus(editMenuStateFor(box.text(), box.selectedText(), clip, canUndo, canRedo)); });
}

}  // namespace qx
