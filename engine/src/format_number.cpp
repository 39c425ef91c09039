// Number: the fixed form with its integer digits grouped in threes. The list
// separator groups and the decimal character marks the point, written here
// directly, so a "," decimal locale gets "1.234.567,89".
#include "format_parts.h"

namespace qx::fmt {

std::string formatNumber(double value, int places, char decimalPoint, char listSeparator) {
    const std::string text = withoutNegativeZero(fixedText(value, places));
    const bool negative = text.front() == '-';
    const size_t start = negative ? 1 : 0;
    const size_t point = text.find('.');
    const std::string_view integer = std::string_view(text).substr(start, point - start);
    std::string result = negative ? "-" : "";
    result += groupDigits(integer, std::string(1, listSeparator), "\3");
    if (point != std::string::npos) {
        result.push_back(decimalPoint);
        result.append(text, point + 1);
    }
    return result;
}

}  // namespace qx::fmt
