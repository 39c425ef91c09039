// Pressure, in pascals per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Manometer units at the conventional densities: mercury 13595.1 kg/m3,
// water 1000 kg/m3, under standard gravity.
constexpr double kMercuryHead = 13595.1 * kGravity;
// Pascals for each metre of a 1000 kg/m3 water column, density times gravity. The water units
// scale it by their height: the millimetre divides it by 1000 and the inch multiplies it by kInch.
constexpr double kWaterHead = 1000 * kGravity;
// Pascals in one pound-force per square inch. The psi entry uses it as it is, while the ksi and
// the long ton-force per square inch scale it.
constexpr double kPsi = kPoundForce / kSquareInch;

// Pascals per unit. The mercury and water heads use the conventional densities above, so the
// millimetre of mercury is 13595.1 * kGravity / 1000, about 133.32 Pa, beside the torr's
// kAtmosphere / 760. The inch entries with a bracketed temperature hold fixed values instead. The
// barye is 0.1 because a dyne per square centimetre is 1e-5 N over 1e-4 m2.
constexpr UnitEntry kPressure[] = {
    unit(1, "pascal", "Pa, newton/square metre, N/m\xB2, newton/mtr\xB2"),
    unit(1e2, "hectopascal", "hPa"),
    unit(1e3, "kilopascal", "kPa"),
    unit(1e6, "megapascal", "MPa, N/mm\xB2"),
    unit(1e9, "gigapascal", "GPa"),
    unit(1e5, "bar", "bars"),
    unit(1e2, "millibar", "mbar, mb"),
    unit(1e8, "kilobar", "kbar"),
    unit(1e4, "decibar", "dbar"),
    unit(1e3, "centibar", "cbar"),
    unit(0.1, "microbar", "\xB5""bar, ubar"),
    unit(kAtmosphere, "atmosphere [standard]", "atm, atmosphere, standard atmosphere"),
    unit(kGravity * 1e4, "atmosphere [technical]", "at, technical atmosphere, kilogram-force/square centimetre, kgf/cm\xB2"),
    unit(kAtmosphere / 760, "torr", "Torr"),
    unit(kAtmosphere / 760000, "millitorr", "mTorr"),
    unit(kMercuryHead / 1000, "millimetre of mercury", "mmHg, mm Hg"),
    unit(kMercuryHead / 100, "centimetre of mercury", "cmHg"),
    unit(kMercuryHead * kInch, "inch of mercury", "inHg, in Hg"),
    unit(3386.38, "inch of mercury [32\xB0""F]", "inHg [32\xB0""F]"),
    unit(3376.85, "inch of mercury [60\xB0""F]", "inHg [60\xB0""F]"),
    unit(kMercuryHead * kFoot, "foot of mercury", "ftHg"),
    unit(249.082, "inch of water [39.2\xB0""F]"),
    unit(248.84, "inch of water [60\xB0""F]"),
    unit(kMercuryHead / 1e6, "micron of mercury", "\xB5mHg, micron"),
    unit(kGravity * 10, "gram-force/square centimetre", "gf/cm\xB2"),
    unit(2240 * kPsi, "ton-force [long]/square inch", "tsi [UK]"),
    unit(kWaterHead / 1000, "millimetre of water", "mmH2O, mm H2O, mmWC"),
    unit(kWaterHead / 100, "centimetre of water", "cmH2O"),
    unit(kWaterHead, "metre of water", "mH2O"),
    unit(kWaterHead * kInch, "inch of water", "inH2O, in H2O, inWC"),
    unit(kWaterHead * kFoot, "foot of water", "ftH2O, ft H2O"),
    unit(kPsi, "pound-force/square inch", "psi, lbf/in\xB2, pounds/square inch"),
    unit(1000 * kPsi, "kip/square inch", "ksi"),
    unit(kPoundForce / kSquareFoot, "pound-force/square foot", "psf, lbf/ft\xB2"),
    unit(kGravity, "kilogram-force/square metre", "kgf/m\xB2"),
    unit(kGravity * 1e6, "kilogram-force/square millimetre", "kgf/mm\xB2"),
    unit(0.1, "barye", "dyne/square centimetre, dyn/cm\xB2, Ba"),
    unit(kPound * kFoot / kSquareFoot, "poundal/square foot", "pdl/ft\xB2"),
    unit(2000 * kPoundForce / kSquareFoot, "ton-force [short]/square foot", "tsf"),
    unit(1e3, "pieze", "pz"),
};

}  // namespace

// The span views the static array, so the list order is the order the index sees.
std::span<const UnitEntry> pressureUnits() { return kPressure; }

}  // namespace qx
