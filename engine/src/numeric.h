// Numeric helpers shared by the evaluator, the built-ins and the display
// formats; each is written once here.
#pragma once

#include <optional>
#include <string_view>

namespace qx {

// The floored remainder: the result takes the divisor's sign, and mixed
// signs drop fractions (7 mod 3 = 1, -7 mod 3 = 2, 7 mod -3 = -2,
// -7 mod -3 = -1, -7.5 mod 3 = 1). No value for y = 0, nor for mixed signs
// with |y| < 1 (the divisor truncates to 0): the caller raises
// "#M/Z (mod divide zero)".
std::optional<double> flooredMod(double x, double y);

// Halves round away from zero; computed in double so that no magnitude can
// overflow an integer.
double roundHalfAway(double x);

enum class BaseDigitsError { None, BadDigit };

struct BaseDigitsResult {
    double value = 0;
    size_t consumed = 0;  // bytes read, blanks included
    BaseDigitsError error = BaseDigitsError::None;
};

// Reads base-2, -8 or -16 digits as a two's-complement pattern whose sign is
// the top bit of the first digit: "0FF" is 255, "FF" is -1. Blanks between
// digits are skipped ("F F" is "FF"), but AND, OR or XOR after a blank end
// the digits. A name character or decimal point stuck to the digits is a bad
// digit, as is a text without digits; any other character (an operator, a
// comparison, a bracket, the list separator) ends the digits.
BaseDigitsResult parseBaseDigits(std::string_view text, int base, char listSeparator);

// The error text a bad digit raises for a base: "#N/B (not binary)",
// "#N/O (not octal)" or "#N/H (not hex)".
const char* baseDigitsErrorText(int base);

}  // namespace qx
