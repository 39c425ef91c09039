// The tests expect the C library's conventions (a point before decimals, a
// comma between list items) whatever the developer's shell has in LANG: the
// engine reads the locale from the environment when it starts, Qt and the C
// library from the process. A test that wants another locale sets it and
// puts this one back.
#pragma once

#include <clocale>
#include <cstdlib>

namespace qxtest {

inline constexpr const char* kPinnedLocale = "C.UTF-8";

// Call first in main, before the engine or Qt reads the locale.
inline void pinLocale() {
    setenv("LC_ALL", kPinnedLocale, 1);
    std::setlocale(LC_ALL, kPinnedLocale);
}

}  // namespace qxtest
