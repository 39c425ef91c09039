// The error texts the built-in handlers raise (all with severity 100), each
// with an input that raises it.
#pragma once

namespace qx::builtin_errors {

inline constexpr const char* kSquareRootNegative = "#N/Q square root argument < 0";        // sqrt(-1)
inline constexpr const char* kFibonacciBelowOne = "#F/A Fibonacci argument < 1";           // Fib(0)
inline constexpr const char* kFibonacciNotCardinal = "#F/C Fibonacci argument not cardinal"; // Fib(2.5)
inline constexpr const char* kLatLongFormat = "#L/L (lat/long format bad)";                // Lat(51x)
inline constexpr const char* kLongitudeFormat = "#L/L (bad long format)";                  // Long(5 N)
inline constexpr const char* kDigitsMissing = "#D/R (NULL DR)";                            // no digit text at all
inline constexpr const char* kDigitsEmpty = "#D/R (DR empty)";                             // MPDR("")
inline constexpr const char* kDigitIllegal = "#D/R (illegal character)";                   // MPDR(3.5)
inline constexpr const char* kDigitBadForRadix = "#D/R (bad digit for radix)";             // MPDR(19, 8)
inline constexpr const char* kRadixBelowTwo = "#D/R (radix < 2)";                          // MPDR(5, 1)
inline constexpr const char* kRadixAboveSixteen = "#D/R (radix > 16)";                     // MPDR(5, 17)
inline constexpr const char* kFactorialNegative = "#N/F negative number for factorial";    // fact(-1)
inline constexpr const char* kReciprocalZero = "#R/Z (reciprocal zero)";                   // reciprocal(0)
inline constexpr const char* kRootZero = "#R/Z (root zero)";                               // root(8, 0)
inline constexpr const char* kModDivideZero = "#M/Z (mod divide zero)";                    // mod(5, 0)
inline constexpr const char* kNotRoman = "#N/R (not Roman)";                               // Roman(XIZ)
inline constexpr const char* kPrimeNegative = "#P/N prime test argument < 0";              // IsPrime(-3)
inline constexpr const char* kPrimeTooBig = "#P/N prime test argument too big";            // IsPrime(1e16)
inline constexpr const char* kMaxIteration = "#M/I (max iteration 1000)";                  // series(x, x, +, 0, 1000, 1)
inline constexpr const char* kStepZero = "#S/Z (step zero)";                               // series(x, x, +, 0, 1, 0)
// Asc and CRC32 read a quoted text; anything else is an error, not a silent 0.
inline constexpr const char* kTextNotQuoted = "#S/Q (string must be quoted)";              // Asc(A)

// "#D/I (<name> infinity)", the name cut to 40 characters, is built by
// reportNamedInfinity for "tan", "secant", "cosec", "cotan", "div",
// "divround" and "logn": Tan(pi/2) raises "#D/I (tan infinity)".
inline constexpr const char* kNamedInfinityStart = "#D/I (";
inline constexpr const char* kNamedInfinityEnd = " infinity)";

}  // namespace qx::builtin_errors
