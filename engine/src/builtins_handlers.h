// The handlers of the built-in functions, one family per source file. Value
// handlers get the argument value (the evaluator converts angles and clamps
// the result for them); argument-text handlers evaluate or read their texts
// themselves and convert angles where their result is an angle.
#pragma once

#include <optional>

#include "eval_services.h"

namespace qx::builtins {

// Constants (builtins_constants.cpp)
template <double Value>
double constantValue(EvalServices&, double) { return Value; }
double totalValue(EvalServices& s, double);

// Limits (builtins_limits.cpp)
double absValue(EvalServices& s, double x);
double roundValue(EvalServices& s, double x);
double ceilValue(EvalServices& s, double x);
// Rounds away from zero: -2.3 gives -ceil(2.3) = -3, and 2.3 gives 3.
double ceilsignValue(EvalServices& s, double x);
// Zero, negative zero and NaN all give 1, since none of them is less than 0; sgnValue below gives
// 0 for those instead.
double signValue(EvalServices& s, double x);
double sgnValue(EvalServices& s, double x);
double truncTexts(EvalServices& s, const ArgumentTexts& a);
double floorTexts(EvalServices& s, const ArgumentTexts& a);
// The fraction keeps the sign of the argument: frac(-2.75) is -2.75 - (-2) = -0.75.
double fracTexts(EvalServices& s, const ArgumentTexts& a);
// When flooredMod yields no value, the mod-by-zero error is reported instead of a number.
double modTexts(EvalServices& s, const ArgumentTexts& a);
// A divisor smaller than kEpsilon in magnitude reports a named infinity; otherwise the quotient is
// truncated toward zero, so div(-7, 2) is -3.
double divTexts(EvalServices& s, const ArgumentTexts& a);
// Both operands are rounded with roundHalfAway before dividing: divround(7.6, 2.4) is trunc(8 / 2)
// = 4.
double divroundTexts(EvalServices& s, const ArgumentTexts& a);
// With no arguments the result stays +infinity. A NaN argument never compares less, so it is
// passed over.
double minTexts(EvalServices& s, const ArgumentTexts& a);
// With no arguments the result stays -infinity.
double maxTexts(EvalServices& s, const ArgumentTexts& a);
// The leading prefix is optional. Any text after the digits, an empty text or a non-finite value
// reports the base's digit error.
double binTexts(EvalServices& s, const ArgumentTexts& a);
double octTexts(EvalServices& s, const ArgumentTexts& a);
double hexTexts(EvalServices& s, const ArgumentTexts& a);
// Letters are read case-insensitively. For "XIV" the sum goes 10, then 11, then 16 - 2 = 14. An
// empty text or any other character reports the not-Roman error.
double romanTexts(EvalServices& s, const ArgumentTexts& a);

// Arithmetic (builtins_arithmetic.cpp, builtins_factorial.cpp)
double sqrValue(EvalServices& s, double x);
double sqrtValue(EvalServices& s, double x);
double cubertValue(EvalServices& s, double x);
double expValue(EvalServices& s, double x);
double lnValue(EvalServices& s, double x);
double log10Value(EvalServices& s, double x);
double fibonacciValue(EvalServices& s, double x);
double powTexts(EvalServices& s, const ArgumentTexts& a);
double pownegTexts(EvalServices& s, const ArgumentTexts& a);
double randTexts(EvalServices& s, const ArgumentTexts& a);
double rootTexts(EvalServices& s, const ArgumentTexts& a);
double lognTexts(EvalServices& s, const ArgumentTexts& a);
double gcdTexts(EvalServices& s, const ArgumentTexts& a);
double lcmTexts(EvalServices& s, const ArgumentTexts& a);
double reciprocalTexts(EvalServices& s, const ArgumentTexts& a);
// Evaluates one argument; if evaluation fails, 0 is returned without a factorial error.
double factorialTexts(EvalServices& s, const ArgumentTexts& a);
// Both operands are truncated and NaN is passed through. P(5, 2) multiplies 5 and 4 to give 20;
// the result becomes infinity once it passes the largest double.
double permutationTexts(EvalServices& s, const ArgumentTexts& a);
// C(10, 7) uses k = 3 and base 7: the partial values are 8, then 8 * 9 / 2 = 36, then 36 * 10 / 3
// = 120.
double combinationTexts(EvalServices& s, const ArgumentTexts& a);
// Beta(2, 3) takes the gamma path: 1 * 2 / 24 = 1/12. When either argument reaches
// kLogBetaLargeArgument and both are positive, the log-beta series is used instead.
double betaTexts(EvalServices& s, const ArgumentTexts& a);
// Plain tgamma of the value, with no error of its own for poles or negative input.
double gammaTexts(EvalServices& s, const ArgumentTexts& a);

// n! of trunc(n), for the "factorial" built-in and the postfix "!" operator:
// none below 0 ("#N/F negative number for factorial"), infinity from 171 on.
std::optional<double> factorialValue(double n);
// The same, raising the error itself.
double factorial(EvalServices& s, double n);

// Trigonometric (builtins_trig.cpp, builtins_geo.cpp)
double sinValue(EvalServices& s, double x);
double cosValue(EvalServices& s, double x);
double tanValue(EvalServices& s, double x);
double asinValue(EvalServices& s, double x);
double acosValue(EvalServices& s, double x);
double atanValue(EvalServices& s, double x);
double secantValue(EvalServices& s, double x);
double cosecValue(EvalServices& s, double x);
double cotanValue(EvalServices& s, double x);
double asecTexts(EvalServices& s, const ArgumentTexts& a);
double acscTexts(EvalServices& s, const ArgumentTexts& a);
double acotTexts(EvalServices& s, const ArgumentTexts& a);
double atan2Texts(EvalServices& s, const ArgumentTexts& a);
double radToDegValue(EvalServices& s, double x);
double degToRadValue(EvalServices& s, double x);
double gradToDegValue(EvalServices& s, double x);
double degToGradValue(EvalServices& s, double x);
double gradToRadValue(EvalServices& s, double x);
double radToGradValue(EvalServices& s, double x);
// sexaToDeg(-10, 30, 0, 0) is -10.5. A degrees value of -0 also counts as negative, so (-0, 30, 0,
// 0) is -0.5. sexaToRad is the same value times pi/180.
double sexaToDegTexts(EvalServices& s, const ArgumentTexts& a);
double sexaToRadTexts(EvalServices& s, const ArgumentTexts& a);
// "10 30 S" reads the fields 10 and 30, then the letter S, giving -10.5. Any hemisphere other than
// S keeps the sign.
double latitudeTexts(EvalServices& s, const ArgumentTexts& a);
// An N or S letter reports the longitude-format error; only W negates.
double longitudeTexts(EvalServices& s, const ArgumentTexts& a);
double latLongDistTexts(EvalServices& s, const ArgumentTexts& a);
// The atan2 result lies in (-pi, pi]: due north is 0, eastward bearings are positive and westward
// ones negative, before conversion to the angle unit.
double latLongBearingTexts(EvalServices& s, const ArgumentTexts& a);

// Hyperbolic (builtins_hyperbolic.cpp)
double sinhValue(EvalServices& s, double x);
double coshValue(EvalServices& s, double x);
double tanhValue(EvalServices& s, double x);
double asinhValue(EvalServices& s, double x);
// An argument whose magnitude is below 1 reports the square-root-of-negative error.
double acoshValue(EvalServices& s, double x);
double atanhValue(EvalServices& s, double x);
double sechTexts(EvalServices& s, const ArgumentTexts& a);
// At 0, sinh is 0, so the result is an infinity whose sign follows the sign of the zero; coth
// behaves the same way.
double cschTexts(EvalServices& s, const ArgumentTexts& a);
double cothTexts(EvalServices& s, const ArgumentTexts& a);
// At x = 1 the log1p argument is 0, so asech(1) is 0.
double asechTexts(EvalServices& s, const ArgumentTexts& a);
double acschTexts(EvalServices& s, const ArgumentTexts& a);
// For x = 3, 2 / (3 - 1) = 1, so the result is log1p(1) / 2 = ln 2 / 2, matching ln(4 / 2) / 2.
double acothTexts(EvalServices& s, const ArgumentTexts& a);

// Statistical (builtins_statistics.cpp)
double sumTexts(EvalServices& s, const ArgumentTexts& a);
double sumsqTexts(EvalServices& s, const ArgumentTexts& a);
double productTexts(EvalServices& s, const ArgumentTexts& a);
double countTexts(EvalServices& s, const ArgumentTexts& a);
double meanTexts(EvalServices& s, const ArgumentTexts& a);
double gmeanTexts(EvalServices& s, const ArgumentTexts& a);
double hmeanTexts(EvalServices& s, const ArgumentTexts& a);
double medianTexts(EvalServices& s, const ArgumentTexts& a);
double stDevTexts(EvalServices& s, const ArgumentTexts& a);
double stDevnTexts(EvalServices& s, const ArgumentTexts& a);

// Financial (builtins_financial.cpp)
double pvTexts(EvalServices& s, const ArgumentTexts& a);
// fv(100, 0.1, 2) is 100 * (1.21 - 1) / 0.1 = 210.
double fvTexts(EvalServices& s, const ArgumentTexts& a);
double npTexts(EvalServices& s, const ArgumentTexts& a);
// The arguments come in the order rate, periods, present value; at a zero rate the result is
// present / periods.
double pmtTexts(EvalServices& s, const ArgumentTexts& a);

// Conditional and other (builtins_other.cpp, builtins_primes.cpp, builtins_text.cpp)
double iifTexts(EvalServices& s, const ArgumentTexts& a);
double mpdrTexts(EvalServices& s, const ArgumentTexts& a);
double mppTexts(EvalServices& s, const ArgumentTexts& a);
double seriesTexts(EvalServices& s, const ArgumentTexts& a);
double humidexTexts(EvalServices& s, const ArgumentTexts& a);
// At t = 33 the bracket is multiplied by 0, so the result is 33 whatever the speed.
double windchillTexts(EvalServices& s, const ArgumentTexts& a);
double isPrimeTexts(EvalServices& s, const ArgumentTexts& a);
double nextPrimeTexts(EvalServices& s, const ArgumentTexts& a);
double prevPrimeTexts(EvalServices& s, const ArgumentTexts& a);
double besselJ0Texts(EvalServices& s, const ArgumentTexts& a);
double besselJ1Texts(EvalServices& s, const ArgumentTexts& a);
// The order is truncated to a 32-bit integer; an order that does not fit gives NaN. Orders beyond
// 1e6 in magnitude are answered without calling the library.
double besselJnTexts(EvalServices& s, const ArgumentTexts& a);
double besselY0Texts(EvalServices& s, const ArgumentTexts& a);
double besselY1Texts(EvalServices& s, const ArgumentTexts& a);
double besselYnTexts(EvalServices& s, const ArgumentTexts& a);
double lenTexts(EvalServices& s, const ArgumentTexts& a);
double leftTexts(EvalServices& s, const ArgumentTexts& a);
double midTexts(EvalServices& s, const ArgumentTexts& a);
double rightTexts(EvalServices& s, const ArgumentTexts& a);
double ascTexts(EvalServices& s, const ArgumentTexts& a);
double crc32Texts(EvalServices& s, const ArgumentTexts& a);

}  // namespace qx::builtins
