// The fixed currency list, and the check of a rate file's text, through the
// loaded library.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine_loader.h"

#include "printed_cases.h"

namespace {

// The list is 1-based. Indices 1 to 193 name codes, while 0, 194 and -1 each give a null pointer,
// so a caller must check the result before reading it.
TEST(CurrencyList, counts_193_entries_from_usd_to_zwd) {
    EXPECT_EQ(QX_BIND(DLL_FC_FxCount)(), 193);
    EXPECT_STREQ(QX_BIND(DLL_FC_FxNth)(1), "USD");
    EXPECT_STREQ(QX_BIND(DLL_FC_FxNth)(193), "ZWD");
    EXPECT_EQ(QX_BIND(DLL_FC_FxNth)(0), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxNth)(194), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxNth)(-1), nullptr);
}

// Building a std::string from each result relies on every index from 1 to 193 giving a non-null
// code, as the count test shows. insert's second member is false on a repeat, which flags a
// duplicate code.
TEST(CurrencyList, codes_are_unique_three_letter_codes) {
    std::set<std::string> codes;
    for (int n = 1; n <= 193; ++n) {
        const std::string code = QX_BIND(DLL_FC_FxNth)(n);
        EXPECT_EQ(code.size(), 3u) << n;
        EXPECT_TRUE(codes.insert(code).second) << code;
        // Each listed code must also have a name through the name lookup, so the two tables cover
        // the same codes.
        EXPECT_NE(QX_BIND(DLL_FC_FxCC)(code.c_str()), nullptr) << code;
    }
}

// The name lookup ignores case, so "eur" and "EUR" find the same entry. An unknown code, an empty
// string and a null pointer all give null.
TEST(CurrencyList, names_a_code_ignoring_case) {
    EXPECT_STREQ(QX_BIND(DLL_FC_FxCC)("eur"), "Euro");
    EXPECT_STREQ(QX_BIND(DLL_FC_FxCC)("USD"), "US Dollar");
    EXPECT_STREQ(QX_BIND(DLL_FC_FxCC)("top"), "Tonga Pa'anga");
    EXPECT_EQ(QX_BIND(DLL_FC_FxCC)("XYZ"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxCC)(""), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxCC)(nullptr), nullptr);
}

// One row of the euro table. The rate and the end text are both compared as text, so they must
// match exactly as written.
struct EuroCase {
    const char* code;
    const char* rate;
    const char* date;
};

void PrintTo(const EuroCase& c, std::ostream* os) { qxtest::printFields(os, c.code, c.rate, c.date); }

class EuroData : public ::testing::TestWithParam<EuroCase> {};

// The irrevocable euro conversion rates and the end of legal tender.
TEST_P(EuroData, gives_the_fixed_rate_and_end_date) {
    // EXPECT_STREQ compares characters, so "340.750" passes only with its trailing zero.
    EXPECT_STREQ(QX_BIND(DLL_FC_FxEMValue)(GetParam().code), GetParam().rate);
    EXPECT_STREQ(QX_BIND(DLL_FC_FxEMDate)(GetParam().code), GetParam().date);
}

// Test names come from the code field, so the codes must stay unique. The lower-case "esp" row
// also checks that both euro lookups ignore case.
INSTANTIATE_TEST_SUITE_P(
    Replaced, EuroData,
    ::testing::Values(EuroCase{"ATS", "13.7603", "Feb. 28, 2002"}, EuroCase{"BEF", "40.3399", "Feb. 28, 2002"},
                      EuroCase{"CYP", "0.585274", "Jan. 31, 2008"}, EuroCase{"NLG", "2.20371", "Jan. 28, 2002"},
                      EuroCase{"FIM", "5.94573", "Feb. 28, 2002"}, EuroCase{"FRF", "6.55957", "Feb. 17, 2002"},
                      EuroCase{"DEM", "1.95583", "Dec 31, 2001"}, EuroCase{"GRD", "340.750", "Feb. 28, 2002"},
                      EuroCase{"IEP", "0.787564", "Feb. 09, 2002"}, EuroCase{"ITL", "1936.27", "Feb. 28, 2002"},
                      EuroCase{"LUF", "40.3399", "Feb. 28, 2002"}, EuroCase{"MTL", "0.429300", "Jan. 31, 2008"},
                      EuroCase{"PTE", "200.482", "Feb. 28, 2002"}, EuroCase{"SIT", "239.640", "Jan. 14, 2007"},
                      EuroCase{"esp", "166.386", "Feb. 28, 2002"}),
    [](const auto& info) { return std::string(info.param.code); });

// A listed code with no euro data (USD, SKK), an unknown code and null all give null, so null is
// the only "no data" answer.
TEST(CurrencyList, currencies_without_euro_data_give_null) {
    EXPECT_EQ(QX_BIND(DLL_FC_FxEMValue)("USD"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxEMDate)("USD"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxEMValue)("SKK"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxEMValue)("XYZ"), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_FxEMDate)(nullptr), nullptr);
}

// Counts the codes that have no end text. 193 listed minus the 15 euro rows above leaves 178, so
// no other listed code may carry an end text.
TEST(CurrencyList, leaves_178_currencies_still_in_use) {
    int current = 0;
    for (int n = 1; n <= QX_BIND(DLL_FC_FxCount)(); ++n)
        if (QX_BIND(DLL_FC_FxEMDate)(QX_BIND(DLL_FC_FxNth)(n)) == nullptr) ++current;
    EXPECT_EQ(current, 178);
}

// A rate file's text paired with the number of distinct rates the count export must accept from
// it. The label names the case.
struct RateFileText {
    const char* label;
    const char* text;
    int rates;
};

// Only the label is printed, because the texts hold line breaks and one of them is null.
void PrintTo(const RateFileText& c, std::ostream* os) { *os << c.label; }

class RateFileCount : public ::testing::TestWithParam<RateFileText> {};

// From the rows, the text needs a header starting "Currency,Code" (no_header gives 0), and a
// repeated code counts once.
TEST_P(RateFileCount, counts_the_rates_the_rate_table_would_take) {
    EXPECT_EQ(QX_BIND(DLL_FC_FxRateFileCount)(GetParam().text), GetParam().rates);
}

// In two_good_lines, EUR has both columns and JPY has only the inverse 107.25; both count, and the
// trailing blank line adds nothing, so the count is 2. A trailing empty field still counts as 1,
// but ",x" after the inverse gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, RateFileCount,
    ::testing::Values(
        RateFileText{"two_good_lines",
                     "Base Currency: USD\r\nCurrency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1.4712,0.6797\r\n"
                     "Yen,JPY,,107.25\r\n\r\n",
                     2},
        RateFileText{"a_code_twice_counts_once", "Currency,Code\nEuro,EUR,1.4,\nEuro,EUR,1.5,\n", 1},
        RateFileText{"only_a_decimal_comma", "Currency,Code\nEuro,EUR,1,25\n", 0},
        RateFileText{"only_a_subnormal_rate", "Currency,Code\nEuro,EUR,1e-320,\n", 0},
        // Refused whole, so a download never writes them over a good file.
        RateFileText{"decimal_comma_spreadsheet",
                     "Currency,Code,USD/1 Unit,Units/1 USD\r\nEuro,EUR,1,0850,0,9217\r\n"
                     "British Pound,GBP,1,2712,0,7867\r\n",
                     0},
        RateFileText{"only_quoted_decimal_commas", "Currency,Code\nEuro,EUR,\"1,0850\",\"0,9217\"\n", 0},
        RateFileText{"only_text_after_the_inverse", "Currency,Code\nEuro,EUR,1.085,0.9217,x\n", 0},
        RateFileText{"only_an_inverse_of_zero", "Currency,Code\nEuro,EUR,1.25,0\n", 0},
        RateFileText{"semicolon_separated", "Currency;Code;USD/1 Unit;Units/1 USD\nEuro;EUR;1.085;0.9217\n", 0},
        RateFileText{"one_empty_trailing_field", "Currency,Code\nEuro,EUR,1.085,0.9217,\n", 1},
        RateFileText{"no_header", "Euro,EUR,1.4,\n", 0}, RateFileText{"empty", "", 0},
        RateFileText{"null", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
