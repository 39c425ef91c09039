// Display formatting: a value and its display options to the text the user
// sees. A value the chosen format cannot show comes back with an error text
// that the caller raises through the evaluation's error report.
#pragma once

#include <string>

#include "display_options.h"
#include "syntax_chars.h"

namespace qx {

struct WordOptions {
    bool capitalize = false;
    bool commaSeparate = false;
};

struct FormatEnvironment {
    SyntaxChars syntax;
    WordOptions words;
};

struct FormattedValue {
    std::string text;
    const char* errorText = nullptr;  // static text to raise, or none
    int severity = 0;
};

FormattedValue formatDisplayValue(double value, const DisplayOptions& options,
                                  const FormatEnvironment& environment);

}  // namespace qx
