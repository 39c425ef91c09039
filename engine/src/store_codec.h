// Bytes of the store file's header and record heads, to and from their
// fields, with the checks that tell a header or head of ours from any other
// bytes. The layout is in store_layout.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store_layout.h"
#include "store_port.h"

namespace qx::store {

struct Header {
    uint16_t version = kVersionWritten;
    uint8_t deletedFlag = 0;
    uint32_t deletedBytes = 0;
};

using HeaderBytes = std::array<unsigned char, kHeaderSize>;
using HeadBytes = std::array<unsigned char, kHeadSize>;

// The one header writer: reserved bytes zero and the CRC over bytes 0-67.
// The version is kept as given, so that a version 1 file written through is
// still read with plain strings; new files get version 2.
HeaderBytes encodeHeader(const Header& header);

// False unless the bytes are a header of ours: version 1 or 2, flag 0 or 1,
// reserved bytes zero and, for version 2, the CRC matching.
bool decodeHeader(const unsigned char* bytes, Header& header);

// A version 2 header whose check sum alone fails (a short write of it): the
// version, with the deleted-records flag and count left to be recomputed.
bool decodeTornHeader(const unsigned char* bytes, Header& header);

// The bytes an empty file gets as its first write.
HeaderBytes freshHeader();

// A file shorter than a header may get one only when it holds nothing that
// could be someone's data: no bytes, zeros, or the start of our own empty
// header left by an interrupted first write.
bool holdsNothing(std::string_view bytes);

struct Head {
    uint16_t nameLength = 0;
    uint16_t formulaLength = 0;
    uint16_t descriptionLength = 0;
    uint16_t decimalPlaces = 0;
    uint16_t kind = 0;
    uint16_t angleUnit = 0;
    uint16_t displayFormat = 0;
    uint8_t deleted = 0;

    uint64_t recordSize() const {
        return kHeadSize + uint64_t{nameLength} + formulaLength + descriptionLength;
    }
};

HeadBytes encodeHead(const Head& head);

// False unless the CRC matches, the constant byte is 6, the reserved bytes
// are zero and the deleted byte is 0 or 1. The lengths are checked by the
// reader, which knows how much file follows.
bool decodeHead(const unsigned char* bytes, Head& head);

// kStringTooLong when a string does not fit its 16-bit length field.
const char* lengthError(const StoredRecord& record);

// The options are stored as the 16-bit values they are.
Head headOf(const StoredRecord& record);

// Head and strings of a record as written into a file of that version.
// The lengths must have passed lengthError.
std::string encodeRecord(const StoredRecord& record, uint16_t version);

// Scrambles or unscrambles a string of a file of that version in place.
void scrambleForVersion(std::string& text, uint16_t version);

uint16_t readU16(const unsigned char* p);
uint32_t readU32(const unsigned char* p);
void writeU16(unsigned char* p, uint16_t value);
void writeU32(unsigned char* p, uint32_t value);

}  // namespace qx::store
