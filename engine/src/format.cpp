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
    // With '.' as the decimal point the text passes through unchanged.
    if (decimalPoint != '.')
        for (char& c : text)
            if (c == '.') c = decimalPoint;
    return text;
}

// places arrives already clamped. Decimal and Scientific swap in the locale's point afterwards,
// while the other formats take the syntax characters they need directly. A format outside the
// cases returns an empty value.
FormattedValue formatFinite(double value, int places, const DisplayOptions& options,
                            const FormatEnvironment& environment) {
    const SyntaxChars& syntax = environment.syntax;
    switch (options.displayFormat) {
        case QX_FORMAT_DECIMAL:
            return fmt::textValue(withDecimalPoint(fmt::formatDecimal(value, places), syntax.decimalPoint));
        case QX_FORMAT_FRACTION: return fmt::textValue(fmt::formatFraction(value, places));
        case QX_FORMAT_OCTAL: return fmt::formatBase(value, 8);
        case QX_FORMAT_HEX: return fmt::formatBase(value, 16);
        case QX_FORMAT_BINARY: return fmt::formatBase(value, 2);
        case QX_FORMAT_SCIENTIFIC:
            return fmt::textValue(withDecimalPoint(fmt::formatScientific(value, places), syntax.decimalPoint));
        case QX_FORMAT_CURRENCY: return fmt::textValue(fmt::formatCurrency(value, environment.currency, syntax));
        case QX_FORMAT_NUMBER:
            return fmt::textValue(fmt::formatNumber(value, places, syntax.decimalPoint, syntax.listSeparator));
        case QX_FORMAT_DMS: return fmt::formatDms(value, options.angleUnit, syntax.listSeparator);
        case QX_FORMAT_ROMAN: return fmt::formatRoman(value);
        case QX_FORMAT_WORDS: return fmt::textValue(fmt::formatWords(value, places, environment.words));
        default: return {};
    }
}

}  // namespace

FormattedValue formatDisplayValue(double value, const DisplayOptions& options,
                                  const FormatEnvironment& environment) {
    // A display format outside the known range returns an empty value with no error text.
    if (options.displayFormat < QX_FORMAT_DECIMAL || options.displayFormat > QX_FORMAT_WORDS) return {};
    // NaN and the infinities are caught here because no format can show them: +inf raises the
    // PositiveInfinity error text.
    if (std::isnan(value)) return fmt::errorValue(evalErrorInfo(EvalError::NotANumber).text);
    if (std::isinf(value)) {
        const EvalError error = value > 0 ? EvalError::PositiveInfinity : EvalError::NegativeInfinity;
        return fmt::errorValue(evalErrorInfo(error).text);
    }
    // The comparison is true for -0 too, and the assignment drops its sign.
    if (value == 0) value = 0;  // -0 shows as 0
    // Clamps the decimal places: -3 becomes 0, and anything above kMaxDecimalPlaces becomes that
    // maximum.
    const int places = options.decimalPlaces < 0 ? 0
                       : options.decimalPlaces > kMaxDecimalPlaces ? kMaxDecimalPlaces
                                                                   : options.decimalPlaces;
    return formatFinite(value, places, options, environment);
}

}  // namespace qx
