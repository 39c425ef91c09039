// Walks the image of a store file held in memory: the header, then every
// record head that is sane, stepping one byte on where a head is not.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "store_codec.h"
#include "store_port.h"

namespace qx::store {

struct WalkRules {
    // A store record needs a name; a history entry may have none.
    bool nameRequired = true;
};

struct WalkedRecord {
    Head head;
    StoredRecord record;  // strings unscrambled, options as stored
    uint32_t position = 0;
};

struct WalkResult {
    Header header;
    // Bytes were skipped: a damaged head, or a tail too short for one.
    bool damaged = false;
    // The header's check sum failed, nothing else in it: its fields were
    // recomputed from the records.
    bool headerRebuilt = false;
};

using RecordVisitor = std::function<void(WalkedRecord&)>;

// The error text when the image is not a store (file untouched), else nullptr
// after every sane record, deleted ones included, was handed to the visitor
// in file order. A header torn by a short write (version 2, zero bytes zero,
// check sum wrong) is rebuilt when at least one sane record follows it.
const char* walkStore(std::string_view image, const WalkRules& rules, WalkResult& result,
                      const RecordVisitor& visit);

}  // namespace qx::store
