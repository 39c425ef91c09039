// Weight (mass), in kilograms per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Kilograms per unit, in no size order. Some values repeat under other names: pfund and jin are
// both 0.5, and the apothecaries' ounce and pound equal the troy ones. Avoirdupois rows scale
// kPound: stone 14, hundredweight 100 or 112, ton 2000 or 2240, and quarter 28, a quarter of 112.
// Troy rows scale kGrain: 24 grains to a pennyweight, 20 to a scruple, 60 to a dram. The slug is
// kPoundForce / kFoot, the mass a pound-force speeds up by one foot per second squared. The assay
// ton is a ton's troy ounces times 1e-6, so its mass in milligrams equals that count.
constexpr UnitEntry kWeight[] = {
    unit(1, "kilogram", "kg, kilo, kilograms, kilogramme"),
    unit(1e-1, "hectogram", "hg"),
    unit(1e-2, "decagram", "dag, dekagram"),
    unit(1e-3, "gram", "g, grams, gramme"),
    unit(1e-4, "decigram", "dg"),
    unit(1e-5, "centigram", "cg"),
    unit(1e-6, "milligram", "mg, milligrams"),
    unit(1e-9, "microgram", "\xB5g, ug, mcg"),
    unit(1e-12, "nanogram", "ng"),
    unit(1e-15, "picogram", "pg"),
    unit(1e-18, "femtogram", "fg"),
    unit(1e3, "tonne", "t, metric ton, tonnes"),
    unit(1e2, "quintal", "q"),
    unit(kPound, "pound", "p,lb,Pounds [Avoir.],Pounds [Avoir], lbs, pounds, pound [avoirdupois]"),
    unit(kOunce, "ounce", "oz, ounce [avoirdupois], ounces"),
    unit(kPound / 256, "dram [avoirdupois]", "dr, dram, drachm"),
    unit(kGrain, "grain", "gr, grains"),
    unit(14 * kPound, "stone", "st"),
    unit(100 * kPound, "hundredweight [short]", "cwt [US], short hundredweight, cental, hundredweight, cwt"),
    unit(112 * kPound, "hundredweight [long]", "cwt [UK], long hundredweight"),
    unit(2000 * kPound, "ton [short]", "short ton, US ton, ton [US]"),
    unit(2240 * kPound, "ton [long]", "long ton, UK ton, ton [UK], imperial ton"),
    unit(1000 * kPound, "kip [mass]", "kilopound"),
    unit(28 * kPound, "quarter [UK]"),
    unit(2000 * kPound / kTroyOunce * 1e-6, "assay ton [short]", "AT"),
    unit(2240 * kPound / kTroyOunce * 1e-6, "assay ton [long]"),
    unit(94 * kPound, "bag [cement]"),
    unit(50, "zentner", "centner"),
    unit(0.5, "pfund [metric]", "metric pound, livre [metric]"),
    unit(1e6, "kilotonne", "kt"),
    unit(1e9, "megatonne", "Mt"),
    unit(kTroyOunce, "ounce [troy]", "ozt, oz t, troy ounce"),
    unit(12 * kTroyOunce, "pound [troy]", "lb t, troy pound"),
    unit(24 * kGrain, "pennyweight", "dwt"),
    unit(20 * kGrain, "scruple [apothecaries']", "scruple"),
    unit(60 * kGrain, "dram [apothecaries']", "drachm [apothecaries']"),
    unit(kTroyOunce, "ounce [apothecaries']"),
    unit(12 * kTroyOunce, "pound [apothecaries']"),
    unit(2e-4, "carat", "ct, carat [metric]"),
    unit(kPoundForce / kFoot, "slug", "geepound"),
    unit(kGravity, "metric slug", "hyl, technical mass unit"),
    unit(180 * kGrain, "tola"),
    unit(0.5, "jin [Chinese]", "catty [Chinese], jin"),
    unit(0.05, "liang [Chinese]", "tael [Chinese]"),
    unit(3.75e-3, "momme [Japanese]", "momme"),
    unit(3.75, "kan [Japanese]", "kanme"),
    unit(16.3804964, "pood [Russian]", "pud"),
    unit(0.40951241, "funt [Russian]"),
    unit(1.66053906660e-27, "atomic mass unit", "u, amu, Da, dalton, unified atomic mass unit"),
    unit(9.1093837015e-31, "electron mass", "me"),
    unit(1.67262192369e-27, "proton mass", "mp"),
    unit(1.67492749804e-27, "neutron mass", "mn"),
    unit(2.176434e-8, "Planck mass"),
    unit(5.9722e24, "Earth mass", "earth"),
    unit(1.98847e30, "solar mass", "sun"),
};

}  // namespace

// Returns the whole table as a span without copying it. The span stays valid for the whole run
// because the array has static storage, and callers see the rows in the order written above.
std::span<const UnitEntry> weightUnits() { return kWeight; }

}  // namespace qx
