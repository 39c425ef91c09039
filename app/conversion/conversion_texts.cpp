/*
 * Builds the strings that the conversion logic hands to the engine, the settings store and the
 * view, and does the number work on the quantity and result boxes. The functions keep no state.
 * NeedsScientific and StepQuantity parse through the shell's plain-number helpers with the
 * engine's decimal character. StepQuantity and QuantityText turn Qt's '.' output back into that
 * character.
 */
#include "conversion/conversion_texts.h"

#include "shell/numbers.h"

#include <QStringList>

#include <cmath>

namespace qx {

QString ConversionFormula(const QString& function, const QString& value, QChar listSeparator,
                          const QString& fromUnit, const QString& toUnit) {
    // With separator ',' the pieces give "Length ( 3, mile", and a target then adds ", metre"
    // before the closing " )".
    QString formula = function + QStringLiteral(" ( ") + value + listSeparator + u' ' + fromUnit;
    // An empty target unit drops its separator too, which gives the one-unit form.
    if (!toUnit.isEmpty()) formula += listSeparator + QStringLiteral(" ") + toUnit;
    return formula + QStringLiteral(" )");
}

bool ConversionFilterMisses(const QString& filter, const QString& name, const QString& aliases) {
    const QString wanted = filter.trimmed();
    if (wanted.isEmpty()) return false;
    return !name.contains(wanted, Qt::CaseInsensitive) && !aliases.contains(wanted, Qt::CaseInsensitive);
}

QString ConversionFilterKey(const QString& function, int list) {
    return QStringLiteral("ConversionFnFilter") + function.trimmed() + QString::number(list);
}

QString ConversionFromKey(const QString& function) { return QStringLiteral("ConversionValFrom") + function; }

QString ConversionToKey(const QString& function) { return QStringLiteral("ConversionValTo") + function; }

QString UnitListCaption(int list, int rows) {
    return (list == 0 ? QStringLiteral("Convert from (") : QStringLiteral("Convert to (")) +
           QString::number(rows) + u')';
}

bool NeedsScientific(const QString& resultText, QChar decimalPoint) {
    // The engine's decimal results may carry thousands of digits but never
    // an exponent or grouping in the Decimal format.
    const std::optional<double> value = app::plainNumberValue(resultText, decimalPoint);
    // A text that does not parse as a plain number, such as an engine error text, keeps its
    // format.
    if (!value) return false;
    const double magnitude = std::fabs(*value);
    // Both bounds are inclusive, so 0, 0.0000005 and 2500000 qualify, while 0.5 does not.
    return magnitude <= 1e-6 || magnitude >= 1e6;
}

}  // namespace qx

namespace qx {

std::optional<QString> StepQuantity(const QString& text, int step, QChar decimalPoint) {
    // A text that is not a plain number, such as an expression, yields nothing, so the box keeps
    // it.
    if (!app::isPlainNumber(text, decimalPoint)) return std::nullopt;
    const std::optional<double> value = app::plainNumberValue(text, decimalPoint);
    if (!value) return std::nullopt;
    const QString trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(decimalPoint);
    // Decimals are counted after the decimal character in the trimmed text, so "2.50" keeps 2
    // decimals.
    const int decimals = point < 0 ? 0 : static_cast<int>(trimmed.size() - point - 1);
    // The step is added to the whole value, not to the last decimal: "2.50" stepped by +1 gives
    // "3.50".
    const double stepped = *value + step;
    // Past 2^53 a step of one is lost; the box keeps its text then.
    if (std::fabs(stepped) >= 9007199254740992.0) return std::nullopt;
    QString out = QString::number(stepped, 'f', decimals);
    if (decimalPoint != u'.') out.replace(u'.', decimalPoint);
    // A result that prints as a minus-signed zero at the kept decimals loses its sign.
    if (out.startsWith(u'-') && app::plainNumberValue(out, decimalPoint) == 0.0) out.remove(0, 1);
    return out;
}

QString QuantityText(double value, QChar decimalPoint) {
    // Fifteen significant digits in Qt's shorter fixed or exponent form: 0.1 shows as "0.1" and
    // 1e20 as "1e+20".
    QString out = QString::number(value, 'g', 15);
    if (decimalPoint != u'.') out.replace(u'.', decimalPoint);
    return out;
}

}  // namespace qx
