#include "conversion_table.h"

namespace qx {

// Filled in with the unit tables; empty until then.
size_t conversionTableCount() { return 0; }
const ConversionTable* conversionTableNth(size_t) { return nullptr; }
const ConversionTable* findConversionTable(std::string_view) { return nullptr; }
ConversionMatch matchConversionAt(std::string_view) { return {}; }

}  // namespace qx
