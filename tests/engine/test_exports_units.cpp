// Conversion calls in formulas, through the loaded library: every table,
// its errors and argument counts, and currencies from rate files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "eval_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::evaluate;

// Evaluates unit-conversion calls in formulas through the bound library exports and checks values,
// error texts and argument counts. A value table gives each formula a reference result worked out
// from the unit definitions, and an error table pairs each bad formula with the exact text and
// severity reported. A second group switches to a decimal comma, where "." separates arguments,
// and checks that unit names with a point inside square brackets stay whole. One sweep builds a
// formula for every unit of every table as the conversion window would insert it. CurrencyFormula
// works in a temporary directory, so the rate files each test copies or writes there are the ones
// FOREX reads; it checks which file's rates are used and when the listing exports see them.
// valueOf clears the recorded errors before each evaluation, so later checks see only the errors
// of that one formula.
double valueOf(const char* formula) {
    qxtest::errorsSeen().clear();
    return QX_BIND(DLL_FC_EquationProcess)(formula, 0);
}

// One row of the value table: label becomes the generated test name, formula is passed unchanged
// to the evaluator.
struct FormulaCase {
    const char* label;
    const char* formula;
    double expected;  // worked out from the unit definitions
};

// gtest prints a failing parameter through this overload; only the label is shown, not the formula
// or the expected number.
void PrintTo(const FormulaCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ConversionFormula : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(ConversionFormula, evaluates_to_the_reference_value) {
    // Errors are recorded only after listening starts, so this has to come before the evaluation
    // for errorsSeen to hold anything.
    qxtest::listenForErrors();
    const double value = valueOf(GetParam().formula);
    // gtest evaluates the streamed message only when the check fails, so front() is read only when
    // at least one error was recorded.
    EXPECT_TRUE(qxtest::errorsSeen().empty()) << qxtest::errorsSeen().front().text;
    // Relative tolerance of 1e-12 plus a tiny absolute term, so an expected 0 (the Rankine case)
    // still gets a positive bound and must come out essentially exact; for 360 the bound is
    // 3.6e-10.
    EXPECT_NEAR(value, GetParam().expected, std::fabs(GetParam().expected) * 1e-12 + 1e-300);
}

// Labels must be unique valid test names, since the lambda below uses them as names. The value
// argument multiplies the conversion: Length(3, mile, metre) is 3 × 1609.344 = 4828.032 and
// AtomicMass(2, Al) is 2 × 26.98154 = 53.96308. Temperature adds offsets, 100 × 9/5 + 32 = 212.
// The two-argument form converts one unit, so Length(feet, inch) gives 12.
INSTANTIATE_TEST_SUITE_P(
    EveryTable, ConversionFormula,
    ::testing::Values(
        FormulaCase{"acceleration", "Acceleration(1, standard gravity, ft/s\xB2)", 32.17404855643044},
        FormulaCase{"angle", "Angle(1, circle, degree)", 360},
        FormulaCase{"angle_mil", "Angle(1600, mil, degree)", 90},
        FormulaCase{"area", "Area(1, square mile, acre)", 640},
        FormulaCase{"atomic_mass", "AtomicMass(2, Al)", 53.96308},
        FormulaCase{"atomic_mass_number", "AtomicMass(13)", 26.98154},
        FormulaCase{"capacitance", "Capacitance(1, microfarad, pF)", 1e6},
        FormulaCase{"constant_with_brackets_in_its_name", "Constant(speed of light in vacuum (m/s))", 299792458},
        FormulaCase{"constant_times_value", "Constant(2, elementary charge (C))", 3.204353268e-19},
        FormulaCase{"current", "Current(1, abampere, ampere)", 10},
        FormulaCase{"density", "Density(1, lb/ft\xB3, kg/m\xB3)", 16.018463373960138},
        FormulaCase{"density_material", "DensityMaterial(2, Acrylic)", 2800},
        FormulaCase{"energy", "Energy(1, Btu [Int.], j)", 1055.05585262},
        FormulaCase{"flow_mass", "FlowMass(3600, kg/h, kg/s)", 1},
        FormulaCase{"flow_mole", "FlowMole(60, mol/min, mol/s)", 1},
        FormulaCase{"flow_volume", "FlowVolume(1, cusec, L/s)", 28.316846592},
        FormulaCase{"force", "Force(1, lbf, N)", 4.4482216152605},
        FormulaCase{"frequency", "Frequency(60, rpm, Hz)", 1},
        FormulaCase{"illuminance", "Illuminance(1, foot-candle, lux)", 10.763910416709722},
        FormulaCase{"length", "Length(3, mile, metre)", 4828.032},
        FormulaCase{"length_two_arguments", "Length(feet, inch)", 12},
        FormulaCase{"length_value_is_an_expression", "Length(1+2, mile, metre)", 4828.032},
        FormulaCase{"length_inside_arithmetic", "2*Length(1, yard, foot)+1", 7},
        FormulaCase{"length_name_in_any_case", "LENGTH(1, metre, foot)", 3.280839895013123},
        FormulaCase{"length_blank_before_bracket", "Length (1, inch, mm)", 25.4},
        FormulaCase{"luminance", "Luminance(1, stilb, nit)", 1e4},
        FormulaCase{"metric_prefix", "MetricPrefix(1, kilo, milli)", 1e6},
        FormulaCase{"metric_prefix_micro_sign", "MetricPrefix(1, \xB5, nano)", 1000},
        FormulaCase{"power", "Power(1, hp, W)", 745.6998715822702},
        FormulaCase{"pressure", "Pressure(1, atm, Pa)", 101325},
        FormulaCase{"radioactivity", "Radioactivity(1, Ci, Bq)", 3.7e10},
        FormulaCase{"speed", "Speed(60, mph, km/h)", 96.56064},
        FormulaCase{"temperature", "Temperature(100, c, f)", 212},
        FormulaCase{"temperature_negative_reading", "Temperature(-40, c, f)", -40},
        FormulaCase{"torque", "Torque(1, lbf ft, N m)", 1.3558179483314004},
        FormulaCase{"velocity", "Velocity(1, knot, m/s)", 0.5144444444444445},
        FormulaCase{"viscosity", "Viscosity(1, Pa s, P)", 10},
        FormulaCase{"viscosity_material", "ViscosityMaterial(air)", 1.708e-05},
        FormulaCase{"volume", "Volume(1, gallon [US], L)", 3.785411784},
        FormulaCase{"weight", "Weight(1, pound, kg)", 0.45359237},
        FormulaCase{"acceleration_gal", "Acceleration(100, gal, m/s\xB2)", 1},
        FormulaCase{"area_hectare", "Area(1, hectare, m\xB2)", 1e4},
        FormulaCase{"capacitance_abfarad", "Capacitance(1, abF, F)", 1e9},
        FormulaCase{"current_statampere", "Current(1, statampere, A)", 3.3356409519815204e-10},
        FormulaCase{"density_gram_per_cc", "Density(1, g/cm\xB3, kg/L)", 1},
        FormulaCase{"density_material_water", "DensityMaterial(water)", 999.97},
        FormulaCase{"energy_calorie", "Energy(1, cal [th], Joule)", 4.184},
        FormulaCase{"flow_volume_gpm", "FlowVolume(1, gpm, gal/min)", 1},
        FormulaCase{"force_kilogram_force", "Force(1, kgf, N)", 9.80665},
        FormulaCase{"frequency_megahertz", "Frequency(1, MHz, kHz)", 1000},
        FormulaCase{"illuminance_phot", "Illuminance(1, phot, lux)", 1e4},
        FormulaCase{"length_plural", "Length(2, miles, yards)", 3520},
        FormulaCase{"length_american_spelling", "Length(1, kilometer, meter)", 1000},
        FormulaCase{"luminance_foot_lambert", "Luminance(1, foot-lambert, cd/m\xB2)", 3.4262590996353905},
        FormulaCase{"metric_prefix_giga_nano", "MetricPrefix(1, giga, nano)", 1e18},
        FormulaCase{"power_kilowatt", "Power(1, kW, W)", 1000},
        FormulaCase{"pressure_psi", "Pressure(1, psi, Pa)", 6894.757293168361},
        FormulaCase{"radioactivity_millicurie", "Radioactivity(1, mCi, MBq)", 37},
        FormulaCase{"temperature_kelvin", "Temperature(373.15, kelvin, FAHRENHEIT)", 212},
        FormulaCase{"temperature_reaumur", "Temperature(80, Reaumur, c)", 100},
        FormulaCase{"temperature_rankine", "Temperature(491.67, Rankine, c)", 0},
        FormulaCase{"torque_pound_inch", "Torque(12, lbf in, lbf ft)", 1},
        FormulaCase{"viscosity_centipoise", "Viscosity(100, cP, P)", 1},
        FormulaCase{"volume_cubic_foot", "Volume(1, cubic foot, L)", 28.316846592},
        FormulaCase{"weight_stone", "Weight(1, stone, lb)", 14}),
    [](const auto& info) { return std::string(info.param.label); });

// The degree is given to 15 digits, so a half turn is pi to 14 places.
TEST(ConversionFormula, angle_half_turn_is_pi_to_fourteen_places) {
    // The bound 5e-15 is half a unit in the fourteenth decimal place, so the check holds exactly
    // the fourteen places the reference value carries.
    EXPECT_NEAR(valueOf("Angle(180, degree, radian)"), 3.14159265358979, 5e-15);
}

// One row of the error table: error is the complete text the evaluator reports, compared as a
// whole string.
struct FormulaError {
    const char* label;
    const char* formula;
    const char* error;
};

void PrintTo(const FormulaError& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class ConversionFormulaError : public ::testing::TestWithParam<FormulaError> {};

// The error must show up twice: as the text evaluate returns and as the first recorded error. The
// ASSERT stops the test before front() is read on an empty list.
TEST_P(ConversionFormulaError, reports_the_error_with_severity_100) {
    qxtest::listenForErrors();
    EXPECT_EQ(evaluate(GetParam().formula).text, GetParam().error);
    ASSERT_FALSE(qxtest::errorsSeen().empty());
    EXPECT_EQ(qxtest::errorsSeen().front().text, GetParam().error);
    EXPECT_EQ(qxtest::errorsSeen().front().severity, 100);
}

// An error inside the value argument wins over the lookup, so 1/0 reports divide by zero and not a
// conversion error. The rows fix the argument counts: a two-unit table takes two or three
// arguments, Temperature needs all three, and AtomicMass takes at most two.
INSTANTIATE_TEST_SUITE_P(
    Errors, ConversionFormulaError,
    ::testing::Values(
        FormulaError{"unknown_length", "Length(1, parsnip, metre)", "#C/L (length conversion)"},
        FormulaError{"unknown_element", "AtomicMass(Xx)", "#E/U (atomic mass element unknown)"},
        FormulaError{"unknown_material", "DensityMaterial(cheese)", "#M/D (density material)"},
        FormulaError{"unknown_viscous_material", "ViscosityMaterial(cheese)", "#M/V (viscosity material)"},
        FormulaError{"unknown_constant", "Constant(answer)", "#C/U (Constant unknown)"},
        FormulaError{"unknown_scale", "Temperature(1, x, c)", "#C/T (temperature conversion)"},
        FormulaError{"unknown_prefix", "MetricPrefix(1, x, kilo)", "#M/P (Metric Prefix)"},
        FormulaError{"one_argument_for_two_unit_table", "Length(metre)", "#A/E (not enough args)"},
        FormulaError{"four_arguments", "Length(1, 2, metre, foot)", "#A/C (too many args)"},
        FormulaError{"temperature_needs_three", "Temperature(1, c)", "#A/E (not enough args)"},
        FormulaError{"atomic_mass_takes_two_at_most", "AtomicMass(1, 2, Al)", "#A/C (too many args)"},
        FormulaError{"no_bracket", "Length", "#F/O (fn open bracket)"},
        FormulaError{"error_in_the_value", "Length(1/0, mile, metre)", "#D/Z (divide by zero)"}),
    [](const auto& info) { return std::string(info.param.label); });

// With a decimal comma the list separator is the point, which would split
// "Btu [Int.]"; its spelling without the point stays usable.
// With a decimal comma "." separates arguments; a "." inside a unit's square
// brackets stays part of the name. These once gave "#A/C (too many args)".
struct CommaCase {
    const char* label;
    const char* formula;
    double expected;
};

// Unlike the other tables, this overload prints the formula itself, since the point-separated text
// is what a failure needs to show.
void PrintTo(const CommaCase& c, std::ostream* os) { *os << c.formula; }

class DecimalComma : public testing::TestWithParam<CommaCase> {};

TEST_P(DecimalComma, keeps_names_with_a_point_in_brackets_whole) {
    // Decimal comma, "." as list separator, then ";". The test never sets the locale back, so it
    // is still in force for whatever runs after it.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    const CommaCase& c = GetParam();
    // The first evaluation only checks that no error text comes back; the number is then taken
    // from a second evaluation through valueOf.
    const qxtest::Reported r = evaluate(c.formula);
    ASSERT_FALSE(qxtest::isErrorText(r.text)) << c.formula << " gave " << r.text;
    // Relative tolerance only; no expected value here is zero.
    EXPECT_NEAR(valueOf(c.formula), c.expected, 1e-12 * std::fabs(c.expected));
}

// In "2,5. Btu [Int.]. Joule" the comma is the decimal point, giving 2.5 × 1055.05585262 =
// 2637.63963155. Converting inch of water to itself must give 1, which shows that both bracketed
// names were read whole.
INSTANTIATE_TEST_SUITE_P(Names, DecimalComma, testing::Values(
    CommaCase{"btu_int", "Energy ( 1. Btu [Int.]. Joule )", 1055.05585262},
    CommaCase{"inch_of_water", "Pressure ( 1. inch of water [39.2\xB0" "F]. inch of water [39.2\xB0" "F] )", 1},
    CommaCase{"pounds_avoir", "Weight ( 1. Pounds [Avoir.]. kg )", 0.45359237},
    CommaCase{"molar_volume", "Constant ( molar volume of ideal gas [273.15 K 101.325 kPa] (m\xB3/mol) )",
              22.41396954e-3},
    CommaCase{"loschmidt", "Constant ( 1. Loschmidt constant [273.15 K 101.325 kPa] (1/m\xB3) )", 2.686780111e25},
    CommaCase{"magnetic_constant_by_its_alias", "Constant ( 1. magn constant (N/A\xB2) )", 1.2566370614e-06},
    CommaCase{"decimal_value_beside_a_bracketed_point", "Energy ( 2,5. Btu [Int.]. Joule )", 2637.63963155}),
    [](const auto& info) { return std::string(info.param.label); });

// The name the conversion window inserts: the unit's name, or where the name
// holds the list separator outside square brackets, its first alias that
// does not (the program's InsertableUnitName).
bool splitsArguments(const std::string& text, char separator) {
    // Only square brackets are counted; a separator inside round brackets still splits. With ".",
    // "Btu [Int.]" does not split but "Utd. Arab" does.
    int square = 0;
    for (char c : text) {
        // A ']' with no open '[' is ignored, so the depth never goes below zero.
        if (c == '[') ++square;
        else if (c == ']' && square > 0) --square;
        else if (c == separator && square == 0) return true;
    }
    return false;
}

// If no alias is free of the separator, the unit's own name comes back, so the inserted name may
// still split.
std::string insertedName(const std::string& name, const std::string& aliases, char separator) {
    if (!splitsArguments(name, separator)) return name;
    size_t from = 0;
    // Using <= visits the last piece, including an empty one after a trailing comma. When find
    // gives npos, min clamps it to the size, and from becomes size + 1, which ends the loop.
    while (from <= aliases.size()) {
        const size_t comma = std::min(aliases.find(',', from), aliases.size());
        std::string alias = aliases.substr(from, comma - from);
        // An all-blank alias makes find_first_not_of return npos, and erase(0, npos) empties it,
        // so the empty check below rejects it.
        alias.erase(0, alias.find_first_not_of(' '));
        // On an empty string find_last_not_of gives npos, and npos + 1 wraps to 0, so erase(0) is
        // a harmless no-op.
        alias.erase(alias.find_last_not_of(' ') + 1);
        // Example: with the aliases "a.b, ab" and ".", the first piece splits and is skipped, so
        // "ab" is returned.
        if (!alias.empty() && !splitsArguments(alias, separator)) return alias;
        from = comma + 1;
    }
    return name;
}

// Every unit of every table converts as the window writes it, with a
// decimal comma and "." between the arguments.
TEST(ConversionFormula, every_unit_converts_as_the_window_inserts_it_with_a_decimal_comma) {
    // The locale is changed before any listing call, so the formulas below are built and read with
    // a decimal comma.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    auto tableCount = QX_BIND(DLL_FC_BISAFuncTypeCnt);
    auto tableNth = QX_BIND(DLL_FC_BISAFuncTypeNth);
    auto shape = QX_BIND(DLL_FC_BISAFuncFnArgs);
    auto unitCount = QX_BIND(DLL_FC_GetFunctionParamOptCnt);
    auto unitNth = QX_BIND(DLL_FC_GetFunctionParamOptNth);
    // The table count covers all 30 tables, including the four that the "to)" check below finds
    // without a target unit.
    const int tables = tableCount(3, nullptr);
    ASSERT_EQ(tables, 30);
    int converted = 0;
    for (int t = 1; t <= tables; ++t) {
        const std::string table = tableNth(3, nullptr, t);
        // A shape text that contains "to)" marks a table taking a value, a source and a target
        // unit. Those tables convert each unit to itself, for example "Length ( 1,5. metre. metre
        // )"; the other tables get the unit once.
        const bool twoUnits = std::string(shape(table.c_str())).find("to)") != std::string::npos;
        // Units are numbered from 1, and the count is asked again on every pass.
        for (int n = 1; n <= unitCount(3, table.c_str()); ++n) {
            const char* aliases = nullptr;
            const std::string name = unitNth(3, table.c_str(), n, &aliases);
            // The export may leave the alias pointer null; that is treated as no aliases at all.
            const std::string unit = insertedName(name, aliases != nullptr ? aliases : "", '.');
            std::string formula = table + " ( 1,5. " + unit;
            if (twoUnits) formula += ". " + unit;
            formula += " )";
            // Only the absence of an error text is checked; the converted number is not compared.
            const qxtest::Reported r = evaluate(formula.c_str());
            EXPECT_FALSE(qxtest::isErrorText(r.text)) << formula << " gave " << r.text;
            ++converted;
        }
    }
    // The total across all tables must exceed 1000 units, which guards against the sweep silently
    // visiting nearly nothing.
    EXPECT_GT(converted, 1000);
}

TEST(ConversionFormula, units_stay_reachable_with_a_decimal_comma) {
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    // The bracketed names spelled without their point, and "2,5" read as 2.5, so 2.5 × 25.4 = 63.5
    // mm.
    EXPECT_NEAR(valueOf("Energy(1. Btu [Int]. j)"), 1055.05585262, 1e-9);
    EXPECT_NEAR(valueOf("Weight(1. Pounds [Avoir]. kg)"), 0.45359237, 1e-15);
    EXPECT_NEAR(valueOf("Length(2,5. inch. mm)"), 63.5, 1e-12);
}

// ---------------------------------------------------------------------------

class CurrencyFormula : public ::testing::Test {
protected:
    // Each test starts with a decimal point and "," as separator. It then moves into the fresh
    // temporary directory, so rate files are looked up there.
    void SetUp() override {
        QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    // Puts the working directory back before the next test runs.
    void TearDown() override { std::filesystem::current_path(previous_); }

    // overwrite_existing lets a second copy replace a file that an earlier step already put in
    // place.
    void copyFixture(const char* fixture, const char* name) {
        std::filesystem::copy_file(std::filesystem::path(QX_TEST_DATA_DIR) / "currency" / fixture, name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Declared before previous_, and constructed before SetUp runs, so its path is ready when
    // SetUp switches into it.
    qxtest::TempDir dir_;
    std::filesystem::path previous_;
};

TEST_F(CurrencyFormula, converts_with_the_rates_of_the_file) {
    copyFixture("OANDA.CSV", "OANDA.CSV");
    // 100 EUR giving 147.12 means 1.4712 USD per euro. The lower-case call shows that names and
    // codes match in any case, and that a full name such as "Japanese Yen" works as well as a
    // code. The two-argument form gives the rate for one unit.
    EXPECT_NEAR(valueOf("FOREX(100, EUR, USD)"), 147.12, 1e-9);
    EXPECT_NEAR(valueOf("forex(100, usd, Japanese Yen)"), 10725, 1e-9);
    EXPECT_NEAR(valueOf("FOREX(EUR, USD)"), 1.4712, 1e-12);
    // A code missing from the rate file gives the FOREX conversion error, not the
    // illegal-operation error.
    EXPECT_EQ(evaluate("FOREX(1, XYZ, USD)").text, "#F/X (FOREX conversion)");
}

TEST_F(CurrencyFormula, is_no_table_without_rates) {
    // In the empty directory there is no rate file, and FOREX reports an illegal operation.
    EXPECT_EQ(evaluate("FOREX(100, EUR, USD)").text, "#I/O (illegal operation)");
}

TEST_F(CurrencyFormula, a_download_is_used_by_the_next_conversion) {
    copyFixture("FOREX.CUR", "FOREX.CUR");
    // The file is dated one hour back, so the CSV copied later is newer. The test expects that
    // newer file, and its KRW rate, to be read by the very next conversion.
    std::filesystem::last_write_time("FOREX.CUR", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_NEAR(valueOf("FOREX(1, GBP, USD)"), 1.965, 1e-12);
    copyFixture("OANDA.CSV", "OANDA.CSV");
    EXPECT_NEAR(valueOf("FOREX(1, KRW, USD)"), 0.00106, 1e-15);
}

// From a fault: a spreadsheet in a decimal-comma locale saved the rates
// with commas in every number; its euro and pound read as 1 dollar and
// replaced the good rates.
TEST_F(CurrencyFormula, a_newer_file_with_decimal_commas_leaves_the_rates_in_use) {
    copyFixture("OANDA.CSV", "OANDA.CSV");
    // Dated back so that the file written below is the newer one.
    std::filesystem::last_write_time("OANDA.CSV", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_NEAR(valueOf("FOREX(1, EUR, USD)"), 1.4712, 1e-12);
    // With decimal commas every row splits into six comma fields instead of four. Such a file must
    // not replace the table already in use: EUR keeps 1.4712, and GBP, found only in the rejected
    // rows, is unknown.
    std::ofstream("OANDA.CSV", std::ios::binary) << "Currency,Code,USD/1 Unit,Units/1 USD\r\n"
                                                    "Euro,EUR,1,0850,0,9217\r\n"
                                                    "British Pound,GBP,1,2712,0,7867\r\n";
    EXPECT_NEAR(valueOf("FOREX(1, EUR, USD)"), 1.4712, 1e-12);
    EXPECT_EQ(evaluate("FOREX(1, GBP, USD)").text, "#F/X (FOREX conversion)");
}

// Currency names with points are typed as the list shows them where the
// point is the list separator, also where the names split into no more
// pieces than the call takes.
TEST_F(CurrencyFormula, names_holding_the_list_separator_are_whole) {
    // The columns are name, code, USD per unit and units per USD. No earlier file exists, so no
    // backdating is needed.
    std::ofstream("OANDA.CSV", std::ios::binary) << "Currency,Code,USD/1 Unit,Units/1 USD\r\n"
                                                    "Dominican R. Peso,DOP,0.0167,59.88\r\n"
                                                    "Utd. Arab Emir. Dirham,AED,0.2723,3.6725\r\n";
    // The decimal comma is set only after the file is written, so the file's own "." decimals are
    // unaffected by this choice.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    qxtest::listenForErrors();
    // "Dominican R. Peso. USD" splits into four pieces at ".". The call takes only two, and the
    // result of 0.0167 USD per peso shows that the first three pieces were joined into one name.
    EXPECT_NEAR(valueOf("FOREX(Dominican R. Peso. USD)"), 0.0167, 1e-15);
    // 2 × 0.2723 = 0.5446; here "Utd. Arab Emir. Dirham" is rebuilt from three pieces between the
    // value and the target.
    EXPECT_NEAR(valueOf("FOREX(2. Utd. Arab Emir. Dirham. USD)"), 0.5446, 1e-15);
    // Converting from USD uses the rate the other way: 1.5 / 0.0167, about 89.82 pesos.
    EXPECT_NEAR(valueOf("FOREX(1,5. USD. Dominican R. Peso)"), 1.5 / 0.0167, 1e-12);
    EXPECT_TRUE(qxtest::errorsSeen().empty()) << qxtest::errorsSeen().front().text;
}

// A piece that names a currency by itself is that currency, though it and
// the next piece also spell another one.
TEST_F(CurrencyFormula, a_piece_that_names_a_currency_stays_that_currency) {
    // "Dollar. Euro" is also the name of a third currency, XDE, with its own rates of 2 and 0.5.
    std::ofstream("OANDA.CSV", std::ios::binary) << "Currency,Code,USD/1 Unit,Units/1 USD\r\n"
                                                    "Dollar,USD,1,1\r\n"
                                                    "Euro,EUR,1.25,0.8\r\n"
                                                    "Dollar. Euro,XDE,2,0.5\r\n";
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    qxtest::listenForErrors();
    // The result is 0.8, the euros per dollar, not XDE's rate, so "Dollar" and "Euro" are read as
    // two currencies.
    EXPECT_NEAR(valueOf("FOREX(Dollar. Euro)"), 0.8, 1e-15);
    // 3 × 0.8 = 2.4, with the value piece in front.
    EXPECT_NEAR(valueOf("FOREX(3. Dollar. Euro)"), 2.4, 1e-15);
    EXPECT_TRUE(qxtest::errorsSeen().empty()) << qxtest::errorsSeen().front().text;
}

// The listing exports see the table the next conversion uses: a currency a
// download adds is listed at once. They once kept the old table for up to
// ten seconds.
TEST_F(CurrencyFormula, a_download_is_listed_at_once) {
    auto count = QX_BIND(DLL_FC_GetFunctionParamOptCnt);
    auto nth = QX_BIND(DLL_FC_GetFunctionParamOptNth);
    // The lambda is true when some entry in the FOREX listing has the code as its alias; entries
    // with a null name or alias are skipped.
    auto lists = [&](const std::string& code) {
        for (int n = 1; n <= count(3, "FOREX"); ++n) {
            const char* alias = nullptr;
            const char* name = nth(3, "FOREX", n, &alias);
            if (name != nullptr && alias != nullptr && code == alias) return true;
        }
        return false;
    };
    copyFixture("FOREX.CUR", "FOREX.CUR");
    // Backdated so that the CSV copied below is newer than this file.
    std::filesystem::last_write_time("FOREX.CUR", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(lists("GBP"));
    EXPECT_FALSE(lists("KRW"));
    copyFixture("OANDA.CSV", "OANDA.CSV");
    // KRW must be listed as soon as the newer file is in place, with no conversion run in between.
    EXPECT_TRUE(lists("KRW"));
}

}  // namespace
