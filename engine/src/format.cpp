// The dispatcher: checks what no format can show, then hands the value to
// its format.
#include "format.h"

#include <cmath>

#include "eval_errors.h"
#include "format_parts.h"

namespace qx {
namespace {

// Only Decimal and Scientific carry a "." that means the decimal point; the
// formats that build separators of their own (Number, DMS, Currency) write
// the right characters themselves.
std::string withDecimalPoint(std::string text, char decimalPoint) {
    if (decimalPoint != '.')
        for (char& c : text)
            if (c == '.') c = decimalPoint;
    return text;
}

FormattedValue formatFinite(double value, int places, const DisplayOptions& options,
                            const FormatEnvironment& environment) {
    const SyntaxChars& syntax = environment.syntax;
    switch (options.displayFormat) {
        case kDecimal: return fmt::textValue(withDecimalPoint(fmt::formatDecimal(value, places), syntax.decimalPoint));
        case kFraction: return fmt::textValue(fmt::formatFraction(value, places));
        case kOctal: return fmt::formatBase(value, 8);
        case kHex: return fmt::formatBase(value, 16);
        case kBinary: return fmt::formatBase(value, 2);
        case kScientific:
            return fmt::textValue(withDecimalPoint(fmt::formatScientific(value, places), syntax.decimalPoint));
        case kCurrency: return fmt::textValue(fmt::formatCurrency(value, environment.currency, syntax));
        case kNumber:
            return fmt::textValue(fmt::formatNumber(value, places, syntax.decimalPoint, syntax.listSeparator));
        case kDms: return fmt::formatDms(value, options.angleUnit, syntax.listSeparator);
        case kRoman: return fmt::formatRoman(value);
        case kWords: return fmt::textValue(fmt::formatWords(value, places, environment.words));
        default: return {};
    }
}

}  // namespace

FormattedValue formatDisplayValue(double value, const DisplayOptions& options,
                                  const FormatEnvironment& environment) {
    if (options.displayFormat < kDecimal || options.displayFormat > kWords) return {};
    if (std::isnan(value)) return fmt::errorValue(evalErrorInfo(EvalError::NotANumber).text);
    if (std::isinf(value)) {
        const EvalError error = value > 0 ? EvalError::PositiveInfinity : EvalError::NegativeInfinity;
        return fmt::errorValue(evalErrorInfo(error).text);
    }
    if (value == 0) value = 0;  // -0 shows as 0
    const int places = options.decimalPlaces < 0 ? 0
                       : options.decimalPlaces > kMaxDecimalPlaces ? kMaxDecimalPlaces
                                                                   : options.decimalPlaces;
    return formatFinite(value, places, options, environment);
}

}  // namespace qx
