/*
 * Computes the store file's checksum a byte at a time from a 256-entry table that makeTable builds
 * at compile time.
 */
#include "crc32.h"

#include <array>

namespace qx {
namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

uint32_t crc32(const void* data, size_t length, uint32_t crc) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // With no inversion at either end, passing the previous result as crc carries one checksum on
    // across several buffers.
    for (size_t i = 0; i < length; ++i) crc = kTable[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

}  // namespace qx
