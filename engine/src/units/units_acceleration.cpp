// Acceleration, in metres per second squared per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Sizes are in metres per second squared, so a conversion multiplies by the from size and divides
// by the to size. For example, 2 standard gravity in foot/second² is 2 * 9.80665 / 0.3048 ≈ 64.35.
// Compound rows are built from their parts: kilometre/hour/second is 1000 / 3600 ≈ 0.2778 m/s².
constexpr UnitEntry kAcceleration[] = {
    unit(1, "metre/second\xB2", "m/s\xB2, mtr/s\xB2, meter/second\xB2, metre per second squared"),
    unit(kGravity, "standard gravity", "g, gn, g0, gee"),
    unit(1e-2, "gal", "Gal, galileo, cm/s\xB2, centimetre/second\xB2"),
    unit(1e-5, "milligal", "mGal"),
    unit(1e-3, "millimetre/second\xB2", "mm/s\xB2"),
    unit(1e3, "kilometre/second\xB2", "km/s\xB2"),
    unit(kFoot, "foot/second\xB2", "ft/s\xB2, foot per second squared"),
    unit(kInch, "inch/second\xB2", "in/s\xB2"),
    unit(kYard, "yard/second\xB2", "yd/s\xB2"),
    unit(kMile, "mile/second\xB2", "mi/s\xB2"),
    unit(kFoot / kMinute, "foot/minute/second", "ft/min/s"),
    unit(kFoot / (kMinute * kMinute), "foot/minute\xB2", "ft/min\xB2"),
    unit(1000 / kHour, "kilometre/hour/second", "km/h/s"),
    unit(1000 / (kHour * kHour), "kilometre/hour\xB2", "km/h\xB2"),
    unit(kMile / kHour, "mile/hour/second", "mph/s"),
    unit(kMile / kMinute, "mile/minute/second", "mi/min/s"),
    unit(kNauticalMile / kHour, "knot/second", "kn/s"),
};

}  // namespace

// The array is constexpr with static storage, so the span stays valid for the whole run.
std::span<const UnitEntry> accelerationUnits() { return kAcceleration; }

}  // namespace qx
