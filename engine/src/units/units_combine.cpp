/*
 * Builds a unit table at run time from the named rows plus every numerator over every denominator,
 * and composes names and aliases as strings the object itself owns.
 */
#include "units_combine.h"

namespace qx {

QuotientUnits::QuotientUnits(std::span<const UnitEntry> named, std::span<const UnitPart> numerators,
                             std::span<const UnitPart> denominators) {
    units_.reserve(named.size() + numerators.size() * denominators.size());
    units_.insert(units_.end(), named.begin(), named.end());
    for (const UnitPart& n : numerators) {
        for (const UnitPart& d : denominators) {
            std::string name = std::string(n.name) + "/" + d.name;
            std::string aliases;
            // The symbol alias is written only when both parts have a symbol; otherwise the row
            // has only the "per" alias.
            if (n.symbol != nullptr && d.symbol != nullptr)
                aliases = std::string(n.symbol) + "/" + d.symbol + ",";
            aliases += std::string(n.name) + " per " + d.name;
            // For a pound part of 0.45359237 over a cubic foot part of 0.028316846592, the row's
            // factor is about 16.018, and both text fields point into texts_.
            units_.push_back(UnitEntry{n.factor / d.factor, keep(std::move(name)), keep(std::move(aliases)),
                                       nullptr});
        }
    }
}

const char* QuotientUnits::keep(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back().c_str();
}

}  // namespace qx
