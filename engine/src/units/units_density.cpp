// Density, in kilograms per cubic metre per unit: every mass unit over
// every volume unit, and a few named ones.
#include "units_data.h"
#include "units_parts.h"

namespace qx {
namespace {

using namespace units;

constexpr UnitEntry kNamedDensities[] = {
    unit(1, "kg/mtr\xB3", "kilogram/mtr\xB3"),
    unit(1000, "gram/cc", "g/cc"),
    unit(kPound / kGallonUs, "ppg", "lb/gal [US]"),
};

}  // namespace

std::span<const UnitEntry> densityUnits() {
    static const QuotientUnits list(kNamedDensities, kMassParts, kVolumeParts);
    return list.units();
}

}  // namespace qx
