// Unit conversion tables: each is called in a formula like a function,
// Length(3, mile, metre). The currency table built from the rate files
// answers through the same lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "eval_services.h"

namespace qx {

struct UnitEntry {
    double factor;        // size of the unit in the table's base unit
    const char* name;
    const char* aliases;  // comma-separated, or nullptr
    const char* secondName;
};

struct ConversionTable {
    uint16_t minArgs;
    uint16_t maxArgs;
    const char* name;
    const char* secondName;
    TextsHandler handler;  // nullptr raises "#M/F (*missing Built-in)"
    const char* argTemplate;
    const char* description;
    const UnitEntry* units;
    size_t unitCount;
};

size_t conversionTableCount();
const ConversionTable* conversionTableNth(size_t index);  // 0-based; nullptr outside
const ConversionTable* findConversionTable(std::string_view name);

struct ConversionMatch {
    const ConversionTable* table = nullptr;
    size_t length = 0;  // bytes from the start of the text to the end of the name
};

// Skips blanks, then the table whose name stands at the start of text
// ignoring case and is followed by a delimiter or the end (the static tables
// in order, then the rate table when it holds rates).
ConversionMatch matchConversionAt(std::string_view text);

// A unit of the table by what a user typed (exact name or alias, spelling
// rewrites, unique name prefix); nullptr when none or ambiguous.
const UnitEntry* findUnit(const ConversionTable& table, std::string_view text, char decimalPoint);

// The names and aliases of the table's units that hold c (for any c but an
// ASCII letter, digit or blank).
std::span<const std::string_view> unitSpellingsHolding(const ConversionTable& table, char c);

}  // namespace qx
