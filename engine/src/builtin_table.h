// The static table of built-in functions and constants, in nine groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "eval_services.h"

namespace qx {

// The evaluator acts on AngleIn and AngleOut for one-argument value handlers
// only; argument-text handlers whose result is an angle convert it themselves.
enum class BuiltinKind : int32_t { Plain = 0, AngleIn = 1, AngleOut = 2, List = 3 };

struct BuiltinEntry {
    uint16_t minArgs;
    uint16_t maxArgs;  // 0 = no upper limit when minArgs is not 0; both 0 = constant
    const char* name;
    const char* alias;  // or nullptr
    BuiltinKind kind;
    ValueHandler value;   // exactly one of value and texts is set
    TextsHandler texts;
    const char* argTemplate;
    const char* description;
    // The handler reads its argument as written (digits of a base, Roman
    // numerals, a latitude): without brackets it gets the raw text up to the
    // next blank. Every other one-argument entry gets its argument's value.
    bool readsText = false;
};

struct BuiltinGroup {
    const char* name;
    std::span<const BuiltinEntry> entries;
};

// Name kinds reported by the scanner for a built-in match.
enum BuiltinNameKind : int { kBuiltinName = 2, kBuiltinAlias = 4, kBuiltinConstant = 6 };

inline constexpr size_t kBuiltinGroupCount = 9;
inline constexpr size_t kBuiltinEntryCount = 128;

std::span<const BuiltinGroup> builtinGroups();

// An alias may call for its own handler ("floor" floors where "trunc"
// truncates): the entry to use when `entry` was found by its alias. It
// carries the same name, alias and texts; only the handler differs.
const BuiltinEntry* entryForAliasSpelling(const BuiltinEntry* entry);

// First entry (groups in order, entries in order) whose name or alias equals
// the text, ignoring case (for an alias, as entryForAliasSpelling gives it).
const BuiltinEntry* findBuiltin(std::string_view name);

struct BuiltinMatch {
    const BuiltinEntry* entry = nullptr;
    size_t length = 0;  // bytes from the start of the text to the end of the name
    int nameKind = 0;   // BuiltinNameKind
};

// Skips blanks, then the first entry whose name, else alias, stands at the
// start of text ignoring case and is not followed by a name character: "sinh"
// is no "Sin", "e2" no "e". nameKind is 6 for a name of the "Constants"
// group, 2 for any other name, 4 for an alias.
BuiltinMatch matchBuiltinAt(std::string_view text);

}  // namespace qx
