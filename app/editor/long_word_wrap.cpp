/*
 * Picks WrapAnywhere as soon as one run of non-space characters exceeds kLongestWrappedWord,
 * without scanning further.
 */
#include "editor/long_word_wrap.h"

namespace qx {

QTextOption::WrapMode equationWrapMode(const QString& text) {
    qsizetype word = 0;
    for (QChar c : text) {
        word = c.isSpace() ? 0 : word + 1;
        if (word > kLongestWrappedWord) return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace qx
