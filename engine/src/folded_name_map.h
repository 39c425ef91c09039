// A fixed set of names found ignoring case (ASCII folding) in O(1): the
// built-in and conversion table names a formula's every name is checked
// against, so a lookup does not walk the whole table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "record_list.h"

namespace qx {

template <typename Value>
class FoldedNameMap {
public:
    // The first value given for a name stays: the tables are searched in
    // their own order.
    void add(std::string_view name, Value value) {
        if (name.empty()) return;
        if (name.size() > longest_) longest_ = name.size();
        map_.emplace(foldedName(name), value);
    }

    const Value* find(std::string_view name) const {
        if (name.empty() || name.size() > longest_) return nullptr;
        const auto at = map_.find(foldedName(name));
        return at == map_.end() ? nullptr : &at->second;
    }

private:
    std::unordered_map<std::string, Value> map_;
    size_t longest_ = 0;
};

// The run of name characters that opens text.
inline std::string_view leadingNameRun(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && isNameChar(text[n])) ++n;
    return text.substr(0, n);
}

}  // namespace qx
