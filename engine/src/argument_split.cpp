#include "argument_split.h"

#include "text_util.h"

namespace qx {
namespace {

// Scans from text[0] to the end of one list: returns where it stopped
// (a ")" at depth 0 or the end) and fills the raw pieces.
size_t scanList(std::string_view text, char listSeparator, bool stopAtClose,
                std::vector<std::string_view>& raw) {
    int depth = 0;
    // A unit's qualifier may hold the list separator ("Btu [Int.]" where "."
    // separates arguments): square brackets do not split.
    int squareDepth = 0;
    size_t pieceStart = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') break;
        // A quoted comment is skipped whole; a lone quote (the seconds mark
        // of 51°30'15"N) is an ordinary character.
        if (c == '"') {
            const size_t close = text.find('"', i + 1);
            if (close != std::string_view::npos) i = close;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0 && stopAtClose) break;
            --depth;
        } else if (c == '[') {
            ++squareDepth;
        } else if (c == ']') {
            if (squareDepth > 0) --squareDepth;
        } else if (c == listSeparator && depth == 0 && squareDepth == 0) {
            raw.push_back(text.substr(pieceStart, i - pieceStart));
            pieceStart = i + 1;
        }
    }
    raw.push_back(text.substr(pieceStart, (i < text.size() ? i : text.size()) - pieceStart));
    return i;
}

}  // namespace

SplitArguments splitArgumentList(std::string_view text, char listSeparator) {
    SplitArguments result;
    std::vector<std::string_view> raw;
    const size_t stop = scanList(text, listSeparator, true, raw);
    result.closed = stop < text.size() && text[stop] == ')';
    result.consumed = result.closed ? stop + 1 : stop;
    if (raw.size() == 1 && trimBlanks(raw[0]).empty()) return result;
    for (std::string_view piece : raw) {
        const std::string_view t = trimBlanks(piece);
        if (t.empty()) result.emptyPiece = true;
        result.pieces.emplace_back(t);
    }
    return result;
}

std::vector<std::string> splitListText(std::string_view text, char listSeparator) {
    std::vector<std::string_view> raw;
    scanList(text, listSeparator, false, raw);
    std::vector<std::string> pieces;
    for (std::string_view piece : raw) {
        const std::string_view t = trimBlanks(piece);
        if (!t.empty()) pieces.emplace_back(t);
    }
    return pieces;
}

}  // namespace qx
