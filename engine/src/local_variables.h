// The local variables a formula defines for itself ("a=3; b=a*2; a+b").
// Names match without regard to case; a later definition overwrites.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text_util.h"

namespace qx {

class LocalVariables {
public:
    void set(std::string_view name, double value) {
        std::string key = folded(name);
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = value;
            return;
        }
        index_.emplace(std::move(key), entries_.size());
        entries_.emplace_back(std::string(name), value);
    }

    const double* find(std::string_view name) const {
        if (entries_.empty()) return nullptr;
        auto it = index_.find(folded(name));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    double sum() const {
        double total = 0;
        for (const auto& entry : entries_) total += entry.second;
        return total;
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::pair<std::string, double>& at(size_t i) const { return entries_[i]; }
    void clear() {
        entries_.clear();
        index_.clear();
    }

private:
    static std::string folded(std::string_view name) {
        std::string s(name);
        for (char& c : s) c = foldCase(c);
        return s;
    }

    std::vector<std::pair<std::string, double>> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// The locals a piece of text sees: its own, then those of the formula it
// was cut from (arguments and user-function bodies share the caller's
// locals without copying them).
struct LocalScope {
    LocalVariables* own = nullptr;
    const LocalScope* parent = nullptr;

    const double* find(std::string_view name) const {
        for (const LocalScope* s = this; s != nullptr; s = s->parent)
            if (s->own != nullptr)
                if (const double* v = s->own->find(name)) return v;
        return nullptr;
    }
};

}  // namespace qx
