// Elements by name ignoring case (ASCII folding), each name's elements in the
// order they were filed: the first one filed under a name is found in O(1),
// and the next takes its place when it leaves.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "record_list.h"

namespace qx {

template <typename T>
class NameBuckets {
public:
    void add(std::string_view name, T* element) {
        auto [at, added] = buckets_.try_emplace(foldedName(name));
        if (added)
            at->second.first = element;
        else
            at->second.later.push_back(element);
    }

    void remove(std::string_view name, const T* element) {
        const auto at = buckets_.find(foldedName(name));
        if (at == buckets_.end()) return;
        Bucket& bucket = at->second;
        if (bucket.first == element) {
            if (bucket.later.empty()) {
                buckets_.erase(at);
                return;
            }
            bucket.first = bucket.later.front();
            bucket.later.erase(bucket.later.begin());
            return;
        }
        const auto found = std::find(bucket.later.begin(), bucket.later.end(), element);
        if (found != bucket.later.end()) bucket.later.erase(found);
    }

    T* first(std::string_view name) const {
        const auto at = buckets_.find(foldedName(name));
        return at == buckets_.end() ? nullptr : at->second.first;
    }

private:
    // A name is nearly always one element's: the others wait in a list that
    // costs nothing while it is empty.
    struct Bucket {
        T* first = nullptr;
        std::vector<T*> later;
    };
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace qx
