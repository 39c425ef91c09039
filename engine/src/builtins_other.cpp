// The conditional, the weather indices and the Bessel functions.
#include <cmath>

#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {
namespace {

// Beyond this order the C library's recurrence costs seconds.
constexpr double kLargestBesselOrder = 1e6;

double besselOfOrder(EvalServices& s, const ArgumentTexts& a, bool firstKind) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const auto order = truncToInt32((*v)[0]);
    const double x = (*v)[1];
    if (!order) return std::nan("");
    const double n = *order;
    if (std::fabs(n) > kLargestBesselOrder) {
        // Far beyond the turning point J underflows to 0 and Y overflows;
        // Y of a negative odd order has the opposite sign.
        if (!(std::fabs(x) < std::fabs(n) / 2)) return std::nan("");
        if (firstKind) return 0;
        if (x < 0) return std::nan("");
        return (n < 0 && std::fmod(n, 2.0) != 0) ? HUGE_VAL : -HUGE_VAL;
    }
    return firstKind ? ::jn(*order, x) : ::yn(*order, x);
}

}  // namespace

// Only the chosen branch is evaluated: iif(0, 1/0, 5) is 5 without an error.
double iifTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto condition = evalArguments(s, a, 1);
    if (!condition || a.size() < 3) return 0;
    return s.evalArgText((*condition)[0] != 0 ? a[1] : a[2]);
}

// The relative humidity multiplies the exponent of the vapour pressure.
double humidexTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double t = (*v)[0], rh = (*v)[1];
    return t + (6.112 * std::pow(10.0, rh * (7.5 * t / (t + 237.7)) / 100) - 10) * 0.5555;
}

double windchillTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double t = (*v)[0], speed = (*v)[1];
    return 33 + (10.45 + 5.2735 * std::sqrt(speed) - 0.2778 * speed) * 0.045 * (t - 33);
}

double besselJ0Texts(EvalServices& s, const ArgumentTexts& a) { return withOneArgument(s, a, ::j0); }
double besselJ1Texts(EvalServices& s, const ArgumentTexts& a) { return withOneArgument(s, a, ::j1); }
double besselJnTexts(EvalServices& s, const ArgumentTexts& a) { return besselOfOrder(s, a, true); }
double besselY0Texts(EvalServices& s, const ArgumentTexts& a) { return withOneArgument(s, a, ::y0); }
double besselY1Texts(EvalServices& s, const ArgumentTexts& a) { return withOneArgument(s, a, ::y1); }
double besselYnTexts(EvalServices& s, const ArgumentTexts& a) { return besselOfOrder(s, a, false); }

}  // namespace qx::builtins
