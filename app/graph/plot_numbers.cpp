/*
 * Turns doubles into readout text, either rounded to a fixed number of decimals or in the shortest
 * form that reads back exactly. Both paths go through `finish`, which trims trailing zeros, turns
 * "-0" into "0" and puts in the locale's decimal character. NaN and the infinities become "NaN",
 * "Inf" and "-Inf".
 */
#include "graph/plot_numbers.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace qx {
namespace {

QString finish(QString text, QChar decimalPoint) {
    // An exponent form such as "1e+20" is left alone, because its trailing zeros belong to the
    // exponent. "2.500" becomes "2.5", and "3.000" becomes "3.", whose point the next step drops.
    if (text.contains(u'.') && !text.contains(u'e')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    // A small negative value rounded away, such as -0.0001 to 2 places, gives "-0.00", which trims
    // to "-0".
    if (text == u"-0") text = QStringLiteral("0");
    if (decimalPoint != u'.') text.replace(u'.', decimalPoint);
    return text;
}

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    return value > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
}

}  // namespace

QString PlotRoundedText(double value, int places, QChar decimalPoint) {
    if (!std::isfinite(value)) return nonFinite(value);
    // The fixed form of a large value runs to hundreds of digits.
    std::vector<char> buffer(400);
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                   places);
    // If 400 characters cannot hold the fixed form, the shortest form is used instead.
    if (ec != std::errc()) return PlotShortestText(value, decimalPoint);
    return finish(QString::fromLatin1(buffer.data(), end - buffer.data()), decimalPoint);
}

QString PlotShortestText(double value, QChar decimalPoint) {
    if (!std::isfinite(value)) return nonFinite(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return QString();
    return finish(QString::fromLatin1(buffer, end - buffer), decimalPoint);
}

}  // namespace qx
