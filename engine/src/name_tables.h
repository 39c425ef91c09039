// The lookups the evaluator resolves names through. The engine holds them
// as a small table of functions, so a test can stand a fake table of
// built-ins and conversions in front of the evaluator.
#pragma once

#include <string_view>

#include "builtin_table.h"
#include "conversion_table.h"

namespace qx {

struct NameTables {
    BuiltinMatch (*builtinAt)(std::string_view text) = &matchBuiltinAt;
    const BuiltinEntry* (*builtinNamed)(std::string_view name) = &findBuiltin;
    ConversionMatch (*conversionAt)(std::string_view text) = &matchConversionAt;
    const ConversionTable* (*conversionNamed)(std::string_view name) = &findConversionTable;
};

}  // namespace qx
