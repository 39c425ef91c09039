// Number conversions of the settings and the boxes. Which texts count as
// numbers is the engine's plain number test; these only convert.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace qx::app {

// Optional blanks, an optional sign, optional blanks, then digits with an
// optional decimal point followed by at least one digit (or the point and
// digits alone), then optional blanks; no exponent, no other base. The
// engine's own test decides in the program; this one stands in for it where
// no engine is loaded (tests).
bool isPlainNumber(const QString& text, QChar decimalPoint = u'.');

// The value of a plain number text, with "." or `decimalPoint` as the
// decimal character; nothing when the text does not convert.
std::optional<double> plainNumberValue(const QString& text, QChar decimalPoint = u'.');

// Rounds half to even (as the settings' integer conversion always has) and
// answers nothing when the result does not fit.
std::optional<int16_t> roundToInt16(double value);
std::optional<int32_t> roundToInt32(double value);

}  // namespace qx::app
