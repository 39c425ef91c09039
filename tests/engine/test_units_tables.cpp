// The conversion tables: factors against their definitions, the temperature
// scales at their fixed points, the one-name tables, the error texts, and
// the shape of the data itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "conversion_table.h"
#include "engine.h"
#include "text_util.h"
#include "units_test_services.h"

#include "printed_cases.h"

namespace {

using qx::ArgumentTexts;

// CallResult collects the value a handler returned together with the error text and severity its
// services recorded.
struct CallResult {
    double value = 0;
    std::string error;
    int severity = 0;
};

// call looks a table up by name and runs its handler with a fresh UnitTestServices, so no error
// from one call carries into the next. An unknown table name records a failure and returns the
// defaults: value 0, empty error and severity 0.
CallResult call(const char* tableName, const ArgumentTexts& arguments) {
    const qx::ConversionTable* table = qx::findConversionTable(tableName);
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions that return void.
    EXPECT_NE(table, nullptr) << tableName;
    if (table == nullptr) return {};
    qxtest::UnitTestServices services;
    CallResult r;
    r.value = table->handler(services, arguments);
    // The error and severity are read only after the handler has returned, since it records them
    // as it runs.
    r.error = services.error();
    r.severity = services.severity();
    return r;
}

// ---------------------------------------------------------------------------
// Reference values come from the unit definitions (1959 yard and pound,
// standard gravity, IT calorie and Btu, SI 2019 exact constants), worked out
// by hand, not from the tables.

struct ConversionCase {
    // label names the case. table is looked up by name. arguments are passed as texts, as a
    // formula would give them.
    const char* label;
    const char* table;
    ArgumentTexts arguments;
    double expected;
    // The default relative tolerance is 1e-12. The angle cases loosen it to 1e-13 times... rather,
    // to 1e-13 relative, because their factors carry 15 digits.
    double relativeTolerance = 1e-12;
};

// Only the label is printed, so gtest's failure output stays short.
void PrintTo(const ConversionCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, matches_the_reference_value) {
    const ConversionCase& c = GetParam();
    const CallResult r = call(c.table, c.arguments);
    EXPECT_EQ(r.error, "");
    // For a zero reference, a relative tolerance would demand an exact match, so an absolute 1e-12
    // is used instead. For example, an expected value of 360 with a relative tolerance of 1e-13
    // allows 3.6e-11.
    const double tolerance = c.expected == 0 ? 1e-12 : std::fabs(c.expected) * c.relativeTolerance;
    EXPECT_NEAR(r.value, c.expected, tolerance);
}

// The label becomes the test name, so labels must be unique identifiers.
std::string caseName(const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.label; }

// Argument shapes vary by table. Three texts are value, from and to. With two, the value is left
// out and taken as one: "turn" into "grade" gives 400, and "feet" into "inch" gives 12. One-name
// tables take the entry, optionally preceded by a count: "2", "Al" gives 2 × 26.98154 = 53.96308,
// and "13" finds aluminium by its number.
INSTANTIATE_TEST_SUITE_P(
    Tables, Conversion,
    ::testing::Values(
        ConversionCase{"acceleration_gravity_in_feet", "Acceleration", {"1", "standard gravity", "ft/s\xB2"},
                       32.17404855643044},
        ConversionCase{"acceleration_gal", "Acceleration", {"1", "gal", "m/s\xB2"}, 0.01},
        // The factors are units per radian, given to 15 digits.
        ConversionCase{"angle_half_turn_is_pi", "Angle", {"180", "degree", "radian"}, 3.141592653589793, 1e-13},
        ConversionCase{"angle_circle_in_degrees", "Angle", {"1", "circle", "degree"}, 360, 1e-13},
        ConversionCase{"angle_right_angle", "Angle", {"1", "right angle", "degree"}, 90, 1e-13},
        ConversionCase{"angle_turn_alias", "Angle", {"turn", "grade"}, 400, 1e-13},
        // Fault fix: the mil is 1/6400 of a circle, not a second radian.
        ConversionCase{"angle_mil_is_6400_to_the_circle", "Angle", {"6400", "mil", "circle"}, 1, 1e-13},
        ConversionCase{"angle_arcsecond", "Angle", {"1", "radian", "arcsecond"}, 206264.80624709636, 1e-13},
        ConversionCase{"area_acre", "Area", {"1", "acre", "m\xB2"}, 4046.8564224},
        ConversionCase{"area_square_mile_in_acres", "Area", {"1", "square mile", "acre"}, 640},
        ConversionCase{"area_survey_acre", "Area", {"1", "acre [survey]", "m\xB2"}, 4046.872609874252},
        ConversionCase{"area_hectare_in_acres", "Area", {"1", "hectare", "acre"}, 2.471053814671653},
        ConversionCase{"atomic_mass_two_aluminum", "AtomicMass", {"2", "Al"}, 53.96308},
        ConversionCase{"atomic_mass_by_number", "AtomicMass", {"13"}, 26.98154},
        ConversionCase{"atomic_mass_by_name", "AtomicMass", {"Carbon"}, 12.011},
        ConversionCase{"atomic_mass_british_spelling", "AtomicMass", {"caesium"}, 132.90545196},
        ConversionCase{"atomic_mass_actinium", "AtomicMass", {"Ac"}, 227.0278},
        ConversionCase{"capacitance_micro_to_pico", "Capacitance", {"1", "microfarad", "pF"}, 1e6},
        ConversionCase{"capacitance_statfarad", "Capacitance", {"1", "statfarad", "farad"}, 1.1126500560536185e-12},
        ConversionCase{"constant_speed_of_light", "Constant", {"speed of light in vacuum (m/s)"}, 299792458},
        ConversionCase{"constant_magnetic", "Constant", {"magn. constant (N/A\xB2)"}, 1.2566370614e-06},
        ConversionCase{"constant_curie", "Constant", {"Curie (atomic disintegrations/s)"}, 3.7e10},
        ConversionCase{"constant_oersted_alias", "Constant", {"oersted (Oe)"}, 79.57747154594767},
        ConversionCase{"constant_twice_planck", "Constant", {"2", "Planck constant (J s)"}, 1.32521403e-33},
        ConversionCase{"constant_gas_constant", "Constant", {"R"}, 8.314462618, 1e-9},
        ConversionCase{"current_abampere", "Current", {"1", "abampere", "ampere"}, 10},
        ConversionCase{"current_milliampere", "Current", {"1", "A", "mA"}, 1000},
        ConversionCase{"density_gram_per_cc", "Density", {"1", "g/cm\xB3", "kg/m\xB3"}, 1000},
        ConversionCase{"density_pound_per_cubic_foot", "Density", {"1", "lb/ft\xB3", "kg/m\xB3"}, 16.018463373960138},
        ConversionCase{"density_pound_per_gallon", "Density", {"1", "pound/gallon [US]", "kilogram/cubic metre"},
                       119.82642731689664},
        ConversionCase{"density_material_acrylic", "DensityMaterial", {"Acrylic"}, 1400},
        ConversionCase{"density_material_air", "DensityMaterial", {"Air [STP]"}, 1.293},
        ConversionCase{"energy_btu", "Energy", {"1", "Btu [Int.]", "j"}, 1055.05585262},
        ConversionCase{"energy_kilowatt_hour", "Energy", {"1", "kWh", "MJ"}, 3.6},
        ConversionCase{"energy_thermochemical_btu", "Energy", {"1", "Btu [thermochemical]", "Joule"},
                       1054.350264488889},
        ConversionCase{"energy_electronvolt", "Energy", {"1", "eV", "Joule"}, 1.602176634e-19},
        ConversionCase{"flow_mass_per_hour", "FlowMass", {"3600", "kg/h", "kg/s"}, 1},
        ConversionCase{"flow_mass_pound", "FlowMass", {"1", "lb/s", "kg/s"}, 0.45359237},
        ConversionCase{"flow_mole_per_minute", "FlowMole", {"60", "mol/min", "mol/s"}, 1},
        ConversionCase{"flow_volume_cusec", "FlowVolume", {"1", "cusec", "L/s"}, 28.316846592},
        ConversionCase{"flow_volume_gallon_per_minute", "FlowVolume", {"1", "gal/min", "m\xB3/s"}, 6.30901964e-05},
        ConversionCase{"force_pound_force", "Force", {"1", "lbf", "N"}, 4.4482216152605},
        ConversionCase{"force_kilogram_force", "Force", {"1", "kgf", "newton"}, 9.80665},
        ConversionCase{"force_poundal", "Force", {"1", "poundal", "N"}, 0.138254954376},
        ConversionCase{"force_dyne", "Force", {"1", "dyne", "N"}, 1e-5},
        ConversionCase{"frequency_rpm", "Frequency", {"60", "rpm", "Hz"}, 1},
        ConversionCase{"frequency_radian_per_second", "Frequency", {"1", "rad/s", "Hz"}, 0.15915494309189535},
        ConversionCase{"illuminance_foot_candle", "Illuminance", {"1", "foot-candle", "lux"}, 10.763910416709722},
        ConversionCase{"illuminance_phot", "Illuminance", {"1", "phot", "lx"}, 1e4},
        ConversionCase{"length_three_miles", "Length", {"3", "mile", "metre"}, 4828.032},
        ConversionCase{"length_feet_in_inches", "Length", {"feet", "inch"}, 12},
        ConversionCase{"length_metre_in_feet", "Length", {"1", "metre", "foot"}, 3.280839895013123},
        ConversionCase{"length_nautical_mile", "Length", {"1", "nautical mile", "m"}, 1852},
        ConversionCase{"length_survey_foot", "Length", {"1", "foot [survey]", "m"}, 0.3048006096012192},
        ConversionCase{"length_light_year", "Length", {"1", "light year", "m"}, 9460730472580800},
        ConversionCase{"length_furlong", "Length", {"1", "furlong", "yard"}, 220},
        ConversionCase{"luminance_foot_lambert", "Luminance", {"1", "foot-lambert", "cd/m\xB2"}, 3.4262590996353905},
        ConversionCase{"luminance_stilb", "Luminance", {"1", "stilb", "nit"}, 1e4},
        ConversionCase{"prefix_kilo_in_milli", "MetricPrefix", {"1", "kilo", "milli"}, 1e6},
        ConversionCase{"prefix_micro_sign", "MetricPrefix", {"1", "\xB5", "nano"}, 1000},
        ConversionCase{"prefix_mega_short_form", "MetricPrefix", {"1", "Ma", "k"}, 1000},
        ConversionCase{"prefix_milli_short_form", "MetricPrefix", {"1", "m", "mo"}, 1000},
        ConversionCase{"power_horsepower", "Power", {"1", "hp", "W"}, 745.6998715822702},
        ConversionCase{"power_metric_horsepower", "Power", {"1", "PS", "W"}, 735.49875},
        ConversionCase{"power_btu_per_hour", "Power", {"1", "Btu/h", "W"}, 0.2930710701722222},
        ConversionCase{"power_ton_of_refrigeration", "Power", {"1", "ton of refrigeration", "kW"}, 3.5168528420666667},
        // Fault fix: the standard atmosphere is exactly 101325 Pa.
        ConversionCase{"pressure_standard_atmosphere", "Pressure", {"1", "atmosphere [standard]", "pascal"}, 101325},
        ConversionCase{"pressure_psi", "Pressure", {"1", "psi", "Pa"}, 6894.757293168361},
        ConversionCase{"pressure_bar_in_psi", "Pressure", {"1", "bar", "psi"}, 14.503773773020923},
        ConversionCase{"pressure_torr", "Pressure", {"760", "torr", "atm"}, 1},
        ConversionCase{"pressure_mmhg", "Pressure", {"1", "mmHg", "Pa"}, 133.322387415},
        ConversionCase{"radioactivity_curie", "Radioactivity", {"1", "Ci", "Bq"}, 3.7e10},
        ConversionCase{"radioactivity_millicurie", "Radioactivity", {"1", "mCi", "MBq"}, 37},
        ConversionCase{"speed_knot", "Speed", {"1", "knot", "m/s"}, 0.5144444444444445},
        ConversionCase{"speed_sixty_mph", "Speed", {"60", "mph", "km/h"}, 96.56064},
        ConversionCase{"velocity_shares_speed", "Velocity", {"1", "speed of light", "km/s"}, 299792.458},
        ConversionCase{"torque_pound_foot", "Torque", {"1", "lbf ft", "N m"}, 1.3558179483314004},
        ConversionCase{"torque_kilogram_force_metre", "Torque", {"1", "kgf m", "N m"}, 9.80665},
        ConversionCase{"viscosity_pascal_second", "Viscosity", {"1", "Pa s", "P"}, 10},
        ConversionCase{"viscosity_centipoise", "Viscosity", {"1", "cP", "mPa s"}, 1},
        ConversionCase{"viscosity_reyn", "Viscosity", {"1", "reyn", "Pa s"}, 6894.757293168361},
        ConversionCase{"viscosity_material_air", "ViscosityMaterial", {"air"}, 1.708e-05},
        ConversionCase{"volume_us_gallon", "Volume", {"1", "gallon [US]", "L"}, 3.785411784},
        ConversionCase{"volume_uk_gallon", "Volume", {"1", "gallon [UK]", "litre"}, 4.54609},
        ConversionCase{"volume_oil_barrel", "Volume", {"1", "barrel [oil]", "L"}, 158.987294928},
        ConversionCase{"volume_us_fluid_ounce", "Volume", {"1", "fluid ounce [US]", "mL"}, 29.5735295625},
        ConversionCase{"volume_acre_foot", "Volume", {"1", "acre-foot", "m\xB3"}, 1233.48183754752},
        ConversionCase{"weight_pound", "Weight", {"1", "pound", "kg"}, 0.45359237},
        ConversionCase{"weight_troy_ounce", "Weight", {"1", "ounce [troy]", "g"}, 31.1034768},
        ConversionCase{"weight_stone", "Weight", {"1", "stone", "lb"}, 14},
        ConversionCase{"weight_grain", "Weight", {"1", "grain", "mg"}, 64.79891},
        ConversionCase{"weight_slug", "Weight", {"1", "slug", "kg"}, 14.593902937206362}),
    caseName);

// ---------------------------------------------------------------------------
// Values at the ends of the doubles, where v*f or v*f/g formed in doubles
// overflowed or underflowed before the result did (from faults: 1e308 km in
// miles was an infinity, 1e-300 barn in barns 0). A unit converted to
// itself gives back the value exactly.

struct EndsCase {
    // The fields follow ConversionCase, except that the tolerance defaults to exact.
    const char* label;
    const char* table;
    ArgumentTexts arguments;
    double expected;
    double relativeTolerance = 0;  // 0: exactly
};

void PrintTo(const EndsCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ConversionAtTheEnds : public ::testing::TestWithParam<EndsCase> {};

// Each case either overflows or underflows if the value is multiplied by the from factor before
// being divided by the to factor. The expected results are still ordinary finite doubles.
TEST_P(ConversionAtTheEnds, is_finite_wherever_the_result_is) {
    const EndsCase& c = GetParam();
    const CallResult r = call(c.table, c.arguments);
    EXPECT_EQ(r.error, "");
    // A zero tolerance selects EXPECT_EQ, so same-unit cases must return the input bit for bit.
    if (c.relativeTolerance == 0)
        EXPECT_EQ(r.value, c.expected);
    else
        EXPECT_NEAR(r.value, c.expected, c.relativeTolerance * std::fabs(c.expected));
}

// For 1e308 km in miles, 1e308 × 1000 exceeds the largest double, about 1.8e308, yet 1e308 /
// 1.609344 ≈ 6.2137e307 is finite. For 2.5e-300 angstrom in fermi, the product 2.5e-300 × 1e-10
// falls below the smallest normal double, about 2.2e-308, while the ratio of factors, 1e5, gives
// 2.5e-295. "square miles" reaches the same unit as "square mile" through the spelling rewrite.
INSTANTIATE_TEST_SUITE_P(
    Ends, ConversionAtTheEnds,
    ::testing::Values(
        EndsCase{"product_past_the_largest_double", "Length", {"1e308", "km", "mile"}, 6.21371192237334e+307, 1e-15},
        EndsCase{"same_unit_near_the_largest_double", "Length", {"1e300", "light year", "light year"}, 1e300},
        EndsCase{"same_unit_by_another_spelling", "Area", {"-4.6e303", "square mile", "square miles"}, -4.6e303},
        EndsCase{"same_unit_near_the_smallest_double", "Area", {"1e-300", "barn", "barn"}, 1e-300},
        // -1.8e-315 is subnormal: the reference is 1e9 times the double the
        // text reads as.
        EndsCase{"subnormal_value_and_small_factors", "Capacitance", {"-1.8e-315", "nanofarad", "aF"},
                 -1.8000000002314247e-306, 1e-15},
        EndsCase{"product_below_the_normal_doubles", "Length", {"2.5e-300", "angstrom", "fermi"}, 2.5e-295, 1e-15},
        // Angle factors are units per radian, given to 15 digits.
        EndsCase{"angle_product_past_the_largest_double", "Angle", {"1e307", "arcsecond", "degree"},
                 2.777777777777778e+303, 1e-13},
        EndsCase{"same_scale_keeps_a_reading_near_zero", "Temperature", {"1e-5", "kelvin", "k"}, 1e-5},
        EndsCase{"same_scale_near_the_largest_double", "Temperature", {"1.6e308", "Reaumur", "Reaumur"}, 1.6e308}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------

struct TemperatureCase {
    // Temperature has no factor row to take a default value from, so every case passes value, from
    // and to.
    const char* label;
    ArgumentTexts arguments;
    double expected;
};

void PrintTo(const TemperatureCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class Temperature : public ::testing::TestWithParam<TemperatureCase> {};

// The tolerance is an absolute 1e-9, which suits values near zero such as the Rankine and Celsius
// fixed points.
TEST_P(Temperature, converts_between_scales) {
    const CallResult r = call("Temperature", GetParam().arguments);
    EXPECT_EQ(r.error, "");
    EXPECT_NEAR(r.value, GetParam().expected, 1e-9);
}

// The scale names match ignoring case, as "FAHRENHEIT" and "k" show. Worked values: 37 °C × 9/5 +
// 32 = 98.6 °F; 491.67 °R × 5/9 = 273.15 K, which is 0 °C; 80 Reaumur × 5/4 = 100 °C; and −40 is
// the one reading that Celsius and Fahrenheit share.
INSTANTIATE_TEST_SUITE_P(
    FixedPoints, Temperature,
    ::testing::Values(TemperatureCase{"boiling_c_to_f", {"100", "c", "f"}, 212},
                      TemperatureCase{"freezing_c_to_k", {"0", "c", "k"}, 273.15},
                      TemperatureCase{"rankine_freezing_to_c", {"491.67", "Rankine", "c"}, 0},
                      TemperatureCase{"minus_forty_is_minus_forty", {"-40", "c", "f"}, -40},
                      TemperatureCase{"reaumur_boiling", {"80", "Reaumur", "c"}, 100},
                      TemperatureCase{"kelvin_to_fahrenheit_upper_case", {"373.15", "kelvin", "FAHRENHEIT"}, 212},
                      TemperatureCase{"absolute_zero_rankine", {"0", "Rankine", "kelvin"}, 0},
                      TemperatureCase{"centigrade_alias", {"37", "centigrade", "Fahrenheit"}, 98.6},
                      TemperatureCase{"body_to_kelvin", {"98.6", "f", "k"}, 310.15}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------

struct ErrorCase {
    // error holds the exact text the table reports, which differs from table to table.
    const char* label;
    const char* table;
    ArgumentTexts arguments;
    const char* error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ConversionError : public ::testing::TestWithParam<ErrorCase> {};

// A failed lookup gives value 0 and severity 100, along with the table's own text.
TEST_P(ConversionError, reports_the_tables_own_text_with_value_zero) {
    const CallResult r = call(GetParam().table, GetParam().arguments);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_EQ(r.severity, 100);
}

// Some texts are shared: the three flow tables and Force and Frequency all report "(flow
// conversion)" or their own text, as listed. Each case makes the from unit unknown, except
// length_unknown_to, which makes the to unit unknown. The atomic number 104 is reported as an
// unknown element, just as an unknown symbol is.
INSTANTIATE_TEST_SUITE_P(
    UnknownUnits, ConversionError,
    ::testing::Values(
        ErrorCase{"length_unknown_to", "Length", {"1", "metre", "zfurlong"}, "#C/L (length conversion)"},
        ErrorCase{"length_unknown_from", "Length", {"parsnip", "metre"}, "#C/L (length conversion)"},
        ErrorCase{"acceleration", "Acceleration", {"1", "x", "g"}, "#C/A (accel. conversion)"},
        ErrorCase{"angle", "Angle", {"1", "x", "degree"}, "#C/A (Angle conversion)"},
        ErrorCase{"area", "Area", {"1", "x", "acre"}, "#C/A (area conversion)"},
        ErrorCase{"atomic_mass", "AtomicMass", {"Xx"}, "#E/U (atomic mass element unknown)"},
        ErrorCase{"atomic_mass_number_too_high", "AtomicMass", {"104"}, "#E/U (atomic mass element unknown)"},
        ErrorCase{"capacitance", "Capacitance", {"1", "x", "F"}, "#C/C (capacitance conversion)"},
        ErrorCase{"constant", "Constant", {"Xx"}, "#C/U (Constant unknown)"},
        ErrorCase{"current", "Current", {"1", "x", "A"}, "#C/C (current conversion)"},
        ErrorCase{"density", "Density", {"1", "x", "kg/m\xB3"}, "#C/D (density conversion)"},
        ErrorCase{"density_material", "DensityMaterial", {"Xx"}, "#M/D (density material)"},
        ErrorCase{"energy", "Energy", {"1", "x", "j"}, "#C/E (energy conversion)"},
        ErrorCase{"flow_mass", "FlowMass", {"1", "x", "kg/s"}, "#C/F (flow conversion)"},
        ErrorCase{"flow_mole", "FlowMole", {"1", "x", "mol/s"}, "#C/F (flow conversion)"},
        ErrorCase{"flow_volume", "FlowVolume", {"1", "x", "m\xB3/s"}, "#C/F (flow conversion)"},
        ErrorCase{"force", "Force", {"1", "x", "N"}, "#C/F (force conversion)"},
        ErrorCase{"frequency", "Frequency", {"1", "x", "Hz"}, "#C/F (frequency conversion)"},
        ErrorCase{"illuminance", "Illuminance", {"1", "x", "lux"}, "#C/I (illum. conversion)"},
        ErrorCase{"luminance", "Luminance", {"1", "x", "nit"}, "#C/L (lumin. conversion)"},
        ErrorCase{"metric_prefix", "MetricPrefix", {"1", "x", "kilo"}, "#M/P (Metric Prefix)"},
        ErrorCase{"power", "Power", {"1", "x", "W"}, "#C/P (power conversion)"},
        ErrorCase{"pressure", "Pressure", {"1", "x", "Pa"}, "#C/P (pressure conversion)"},
        ErrorCase{"radioactivity", "Radioactivity", {"1", "x", "Ci"}, "#C/Q (radioactivity conversion)"},
        ErrorCase{"speed", "Speed", {"1", "x", "knot"}, "#C/V (velocity conversion)"},
        ErrorCase{"temperature", "Temperature", {"1", "x", "c"}, "#C/T (temperature conversion)"},
        ErrorCase{"temperature_scales_are_not_prefixed", "Temperature", {"1", "Cel", "k"},
                  "#C/T (temperature conversion)"},
        ErrorCase{"torque", "Torque", {"1", "x", "N m"}, "#C/Q (torque conversion)"},
        ErrorCase{"velocity", "Velocity", {"1", "x", "knot"}, "#C/V (velocity conversion)"},
        ErrorCase{"viscosity", "Viscosity", {"1", "x", "P"}, "#C/V (viscosity conversion)"},
        ErrorCase{"viscosity_material", "ViscosityMaterial", {"Xx"}, "#M/V (viscosity material)"},
        ErrorCase{"volume", "Volume", {"1", "x", "L"}, "#C/V (volume conversion)"},
        ErrorCase{"weight", "Weight", {"1", "x", "kg"}, "#C/W (weight conversion)"}),
    [](const auto& info) { return std::string(info.param.label); });

// "parsnip" is not a length either, so getting the illegal-operation text rather than the length
// text shows the value was rejected before any unit lookup ran.
TEST(ConversionHandlers, an_error_in_the_value_stops_before_the_units_are_looked_at) {
    const CallResult r = call("Length", {"abc", "parsnip", "metre"});
    EXPECT_EQ(r.error, "#I/O (illegal operation)");
    EXPECT_EQ(r.value, 0);
}

// Each handler checks its own argument count. Length with one or four texts, Temperature without
// its mandatory value, and AtomicMass with nothing all give the table's error text.
TEST(ConversionHandlers, a_wrong_argument_count_that_reaches_a_handler_is_an_error_not_a_crash) {
    EXPECT_EQ(call("Length", {"metre"}).error, "#C/L (length conversion)");
    EXPECT_EQ(call("Length", {"1", "2", "metre", "foot"}).error, "#C/L (length conversion)");
    EXPECT_EQ(call("Temperature", {"c", "f"}).error, "#C/T (temperature conversion)");
    EXPECT_EQ(call("AtomicMass", {}).error, "#E/U (atomic mass element unknown)");
}

// ---------------------------------------------------------------------------

struct TableShape {
    // The fields mirror the ConversionTable fields that the catalogue test compares.
    const char* name;
    int minArgs;
    int maxArgs;
    const char* argTemplate;
    const char* description;
};

// The order is the one conversionTableNth walks, so inserting a table shifts every later index.
// The test compares the name, argument limits, argument template and description of each of the
// thirty tables.
TEST(ConversionCatalog, lists_the_thirty_tables_in_order_with_their_limits_and_texts) {
    const TableShape expected[] = {
        {"Acceleration", 2, 3, "(from, to)", "mtr/s\xB2"},
        {"Angle", 2, 3, "(from, to)", "mtr/s\xB2"},
        {"Area", 2, 3, "(from, to)", "mtr\xB2"},
        {"AtomicMass", 1, 2, "(Element)", "name, symbol or number of element"},
        {"Capacitance", 2, 3, "(from, to)", "amp second/volt (Farad)"},
        {"Constant", 1, 2, "(Constant name)", "name of constant"},
        {"Current", 2, 3, "(from, to)", "ampere"},
        {"Density", 2, 3, "(from, to)", "kg/mtr\xB3"},
        {"DensityMaterial", 1, 2, "(Material)", "kg/mtr\xB3"},
        {"Energy", 2, 3, "(from, to)", "newton mtr (Joule)"},
        {"FlowMass", 2, 3, "(from, to)", "kg/sec"},
        {"FlowMole", 2, 3, "(from, to)", "mole/sec"},
        {"FlowVolume", 2, 3, "(from, to)", "mtr\xB3/sec"},
        {"Force", 2, 3, "(from, to)", "kg mtr/sec\xB2 (Newton)"},
        {"Frequency", 2, 3, "(from, to)", "Hertz"},
        {"Illuminance", 2, 3, "(from, to)", "Lumen/mtr\xB2"},
        {"Length", 2, 3, "(from, to)", "metre"},
        {"Luminance", 2, 3, "(from, to)", "Candela/mtr\xB2"},
        {"MetricPrefix", 2, 3, "(from, to)", "Metric Prefix Units"},
        {"Power", 2, 3, "(from, to)", "Joule/sec (Watt)"},
        {"Pressure", 2, 3, "(from, to)", "newton mtr\xB2 (Pascal)"},
        {"Radioactivity", 2, 3, "(from, to)", "Curie"},
        {"Speed", 2, 3, "(from, to)", "speed = velocity"},
        {"Temperature", 3, 3, "(temp, from, to)", "temp is mandatory"},
        {"Torque", 2, 3, "(from, to)", "Newton mtr"},
        {"Velocity", 2, 3, "(from, to)", "mtr/sec"},
        {"Viscosity", 2, 3, "(from, to)", "gram/cm sec"},
        {"ViscosityMaterial", 1, 2, "(Material)", "N*s/mtr\xB2"},
        {"Volume", 2, 3, "(from, to)", "mtr\xB3"},
        {"Weight", 2, 3, "(from, to)", "kg"},
    };
    // ASSERT on a missing entry stops the test, because every check after it would read through a
    // null pointer.
    for (size_t i = 0; i < std::size(expected); ++i) {
        const qx::ConversionTable* t = qx::conversionTableNth(i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_STREQ(t->name, expected[i].name);
        EXPECT_STREQ(t->secondName, "");
        EXPECT_EQ(t->minArgs, expected[i].minArgs) << t->name;
        EXPECT_EQ(t->maxArgs, expected[i].maxArgs) << t->name;
        EXPECT_STREQ(t->argTemplate, expected[i].argTemplate) << t->name;
        EXPECT_STREQ(t->description, expected[i].description) << t->name;
        EXPECT_NE(t->handler, nullptr) << t->name;
        // An empty unit list would leave the handler nothing to find.
        EXPECT_GT(t->unitCount, 0u) << t->name;
    }
}

// Comparing pointers shows that both tables use one array, so any edit to the speed list changes
// Velocity too.
TEST(ConversionCatalog, speed_and_velocity_share_one_list) {
    EXPECT_EQ(qx::findConversionTable("Speed")->units, qx::findConversionTable("Velocity")->units);
}

// A name must match in full, with case ignored. A shortened name, a leading blank and the empty
// text all find nothing.
TEST(ConversionCatalog, finds_a_table_by_name_ignoring_case_only) {
    EXPECT_STREQ(qx::findConversionTable("length")->name, "Length");
    EXPECT_STREQ(qx::findConversionTable("DENSITYMATERIAL")->name, "DensityMaterial");
    EXPECT_EQ(qx::findConversionTable("Lengt"), nullptr);
    EXPECT_EQ(qx::findConversionTable(" Length"), nullptr);
    EXPECT_EQ(qx::findConversionTable(""), nullptr);
}

// A table is found by the run of name characters that starts a formula's
// name, so every table name must be such a run.
TEST(ConversionCatalog, every_table_name_is_made_of_name_characters) {
    // The declaration in the loop condition ends the walk when conversionTableNth returns null, so
    // the loop covers whatever tables are present, not a fixed thirty.
    for (size_t i = 0; const qx::ConversionTable* t = qx::conversionTableNth(i); ++i) {
        // A name must be non-empty; otherwise name[0] would test only the terminator.
        ASSERT_NE(*t->name, '\0') << i;
        EXPECT_TRUE(qx::isNameStart(t->name[0])) << t->name;
        for (const char* p = t->name; *p != '\0'; ++p) EXPECT_TRUE(qx::isNameChar(*p)) << t->name;
    }
}

// A list separator set to a name character still ends a table name.
TEST(ConversionCatalog, a_list_separator_that_is_a_name_character_ends_the_name) {
    // resetEngine runs both before and after the match, and the second reset comes before any
    // ASSERT. This way the changed separator cannot leak into later tests, even when an assertion
    // fails.
    qx::resetEngine();
    qx::engine().syntax.listSeparator = '_';
    // '_' is a name character, but as the list separator it ends the name. The match is therefore
    // Length, six characters long, instead of an unknown "Length_1".
    const qx::ConversionMatch m = qx::matchConversionAt("Length_1");
    qx::resetEngine();
    ASSERT_NE(m.table, nullptr);
    EXPECT_STREQ(m.table->name, "Length");
    // length counts the characters the match consumed, up to the end of the name.
    EXPECT_EQ(m.length, 6u);
}

struct MatchCase {
    const char* label;
    const char* text;
    const char* table;  // nullptr: none
    // length is checked only when table is set; cases that expect no match leave it 0.
    size_t length;
};

void PrintTo(const MatchCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class MatchAt : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchAt, finds_the_table_whose_name_ends_at_a_delimiter) {
    // Each case starts from the default syntax, so an earlier test that changed the list separator
    // cannot affect it.
    qx::resetEngine();
    const qx::ConversionMatch m = qx::matchConversionAt(GetParam().text);
    if (GetParam().table == nullptr) {
        EXPECT_EQ(m.table, nullptr);
        return;
    }
    ASSERT_NE(m.table, nullptr);
    EXPECT_STREQ(m.table->name, GetParam().table);
    EXPECT_EQ(m.length, GetParam().length);
}

// length counts leading blanks: "  weight" gives 2 + 6 = 8, and case is ignored. "Density" is
// followed by 'M', a name character, so only DensityMaterial (15) matches. A dot does not end a
// name, and FOREX exists only when rates are loaded.
INSTANTIATE_TEST_SUITE_P(
    Names, MatchAt,
    ::testing::Values(MatchCase{"bracket_follows", "Length(3, mile, metre)", "Length", 6},
                      MatchCase{"longer_name_wins_by_the_terminator", "DensityMaterial(Acrylic)", "DensityMaterial", 15},
                      MatchCase{"shorter_name", "Density(1, g/cc, kg/m\xB3)", "Density", 7},
                      MatchCase{"name_continues", "Lengthx(1)", nullptr, 0},
                      MatchCase{"blank_ends_the_name", "Length (1, m, ft)", "Length", 6},
                      MatchCase{"leading_blanks_are_counted", "  weight(1, kg, lb)", "Weight", 8},
                      MatchCase{"end_of_text", "Angle", "Angle", 5},
                      MatchCase{"operator_follows", "Area+1", "Area", 4},
                      MatchCase{"list_separator_follows", "Speed,1", "Speed", 5},
                      MatchCase{"dot_is_no_delimiter", "Speed.x", nullptr, 0},
                      MatchCase{"not_a_table", "sin(1)", nullptr, 0},
                      MatchCase{"rate_table_absent_without_rates", "FOREX(1, EUR, USD)", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// Pointing the currency folder at a path that does not exist leaves no rate table, so the count is
// exactly thirty. Index 30 and any index beyond it give null.
TEST(ConversionCatalog, table_count_is_thirty_without_rates_and_nothing_beyond) {
    qx::resetEngine();
    qx::engine().currencies.setFolder("/nonexistent-rate-folder");
    EXPECT_EQ(qx::conversionTableCount(), 30u);
    EXPECT_EQ(qx::conversionTableNth(30), nullptr);
    EXPECT_EQ(qx::conversionTableNth(1000), nullptr);
}

// ---------------------------------------------------------------------------
// The data: every row must be reachable, and no spelling may lead to two
// different units (lookups ignore case, so "MW" and "mW" could not both be
// given).

class TableData : public ::testing::TestWithParam<size_t> {};

// keysOf returns the name followed by each comma-separated alias, trimmed of blanks. A null alias
// list gives the name alone. For example, "metre" with "mtr, m" yields metre, mtr and m, and a
// trailing comma adds an empty key.
std::vector<std::string> keysOf(const qx::UnitEntry& u) {
    std::vector<std::string> keys{u.name};
    if (u.aliases == nullptr) return keys;
    std::string_view rest = u.aliases;
    while (true) {
        const size_t comma = rest.find(',');
        // On the last item comma is npos, and substr(0, npos) takes the whole remainder.
        keys.emplace_back(qx::trimBlanks(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return keys;
}

// The map records the first row that claimed each case-folded key. A key repeated within its own
// row is allowed; only a key shared by two different rows fails.
TEST_P(TableData, names_and_aliases_are_unique_ignoring_case) {
    const qx::ConversionTable* t = qx::conversionTableNth(GetParam());
    std::map<std::string, size_t> owner;
    for (size_t i = 0; i < t->unitCount; ++i) {
        for (const std::string& key : keysOf(t->units[i])) {
            std::string folded = key;
            // Keys are folded with the engine's foldCase rather than the C library, so the folding
            // matches what the lookup does.
            for (char& c : folded) c = qx::foldCase(c);
            EXPECT_FALSE(folded.empty()) << t->name << " row " << i << " has an empty alias";
            // emplace keeps the first owner, so the failure message names both the earlier and the
            // later unit.
            const auto [it, added] = owner.emplace(folded, i);
            if (!added && it->second != i)
                ADD_FAILURE() << t->name << ": \"" << key << "\" names both " << t->units[it->second].name
                              << " and " << t->units[i].name;
        }
    }
}

// As the lookup compares them (ignoring case and surrounding blanks), each
// name and alias leads to its own unit and to no other.
TEST_P(TableData, every_name_and_alias_finds_its_own_unit) {
    // findUnit runs the full lookup, including rewrites and prefixes, with '.' as the decimal
    // point. This catches a key whose rewrite or prefix would lead to another row.
    const qx::ConversionTable* t = qx::conversionTableNth(GetParam());
    for (size_t i = 0; i < t->unitCount; ++i) {
        for (const std::string& key : keysOf(t->units[i])) {
            const qx::UnitEntry* found = qx::findUnit(*t, key, '.');
            EXPECT_EQ(found, &t->units[i]) << t->name << ": \"" << key << "\" finds "
                                           << (found != nullptr ? found->name : "nothing") << ", not "
                                           << t->units[i].name;
        }
    }
}

// A name may not contain a comma, semicolon or double quote, and may not have blanks at either
// end. Aliases may contain commas, since commas separate them, but no semicolon or quote.
TEST_P(TableData, names_hold_no_separator_or_quote) {
    const qx::ConversionTable* t = qx::conversionTableNth(GetParam());
    for (size_t i = 0; i < t->unitCount; ++i) {
        const std::string_view name = t->units[i].name;
        EXPECT_FALSE(name.empty()) << t->name << " row " << i;
        EXPECT_EQ(name.find_first_of(",;\""), std::string_view::npos) << t->name << ": " << name;
        EXPECT_EQ(qx::trimBlanks(name).size(), name.size()) << t->name << ": " << name;
        if (t->units[i].aliases != nullptr) {
            EXPECT_EQ(std::string_view(t->units[i].aliases).find_first_of(";\""), std::string_view::npos)
                << t->name << ": " << name;
        }
    }
}

// A factor of 0 would read as a missing unit; one-name tables hold values,
// which may be negative (the electron g factor).
TEST_P(TableData, every_factor_is_finite_and_every_unit_size_positive) {
    // Every factor must be finite. The positive check applies only to conversion tables (minArgs
    // other than 1), because one-name tables store values rather than unit sizes.
    const qx::ConversionTable* t = qx::conversionTableNth(GetParam());
    for (size_t i = 0; i < t->unitCount; ++i) {
        EXPECT_TRUE(std::isfinite(t->units[i].factor)) << t->name << ": " << t->units[i].name;
        if (t->minArgs != 1) {
            EXPECT_GT(t->units[i].factor, 0) << t->name << ": " << t->units[i].name;
        }
    }
}

// Finding each row by its own name, and getting the row itself back, shows no earlier row or
// rewrite takes the name.
TEST_P(TableData, every_unit_is_found_by_its_name) {
    const qx::ConversionTable* t = qx::conversionTableNth(GetParam());
    for (size_t i = 0; i < t->unitCount; ++i)
        EXPECT_EQ(qx::findUnit(*t, t->units[i].name, '.'), &t->units[i]) << t->name << ": " << t->units[i].name;
}

// Range excludes its end, so the indices are 0 through 29. Each test is named after its table,
// which conversionTableNth must return when the names are generated.
INSTANTIATE_TEST_SUITE_P(AllTables, TableData, ::testing::Range<size_t>(0, 30),
                         [](const auto& info) { return std::string(qx::conversionTableNth(info.param)->name); });

// These spot checks cover names, aliases, abbreviations and an atomic number, across many tables.
TEST(TableData, the_named_units_of_the_classic_lists_are_present) {
    struct Named {
        const char* table;
        const char* unit;
    };
    const Named named[] = {
        {"Length", "foot [international/US]"}, {"Length", "ft"}, {"Length", "inch [international/US]"},
        {"Length", "mtr"}, {"Length", "meter"}, {"Length", "alen [Danish]"}, {"Area", "acre [survey]"},
        {"Volume", "gallon [US]"}, {"Volume", "L"}, {"Weight", "p"}, {"Weight", "lb"},
        {"Weight", "Pounds [Avoir.]"}, {"Weight", "g"}, {"Energy", "Btu [Int.]"}, {"Energy", "j"},
        {"Pressure", "atm"}, {"Angle", "gon"}, {"Angle", "revolution"}, {"Angle", "turn"},
        {"AtomicMass", "Actinium"}, {"AtomicMass", "89"}, {"Constant", "oersted (Oe)"},
        {"DensityMaterial", "Acrylic"}, {"ViscosityMaterial", "Air [0\xB0""C/101 kPa]"},
        {"Temperature", "centigrade"}, {"Temperature", "Reaumur"}, {"MetricPrefix", "Ya"},
        {"MetricPrefix", "yo"}, {"MetricPrefix", "da"},
    };
    // findUnit is used rather than an exact match, so a spelling reached through a rewrite or a
    // unique prefix also counts as present.
    for (const Named& n : named) {
        const qx::ConversionTable* t = qx::findConversionTable(n.table);
        // ASSERT stops on an unknown table name, because findUnit needs a table to dereference.
        ASSERT_NE(t, nullptr);
        EXPECT_NE(qx::findUnit(*t, n.unit, '.'), nullptr) << n.table << ": " << n.unit;
    }
}

}  // namespace
