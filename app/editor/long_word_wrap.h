#pragma once
// The wrap mode of a multi-line equation box. Qt's wrap at word boundaries
// searches for the end of the word from every line start, so a word many
// lines long costs its length on every line; a long formula without spaces
// is one such word (digits and operators give no break), and one key would
// lay it out for a fifth of a second. A text holding a word that long wraps
// anywhere, as it does inside that word anyway; other texts at words.

#include <QString>
#include <QTextOption>

namespace qx {

// Far longer than any line of the boxes: inside such a word the lines are
// the same either way.
constexpr qsizetype kLongestWrappedWord = 256;

QTextOption::WrapMode equationWrapMode(const QString& text);

// Sets the mode for `text` before it is written; no change, no relayout.
template <typename Edit>
void wrapForText(Edit& edit, const QString& text) {
    const QTextOption::WrapMode mode = equationWrapMode(text);
    if (edit.wordWrapMode() != mode) edit.setWordWrapMode(mode);
}

}  // namespace qx
