// Energy, in joules per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// NIST SP 811: the US therm is exactly 105,480,400 J.
constexpr double kThermUs = 1.054804e8;

constexpr UnitEntry kEnergy[] = {
    unit(1, "Joule", "j, joules, newton metre [energy], watt second, Ws"),
    unit(1e3, "kilojoule", "kJ"),
    unit(1e6, "megajoule", "MJ"),
    unit(1e9, "gigajoule", "GJ"),
    unit(1e12, "terajoule", "TJ"),
    unit(1e15, "petajoule", "PJ"),
    unit(1e18, "exajoule", "EJ"),
    unit(1e-6, "microjoule", "\xB5J, uJ"),
    unit(1e-9, "nanojoule", "nJ"),
    unit(1e-3, "millijoule"),
    unit(1e-7, "erg"),
    unit(kCalorieIt, "calorie [IT]", "cal, calorie, cal [IT]"),
    unit(kCalorieTh, "calorie [thermochemical]", "cal [th], thermochemical calorie"),
    unit(1000 * kCalorieIt, "kilocalorie [IT]", "kcal, kilocalorie, Calorie [food], food calorie, dietary calorie"),
    unit(1000 * kCalorieTh, "kilocalorie [thermochemical]", "kcal [th]"),
    unit(4.1855, "calorie [15\xB0""C]", "cal [15]"),
    unit(kBtuIt, "Btu [Int.]", "Btu [Int], Btu, BTU, Btu [IT], British thermal unit"),
    unit(kCalorieTh * kPound * 1000 / 1.8, "Btu [thermochemical]", "Btu [th]"),
    // The Btu of the US therm, defined as 1.054804e8 J (NIST SP 811).
    unit(1054.804, "Btu [59\xB0""F]"),
    // NIST SP 811: the EC therm is exactly 105,506,000 J, the US therm
    // 105,480,400 J, and "therm" alone is the US one.
    unit(1.05506e8, "therm [EC]"),
    unit(kThermUs, "therm [US]", "therm"),
    // The decatherm of the US gas trade is ten of those therms, not the
    // million IT Btu it is often rounded to (GNU units: 10 therm).
    unit(10 * kThermUs, "decatherm", "Dth"),
    unit(1e6 * kBtuIt, "million Btu", "MMBtu"),
    unit(4.184e3, "gram of TNT", "gTNT"),
    unit(1e15 * kBtuIt, "quad"),
    unit(4.1855e6, "thermie", "th"),
    unit(5.8e6 * 1054.804, "barrel of oil equivalent", "BOE"),
    unit(1000 * kBtuIt, "cubic foot of natural gas"),
    unit(1e18 * kBtuIt, "Q unit", "Q"),
    unit(kElectronvolt, "electronvolt", "eV, electron volt"),
    unit(1e3 * kElectronvolt, "kiloelectronvolt", "keV"),
    unit(1e6 * kElectronvolt, "megaelectronvolt", "MeV"),
    unit(1e9 * kElectronvolt, "gigaelectronvolt", "GeV"),
    unit(1e12 * kElectronvolt, "teraelectronvolt", "TeV"),
    unit(kHour, "watt hour", "Wh, watt-hour"),
    unit(1e3 * kHour, "kilowatt hour", "kWh, kilowatt-hour, unit [electricity]"),
    unit(1e6 * kHour, "megawatt hour", "MWh"),
    unit(1e9 * kHour, "gigawatt hour", "GWh"),
    unit(kFootPoundForce, "foot pound-force", "ft lbf, ft\xB7lbf, foot-pound, foot pound, ft-lb"),
    unit(kInch * kPoundForce, "inch pound-force", "in lbf, inch-pound"),
    unit(kFoot * kPound * kFoot, "foot poundal", "ft pdl"),
    unit(kGravity, "kilogram-force metre [energy]", "kgf m [energy], kilopond metre"),
    unit(1980000 * kFootPoundForce, "horsepower hour", "hp h, hph"),
    unit(735.49875 * kHour, "horsepower hour [metric]", "PS h"),
    unit(kAtmosphere / 1000, "litre atmosphere", "L atm, l atm"),
    unit(kAtmosphere * kCubicFoot, "cubic foot atmosphere", "cu ft atm"),
    unit(4.3597447222071e-18, "hartree", "Eh, Hartree energy"),
    unit(2.1798723611035e-18, "rydberg", "Ry"),
    unit(4.184e9, "ton of TNT", "tTNT, tonne of TNT"),
    unit(4.184e12, "kiloton of TNT", "ktTNT"),
    unit(4.184e15, "megaton of TNT", "MtTNT"),
    unit(4.1868e10, "tonne of oil equivalent", "toe"),
    // Seven gigacalories [IT], 29.3076 GJ (UN International Recommendations
    // for Energy Statistics, 2018): 0.7 of the tonne of oil equivalent.
    unit(7e9 * kCalorieIt, "tonne of coal equivalent", "tce"),
    unit(1e44, "foe", "bethe"),
};

}  // namespace

std::span<const UnitEntry> energyUnits() { return kEnergy; }

}  // namespace qx
