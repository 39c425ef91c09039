// Unit conversion tables: each is called in a formula like a function,
// Length(3, mile, metre). The currency table built from the rate files
// answers through the same lookups.
#pragma once

#include <cstddef>
#include <cstdint>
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
// ignoring case and is not followed by a name character.
ConversionMatch matchConversionAt(std::string_view text);

}  // namespace qx
