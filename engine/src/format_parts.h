// The pieces the display formats are built from, one file per format. Every
// text here uses "." as its decimal point unless a format takes the
// separators as arguments.
#pragma once

#include <string>
#include <string_view>

#include "currency_locale.h"
#include "format.h"

namespace qx::fmt {

// A value the format cannot show: the text is raised as an error of
// severity 100 (the evaluator's own reports of the same texts are warnings,
// but those never reach a format).
inline constexpr int kFormatErrorSeverity = 100;
FormattedValue errorValue(const char* text);
// "#I/O (illegal operation)": beyond the signed 64-bit range of the integer formats.
FormattedValue outOfIntegerRange();
FormattedValue textValue(std::string text);

// --- decimal texts (format_text.cpp) ---

// The C formatter's "%.*f" and "%.*e": the exact binary value rounded.
std::string fixedText(double value, int places);
std::string scientificDigits(double value, int places);
// The shortest text that reads back as the value, in fixed notation.
std::string shortestFixedText(double value);

enum class Tie { ToEven, AwayFromZero };

// One rounding of a plain decimal text ("-12.3456") to the places asked;
// digits beyond the first dropped one decide a tie. Exactly `places`
// fraction digits come back; a result that is all zeros has no sign.
std::string roundDecimalText(std::string_view text, int places, Tie tie);

// "-0", "-0.00" and the like lose their sign.
std::string withoutNegativeZero(std::string text);

// Inserts separator between groups of integer digits, counted from the
// right by the sizes in grouping (the last repeats; 0 or 127 and more stop).
std::string groupDigits(std::string_view digits, std::string_view separator, std::string_view grouping);

// --- the formats ---
std::string formatDecimal(double value, int places);
std::string formatScientific(double value, int places);
std::string formatFraction(double value, int places);
FormattedValue formatBase(double value, int base);
std::string formatNumber(double value, int places, char decimalPoint, char listSeparator);
FormattedValue formatDms(double value, int angleUnit, char listSeparator);
FormattedValue formatRoman(double value);
std::string formatWords(double value, int places, const WordOptions& options);
std::string formatCurrency(double value, const CurrencyConventions& conventions, const SyntaxChars& syntax);

}  // namespace qx::fmt
