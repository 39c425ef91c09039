#include "editor/plain_text_box.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit) {
    edit.setUndoRedoEnabled(false);
    edit.setContextMenuPolicy(Qt::PreventContextMenu);
}

QString PlainTextBox::text() const { return edit_ ? edit_->toPlainText() : QString(); }

void PlainTextBox::setText(const QString& text) {
    if (!edit_ || edit_->toPlainText() == text) return;
    const int start = selStart();
    const int length = selLength();
    edit_->setPlainText(text);
    setSelection(start, length);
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

void PlainTextBox::setSelection(int start, int length) {
    if (!edit_) return;
    const int size = static_cast<int>(edit_->toPlainText().size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    if (length > 0) c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

void PlainTextBox::replaceSelection(const QString& text) {
    if (!edit_) return;
    const QString now = edit_->toPlainText();
    const int start = selStart();
    const int length = selLength();
    const QString next = now.left(start) + text + now.mid(start + length);
    if (next != now) edit_->setPlainText(next);
    setSelection(start + static_cast<int>(text.size()), 0);
}

}  // namespace qx
