#include "text_mapping.h"

namespace qx {

namespace {

// Bytes of the line break at index i: 2 for a carriage return followed by a
// line feed, 1 for a lone carriage return or line feed, 0 for anything else.
size_t breakLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    if (s[i] == '\r') return (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
    return s[i] == '\n' ? 1 : 0;
}

// Applies a shift found at position `at` (in the text the selection is
// measured in) to the start when it lies before the selection given on entry,
// else to the length. Comparing against the entry values keeps consecutive
// breaks from moving the bounds the later ones are measured against.
void shiftAt(int64_t at, int64_t delta, const Selection& given, Selection& result, bool startInclusive) {
    const bool beforeStart = startInclusive ? at <= given.start : at < given.start;
    if (beforeStart)
        result.start += delta;
    else
        result.length += delta;
}

}  // namespace

std::string boxTextToLine(std::string_view boxText, Selection& selection) {
    const Selection given = selection;
    std::string line;
    line.reserve(boxText.size());
    int64_t position = 0;
    for (size_t i = 0; i < boxText.size(); ++position) {
        const size_t lineBreak = breakLength(boxText, i);
        if (lineBreak == 0) {
            line.push_back(boxText[i++]);
            continue;
        }
        if (position < given.start)
            --selection.start;
        else if (position < given.start + given.length)
            --selection.length;
        i += lineBreak;
    }
    return line;
}

std::string lineTextToBox(std::string_view text, char statementSeparator, Selection& selection) {
    const Selection given = selection;
    std::string box;
    box.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        box.push_back(text[i]);
        if (text[i] != statementSeparator || breakLength(text, i + 1) != 0) continue;
        box += "\r\n";
        const auto at = static_cast<int64_t>(i);
        if (at < given.start)
            ++selection.start;
        else if (at < given.start + given.length)
            ++selection.length;
    }
    return box;
}

// Walks the box text and the one-line text side by side up to the end of the
// box selection. A box break that the one-line text lacks takes one position
// away; a break both texts have is one position in the box and its own bytes
// in the one-line text.
Selection boxSelectionToLine(std::string_view boxText, std::string_view text, Selection selection) {
    const Selection given = selection;
    const int64_t end = given.start + given.length;
    size_t b = 0;
    size_t t = 0;
    for (int64_t position = 0; b < boxText.size() && t < text.size() && position < end; ++position) {
        const size_t boxBreak = breakLength(boxText, b);
        if (boxBreak == 0) {
            ++b;
            ++t;
            continue;
        }
        const size_t lineBreak = breakLength(text, t);
        shiftAt(position, static_cast<int64_t>(lineBreak) - 1, given, selection, false);
        b += boxBreak;
        t += lineBreak;
    }
    return selection;
}

// The reverse walk, bounded by the end of the one-line selection. A break at
// the very start of a non-empty selection belongs before it.
Selection lineSelectionToBox(std::string_view boxText, std::string_view text, Selection selection) {
    const Selection given = selection;
    const int64_t end = given.start + given.length;
    size_t b = 0;
    size_t t = 0;
    while (t < text.size() && b < boxText.size() && static_cast<int64_t>(t) < end) {
        const size_t boxBreak = breakLength(boxText, b);
        if (boxBreak == 0) {
            ++b;
            ++t;
            continue;
        }
        const size_t lineBreak = breakLength(text, t);
        shiftAt(static_cast<int64_t>(t), 1 - static_cast<int64_t>(lineBreak), given, selection, true);
        b += boxBreak;
        t += lineBreak;
    }
    return selection;
}

}  // namespace qx
