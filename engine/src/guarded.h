// Every export runs its body through guarded(): nothing thrown inside the
// engine may cross the C interface, so a failure becomes the export's
// documented fallback value instead.
#pragma once

#include <new>

namespace qx {

template <typename Result, typename Body>
Result guarded(Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

template <typename Body>
void guardedVoid(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace qx
