// Illuminance (lux per unit) and luminance (candela per square metre per
// unit).
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Lux per unit. A factor of one over an area constant is one lumen spread over that area. The
// phot, a lumen per square centimetre, is 1e4, so the milliphot is 10, and the nox is a millilux.
constexpr UnitEntry kIlluminance[] = {
    unit(1, "lux", "lx, lumen/square metre, lm/m\xB2, lumen/mtr\xB2, metre-candle"),
    unit(1e3, "kilolux", "klx"),
    unit(1 / kSquareFoot, "foot-candle", "fc, ft-c, lumen/square foot, lm/ft\xB2, footcandle, foot candle"),
    unit(1e4, "phot", "ph, lumen/square centimetre, lm/cm\xB2"),
    unit(10, "milliphot"),
    unit(1e-3, "nox"),
    unit(1 / kSquareInch, "lumen/square inch", "lm/in\xB2"),
};

// Candela per square metre per unit. The Lambertian units divide by pi: the lambert is a stilb
// over pi and the foot-lambert a candela per square foot over pi.
constexpr UnitEntry kLuminance[] = {
    unit(1, "candela/square metre", "cd/m\xB2, nit, nt, candela/mtr\xB2"),
    unit(1e4, "stilb", "sb, candela/square centimetre, cd/cm\xB2"),
    unit(1 / kPi, "apostilb", "asb, blondel"),
    unit(1e4 / kPi, "lambert", "Lb"),
    unit(10 / kPi, "millilambert", "mL [luminance]"),
    unit(1 / (kPi * kSquareFoot), "foot-lambert", "fL, ft-L, footlambert"),
    unit(1 / kSquareFoot, "candela/square foot", "cd/ft\xB2"),
    unit(1 / kSquareInch, "candela/square inch", "cd/in\xB2"),
    unit(1e-3 / kPi, "skot"),
    unit(1e-7 / kPi, "bril"),
};

}  // namespace

std::span<const UnitEntry> illuminanceUnits() { return kIlluminance; }
std::span<const UnitEntry> luminanceUnits() { return kLuminance; }

}  // namespace qx
