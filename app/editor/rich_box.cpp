#include "editor/rich_box.h"

#include "editor/changed_span.h"
#include "editor/long_word_wrap.h"
#include "shell/color_scheme.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace qx {
namespace {

// Only the span that differs is replaced: the box's caret, after the text
// or before it, stays where the typing left it.
void replaceChangedSpan(QTextCursor& c, const QString& shown, const QString& text) {
    const ChangedSpan span = changedSpan(shown, text);
    c.setPosition(static_cast<int>(span.prefix));
    c.setPosition(static_cast<int>(shown.size() - span.suffix), QTextCursor::KeepAnchor);
    c.insertText(text.mid(span.prefix, text.size() - span.prefix - span.suffix));
}

}  // namespace

void prepareRichEquationBox(QTextEdit& edit) {
    edit.setAcceptRichText(false);
    edit.setUndoRedoEnabled(false);
}

QString TextEditRichBox::text() const { return edit_ ? edit_->toPlainText() : QString(); }

void TextEditRichBox::setText(const QString& text) {
    if (!edit_ || edit_->toPlainText() == text) return;
    wrapForText(*edit_, text);
    edit_->setPlainText(text);
}

int TextEditRichBox::selStart() const { return edit_ ? edit_->textCursor().selectionStart() : 0; }

int TextEditRichBox::selLength() const {
    if (!edit_) return 0;
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// The caret ends at the selection's end, as the plain boxes leave it. A
// selection the box already has is only brought into view: placing a caret
// measures its line, a long one at that.
void TextEditRichBox::setSelection(int start, int length) {
    if (!edit_) return;
    QTextCursor c = edit_->textCursor();
    const int size = static_cast<int>(edit_->document()->characterCount()) - 1;
    const int from = std::clamp(start, 0, size);
    const int to = std::clamp(from + std::max(length, 0), from, size);
    if (c.anchor() == from && c.position() == to) {
        // Brought into view already, and nothing moved since.
        if (caretShown_ == caretView()) return;
        edit_->ensureCursorVisible();
    } else {
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit_->setTextCursor(c);
    }
    caretShown_ = caretView();
}

TextEditRichBox::CaretView TextEditRichBox::caretView() const {
    const QTextCursor c = edit_->textCursor();
    return {edit_->document()->revision(), c.anchor(), c.position(), edit_->horizontalScrollBar()->value(),
            edit_->verticalScrollBar()->value(), edit_->viewport()->size(), edit_->font()};
}

void TextEditRichBox::replaceSelection(const QString& text) {
    if (edit_) edit_->textCursor().insertText(text);
}

void TextEditRichBox::setSelectionColour(uint32_t colour) {
    if (!edit_) return;
    QTextCharFormat format;
    format.setForeground(app::toQColor(colour, edit_->palette()));
    edit_->textCursor().mergeCharFormat(format);
}

void TextEditRichBox::setBackground(uint32_t colour) {
    if (!edit_) return;
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, app::toQColor(colour, edit_->palette()));
    edit_->setPalette(p);
}

void TextEditRichBox::setRedraw(bool on) {
    if (!edit_) return;
    edit_->viewport()->setUpdatesEnabled(on);
    if (on) edit_->viewport()->update();
}

// One edit block on a cursor of its own: the document is laid out once, at
// its end, and the box's own selection is not touched.
void TextEditRichBox::colourText(uint32_t whole, const std::vector<ColourSpan>& spans, const QString* newText) {
    if (!edit_) return;
    const QString shown = edit_->toPlainText();
    const bool replacing = newText && shown != *newText;
    wrapForText(*edit_, replacing ? *newText : shown);
    const QPalette palette = edit_->palette();
    auto formatIn = [&palette](uint32_t colour) {
        QTextCharFormat format;
        format.setForeground(app::toQColor(colour, palette));
        return format;
    };
    QTextDocument* document = edit_->document();
    const int keptStart = selStart();
    const int keptLength = selLength();
    bool rewritten = false;
    QTextCursor c(document);
    c.beginEditBlock();
    if (replacing) replaceChangedSpan(c, shown, *newText);
    const int size = replacing ? static_cast<int>(newText->size()) : document->characterCount() - 1;
    c.setPosition(0);
    c.setPosition(size, QTextCursor::KeepAnchor);
    c.mergeCharFormat(formatIn(whole));
    int shift = 0;  // of a spelling longer or shorter than the text it replaced
    for (const ColourSpan& span : spans) {
        const int from = std::clamp(span.start + shift, 0, size + shift);
        c.setPosition(from);
        c.setPosition(std::clamp(from + span.length, from, size + shift), QTextCursor::KeepAnchor);
        int length = c.selectionEnd() - c.selectionStart();
        if (!span.spelling.isEmpty() && c.selectedText() != span.spelling) {
            c.insertText(span.spelling);
            rewritten = true;
            shift += static_cast<int>(span.spelling.size()) - length;
            length = static_cast<int>(span.spelling.size());
            c.setPosition(from);
            c.setPosition(from + length, QTextCursor::KeepAnchor);
        }
        c.mergeCharFormat(formatIn(span.colour));
    }
    c.endEditBlock();
    // A spelling written over the selection would have collapsed it.
    if (rewritten) setSelection(keptStart, keptLength);
}

QFont TextEditRichBox::font() const { return edit_ ? edit_->font() : QFont(); }

}  // namespace qx
