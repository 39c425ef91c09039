// The three flow tables: mass (kilograms per second), amount of substance
// (moles per second) and volume (cubic metres per second) per unit of time.
#include "units_data.h"
#include "units_parts.h"

namespace qx {
namespace {

using namespace units;

constexpr UnitEntry kNamedMassFlows[] = {
    unit(1, "kg/sec", "kilogram/sec"),
};

constexpr UnitEntry kNamedMoleFlows[] = {
    unit(1, "mole/sec", "mol/sec"),
    unit(1, "katal", "kat"),
};

constexpr UnitEntry kNamedVolumeFlows[] = {
    unit(1, "mtr\xB3/sec", "cumec"),
    unit(kCubicFoot, "cusec", "cfs"),
    unit(kCubicFoot / kMinute, "cfm", "CFM"),
    unit(kGallonUs / kMinute, "gpm", "GPM, gallon per minute"),
    unit(kGallonUs / kHour, "gph", "GPH, gallon per hour"),
    unit(1e-3 / kMinute, "lpm", "LPM"),
    unit(1e6 * kGallonUs / kDay, "million gallons [US]/day", "MGD"),
    unit(42 * kGallonUs / kDay, "bpd", "BOPD"),
};

}  // namespace

std::span<const UnitEntry> flowMassUnits() {
    static const QuotientUnits list(kNamedMassFlows, kMassParts, kTimeParts);
    return list.units();
}

std::span<const UnitEntry> flowMoleUnits() {
    static const QuotientUnits list(kNamedMoleFlows, kMoleParts, kTimeParts);
    return list.units();
}

std::span<const UnitEntry> flowVolumeUnits() {
    static const QuotientUnits list(kNamedVolumeFlows, kFlowVolumeParts, kTimeParts);
    return list.units();
}

}  // namespace qx
