#pragma once
// How the graph sheet writes numbers: the point list and the readouts round
// half to even to a fixed number of places and drop trailing zeros; the
// decimal character is the locale's.

#include <QChar>
#include <QString>

namespace qx {

// `value` rounded to `places` decimals, written as the shortest text that
// holds the rounded value ("0.12345679", "2", "-0.5").
QString PlotRoundedText(double value, int places, QChar decimalPoint = u'.');
// The shortest text that reads back as exactly `value`, unrounded.
QString PlotShortestText(double value, QChar decimalPoint = u'.');

}  // namespace qx
