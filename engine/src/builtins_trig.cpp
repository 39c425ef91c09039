// Trigonometric functions and angle-unit conversions.
#include <cmath>

#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {
namespace {

double oneAngleResult(EvalServices& s, const ArgumentTexts& a, double (*f)(double)) {
    const auto v = evalArguments(s, a, 1);
    if (!v) return 0;
    return radiansToAngle(f((*v)[0]), s.currentOptions().angleUnit);
}

// sqrt(x*x - 1) with the digits that x*x - 1 rounds away next to |x| = 1,
// where |x| - 1 is exact; NaN inside (-1, 1), and +0 (never -0) at |x| = 1.
double rootOfSquareLessOne(double x) {
    const double m = std::fabs(x);
    return std::sqrt((m - 1) * (m + 1));
}

}  // namespace

double sinValue(EvalServices&, double x) { return std::sin(x); }
double cosValue(EvalServices&, double x) { return std::cos(x); }

// Sine and cosine are flushed first, so the tangent of a right angle in
// degrees (cos 90 deg = 6e-17) is an error rather than 1.6e16.
double tanValue(EvalServices& s, double x) {
    const double sine = flushTiny(std::sin(x)), cosine = flushTiny(std::cos(x));
    if (std::fabs(cosine) < kEpsilon) return reportNamedInfinity(s, "tan");
    return sine / cosine;
}

double asinValue(EvalServices&, double x) { return std::asin(x); }
double acosValue(EvalServices&, double x) { return std::acos(x); }
double atanValue(EvalServices&, double x) { return std::atan(x); }

double secantValue(EvalServices& s, double x) {
    const double cosine = flushTiny(std::cos(x));
    if (std::fabs(cosine) < kEpsilon) return reportNamedInfinity(s, "secant");
    return 1 / cosine;
}

double cosecValue(EvalServices& s, double x) {
    const double sine = flushTiny(std::sin(x));
    if (std::fabs(sine) < kEpsilon) return reportNamedInfinity(s, "cosec");
    return 1 / sine;
}

// cos/sin rather than 1/tan: the cotangent of a right angle is 0, and only a
// vanishing sine is an infinity.
double cotanValue(EvalServices& s, double x) {
    const double sine = flushTiny(std::sin(x)), cosine = flushTiny(std::cos(x));
    if (std::fabs(sine) < kEpsilon) return reportNamedInfinity(s, "cotan");
    return cosine / sine;
}

// For |x| >= 1 the angle whose secant is x has the tangent sqrt(x*x - 1) over
// the sign of x. acos(1/x) loses the digits that 1/x rounds away where acos is
// steep, next to x = 1: 5.5e-10 at 1 + 1e-8.
double asecTexts(EvalServices& s, const ArgumentTexts& a) {
    return oneAngleResult(s, a, [](double x) { return std::atan2(rootOfSquareLessOne(x), std::copysign(1.0, x)); });
}

// The same triangle for the cosecant while asin is steep; further out
// asin(1/x) is well conditioned and keeps 1/x for huge x, where x*x - 1
// overflows.
double acscTexts(EvalServices& s, const ArgumentTexts& a) {
    return oneAngleResult(s, a, [](double x) {
        if (std::fabs(x) >= 2) return std::asin(1 / x);
        return std::atan2(std::copysign(1.0, x), rootOfSquareLessOne(x));
    });
}

double acotTexts(EvalServices& s, const ArgumentTexts& a) {
    return oneAngleResult(s, a, [](double x) { return std::atan(1 / x); });
}

// ATan2(x, y) is the angle of the point (x, y): the arctangent of y/x.
double atan2Texts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    return radiansToAngle(std::atan2((*v)[1], (*v)[0]), s.currentOptions().angleUnit);
}

double radToDegValue(EvalServices&, double x) { return x * 180 / kPi; }
double degToRadValue(EvalServices&, double x) { return x * kPi / 180; }
double gradToDegValue(EvalServices&, double x) { return x * 90 / 100; }
double degToGradValue(EvalServices&, double x) { return x * 100 / 90; }
double gradToRadValue(EvalServices& s, double x) { return degToRadValue(s, gradToDegValue(s, x)); }
double radToGradValue(EvalServices& s, double x) { return degToGradValue(s, radToDegValue(s, x)); }

}  // namespace qx::builtins
