// Frequency, in hertz per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Sizes are in hertz. Angular rates divide by a full circle: 1 radian/second is 1/(2π) ≈ 0.159 Hz
// and 1 degree/second is 1/360 Hz. So 60 rpm to hertz is 60 * (1/60) / 1 = 1. Cycles/year uses the
// Julian year of 31,557,600 s. Fresnel and terahertz share one factor.
constexpr UnitEntry kFrequency[] = {
    unit(1, "hertz", "Hz, cycles/second, cps, cycle/second, per second, 1/s"),
    unit(1e3, "kilohertz", "kHz"),
    unit(1e6, "megahertz", "MHz"),
    unit(1e9, "gigahertz", "GHz"),
    unit(1e12, "terahertz", "THz"),
    unit(1e15, "petahertz", "PHz"),
    unit(1e-3, "millihertz"),
    unit(1e12, "fresnel"),
    unit(1 / kMinute, "revolutions/minute", "rpm, r/min, rev/min, cycles/minute, per minute, beats/minute, bpm"),
    unit(1, "revolutions/second", "rps, r/s, rev/s"),
    unit(1 / kHour, "revolutions/hour", "rph, cycles/hour, per hour"),
    unit(1 / kDay, "cycles/day", "per day"),
    unit(1 / (2 * kPi), "radian/second", "rad/s, angular frequency"),
    unit(1 / (2 * kPi * kMinute), "radian/minute", "rad/min"),
    unit(1.0 / 360, "degree/second", "deg/s, \xB0/s"),
    unit(1.0 / (360 * kMinute), "degree/minute", "deg/min"),
    unit(1 / kJulianYear, "cycles/year", "per year"),
};

}  // namespace

std::span<const UnitEntry> frequencyUnits() { return kFrequency; }

}  // namespace qx
