// The user's formula records, their indexes and dependants.
#pragma once

namespace qx {

class RecordBook {
public:
};

}  // namespace qx
