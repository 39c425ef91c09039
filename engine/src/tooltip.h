// The tool tip of the equation editor: what the name under the caret (or the
// selected text) is, local variables of the formula first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "syntax_chars.h"

namespace qx {

// The texts the name exports hand back, each kept until its export runs again.
struct NameQueryTexts {
    std::string toolTipName;
    std::string toolTipDescription;
    std::string nearestName;
};

struct ToolTip {
    bool found = false;
    int kind = 0;
    std::string name;
    std::string description;
};

// Position and selection length are clamped to the text. Local variables are
// computed in the angle unit given.
ToolTip toolTipAt(std::string_view text, int64_t position, int64_t selectionLength,
                  const SyntaxChars& syntax, int angleUnit);

// A local variable's value as the tool tip shows it: 8 significant digits,
// "%G" style, with the formula's decimal point.
std::string localValueText(double value, char decimalPoint);

}  // namespace qx
