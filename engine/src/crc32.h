// The store file's checksum: the reflected CRC-32 table (polynomial
// 0xEDB88320) run from a start value of 0 with no final inversion. It is not
// zlib's CRC-32: "abc" gives 0xCA6598D0 and a run of zero bytes gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qx {

uint32_t crc32(const void* data, size_t length, uint32_t crc = 0);

}  // namespace qx
