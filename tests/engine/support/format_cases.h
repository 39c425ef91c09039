// Shared by the display-format tests: one call of the formatter with a
// chosen decimal character, and readable test names for tables of cases.
#pragma once

#include <string>

#include "format.h"

namespace qxtest {

inline qx::FormatEnvironment environmentWith(char decimalPoint) {
    qx::FormatEnvironment environment;
    environment.syntax.decimalPoint = decimalPoint;
    environment.syntax.listSeparator = decimalPoint == ',' ? '.' : ',';
    return environment;
}

inline qx::FormattedValue formatWith(double value, int format, int places, const qx::FormatEnvironment& environment,
                                     int angleUnit = QX_ANGLE_DEGREES) {
    qx::DisplayOptions options;
    options.decimalPlaces = places;
    options.angleUnit = angleUnit;
    options.displayFormat = format;
    return qx::formatDisplayValue(value, options, environment);
}

inline std::string formatted(double value, int format, int places, char decimalPoint = '.',
                             int angleUnit = QX_ANGLE_DEGREES) {
    return formatWith(value, format, places, environmentWith(decimalPoint), angleUnit).text;
}

// A gtest parameter name from free text: letters and digits kept, the rest "_".
inline std::string testName(std::string text) {
    for (char& c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) c = '_';
    return text;
}

}  // namespace qxtest
