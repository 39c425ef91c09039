#include "editor/calculation_history.h"

#include "platform/file_ops.h"
#include "shell/common.h"
#include "shell/engine_binding.h"

#include <algorithm>

namespace qx {

// ---- The engine's calls

void BindingHistoryEngine::init(const QString& file, int maxCount) { engine_.Hist_Init(file, maxCount); }

void BindingHistoryEngine::term() { engine_.Hist_Term(); }

// A blank name saves to the open file, and unlike the end it answers.
QString BindingHistoryEngine::save() { return engine_.Hist_SaveAs(QString()); }

int BindingHistoryEngine::count() { return engine_.Hist_GetCnt(); }

QString BindingHistoryEngine::nthFormula(int n) { return engine_.Hist_GetNthFormula(n); }

void BindingHistoryEngine::push(const QString& text, const DisplayOptions& o) {
    engine_.Hist_Push(text, o.decimalPlaces, o.angleUnit, o.displayFormat);
}

QString BindingHistoryEngine::nthPush(int n, const QString& text, DisplayOptions& o) {
    return engine_.Hist_NthPush(n, text, &o.decimalPlaces, &o.angleUnit, &o.displayFormat);
}

int BindingHistoryEngine::nthDel(int n) { return engine_.Hist_NthDel(n); }

int BindingHistoryEngine::del(const QString& text) { return engine_.Hist_Del(text); }

QString BindingHistoryEngine::rotate(int step, const QString& text, DisplayOptions& o) {
    return engine_.Hist_Rotate(step, text, &o.decimalPlaces, &o.angleUnit, &o.displayFormat);
}

// ---- Names and texts

QString historyFilePath(const QString& dataFolder, const QString& name) {
    return app::AppFilePath(dataFolder, app::AddDefaultExtension(name, kHistoryExtension));
}

QString historyTitle(int count) {
    return QStringLiteral("Equation") + QStringLiteral(" History ") + app::NumberInBrackets(count);
}

QString historyEntryText(const QString& equation) {
    const QString text = collapseControlChars(equation);
    if (text.size() <= kHistoryEntryWidth) return text;
    return text.left(kHistoryEntryWidth) + QStringLiteral("...");
}

namespace {

// Blanks only, as the box shows them; other characters were folded already.
QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ') ++from;
    while (to > from && text[to - 1] == u' ') --to;
    return text.mid(from, to - from);
}

class UndoSuppression {
public:
    explicit UndoSuppression(const std::function<void(bool)>& set) : set_(set) {
        if (set_) set_(true);
    }
    ~UndoSuppression() {
        if (set_) set_(false);
    }
    UndoSuppression(const UndoSuppression&) = delete;
    UndoSuppression& operator=(const UndoSuppression&) = delete;

private:
    const std::function<void(bool)>& set_;
};

}  // namespace

// ---- The history

CalculationHistory::CalculationHistory(AppState& state, EvaluationRoad& road, IHistoryEngine& engine)
    : state_(state), road_(road), engine_(engine) {}

void CalculationHistory::setView(IHistoryView* view) {
    view_ = view;
    if (view_) refreshUI();
}

void CalculationHistory::init(const QString& name) {
    file_ = historyFilePath(state_.dataFolder, name);
    engine_.init(file_, kHistoryCapacity);
    changed_ = false;
    refreshUI();
}

void CalculationHistory::term() {
    // The engine's end saves without a word; saving first gives the reason.
    save();
    engine_.term();
}

void CalculationHistory::save() {
    // A history nobody changed is not written again.
    const QString error = changed_ ? engine_.save() : QString();
    changed_ = false;
    if (!error.isEmpty() && !saveFailureReported_ && hooks_.reportSaveFailure) {
        saveFailureReported_ = true;
        // The engine's text names the file too; the message names it once.
        QString reason = error;
        if (!app::savedButNotFlushed(error)) reason.remove(QStringLiteral(" ") + file_);
        hooks_.reportSaveFailure(
            app::saveFailureMessage(QStringLiteral("The history could not be saved to "), file_, reason));
    }
}

void CalculationHistory::push(const QString& equation, const DisplayOptions& options) {
    engine_.push(equation, options);
    changed_ = true;
    refreshUI();
}

void CalculationHistory::pushTextBox(IEquationBox& box, bool clear) {
    const QString text = trimBlanks(box.text());
    if (text.isEmpty()) return;
    push(text, state_.defDisplayOptions);
    if (clear) road_.writeEquationBox(box, QString(), 0, 0);
    focus(box);
}

void CalculationHistory::deleteEntry(const QString& equation) {
    engine_.del(equation);
    changed_ = true;
    // The menus list positions: a stale list would recall the wrong entry.
    refreshUI();
}

void CalculationHistory::applyOptions(const DisplayOptions& options) {
    if (hooks_.applyDisplayOptions)
        hooks_.applyDisplayOptions(options);
    else
        state_.defDisplayOptions = clampedDisplayOptions(options);
}

void CalculationHistory::rotateTextBox(IEquationBox& box, int step) {
    DisplayOptions options = state_.defDisplayOptions;
    {
        UndoSuppression quiet(hooks_.suppressUndo);
        const QString text = engine_.rotate(step, box.text(), options);
        changed_ = true;
        applyOptions(options);
        road_.writeEquationBox(box, text, static_cast<int>(text.size()), 0);
    }
    refreshUI();
}

void CalculationHistory::popNth(IEquationBox& box, int n) {
    // An entry that is no longer there would come back as an empty text and
    // take the box's equation with it.
    if (n < 1 || n > engine_.count()) return;
    DisplayOptions options = state_.defDisplayOptions;
    const QString text = engine_.nthPush(n, box.text(), options);
    changed_ = true;
    applyOptions(options);
    road_.writeEquationBox(box, text, static_cast<int>(text.size()), 0);
    refreshUI();
}

void CalculationHistory::clearAll() {
    // Bounded by the count at the start, whatever the engine answers.
    for (int left = engine_.count(); left > 0; --left)
        if (engine_.nthDel(1) <= 0) break;
    changed_ = true;
    refreshUI();
}

HistoryMenuState CalculationHistory::menuState() {
    HistoryMenuState s;
    const int n = std::max(0, engine_.count());
    s.enabled = n != 0;
    if (n == 0) return s;
    s.title = historyTitle(n);
    for (int i = 1; i <= n; ++i) s.entries << historyEntryText(engine_.nthFormula(i));
    return s;
}

void CalculationHistory::refreshUI() {
    if (refreshing_ || !view_) return;
    FlagGuard running(refreshing_);
    view_->showHistory(menuState());
}

void CalculationHistory::clearCurrent(IEquationBox& box) {
    // Pushes drop the blanks around the equation, so the box's text matches
    // its entry only without them.
    deleteEntry(trimBlanks(box.text()));
    road_.writeEquationBox(box, QString(), 0, 0);
    focus(box);
}

void CalculationHistory::confirmClearAll(app::MessageService* messages, IEquationBox& box) {
    const int n = engine_.count();
    if (n != 0 && messages &&
        app::ConfirmYesNo(*messages, QStringLiteral("Delete history list of ") + QString::number(n),
                          app::DefaultButton::No))
        clearAll();
    focus(box);
}

}  // namespace qx
