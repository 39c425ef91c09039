/*
 * Finds the name a tooltip is about, either the trimmed selection or the name around the caret,
 * and describes it. A name standing after the last statement separator is first matched against
 * the formula's own local variables, which show their computed value. Any other name goes to the
 * general name lookup, whose kind, spelling and description fill the tip. A tip left with found
 * unset means no name, or no match.
 */
#include "tooltip.h"

#include <charconv>

#include "evaluator.h"
#include "local_variables.h"
#include "names_scan.h"
#include "text_util.h"

namespace qx {

namespace {

struct Span {
    size_t start = 0;
    size_t end = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char charAt(std::string_view text, size_t i) { return i < text.size() ? text[i] : '\0'; }

// The caret usually stands just after the name it belongs to; on blanks the
// nearer name is the one before them, unless only an operator is there.
bool nameAtCaret(std::string_view text, size_t p, Span& span) {
    // Off a name, the caret is taken one byte back, so a caret just before "(" in "sin(" finds
    // "sin".
    if (p != 0 && !isBlank(charAt(text, p)) && !isNameChar(charAt(text, p))) --p;
    if (isBlank(charAt(text, p))) {
        size_t back = p;
        while (back > 0 && isBlank(charAt(text, back))) --back;
        // Blanks after a name lead back to it. Blanks after an operator, or from the very start,
        // skip forward to the next name.
        if (isNameChar(charAt(text, back))) {
            p = back;
        } else {
            while (isBlank(charAt(text, p))) ++p;
        }
    }
    if (!isNameChar(charAt(text, p))) return false;
    span.start = p;
    while (span.start > 0 && isNameChar(text[span.start - 1])) --span.start;
    span.end = p;
    while (span.end < text.size() && isNameChar(text[span.end])) ++span.end;
    // Digits never start a name: in "2sin" the name is "sin".
    while (span.start < span.end && isDigit(text[span.start])) ++span.start;
    return span.start < span.end;
}

bool selectedName(std::string_view text, size_t start, size_t length, Span& span) {
    span.start = start;
    // The length is capped at the end of the text. The caret was clamped to text.size(), so the
    // subtraction cannot wrap.
    span.end = start + (length < text.size() - start ? length : text.size() - start);
    while (span.start < span.end && isBlank(text[span.start])) ++span.start;
    while (span.end > span.start && isBlank(text[span.end - 1])) --span.end;
    return span.start < span.end;
}

size_t clampedPosition(int64_t value, size_t size) {
    if (value < 0) return 0;
    return static_cast<uint64_t>(value) > size ? size : static_cast<size_t>(value);
}

// Only a name in the final expression can be one of the formula's own local
// variables; the definitions are evaluated only then.
bool localVariable(std::string_view text, const Span& span, const SyntaxChars& syntax, int angleUnit,
                   ToolTip& tip) {
    const size_t lastSeparator = text.rfind(syntax.statementSeparator);
    // With no separator there are no definitions, and a name before the last separator sits inside
    // one.
    if (lastSeparator == std::string_view::npos || span.start < lastSeparator) return false;
    const std::string_view name = text.substr(span.start, span.end - span.start);
    LocalVariables locals;
    // The first local whose name matches case-insensitively is used, with the defined spelling.
    processLocalDefinitions(text, locals, angleUnit);
    for (size_t i = 0; i < locals.size(); ++i) {
        const auto& [definedName, value] = locals.at(i);
        if (!equalsNoCase(definedName, name)) continue;
        tip.found = true;
        tip.kind = kNameLocal;
        tip.name = definedName;
        tip.description = localValueText(value, syntax.decimalPoint);
        return true;
    }
    return false;
}

}  // namespace

std::string localValueText(double value, char decimalPoint) {
    char buffer[64];
    // Gives at most 8 significant digits in the shorter of fixed or scientific form: 1234567890
    // becomes 1.2345679e+09, then 1.2345679E+09 after the loop, or 1,2345679E+09 with a ','
    // decimal point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 8);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') c = decimalPoint;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

ToolTip toolTipAt(std::string_view text, int64_t position, int64_t selectionLength,
                  const SyntaxChars& syntax, int angleUnit) {
    ToolTip tip;
    const size_t caret = clampedPosition(position, text.size());
    Span span;
    // A positive selection length means the selection itself is the name, and the caret is its
    // start.
    const bool haveName = selectionLength > 0
                              ? selectedName(text, caret, static_cast<size_t>(selectionLength), span)
                              : nameAtCaret(text, caret, span);
    if (!haveName) return tip;
    // A local variable takes precedence over any other name of the same spelling.
    if (localVariable(text, span, syntax, angleUnit, tip)) return tip;
    NameInfo info = lookupName(text.substr(span.start, span.end - span.start));
    if (!info.found) return tip;
    tip.found = true;
    tip.kind = info.kind;
    tip.name = std::move(info.spelling);
    tip.description = info.description != nullptr ? info.description : "";
    return tip;
}

}  // namespace qx
