/*
 * Turns an in-memory store image into records handed to a visitor in file order. The header is
 * decoded first or, when its check fails, rebuilt from a torn one. Heads are then read from just
 * past the header. A head that fails to decode or does not fit moves the walk one byte on and
 * marks the result damaged. A good head yields its three strings and four options, and the walk
 * continues right after its last string.
 */
#include "store_reader.h"

#include "store_errors.h"

namespace qx::store {
namespace {

const unsigned char* bytesAt(std::string_view image, size_t offset) {
    return reinterpret_cast<const unsigned char*>(image.data()) + offset;
}

// A head is usable only when the whole record it announces lies inside the bytes left, and, for
// store records, when it has a name.
bool headFits(const Head& head, size_t available, const WalkRules& rules) {
    if (rules.nameRequired && head.nameLength == 0) return false;
    return head.recordSize() <= available;
}

std::string stringAt(std::string_view image, size_t& offset, size_t length, uint16_t version) {
    std::string text(image.substr(offset, length));
    offset += length;
    scrambleForVersion(text, version);
    return text;
}

}  // namespace

const char* walkStore(std::string_view image, const WalkRules& rules, WalkResult& result,
                      const RecordVisitor& visit) {
    if (image.size() < kHeaderSize) return kCannotReadHeader;
    // Capping the image here keeps every position the walk reaches within kMaxPosition, so the
    // uint32_t cast of the record position cannot lose bits.
    if (image.size() > kMaxPosition + 1) return kNotAStoreFile;
    if (!decodeHeader(bytesAt(image, 0), result.header)) {
        if (!decodeTornHeader(bytesAt(image, 0), result.header)) return kNotAStoreFile;
        result.headerRebuilt = true;
    }
    const uint16_t version = result.header.version;
    bool anyRecord = false;

    size_t position = kHeaderSize;
    // Fewer than kHeadSize bytes left cannot start a record; such a tail is flagged as damage
    // after the loop.
    while (image.size() - position >= kHeadSize) {
        WalkedRecord walked;
        if (!decodeHead(bytesAt(image, position), walked.head) ||
            !headFits(walked.head, image.size() - position, rules)) {
            result.damaged = true;
            ++position;
            continue;
        }
        const Head& head = walked.head;
        size_t offset = position + kHeadSize;
        walked.record.name = stringAt(image, offset, head.nameLength, version);
        walked.record.formula = stringAt(image, offset, head.formulaLength, version);
        walked.record.description = stringAt(image, offset, head.descriptionLength, version);
        // Each option is taken as a signed 16-bit value, so a stored 65535 reads as -1.
        walked.record.decimalPlaces = static_cast<int16_t>(head.decimalPlaces);
        walked.record.kind = static_cast<int16_t>(head.kind);
        walked.record.angleUnit = static_cast<int16_t>(head.angleUnit);
        walked.record.displayFormat = static_cast<int16_t>(head.displayFormat);
        walked.position = static_cast<uint32_t>(position);
        anyRecord = true;
        if (result.headerRebuilt && head.deleted != 0) {
            result.header.deletedFlag = 1;
            // The deleted byte count of a rebuilt header saturates: 0xFFFFFFF0 plus a 0x20-byte
            // record gives 0xFFFFFFFF, not a wrapped small number.
            const uint64_t sum = uint64_t{result.header.deletedBytes} + head.recordSize();
            result.header.deletedBytes = sum > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(sum);
        }
        visit(walked);
        // The next head is looked for right after this record's description.
        position = offset;
    }
    // Nothing of ours behind it: the bytes may be anyone's.
    if (result.headerRebuilt && !anyRecord) return kNotAStoreFile;
    if (position < image.size()) result.damaged = true;
    return nullptr;
}

}  // namespace qx::store
