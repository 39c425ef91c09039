// Elements by name ignoring case (ASCII folding), each name's elements in the
// order they were filed: the first one filed under a name is found in O(1),
// and the next takes its place when it leaves. An element may be filed in
// several roles (a record by its whole name and by its bare name); a name
// that serves several roles is hashed and stored once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "record_list.h"

namespace qx {

template <typename T, size_t Roles = 1>
class NameBuckets {
public:
    void add(std::string_view name, T* element, size_t role = 0) {
        Bucket& bucket = buckets_[foldedName(name)][role];
        if (bucket.first == nullptr)
            bucket.first = element;
        else
            bucket.later.push_back(element);
    }

    void remove(std::string_view name, const T* element, size_t role = 0) {
        const auto at = buckets_.find(foldedName(name));
        if (at == buckets_.end()) return;
        Bucket& bucket = at->second[role];
        if (bucket.first == element) {
            if (bucket.later.empty()) {
                bucket.first = nullptr;
            } else {
                bucket.first = bucket.later.front();
                bucket.later.erase(bucket.later.begin());
            }
        } else {
            const auto found = std::find(bucket.later.begin(), bucket.later.end(), element);
            if (found != bucket.later.end()) bucket.later.erase(found);
        }
        if (std::all_of(at->second.begin(), at->second.end(), [](const Bucket& b) { return b.first == nullptr; }))
            buckets_.erase(at);
    }

    T* first(std::string_view name, size_t role = 0) const {
        const auto at = buckets_.find(foldedName(name));
        return at == buckets_.end() ? nullptr : at->second[role].first;
    }

private:
    // A name is nearly always one element's: the others wait in a list that
    // costs nothing while it is empty.
    struct Bucket {
        T* first = nullptr;
        std::vector<T*> later;
    };
    std::unordered_map<std::string, std::array<Bucket, Roles>> buckets_;
};

}  // namespace qx
