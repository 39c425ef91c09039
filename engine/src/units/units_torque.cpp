// Torque, in newton metres per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Newtons of force on one ounce of mass under standard gravity. The ounce-force rows use it.
constexpr double kOunceForce = kOunce * kGravity;

// Newton metres per unit. Both word orders, such as "lbf ft" and "ft lbf", are listed because
// exact lookup compares whole texts. The poundal foot is kPound * kFoot, a poundal in newtons,
// times another kFoot.
constexpr UnitEntry kTorque[] = {
    unit(1, "newton metre", "N m, N\xB7m, Nm, newton mtr, newton meter, joule/radian"),
    unit(1e3, "kilonewton metre", "kN m, kNm"),
    unit(1e-2, "newton centimetre", "N cm, Ncm"),
    unit(1e-3, "newton millimetre", "N mm, Nmm"),
    unit(1e-7, "dyne centimetre", "dyn cm, dyne cm"),
    unit(kGravity, "kilogram-force metre", "kgf m, kgm, metre kilogram"),
    unit(kGravity / 100, "kilogram-force centimetre", "kgf cm"),
    unit(kGravity / 1e5, "gram-force centimetre", "gf cm"),
    unit(kFootPoundForce, "pound-force foot", "lbf ft, ft lbf, foot-pound, foot pound, lb ft"),
    unit(kInch * kPoundForce, "pound-force inch", "lbf in, in lbf, inch-pound, inch pound, lb in"),
    unit(kInch * kOunceForce, "ounce-force inch", "ozf in, in ozf, inch-ounce, oz in"),
    unit(kFoot * kOunceForce, "ounce-force foot", "ozf ft, ft ozf"),
    unit(kFoot * kPound * kFoot, "poundal foot", "pdl ft"),
    unit(1000 * kFootPoundForce, "kip foot", "kip ft"),
};

}  // namespace

std::span<const UnitEntry> torqueUnits() { return kTorque; }

}  // namespace qx
