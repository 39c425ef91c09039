// Powers, roots, logarithms, divisors, reciprocals, random numbers and
// the Fibonacci numbers.
#include <cmath>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "numeric.h"

namespace qx::builtins {
namespace {

// From F(74) on the value passes 1e15 and the evaluator's clamp makes it
// infinite, so nothing above that needs to be counted out.
constexpr int kFirstFibonacciBeyondClamp = 74;

bool isOddInteger(double n) { return n == std::trunc(n) && std::fmod(n, 2.0) != 0; }

// Euclid on integer magnitudes, in doubles so that no size overflows.
double gcdOf(double a, double b) {
    a = std::trunc(std::fabs(a));
    b = std::trunc(std::fabs(b));
    while (b != 0) {
        const double r = std::fmod(a, b);
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

double sqrValue(EvalServices&, double x) { return x * x; }

double sqrtValue(EvalServices& s, double x) {
    if (x < 0) return s.reportError(builtin_errors::kSquareRootNegative);
    return std::sqrt(x);
}

double cubertValue(EvalServices&, double x) { return std::cbrt(x); }
double expValue(EvalServices&, double x) { return std::exp(x); }
double lnValue(EvalServices&, double x) { return std::log(x); }
double log10Value(EvalServices&, double x) { return std::log10(x); }

double fibonacciValue(EvalServices& s, double n) {
    if (n <= 0) return s.reportError(builtin_errors::kFibonacciBelowOne);
    if (n != std::floor(n)) return s.reportError(builtin_errors::kFibonacciNotCardinal);
    if (n >= kFirstFibonacciBeyondClamp) return HUGE_VAL;
    double previous = 0, current = 1;
    for (int k = 1; k < static_cast<int>(n); ++k) {
        const double next = previous + current;
        previous = current;
        current = next;
    }
    return current;
}

double powTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    return v ? std::pow((*v)[0], (*v)[1]) : 0;
}

double pownegTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double x = (*v)[0], y = (*v)[1];
    if (x < 0 && std::fabs(y) < 1) return -std::pow(-x, y);
    return std::pow(x, y);
}

double randTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double x = (*v)[0], y = (*v)[1];
    if (!(y >= x)) return 0;
    // r / 32768 stays below 1, so the value stays below y.
    const double t = s.random15() / 32768.0;
    const double r = x + t * (y - x);
    return (r >= y && y > x) ? std::nextafter(y, x) : r;
}

double rootTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double x = (*v)[0], n = (*v)[1];
    if (std::fabs(n) < kEpsilon) return s.reportError(builtin_errors::kRootZero);
    // An odd root of a negative number is real: root(-8, 3) is -2.
    if (x < 0 && isOddInteger(n)) return -std::pow(-x, 1 / n);
    return std::pow(x, 1 / n);
}

double lognTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 2);
    if (!v) return 0;
    const double base = std::log((*v)[1]);
    // Base 0 has ln(0) = -inf, whose quotients are all 0: no base either.
    if (std::fabs(base) < kEpsilon || (*v)[1] == 0) return reportNamedInfinity(s, "logn");
    return std::log((*v)[0]) / base;
}

// GCD(0, n) is |n|; every argument is evaluated, so an error anywhere in
// the list is reported.
double gcdTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double running = 0;
    for (double x : *v) {
        if (!std::isfinite(x)) return std::nan("");
        running = gcdOf(running, x);
    }
    return running;
}

// The least common multiple is never negative; a zero makes it 0.
double lcmTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalAllArguments(s, a);
    if (!v) return 0;
    double running = std::trunc(std::fabs(v->front()));
    for (size_t i = 1; i < v->size(); ++i) {
        const double next = std::trunc(std::fabs((*v)[i]));
        if (!std::isfinite(running) || !std::isfinite(next)) return std::nan("");
        if (running == 0 || next == 0) return 0;
        running = running / gcdOf(running, next) * next;
    }
    return running;
}

double reciprocalTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 1);
    if (!v) return 0;
    const double x = (*v)[0];
    if (std::fabs(x) < kEpsilon) return s.reportError(builtin_errors::kReciprocalZero);
    return 1 / x;
}

}  // namespace qx::builtins
