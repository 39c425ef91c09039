// What the names in a formula are: the lookup shared by the scan, the tool
// tip and the nearest-function hint, the scan itself, and the delimiter
// helpers the editor uses to find word boundaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "syntax_chars.h"

namespace qx {

struct ConversionTable;

enum NameKind : int {
    kNameUserVariable = 0,
    kNameUserFunction = 1,
    kNameBuiltin = 2,
    kNameConversion = 3,
    kNameAlias = 4,
    kNameLocal = 5,
    kNameConstant = 6,
    kNameUnit = 7,
};

// A recognised name. `spelling` is the name as the engine writes it, always
// as long as the text it was found in, so a caller that replaces the text by
// it shifts nothing after it.
struct NameInfo {
    bool found = false;
    int kind = 0;
    std::string spelling;
    const char* description = nullptr;  // engine-owned, may be null
    const ConversionTable* table = nullptr;  // for a conversion table
};

// A run of name characters: a conversion table, else a built-in by name or
// alias, else a record by its bare name (any case). The whole run must match.
NameInfo lookupName(std::string_view run);

struct ScannedName {
    int kind;
    size_t start;
    size_t length;
    const std::string& spelling;
    const char* description;
};

// Returns false to stop the scan.
using ScanVisitor = std::function<bool(const ScannedName&)>;

class LocalVariables;

// Reports every recognised name of the text in order, and the unit names in
// the argument brackets of a conversion call. A name among `locals` (the
// text's own local variables) is reported as one, before any other meaning.
// False when the visitor stopped it.
bool scanNames(std::string_view text, const SyntaxChars& syntax, const ScanVisitor& visit,
               const LocalVariables* locals = nullptr);

// What a ")" met on the way back from the caret means: the end of the
// search (the caret stands after a closed bracket at this level), or a
// closed pair to step over on the way to the bracket that holds the caret.
enum class ClosedBrackets { Stop, Skip };

// The built-in or conversion table whose argument bracket encloses the caret
// (clamped to the text), or not found.
NameInfo nearestFunction(std::string_view text, size_t caret, ClosedBrackets closed = ClosedBrackets::Stop);

// The delimiter set of the evaluator for a character code passed through the
// interface; codes outside a byte are no delimiters.
bool isTokenCharacter(int32_t code, char listSeparator);

// 1-based position of the last delimiter among the first `length` bytes
// (clamped to the text), 0 when there is none.
size_t lastDelimiterPosition(std::string_view text, size_t length, char listSeparator);

}  // namespace qx
