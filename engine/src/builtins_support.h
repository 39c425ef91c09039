// Small pieces every built-in handler family shares: evaluating its argument
// texts, the named-infinity error, the tiny-value flush, angle units and safe
// conversions of doubles to integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "eval_services.h"

namespace qx::builtins {

inline constexpr double kTiny = 1.1920928955078125e-07;     // 2^-23: flushed to 0
inline constexpr double kEpsilon = 2.220446049250313e-16;   // 2^-52: treated as a zero divisor
inline constexpr double kPi = 3.141592653589793;

// Evaluates the first `count` argument texts in order (missing ones read 0).
// Empty once an error has been raised, so a handler stops at the first error.
std::optional<std::vector<double>> evalArguments(EvalServices& services, const ArgumentTexts& arguments,
                                                 size_t count);
// All argument texts, in order.
std::optional<std::vector<double>> evalAllArguments(EvalServices& services, const ArgumentTexts& arguments);

// f of the first argument's value; 0 once an error has been raised.
double withOneArgument(EvalServices& services, const ArgumentTexts& arguments, double (*f)(double));

// Raises "#D/I (<name> infinity)" and returns 0.
double reportNamedInfinity(EvalServices& services, std::string_view name);

inline double flushTiny(double v) { return (v > -kTiny && v < kTiny) ? 0.0 : v; }

// Angle of the current unit (0 Rad, 1 Deg, 2 Grad) to radians and back.
double angleToRadians(double x, int angleUnit);
double radiansToAngle(double x, int angleUnit);

// The integer value of x when it lies in the 32-bit range; empty for NaN,
// infinities and values out of range, so no conversion is undefined.
std::optional<int32_t> truncToInt32(double x);

// A quoted argument text ("..."): what stands between the quotes.
std::optional<std::string_view> quotedContent(std::string_view text);

// The number at the start of text as the C atof reads it, with the engine's
// decimal character: optional blanks and sign, digits, fraction, exponent;
// 0 when no number starts there.
double leadingNumber(std::string_view text, char decimalPoint);

}  // namespace qx::builtins
