/*
 * Checks and converts plain decimal numbers written with a chosen decimal point, and rounds
 * doubles into 16- and 32-bit integers. isPlainNumber checks the grammar by hand. plainNumberValue
 * normalises the blanks and the point, lets the C locale parse, and rejects non-finite results.
 * Each rounding function returns nullopt outside its target range.
 */
#include "shell/numbers.h"

#include <QLocale>

#include <cmath>

namespace qx::app {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The C locale without group separators: "1,5" is not fifteen.
const QLocale& cLocale() {
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return c;
    }();
    return locale;
}

}  // namespace

// number := blanks [sign] blanks ( digits [point digits] | point digits ) blanks
bool isPlainNumber(const QString& text, QChar decimalPoint) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    while (i < n && isBlank(text[i])) ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
    if (i < n && text[i] == decimalPoint) {
        ++i;
        qsizetype fraction = 0;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++fraction;
        // A point must have digits after it: "5." is rejected, while ".5" passes because its
        // digits are counted here.
        if (fraction == 0) return false;
        digits += fraction;
    }
    if (digits == 0) return false;
    while (i < n && isBlank(text[i])) ++i;
    return i == n;
}

std::optional<double> plainNumberValue(const QString& text, QChar decimalPoint) {
    // Blanks may stand around the number and between its sign and digits,
    // nowhere else: "1 2" is not twelve.
    QString t = text.trimmed();
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        qsizetype i = 1;
        while (i < t.size() && isBlank(t[i])) ++i;
        // Blanks between the sign and the digits are removed: "- 12" becomes "-12".
        t.remove(1, i - 1);
    }
    // Example: with ',' as the point, "3,5" becomes "3.5"; a group separator left in the text is
    // rejected by cLocale.
    if (decimalPoint != u'.') t.replace(decimalPoint, u'.');
    bool ok = false;
    const double value = cLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int16_t> roundToInt16(double value) {
    // nearbyint uses the current rounding mode, by default half to even, so 2.5 gives 2.
    const double r = std::nearbyint(value);
    // Written as a negated range test, so NaN fails it too and gives nullopt.
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> roundToInt32(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace qx::app
