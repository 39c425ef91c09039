// Editor text and selection mapping exports. Each accepts NULL texts and NULL
// selection pointers: a missing text does nothing, a missing selection is
// simply not mapped.
#include <cstring>
#include <limits>
#include <string>

#include "engine.h"
#include "guarded.h"
#include "quandrelix.h"
#include "text_mapping.h"

using namespace qx;

namespace {

// A selection exists only when both pointers are given; one alone counts as none.
bool hasSelection(const int32_t* selStart, const int32_t* selLength) {
    return selStart != nullptr && selLength != nullptr;
}

Selection readSelection(const int32_t* selStart, const int32_t* selLength) {
    // Without a selection the mapping works on a default Selection.
    if (!hasSelection(selStart, selLength)) return {};
    return Selection{*selStart, *selLength};
}

// Clamps rather than wraps: 3000000000 becomes 2147483647.
int32_t clampTo32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

void writeSelection(const Selection& selection, int32_t* selStart, int32_t* selLength) {
    // Writes the mapped selection back only when both pointers were given.
    if (!hasSelection(selStart, selLength)) return;
    *selStart = clampTo32(selection.start);
    *selLength = clampTo32(selection.length);
}

// out must have room for the text plus its terminator. Returns the length written, clamped to 32
// bits.
int32_t copyOut(const std::string& text, char* out) {
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return clampTo32(static_cast<int64_t>(text.size()));
}

}  // namespace

extern "C" {

int32_t DLL_FC_RTB_Xfer_Text(const char* boxText, char* out, int32_t* selStart, int32_t* selLength) {
    return guarded<int32_t>(0, [&] {
        if (boxText == nullptr || out == nullptr) return 0;
        Selection selection = readSelection(selStart, selLength);
        // The selection is mapped in place while the box text becomes a line, and the mapped
        // selection is written back.
        const std::string line = boxTextToLine(boxText, selection);
        writeSelection(selection, selStart, selLength);
        return copyOut(line, out);
    });
}

int32_t DLL_FC_Text_Xfer_RTB(char* out, const char* text, int32_t* selStart, int32_t* selLength) {
    return guarded<int32_t>(0, [&] {
        if (out == nullptr || text == nullptr) return 0;
        Selection selection = readSelection(selStart, selLength);
        // The line is split into box form at the current statement separator, and the selection is
        // mapped alongside.
        const std::string box = lineTextToBox(text, engine().syntax.statementSeparator, selection);
        writeSelection(selection, selStart, selLength);
        return copyOut(box, out);
    });
}

int32_t DLL_FC_RTB_Mark_Text(const char* boxText, const char* text, int32_t* selStart,
                             int32_t* selLength) {
    return guarded<int32_t>(0, [&] {
        // Needs both texts and a full selection; otherwise it returns 0 and writes nothing.
        // Returns 1 once the mapped selection is written back.
        if (boxText == nullptr || text == nullptr || !hasSelection(selStart, selLength)) return 0;
        writeSelection(boxSelectionToLine(boxText, text, readSelection(selStart, selLength)),
                       selStart, selLength);
        return 1;
    });
}

int32_t DLL_FC_Text_Mark_RTB(const char* boxText, const char* text, int32_t* selStart,
                             int32_t* selLength) {
    return guarded<int32_t>(0, [&] {
        // Maps the selection the other way, from line text to box, with the same checks and
        // results.
        if (boxText == nullptr || text == nullptr || !hasSelection(selStart, selLength)) return 0;
        writeSelection(lineSelectionToBox(boxText, text, readSelection(selStart, selLength)),
                       selStart, selLength);
        return 1;
    });
}

}  // extern "C"
