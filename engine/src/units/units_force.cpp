// Force, in newtons per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Sizes are in newtons. The gravitational units multiply a mass by standard gravity: pound-force
// is 0.45359237 * 9.80665 ≈ 4.448 N, and the kip is 1000 of those. The poundal is one pound
// accelerated at one foot per second squared, 0.45359237 * 0.3048 ≈ 0.1383 N. Sthene and
// kilonewton share a factor.
constexpr UnitEntry kForce[] = {
    unit(1, "newton", "N, newtons, kg m/s\xB2, joule/metre"),
    unit(1e3, "kilonewton", "kN"),
    unit(1e6, "meganewton", "MN"),
    unit(1e-3, "millinewton"),
    unit(1e9, "giganewton", "GN"),
    unit(1e-6, "micronewton", "\xB5N, uN"),
    unit(1e-9, "nanonewton", "nN"),
    unit(0.1, "crinal"),
    unit(8.2387234983e-8, "atomic unit of force", "au force"),
    unit(1e-5, "dyne", "dyn"),
    unit(kPoundForce, "pound-force", "lbf, lb force, pound force"),
    unit(kGravity, "kilogram-force", "kgf, kilopond, kp, kilogram force"),
    unit(kGravity / 1000, "gram-force", "gf, pond, gram force"),
    unit(kGravity * 1000, "tonne-force", "tf, metric ton-force"),
    unit(kOunce * kGravity, "ounce-force", "ozf, ounce force"),
    unit(kPound * kFoot, "poundal", "pdl"),
    unit(1000 * kPoundForce, "kip", "kipf, kilopound-force"),
    unit(2000 * kPoundForce, "ton-force [short]", "short ton-force"),
    unit(2240 * kPoundForce, "ton-force [long]", "long ton-force"),
    unit(1e3, "sthene", "sn"),
};

}  // namespace

// The array is static, so the span stays valid.
std::span<const UnitEntry> forceUnits() { return kForce; }

}  // namespace qx
