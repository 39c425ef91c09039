// Dynamic viscosity, in poise (gram per centimetre second) per unit;
// 1 pascal second is 10 poise.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Poise in one pascal second: 1 Pa s is 1 kg/(m s), which is 10 g/(cm s), so each SI-based row
// below is its value in Pa s times this.
constexpr double kPascalSecond = 10;

// The first argument of each row is poise per unit. For example, lb/(ft s) is kPound/kFoot Pa s,
// times 10 for poise, and kgf s/m² is kGravity Pa s.
constexpr UnitEntry kViscosity[] = {
    unit(1, "poise", "P, gram/cm sec, g/(cm s), dyne second/square centimetre, dyn s/cm\xB2"),
    unit(1e-2, "centipoise", "cP, cps [viscosity]"),
    unit(1e-3, "millipoise", "mP"),
    unit(1e-6, "micropoise", "\xB5P, uP"),
    unit(kPascalSecond, "pascal second", "Pa s, Pa\xB7s, N s/m\xB2, N*s/mtr\xB2, kg/(m s), poiseuille, Pl"),
    unit(kPascalSecond / 1000, "millipascal second", "mPa s"),
    unit(kPascalSecond * kPound / kFoot, "pound/foot second", "lb/(ft s)"),
    unit(kPascalSecond * kPound / kFoot / kHour, "pound/foot hour", "lb/(ft h)"),
    unit(kPascalSecond * kPoundForce / kSquareFoot, "pound-force second/square foot",
         "lbf s/ft\xB2, slug/foot second"),
    unit(kPascalSecond * kPoundForce / kSquareInch, "pound-force second/square inch", "lbf s/in\xB2, reyn"),
    unit(kPascalSecond * kGravity, "kilogram-force second/square metre", "kgf s/m\xB2"),
};

}  // namespace

// Returns a span over the static array, without copying, in the order written.
std::span<const UnitEntry> viscosityUnits() { return kViscosity; }

}  // namespace qx
