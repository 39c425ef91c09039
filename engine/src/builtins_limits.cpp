// Rounding, remainders, extremes and the readers of binary, octal, hex and
// Roman digit texts.
#include <cmath>
#include <limits>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "numeric.h"
#include "text_util.h"

namespace qx::builtins {
namespace {

// text := blanks [prefix] digits blanks, the prefix being the one the
// evaluator uses for the base (":" binary, "@" octal, "#" hex).
double baseDigits(EvalServices& s, const ArgumentTexts& a, int base, char prefix) {
    std::string_view text = trimBlanks(a.empty() ? std::string_view() : std::string_view(a[0]));
    if (!text.empty() && text.front() == prefix) text = trimBlanks(text.substr(1));
    const BaseDigitsResult r = parseBaseDigits(text, base, s.syntax().listSeparator);
    // Only blanks may follow the digits: "FF+1" is no hex number.
    if (text.empty() || r.error != BaseDigitsError::None || r.consumed != text.size() ||
        !std::isfinite(r.value))
        return s.reportError(baseDigitsErrorText(base));
    return r.value;
}

int romanLetterValue(char c) {
    switch (foldCase(c)) {
        case 'i': return 1;
        case 'v': return 5;
        case 'x': return 10;
        case 'l': return 50;
        case 'c': return 100;
        case 'd': return 500;
        case 'm': return 1000;
        default: return 0;
    }
}

}  // namespace

double absValue(EvalServices&, double x) { return std::fabs(x); }
double roundValue(EvalServices&, double x) { return roundHalfAway(x); }
double ceilValue(EvalServices&, double x) { return std::ceil(x); }
double ceilsignValue(EvalServices&, double x) { return x < 0 ? -std::ceil(-x) : std::ceil(x); }
double signValue(EvalServices&, double x) { return x < 0 ? -1 : 1; }
double sgnValue(EvalServices&, double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

double truncTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return std::trunc(x); });
}

double floorTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return std::floor(x); });
}

double fracTexts(EvalServices& s, const ArgumentTexts& a) {
    return withOneArgument(s, a, [](double x) { return x - std::trunc(x); });
}

double modTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const auto r = flooredMod((*v)[0], (*v)[1]);
    return r ? *r : s.reportError(builtin_errors::kModDivideZero);
}

double divTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double x = (*v)[0], y = (*v)[1];
    if (std::fabs(y) < kEpsilon) return reportNamedInfinity(s, "div");
    return std::trunc(x / y);
}

double divroundTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double x = roundHalfAway((*v)[0]);
    const double y = roundHalfAway((*v)[1]);
    // A divisor such as 0.3 rounds to 0: the same error as a zero divisor.
    if (std::fabs((*v)[1]) < kEpsilon || y == 0) return reportNamedInfinity(s, "divround");
    return std::trunc(x / y);
}

// From the infinities, so that an infinite argument is its own extreme.
double minTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double m = std::numeric_limits<double>::infinity();
    for (double x : *v)
        if (x < m) m = x;
    return m;
}

double maxTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double m = -std::numeric_limits<double>::infinity();
    for (double x : *v)
        if (x > m) m = x;
    return m;
}

double binTexts(EvalServices& s, const ArgumentTexts& a) { return baseDigits(s, a, 2, ':'); }
double octTexts(EvalServices& s, const ArgumentTexts& a) { return baseDigits(s, a, 8, '@'); }
double hexTexts(EvalServices& s, const ArgumentTexts& a) { return baseDigits(s, a, 16, '#'); }

// Additive reading with the subtractive rule: a letter worth more than the
// one before it takes that one off twice (it was added once already).
double romanTexts(EvalServices& s, const ArgumentTexts& a) {
    const std::string_view text = a.empty() ? std::string_view() : std::string_view(a[0]);
    double sum = 0;
    int previous = 0;
    for (char c : text) {
        const int value = romanLetterValue(c);
        if (value == 0) return s.reportError(builtin_errors::kNotRoman);
        sum += value;
        if (previous < value) sum -= 2.0 * previous;
        previous = value;
    }
    if (text.empty()) return s.reportError(builtin_errors::kNotRoman);
    return sum;
}

}  // namespace qx::builtins
