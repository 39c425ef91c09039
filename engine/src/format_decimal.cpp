// Decimal and Scientific.
#include <cmath>

#include "format_parts.h"

namespace qx::fmt {
namespace {

// 10^-places as the decimal literals, so the switch to Scientific happens at
// exactly the value the user would type (repeated division drifts from 1e-6 on).
constexpr double kSmallestFixed[kMaxDecimalPlaces + 1] = {
    1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10,
    1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20,
};

constexpr double kLargestFixed = 1e15;

}  // namespace

// A value too small to show one significant digit at the places asked, or
// too large for its digits to mean anything, goes to Scientific. The fixed
// form rounds the shortest text that reads back as the value once, a bare
// 5 going to the even digit: rounding the exact binary expansion instead
// would turn 2.25 into 2.3 one time and 2.35 into 2.3 the next.
std::string formatDecimal(double value, int places) {
    const double magnitude = std::fabs(value);
    if (value != 0 && (magnitude <= kSmallestFixed[places] || magnitude >= kLargestFixed))
        return formatScientific(value, places);
    return roundDecimalText(shortestFixedText(value), places, Tie::ToEven);
}

// "%.*e" with the exponent written without leading zeros: e+05 shows as
// e+5, e+00 as e+0.
std::string formatScientific(double value, int places) {
    std::string text = scientificDigits(value, places);
    const size_t e = text.find('e');
    if (e == std::string::npos || e + 2 >= text.size()) return text;
    const size_t firstDigit = e + 2;
    size_t nonZero = text.find_first_not_of('0', firstDigit);
    if (nonZero == std::string::npos) nonZero = text.size() - 1;
    text.erase(firstDigit, nonZero - firstDigit);
    return text;
}

}  // namespace qx::fmt
