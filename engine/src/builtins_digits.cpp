// Multiplicative digital root and persistence. Each step multiplies the
// digits exactly, in a number of any length, so no digit text can overflow;
// the product of two or more digits is always smaller than the number, so
// the steps end.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A whole number in limbs of radix^k (the largest power not above 1e9),
// least significant first, multiplied by factors of up to 2^60.
class BigNumber {
public:
    explicit BigNumber(int radix) : radix_(radix) {
        while (base_ * static_cast<uint64_t>(radix) <= 1000000000u) {
            base_ *= static_cast<uint64_t>(radix);
            ++digitsPerLimb_;
        }
    }

    void multiply(uint64_t factor) {
        unsigned __int128 carry = 0;
        for (uint64_t& limb : limbs_) {
            const unsigned __int128 v = static_cast<unsigned __int128>(limb) * factor + carry;
            limb = static_cast<uint64_t>(v % base_);
            carry = v / base_;
        }
        while (carry > 0) {
            limbs_.push_back(static_cast<uint64_t>(carry % base_));
            carry /= base_;
        }
    }

    Digits digits() const {
        Digits d;
        for (uint64_t limb : limbs_) {
            for (int i = 0; i < digitsPerLimb_; ++i) {
                d.push_back(static_cast<int>(limb % static_cast<uint64_t>(radix_)));
                limb /= static_cast<uint64_t>(radix_);
            }
        }
        while (d.size() > 1 && d.back() == 0) d.pop_back();
        return d;
    }

private:
    int radix_;
    uint64_t base_ = 1;
    int digitsPerLimb_ = 0;
    std::vector<uint64_t> limbs_{1};
};

// The digits are gathered into factors of up to 2^60 first, so a text of
// thousands of digits costs milliseconds.
Digits productOfDigits(const Digits& digits, int radix) {
    constexpr uint64_t kFactorLimit = uint64_t{1} << 60;
    BigNumber product(radix);
    uint64_t factor = 1;
    for (int d : digits) {
        if (d == 0) return Digits{0};
        if (factor > kFactorLimit / static_cast<uint64_t>(d)) {
            product.multiply(factor);
            factor = 1;
        }
        factor *= static_cast<uint64_t>(d);
    }
    product.multiply(factor);
    return product.digits();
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
