// The string scrambler of the store file: a 15-bit shift register (feedback
// from bits 13 and 14) started from an 8-bit seed for every string, inverting
// bits 7 to 1 of each byte. Bit 0 is never touched, and applying it twice
// gives the text back, so one function scrambles and unscrambles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qx {

void scramble(char* bytes, size_t length, uint8_t seed);

inline std::string scrambled(std::string text, uint8_t seed) {
    scramble(text.data(), text.size(), seed);
    return text;
}

}  // namespace qx
