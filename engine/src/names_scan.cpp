/*
 * Finds the names in a formula's text that resolve to locals, conversion tables, built-ins or
 * records, and reports each with its position and stored spelling to a visitor. scanNames drives
 * NameScanner, a three-state loop that skips comments and numbers and, after a conversion table's
 * name, reads that table's bracket pieces as its units. lookupName resolves one run of name
 * characters, trying conversion tables, then built-ins, then records, and accepts a match only
 * when it covers the whole run. nearestFunction and the delimiter helpers work from a caret
 * position in the text.
 */
#include "names_scan.h"

#include "local_variables.h"

#include <initializer_list>

#include "builtin_table.h"
#include "conversion_table.h"
#include "engine.h"
#include "evaluator.h"
#include "text_util.h"

namespace qx {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t endOfNameRun(std::string_view text, size_t i) {
    while (i < text.size() && isNameChar(text[i])) ++i;
    return i;
}

// The candidate that equals the text ignoring case, else the text itself:
// either way the spelling is exactly as long as what was typed.
std::string spellingFor(std::string_view typed, std::initializer_list<const char*> candidates) {
    // Null candidates are skipped, so an entry without a second name can pass nullptr in its
    // place.
    for (const char* candidate : candidates)
        if (candidate != nullptr && equalsNoCase(candidate, typed)) return candidate;
    return std::string(typed);
}

std::string unitSpelling(const UnitEntry& unit, std::string_view typed) {
    if (unit.name != nullptr && equalsNoCase(unit.name, typed)) return unit.name;
    if (unit.secondName != nullptr && equalsNoCase(unit.secondName, typed)) return unit.secondName;
    std::string_view aliases = unit.aliases != nullptr ? unit.aliases : "";
    // Aliases are one comma-separated string; each is trimmed before comparing, so with aliases
    // "m, metre" a typed "METRE" yields "metre".
    while (!aliases.empty()) {
        const size_t comma = aliases.find(',');
        const std::string_view alias = trimBlanks(aliases.substr(0, comma));
        if (equalsNoCase(alias, typed)) return std::string(alias);
        if (comma == std::string_view::npos) break;
        aliases.remove_prefix(comma + 1);
    }
    return std::string(typed);
}

bool isWordOperator(std::string_view run) {
    return equalsNoCase(run, "and") || equalsNoCase(run, "or") || equalsNoCase(run, "xor") ||
           equalsNoCase(run, "not");
}

// Characters after which an operand is complete, so a following "#" or "@"
// is an operator rather than a number prefix.
bool endsOperand(char c) {
    const auto u = static_cast<unsigned char>(c);
    return isNameChar(c) || c == ')' || c == '!' || u == 178 || u == 179 || u == 188 || u == 189 ||
           u == 190;
}

// Index just past a double-quoted comment starting at i (or the text's end).
size_t skipComment(std::string_view text, size_t i) {
    const size_t close = text.find('"', i + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
}

// number := digits-and-points [ {blank} ("E"|"e") ["+"|"-"] digit {digit} ]
// An exponent letter belongs to the number, so "1.5E-3" names no constant e.
size_t skipNumber(std::string_view text, size_t i, char decimalPoint) {
    while (i < text.size() && (isDigit(text[i]) || text[i] == decimalPoint)) ++i;
    // Blanks may stand between the digits and the exponent; if no digit follows the E and its
    // optional sign, only the digits are consumed: "2e" ends after "2", leaving "e" to be read as
    // a name, while "1.5 E-3" is consumed whole.
    size_t j = i;
    while (j < text.size() && isBlank(text[j])) ++j;
    if (j >= text.size() || (text[j] != 'e' && text[j] != 'E')) return i;
    ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j >= text.size() || !isDigit(text[j])) return i;
    while (j < text.size() && isDigit(text[j])) ++j;
    return j;
}

// The scan's states: outside any name, just after a conversion table's name
// (blanks may precede its bracket), and inside that table's argument bracket.
class NameScanner {
public:
    NameScanner(std::string_view text, const SyntaxChars& syntax, const ScanVisitor& visit,
                const LocalVariables* locals)
        : text_(text), syntax_(syntax), visit_(visit), locals_(locals) {}

    bool run() {
        size_t i = 0;
        while (i < text_.size()) {
            switch (state_) {
                case State::Outside: i = outside(i); break;
                case State::AfterTable: i = afterTable(i); break;
                case State::InBrackets: i = inBrackets(i); break;
            }
            // A visitor that returns false ends the scan at once, and run then returns false.
            if (stopped_) return false;
        }
        return true;
    }

private:
    enum class State { Outside, AfterTable, InBrackets };

    size_t outside(size_t i) {
        const char c = text_[i];
        if (isBlank(c)) return i + 1;
        if (c == '"') return skipComment(text_, i);
        // ':' always starts a number prefix; '#' and '@' do so only where no operand has just
        // ended, so after "x" they stay operators. The prefix and the name characters after it are
        // skipped without any lookup.
        const bool numberPrefix = c == ':' || ((c == '#' || c == '@') && !operandEnded_);
        if (numberPrefix) {
            operandEnded_ = true;
            return endOfNameRun(text_, i + 1);
        }
        if (isDigit(c) || c == syntax_.decimalPoint) {
            operandEnded_ = true;
            return skipNumber(text_, i, syntax_.decimalPoint);
        }
        if (isNameStart(c)) return name(i);
        operandEnded_ = endsOperand(c);
        return i + 1;
    }

    size_t name(size_t start) {
        const size_t end = endOfNameRun(text_, start);
        const std::string_view run = text_.substr(start, end - start);
        // A word operator such as "and" leaves the next '#' or '@' free to start a number.
        operandEnded_ = !isWordOperator(run);
        // Local variables shadow every table: a local named like a built-in is reported as a local
        // and not looked up further.
        if (locals_ != nullptr && locals_->find(run) != nullptr) {
            report(kNameLocal, start, end - start, std::string(run), nullptr);
            return end;
        }
        const NameInfo info = lookupName(run);
        if (!info.found) return end;
        report(info.kind, start, end - start, info.spelling, info.description);
        // Only a conversion table's name changes state, so its bracket is read as units of that
        // table.
        if (info.kind == kNameConversion) {
            table_ = info.table;
            state_ = State::AfterTable;
        }
        return end;
    }

    size_t afterTable(size_t i) {
        if (isBlank(text_[i])) return i + 1;
        if (text_[i] == '(') {
            state_ = State::InBrackets;
            pieceStart_ = i + 1;
            squareDepth_ = 0;
            return i + 1;
        }
        // Returning i unconsumed lets the Outside state read this character again.
        state_ = State::Outside;
        return i;
    }

    // Pieces split at the list separator up to ")"; round brackets inside a
    // piece are not followed; a separator inside square brackets belongs to
    // a unit's qualifier, as the evaluator reads it.
    size_t inBrackets(size_t i) {
        const char c = text_[i];
        if (c == '"') return skipComment(text_, i);
        if (c == '[') ++squareDepth_;
        if (c == ']' && squareDepth_ > 0) --squareDepth_;
        // A separator inside square brackets is passed over as part of the piece; only a separator
        // or ')' at square depth 0 ends one. Because round brackets are not counted, the first ')'
        // ends the argument list.
        if (c == syntax_.listSeparator && squareDepth_ > 0) return i + 1;
        if (c != syntax_.listSeparator && c != ')') return i + 1;
        unitPiece(pieceStart_, i);
        pieceStart_ = i + 1;
        if (c == ')') {
            state_ = State::Outside;
            operandEnded_ = true;
        }
        return i + 1;
    }

    void unitPiece(size_t from, size_t to) {
        while (from < to && isBlank(text_[from])) ++from;
        while (to > from && isBlank(text_[to - 1])) --to;
        // Empty pieces, or a bracket reached with no table, report nothing; pieces that name no
        // unit of the table are dropped without a report.
        if (from == to || table_ == nullptr) return;
        const std::string_view piece = text_.substr(from, to - from);
        const UnitEntry* unit = findUnit(*table_, piece, syntax_.decimalPoint);
        if (unit == nullptr) return;
        report(kNameUnit, from, to - from, unitSpelling(*unit, piece), nullptr);
    }

    void report(int kind, size_t start, size_t length, const std::string& spelling, const char* description) {
        if (stopped_) return;
        stopped_ = !visit_(ScannedName{kind, start, length, spelling, description});
    }

    std::string_view text_;
    const SyntaxChars& syntax_;
    const ScanVisitor& visit_;
    const LocalVariables* locals_;
    State state_ = State::Outside;
    const ConversionTable* table_ = nullptr;
    size_t pieceStart_ = 0;
    int squareDepth_ = 0;
    bool operandEnded_ = false;
    bool stopped_ = false;
};

}  // namespace

NameInfo lookupName(std::string_view run) {
    NameInfo info;
    if (run.empty()) return info;
    const NameTables& tables = engine().tables;
    const ConversionMatch conversion = tables.conversionAt(run);
    // Conversion tables win over built-ins and records of the same name, and each match must cover
    // the whole run: a match shorter than the run is not a hit.
    if (conversion.table != nullptr && conversion.length == run.size()) {
        info.found = true;
        info.kind = kNameConversion;
        info.spelling = spellingFor(run, {conversion.table->name, conversion.table->secondName});
        info.description = conversion.table->description;
        info.table = conversion.table;
        return info;
    }
    const BuiltinMatch builtin = tables.builtinAt(run);
    if (builtin.entry != nullptr && builtin.length == run.size()) {
        info.found = true;
        info.kind = builtin.nameKind;
        info.spelling = spellingFor(run, {builtin.nameKind == kBuiltinAlias ? builtin.entry->alias
                                                                            : builtin.entry->name});
        info.description = builtin.entry->description;
        return info;
    }
    if (const FormulaRecord* record = findRecordByBareName(run);
        record != nullptr && record->bareName.size() == run.size()) {
        info.found = true;
        info.kind = record->isFunction() ? kNameUserFunction : kNameUserVariable;
        info.spelling = record->bareName;
        info.description = record->description.c_str();
    }
    return info;
}

bool scanNames(std::string_view text, const SyntaxChars& syntax, const ScanVisitor& visit,
               const LocalVariables* locals) {
    return NameScanner(text, syntax, visit, locals).run();
}

// Walks back from the caret to the "(" of the innermost open call. A ")"
// on the way either ends the walk, or opens a closed pair whose "(" is
// stepped over with it.
NameInfo nearestFunction(std::string_view text, size_t caret, ClosedBrackets closed) {
    if (caret > text.size()) caret = text.size();
    size_t i = caret == 0 ? 0 : caret - 1;
    size_t closedPairs = 0;
    // Example: for "max(1, sqrt(2), " with the caret at the end, the ')' of sqrt raises the count,
    // its '(' lowers it, and the '(' of max is the one examined. With ClosedBrackets::Stop any ')'
    // on the way returns an empty result.
    for (;; --i) {
        if (i < text.size() && text[i] == ')') {
            if (closed == ClosedBrackets::Stop) return {};
            ++closedPairs;
        } else if (i < text.size() && text[i] == '(' && closedPairs > 0) {
            --closedPairs;
        } else if (i < text.size() && text[i] == '(') {
            size_t end = i;
            while (end > 0 && isBlank(text[end - 1])) --end;
            size_t start = end;
            while (start > 0 && isNameChar(text[start - 1])) --start;
            while (start < end && isDigit(text[start])) ++start;
            if (end - start > 1) {
                NameInfo info = lookupName(text.substr(start, end - start));
                // A '(' whose name is a record or unknown is passed over, and the walk goes on
                // outward.
                if (info.found && (info.kind == kNameConversion || info.kind == kNameBuiltin ||
                                   info.kind == kNameAlias || info.kind == kNameConstant))
                    return info;
            }
        }
        if (i == 0) return {};
    }
}

bool isTokenCharacter(int32_t code, char listSeparator) {
    // Codes from -128 to 255 are masked to one byte, so a signed and an unsigned reading of the
    // same byte give the same answer; any other code is no delimiter.
    if (code < -128 || code > 255) return false;
    return isDelimiter(static_cast<char>(code & 0xFF), listSeparator);
}

size_t lastDelimiterPosition(std::string_view text, size_t length, char listSeparator) {
    if (length > text.size()) length = text.size();
    // Returns the index just past the last delimiter within the first length characters, or 0 when
    // there is none; a length past the text is clamped to its size.
    for (size_t i = length; i > 0; --i)
        if (isDelimiter(text[i - 1], listSeparator)) return i;
    return 0;
}

}  // namespace qx
