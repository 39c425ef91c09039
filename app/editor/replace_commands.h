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
    // the whole equation, or in the text that was selected when the dialog
    // opened, becomes `to`. False, with nothing written, when that selected
    // text is no longer where it was.
    bool accept(const QString& from, const QString& to, bool fullText);
    bool ReplaceApply(bool fullText);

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
    // The "Selected text" scope as the dialog shows it, fixed at its opening.
    int scopeStart_ = 0;
    QString scopeText_;
};

// What the replace dialog says when its selected text has gone from the equation.
inline const QString kReplaceScopeGone =
    QStringLiteral("The equation has changed: the selected text is no longer there. Nothing was replaced");

// The accept button is usable once there is something to replace.
inline bool replaceAcceptEnabled(const QString& from) { return !from.isEmpty(); }

}  // namespace qx
