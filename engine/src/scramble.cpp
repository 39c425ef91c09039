#include "scramble.h"

#include <array>
#include <mutex>
#include <vector>

namespace qx {
namespace {

// The register never looks at the text, so the bits it inverts in the n-th
// byte are the same for every string started from the same seed: they are
// worked out once, as far as the longest string so far, and kept.
struct Keystream {
    std::vector<uint8_t> masks;
    uint16_t reg = 0;
};

void extend(Keystream& stream, uint8_t seed, size_t length) {
    if (stream.masks.empty()) stream.reg = seed;
    if (stream.masks.size() >= length) return;
    stream.masks.reserve(length);
    while (stream.masks.size() < length) {
        uint8_t mask = 0;
        for (int bit = 7; bit >= 1; --bit) {
            const unsigned feedback = ((stream.reg >> 13) ^ (stream.reg >> 14)) & 1u;
            stream.reg = static_cast<uint16_t>((stream.reg << 1) | feedback);
            if (feedback != 0) mask |= static_cast<uint8_t>(1u << bit);
        }
        stream.masks.push_back(mask);
    }
}

}  // namespace

void scramble(char* bytes, size_t length, uint8_t seed) {
    if (length == 0) return;
    static std::mutex guard;
    static std::array<Keystream, 256> streams;
    const std::lock_guard<std::mutex> lock(guard);
    Keystream& stream = streams[seed];
    extend(stream, seed, length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ stream.masks[i]);
}

}  // namespace qx
