#include "builtin_table.h"

#include "text_util.h"

namespace qx {
namespace {

// The name stands at the start of text, ignoring case, and no name
// character follows it.
bool standsAt(std::string_view text, const char* name) {
    if (name == nullptr) return false;
    const std::string_view n(name);
    if (text.size() < n.size() || !equalsNoCase(text.substr(0, n.size()), n)) return false;
    return text.size() == n.size() || !isNameChar(text[n.size()]);
}

bool isConstantsGroup(const BuiltinGroup& group) { return &group == &builtinGroups().front(); }

}  // namespace

const BuiltinEntry* findBuiltin(std::string_view name) {
    for (const BuiltinGroup& group : builtinGroups()) {
        for (const BuiltinEntry& entry : group.entries) {
            if (equalsNoCase(name, entry.name)) return &entry;
            if (entry.alias != nullptr && equalsNoCase(name, entry.alias)) return entryForAliasSpelling(&entry);
        }
    }
    return nullptr;
}

BuiltinMatch matchBuiltinAt(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    const std::string_view rest = text.substr(start);
    for (const BuiltinGroup& group : builtinGroups()) {
        for (const BuiltinEntry& entry : group.entries) {
            if (standsAt(rest, entry.name)) {
                const int kind = isConstantsGroup(group) ? kBuiltinConstant : kBuiltinName;
                return {&entry, start + std::string_view(entry.name).size(), kind};
            }
            if (standsAt(rest, entry.alias))
                return {entryForAliasSpelling(&entry), start + std::string_view(entry.alias).size(), kBuiltinAlias};
        }
    }
    return {};
}

}  // namespace qx
