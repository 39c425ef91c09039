#pragma once
// The road of one change: an equation box changed (or the program wrote it),
// the text is cut to the limit, mirrored into the other views, evaluated by
// the engine and its result shown, coloured by its status, in every result
// box. Plain logic over the seams of editor_seams.h.

#include "editor/editor_seams.h"
#include "shell/shared_state.h"

#include <array>
#include <functional>

namespace qx {

enum class EditorView { Editor = 0, MiniBar = 1, BigMac = 2 };

inline constexpr int kMaxEquationLength = 32767;
inline const QString kEquationPlaceholder = QStringLiteral("<< Type here");
inline const QString kProgramTitle = QStringLiteral("Quandrelix");

// Each run of characters below the blank becomes one blank.
QString collapseControlChars(const QString& text);
// The engine treats every code up to the blank as blank.
bool isBlankEquation(const QString& text);
// The result element: "#" texts by severity (information for any other
// status), plain texts positive or negative.
int resultElementFor(const QString& text, int status);
QString trimmedMessage(qsizetype originalLength);
QString resultToolTip(int resultStatus, const QString& resultText);

// The editor's buttons, status line and undo, brought up to date after
// each change.
class IEditorStateRefresh {
public:
    virtual ~IEditorStateRefresh() = default;
    virtual void updateEditorState(IEquationBox& box) = 0;
};

// The editor's status line alone, brought up to date after a selection.
class IStatusBarRefresh {
public:
    virtual ~IStatusBarRefresh() = default;
    virtual void updateStatusBar(IEquationBox& box) = 0;
};

// The stored formula being edited: while its automatic update is on, each
// change of the equation is written into it.
class IAutoUpdate {
public:
    virtual ~IAutoUpdate() = default;
    virtual bool autoUpdateUdfActive() const = 0;
    virtual void autoUpdateRecord(const QString& formula, const DisplayOptions& options) = 0;
};

// The graph sheet, replotted after each change (when it is loaded).
class IPlotRefresh {
public:
    virtual ~IPlotRefresh() = default;
    virtual void plotRefresh() = 0;
};

// Where the last evaluated equation is kept for the next start.
class ILastEquationStore {
public:
    virtual ~ILastEquationStore() = default;
    virtual void saveLastEquation(const QString& text) = 0;
};

// The editor's save command, enabled while its equation is not empty.
class ISaveCommand {
public:
    virtual ~ISaveCommand() = default;
    virtual void setSaveEnabled(bool on) = 0;
};

// What the road calls out to; each stays null until its owner exists.
struct RoadPeers {
    IEditorStateRefresh* editorState = nullptr;
    IAutoUpdate* autoUpdate = nullptr;
    IPlotRefresh* plot = nullptr;
    ILastEquationStore* lastEquation = nullptr;
    ISaveCommand* saveCommand = nullptr;  // the editor window's, while it is loaded
};

class EvaluationRoad {
public:
    EvaluationRoad(AppState& state, IEvaluator& evaluator, INotifier& notifier,
                   const IResultColors& colors);

    // A view's boxes are attached while its window is loaded; null detaches.
    void attach(EditorView view, IEquationBox* equation, IResultBox* result);
    IEquationBox* equationBox(EditorView view) const;
    IResultBox* resultBox(EditorView view) const { return results_[static_cast<size_t>(view)]; }
    bool isAttached(const IEquationBox& box) const;
    RoadPeers& peers() { return peers_; }

    void equationTextChanged(IEquationBox& box);
    void evaluateEquation(IEquationBox& box);
    QString evaluateSubExpression(IEquationBox& box);
    QString evaluateToString(IEquationBox& box);
    void showResult(const QString& text, int status);

    // The writers: the busy counter is raised while the box is written, then
    // the road runs once for the written box.
    void writeEquationBox(IEquationBox& box, const QString& text, int selStart, int selLength);
    void setEquationText(const QString& text);
    void insertEquationText(IEquationBox& box, const QString& text, int selStart, int selLength);
    void setEquationTextSel(IEquationBox& box, const QString& text, int selStart);

    int subExprStatus() const { return subExprStatus_; }

private:
    void mirror(IEquationBox& source, const QString& full, const QString& oneLine);
    void showStyle(const QString& text, const ResultStyle& style);
    void failed(const QString& description);

    AppState& state_;
    IEvaluator& evaluator_;
    INotifier& notifier_;
    const IResultColors& colors_;
    RoadPeers peers_;
    std::array<IEquationBox*, 3> equations_{};
    std::array<IResultBox*, 3> results_{};
    bool inRoad_ = false;
    QString subExprText_;
    int subExprStatus_ = 0;
};

}  // namespace qx
