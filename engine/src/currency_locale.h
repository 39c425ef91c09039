// The user's monetary conventions, read from the environment's LC_MONETARY
// without touching the process locale, as plain data the currency format
// works from. Texts are Windows-1252 like every engine text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Where the sign and the currency symbol stand around the amount, with the
// meanings of the C library's cs_precedes, sep_by_space and sign_posn.
struct MoneyLayout {
    bool symbolPrecedes = true;
    int separateBySpace = 0;  // 0 none, 1 between symbol and amount, 2 between sign and its neighbour
    int signPosition = 1;     // 0 brackets, 1 before all, 2 after all, 3 just before the symbol, 4 just after it
};

struct CurrencyConventions {
    bool available = false;  // false: the locale has none ("C"), the formatter falls back
    std::string symbol;
    std::string decimalPoint;
    std::string thousandsSeparator;
    std::string grouping;  // group sizes from the right, the last repeats; a size of 127 or more stops grouping
    int fractionDigits = 2;
    std::string positiveSign;
    std::string negativeSign = "-";
    MoneyLayout positive;
    MoneyLayout negative;
};

// The conventions of a named locale ("" means the environment's); none when
// the locale is missing or has no monetary data, as the "C" locale.
std::optional<CurrencyConventions> readCurrencyConventions(const char* localeName);

// For a locale whose symbol has no Windows-1252 form ("\u20BD"): the three
// letters of its international code and a blank before the amount, as the
// international format writes it ("RUB 1 234 567,89").
void useInternationalCode(CurrencyConventions& c, std::string_view internationalSymbol);

// The environment's conventions, read once.
const CurrencyConventions& userCurrencyConventions();

// Locale text to Windows-1252: UTF-8 is decoded, the euro sign becomes 0x80
// and the no-break spaces U+00A0, U+202F and U+2009 become 0xA0; full-width
// forms become their ordinary ones (U+FFE5 is the yen sign 0xA5); a
// single-byte text is taken as Latin-1 (Latin-9 when latin9 is set). Empty
// when a character has no Windows-1252 byte.
std::optional<std::string> localeTextTo1252(std::string_view text, bool utf8, bool latin9 = false);

}  // namespace qx
