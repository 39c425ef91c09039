/*
 * Adapts a QPlainTextEdit to the WholeTextBox calls, reading and writing the widget's text and
 * selection through the protected overrides. plainTextAsShown gives a text in the form the widget
 * hands it back, so the two can be compared.
 */
#include "editor/plain_text_box.h"

#include "editor/long_word_wrap.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qx {

// Turns off Qt's undo stack and the widget's own context menu.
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
            // A CR directly followed by LF is taken as one break: "a\r\nb" gives "a\nb", not
            // "a\n\nb". A lone CR also becomes LF.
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

QString PlainTextBox::widgetText() const { return edit_->toPlainText(); }

void PlainTextBox::write(const QString& text) {
    wrapForText(*edit_, text);
    edit_->setPlainText(text);
}

int PlainTextBox::widgetSelStart() const { return edit_->textCursor().selectionStart(); }

int PlainTextBox::widgetSelLength() const {
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void PlainTextBox::focus() {
    if (edit_) edit_->setFocus();
}

// The anchor goes to start, and only a positive length extends the selection. select(4, 3) covers
// positions 4 to 6, while a length of 0 or less leaves a bare caret at 4.
void PlainTextBox::select(int start, int length) {
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    if (length > 0) c.setPosition(start + length, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
}

}  // namespace qx
