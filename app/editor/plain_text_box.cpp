#include "editor/plain_text_box.h"

#include "editor/long_word_wrap.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit) {
    edit.setUndoRedoEnabled(false);
    edit.setContextMenuPolicy(Qt::PreventContextMenu);
}

QString PlainTextBox::text() const { return edit_ ? edit_->toPlainText() : QString(); }

void PlainTextBox::write(const QString& text) {
    wrapForText(*edit_, text);
    edit_->setPlainText(text);
}

int PlainTextBox::selStart() const {
    if (!edit_) return 0;
    return edit_->textCursor().selectionStart();
}

int PlainTextBox::selLength() const {
    if (!edit_) return 0;
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void PlainTextBox::focus() {
    if (edit_) edit_->setFocus();
}

void PlainTextBox::select(int start, int length) {
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    if (length > 0) c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

}  // namespace qx
