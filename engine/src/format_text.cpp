/*
 * Builds the decimal texts shared by every display format, and the FormattedValue results they
 * return. charsOf runs std::to_chars for the fixed, scientific and shortest forms.
 * roundDecimalText then rounds such a text once, using incrementDigits to carry.
 * withoutNegativeZero and groupDigits finish it for display.
 */
#include <charconv>
#include <vector>

#include "eval_errors.h"
#include "format_parts.h"

namespace qx::fmt {
namespace {

// std::to_chars into a buffer that grows until the text fits, so no value
// and no precision can overrun it.
template <typename... Options>
std::string charsOf(double value, Options... options) {
    // Any failed conversion doubles the buffer and tries again; std::to_chars fails only when the
    // text does not fit.
    std::string buffer(48, '\0');
    for (;;) {
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, options...);
        if (ec == std::errc()) {
            buffer.resize(static_cast<size_t>(end - buffer.data()));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to a run of decimal digits; a carry out of the first digit
// prepends "1".
void incrementDigits(std::string& digits) {
    // The `i-- > 0` test walks from the last digit down to index 0 without wrapping the unsigned
    // index.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was 9, so "999" becomes "1000".
    digits.insert(digits.begin(), '1');
}

}  // namespace

// The same text serves as what is shown and as the error reported, at the format error severity.
FormattedValue errorValue(const char* text) {
    FormattedValue result;
    result.text = text;
    result.errorText = text;
    result.severity = kFormatErrorSeverity;
    return result;
}

FormattedValue outOfIntegerRange() { return errorValue(evalErrorInfo(EvalError::IllegalOperation).text); }

FormattedValue textValue(std::string text) {
    FormattedValue result;
    result.text = std::move(text);
    return result;
}

std::string fixedText(double value, int places) { return charsOf(value, std::chars_format::fixed, places); }

std::string scientificDigits(double value, int places) {
    return charsOf(value, std::chars_format::scientific, places);
}

std::string shortestFixedText(double value) { return charsOf(value, std::chars_format::fixed); }

std::string roundDecimalText(std::string_view text, int places, Tie tie) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digitAt = [&](size_t i) { return i < fraction.size() ? fraction[i] : '0'; };

    const auto kept = static_cast<size_t>(places);
    // The integer digits and the kept fraction digits form one run, so a carry crosses the point:
    // "9.99" at 1 place gives "99", guard 9, then "100", read back as "10.0". An empty integer
    // part, as in ".5", counts as "0".
    std::string digits(integer.empty() ? std::string_view("0") : integer);
    for (size_t i = 0; i < kept; ++i) digits.push_back(digitAt(i));

    // Fraction digits beyond the text read as '0'. With Tie::ToEven, "2.25" at 1 place gives "22"
    // with guard 5 and nothing after it, so it stays "2.2", while "2.35" gives odd "23" and rounds
    // to "2.4".
    const char guard = digitAt(kept);
    bool restNonZero = false;
    for (size_t i = kept + 1; i < fraction.size(); ++i) restNonZero = restNonZero || fraction[i] != '0';
    const bool lastOdd = ((digits.back() - '0') & 1) != 0;
    bool roundUp = guard > '5';
    if (guard == '5') roundUp = restNonZero || tie == Tie::AwayFromZero || lastOdd;
    if (roundUp) incrementDigits(digits);

    std::string result;
    // The sign survives only when some digit is non-zero, so "-0.004" at 2 places gives "0.00".
    if (negative && digits.find_first_not_of('0') != std::string::npos) result.push_back('-');
    result.append(digits, 0, digits.size() - kept);
    if (kept > 0) {
        result.push_back('.');
        result.append(digits, digits.size() - kept, kept);
    }
    return result;
}

std::string withoutNegativeZero(std::string text) {
    if (text.empty() || text.front() != '-') return text;
    // Non-digits such as '.' are skipped, so "-0.00" loses its sign and "-0.01" keeps it.
    for (size_t i = 1; i < text.size(); ++i)
        if (isDigit(text[i]) && text[i] != '0') return text;
    text.erase(0, 1);
    return text;
}

std::string groupDigits(std::string_view digits, std::string_view separator, std::string_view grouping) {
    // Where the separators go, counted from the right.
    std::vector<size_t> cuts;
    size_t remaining = digits.size();
    size_t groupIndex = 0;
    int size = 0;
    // With grouping "\3" and 7 digits, the cuts fall at 4 and then 1, and the next size 3 is not
    // below the 1 left, so the loop stops. Past the end of grouping the last size repeats. The
    // result is "1,234,567", never a leading separator.
    for (;;) {
        if (groupIndex < grouping.size()) size = static_cast<unsigned char>(grouping[groupIndex++]);
        if (size <= 0 || size >= 127 || static_cast<size_t>(size) >= remaining) break;
        remaining -= static_cast<size_t>(size);
        cuts.push_back(remaining);
    }
    std::string result;
    size_t from = 0;
    for (size_t c = cuts.size(); c-- > 0;) {
        result.append(digits.substr(from, cuts[c] - from));
        result.append(separator);
        from = cuts[c];
    }
    result.append(digits.substr(from));
    return result;
}

}  // namespace qx::fmt
