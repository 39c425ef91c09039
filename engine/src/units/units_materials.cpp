// Densities (kilograms per cubic metre) and dynamic viscosities (pascal
// seconds) of common materials: handbook values near room temperature
// unless the name says otherwise. Materials vary; these are typical values.
#include "units_data.h"

namespace qx {
namespace {

// Kilograms per cubic metre per unit. A name may carry its conditions in square brackets. Where a
// material has several entries, its bare alias sits on one of them only, so "air" finds the STP
// entry and "water" the 4 degree one, and the others need their full names. An index built from
// this list keeps the first unit for a repeated key, so reordering entries can change which one a
// shared spelling finds.
constexpr UnitEntry kDensityMaterial[] = {
    unit(1400, "Acrylic"),
    unit(1.293, "Air [STP]", "air"),
    unit(1.204, "Air [20\xB0""C/101 kPa]"),
    unit(2700, "Aluminum", "aluminium"),
    unit(8500, "Brass"),
    unit(1900, "Brick"),
    unit(8800, "Bronze"),
    unit(1.977, "Carbon dioxide [STP]", "CO2"),
    unit(240, "Cork"),
    unit(2400, "Concrete"),
    unit(8960, "Copper"),
    unit(3510, "Diamond"),
    unit(832, "Diesel fuel", "diesel"),
    unit(789, "Ethanol", "alcohol, ethyl alcohol"),
    unit(737, "Gasoline", "petrol"),
    unit(2500, "Glass"),
    unit(1261, "Glycerol", "glycerin, glycerine"),
    unit(19300, "Gold"),
    unit(2700, "Granite"),
    unit(0.1786, "Helium [STP]", "helium"),
    unit(1420, "Honey"),
    unit(0.08988, "Hydrogen [STP]", "hydrogen"),
    unit(916.7, "Ice [0\xB0""C]", "ice"),
    unit(7874, "Iron"),
    unit(11340, "Lead"),
    unit(1738, "Magnesium"),
    unit(2700, "Marble"),
    unit(13534, "Mercury", "Hg"),
    unit(792, "Methanol", "methyl alcohol"),
    unit(1030, "Milk"),
    unit(8908, "Nickel"),
    unit(1.2506, "Nitrogen [STP]", "nitrogen"),
    unit(750, "Oak", "wood [oak]"),
    unit(915, "Olive oil"),
    unit(22590, "Osmium"),
    unit(1.429, "Oxygen [STP]", "oxygen"),
    unit(500, "Pine", "wood [pine]"),
    unit(21450, "Platinum"),
    unit(940, "Polyethylene [HD]", "HDPE"),
    unit(1050, "Polystyrene"),
    unit(1380, "PVC", "polyvinyl chloride"),
    unit(920, "Rubber [natural]", "rubber"),
    unit(1600, "Sand [dry]", "sand"),
    unit(1025, "Sea water", "seawater"),
    unit(10490, "Silver"),
    unit(7850, "Steel", "carbon steel"),
    unit(8000, "Steel [stainless]", "stainless steel"),
    unit(7265, "Tin"),
    unit(4506, "Titanium"),
    unit(19250, "Tungsten"),
    unit(19050, "Uranium"),
    unit(999.97, "Water [4\xB0""C]", "water"),
    unit(998.2, "Water [20\xB0""C]"),
    unit(7140, "Zinc"),
};

// Pascal seconds per unit. Water at 20 degrees is 1.0016e-3, about one millipascal second, while
// the gases sit near 1e-5. The bare "water" alias here is on the 20 degree entry and "air" on the
// 0 degree one, unlike the density list, so the same typed word names different conditions in each
// list.
constexpr UnitEntry kViscosityMaterial[] = {
    unit(1.708e-05, "Air [0\xB0""C/101 kPa]", "air"),
    unit(1.81e-05, "Air [20\xB0""C/101 kPa]"),
    unit(3.06e-4, "Acetone [25\xB0""C]", "acetone"),
    unit(6.04e-4, "Benzene [25\xB0""C]", "benzene"),
    unit(3.5e-3, "Blood [37\xB0""C]", "blood"),
    unit(0.985, "Castor oil [20\xB0""C]", "castor oil"),
    unit(1.2e-3, "Ethanol [20\xB0""C]", "ethanol, alcohol"),
    unit(1.412, "Glycerol [20\xB0""C]", "glycerol, glycerin, glycerine"),
    unit(8.9e-6, "Hydrogen [20\xB0""C]", "hydrogen"),
    unit(1.55e-3, "Mercury [20\xB0""C]", "mercury"),
    unit(5.44e-4, "Methanol [25\xB0""C]", "methanol"),
    unit(0.29, "Motor oil SAE 30 [20\xB0""C]", "SAE 30"),
    unit(0.081, "Olive oil [20\xB0""C]", "olive oil"),
    unit(1.48e-5, "Carbon dioxide [20\xB0""C]", "CO2"),
    unit(1.76e-5, "Nitrogen [20\xB0""C]", "nitrogen"),
    unit(2.04e-5, "Oxygen [20\xB0""C]", "oxygen"),
    unit(1.96e-5, "Helium [20\xB0""C]", "helium"),
    unit(1.792e-3, "Water [0\xB0""C]"),
    unit(1.0016e-3, "Water [20\xB0""C]", "water"),
    unit(8.90e-4, "Water [25\xB0""C]"),
    unit(6.53e-4, "Water [40\xB0""C]"),
    unit(2.82e-4, "Water [100\xB0""C]"),
};

}  // namespace

// Each span views its static array directly, so entries keep the order the index builds from and
// the prefix step walks.
std::span<const UnitEntry> densityMaterialUnits() { return kDensityMaterial; }
std::span<const UnitEntry> viscosityMaterialUnits() { return kViscosityMaterial; }

}  // namespace qx
