#pragma once
// Where two texts differ: the characters they share at the start and at the
// end. An edit of one text into the other replaces only what lies between.

#include <QString>

namespace qx {

struct ChangedSpan {
    qsizetype prefix = 0;  // characters alike at the start
    qsizetype suffix = 0;  // characters alike at the end, not overlapping the prefix
};

inline ChangedSpan changedSpan(const QString& before, const QString& after) {
    const qsizetype b = before.size();
    const qsizetype a = after.size();
    ChangedSpan span;
    while (span.prefix < b && span.prefix < a && before[span.prefix] == after[span.prefix]) ++span.prefix;
    while (span.suffix < b - span.prefix && span.suffix < a - span.prefix &&
           before[b - 1 - span.suffix] == after[a - 1 - span.suffix])
        ++span.suffix;
    return span;
}

}  // namespace qx
