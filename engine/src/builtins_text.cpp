// Built-ins over texts: pieces of a value's display text, and the character
// code and checksum of a quoted text.
#include <cmath>
#include <optional>
#include <string>

#include "builtin_errors.h"
#include "builtins_handlers.h"
#include "builtins_support.h"
#include "crc32.h"
#include "engine.h"
#include "format.h"

namespace qx::builtins {
namespace {

// The value of the text as the display shows it with the current options.
std::optional<std::string> displayText(EvalServices& s, const std::string& argument) {
    const double value = s.evalArgText(argument);
    if (s.errorRaised()) return std::nullopt;
    // The word and currency settings are the engine's; the characters are
    // those of the evaluation.
    FormatEnvironment environment = engine().formatEnvironment();
    environment.syntax = s.syntax();
    const FormattedValue f = formatDisplayValue(value, s.currentOptions(), environment);
    if (f.errorText != nullptr) {
        s.reportError(f.errorText, f.severity);
        return std::nullopt;
    }
    return f.text;
}

// A count or position as a whole number of at most `limit`; empty when it
// is negative or no number.
std::optional<size_t> wholeUpTo(double x, size_t limit) {
    if (std::isnan(x) || x < 0) return std::nullopt;
    const double t = std::trunc(x);
    return t >= static_cast<double>(limit) ? limit : static_cast<size_t>(t);
}

struct TextAndCounts {
    std::string text;
    std::vector<double> counts;
    bool ok = false;
};

// Evaluates the text argument first, then the counts after it.
TextAndCounts textAndCounts(EvalServices& s, const ArgumentTexts& a) {
    TextAndCounts r;
    if (a.empty()) return r;
    auto text = displayText(s, a[0]);
    if (!text) return r;
    const auto counts = evalArguments(s, ArgumentTexts(a.begin() + 1, a.end()), a.size() - 1);
    if (!counts) return r;
    r.text = std::move(*text);
    r.counts = *counts;
    r.ok = true;
    return r;
}

double numberIn(EvalServices& s, std::string_view piece) { return leadingNumber(piece, s.syntax().decimalPoint); }

}  // namespace

double lenTexts(EvalServices& s, const ArgumentTexts& a) {
    if (a.empty()) return 0;
    const auto text = displayText(s, a[0]);
    return text ? static_cast<double>(text->size()) : 0;
}

double leftTexts(EvalServices& s, const ArgumentTexts& a) {
    const TextAndCounts t = textAndCounts(s, a);
    if (!t.ok || t.text.empty()) return 0;
    const auto n = wholeUpTo(t.counts[0], t.text.size());
    if (!n) return 0;
    return numberIn(s, std::string_view(t.text).substr(0, *n == 0 ? t.text.size() : *n));
}

// Positions count from 1; position 0 counts as 1.
double midTexts(EvalServices& s, const ArgumentTexts& a) {
    const TextAndCounts t = textAndCounts(s, a);
    if (!t.ok) return 0;
    const auto p = wholeUpTo(t.counts[0], t.text.size() + 1);
    if (!p) return 0;
    const size_t start = *p == 0 ? 0 : *p - 1;
    if (start >= t.text.size()) return 0;
    const size_t remaining = t.text.size() - start;
    const auto n = t.counts.size() >= 2 ? wholeUpTo(t.counts[1], remaining) : std::optional<size_t>(0);
    if (!n) return 0;
    return numberIn(s, std::string_view(t.text).substr(start, *n == 0 ? remaining : *n));
}

double rightTexts(EvalServices& s, const ArgumentTexts& a) {
    const TextAndCounts t = textAndCounts(s, a);
    if (!t.ok || t.text.empty()) return 0;
    const auto n = wholeUpTo(t.counts[0], t.text.size());
    if (!n) return 0;
    const size_t length = *n == 0 ? t.text.size() : *n;
    return numberIn(s, std::string_view(t.text).substr(t.text.size() - length));
}

// The code (0 to 255) of the n-th character between the quotes; 0 past the end.
double ascTexts(EvalServices& s, const ArgumentTexts& a) {
    const auto content = quotedContent(a.empty() ? std::string_view() : std::string_view(a[0]));
    if (!content) return s.reportError(builtin_errors::kTextNotQuoted);
    double position = 1;
    if (a.size() >= 2) {
        const auto v = evalArguments(s, ArgumentTexts(a.begin() + 1, a.begin() + 2), 1);
        if (!v) return 0;
        position = (*v)[0];
    }
    if (!(position >= 1)) return 0;
    const auto n = wholeUpTo(position, content->size() + 1);
    if (!n || *n > content->size()) return 0;
    return static_cast<unsigned char>((*content)[*n - 1]);
}

// The CRC of the store file (start 0, no final inversion), as an unsigned value.
double crc32Texts(EvalServices& s, const ArgumentTexts& a) {
    const auto content = quotedContent(a.empty() ? std::string_view() : std::string_view(a[0]));
    if (!content) return s.reportError(builtin_errors::kTextNotQuoted);
    return static_cast<double>(crc32(content->data(), content->size()));
}

}  // namespace qx::builtins
