#pragma once
// The program's side of the calculation history the engine keeps: opening
// and ending it, pushing, deleting, stepping through and recalling entries
// in an equation box, clearing it, and what the editor's history menu and
// the "Pop" button's drop-down show. Plain logic over the engine's history
// calls and a view; tests answer both with fakes.

#include "editor/evaluation_road.h"
#include "platform/services.h"

#include <QStringList>
#include <functional>

namespace qx::app {
class EngineBinding;
}

namespace qx {

inline constexpr int kHistoryCapacity = 50;
inline const QString kDefaultHistoryName = QStringLiteral("QXHist");
inline const QString kHistoryExtension = QStringLiteral(".QXH");
inline constexpr int kHistoryEntryWidth = 40;

// The engine's history calls; n = 1 is the newest entry.
class IHistoryEngine {
public:
    virtual ~IHistoryEngine() = default;
    virtual void init(const QString& file, int maxCount) = 0;
    virtual void term() = 0;
    // Writes the history to its file now; the writer's error, empty on success.
    virtual QString save() { return QString(); }
    virtual int count() = 0;
    virtual QString nthFormula(int n) = 0;
    virtual void push(const QString& text, const DisplayOptions& options) = 0;
    // Entry n out, the text (with `options`) in; n's options are left in `options`.
    virtual QString nthPush(int n, const QString& text, DisplayOptions& options) = 0;
    virtual int nthDel(int n) = 0;  // the count left
    virtual int del(const QString& text) = 0;
    // The entry the step selects; its options are left in `options`.
    virtual QString rotate(int step, const QString& text, DisplayOptions& options) = 0;
};

class BindingHistoryEngine : public IHistoryEngine {
public:
    explicit BindingHistoryEngine(app::EngineBinding& engine) : engine_(engine) {}
    void init(const QString& file, int maxCount) override;
    void term() override;
    QString save() override;
    int count() override;
    QString nthFormula(int n) override;
    void push(const QString& text, const DisplayOptions& options) override;
    QString nthPush(int n, const QString& text, DisplayOptions& options) override;
    int nthDel(int n) override;
    int del(const QString& text) override;
    QString rotate(int step, const QString& text, DisplayOptions& options) override;

private:
    app::EngineBinding& engine_;
};

// The history file of a name: ".QXH" added when the name has no dot, in the
// data folder unless the name is a full path.
QString historyFilePath(const QString& dataFolder, const QString& name);
// "Equation History (n)".
QString historyTitle(int count);
// An entry as menus show it: control characters folded to one blank, cut to
// 40 characters with "..." after a longer one.
QString historyEntryText(const QString& equation);

// What the history menu, its list and the "Pop" drop-down show.
struct HistoryMenuState {
    bool enabled = false;  // "History L&ist", "&Delete History List", "Pop"
    QString title;         // empty for an empty history
    QStringList entries;   // entry 1 first
};

class IHistoryView {
public:
    virtual ~IHistoryView() = default;
    virtual void showHistory(const HistoryMenuState& state) = 0;
};

// Calls into parts of the program built apart from this one.
struct HistoryHooks {
    std::function<void(const DisplayOptions&)> applyDisplayOptions;
    std::function<void(IEquationBox&)> focus;
    // Held on while a recalled entry is written, so the write is no edit step.
    std::function<void(bool on)> suppressUndo;
    // The first history save of a run that fails: a message with the file and the reason.
    std::function<void(const QString& message)> reportSaveFailure;
};

class CalculationHistory {
public:
    CalculationHistory(AppState& state, EvaluationRoad& road, IHistoryEngine& engine);

    void setView(IHistoryView* view);
    HistoryHooks& hooks() { return hooks_; }

    void init(const QString& name);
    void term();
    // Writes the history to its file when it changed, and keeps it open.
    void save();
    // The history's file, once init named it.
    const QString& file() const { return file_; }
    void push(const QString& equation, const DisplayOptions& options);
    void pushTextBox(IEquationBox& box, bool clear);
    void deleteEntry(const QString& equation);
    void rotateTextBox(IEquationBox& box, int step);
    void popNth(IEquationBox& box, int n);
    void clearAll();
    int count() { return engine_.count(); }
    HistoryMenuState menuState();
    void refreshUI();

    // The editor's menu commands.
    void clearCurrent(IEquationBox& box);
    void confirmClearAll(app::MessageService* messages, IEquationBox& box);

private:
    void applyOptions(const DisplayOptions& options);
    void focus(IEquationBox& box) {
        if (hooks_.focus) hooks_.focus(box);
    }

    AppState& state_;
    EvaluationRoad& road_;
    IHistoryEngine& engine_;
    IHistoryView* view_ = nullptr;
    HistoryHooks hooks_;
    bool refreshing_ = false;
    QString file_;
    bool saveFailureReported_ = false;
    bool changed_ = false;  // since the history was opened
};

}  // namespace qx
