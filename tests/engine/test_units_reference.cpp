// A wide sample of units against reference sizes kept in a data file
// (tests/data/units_reference.tsv, one unit a line), so a transcription
// slip anywhere in the lists shows up here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "conversion_table.h"
#include "units_test_services.h"

namespace {

// line keeps the file line number of the row so that a failure can point back to it.
struct ReferenceRow {
    int line = 0;
    std::string table;
    std::string unit;
    double size = 0;
    std::string base;
};

// Each row is table, unit, size and base, separated by tabs. Empty lines and lines starting with
// '#' are skipped but still counted, so line matches the file. A missing file yields no rows,
// which the test rejects.
std::vector<ReferenceRow> readReference() {
    std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/units_reference.tsv", std::ios::binary);
    std::vector<ReferenceRow> rows;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        ReferenceRow row;
        std::string size;
        row.line = line;
        std::getline(fields, row.table, '\t');
        std::getline(fields, row.unit, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, row.base, '\t');
        // If the size text does not parse, from_chars leaves row.size at its default of 0.
        std::from_chars(size.data(), size.data() + size.size(), row.size);
        rows.push_back(row);
    }
    return rows;
}

TEST(UnitReference, every_listed_unit_has_its_reference_size) {
    const std::vector<ReferenceRow> rows = readReference();
    ASSERT_FALSE(rows.empty()) << "reference file missing";
    for (const ReferenceRow& row : rows) {
        SCOPED_TRACE("units_reference.tsv line " + std::to_string(row.line) + ": " + row.table + " " + row.unit);
        const qx::ConversionTable* table = qx::findConversionTable(row.table);
        ASSERT_NE(table, nullptr);
        qxtest::UnitTestServices services;
        // One-name tables (minArgs 1) take just the entry name. All other tables convert 1 of the
        // unit into the row's base unit.
        const qx::ArgumentTexts arguments =
            table->minArgs == 1 ? qx::ArgumentTexts{row.unit} : qx::ArgumentTexts{"1", row.unit, row.base};
        const double value = table->handler(services, arguments);
        EXPECT_EQ(services.error(), "");
        // The tolerance is 1e-9 relative to the reference, so a reference size of 0 must be
        // matched exactly.
        EXPECT_NEAR(value, row.size, std::fabs(row.size) * 1e-9);
    }
}

}  // namespace
