// Angle, in units per radian: the conversion is value * to / from.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// This is circles per radian. N units to the circle times this gives units per radian; the NATO
// mil, for instance, is 6400 / (2π) ≈ 1018.59 per radian.
constexpr double kPerCircle = 1 / (2 * kPi);

// Factors count units per radian, the inverse of the other tables, so a conversion is value * to /
// from. For example, 90 degree in radian is 90 * 1 / 57.2957795 ≈ 1.5708. Grade and gon share one
// factor, so converting between them gives the value back unchanged.
constexpr UnitEntry kAngle[] = {
    unit(1, "radian", "rad, radians"),
    unit(57.2957795130823, "degree", "deg, \xB0, degrees"),
    unit(63.6619772367581, "grade", "grad, grads, gradian"),
    unit(63.6619772367581, "gon", "gons"),
    unit(3437.74677078494, "arcminute", "arcmin, minute of arc"),
    unit(206264.806247096, "arcsecond", "arcsec, second of arc"),
    unit(0.159154943091895, "circle", "revolution, turn"),
    unit(0.636619772367581, "right angle", "quadrant"),
    // The angular mil: 6400 to the circle.
    unit(6400 * kPerCircle, "mil", "mil [NATO], angular mil"),
    unit(6000 * kPerCircle, "mil [Warsaw Pact]"),
    unit(6300 * kPerCircle, "mil [Swedish]", "streck"),
    unit(1e3, "milliradian", "mrad"),
    unit(1e6, "microradian", "\xB5rad, urad"),
    unit(2 * kPerCircle, "half circle", "straight angle"),
    unit(6 * kPerCircle, "sextant"),
    unit(8 * kPerCircle, "octant"),
    unit(12 * kPerCircle, "sign", "zodiac sign"),
    unit(32 * kPerCircle, "point [compass]", "compass point"),
    unit(24 * kPerCircle, "hour angle", "hour [angle]"),
    unit(24 * 60 * kPerCircle, "minute of time", "minute [angle]"),
    unit(24 * 3600 * kPerCircle, "second of time", "second [angle]"),
    unit(256 * kPerCircle, "binary degree", "brad, binary radian"),
    unit(100 * kPerCircle, "centesimal turn", "centiturn"),
    unit(3600 * 1000 * 180 / kPi, "milliarcsecond", "mas"),
};

}  // namespace

// The array is static, so the span never dangles.
std::span<const UnitEntry> angleUnits() { return kAngle; }

}  // namespace qx
