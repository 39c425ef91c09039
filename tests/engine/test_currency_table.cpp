// The rate table: which rate file is read, when it is read again, and that
// a damaged newer file never costs the rates in use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "conversion_table.h"
#include "currency.h"
#include "engine.h"
#include "engine_loader.h"
#include "units_test_services.h"

#include "printed_cases.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RateTable : public ::testing::Test {
protected:
    void SetUp() override {
        qx::resetEngine();
        // Each test starts with an empty rate folder, so a table appears only after a test places
        // or writes a rate file into it.
        rates().setFolder(dir_.path());
    }
    void TearDown() override { qx::resetEngine(); }

    // The currency table lives inside the global engine, so the tests reach it through engine()
    // and never own one.
    static qx::CurrencyTable& rates() { return qx::engine().currencies; }

    // Copies a fixture under a rate file's name, with a write time of
    // `age` before a fixed moment.
    void place(const std::string& fixture, const std::string& name, std::chrono::seconds age) {
        // Write times are `age` before base_, which fixes the order of the files: with ages 200s
        // and 100s, the 100s file is the newer one, whatever the clock reads.
        const fs::path target = fs::path(dir_.path()) / name;
        fs::copy_file(fs::path(QX_TEST_DATA_DIR) / "currency" / fixture, target,
                      fs::copy_options::overwrite_existing);
        fs::last_write_time(target, base_ - age);
    }
    // Same as place, but from literal text, for small rate files made inside the test.
    void write(const std::string& name, const std::string& content, std::chrono::seconds age) {
        const fs::path target = fs::path(dir_.path()) / name;
        // The temporary stream closes at the end of this statement, so all writing is done before
        // the write time is set; a later close could move the time again.
        std::ofstream(target, std::ios::binary) << content;
        fs::last_write_time(target, base_ - age);
    }

    struct Result {
        double value;
        std::string error;
    };
    // Runs the currency conversion with fresh services and returns the value together with any
    // error text those services recorded, so one call checks either outcome.
    Result convert(const qx::ArgumentTexts& arguments) {
        qxtest::UnitTestServices services;
        const double value = qx::convertCurrency(services, arguments);
        return {value, services.error()};
    }
    // How many dollars one unit buys: with the FOREX.CUR fixture, usdPer("EUR") is 1.4712.
    double usdPer(const char* currency) { return convert({"1", currency, "USD"}).value; }


    qxtest::TempDir dir_;
    // An hour back, so every write time set from it lies in the past, and a file placed again with
    // the same age gets exactly the same time.
    fs::file_time_type base_ = fs::file_time_type::clock::now() - 1h;
};

// With no rate file there are only the 30 tables without FOREX, the name FOREX finds nothing, and
// a conversion reports the FOREX error instead of a value.
TEST_F(RateTable, is_absent_without_rate_files) {
    EXPECT_EQ(rates().table(), nullptr);
    EXPECT_EQ(qx::conversionTableCount(), 30u);
    EXPECT_EQ(qx::findConversionTable("FOREX"), nullptr);
    EXPECT_EQ(convert({"1", "EUR", "USD"}).error, "#F/X (FOREX conversion)");
}

TEST_F(RateTable, converts_by_code_or_name_in_any_case) {
    place("FOREX.CUR", "FOREX.CUR", 100s);
    // 100 euros at 1.4712 dollars each give 147.12; codes and names match without regard to case.
    EXPECT_DOUBLE_EQ(convert({"100", "EUR", "USD"}).value, 147.12);
    EXPECT_DOUBLE_EQ(convert({"100", "euro", "usd"}).value, 147.12);
    // With two arguments the amount is one unit, and EUR to GBP goes through dollars: 1.4712 /
    // 1.965.
    EXPECT_DOUBLE_EQ(convert({"EUR", "GBP"}).value, 1.4712 / 1.965);
    EXPECT_DOUBLE_EQ(convert({"1", "USD", "JPY"}).value, 107.25);
    const Result unknown = convert({"1", "XYZ", "USD"});
    // An unknown code yields 0 along with the error text.
    EXPECT_EQ(unknown.value, 0);
    EXPECT_EQ(unknown.error, "#F/X (FOREX conversion)");
}

TEST_F(RateTable, is_the_thirty_first_table_once_it_holds_rates) {
    place("FOREX.CUR", "FOREX.CUR", 100s);
    // The table with rates is appended after the 30 others, at index 30, and is found by name in
    // any case and matched at the start of a call text, where the match length 5 covers only the
    // name.
    EXPECT_EQ(qx::conversionTableCount(), 31u);
    const qx::ConversionTable* t = qx::conversionTableNth(30);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name, "FOREX");
    EXPECT_EQ(t->minArgs, 2);
    EXPECT_EQ(t->maxArgs, 3);
    EXPECT_STREQ(t->argTemplate, "(from, to)");
    EXPECT_STREQ(t->description, "Rates as of 2008-01-15 21:00 GMT");
    EXPECT_EQ(qx::findConversionTable("forex"), t);
    const qx::ConversionMatch m = qx::matchConversionAt("FOREX(100, EUR, USD)");
    EXPECT_EQ(m.table, t);
    EXPECT_EQ(m.length, 5u);
    ASSERT_EQ(t->unitCount, 4u);  // the lines after the end tag are not read
    // Units count from zero: the second unit is the euro, with its code kept as its alias.
    EXPECT_STREQ(t->units[1].name, "Euro");
    EXPECT_STREQ(t->units[1].aliases, "EUR");
}

TEST_F(RateTable, reads_the_comma_separated_file_with_crlf_and_quoted_names) {
    place("OANDA.CSV", "OANDA.CSV", 100s);
    const qx::ConversionTable* t = rates().table();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->description, "Base Currency: U.S. Dollar (USD)   Date: 01/15/2008");
    // A quoted name may hold a comma and still be one field, and it serves as a currency name:
    // 0.00106 dollars per unit.
    EXPECT_DOUBLE_EQ(usdPer("Korea, South"), 0.00106);
    // This file gives rates per dollar, so one yen is worth 1 / 107.25 dollars.
    EXPECT_DOUBLE_EQ(usdPer("JPY"), 1 / 107.25);
    EXPECT_EQ(convert({"1", "XBR", "USD"}).error, "#F/X (FOREX conversion)");
    EXPECT_EQ(convert({"1", "XZR", "USD"}).error, "#F/X (FOREX conversion)");
}

TEST_F(RateTable, reads_the_second_fixed_column_file) {
    // The fixed-column text is read under this second file name as well.
    place("FOREX.CUR", "XRATES.CUR", 100s);
    EXPECT_DOUBLE_EQ(usdPer("GBP"), 1.965);
}

TEST_F(RateTable, file_names_are_matched_exactly) {
    // Lower-case copies of the recognised names are not read, although codes inside a file match
    // in any case.
    place("OANDA.CSV", "oanda.csv", 100s);
    place("FOREX.CUR", "forex.cur", 100s);
    EXPECT_EQ(rates().table(), nullptr);
}

TEST_F(RateTable, the_dollar_is_one_when_the_file_leaves_it_out) {
    // No dollar line: 2 euros at 1.5 give 3 dollars, and 3 dollars give 2 euros.
    write("FXDaily.TXT", "Currency,Code\nEuro,EUR,1.5,\n", 100s);
    EXPECT_DOUBLE_EQ(convert({"2", "EUR", "USD"}).value, 3);
    EXPECT_DOUBLE_EQ(convert({"3", "USD", "EUR"}).value, 2);
}

// Only the newest file is read, and its rates replace the others: GBP, found only in the older
// FOREX.CUR, fails.
TEST_F(RateTable, holds_the_newest_file_alone) {
    place("FOREX.CUR", "FOREX.CUR", 200s);
    place("OANDA.CSV", "OANDA.CSV", 100s);
    ASSERT_NE(rates().table(), nullptr);
    EXPECT_DOUBLE_EQ(usdPer("KRW"), 0.00106);
    EXPECT_EQ(convert({"1", "GBP", "USD"}).error, "#F/X (FOREX conversion)");  // only in FOREX.CUR
}

// Same files with the ages swapped: now FOREX.CUR is newer and KRW, found only in OANDA.CSV,
// fails.
TEST_F(RateTable, an_older_file_later_in_the_order_is_not_read) {
    place("FOREX.CUR", "FOREX.CUR", 100s);
    place("OANDA.CSV", "OANDA.CSV", 200s);
    ASSERT_NE(rates().table(), nullptr);
    EXPECT_DOUBLE_EQ(usdPer("GBP"), 1.965);
    EXPECT_EQ(convert({"1", "KRW", "USD"}).error, "#F/X (FOREX conversion)");
}

// The lists of units follow a newer file at once, as conversions do: they
// once kept the old table for up to ten seconds.
TEST_F(RateTable, lookups_see_a_newer_file_at_once) {
    place("FOREX.CUR", "FOREX.CUR", 200s);
    ASSERT_NE(rates().table(), nullptr);
    EXPECT_STREQ(rates().table()->description, "Rates as of 2008-01-15 21:00 GMT");
    place("FOREX_newer.CUR", "FOREX.CUR", 100s);
    // No conversion runs between the two placements, so table() must check the folder itself to
    // report the newer description.
    EXPECT_STREQ(rates().table()->description, "Rates as of 2008-01-16 21:00 GMT");
    EXPECT_DOUBLE_EQ(usdPer("CAD"), 0.98);
}

// The program downloads rates and converts at once.
TEST_F(RateTable, a_conversion_uses_a_newer_file_at_once) {
    place("FOREX.CUR", "FOREX.CUR", 200s);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.4712);
    place("OANDA.CSV", "OANDA.CSV", 100s);
    // KRW comes only from OANDA.CSV, so this value proves the conversion read the newer file.
    EXPECT_DOUBLE_EQ(usdPer("KRW"), 0.00106);
}

TEST_F(RateTable, the_same_file_rewritten_within_a_second_is_read_again) {
    write("OANDA.CSV", "Currency,Code\nEuro,EUR,1.5,\n", 100s);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.5);
    const fs::path path = fs::path(dir_.path()) / "OANDA.CSV";
    // Written directly because write() takes ages in whole seconds; the new time is 1 ms later
    // than the first, so a comparison that keeps only whole seconds would see no change and keep
    // 1.5.
    std::ofstream(path, std::ios::binary) << "Currency,Code\nEuro,EUR,1.6,\n";
    fs::last_write_time(path, base_ - 100s + 1ms);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.6);
}

struct DamagedCase {
    const char* label;
    const char* fixture;
};

// Prints only the label, so failing tests name their case by it.
void PrintTo(const DamagedCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class DamagedNewerFile : public RateTable, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedNewerFile, keeps_the_rates_in_use_and_says_why) {
    place("FOREX.CUR", "FOREX.CUR", 200s);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.4712);
    // The damaged file is newer than FOREX.CUR, so it is the one chosen for reading.
    place(GetParam().fixture, "OANDA.CSV", 100s);
    const Result r = convert({"1", "EUR", "USD"});
    EXPECT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.value, 1.4712);
    // The problem text is streamed on failure to show what was reported instead.
    EXPECT_NE(rates().problem().find("OANDA.CSV"), std::string::npos) << rates().problem();
    // The FOREX table stays registered with its old rates.
    EXPECT_EQ(qx::conversionTableCount(), 31u);
}

TEST_P(DamagedNewerFile, is_not_read_again_until_it_changes) {
    place("FOREX.CUR", "FOREX.CUR", 200s);
    place(GetParam().fixture, "OANDA.CSV", 100s);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.4712);
    // Good content under the refused write time is not looked at...
    place("OANDA.CSV", "OANDA.CSV", 100s);
    // Same age as the refused file, so the same write time: the file is not read and KRW stays
    // unknown.
    EXPECT_EQ(convert({"1", "KRW", "USD"}).error, "#F/X (FOREX conversion)");
    // ...until the file changes again.
    place("OANDA.CSV", "OANDA.CSV", 50s);
    EXPECT_DOUBLE_EQ(usdPer("KRW"), 0.00106);
}

TEST_P(DamagedNewerFile, alone_gives_no_rate_table) {
    place(GetParam().fixture, "OANDA.CSV", 100s);
    // With nothing good to keep, no table exists and conversions report the FOREX error.
    EXPECT_EQ(rates().table(), nullptr);
    EXPECT_EQ(convert({"1", "EUR", "USD"}).error, "#F/X (FOREX conversion)");
}

// Each instance is named by its label.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedNewerFile,
                         ::testing::Values(DamagedCase{"not_a_rate_file", "OANDA_broken.CSV"},
                                           DamagedCase{"empty", "OANDA_empty.CSV"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RateTable, a_directory_under_a_rate_file_name_is_ignored) {
    // The directory under the newer rate name does not stop FOREX.CUR from being read.
    fs::create_directory(fs::path(dir_.path()) / "OANDA.CSV");
    place("FOREX.CUR", "FOREX.CUR", 200s);
    EXPECT_DOUBLE_EQ(usdPer("EUR"), 1.4712);
}

TEST_F(RateTable, an_oversized_file_is_refused) {
    // The header lines plus kMaxRateFileBytes spaces exceed the limit by the header's length,
    // however the limit is set.
    write("OANDA.CSV", "Currency,Code\nEuro,EUR,1.5,\n" + std::string(qx::kMaxRateFileBytes, ' '), 100s);
    EXPECT_EQ(rates().table(), nullptr);
    EXPECT_NE(rates().problem().find("too large"), std::string::npos);
}

}  // namespace
