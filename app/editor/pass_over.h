#pragma once
// A refresh made of independent steps goes on past a step that fails: one
// missing piece must not keep the others from being right.

namespace qx {

template <typename Fn>
void passOver(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace qx
