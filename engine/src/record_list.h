// The ordered lists every engine collection lives in: records and their name
// indexes. Elements keep stable addresses; lookup by name and by position are
// O(log n), so a walk by position costs the same in a list of 50,000 as in
// one of 10. Names compare without regard to case (ASCII folding); an element
// whose name equals an existing one goes after it.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text_util.h"

namespace qx {

inline constexpr size_t kMaxListNodes = 65536;

struct FoldedKey {
    std::string folded;
    uint64_t sequence;
};

struct FoldedKeyLess {
    bool operator()(const FoldedKey& a, const FoldedKey& b) const {
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c < 0 : a.sequence < b.sequence;
    }
};

inline std::string foldedName(std::string_view name) {
    std::string s(name);
    for (char& c : s) c = foldCase(c);
    return s;
}

// Non-owning index over elements kept elsewhere (the bare-name, function
// and variable indexes of the records). NameOf gives the name an element is
// ordered by; it must not change while the element is indexed.
template <typename T, typename NameOf>
class OrderedIndex {
public:
    bool insert(T* element) {
        if (tree_.size() >= kMaxListNodes || element == nullptr) return false;
        tree_.insert({FoldedKey{foldedName(NameOf{}(*element)), nextSequence_++}, element});
        return true;
    }

    // The first element (in order) whose name equals name, ignoring case.
    T* find(std::string_view name) const {
        const std::string folded = foldedName(name);
        auto it = tree_.lower_bound(FoldedKey{folded, 0});
        if (it == tree_.end() || it->first.folded != folded) return nullptr;
        return it->second;
    }

    // 1-based position in name order; nullptr for 0 or past the end.
    T* nth(size_t n) const {
        if (n == 0 || n > tree_.size()) return nullptr;
        return tree_.find_by_order(n - 1)->second;
    }

    bool remove(const T* element) {
        if (element == nullptr) return false;
        const std::string folded = foldedName(NameOf{}(*element));
        for (auto it = tree_.lower_bound(FoldedKey{folded, 0});
             it != tree_.end() && it->first.folded == folded; ++it)
            if (it->second == element) {
                tree_.erase(it);
                return true;
            }
        return false;
    }

    size_t size() const { return tree_.size(); }
    bool empty() const { return tree_.empty(); }
    void clear() { tree_.clear(); }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        for (const auto& entry : tree_) fn(*entry.second);
    }

private:
    using Tree = __gnu_pbds::tree<FoldedKey, T*, FoldedKeyLess, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree tree_;
    uint64_t nextSequence_ = 0;
};

// Owning list: the elements live as long as they are in it.
template <typename T, typename NameOf>
class OrderedList {
public:
    OrderedList() = default;
    OrderedList(const OrderedList&) = delete;
    OrderedList& operator=(const OrderedList&) = delete;
    ~OrderedList() { clear(); }

    // Returns the stored element, or nullptr when the list is full.
    T* insert(std::unique_ptr<T> element) {
        if (!element || !index_.insert(element.get())) return nullptr;
        return element.release();
    }

    T* find(std::string_view name) const { return index_.find(name); }
    T* nth(size_t n) const { return index_.nth(n); }

    // Takes the element out and hands it back to the caller.
    std::unique_ptr<T> take(const T* element) {
        if (!index_.remove(element)) return nullptr;
        return std::unique_ptr<T>(const_cast<T*>(element));
    }

    bool remove(const T* element) { return take(element) != nullptr; }

    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    void clear() {
        index_.forEach([](T& element) { delete &element; });
        index_.clear();
    }

    template <typename Fn>
    void forEach(Fn&& fn) const {
        index_.forEach(fn);
    }

private:
    OrderedIndex<T, NameOf> index_;
};

}  // namespace qx
