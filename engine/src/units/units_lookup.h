// Finding a unit of a list by what a user typed: its name or an alias
// exactly, then after spelling rewrites, then by a unique name prefix.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "conversion_table.h"

namespace qx {

// Unit texts longer than this find nothing (the token scan hands over
// pieces of at most this length).
inline constexpr size_t kMaxUnitText = 100;

class UnitIndex {
public:
    UnitIndex() = default;
    explicit UnitIndex(std::span<const UnitEntry> units);

    // The first unit whose name, second name or one whole alias equals the
    // text, ignoring case and surrounding blanks.
    const UnitEntry* findExact(std::string_view text) const;

    // findExact; else findExact after the spelling rewrites; else both again
    // for each singular form of the text (a word outside square brackets
    // without its final "s", then without "es"); else the one unit whose
    // name is a prefix of the rewritten text when blanks and the decimal
    // character are skipped on both sides (two or more give none), and whose
    // qualifier in square brackets is the one the text gives, if it gives one.
    const UnitEntry* find(std::string_view text, char decimalPoint) const;

    // The names and aliases that hold c, for any c but an ASCII letter, digit
    // or blank: the spellings a list separator c may split.
    std::span<const std::string_view> spellingsHolding(char c) const;

private:
    const UnitEntry* findExactOrRewritten(std::string_view text) const;
    const UnitEntry* findByPrefix(std::string_view text, char decimalPoint) const;

    std::span<const UnitEntry> units_;
    std::unordered_map<std::string, size_t> exact_;  // folded name or alias -> first unit
    std::unordered_map<char, std::vector<std::string_view>> holding_;
};

// The spelling rewrites applied in order, each to the first occurrence of
// its word ignoring case: "meter" -> "metre", ..., "metre" -> "mtr".
std::string rewriteUnitSpelling(std::string_view text);

}  // namespace qx
