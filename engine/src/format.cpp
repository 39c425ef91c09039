#include "format.h"

#include <charconv>
#include <cmath>

namespace qx {

// Interim form until every display format exists: the shortest text that
// reads back as the value, with the user's decimal point.
FormattedValue formatDisplayValue(double value, const DisplayOptions&, const FormatEnvironment& environment) {
    FormattedValue result;
    if (value == 0) value = 0;  // -0 shows as 0
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return result;
    result.text.assign(buffer, end);
    for (char& c : result.text)
        if (c == '.') c = environment.syntax.decimalPoint;
    return result;
}

}  // namespace qx
