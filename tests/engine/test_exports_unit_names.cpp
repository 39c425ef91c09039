// The unit names a user types, through the evaluation export: plurals with
// and without a qualifier, common spellings and the natural names of
// constants, each against the defined size of the unit it names (NIST
// SP 811, CODATA 2018).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eval_harness.h"

namespace {

struct NameCase {
    const char* label;
    const char* formula;
    double expected;
    const char* error = nullptr;  // the table's error instead of a value
};

std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.formula; }

class UnitName : public testing::TestWithParam<NameCase> {
protected:
    void SetUp() override { qxtest::listenForErrors(); }
};

TEST_P(UnitName, finds_the_unit_it_names) {
    const NameCase& c = GetParam();
    qxtest::errorsSeen().clear();
    const double value = QX_BIND(DLL_FC_EquationProcess)(c.formula, 1);
    if (c.error != nullptr) {
        ASSERT_FALSE(qxtest::errorsSeen().empty()) << c.formula << " gave " << value;
        EXPECT_EQ(qxtest::errorsSeen().front().text, c.error);
        return;
    }
    ASSERT_TRUE(qxtest::errorsSeen().empty()) << c.formula << ": " << qxtest::errorsSeen().front().text;
    EXPECT_NEAR(value, c.expected, 1e-12 * std::fabs(c.expected)) << c.formula;
}

std::string label(const testing::TestParamInfo<NameCase>& info) { return info.param.label; }

// A plural with a qualifier once found the bare unit its name starts with
// ("ounces [troy]" the avoirdupois ounce), silently.
INSTANTIATE_TEST_SUITE_P(QualifiedPlurals, UnitName, testing::Values(
    NameCase{"troy_ounces", "Weight(1, ounces [troy], g)", 31.1034768},
    NameCase{"apothecaries_ounces", "Weight(1, ounces [apothecaries'], g)", 31.1034768},
    NameCase{"troy_pounds", "Weight(1, pounds [troy], g)", 373.2417216},
    NameCase{"short_tons", "Weight(1, tons [short], kg)", 907.18474},
    NameCase{"long_tons", "Weight(1, tons [long], kg)", 1016.0469088},
    NameCase{"scandinavian_mils", "Length(1, mils [Scandinavian], m)", 10000},
    NameCase{"nautical_leagues", "Length(1, leagues [nautical], m)", 5556},
    NameCase{"warsaw_pact_mils", "Angle(1, mils [Warsaw Pact], degree)", 0.06},
    NameCase{"survey_acres", "Area(1, acres [survey], m\xB2)", 4046.872609874252},
    NameCase{"plural_then_qualifier_other_case", "Weight(1, OUNCES [Troy], g)", 31.1034768},
    NameCase{"unknown_qualifier_is_no_bare_unit", "Weight(1, ounces [metric], g)", 0, "#C/W (weight conversion)"},
    NameCase{"unknown_qualifier_without_plural", "Length(1, mil [nowhere], m)", 0, "#C/L (length conversion)"},
    NameCase{"prefix_with_another_qualifier", "Weight(1, pound [troy]s, g)", 373.2417216}),
    label);

// Common spellings that once gave the table's error.
INSTANTIATE_TEST_SUITE_P(CommonSpellings, UnitName, testing::Values(
    NameCase{"nanometers", "Length(1, nanometers, m)", 1e-9},
    NameCase{"nanometres", "Length(1, nanometres, m)", 1e-9},
    NameCase{"micrometers", "Length(1, micrometers, m)", 1e-6},
    NameCase{"microns", "Length(1, microns, m)", 1e-6},
    NameCase{"decimeters", "Length(1, decimeters, m)", 0.1},
    NameCase{"points", "Length(72, points, inch)", 1},
    NameCase{"picas", "Length(6, picas, inch)", 1},
    NameCase{"square_kilometers", "Area(1, square kilometers, m\xB2)", 1e6},
    NameCase{"square_centimeters", "Area(1, square centimeters, m\xB2)", 1e-4},
    NameCase{"cups", "Volume(2, cups, mL)", 473.176473},
    NameCase{"tablespoons", "Volume(1, tablespoons, mL)", 14.78676478125},
    NameCase{"teaspoons", "Volume(1, teaspoons, mL)", 4.92892159375},
    NameCase{"fluid_ounces", "Volume(1, fluid ounces, mL)", 29.5735295625},
    NameCase{"pints", "Volume(1, pints, mL)", 473.176473},
    NameCase{"quarts", "Volume(1, quarts, mL)", 946.352946},
    NameCase{"barrel", "Volume(1, barrel, L)", 158.987294928},
    NameCase{"barrels", "Volume(2, barrels, L)", 317.974589856},
    NameCase{"uk_gallon", "Volume(1, UK gallon, L)", 4.54609},
    NameCase{"troy_ounces_in_front", "Weight(1, troy ounces, g)", 31.1034768},
    NameCase{"stones", "Weight(1, stones, kg)", 6.35029318},
    NameCase{"hundredweight", "Weight(1, hundredweight, kg)", 45.359237},
    NameCase{"therms", "Energy(1, therms, J)", 105480400},
    NameCase{"calories", "Energy(1, calories, J)", 4.1868},
    NameCase{"calorie_stays_the_small_one", "Energy(1, Calorie, J)", 4.1868},
    NameCase{"food_calorie", "Energy(1, food calorie, J)", 4186.8},
    NameCase{"thermochemical_calorie", "Energy(1, thermochemical calorie, J)", 4.184},
    NameCase{"foot_pounds", "Energy(1, foot pounds, J)", 1.3558179483314004},
    NameCase{"tons_of_refrigeration", "Power(1, tons of refrigeration, W)", 3516.8528420666667},
    NameCase{"metric_horsepower", "Power(1, metric horsepower, W)", 735.49875},
    NameCase{"electric_horsepower", "Power(1, electric horsepower, W)", 746},
    NameCase{"boiler_horsepower", "Power(1, boiler horsepower, W)", 9809.5},
    NameCase{"btu_per_hour", "Power(1, Btu per hour, W)", 0.2930710701722222},
    NameCase{"millimeters_of_mercury", "Pressure(1, millimeters of mercury, Pa)", 133.322387415},
    NameCase{"atmospheres", "Pressure(2, atmospheres, Pa)", 202650},
    NameCase{"technical_atmosphere", "Pressure(1, technical atmosphere, Pa)", 98066.5},
    NameCase{"meters_per_second", "Speed(1, meters per second, km/h)", 3.6},
    NameCase{"metres_per_second", "Speed(1, metres per second, km/h)", 3.6},
    NameCase{"gradian", "Angle(1, gradian, degree)", 0.9},
    NameCase{"gradians", "Angle(100, gradians, degree)", 90},
    NameCase{"revolutions", "Angle(1, revolutions, degree)", 360},
    NameCase{"turns", "Angle(2, turns, degree)", 720},
    NameCase{"milliamps", "Current(1, milliamps, A)", 0.001},
    NameCase{"microamps", "Current(1, microamps, A)", 1e-6},
    NameCase{"gallons_per_minute", "FlowVolume(1, gallons per minute, L/min)", 3.785411784},
    NameCase{"litres_per_minute", "FlowVolume(1, litres per minute, L/s)", 1.0 / 60},
    NameCase{"foot_candle", "Illuminance(1, foot candle, lux)", 10.763910416709722}),
    label);

// A constant by its natural name, with or without its unit in brackets.
INSTANTIATE_TEST_SUITE_P(Constants, UnitName, testing::Values(
    NameCase{"big_g", "Constant(G)", 6.67430e-11},
    NameCase{"planck_constant", "Constant(Planck constant)", 6.62607015e-34},
    NameCase{"planck_constant_with_unit", "Constant(Planck constant (J s))", 6.62607015e-34},
    NameCase{"boltzmann_constant", "Constant(Boltzmann constant)", 1.380649e-23},
    NameCase{"electron_mass", "Constant(electron mass)", 9.1093837015e-31},
    NameCase{"avogadro_constant", "Constant(Avogadro constant)", 6.02214076e23},
    NameCase{"bohr_magneton", "Constant(Bohr magneton)", 9.2740100783e-24},
    NameCase{"standard_gravity", "Constant(standard gravity)", 9.80665},
    NameCase{"newtonian_constant_of_gravitation", "Constant(Newtonian constant of gravitation)", 6.67430e-11},
    // Found without the conditions in square brackets, as the only entries
    // of these names, and by their common names.
    NameCase{"loschmidt_constant", "Constant(Loschmidt constant)", 2.686780111e25},
    NameCase{"molar_volume_of_ideal_gas", "Constant(molar volume of ideal gas)", 22.41396954e-3},
    NameCase{"wien_displacement_constant", "Constant(Wien displacement constant)", 2.897771955e-3},
    NameCase{"vacuum_permittivity", "Constant(vacuum permittivity)", 8.8541878128e-12}),
    label);

// One spelling, one unit: the bare "cwt" and "hundredweight" both name the
// short hundredweight of 100 lb (as GNU units reads them); the long one of
// 112 lb is named as such.
INSTANTIATE_TEST_SUITE_P(Hundredweights, UnitName, testing::Values(
    NameCase{"cwt_is_the_short_one", "Weight(1, cwt, lb)", 100},
    NameCase{"hundredweight_is_the_short_one", "Weight(1, hundredweight, lb)", 100},
    NameCase{"cwt_and_hundredweight_agree", "Weight(1, cwt, hundredweight)", 1},
    NameCase{"long_hundredweight", "Weight(1, long hundredweight, lb)", 112},
    NameCase{"long_hundredweight_in_kg", "Weight(1, long hundredweight, kg)", 50.80234544},
    NameCase{"cwt_uk_is_the_long_one", "Weight(1, cwt [UK], lb)", 112},
    NameCase{"cwt_us_is_the_short_one", "Weight(1, cwt [US], lb)", 100}),
    label);

// The Btu of the US therm: 1054.804 J (NIST SP 811, B.9).
INSTANTIATE_TEST_SUITE_P(Btus, UnitName, testing::Values(
    NameCase{"btu_59_f", "Energy(1, Btu [59\xB0""F], J)", 1054.804},
    NameCase{"us_therm_is_1e5_btu_59_f", "Energy(1, therm [US], Btu [59\xB0""F])", 1e5}),
    label);

// The EC therm had the factor of 1e5 Btu [IT], and "therm" was the EC one.
INSTANTIATE_TEST_SUITE_P(Therms, UnitName, testing::Values(
    NameCase{"ec_therm", "Energy(1, therm [EC], J)", 105506000},
    NameCase{"us_therm", "Energy(1, therm [US], J)", 105480400},
    NameCase{"bare_therm_is_the_us_one", "Energy(1, therm, J)", 105480400},
    NameCase{"ec_to_us", "Energy(1, therm [EC], therm [US])", 105506000.0 / 105480400.0}),
    label);

// The decatherm is ten therms; it was the IT million Btu, 10.0024 therms.
INSTANTIATE_TEST_SUITE_P(Decatherms, UnitName, testing::Values(
    NameCase{"decatherm_is_ten_therms", "Energy(1, decatherm, therm)", 10},
    NameCase{"dth_in_joules", "Energy(1, Dth, J)", 1054804000},
    NameCase{"mmbtu_stays_a_million_it_btu", "Energy(1, MMBtu, Btu [Int.])", 1e6}),
    label);

// Seven gigacalories [IT], 0.7 of the tonne of oil equivalent; the table had
// 29.307076 GJ for 29.3076.
INSTANTIATE_TEST_SUITE_P(CoalEquivalent, UnitName, testing::Values(
    NameCase{"tce_in_gigajoules", "Energy(1, tce, GJ)", 29.3076},
    NameCase{"tce_is_seven_tenths_of_a_toe", "Energy(1, tonne of coal equivalent, toe)", 0.7}),
    label);

}  // namespace
