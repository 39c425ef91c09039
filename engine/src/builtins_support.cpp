/*
 * Helpers the built-in handlers share. Argument texts are evaluated in order through EvalServices,
 * and the first raised error turns the result into an empty optional. The remaining functions are
 * pure conversions: angle units, a range-checked cast to int32, the text inside quotes, and an
 * atof-style reader. That reader copies the leading number into a plain C-locale string, parses it
 * with from_chars, and uses saturated to decide between infinity and zero when the value is out of
 * range.
 */
#include "builtins_support.h"

#include <charconv>
#include <cmath>
#include <string>

#include "builtin_errors.h"
#include "text_util.h"

namespace qx::builtins {

std::optional<std::vector<double>> evalArguments(EvalServices& services, const ArgumentTexts& arguments,
                                                 size_t count) {
    // Sized to count and zero-filled, so the result always has count entries. Handlers can index
    // [0] or [1] even when fewer texts were given.
    std::vector<double> values(count, 0.0);
    for (size_t i = 0; i < count && i < arguments.size(); ++i) {
        values[i] = services.evalArgText(arguments[i]);
        if (services.errorRaised()) return std::nullopt;
    }
    return values;
}

std::optional<std::vector<double>> evalAllArguments(EvalServices& services, const ArgumentTexts& arguments) {
    return evalArguments(services, arguments, arguments.size());
}

double withOneArgument(EvalServices& services, const ArgumentTexts& arguments, double (*f)(double)) {
    const auto v = evalArguments(services, arguments, 1);
    return v ? f((*v)[0]) : 0;
}

double reportNamedInfinity(EvalServices& services, std::string_view name) {
    std::string text = builtin_errors::kNamedInfinityStart;
    // The name is cut to 40 characters before it goes into the message.
    text.append(name.substr(0, 40));
    text.append(builtin_errors::kNamedInfinityEnd);
    return services.reportError(text);
}

double angleToRadians(double x, int angleUnit) {
    switch (angleUnit) {
        case kDegrees: return x * kPi / 180;
        // 100 grads make 90 degrees, so grads become degrees first: 100 grad gives 90 deg, which
        // gives pi/2.
        case kGrads: return (x * 90 / 100) * kPi / 180;
        default: return x;
    }
}

double radiansToAngle(double x, int angleUnit) {
    switch (angleUnit) {
        case kDegrees: return x * 180 / kPi;
        case kGrads: return (x * 180 / kPi) * 100 / 90;
        default: return x;
    }
}

std::optional<int32_t> truncToInt32(double x) {
    // Written as negated comparisons so NaN fails both tests. The bounds are exclusive and one
    // beyond each end, so truncation toward zero stays in range: -2147483648.9 becomes INT32_MIN
    // and 2147483647.9 becomes INT32_MAX.
    if (!(x > -2147483649.0) || !(x < 2147483648.0)) return std::nullopt;
    return static_cast<int32_t>(x);
}

std::optional<std::string_view> quotedContent(std::string_view text) {
    // The size check keeps a lone " from counting as both the opening and the closing quote.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    return text.substr(1, text.size() - 2);
}

namespace {

// from_chars leaves the value alone when it is out of range; atof gives
// infinity for an overflow and zero for an underflow. The decimal exponent
// of the first significant digit tells which.
double saturated(const std::string& number) {
    const bool negative = number.front() == '-';
    const size_t e = number.find('e');
    const std::string_view mantissa = std::string_view(number).substr(0, e);
    long exponent = 0;
    if (e != std::string::npos) {
        const char* first = number.data() + e + 1;
        if (*first == '+') ++first;
        const auto [end, ec] = std::from_chars(first, number.data() + number.size(), exponent);
        // An exponent too long for a long is pinned to plus or minus 100000 by its sign, which
        // still decides the side.
        if (ec == std::errc::result_out_of_range) exponent = (*first == '-') ? -100000 : 100000;
        (void)end;
    }
    const size_t point = mantissa.find('.');
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    const size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
    // The decimal exponent of the first significant digit plus one. "123.4" gives 3, and "0.005"
    // gives -(4 - 1 - 1) = -2. Adding the e-exponent, "1e400" gives 401, which is past 0 and so
    // overflows. "1e-400" gives -399, which underflows.
    long position = firstSignificant == std::string_view::npos
                        ? -100000
                        : (firstSignificant < integerEnd ? static_cast<long>(integerEnd - firstSignificant)
                                                         : -static_cast<long>(firstSignificant - integerEnd - 1));
    const bool overflow = exponent + position > 0;
    if (overflow) return negative ? -HUGE_VAL : HUGE_VAL;
    return negative ? -0.0 : 0.0;
}

}  // namespace

// number := blanks [sign] digits [dp digits] [(E|e) [sign] digits]
//         | blanks [sign] dp digits [(E|e) [sign] digits]
double leadingNumber(std::string_view text, char decimalPoint) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // The number is rebuilt rather than sliced. This puts '.' in place of the engine's decimal
    // character for from_chars and drops a leading '+', which from_chars does not accept.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number.push_back('-');
        ++i;
    }
    auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    size_t mantissaDigits = 0;
    while (isDigit(i)) { number.push_back(text[i++]); ++mantissaDigits; }
    // The decimal character counts only when a digit follows it, so "5." reads 5.
    if (i < text.size() && text[i] == decimalPoint && isDigit(i + 1)) {
        number.push_back('.');
        ++i;
        while (isDigit(i)) { number.push_back(text[i++]); ++mantissaDigits; }
    }
    // No mantissa digit means no number. "abc" and "-" read 0, but "-.5" reads -0.5.
    if (mantissaDigits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        // The exponent is taken only when a digit follows 'e' and its optional sign, so "3e" and
        // "3e+" read 3.
        if (isDigit(k)) {
            number.push_back('e');
            number.append(text.substr(i + 1, k - i - 1));
            while (isDigit(k)) number.push_back(text[k++]);
        }
    }
    double value = 0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // On overflow or underflow from_chars leaves value untouched, so saturated picks plus or minus
    // infinity or a signed zero.
    if (ec == std::errc::result_out_of_range) return saturated(number);
    (void)end;
    return value;
}

}  // namespace qx::builtins
