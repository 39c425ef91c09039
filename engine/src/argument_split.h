// Splitting a call's argument list into its texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct SplitArguments {
    std::vector<std::string> pieces;  // trimmed
    bool emptyPiece = false;          // an empty piece among two or more
    bool closed = false;              // the closing bracket was found
    size_t consumed = 0;              // bytes read, the closing bracket included
};

// text starts just after "(". Pieces end at the list separator at bracket
// depth 0 outside double quotes and square brackets; the list ends at ")" at
// depth 0 or at the end of the text. "()" has no pieces.
SplitArguments splitArgumentList(std::string_view text, char listSeparator);

// The pieces of a whole text split the same way (a list variable's formula).
std::vector<std::string> splitListText(std::string_view text, char listSeparator);

}  // namespace qx
