// Texts the evaluation and record exports hand back: each export keeps its
// own, so a text stays valid while the caller runs other exports.
#pragma once

#include <string>

namespace qx {

struct ReturnedTexts {
    std::string displayValue;
    std::string operationError;
};

}  // namespace qx
