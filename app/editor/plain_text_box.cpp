#include "editor/plain_text_box.h"

#include "editor/long_word_wrap.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <utility>

namespace qx {

void preparePlainEquationBox(QPlainTextEdit& edit) {
    edit.setUndoRedoEnabled(false);
    edit.setContextMenuPolicy(Qt::PreventContextMenu);
}

QString plainTextAsShown(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
            case u'\r':
                if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
                out += u'\n';
                break;
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
            case 0xFDD0:  // the document's frame marks
            case 0xFDD1: out += u'\n'; break;
            case QChar::Nbsp: out += u' '; break;
            default: out += QChar(c);
        }
    }
    return out;
}

bool PlainTextBox::widgetHidden() const { return edit_ && !edit_->isVisibleTo(edit_->window()); }

const PlainTextBox::Held* PlainTextBox::heldState() const {
    if (held_ && !widgetHidden()) release();
    return held_ ? &*held_ : nullptr;
}

PlainTextBox::Held& PlainTextBox::hold() {
    if (!held_) {
        const QTextCursor c = edit_->textCursor();
        held_ = Held{edit_->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
    return *held_;
}

void PlainTextBox::release() const {
    if (!held_ || !edit_) return;
    const Held held = *std::exchange(held_, std::nullopt);
    const QSignalBlocker quiet(edit_.data());
    if (edit_->toPlainText() != held.text) {
        wrapForText(*edit_, held.text);
        edit_->setPlainText(held.text);
    }
    QTextCursor c = edit_->textCursor();
    c.setPosition(held.start);
    c.setPosition(held.start + held.length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

QString PlainTextBox::text() const {
    if (const Held* held = heldState()) return held->text;
    return edit_ ? edit_->toPlainText() : QString();
}

void PlainTextBox::write(const QString& text) {
    if (widgetHidden()) {
        hold().text = plainTextAsShown(text);
        if (heldChanged_) heldChanged_();
        return;
    }
    release();
    wrapForText(*edit_, text);
    edit_->setPlainText(text);
}

int PlainTextBox::selStart() const {
    if (const Held* held = heldState()) return held->start;
    if (!edit_) return 0;
    return edit_->textCursor().selectionStart();
}

int PlainTextBox::selLength() const {
    if (const Held* held = heldState()) return held->length;
    if (!edit_) return 0;
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void PlainTextBox::focus() {
    if (edit_) edit_->setFocus();
}

void PlainTextBox::select(int start, int length) {
    if (widgetHidden()) {
        Held& held = hold();
        held.start = start;
        held.length = length;
        return;
    }
    release();
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    if (length > 0) c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

}  // namespace qx
