/*
 * Copies a formula text byte by byte, passing quoted runs through untouched. Each whole word that
 * exactly matches an entry of names is swapped for the replacement at the same index.
 */
#include "substitution.h"

#include "text_util.h"

namespace qx {

std::string substituteWords(std::string_view text, const std::vector<std::string>& names,
                            const std::vector<std::string>& replacements) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // An unclosed quote copies the rest of the text as it is.
            const size_t close = text.find('"', i + 1);
            const size_t stop = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (!isNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && isNameChar(text[j])) ++j;
        const std::string_view word = text.substr(i, j - i);
        size_t k = 0;
        while (k < names.size() && names[k] != word) ++k;
        // The first matching name wins. A name with no replacement at its index leaves the word
        // unchanged, and the appended replacement is never rescanned.
        if (k < names.size() && k < replacements.size())
            out += replacements[k];
        else
            out.append(word);
        i = j;
    }
    return out;
}

}  // namespace qx
