#include "builtins_primes.h"

#include <cmath>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx {
namespace {

using u128 = unsigned __int128;

uint64_t mulMod(uint64_t a, uint64_t b, uint64_t m) { return static_cast<uint64_t>(static_cast<u128>(a) * b % m); }

uint64_t powMod(uint64_t base, uint64_t exponent, uint64_t m) {
    uint64_t result = 1;
    base %= m;
    while (exponent > 0) {
        if (exponent & 1) result = mulMod(result, base, m);
        base = mulMod(base, base, m);
        exponent >>= 1;
    }
    return result;
}

// n - 1 = d * 2^r with d odd; n passes for base a when a^d is 1 or some
// a^(d*2^i) is n - 1.
bool passesBase(uint64_t n, uint64_t a, uint64_t d, int r) {
    uint64_t x = powMod(a, d, n);
    if (x == 1 || x == n - 1) return true;
    for (int i = 1; i < r; ++i) {
        x = mulMod(x, x, n);
        if (x == n - 1) return true;
    }
    return false;
}

}  // namespace

bool isPrimeValue(uint64_t n) {
    static constexpr uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    if (n < 2) return false;
    for (uint64_t p : kBases) {
        if (n % p == 0) return n == p;
    }
    uint64_t d = n - 1;
    int r = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++r;
    }
    for (uint64_t a : kBases)
        if (!passesBase(n, a, d, r)) return false;
    return true;
}

namespace builtins {
namespace {

// From 2^53 on a double holds only even integers: a typed odd number
// arrives as its even neighbour, and no prime can be given as a value. So
// the argument and every search stay below it.
constexpr uint64_t kPrimeLimit = uint64_t{1} << 53;

// The argument as a whole number below 2^53; an error, or "not a whole
// number" (answered 0), otherwise.
struct PrimeArgument {
    uint64_t n = 0;
    bool whole = false;
    bool ok = false;
};

PrimeArgument primeArgument(EvalServices& s, const ArgumentTexts& a) {
    const auto v = evalArguments(s, a, 1);
    if (!v) return {};
    const double x = (*v)[0];
    if (x < 0) {
        s.reportError(builtin_errors::kPrimeNegative);
        return {};
    }
    if (x != std::trunc(x) || std::isnan(x)) return {0, false, true};
    if (x >= static_cast<double>(kPrimeLimit)) {
        s.reportError(builtin_errors::kPrimeTooBig);
        return {};
    }
    return {static_cast<uint64_t>(x), true, true};
}

}  // namespace

double isPrimeTexts(EvalServices& s, const ArgumentTexts& a) {
    const PrimeArgument p = primeArgument(s, a);
    return (p.ok && p.whole && isPrimeValue(p.n)) ? 1 : 0;
}

// Prime gaps this low are under 1,000, so the searches are short.
double nextPrimeTexts(EvalServices& s, const ArgumentTexts& a) {
    const PrimeArgument p = primeArgument(s, a);
    if (!p.ok || !p.whole) return 0;
    for (uint64_t n = p.n + 1; n < kPrimeLimit; ++n)
        if (isPrimeValue(n)) return static_cast<double>(n);
    return s.reportError(builtin_errors::kPrimeTooBig);
}

double prevPrimeTexts(EvalServices& s, const ArgumentTexts& a) {
    const PrimeArgument p = primeArgument(s, a);
    if (!p.ok || !p.whole) return 0;
    for (uint64_t n = p.n; n-- > 2;)
        if (isPrimeValue(n)) return static_cast<double>(n);
    return 0;
}

}  // namespace builtins
}  // namespace qx
