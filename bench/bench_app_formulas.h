// Formulas of a chosen length for the program's typing benchmarks.
#pragma once

#include <QString>

namespace qxbench {

// "1+2*3-4/5+" repeated to the length asked for, ending in a digit.
inline QString formulaOfLength(int length) {
    QString f;
    const QString unit = QStringLiteral("1+2*3-4/5+");
    while (f.size() < length) f += unit;
    f.truncate(length - 1);
    return f + u'6';
}

}  // namespace qxbench
