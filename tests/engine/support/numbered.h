// A name or a text made of a prefix and a number, for tests and benchmarks
// that make many records.
#pragma once

#include <string>

namespace qxtest {

// Built by appending: g++ 12 at -O3 takes the inlined literal +
// std::to_string(n) for a memcpy of overlapping bytes (a false -Wrestrict).
inline std::string numbered(const char* prefix, long n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

}  // namespace qxtest
