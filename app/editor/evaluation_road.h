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

// What the road calls out to; each may be left empty until its owner exists.
struct RoadHooks {
    std::function<void(IEquationBox&)> updateEditorState;
    std::function<bool()> autoUpdateActive;
    std::function<void(const QString& formula, const DisplayOptions&)> updateUdfRecord;
    std::function<void()> plotRefresh;  // set only while the graph sheet is loaded
    std::function<void(const QString&)> saveLastEquation;
    std::function<void(bool)> setSaveEnabled;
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
    RoadHooks& hooks() { return hooks_; }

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
    RoadHooks hooks_;
    std::array<IEquationBox*, 3> equations_{};
    std::array<IResultBox*, 3> results_{};
    bool inRoad_ = false;
    QString subExprText_;
    int subExprStatus_ = 0;
};

}  // namespace qx
