// The texts the built-in table exports hand back, one owned string each, so
// an answer stays valid until the same export is called again.
#pragma once

#include <string>

namespace qx {

struct BuiltinExportTexts {
    std::string groupName;
    std::string properName;
    std::string argTemplate;
    std::string description;
    std::string unitsDescription;
};

}  // namespace qx
