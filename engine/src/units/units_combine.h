// Units that are quotients of two others (kilogram/cubic metre, cubic
// foot/minute): every numerator over every denominator, so a list of
// mass units and a list of volume units give the whole density table.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "conversion_table.h"

namespace qx {

struct UnitPart {
    double factor;       // in the base unit of its own kind
    const char* name;    // "cubic metre"
    const char* symbol;  // "m\xB3", or nullptr
};

class QuotientUnits {
public:
    // Named rows first (knot, cusec, ...), then the quotients; a quotient
    // gets the name "num/den" and the aliases "sym/sym" and "num per den".
    QuotientUnits(std::span<const UnitEntry> named, std::span<const UnitPart> numerators,
                  std::span<const UnitPart> denominators);

    std::span<const UnitEntry> units() const { return units_; }

private:
    const char* keep(std::string text);

    std::deque<std::string> texts_;  // a deque never moves its strings
    std::vector<UnitEntry> units_;
};

}  // namespace qx
