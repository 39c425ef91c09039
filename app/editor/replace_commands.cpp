#include "editor/replace_commands.h"

#include "shell/common.h"

namespace qx {

void ReplaceCommands::ShowReplaceDialog(IEquationBox& box) {
    const QString text = box.text();
    if (text.isEmpty()) return;
    replaceText_ = text;
    replaceSelText_ = box.selectedText();
    replaceTarget_ = &box;
    scopeStart_ = box.selStart();
    scopeText_ = replaceSelText_;
    if (showDialog) showDialog();
}

bool ReplaceCommands::accept(const QString& from, const QString& to, bool fullText) {
    replaceText_ = from;
    replaceSelText_ = to;
    return ReplaceApply(fullText);
}

bool ReplaceCommands::ReplaceApply(bool fullText) {
    // The dialog outlives nothing it works on: a box whose window has gone
    // since the dialog opened is not written.
    if (!replaceTarget_ || replaceText_.isEmpty() || !road_.isAttached(*replaceTarget_)) return true;
    IEquationBox& box = *replaceTarget_;
    const QString text = box.text();
    // The dialog is modeless: the selection may have moved since it opened,
    // but the scope is the text the dialog shows.
    if (!fullText && text.mid(scopeStart_, scopeText_.size()) != scopeText_) return false;
    const int start = fullText ? 0 : scopeStart_;
    const int length = fullText ? static_cast<int>(text.size()) : static_cast<int>(scopeText_.size());
    const app::TextEdit edit = app::ReplaceApply(text, start, length, replaceText_, replaceSelText_);
    road_.writeEquationBox(box, edit.text, edit.selStart, edit.selLength);
    return true;
}

}  // namespace qx
