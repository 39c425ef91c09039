// Multiplicative digital root and persistence. Each step multiplies the
// digits exactly, as a number held in its own digits, so no length of digit
// text can overflow; the product of two or more digits is always smaller
// than the number, so the steps end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"

namespace qx::builtins {
namespace {

using Digits = std::vector<int>;  // least significant first

struct DigitRoot {
    int root = 0;
    int steps = 0;
    bool ok = false;
};

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Digits productOfDigits(const Digits& digits, int radix) {
    Digits product{1};
    for (int d : digits) {
        if (d == 0) return Digits{0};
        int carry = 0;
        for (int& p : product) {
            const int v = p * d + carry;
            p = v % radix;
            carry = v / radix;
        }
        while (carry > 0) {
            product.push_back(carry % radix);
            carry /= radix;
        }
    }
    return product;
}

DigitRoot failed(EvalServices& s, const char* error) {
    s.reportError(error);
    return {};
}

DigitRoot digitRoot(EvalServices& s, const ArgumentTexts& a) {
    int radix = 10;
    if (a.size() >= 2) {
        const auto v = evalArguments(s, ArgumentTexts(a.begin() + 1, a.begin() + 2), 1);
        if (!v) return {};
        const double r = std::trunc((*v)[0]);
        if (!(r >= 2)) return failed(s, builtin_errors::kRadixBelowTwo);
        if (r > 16) return failed(s, builtin_errors::kRadixAboveSixteen);
        radix = static_cast<int>(r);
    }
    if (a.empty()) return failed(s, builtin_errors::kDigitsMissing);
    const std::string& text = a[0];
    if (text.empty()) return failed(s, builtin_errors::kDigitsEmpty);
    Digits digits;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const int d = hexDigitValue(*it);
        if (d < 0) return failed(s, builtin_errors::kDigitIllegal);
        if (d >= radix) return failed(s, builtin_errors::kDigitBadForRadix);
        digits.push_back(d);
    }
    int steps = 0;
    while (digits.size() > 1) {
        digits = productOfDigits(digits, radix);
        ++steps;
    }
    return {digits[0], steps, true};
}

}  // namespace

double mpdrTexts(EvalServices& s, const ArgumentTexts& a) {
    const DigitRoot r = digitRoot(s, a);
    return r.ok ? r.root : 0;
}

// A single digit counts one step.
double mppTexts(EvalServices& s, const ArgumentTexts& a) {
    const DigitRoot r = digitRoot(s, a);
    return r.ok ? std::max(r.steps, 1) : 0;
}

}  // namespace qx::builtins
