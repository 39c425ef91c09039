#include "argument_rejoin.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "argument_split.h"
#include "text_util.h"

namespace qx {
namespace {

// Replaces the first run of pieces that reads as the spelling split at the
// separator; false when there is none.
bool joinRun(ArgumentTexts& pieces, std::string_view spelling, char listSeparator) {
    const std::vector<std::string> parts = splitListText(spelling, listSeparator);
    if (parts.size() < 2 || parts.size() > pieces.size()) return false;
    for (size_t i = 0; i + parts.size() <= pieces.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < parts.size() && same; ++k) same = equalsNoCase(pieces[i + k], parts[k]);
        if (!same) continue;
        pieces[i] = std::string(trimBlanks(spelling));
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i + 1),
                     pieces.begin() + static_cast<std::ptrdiff_t>(i + parts.size()));
        return true;
    }
    return false;
}

template <typename Visit>
void forEachSpelling(const UnitEntry& unit, Visit visit) {
    if (unit.name != nullptr) visit(std::string_view(unit.name));
    if (unit.aliases == nullptr) return;
    std::string_view rest = unit.aliases;
    while (true) {
        const size_t comma = rest.find(',');
        visit(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

void rejoinUnitNames(const ConversionTable& table, char listSeparator, ArgumentTexts& pieces) {
    for (size_t u = 0; u < table.unitCount && pieces.size() > table.maxArgs; ++u) {
        forEachSpelling(table.units[u], [&](std::string_view spelling) {
            if (spelling.find(listSeparator) == std::string_view::npos) return;
            while (pieces.size() > table.maxArgs && joinRun(pieces, spelling, listSeparator)) {
            }
        });
    }
}

}  // namespace qx
