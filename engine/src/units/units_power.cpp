// Power, in watts per unit.
#include "units_constants.h"
#include "units_data.h"

namespace qx {
namespace {

using namespace units;

// Watts in one mechanical horsepower: 550 foot pound-force each second.
constexpr double kMechanicalHorsepower = 550 * kFootPoundForce;
// Watts in one metric horsepower: 75 kilogram-force metres each second. One kilogram-force metre
// per second is kGravity watts, as the entry of that name below shows.
constexpr double kMetricHorsepower = 75 * kGravity;

// Watts per unit. The bare "hp" and "horsepower" are aliases of the mechanical entry, so the other
// horsepowers need their bracketed qualifier. The thermochemical Btu is built from kCalorieTh
// times the grams in a pound, over 1.8 for the Fahrenheit degree. The ton of refrigeration is
// 12000 Btu per hour, and kWh/a spreads 1000 W over the hours of a 365-day year.
constexpr UnitEntry kPower[] = {
    unit(1, "watt", "W, watts, Joule/sec, joule/second, J/s, volt ampere, VA"),
    unit(1e3, "kilowatt", "kW"),
    unit(1e6, "megawatt", "MW"),
    unit(1e9, "gigawatt", "GW"),
    unit(1e12, "terawatt", "TW"),
    unit(1e-3, "milliwatt"),
    unit(1e-6, "microwatt", "\xB5W, uW"),
    unit(kMechanicalHorsepower, "horsepower [mechanical]", "hp, horsepower, bhp, horsepower [imperial]"),
    unit(kMetricHorsepower, "horsepower [metric]", "PS, CV, cheval vapeur, pferdestaerke, metric horsepower"),
    unit(746, "horsepower [electric]", "hp [electric], electric horsepower"),
    unit(9809.5, "horsepower [boiler]", "hp [boiler], boiler horsepower"),
    unit(1e15, "petawatt"),
    unit(1e-9, "nanowatt", "nW"),
    unit(1e-12, "picowatt"),
    unit(100 * kGravity, "poncelet"),
    unit(746.043, "horsepower [water]"),
    unit(kCalorieTh * kPound * 1000 / 1.8 / kHour, "Btu [thermochemical]/hour", "Btu [th]/h"),
    unit(kCalorieTh, "calorie [thermochemical]/second", "cal [th]/s"),
    unit(kBtuIt / kHour, "Btu/hour", "Btu/h, BTU/hr, Btuh, Btu per hour"),
    unit(kBtuIt / kMinute, "Btu/minute", "Btu/min"),
    unit(kBtuIt, "Btu/second", "Btu/s"),
    unit(kCalorieIt, "calorie/second", "cal/s"),
    unit(kCalorieIt * 1000 / kHour, "kilocalorie/hour", "kcal/h"),
    unit(kCalorieIt * 1000 / kMinute, "kilocalorie/minute", "kcal/min"),
    unit(1e-7, "erg/second", "erg/s"),
    unit(kFootPoundForce, "foot pound-force/second", "ft lbf/s"),
    unit(kFootPoundForce / kMinute, "foot pound-force/minute", "ft lbf/min"),
    unit(kFootPoundForce / kHour, "foot pound-force/hour", "ft lbf/h"),
    unit(12000 * kBtuIt / kHour, "ton of refrigeration", "TR, refrigeration ton"),
    unit(kGravity, "kilogram-force metre/second", "kgf m/s"),
    unit(kAtmosphere / 1000, "litre atmosphere/second", "L atm/s"),
    unit(1e3 * kHour / (365 * kDay), "kilowatt hour/year [365 days]", "kWh/a"),
};

}  // namespace

std::span<const UnitEntry> powerUnits() { return kPower; }

}  // namespace qx
