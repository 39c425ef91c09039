// Roman: 1 to 3999 in the subtractive form; a fraction below 1 has no
// numeral and shows as an empty text.
#include <cmath>

#include "format_parts.h"

namespace qx::fmt {
namespace {

struct Numeral {
    int value;
    const char* letters;
};

constexpr Numeral kNumerals[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
};

constexpr const char* kNotPositive = "#R/Q Roman must be > 0";
constexpr const char* kTooLarge = "#R/P Roman must be < 4000";

}  // namespace

FormattedValue formatRoman(double value) {
    if (value <= 0) return errorValue(kNotPositive);
    if (value >= 4000) return errorValue(kTooLarge);
    auto n = static_cast<int>(std::trunc(value));
    std::string text;
    for (const Numeral& numeral : kNumerals) {
        for (; n >= numeral.value; n -= numeral.value) text += numeral.letters;
    }
    return textValue(std::move(text));
}

}  // namespace qx::fmt
