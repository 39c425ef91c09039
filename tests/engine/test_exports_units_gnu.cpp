// Every two-unit conversion table against GNU units: tests/data/units_gnu.tsv
// holds the sizes GNU units gives (written once by
// scripts/make-units-oracle.py), and each table's conversions through the
// evaluation export must agree to 1e-9 relative. Rows that carry a reason are
// definitional differences and are not compared.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eval_harness.h"

namespace {

// Compares every two-unit conversion table with reference results read from a tab-separated file.
// oracle() parses that file once into rows grouped by table name. comparedTables() asks the table
// exports which tables take both a source and a target unit. One test checks that each such table
// has rows, and enough of them without a reason to be compared. The parameterized tests then build
// "Table(value, from, to)" for each row: rows with no reason must agree to 1e-9 relative, and rows
// with a reason must differ by more than that.
struct OracleRow {
    int line = 0;
    std::string value, from, to, gnuFrom, gnuTo;
    double result = 0;
    std::string reason;
};

using Oracle = std::map<std::string, std::vector<OracleRow>>;

// The static local is built on the first call only; every test after that shares the same parsed
// map.
const Oracle& oracle() {
    static const Oracle rows = [] {
        Oracle byTable;
        // If the file cannot be opened, no lines are read and the map stays empty, so every later
        // lookup fails its ASSERT and names the missing table.
        std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/units_gnu.tsv", std::ios::binary);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            // Blank lines and lines starting with '#' are skipped, but still counted, so row.line
            // matches the file's own line numbers.
            if (text.empty() || text[0] == '#') continue;
            std::istringstream fields(text);
            std::string table, result;
            OracleRow row;
            row.line = line;
            // The fields are read in column order. A row without a final reason column leaves
            // reason empty, and that row is compared.
            std::getline(fields, table, '\t');
            std::getline(fields, row.value, '\t');
            std::getline(fields, row.from, '\t');
            std::getline(fields, row.to, '\t');
            std::getline(fields, row.gnuFrom, '\t');
            std::getline(fields, row.gnuTo, '\t');
            std::getline(fields, result, '\t');
            std::getline(fields, row.reason, '\t');
            // from_chars does not depend on the locale; if the text does not parse, result stays
            // 0.
            std::from_chars(result.data(), result.data() + result.size(), row.result);
            byTable[table].push_back(row);
        }
        return byTable;
    }();
    return rows;
}

// The two-unit tables (and Temperature) as the table exports list them.
std::vector<std::string> comparedTables() {
    auto count = QX_BIND(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_BIND(DLL_FC_BISAFuncTypeNth);
    auto shape = QX_BIND(DLL_FC_BISAFuncFnArgs);
    std::vector<std::string> tables;
    for (int n = 1; n <= count(3, nullptr); ++n) {
        const std::string table = nth(3, nullptr, n);
        // The same "to)" test the sweep in the other file uses to tell two-unit tables apart.
        if (std::string(shape(table.c_str())).find("to)") != std::string::npos) tables.push_back(table);
    }
    return tables;
}

TEST(GnuUnitsOracle, covers_every_two_unit_table) {
    const std::vector<std::string> tables = comparedTables();
    ASSERT_EQ(tables.size(), 26u);
    for (const std::string& table : tables) {
        const auto found = oracle().find(table);
        ASSERT_NE(found, oracle().end()) << table << " has no rows in units_gnu.tsv";
        size_t compared = 0;
        for (const OracleRow& row : found->second) compared += row.reason.empty() ? 1 : 0;
        // Every unit GNU units knows, and at least ten where the table has
        // that many.
        const int units = QX_BIND(DLL_FC_GetFunctionParamOptCnt)(3, table.c_str());
        // Example: a table with 8 units needs 6 compared rows, and one with 40 units needs 10.
        EXPECT_GE(compared, std::min<size_t>(10, static_cast<size_t>(units) - 2)) << table;
    }
}

class GnuUnits : public testing::TestWithParam<std::string> {
protected:
    // Runs before each parameterized test, so errors raised by the engine are recorded.
    void SetUp() override { qxtest::listenForErrors(); }
};

TEST_P(GnuUnits, agree_with_the_engine_to_1e_9) {
    const auto found = oracle().find(GetParam());
    ASSERT_NE(found, oracle().end());
    for (const OracleRow& row : found->second) {
        if (!row.reason.empty()) continue;
        // The arguments are joined with ", ", so the formula relies on "," being the list
        // separator when this runs.
        const std::string formula = GetParam() + "(" + row.value + ", " + row.from + ", " + row.to + ")";
        SCOPED_TRACE("units_gnu.tsv line " + std::to_string(row.line) + ": " + formula + " against GNU units " +
                     row.gnuFrom + " -> " + row.gnuTo);
        // Cleared on every row, so a failure reports this row's error; the ASSERT then stops at
        // the first row that errs.
        qxtest::errorsSeen().clear();
        const double value = QX_BIND(DLL_FC_EquationProcess)(formula.c_str(), 0);
        ASSERT_TRUE(qxtest::errorsSeen().empty()) << qxtest::errorsSeen().front().text;
        // Relative tolerance only: a reference result of 0 would have to match exactly.
        EXPECT_NEAR(value, row.result, 1e-9 * std::fabs(row.result));
    }
}

// Differences by definition stay differences: a row with a reason that
// agreed after all should lose its reason.
TEST_P(GnuUnits, rows_with_a_reason_do_differ) {
    const auto found = oracle().find(GetParam());
    ASSERT_NE(found, oracle().end());
    for (const OracleRow& row : found->second) {
        if (row.reason.empty()) continue;
        const std::string formula = GetParam() + "(" + row.value + ", " + row.from + ", " + row.to + ")";
        const double value = QX_BIND(DLL_FC_EquationProcess)(formula.c_str(), 0);
        // The gap must exceed the same bound that the agreement test uses, so no row can pass both
        // tests.
        EXPECT_GT(std::fabs(value - row.result), 1e-9 * std::fabs(row.result)) << formula << ": " << row.reason;
    }
}

// The names must match the table column of the file exactly, since oracle() is keyed by that text.
INSTANTIATE_TEST_SUITE_P(Tables, GnuUnits,
                         testing::Values("Acceleration", "Angle", "Area", "Capacitance", "Current", "Density",
                                         "Energy", "FlowMass", "FlowMole", "FlowVolume", "Force", "Frequency",
                                         "Illuminance", "Length", "Luminance", "MetricPrefix", "Power", "Pressure",
                                         "Radioactivity", "Speed", "Temperature", "Torque", "Velocity",
                                         "Viscosity", "Volume", "Weight"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
