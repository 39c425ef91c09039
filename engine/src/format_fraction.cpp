// Fraction: the decimals the places keep, as a continued-fraction
// approximation h/k beside the whole part.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "format_parts.h"

namespace qx::fmt {
namespace {

struct Ratio {
    uint64_t numerator = 0;
    uint64_t denominator = 1;
};

// Convergents of f (0 < f < 1), stopping when the remainder or the error is
// negligible, after 16 steps, or before a term would overflow 64 bits.
Ratio approximate(double f) {
    uint64_t h1 = 1, h2 = 0, k1 = 0, k2 = 1;
    double r = f;
    for (int step = 0; step < 16; ++step) {
        const double a = std::trunc(r);
        const auto whole = static_cast<uint64_t>(a);  // 0 <= a <= 1e6: r never exceeds 1 / 1e-6
        uint64_t h = 0, k = 0;
        if (__builtin_mul_overflow(whole, h1, &h) || __builtin_add_overflow(h, h2, &h) ||
            __builtin_mul_overflow(whole, k1, &k) || __builtin_add_overflow(k, k2, &k))
            break;
        h2 = h1;
        h1 = h;
        k2 = k1;
        k1 = k;
        if (r - a < 1e-6 || std::fabs(f - static_cast<double>(h) / static_cast<double>(k)) < 1e-8) break;
        r = 1 / (r - a);
    }
    if (k1 == 0) return Ratio{};
    return Ratio{h1, k1};
}

bool hasNonZeroDigit(std::string_view text) { return text.find_first_of("123456789") != std::string_view::npos; }

using u128 = unsigned __int128;

std::string decimalText(u128 n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

u128 gcd(u128 a, u128 b) {
    while (b != 0) {
        const u128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The decimals ".000000123" as the reduced fraction 123/1000000000: up to
// 20 places, so the numbers need more than 64 bits.
std::string reducedDecimalFraction(std::string_view decimals) {
    u128 numerator = 0, denominator = 1;
    for (char c : decimals.substr(decimals.find('.') + 1)) {
        numerator = numerator * 10 + static_cast<unsigned>(c - '0');
        denominator *= 10;
    }
    const u128 common = gcd(numerator, denominator);
    return decimalText(numerator / common) + "/" + decimalText(denominator / common);
}

// The whole part one further from zero: "2" gives "3", "-2" gives "-3", and
// "0" of a negative value gives "-1".
std::string carriedWholePart(const std::string& integer, bool negative) {
    std::string digits = integer.front() == '-' ? integer.substr(1) : integer;
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
    return negative ? "-" + digits : digits;
}

}  // namespace

// 2.5 shows "2 1/2", -2.5 "-2 1/2", 0.5 " 1/2" and -0.5 "- 1/2": the blank
// stands where the whole part would, so the fractions line up.
std::string formatFraction(double value, int places) {
    const std::string text = fixedText(value, places);
    const size_t point = text.find('.');
    if (point == std::string::npos) return withoutNegativeZero(text);
    std::string integer = withoutNegativeZero(text.substr(0, point));
    std::string decimals(1, '0');
    decimals.append(text, point);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    double f = 0;
    std::from_chars(decimals.data(), decimals.data() + decimals.size(), f);
    if (f == 0) return integer;
    const Ratio ratio = approximate(f);
    // Decimals that round up to a whole one carry into the whole part, never
    // showing as "1/1"; decimals too small to approximate show as their own
    // reduced fraction, never vanishing or showing as "0/1".
    if (ratio.numerator != 0 && ratio.numerator == ratio.denominator) return carriedWholePart(integer, value < 0);
    std::string fraction = ratio.numerator == 0
                               ? reducedDecimalFraction(decimals)
                               : std::to_string(ratio.numerator) + "/" + std::to_string(ratio.denominator);
    if (hasNonZeroDigit(integer)) return integer + " " + fraction;
    std::string proper(value < 0 ? "- " : " ");
    return proper.append(fraction);
}

}  // namespace qx::fmt
