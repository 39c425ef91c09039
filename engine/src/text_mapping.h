// Moving a formula and a selection between the one-line text the evaluator
// reads and the rich equation box, which shows one statement per line.
//
// Positions in a box text count every line break as one: a carriage return
// followed by a line feed is one break, and so is a lone carriage return or a
// lone line feed. That is how the box itself counts, so a selection read from
// the box maps straight onto these texts and a round trip one-line -> box ->
// one-line gives back the same text and selection. Positions in the one-line
// text count bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

struct Selection {
    int64_t start = 0;
    int64_t length = 0;
};

// Box text -> one-line text: every line break is dropped. A break before the
// selection moves its start back; a break inside it shortens it.
std::string boxTextToLine(std::string_view boxText, Selection& selection);

// One-line text -> box text: a carriage return and line feed go after each
// statement separator that is not already followed by a line break. A break
// inserted before the selection moves its start on; one inside it (or right
// at its end) lengthens it.
std::string lineTextToBox(std::string_view text, char statementSeparator, Selection& selection);

// A selection in the box text -> the same characters in the one-line text.
Selection boxSelectionToLine(std::string_view boxText, std::string_view text, Selection selection);

// A selection in the one-line text -> the same characters in the box text.
Selection lineSelectionToBox(std::string_view boxText, std::string_view text, Selection selection);

}  // namespace qx
