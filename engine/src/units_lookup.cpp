#include "units_lookup.h"

#include "text_util.h"

namespace qx {
namespace {

std::string foldedKey(std::string_view text) {
    text = trimBlanks(text);
    std::string key(text);
    for (char& c : key) c = foldCase(c);
    return key;
}

struct SpellingRule {
    const char* from;
    const char* to;
};

// Common spellings and plurals mapped onto the names and symbols the lists
// use; the chain ends in "mtr", the short form compound names carry.
constexpr SpellingRule kSpellingRules[] = {
    {"meter", "metre"},  {"liter", "litre"},   {"ton", "tonne"},      {"miles", "mile"},
    {"feet", "foot"},    {"inches", "inch"},   {"yard", "yd"},        {"gallons", "gallon"},
    {"cemtimetre", "cm"}, {"metre", "mtr"},    {"kilogram", "kg"},
};

size_t findNoCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return std::string_view::npos;
    for (size_t i = 0; i + word.size() <= text.size(); ++i)
        if (equalsNoCase(text.substr(i, word.size()), word)) return i;
    return std::string_view::npos;
}

bool isSkippedInPrefix(char c, char decimalPoint) { return c == '\0' || isBlank(c) || c == decimalPoint; }

// Whether name is a prefix of text once blanks and the decimal character
// are left out of both.
bool isLooseNamePrefix(std::string_view name, std::string_view text, char decimalPoint) {
    size_t t = 0;
    bool any = false;
    for (char n : name) {
        if (isSkippedInPrefix(n, decimalPoint)) continue;
        while (t < text.size() && isSkippedInPrefix(text[t], decimalPoint)) ++t;
        if (t == text.size() || foldCase(text[t]) != foldCase(n)) return false;
        ++t;
        any = true;
    }
    return any;
}

}  // namespace

UnitIndex::UnitIndex(std::span<const UnitEntry> units) : units_(units) {
    exact_.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const UnitEntry& u = units[i];
        if (u.name != nullptr) exact_.emplace(foldedKey(u.name), i);
        if (u.secondName != nullptr && *u.secondName != '\0') exact_.emplace(foldedKey(u.secondName), i);
        if (u.aliases == nullptr) continue;
        std::string_view rest = u.aliases;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            if (!trimBlanks(item).empty()) exact_.emplace(foldedKey(item), i);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    // A typed name goes through the spelling rewrites before the second
    // exact try, so each name is also found in its rewritten form:
    // "kilometer" and "kilometre" both become "kilomtr". Names and aliases
    // as written keep precedence.
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].name != nullptr) exact_.emplace(foldedKey(rewriteUnitSpelling(units[i].name)), i);
}

const UnitEntry* UnitIndex::findExact(std::string_view text) const {
    text = trimBlanks(text);
    if (text.empty() || text.size() > kMaxUnitText) return nullptr;
    const auto it = exact_.find(foldedKey(text));
    return it == exact_.end() ? nullptr : &units_[it->second];
}

const UnitEntry* UnitIndex::find(std::string_view text, char decimalPoint) const {
    text = trimBlanks(text);
    if (text.empty() || text.size() > kMaxUnitText) return nullptr;
    if (const UnitEntry* u = findExact(text)) return u;
    const std::string rewritten = rewriteUnitSpelling(text);
    if (const UnitEntry* u = findExact(rewritten)) return u;
    return findByPrefix(rewritten, decimalPoint);
}

const UnitEntry* UnitIndex::findByPrefix(std::string_view text, char decimalPoint) const {
    const UnitEntry* found = nullptr;
    for (const UnitEntry& u : units_) {
        if (u.name == nullptr || !isLooseNamePrefix(u.name, text, decimalPoint)) continue;
        if (found != nullptr) return nullptr;  // ambiguous
        found = &u;
    }
    return found;
}

std::string rewriteUnitSpelling(std::string_view text) {
    std::string result(text);
    for (const SpellingRule& rule : kSpellingRules) {
        const size_t at = findNoCase(result, rule.from);
        if (at != std::string_view::npos) result.replace(at, std::string_view(rule.from).size(), rule.to);
    }
    return result;
}

}  // namespace qx
