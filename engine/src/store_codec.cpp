/*
 * Converts the store file's 72-byte header and 44-byte record heads between their fields and
 * little-endian bytes, and builds a record's full bytes from its head and strings. Each encoder
 * starts from zeroed bytes, writes the fields and puts the CRC in last, over every byte before it.
 * Each decoder checks the version or marker, the flag bytes, the reserved bytes and the CRC before
 * it fills its struct. Strings are scrambled according to the file's version.
 */
#include "store_codec.h"

#include "crc32.h"
#include "scramble.h"
#include "store_errors.h"

namespace qx::store {
namespace {

bool allZero(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

// Keeps the low 16 bits of the value's two's-complement form: -1 gives 0xFFFF, and 70000 gives
// 4464 (70000 - 65536).
uint16_t low16(int value) { return static_cast<uint16_t>(static_cast<unsigned>(value) & 0xFFFFu); }

}  // namespace

uint16_t readU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t readU32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

void writeU16(unsigned char* p, uint16_t value) {
    p[0] = static_cast<unsigned char>(value & 0xFF);
    p[1] = static_cast<unsigned char>(value >> 8);
}

void writeU32(unsigned char* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

HeaderBytes encodeHeader(const Header& header) {
    // Value-initialised, so the reserved byte 3 and bytes 8 to 67 are zero before the fields go
    // in. The CRC is computed after the fields are written, so it covers them.
    HeaderBytes bytes{};
    writeU16(&bytes[kHeaderVersion], header.version);
    bytes[kHeaderDeletedFlag] = header.deletedFlag;
    writeU32(&bytes[kHeaderDeletedBytes], header.deletedBytes);
    writeU32(&bytes[kHeaderCrc], crc32(bytes.data(), kHeaderCrc));
    return bytes;
}

HeaderBytes freshHeader() { return encodeHeader(Header{}); }

// Empty input counts as zeros and returns true. Any input of 72 bytes or more returns false,
// because a whole header could then be decoded instead. Five zero bytes pass, and so do the first
// five bytes of freshHeader(). Each test needs every byte, so input that is zeros in part and
// header in part fails both.
bool holdsNothing(std::string_view bytes) {
    if (bytes.size() >= kHeaderSize) return false;
    const HeaderBytes fresh = freshHeader();
    bool zeros = true, headerStart = true;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        zeros = zeros && byte == 0;
        headerStart = headerStart && byte == fresh[i];
    }
    return zeros || headerStart;
}

bool decodeHeader(const unsigned char* bytes, Header& header) {
    const uint16_t version = readU16(bytes + kHeaderVersion);
    if (version != kVersionPlain && version != kVersionScrambled) return false;
    if (bytes[kHeaderDeletedFlag] > 1 || bytes[kHeaderReservedByte] != 0) return false;
    if (!allZero(bytes + kHeaderReservedStart, kHeaderCrc - kHeaderReservedStart)) return false;
    // Version 1 files come from an older writer whose CRC field is not relied on.
    if (version == kVersionScrambled && crc32(bytes, kHeaderCrc) != readU32(bytes + kHeaderCrc))
        return false;
    // The struct is filled only after every check has passed, so it is left untouched when the
    // function returns false.
    header.version = version;
    header.deletedFlag = bytes[kHeaderDeletedFlag];
    header.deletedBytes = readU32(bytes + kHeaderDeletedBytes);
    return true;
}

bool decodeTornHeader(const unsigned char* bytes, Header& header) {
    // The flag byte and the deleted-bytes field are not read here. The result is a default Header
    // (flag 0, count 0) with version 2, so callers must recompute both values.
    if (readU16(bytes + kHeaderVersion) != kVersionScrambled || bytes[kHeaderReservedByte] != 0) return false;
    if (!allZero(bytes + kHeaderReservedStart, kHeaderCrc - kHeaderReservedStart)) return false;
    header = Header{};
    header.version = kVersionScrambled;
    return true;
}

HeadBytes encodeHead(const Head& head) {
    // The marker byte is always 6 here, and the deleted byte comes from the struct. markAt can
    // therefore re-encode a head with deleted set to 1 and get a matching CRC.
    HeadBytes bytes{};
    writeU16(&bytes[kHeadNameLength], head.nameLength);
    writeU16(&bytes[kHeadFormulaLength], head.formulaLength);
    writeU16(&bytes[kHeadDecimalPlaces], head.decimalPlaces);
    bytes[kHeadDeleted] = head.deleted;
    bytes[kHeadMarker] = kHeadMarkerValue;
    writeU16(&bytes[kHeadKind], head.kind);
    writeU16(&bytes[kHeadAngleUnit], head.angleUnit);
    writeU16(&bytes[kHeadDisplayFormat], head.displayFormat);
    writeU16(&bytes[kHeadDescriptionLength], head.descriptionLength);
    writeU32(&bytes[kHeadCrc], crc32(bytes.data(), kHeadCrc));
    return bytes;
}

bool decodeHead(const unsigned char* bytes, Head& head) {
    if (bytes[kHeadMarker] != kHeadMarkerValue || bytes[kHeadDeleted] > 1) return false;
    if (readU16(bytes + kHeadReservedWord) != 0) return false;
    if (!allZero(bytes + kHeadReservedStart, kHeadCrc - kHeadReservedStart)) return false;
    if (crc32(bytes, kHeadCrc) != readU32(bytes + kHeadCrc)) return false;
    head.nameLength = readU16(bytes + kHeadNameLength);
    head.formulaLength = readU16(bytes + kHeadFormulaLength);
    head.decimalPlaces = readU16(bytes + kHeadDecimalPlaces);
    head.deleted = bytes[kHeadDeleted];
    head.kind = readU16(bytes + kHeadKind);
    head.angleUnit = readU16(bytes + kHeadAngleUnit);
    head.displayFormat = readU16(bytes + kHeadDisplayFormat);
    head.descriptionLength = readU16(bytes + kHeadDescriptionLength);
    return true;
}

// 65535 still passes, because it is the largest value a 16-bit length field holds.
const char* lengthError(const StoredRecord& record) {
    if (record.name.size() > kMaxStringLength || record.formula.size() > kMaxStringLength ||
        record.description.size() > kMaxStringLength)
        return kStringTooLong;
    return nullptr;
}

// Lengths are cut to 16 bits without a check, which is why lengthError must run first.
Head headOf(const StoredRecord& record) {
    Head head;
    head.nameLength = static_cast<uint16_t>(record.name.size());
    head.formulaLength = static_cast<uint16_t>(record.formula.size());
    head.descriptionLength = static_cast<uint16_t>(record.description.size());
    head.decimalPlaces = low16(record.decimalPlaces);
    head.kind = low16(record.kind);
    head.angleUnit = low16(record.angleUnit);
    head.displayFormat = low16(record.displayFormat);
    return head;
}

void scrambleForVersion(std::string& text, uint16_t version) {
    if (version == kVersionScrambled) scramble(text.data(), text.size(), kScrambleSeedVersion2);
}

std::string encodeRecord(const StoredRecord& record, uint16_t version) {
    const HeadBytes head = encodeHead(headOf(record));
    std::string bytes(reinterpret_cast<const char*>(head.data()), head.size());
    for (const std::string* text : {&record.name, &record.formula, &record.description}) {
        // Each string is copied so the record itself stays unchanged. Each is scrambled by its own
        // call starting from the seed, which lets headIsRecord unscramble a name it read on its
        // own.
        std::string copy = *text;
        scrambleForVersion(copy, version);
        bytes += copy;
    }
    return bytes;
}

}  // namespace qx::store
