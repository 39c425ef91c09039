// Elements kept in the order they were added, found by key. Add, find and
// erase by key are O(1) on average; the element at a position is O(log n);
// so a record with 50,000 dependants costs no more per link than one with 5.
// Elements keep stable addresses while they are in the sequence.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

namespace qx {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class KeyedSequence {
public:
    Value* find(const Key& key) {
        auto at = where_.find(key);
        return at == where_.end() ? nullptr : &order_.find(at->second)->second;
    }
    const Value* find(const Key& key) const { return const_cast<KeyedSequence*>(this)->find(key); }

    // Appends the element under a key not yet present; an element already
    // filed under the key is left as it is and returned.
    Value& append(const Key& key, Value value) {
        if (Value* existing = find(key)) return *existing;
        const uint64_t sequence = next_++;
        where_.emplace(key, sequence);
        return order_.insert({sequence, std::move(value)}).first->second;
    }

    bool erase(const Key& key) {
        auto at = where_.find(key);
        if (at == where_.end()) return false;
        order_.erase(at->second);
        where_.erase(at);
        return true;
    }

    // 0-based position in the order of adding; nullptr past the end.
    const Value* nth(size_t n) const {
        if (n >= order_.size()) return nullptr;
        return &order_.find_by_order(n)->second;
    }

    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    void clear() {
        order_.clear();
        where_.clear();
    }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (const auto& entry : order_) fn(entry.second);
    }

private:
    using Order = __gnu_pbds::tree<uint64_t, Value, std::less<uint64_t>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    Order order_;
    std::unordered_map<Key, uint64_t, Hash> where_;
    uint64_t next_ = 0;
};

}  // namespace qx
