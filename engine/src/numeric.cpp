#include "numeric.h"

#include <cmath>

#include "text_util.h"

namespace qx {
namespace {

// The x < 0, y > 0 rule: c = x + y*(floor(|x|/y) + 1), then the integer
// remainder of trunc(c) by trunc(y) when c > 0. A divisor below 1 truncates
// to 0: no remainder, as for a zero divisor. c equals y - (|x| mod y), which
// std::fmod gives exactly; the quotient |x|/y rounds once |x| is large.
std::optional<double> negativeByPositive(double x, double y) {
    const double ty = std::trunc(y);
    if (ty == 0) return std::nullopt;
    const double c = y - std::fmod(std::fabs(x), y);
    if (!(c > 0)) return 0.0;
    return std::fmod(std::trunc(c), ty);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// After a blank, the words AND, OR and XOR end the digits: "#0C and 3".
bool wordOperatorAt(std::string_view text, size_t i) {
    for (std::string_view word : {"and", "or", "xor"}) {
        if (text.size() - i < word.size() || !equalsNoCase(text.substr(i, word.size()), word)) continue;
        if (i + word.size() == text.size() || !isNameChar(text[i + word.size()])) return true;
    }
    return false;
}

}  // namespace

std::optional<double> flooredMod(double x, double y) {
    if (y == 0) return std::nullopt;
    // x - y*floor(x/y) and its mirror images, each through std::fmod, which
    // is exact for every pair of doubles where x/y would round.
    if (x >= 0 && y > 0) {
        const double r = std::fmod(x, y);
        return r > 0 ? r : 0;
    }
    if (x < 0 && y > 0) return negativeByPositive(x, y);
    if (x < 0 && y < 0) {
        const double r = std::fmod(std::fabs(x), std::fabs(y));
        return r > 0 ? -r : 0;
    }
    const auto r = negativeByPositive(-x, std::fabs(y));
    if (!r) return std::nullopt;
    return -*r;
}

// std::round is exact: trunc(|x| + 0.5) would round 0.49999999999999994 and
// odd integers beyond 2^52 up, because the sum itself rounds.
double roundHalfAway(double x) { return std::round(x); }

BaseDigitsResult parseBaseDigits(std::string_view text, int base, char listSeparator) {
    BaseDigitsResult result;
    double digits = 0;      // the pattern read as an unsigned number
    double complement = 0;  // the pattern with every digit inverted
    // The value held exactly while it fits, sign-extended from the first
    // digit, so that a pattern of more than 53 bits reads back as the
    // integer it stands for rather than as a twice-rounded one.
    __int128 exact = 0;
    bool exactFits = true;
    int count = 0;
    bool negative = false;
    bool afterBlank = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') break;
        if (isBlank(c)) {
            afterBlank = true;
            continue;
        }
        if (afterBlank && count > 0 && wordOperatorAt(text, i)) break;
        afterBlank = false;
        const int d = digitValue(c);
        if (d >= 0 && d < base) {
            if (count == 0) negative = d >= base / 2;
            if (count == 0 && negative) exact = -1;
            exactFits = exactFits && exact < (__int128{1} << 100) && exact > -(__int128{1} << 100);
            if (exactFits) exact = exact * base + d;
            digits = digits * base + d;
            complement = complement * base + (base - 1 - d);
            ++count;
            continue;
        }
        // A letter, digit or decimal point stuck to the digits is a bad
        // digit; anything else (an operator, a comparison, a bracket, the
        // list separator) ends the number.
        if (isNameChar(c) || ((c == '.' || c == ',') && c != listSeparator)) {
            result.error = BaseDigitsError::BadDigit;
            result.consumed = i;
            return result;
        }
        break;
    }
    result.consumed = i;
    if (count == 0) {
        result.error = BaseDigitsError::BadDigit;
        return result;
    }
    // Two's complement: a negative pattern is -(inverted + 1), which stays
    // finite however many digits there are.
    result.value = exactFits ? static_cast<double>(exact) : (negative ? -(complement + 1) : digits);
    return result;
}

const char* baseDigitsErrorText(int base) {
    switch (base) {
        case 2: return "#N/B (not binary)";
        case 8: return "#N/O (not octal)";
        default: return "#N/H (not hex)";
    }
}

}  // namespace qx
