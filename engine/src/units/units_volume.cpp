// Volume, in cubic metres per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// The US liquid measures are fractions of kGallonUs, with 4 quarts to the gallon.
constexpr double kQuartUs = kGallonUs / 4;
// There are 8 pints to the US gallon, so 2 pints make a quart.
constexpr double kPintUs = kGallonUs / 8;
// There are 128 fluid ounces to the US gallon, which is 16 per pint and 32 per quart. The cup,
// spoon, dram and minim rows below divide this value further.
constexpr double kFluidOunceUs = kGallonUs / 128;
// The UK fluid ounce splits the imperial gallon 160 ways, so 20 go to the UK pint (kGallonUk / 8).
constexpr double kFluidOunceUk = kGallonUk / 160;
// The US dry gallon is an eighth of kBushelUs. The dry quart and dry pint below take a quarter and
// an eighth of it, and the US peck (kBushelUs / 4) is two dry gallons.
constexpr double kDryGallonUs = kBushelUs / 8;

// Cubic metres per unit, in no size order. Some values repeat under other names: litre and cubic
// decimetre are both 1e-3, and cubic metre and kilolitre are both 1. A tablespoon is kFluidOunceUs
// / 2 and a teaspoon is kFluidOunceUs / 6, so there are 3 teaspoons to a tablespoon. A fluid dram
// is an eighth of an ounce and a minim is 1/480 of an ounce, so there are 60 minims to a dram. The
// acre-inch is the acre-foot's 43560 cubic feet over 12. The go and koku are the sho's value times
// 1e-1 and 1e2.
constexpr UnitEntry kVolume[] = {
    unit(1, "cubic metre", "m\xB3, mtr\xB3, cu m, cubic meter, cubic metres, cubic meters, stere"),
    unit(1e-3, "litre", "L, liter, litres, liters"),
    unit(1e-6, "millilitre", "mL, milliliter"),
    unit(1e-5, "centilitre", "cL, centiliter"),
    unit(1e-4, "decilitre", "dL, deciliter"),
    unit(1e-1, "hectolitre", "hL, hectoliter"),
    unit(1e-9, "microlitre", "\xB5L, uL, microliter"),
    unit(1e-6, "cubic centimetre", "cm\xB3, cc, ccm, cubic centimeter"),
    unit(1e-9, "cubic millimetre", "mm\xB3, cubic millimeter"),
    unit(1e-3, "cubic decimetre", "dm\xB3, cubic decimeter"),
    unit(1e9, "cubic kilometre", "km\xB3, cubic kilometer"),
    unit(kCubicFoot, "cubic foot", "ft\xB3, cu ft, cubic feet"),
    unit(kCubicInch, "cubic inch", "in\xB3, cu in, cubic inches"),
    unit(kYard * kYard * kYard, "cubic yard", "yd\xB3, cu yd, cubic yards"),
    unit(kMile * kMile * kMile, "cubic mile", "mi\xB3, cu mi"),
    unit(kGallonUs, "gallon [US]", "gallon, gal, US gallon, gallons [US]"),
    unit(kGallonUk, "gallon [UK]", "imperial gallon, gallon [imperial], UK gallon"),
    unit(kDryGallonUs, "gallon [US dry]"),
    unit(kQuartUs, "quart [US]", "qt, quart"),
    unit(kGallonUk / 4, "quart [UK]", "imperial quart"),
    unit(kDryGallonUs / 4, "quart [US dry]"),
    unit(kPintUs, "pint [US]", "pt, pint"),
    unit(kGallonUk / 8, "pint [UK]", "imperial pint"),
    unit(kDryGallonUs / 8, "pint [US dry]"),
    unit(kGallonUs / 16, "cup [US]", "cup"),
    unit(2.5e-4, "cup [metric]"),
    unit(kGallonUs / 32, "gill [US]", "gill"),
    unit(kGallonUk / 32, "gill [UK]"),
    unit(kFluidOunceUs, "fluid ounce [US]", "fl oz, fluid ounce"),
    unit(kFluidOunceUk, "fluid ounce [UK]", "imperial fluid ounce"),
    unit(kFluidOunceUs / 2, "tablespoon [US]", "tbsp, tablespoon"),
    unit(kFluidOunceUs / 6, "teaspoon [US]", "tsp, teaspoon"),
    unit(1.5e-5, "tablespoon [metric]"),
    unit(5e-6, "teaspoon [metric]"),
    unit(kFluidOunceUs / 8, "fluid dram [US]", "fluid drachm, fl dr"),
    unit(kFluidOunceUs / 480, "minim [US]", "minim"),
    unit(42 * kGallonUs, "barrel [oil]", "bbl, barrel [petroleum], barrel"),
    unit(31.5 * kGallonUs, "barrel [US liquid]"),
    unit(7056 * kCubicInch, "barrel [US dry]"),
    unit(36 * kGallonUk, "barrel [UK]", "barrel [imperial]"),
    unit(63 * kGallonUs, "hogshead [US]", "hogshead"),
    unit(kBushelUs, "bushel [US]", "bu, bushel"),
    unit(8 * kGallonUk, "bushel [UK]", "imperial bushel"),
    unit(kBushelUs / 4, "peck [US]", "pk, peck"),
    unit(2 * kGallonUk, "peck [UK]"),
    unit(1.5 * kFluidOunceUs, "jigger", "shot [US]"),
    unit(kGallonUs / 5, "fifth"),
    unit(1.5e-3, "magnum"),
    unit(9 * kGallonUk, "firkin [UK]", "firkin"),
    unit(18 * kGallonUk, "kilderkin"),
    unit(54 * kGallonUk, "hogshead [UK]"),
    unit(252 * kGallonUs, "tun [wine]", "tun"),
    unit(55 * kGallonUs, "drum [55 gallon]", "drum"),
    unit(2401.0 / 1331.0 * 1e-3, "sho [Japanese]", "sho"),
    unit(2401.0 / 1331.0 * 1e-4, "go [Japanese]"),
    unit(2401.0 / 1331.0 * 1e-1, "koku [Japanese]", "koku"),
    unit(1e6, "cubic hectometre", "hm\xB3"),
    unit(1e-2, "decalitre", "daL, decaliter"),
    unit(1, "kilolitre", "kL, kiloliter"),
    unit(1e3, "megalitre", "megaliter"),
    unit(1e6, "gigalitre", "GL, gigaliter"),
    unit(1e4, "hectare metre", "hectare-metre, ha m"),
    unit(43560 * kCubicFoot / 12, "acre-inch", "acre inch"),
    unit(128 * kCubicFoot, "cord"),
    unit(144 * kCubicInch, "board foot", "fbm, board feet"),
    unit(43560 * kCubicFoot, "acre-foot", "acre foot, ac ft"),
    unit(100 * kCubicFoot, "register ton", "gross register ton"),
    unit(40 * kCubicFoot, "ton [shipping]", "freight ton, measurement ton"),
};

}  // namespace

// Returns the whole table as a read-only span over static storage, with the entries in the order
// above.
std::span<const UnitEntry> volumeUnits() { return kVolume; }

}  // namespace qx
