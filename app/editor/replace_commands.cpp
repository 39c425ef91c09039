#include "editor/replace_commands.h"

#include "shell/common.h"

namespace qx {

void ReplaceCommands::ShowReplaceDialog(IEquationBox& box) {
    const QString text = box.text();
    if (text.isEmpty()) return;
    replaceText_ = text;
    replaceSelText_ = box.selectedText();
    replaceTarget_ = &box;
    if (showDialog) showDialog();
}

void ReplaceCommands::accept(const QString& from, const QString& to, bool fullText) {
    replaceText_ = from;
    replaceSelText_ = to;
    ReplaceApply(fullText);
}

void ReplaceCommands::ReplaceApply(bool fullText) {
    // The dialog outlives nothing it works on: a box whose window has gone
    // since the dialog opened is not written.
    if (!replaceTarget_ || replaceText_.isEmpty() || !road_.isAttached(*replaceTarget_)) return;
    IEquationBox& box = *replaceTarget_;
    const QString text = box.text();
    const int start = fullText ? 0 : box.selStart();
    const int length = fullText ? static_cast<int>(text.size()) : box.selLength();
    const app::TextEdit edit = app::ReplaceApply(text, start, length, replaceText_, replaceSelText_);
    road_.writeEquationBox(box, edit.text, edit.selStart, edit.selLength);
}

}  // namespace qx
