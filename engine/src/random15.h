// The engine's own random generator. Formulas expect the classic 15-bit
// range (0..32767); the process-wide rand() has another range on this
// platform and is shared with the host program.
#pragma once

#include <cstdint>

namespace qx {

class Random15 {
public:
    static constexpr int kMax = 32767;

    void seed(uint32_t value) { state_ = value; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    // hour * 65520 + minute * 1092 + second * 18 + (ms / 10) / 18 of local time.
    static uint32_t seedFromLocalTime();

private:
    uint32_t state_ = 1;
};

}  // namespace qx
