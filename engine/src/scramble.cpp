#include "scramble.h"

namespace qx {

void scramble(char* bytes, size_t length, uint8_t seed) {
    uint16_t reg = seed;
    for (size_t i = 0; i < length; ++i) {
        auto byte = static_cast<uint8_t>(bytes[i]);
        for (int bit = 7; bit >= 1; --bit) {
            const unsigned feedback = ((reg >> 13) ^ (reg >> 14)) & 1u;
            reg = static_cast<uint16_t>((reg << 1) | feedback);
            if (feedback != 0) byte ^= static_cast<uint8_t>(1u << bit);
        }
        bytes[i] = static_cast<char>(byte);
    }
}

}  // namespace qx
