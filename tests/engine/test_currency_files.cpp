// Reading the two rate-file formats: which lines give rates, and which are
// refused without disturbing the others.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "currency_files.h"

#include "printed_cases.h"

namespace {

using qx::RateFormat;

// A fixed-column rate line: code 0-2, name 4-28, rate 36-54, inverse 58-76.
std::string fixedLine(const std::string& code, const std::string& name, const std::string& rate,
                      const std::string& inverse) {
    // Builds a 77-character blank line. The code goes at column 0 and the name at column 4. The
    // rate is right-aligned to end at index 54 and the inverse to end at index 76. An empty rate
    // or inverse leaves its columns blank; for example, "1.4712" fills columns 49 to 54.
    std::string line(77, ' ');
    line.replace(0, code.size(), code);
    line.replace(4, name.size(), name);
    line.replace(55 - rate.size(), rate.size(), rate);
    line.replace(77 - inverse.size(), inverse.size(), inverse);
    return line;
}

// Linear search by exact code. It returns a pointer into file.rates, valid only while file lives,
// or nullptr when the code is absent.
const qx::Rate* rateOf(const qx::RateFile& file, const std::string& code) {
    for (const qx::Rate& r : file.rates)
        if (r.code == code) return &r;
    return nullptr;
}

// Lines before the USD line give no rates, even one starting with a currency code. The first text
// line after the ';' comment becomes the description. USD itself is kept as rates[0], so EUR is
// rates[1].
TEST(FixedColumns, reads_the_columns_from_the_usd_line_on) {
    const std::string text = "; comment\n"
                             "Rates as of 2008-01-15 21:00 GMT\n"
                             "EUR this line comes before the dollar line and is ignored\n" +
                             fixedLine("USD", "US Dollar", "1.00000000", "1.00000000") + "\n" +
                             fixedLine("EUR", "Euro", "1.47120000", "0.67971724") + "\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::FixedColumns);
    ASSERT_EQ(file.rates.size(), 2u);
    EXPECT_TRUE(file.hasDescription);
    EXPECT_EQ(file.description, "Rates as of 2008-01-15 21:00 GMT");
    EXPECT_EQ(file.rates[1].code, "EUR");
    EXPECT_EQ(file.rates[1].name, "Euro");
    EXPECT_DOUBLE_EQ(file.rates[1].usdPerUnit, 1.4712);
}

// With the rate column blank, usdPerUnit is 1 / inverse: 1 / 107.25.
TEST(FixedColumns, a_blank_rate_falls_back_to_the_inverse) {
    const std::string text = fixedLine("USD", "US Dollar", "1", "1") + "\n" +
                             fixedLine("JPY", "Japanese Yen", "", "107.250000") + "\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::FixedColumns);
    ASSERT_NE(rateOf(file, "JPY"), nullptr);
    EXPECT_DOUBLE_EQ(rateOf(file, "JPY")->usdPerUnit, 1 / 107.25);
}

// No line after the </PRE> line is read, so only USD remains.
TEST(FixedColumns, pre_end_tag_ends_the_file) {
    const std::string text = fixedLine("USD", "US Dollar", "1", "1") + "\n</PRE>\n" +
                             fixedLine("EUR", "Euro", "1.4712", "0.6797") + "\n";
    EXPECT_EQ(qx::parseRateFile(text, RateFormat::FixedColumns).rates.size(), 1u);
}

// "GBP British" and "CHF" end before the rate columns. They give no rate but do not stop reading.
// A line longer than 77 characters is still read at its columns, and the trailing x's are ignored.
TEST(FixedColumns, short_and_overlong_lines_are_read_within_their_bounds) {
    const std::string longLine = fixedLine("EUR", "Euro", "1.4712", "0.6797") + std::string(230, 'x');
    const std::string text = fixedLine("USD", "US Dollar", "1", "1") + "\nGBP British\nCHF\n" + longLine + "\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::FixedColumns);
    EXPECT_EQ(rateOf(file, "GBP"), nullptr);
    EXPECT_EQ(rateOf(file, "CHF"), nullptr);
    ASSERT_NE(rateOf(file, "EUR"), nullptr);
    EXPECT_DOUBLE_EQ(rateOf(file, "EUR")->usdPerUnit, 1.4712);
}

// The carriage return is removed before the description is kept and before the inverse "0.5" is
// read, which gives the rate 2.
TEST(FixedColumns, crlf_line_ends_leave_no_carriage_return) {
    const std::string text = "Rates as of today\r\n" + fixedLine("USD", "US Dollar", "1", "1") + "\r\n" +
                             fixedLine("EUR", "Euro", "", "0.5") + "\r\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::FixedColumns);
    EXPECT_EQ(file.description, "Rates as of today");
    ASSERT_NE(rateOf(file, "EUR"), nullptr);
    EXPECT_DOUBLE_EQ(rateOf(file, "EUR")->usdPerUnit, 2);
}

// ---------------------------------------------------------------------------

TEST(CommaSeparated, reads_the_lines_after_the_header) {
    // The description comes from the line holding "Base Currency:". Rows are read only after the
    // header line starting "Currency,Code", so "Euro,EUR,9,9" above it gives nothing. That leaves
    // the three rows after the header.
    const std::string text = "Base Currency: U.S. Dollar (USD)   Date: 01/15/2008\n"
                             "Euro,EUR,9,9\n"
                             "Currency,Code,USD/1 Unit,Units/1 USD\n"
                             "US Dollar,USD,1.0000,1.0000\n"
                             "Euro,EUR,1.4712,0.6797\n"
                             "Japanese Yen,JPY,,107.25\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::CommaSeparated);
    EXPECT_EQ(file.description, "Base Currency: U.S. Dollar (USD)   Date: 01/15/2008");
    ASSERT_EQ(file.rates.size(), 3u);
    EXPECT_DOUBLE_EQ(rateOf(file, "EUR")->usdPerUnit, 1.4712);
    EXPECT_DOUBLE_EQ(rateOf(file, "JPY")->usdPerUnit, 1 / 107.25);
}

TEST(CommaSeparated, the_description_phrase_is_found_in_any_case) {
    // The phrase is found in any case and need not start the line. The description starts at the
    // phrase, so the leading "x " is dropped.
    const qx::RateFile file = qx::parseRateFile("x Base currency: Euro\n", RateFormat::CommaSeparated);
    EXPECT_TRUE(file.hasDescription);
    EXPECT_EQ(file.description, "Base currency: Euro");
}

TEST(CommaSeparated, an_empty_rate_takes_the_inverse) {
    // The rate field is empty, so usdPerUnit = 1 / 0.9 = 1.111....
    const qx::RateFile file = qx::parseRateFile("Currency,Code\nEuro,EUR,,0.9\n", RateFormat::CommaSeparated);
    ASSERT_EQ(file.rates.size(), 1u);
    EXPECT_DOUBLE_EQ(file.rates[0].usdPerUnit, 1 / 0.9);
}

TEST(CommaSeparated, quoted_fields_may_hold_commas) {
    // The quotes group a field that contains a comma, and they are removed from the stored name.
    const qx::RateFile file =
        qx::parseRateFile("Currency,Code\n\"Korea, South\",KRW,0.00106,943.4\n", RateFormat::CommaSeparated);
    ASSERT_EQ(file.rates.size(), 1u);
    EXPECT_EQ(file.rates[0].name, "Korea, South");
    EXPECT_EQ(file.rates[0].code, "KRW");
    EXPECT_DOUBLE_EQ(file.rates[0].usdPerUnit, 0.00106);
}

TEST(CommaSeparated, a_field_beyond_the_inverse_is_blank_or_the_line_is_skipped) {
    // Decimal commas split a number into two fields; the rate of the second
    // line once read as 0.0093 beside the inverse "1,07".
    const qx::RateFile file = qx::parseRateFile(
        "Currency,Code\nRupiah,IDR,,9,300\nYen,JPY,0.0093,1,07\nEuro,EUR,1.085,0.9217, ,\n", RateFormat::CommaSeparated);
    ASSERT_EQ(file.rates.size(), 1u);
    EXPECT_EQ(file.rates[0].code, "EUR");
}

TEST(CommaSeparated, crlf_line_ends_leave_no_carriage_return) {
    // The carriage return is removed from both the description and the inverse field, so "0.5"
    // gives 2.
    const qx::RateFile file = qx::parseRateFile("Base Currency: USD\r\nCurrency,Code\r\nEuro,EUR,,0.5\r\n",
                                                RateFormat::CommaSeparated);
    EXPECT_EQ(file.description, "Base Currency: USD");
    ASSERT_EQ(file.rates.size(), 1u);
    EXPECT_DOUBLE_EQ(file.rates[0].usdPerUnit, 2);
}

// One bad line, with a label for the test name and the line's text.
struct RefusedLine {
    const char* label;
    const char* line;
};

// Prints the label through qxtest::printField, so gtest names the case by its label.
void PrintTo(const RefusedLine& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class CommaSeparatedRefuses : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(CommaSeparatedRefuses, the_line_and_keeps_the_others) {
    // The bad line sits between two good ones, each with a blank inverse. Both good rows must
    // survive in order, so a refused line neither stops reading nor drops its neighbours.
    const std::string text = std::string("Currency,Code\nEuro,EUR,1.5,\n") + GetParam().line + "\nYen,JPY,0.01,\n";
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::CommaSeparated);
    ASSERT_EQ(file.rates.size(), 2u) << GetParam().line;
    EXPECT_EQ(file.rates[0].code, "EUR");
    EXPECT_EQ(file.rates[1].code, "JPY");
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, CommaSeparatedRefuses,
    ::testing::Values(RefusedLine{"two_commas", "Pound,GBP,2"}, RefusedLine{"zero_rate", "Pound,GBP,0,"},
                      RefusedLine{"negative_rate", "Pound,GBP,-1,"}, RefusedLine{"text_rate", "Pound,GBP,abc,"},
                      RefusedLine{"overflowing_rate", "Pound,GBP,1e400,"},
                      RefusedLine{"infinite_rate", "Pound,GBP,inf,"}, RefusedLine{"nan_rate", "Pound,GBP,nan,"},
                      RefusedLine{"rate_with_trailing_text", "Pound,GBP,2.0x,"},
                      RefusedLine{"zero_inverse", "Pound,GBP,,0"}, RefusedLine{"blank_rate_and_inverse", "Pound,GBP,,"},
                      RefusedLine{"inverse_too_small", "Pound,GBP,,1e-320"},
                      RefusedLine{"blank_code", "Pound,,2,"}, RefusedLine{"long_code", "Pound,GBPX,2,"},
                      RefusedLine{"code_with_digits", "Pound,G8P,2,"},
                      RefusedLine{"comment", "; Pound,GBP,2,"},
                      RefusedLine{"trailing_text_line", "Rates from a service, see terms, conditions, etc"},
                      // Rate and inverse that contradict each other beyond
                      // their own rounding and 1 %.
                      RefusedLine{"contradicting_inverse", "Pound,GBP,1.25,2"},
                      RefusedLine{"unquoted_decimal_comma", "Pound,GBP,1,25"},
                      RefusedLine{"inverse_two_percent_off", "Pound,GBP,2.000,0.5100"},
                      RefusedLine{"subnormal_rate", "Pound,GBP,1e-320,"},
                      RefusedLine{"inverse_giving_a_subnormal_rate", "Pound,GBP,,1e308"},
                      RefusedLine{"code_given_again", "Euro again,EUR,2,"},
                      // Fields that do not fit the format. From a fault: a
                      // spreadsheet's decimal commas gave the rate 1.
                      RefusedLine{"decimal_commas_of_a_spreadsheet", "Pound,GBP,1,2712,0,7867"},
                      RefusedLine{"text_after_the_inverse", "Pound,GBP,1.2712,0.7867,x"},
                      RefusedLine{"quoted_decimal_commas", "Pound,GBP,\"1,2712\",\"0,7867\""},
                      RefusedLine{"inverse_not_a_number", "Pound,GBP,1.2712,n/a"},
                      RefusedLine{"inverse_zero_beside_a_rate", "Pound,GBP,1.25,0"}),
    [](const auto& info) { return std::string(info.param.label); });

// Whole rate files: which codes they give, in order, and the rates of the
// first two.
struct RateFileCase {
    // One whole file, with its expected codes in order and the expected rates of its first rows.
    const char* label;
    RateFormat format;
    std::string text;
    std::vector<std::string> codes;
    // Compared pairwise only up to the shorter of this list and the rates read.
    std::vector<double> firstRates;
    // When null, the description is not checked at all.
    const char* description = nullptr;  // expected when given
};

void PrintTo(const RateFileCase& c, std::ostream* os) { *os << c.label; }

class RateFileLines : public ::testing::TestWithParam<RateFileCase> {};

TEST_P(RateFileLines, give_the_rates_that_can_be_trusted) {
    const RateFileCase& c = GetParam();
    // Codes are compared as an ordered list, so an extra, missing or reordered rate fails the
    // test.
    const qx::RateFile file = qx::parseRateFile(c.text, c.format);
    std::vector<std::string> codes;
    for (const qx::Rate& r : file.rates) codes.push_back(r.code);
    EXPECT_EQ(codes, c.codes);
    for (size_t i = 0; i < c.firstRates.size() && i < file.rates.size(); ++i)
        EXPECT_DOUBLE_EQ(file.rates[i].usdPerUnit, c.firstRates[i]) << file.rates[i].code;
    if (c.description != nullptr) {
        EXPECT_TRUE(file.hasDescription);
        EXPECT_EQ(file.description, c.description);
    }
}

// Prepended in the cases labelled byte_order_mark. Those cases expect it to be skipped both before
// the description and before the USD line.
const std::string kBom = "\xEF\xBB\xBF";

// Worked examples: 0.00004 against 1 / 25400 = 0.00003937 is 1.6 % apart, yet it is accepted
// because it lies within the rounding range of 0.00004. In the same way, 4.1e-5 covers 1 / 24390 =
// 4.1000e-5. The code "eur" repeats "EUR" ignoring case, so the first rate, 1.1, is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, RateFileLines,
    ::testing::Values(
        RateFileCase{"rate_and_inverse_that_agree", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1.4712,0.6797\nYen,JPY,0.0093,107.5\n", {"EUR", "JPY"}, {1.4712, 0.0093}},
        // 0.00004 stands for anything from 0.000035 to 0.000045.
        RateFileCase{"short_rate_with_a_long_inverse", RateFormat::CommaSeparated,
                     "Currency,Code\nRupiah,IDR,0.00004,25400\n", {"IDR"}, {0.00004}},
        RateFileCase{"exponent_rate_with_its_inverse", RateFormat::CommaSeparated,
                     "Currency,Code\nDong,VND,4.1e-5,24390\n", {"VND"}, {4.1e-5}},
        RateFileCase{"decimal_comma_leaves_the_good_lines", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1,25\nYen,JPY,0.01,100\n", {"JPY"}, {0.01}},
        RateFileCase{"contradicting_inverse", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1.25,2\nYen,JPY,0.01,100\n", {"JPY"}, {0.01}},
        RateFileCase{"only_a_decimal_comma_line", RateFormat::CommaSeparated, "Currency,Code\nEuro,EUR,1,25\n", {}, {}},
        RateFileCase{"subnormal_rate", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1e-320,\nYen,JPY,0.01,\n", {"JPY"}, {0.01}},
        RateFileCase{"smallest_normal_rate", RateFormat::CommaSeparated,
                     "Currency,Code\nTiny,TNY,2.2250738585072014e-308,\n", {"TNY"}, {2.2250738585072014e-308}},
        RateFileCase{"code_twice_keeps_the_first", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1.1,\nYen,JPY,0.01,\nEuro,eur,1.2,\n", {"EUR", "JPY"}, {1.1, 0.01}},
        RateFileCase{"fixed_columns_contradicting_inverse", RateFormat::FixedColumns,
                     fixedLine("USD", "US Dollar", "1", "1") + "\n" + fixedLine("EUR", "Euro", "1.25", "2") + "\n",
                     {"USD"}, {1}},
        RateFileCase{"fixed_columns_code_twice", RateFormat::FixedColumns,
                     fixedLine("USD", "US Dollar", "1", "1") + "\n" + fixedLine("EUR", "Euro", "1.4712", "") + "\n" +
                         fixedLine("EUR", "Euro", "1.5", "") + "\n",
                     {"USD", "EUR"}, {1, 1.4712}},
        RateFileCase{"byte_order_mark_before_the_description", RateFormat::FixedColumns,
                     kBom + "Rates as of today\n" + fixedLine("USD", "US Dollar", "1", "1") + "\n" +
                         fixedLine("EUR", "Euro", "1.4712", "0.6797") + "\n",
                     {"USD", "EUR"}, {1, 1.4712}, "Rates as of today"},
        RateFileCase{"byte_order_mark_before_the_dollar_line", RateFormat::FixedColumns,
                     kBom + fixedLine("USD", "US Dollar", "1", "1") + "\n" + fixedLine("EUR", "Euro", "1.4712", "") + "\n",
                     {"USD", "EUR"}, {1, 1.4712}},
        // A spreadsheet in a decimal-comma locale writes every number with
        // a comma; no line of it is a rate.
        RateFileCase{"decimal_comma_spreadsheet", RateFormat::CommaSeparated,
                     "Currency,Code,USD/1 Unit,Units/1 USD\nEuro,EUR,1,0850,0,9217\nBritish Pound,GBP,1,2712,0,7867\n",
                     {}, {}},
        RateFileCase{"semicolon_separated", RateFormat::CommaSeparated,
                     "Currency;Code;USD/1 Unit;Units/1 USD\nEuro;EUR;1.085;0.9217\n", {}, {}},
        RateFileCase{"one_empty_trailing_field", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,1.085,0.9217,\n", {"EUR"}, {1.085}},
        RateFileCase{"quoted_name_with_a_comma", RateFormat::CommaSeparated,
                     "Currency,Code\n\"Euro, common\",EUR,1.085,0.9217\n", {"EUR"}, {1.085}},
        RateFileCase{"quoted_inverse", RateFormat::CommaSeparated,
                     "Currency,Code\nEuro,EUR,,\"0.9217\"\n", {"EUR"}, {1 / 0.9217}},
        RateFileCase{"fixed_columns_inverse_not_a_number", RateFormat::FixedColumns,
                     fixedLine("USD", "US Dollar", "1", "1") + "\n" + fixedLine("EUR", "Euro", "1.4712", "n/a") + "\n",
                     {"USD"}, {1}},
        RateFileCase{"byte_order_mark_in_comma_separated", RateFormat::CommaSeparated,
                     kBom + "Base Currency: USD\nCurrency,Code\nEuro,EUR,1.4712,\n", {"EUR"}, {1.4712},
                     "Base Currency: USD"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CommaSeparated, a_line_with_a_nul_byte_is_skipped) {
    // The explicit length of 43 keeps the embedded NUL and everything after it. Built from the
    // literal alone, the string would end at "Eu".
    const std::string text = std::string("Currency,Code\nEu\0ro,EUR,1.5,\nYen,JPY,0.01,\n", 43);
    const qx::RateFile file = qx::parseRateFile(text, RateFormat::CommaSeparated);
    ASSERT_EQ(file.rates.size(), 1u);
    EXPECT_EQ(file.rates[0].code, "JPY");
}

TEST(RateNumbers, are_read_without_regard_to_the_process_locale) {
    // The locale name is copied into a string before the change, because the pointer setlocale
    // returns can be overwritten by the next call.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // The test tries both common spellings of the German locale and skips when neither is
    // installed. In that locale the comma is the decimal separator, so a locale-bound strtod would
    // read "1.4712" as just 1.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    double rate = 0;
    const bool read = qx::rateFromTexts("1.4712", "", rate);
    // The locale is restored before the expectations, so a failure cannot leave later tests
    // running in the German locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(read);
    EXPECT_DOUBLE_EQ(rate, 1.4712);
}

}  // namespace
