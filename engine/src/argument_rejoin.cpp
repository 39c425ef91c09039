#include "argument_rejoin.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "argument_split.h"
#include "text_util.h"

namespace qx {
namespace {

// A name or alias of the table and the pieces the argument split cuts it into.
struct SplitSpelling {
    std::string_view spelling;
    std::vector<std::string> parts;
};

std::vector<SplitSpelling> spellingsSplitBy(const ConversionTable& table, char listSeparator) {
    std::vector<SplitSpelling> split;
    for (std::string_view spelling : unitSpellingsHolding(table, listSeparator)) {
        std::vector<std::string> parts = splitListText(spelling, listSeparator);
        if (parts.size() >= 2) split.push_back({spelling, std::move(parts)});
    }
    return split;
}

// The spelling whose pieces are those of the run of `length` pieces from
// `first`, compared as the unit lookup compares them; nullptr when none.
const SplitSpelling* spellingOfRun(const std::vector<SplitSpelling>& spellings, const ArgumentTexts& pieces,
                                   size_t first, size_t length) {
    for (const SplitSpelling& s : spellings) {
        if (s.parts.size() != length) continue;
        bool same = true;
        for (size_t k = 0; k < length && same; ++k) same = equalsNoCase(pieces[first + k], s.parts[k]);
        if (same) return &s;
    }
    return nullptr;
}

}  // namespace

void rejoinUnitNames(const ConversionTable& table, char listSeparator, char decimalPoint, ArgumentTexts& pieces) {
    const std::vector<SplitSpelling> spellings = spellingsSplitBy(table, listSeparator);
    size_t longest = 0;
    for (const SplitSpelling& s : spellings) longest = std::max(longest, s.parts.size());
    for (size_t length = std::min(longest, pieces.size()); length >= 2; --length) {
        for (size_t i = 0; i + length <= pieces.size(); ++i) {
            const SplitSpelling* run = spellingOfRun(spellings, pieces, i, length);
            // A piece that names a unit by itself stays that unit.
            if (run == nullptr || findUnit(table, pieces[i], decimalPoint) != nullptr) continue;
            pieces[i] = std::string(trimBlanks(run->spelling));
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         pieces.begin() + static_cast<std::ptrdiff_t>(i + length));
        }
    }
}

}  // namespace qx
