#include "log_beta.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qx {
namespace {

// 0.5 * log(2 pi).
constexpr long double kLogRootTwoPi = 0.918938533204672741780329736405617639861L;

// The remainder of Stirling's series, log gamma(x) - ((x - 1/2) log x - x +
// log sqrt(2 pi)) = sum over k of B(2k) / (2k (2k - 1) x^(2k - 1)), with the
// Bernoulli numbers B(2) to B(16). At x = 10 the first term left out is
// below 2e-18.
long double stirlingRemainder(long double x) {
    static constexpr std::array<long double, 8> kCoefficients{
        1.0L / 12, -1.0L / 360, 1.0L / 1260, -1.0L / 1680, 1.0L / 1188, -691.0L / 360360, 1.0L / 156,
        -3617.0L / 122400,
    };
    const long double inverse = 1 / x, inverseSquared = inverse * inverse;
    long double sum = 0;
    for (auto c = kCoefficients.rbegin(); c != kCoefficients.rend(); ++c) sum = sum * inverseSquared + *c;
    return sum * inverse;
}

}  // namespace

// With a <= b, the Stirling forms of log gamma(b) and log gamma(a + b) are
// subtracted term by term, so what cancels is taken out exactly:
//   log gamma(b) - log gamma(a + b)
//     = (b - 1/2) log1p(-a/(a + b)) - a log(a + b) + a + w(b) - w(a + b)
// with w the series remainder. When a is large too, log gamma(a) is
// expanded as well and a log(a + b) cancels against a log(a):
//   log B(a, b) = log sqrt(2 pi) - log(b)/2 + (a - 1/2) log(a/(a + b))
//                 + b log1p(-a/(a + b)) + w(a) + w(b) - w(a + b)
long double logBetaWithLargeArgument(double p, double q) {
    const long double a = std::min(p, q), b = std::max(p, q), sum = a + b;
    const long double shareOfA = a / sum;
    const long double remainders = stirlingRemainder(b) - stirlingRemainder(sum);
    if (a >= kLogBetaLargeArgument)
        return kLogRootTwoPi - 0.5L * std::log(b) + (a - 0.5L) * std::log(shareOfA) + b * std::log1p(-shareOfA) +
               stirlingRemainder(a) + remainders;
    return std::lgamma(a) + (b - 0.5L) * std::log1p(-shareOfA) - a * std::log(sum) + a + remainders;
}

}  // namespace qx
