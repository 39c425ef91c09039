#include "builtin_table.h"

#include "text_util.h"

namespace qx {

// Filled in with the built-in functions; empty until then.
std::span<const BuiltinGroup> builtinGroups() { return {}; }

const BuiltinEntry* findBuiltin(std::string_view) { return nullptr; }

BuiltinMatch matchBuiltinAt(std::string_view) { return {}; }

}  // namespace qx
