// Octal, Hex and Binary: the two's-complement pattern of the value truncated
// to a 64-bit integer, with as many digits as it needs plus a sign digit,
// grouped in fours from the right. The text reads back to the same value
// through the base-digit parser, which takes the top bit of the first digit
// as the sign.
#include <cmath>
#include <cstdint>

#include "format_parts.h"

namespace qx::fmt {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr double kTwoTo63 = 9223372036854775808.0;

// Least significant digit first.
std::string digitsOf(uint64_t magnitude, unsigned base) {
    std::string digits;
    do {
        digits.push_back(static_cast<char>(magnitude % base));
        magnitude /= base;
    } while (magnitude != 0);
    return digits;
}

// The radix complement of |n| digit by digit: each digit is -(d + borrow)
// mod base, and the borrow is 1 from the first non-zero d + borrow on.
void complement(std::string& digits, unsigned base) {
    unsigned borrow = 0;
    for (char& digit : digits) {
        const unsigned d = static_cast<unsigned char>(digit) + borrow;
        digit = static_cast<char>((base - d % base) % base);
        if (d != 0) borrow = 1;
    }
}

std::string groupedInFours(const std::string& leastFirst) {
    std::string text;
    for (size_t i = leastFirst.size(); i-- > 0;) {
        text.push_back(kDigits[static_cast<unsigned char>(leastFirst[i])]);
        if (i != 0 && i % 4 == 0) text.push_back(' ');
    }
    return text;
}

}  // namespace

FormattedValue formatBase(double value, int base) {
    const double whole = std::trunc(value);
    if (!(whole >= -kTwoTo63 && whole < kTwoTo63)) return outOfIntegerRange();
    const auto n = static_cast<int64_t>(whole);
    const auto radix = static_cast<unsigned>(base);
    const auto highest = static_cast<char>(radix - 1);
    // Negated in unsigned arithmetic, so the most negative integer has a magnitude too.
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    std::string digits = digitsOf(magnitude, radix);
    if (n >= 0) {
        // A leading digit with its top bit set would read back as negative.
        if (static_cast<unsigned>(digits.back()) >= radix / 2) digits.push_back(0);
    } else {
        complement(digits, radix);
        if (digits.back() != highest) digits.push_back(highest);
    }
    return textValue(groupedInFours(digits));
}

}  // namespace qx::fmt
