// The currency selection: the listed currencies, the ticks remembered in the
// selection file, the dialog's caption and button, and when the file is
// written.

#include "conversion/currency_selection.h"
#include "shell/numbers.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;

// A test currency as C strings: code, name and euro end date.
struct Currency {
    const char* code;
    const char* name;
    const char* endDate;
};

// Six entries, of which DEM has a euro end date and one has an empty code; neither is listed,
// which leaves 4 rows.
class FakeCurrencies : public ICurrencySource {
public:
    std::vector<Currency> list = {{"USD", "US Dollar", ""},
                                  {"EUR", "Euro", ""},
                                  {"DEM", "German Mark", "01/01/1999"},
                                  {"GBP", "British Pound", ""},
                                  {"", "nameless", ""},
                                  {"JPY", "Japanese Yen", ""}};
    int count() override { return static_cast<int>(list.size()); }
    // n counts from 1, so entry n is list[n - 1].
    QString code(int n) override { return QString::fromLatin1(list[static_cast<size_t>(n - 1)].code); }
    QString name(const QString& c) override { return find(c).name; }
    QString euroEndDate(const QString& c) override { return find(c).endDate; }

private:
    // Linear search by code; an unknown code gives an entry of empty strings.
    Currency find(const QString& c) {
        for (const Currency& x : list)
            if (c == QString::fromLatin1(x.code)) return x;
        return {"", "", ""};
    }
};

class CurrencySelectionTest : public ::testing::Test {
protected:
    // The settings file accepts values checked by app::isPlainNumber; the ticks live in FOREX.ini
    // in the same folder.
    CurrencySelectionTest()
        : config(dir.file("Quandrelix.ini"), [](const QString& t) { return app::isPlainNumber(t); }),
          selection(config, dir.file("FOREX.ini")) {
        config.SetIniSection("General");
    }
    // Reads the selection file raw; a file never written reads as empty.
    QByteArray selectionFile() const { return qxtest::readFile(dir.file("FOREX.ini")); }

    qxtest::TempDir dir;
    app::Config config;
    FakeCurrencies source;
    CurrencySelection selection;
};

// A currency with no section in the file is ticked; chk FALSE unticks it and "true" in lower case
// ticks it.
TEST_F(CurrencySelectionTest, lists_current_currencies_ticked_unless_the_file_says_otherwise) {
    qxtest::writeFile(dir.file("FOREX.ini"), "[EUR]\r\ndesc=Euro\r\nchk=FALSE\r\n[GBP]\r\nchk=true\r\n");
    selection.fill(source);
    ASSERT_EQ(selection.rows().size(), 4u);
    EXPECT_EQ(selection.allCodes(), "USD_EUR_GBP_JPY");
    EXPECT_TRUE(selection.rows()[0].ticked);   // no section: ticked
    EXPECT_FALSE(selection.rows()[1].ticked);  // FALSE
    EXPECT_TRUE(selection.rows()[2].ticked);   // "true" in any case
    EXPECT_EQ(selection.rows()[1].name, "Euro");
    EXPECT_EQ(selection.caption(), "FOREX selection:  3/4");
    // The configuration layer is back on its own file.
    EXPECT_EQ(config.iniFile(), dir.file("Quandrelix.ini"));
}

// Fetching is allowed only with at least two currencies ticked.
TEST_F(CurrencySelectionTest, fetch_needs_two_ticks) {
    selection.fill(source);
    selection.setAll(false);
    EXPECT_FALSE(selection.fetchEnabled());
    // Rows count from 0 here: 1 and 3 are EUR and JPY.
    selection.setTicked(1, true);
    EXPECT_FALSE(selection.fetchEnabled());
    selection.setTicked(3, true);
    EXPECT_TRUE(selection.fetchEnabled());
    EXPECT_EQ(selection.caption(), "FOREX selection:  2/4");
}

TEST_F(CurrencySelectionTest, unchanged_ticks_leave_the_file_unwritten) {
    selection.fill(source);
    // Setting each tick to the value it already has counts as no change.
    selection.setAll(true);  // all were ticked already
    EXPECT_FALSE(selection.changed());
    EXPECT_EQ(selection.saveAndBuild(), "USD_EUR_GBP_JPY");
    EXPECT_TRUE(selectionFile().isEmpty());
}

// After one tick changes, saving writes a chk and desc for every listed row and leaves the
// sections of unlisted codes as they were.
TEST_F(CurrencySelectionTest, a_changed_tick_writes_every_listed_row_and_leaves_others_alone) {
    // DEM is not listed, so its section must come through the save unchanged.
    qxtest::writeFile(dir.file("FOREX.ini"), "[DEM]\r\ndesc=German Mark\r\nchk=TRUE\r\n");
    selection.fill(source);
    selection.setTicked(0, false);
    EXPECT_EQ(selection.saveAndBuild(), "EUR_GBP_JPY");
    app::ConfigFileScope scope(config, dir.file("FOREX.ini"));
    EXPECT_EQ(config.IniRead("USD", "chk", "?"), "FALSE");
    EXPECT_EQ(config.IniRead("USD", "desc", "?"), "US Dollar");
    EXPECT_EQ(config.IniRead("JPY", "chk", "?"), "TRUE");
    EXPECT_EQ(config.IniRead("JPY", "desc", "?"), "Japanese Yen");
    EXPECT_EQ(config.IniRead("DEM", "chk", "?"), "TRUE");
    EXPECT_EQ(config.IniRead("DEM", "desc", "?"), "German Mark");
}

// With nothing ticked, the built list falls back to every listed code.
TEST_F(CurrencySelectionTest, nothing_ticked_asks_for_every_code) {
    selection.fill(source);
    selection.setAll(false);
    EXPECT_EQ(selection.saveAndBuild(), "USD_EUR_GBP_JPY");
}

// Indices -1 and 4 lie outside the 4 rows, so neither changes anything.
TEST_F(CurrencySelectionTest, a_tick_out_of_range_is_ignored) {
    selection.fill(source);
    selection.setTicked(-1, false);
    selection.setTicked(4, false);
    EXPECT_FALSE(selection.changed());
}

}  // namespace
