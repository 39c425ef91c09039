// Speed (velocity), in metres per second per unit: every length unit over
// every time unit, and the named speeds.
#include "units_data.h"
#include "units_parts.h"

namespace qx {
namespace {

using namespace units;

constexpr UnitEntry kNamedSpeeds[] = {
    unit(1, "mtr/sec", "mtr/s"),
    unit(kNauticalMile / kHour, "knot", "kn, kt, knots"),
    unit(kMile / kHour, "miles per hour", "mph, MPH"),
    unit(1000 / kHour, "kilometres per hour", "kph, km/hr, kmh, kilometers per hour"),
    unit(kFoot, "feet per second", "fps, ft/sec"),
    unit(220 * kYard / (14 * kDay), "furlong/fortnight", "furlongs per fortnight"),
    unit(kSpeedOfLight, "speed of light", "c, light speed"),
    unit(340.294, "mach [sea level ISA]", "mach, Ma"),
};

}  // namespace

std::span<const UnitEntry> speedUnits() {
    static const QuotientUnits list(kNamedSpeeds, kLengthParts, kTimeParts);
    return list.units();
}

}  // namespace qx
