#include "builtin_table.h"

#include "folded_name_map.h"
#include "text_util.h"

namespace qx {
namespace {

bool isConstantsGroup(const BuiltinGroup& group) { return &group == &builtinGroups().front(); }

// Every name and alias with what it stands for, in the table's order: a name
// before its entry's alias, an earlier entry before a later one.
const FoldedNameMap<BuiltinMatch>& builtinNames() {
    static const FoldedNameMap<BuiltinMatch> names = [] {
        FoldedNameMap<BuiltinMatch> m;
        for (const BuiltinGroup& group : builtinGroups())
            for (const BuiltinEntry& entry : group.entries) {
                const int kind = isConstantsGroup(group) ? kBuiltinConstant : kBuiltinName;
                m.add(entry.name, BuiltinMatch{&entry, std::string_view(entry.name).size(), kind});
                if (entry.alias != nullptr)
                    m.add(entry.alias, BuiltinMatch{entryForAliasSpelling(&entry),
                                                    std::string_view(entry.alias).size(), kBuiltinAlias});
            }
        return m;
    }();
    return names;
}

}  // namespace

const BuiltinEntry* findBuiltin(std::string_view name) {
    const BuiltinMatch* found = builtinNames().find(name);
    return found != nullptr ? found->entry : nullptr;
}

// Every name and alias is made of name characters only, so the one that
// stands at the start of the text, not followed by a name character, is the
// whole run of name characters there.
BuiltinMatch matchBuiltinAt(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    const BuiltinMatch* found = builtinNames().find(leadingNameRun(text.substr(start)));
    if (found == nullptr) return {};
    BuiltinMatch match = *found;
    match.length += start;
    return match;
}

}  // namespace qx
