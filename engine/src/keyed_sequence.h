// Elements kept in the order they were added, found by key. Add, find and
// erase by key are O(1) on average; the element at a position is O(log n);
// so a record with 50,000 dependants costs no more per link than one with 5.
// Most sequences hold a handful of elements: up to kShort of them sit in one
// small array searched in order, and nothing else is allocated; a longer
// sequence moves into a hash and an order-statistics tree. A pointer or
// reference to an element stays valid until the sequence next changes.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qx {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class KeyedSequence {
public:
    static constexpr size_t kShort = 8;

    Value* find(const Key& key) {
        if (long_) {
            auto at = long_->where.find(key);
            return at == long_->where.end() ? nullptr : &long_->order.find(at->second)->second;
        }
        auto at = shortAt(key);
        return at == short_.end() ? nullptr : &at->second;
    }
    const Value* find(const Key& key) const { return const_cast<KeyedSequence*>(this)->find(key); }

    // Appends the element under a key not yet present; an element already
    // filed under the key is left as it is and returned.
    Value& append(const Key& key, Value value) {
        if (Value* existing = find(key)) return *existing;
        if (!long_ && short_.size() < kShort) {
            short_.emplace_back(key, std::move(value));
            return short_.back().second;
        }
        if (!long_) moveToLong();
        const uint64_t sequence = long_->next++;
        long_->where.emplace(key, sequence);
        return long_->order.insert({sequence, std::move(value)}).first->second;
    }

    bool erase(const Key& key) {
        if (long_) {
            auto at = long_->where.find(key);
            if (at == long_->where.end()) return false;
            long_->order.erase(at->second);
            long_->where.erase(at);
            return true;
        }
        auto at = shortAt(key);
        if (at == short_.end()) return false;
        short_.erase(at);
        return true;
    }

    // 0-based position in the order of adding; nullptr past the end.
    const Value* nth(size_t n) const {
        if (n >= size()) return nullptr;
        if (long_) return &long_->order.find_by_order(n)->second;
        return &short_[n].second;
    }

    size_t size() const { return long_ ? long_->order.size() : short_.size(); }
    bool empty() const { return size() == 0; }

    void clear() {
        short_.clear();
        long_.reset();
    }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        if (long_) {
            for (const auto& entry : long_->order) fn(entry.second);
            return;
        }
        for (const auto& entry : short_) fn(entry.second);
    }

private:
    using Order = __gnu_pbds::tree<uint64_t, Value, std::less<uint64_t>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    struct Long {
        Order order;
        std::unordered_map<Key, uint64_t, Hash> where;
        uint64_t next = 0;
    };

    typename std::vector<std::pair<Key, Value>>::iterator shortAt(const Key& key) {
        return std::find_if(short_.begin(), short_.end(), [&](const auto& entry) { return entry.first == key; });
    }

    void moveToLong() {
        long_ = std::make_unique<Long>();
        long_->where.reserve(short_.size() * 2);
        for (auto& entry : short_) {
            const uint64_t sequence = long_->next++;
            long_->where.emplace(std::move(entry.first), sequence);
            long_->order.insert({sequence, std::move(entry.second)});
        }
        short_.clear();
        short_.shrink_to_fit();
    }

    std::vector<std::pair<Key, Value>> short_;
    std::unique_ptr<Long> long_;
};

}  // namespace qx
