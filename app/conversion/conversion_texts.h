#pragma once
// The texts the conversion window builds: the conversion formula in the
// engine's own syntax, the settings keys per function, the unit filter and
// the unit lists' captions. Plain functions over texts.

#include <QChar>
#include <QString>

#include <optional>

namespace qx {

inline const QString kForexFunction = QStringLiteral("FOREX");

// "Length ( 3, mile, metre )"; without a target unit "AtomicMass ( 1, Iron )".
QString ConversionFormula(const QString& function, const QString& value, QChar listSeparator,
                          const QString& fromUnit, const QString& toUnit);

// True when the trimmed filter text is found, without regard to case, in
// neither the unit's name nor its aliases. An empty filter is found anywhere.
bool ConversionFilterMisses(const QString& filter, const QString& name, const QString& aliases);

// "ConversionFnFilter" + the function without blanks around + list number.
QString ConversionFilterKey(const QString& function, int list);
QString ConversionFromKey(const QString& function);  // "ConversionValFrom" + function
QString ConversionToKey(const QString& function);    // "ConversionValTo" + function

// "Convert from (304)", "Convert to (12)".
QString UnitListCaption(int list, int rows);

// A result that reads as a number of magnitude at most 1e-6 or at least
// 1e6 (zero included) is shown again in the scientific format.
bool NeedsScientific(const QString& resultText, QChar decimalPoint);

}  // namespace qx

namespace qx {

// The quantity stepped by `step` when it is a plain number, keeping its
// count of decimals; nothing otherwise.
std::optional<QString> StepQuantity(const QString& text, int step, QChar decimalPoint);

// A stored quantity as the value box shows it: up to 15 significant digits
// with the engine's decimal character.
QString QuantityText(double value, QChar decimalPoint);

}  // namespace qx
