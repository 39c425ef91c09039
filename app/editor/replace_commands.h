#pragma once
// Replacing a piece of the equation: what the replace dialog is handed (the
// equation, the selected text, the box) and the replacement it hands back,
// applied to the box through the evaluation road.

#include "editor/evaluation_road.h"

#include <functional>

namespace qx {

class ReplaceCommands {
public:
    explicit ReplaceCommands(EvaluationRoad& road) : road_(road) {}

    // Shows the replace dialog; it reads replaceText() and replaceSelText().
    std::function<void()> showDialog;

    // Only a box that holds text opens the dialog.
    void ShowReplaceDialog(IEquationBox& box);
    // The dialog's accept: every occurrence of `from` (any letter case) in
    // the whole equation, or in its selection only, becomes `to`.
    void accept(const QString& from, const QString& to, bool fullText);
    void ReplaceApply(bool fullText);

    // On the way in the equation and its selected text; on the way out the
    // search and replacement texts.
    const QString& replaceText() const { return replaceText_; }
    const QString& replaceSelText() const { return replaceSelText_; }
    IEquationBox* replaceTarget() const { return replaceTarget_; }

private:
    EvaluationRoad& road_;
    QString replaceText_;
    QString replaceSelText_;
    IEquationBox* replaceTarget_ = nullptr;
};

// The accept button is usable once there is something to replace.
inline bool replaceAcceptEnabled(const QString& from) { return !from.isEmpty(); }

}  // namespace qx
