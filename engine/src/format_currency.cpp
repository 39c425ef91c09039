// Currency: the amount in the user's monetary conventions, rounded once from
// the shortest text of the value, a half away from zero.
#include <cmath>

#include "format_parts.h"

namespace qx::fmt {
namespace {

// Where the locale has no monetary data (the "C" locale): the generic
// currency sign, two digits, and the engine's own characters.
CurrencyConventions fallbackConventions(const SyntaxChars& syntax) {
    CurrencyConventions c;
    c.available = true;
    c.symbol.push_back('\xA4');
    c.decimalPoint.push_back(syntax.decimalPoint);
    c.thousandsSeparator.push_back(syntax.decimalPoint == ',' ? '.' : ',');
    c.grouping.push_back('\3');
    c.fractionDigits = 2;
    c.positive = MoneyLayout{true, 0, 1};
    c.negative = MoneyLayout{true, 0, 1};
    return c;
}

bool needsBlank(char left, char right, int separateBySpace, bool signBesideSymbol) {
    const auto pair = [&](char a, char b) { return (left == a && right == b) || (left == b && right == a); };
    if (separateBySpace == 1) return signBesideSymbol ? (left == 'V' || right == 'V') : pair('C', 'V');
    if (separateBySpace == 2) return signBesideSymbol ? pair('S', 'C') : pair('S', 'V');
    return false;
}

// The sign (S), the symbol (C) and the amount (V) in the order the layout
// gives, with the blank that sep_by_space asks for:
//   1: between the amount and the symbol, or the symbol with a sign beside it;
//   2: between the sign and what stands beside it (the symbol when adjacent).
std::string arrange(const std::string& amount, const std::string& symbol, const std::string& sign,
                    const MoneyLayout& layout) {
    const bool before = layout.symbolPrecedes;
    const char* pattern = nullptr;
    switch (layout.signPosition) {
        case 0: pattern = before ? "CV" : "VC"; break;
        case 2: pattern = before ? "CVS" : "VCS"; break;
        case 3: pattern = before ? "SCV" : "VSC"; break;
        case 4: pattern = before ? "CSV" : "VCS"; break;
        default: pattern = before ? "SCV" : "SVC"; break;
    }
    // An empty sign or symbol takes no place, and no blank beside it.
    char order[3] = {};
    size_t count = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if ((*p == 'S' && sign.empty()) || (*p == 'C' && symbol.empty())) continue;
        order[count++] = *p;
    }
    bool signBesideSymbol = false;
    for (size_t i = 1; i < count; ++i)
        signBesideSymbol = signBesideSymbol || (order[i - 1] == 'S' && order[i] == 'C') ||
                           (order[i - 1] == 'C' && order[i] == 'S');

    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && needsBlank(order[i - 1], order[i], layout.separateBySpace, signBesideSymbol)) text.push_back(' ');
        text += order[i] == 'S' ? sign : order[i] == 'C' ? symbol : amount;
    }
    if (layout.signPosition == 0) text = "(" + text + ")";
    return text;
}

}  // namespace

std::string formatCurrency(double value, const CurrencyConventions& conventions, const SyntaxChars& syntax) {
    const CurrencyConventions& c = conventions.available ? conventions : fallbackConventions(syntax);
    const int places = c.fractionDigits < 0 ? 0 : (c.fractionDigits > 20 ? 20 : c.fractionDigits);
    std::string rounded = roundDecimalText(shortestFixedText(std::fabs(value)), places, Tie::AwayFromZero);
    const size_t point = rounded.find('.');
    std::string amount = groupDigits(std::string_view(rounded).substr(0, point), c.thousandsSeparator, c.grouping);
    if (point != std::string::npos) amount += c.decimalPoint + rounded.substr(point + 1);
    const bool negative = value < 0 && rounded.find_first_of("123456789") != std::string::npos;
    const MoneyLayout& layout = negative ? c.negative : c.positive;
    return arrange(amount, c.symbol, negative ? c.negativeSign : c.positiveSign, layout);
}

}  // namespace qx::fmt
