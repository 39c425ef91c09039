// Display formatting: a value and its display options to the text the user
// sees. A value the chosen format cannot show comes back with an error text
// that the caller raises through the evaluation's error report.
#pragma once

#include <string>

#include "currency_locale.h"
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
    CurrencyConventions currency;  // not available: the engine's own characters and a generic sign
};

struct FormattedValue {
    std::string text;
    const char* errorText = nullptr;  // static text to raise, or none; text then holds it too
    int severity = 0;
};

FormattedValue formatDisplayValue(double value, const DisplayOptions& options,
                                  const FormatEnvironment& environment);

}  // namespace qx
