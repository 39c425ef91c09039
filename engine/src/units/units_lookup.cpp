#include "units_lookup.h"

#include <unordered_set>
#include <vector>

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

// Each non-blank alias of the unit's comma list.
template <typename Visit>
void forEachAlias(const UnitEntry& u, Visit visit) {
    if (u.aliases == nullptr) return;
    std::string_view rest = u.aliases;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (!trimBlanks(item).empty()) visit(item);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The qualifier of a unit text: what stands in its first square brackets,
// trimmed; empty when there are none.
std::string_view qualifierOf(std::string_view text) {
    const size_t open = text.find('[');
    if (open == std::string_view::npos) return {};
    const size_t close = text.find(']', open);
    return trimBlanks(text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

// Qualifiers compare as the prefix step compares names: ignoring case,
// blanks and the decimal character ("Int" is "Int.").
bool sameQualifier(std::string_view a, std::string_view b, char decimalPoint) {
    std::string x, y;
    for (char c : a)
        if (!isSkippedInPrefix(c, decimalPoint)) x.push_back(foldCase(c));
    for (char c : b)
        if (!isSkippedInPrefix(c, decimalPoint)) y.push_back(foldCase(c));
    return x == y;
}

// The texts the plural step tries, in order: for each word outside square
// brackets, the text with that word's final "s" dropped, then with its final
// "es" dropped ("ounces [troy]" gives "ounce [troy]", "inches" "inche" and
// "inch").
std::vector<std::string> singularForms(std::string_view text) {
    std::vector<std::string> forms;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        const bool wordEnds = depth == 0 && isAsciiLetter(c) && (i + 1 == text.size() || !isAsciiLetter(text[i + 1]));
        if (!wordEnds || foldCase(c) != 's' || i == 0 || !isAsciiLetter(text[i - 1])) continue;
        forms.push_back(std::string(text.substr(0, i)).append(text.substr(i + 1)));
        if (i >= 2 && foldCase(text[i - 1]) == 'e' && isAsciiLetter(text[i - 2]))
            forms.push_back(std::string(text.substr(0, i - 1)).append(text.substr(i + 1)));
    }
    return forms;
}

bool isLetterOrDigit(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Each name and alias under every character of it that could be a list
// separator, once per character.
void indexByCharacters(std::unordered_map<char, std::vector<std::string_view>>& holding, std::string_view spelling) {
    spelling = trimBlanks(spelling);
    for (size_t i = 0; i < spelling.size(); ++i) {
        const char c = spelling[i];
        if (isLetterOrDigit(c) || isBlank(c) || spelling.find(c) != i) continue;
        holding[c].push_back(spelling);
    }
}

}  // namespace

UnitIndex::UnitIndex(std::span<const UnitEntry> units) : units_(units) {
    for (const UnitEntry& u : units) {
        if (u.name != nullptr) indexByCharacters(holding_, u.name);
        forEachAlias(u, [&](std::string_view alias) { indexByCharacters(holding_, alias); });
    }
    exact_.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const UnitEntry& u = units[i];
        if (u.name != nullptr) exact_.emplace(foldedKey(u.name), i);
        if (u.secondName != nullptr && *u.secondName != '\0') exact_.emplace(foldedKey(u.secondName), i);
        forEachAlias(u, [&](std::string_view alias) { exact_.emplace(foldedKey(alias), i); });
    }
    // A typed name goes through the spelling rewrites before the second
    // exact try, so each name and alias is also found in its rewritten form:
    // "kilometer" and "kilometre" both become "kilomtr". Names and aliases
    // as written keep precedence.
    for (size_t i = 0; i < units.size(); ++i) {
        const UnitEntry& u = units[i];
        if (u.name != nullptr) exact_.emplace(foldedKey(rewriteUnitSpelling(u.name)), i);
        forEachAlias(u, [&](std::string_view alias) { exact_.emplace(foldedKey(rewriteUnitSpelling(alias)), i); });
    }
    // A name that carries its unit ("Planck constant (J s)") is also found
    // without it, and without its conditions in square brackets as well
    // ("Loschmidt constant") when no other such name reads the same.
    std::unordered_map<std::string, size_t> withoutConditions;
    std::unordered_set<std::string> shared;
    for (size_t i = 0; i < units.size(); ++i) {
        const std::string_view name = units[i].name != nullptr ? units[i].name : "";
        const size_t open = name.rfind(" (");
        if (open == std::string_view::npos || name.back() != ')') continue;
        const std::string_view withoutUnit = trimBlanks(name.substr(0, open));
        exact_.emplace(foldedKey(withoutUnit), i);
        const size_t conditions = withoutUnit.rfind(" [");
        if (conditions == std::string_view::npos || withoutUnit.back() != ']') continue;
        std::string key = foldedKey(withoutUnit.substr(0, conditions));
        if (!withoutConditions.emplace(key, i).second) shared.insert(std::move(key));
    }
    for (const auto& [key, i] : withoutConditions)
        if (shared.count(key) == 0) exact_.emplace(key, i);
}

std::span<const std::string_view> UnitIndex::spellingsHolding(char c) const {
    const auto it = holding_.find(c);
    if (it == holding_.end()) return {};
    return it->second;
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
    if (const UnitEntry* u = findExactOrRewritten(text)) return u;
    for (const std::string& singular : singularForms(text))
        if (const UnitEntry* u = findExactOrRewritten(singular)) return u;
    return findByPrefix(rewriteUnitSpelling(text), decimalPoint);
}

const UnitEntry* UnitIndex::findExactOrRewritten(std::string_view text) const {
    if (const UnitEntry* u = findExact(text)) return u;
    return findExact(rewriteUnitSpelling(text));
}

// A qualifier the text gives must be the unit's own: "mils [Scandinavian]"
// never finds the bare "mil" whose name it starts with.
const UnitEntry* UnitIndex::findByPrefix(std::string_view text, char decimalPoint) const {
    const std::string_view qualifier = qualifierOf(text);
    const UnitEntry* found = nullptr;
    for (const UnitEntry& u : units_) {
        if (u.name == nullptr || !isLooseNamePrefix(u.name, text, decimalPoint)) continue;
        if (!qualifier.empty() && !sameQualifier(qualifierOf(u.name), qualifier, decimalPoint)) continue;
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
