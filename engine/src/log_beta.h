// The logarithm of the beta function where one argument is large: there
// lgamma(p) + lgamma(q) - lgamma(p + q) subtracts two nearly equal values of
// size q*log(q), and every digit of the difference is lost once q passes
// about 1e5 even in extended precision.
#pragma once

namespace qx {

// From here on an argument counts as large: the Stirling series of log gamma
// has converged to extended precision.
inline constexpr double kLogBetaLargeArgument = 10;

// log B(p, q) for p > 0, q > 0 with max(p, q) >= kLogBetaLargeArgument.
long double logBetaWithLargeArgument(double p, double q);

}  // namespace qx
