// Currency: the amount laid out by monetary conventions set directly, the
// fallback for a locale without them, and the reading of a real locale.
#include <gtest/gtest.h>

#include "currency_locale.h"
#include "format_cases.h"

#include "printed_cases.h"

namespace {

// Checks the Currency format: how an amount is rounded, grouped, and placed with its symbol and
// sign under monetary conventions set field by field. It also covers what is shown when no
// conventions are available, how conventions are read from installed locales, and how locale text
// is mapped to Windows-1252. dollars() is the base set that each test adjusts. money() puts
// conventions into a format environment whose decimal point is given separately, then formats with
// the currency format. Tests that need a named locale skip when it is not installed.
qx::CurrencyConventions dollars() {
    qx::CurrencyConventions c;
    c.available = true;
    c.symbol = "$";
    c.decimalPoint = ".";
    c.thousandsSeparator = ",";
    // One group size of 3, repeated for all further groups.
    c.grouping = "\3";
    c.fractionDigits = 2;
    c.positiveSign = "";
    c.negativeSign = "-";
    // The order is symbol first, separation, sign position, as the layout test fills it in; {true,
    // 0, 1} gives "-$1,234.50" for a negative amount.
    c.positive = {true, 0, 1};
    c.negative = {true, 0, 1};
    return c;
}

std::string money(double value, const qx::CurrencyConventions& conventions, char decimalPoint = '.') {
    qx::FormatEnvironment environment = qxtest::environmentWith(decimalPoint);
    // The conventions replace the environment's currency part, while the decimalPoint argument
    // stays the environment's own.
    environment.currency = conventions;
    return qxtest::formatWith(value, QX_FORMAT_CURRENCY, 7, environment).text;
}

// The layouts of the C standard's example: 1.25 with the sign "+" and the
// symbol "$", for every symbol position, sign position and separation.
struct LayoutCase {
    bool symbolPrecedes;
    int signPosition;
    const char* bySeparation[3];
};

void PrintTo(const LayoutCase& c, std::ostream* os) { qxtest::printFields(os, c.symbolPrecedes, c.signPosition, c.bySeparation); }

class MoneyLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(MoneyLayouts, place_sign_symbol_and_blanks) {
    const LayoutCase& c = GetParam();
    // Each case runs separations 0, 1 and 2. A blank goes between symbol and amount for 1, and
    // next to the sign for 2, as in "+ 1.25$".
    for (int separation = 0; separation < 3; ++separation) {
        qx::CurrencyConventions conventions = dollars();
        conventions.positiveSign = "+";
        // Only the positive layout is set, which is enough because 1.25 is positive; sign position
        // 0 puts brackets around the amount and drops the "+".
        conventions.positive = {c.symbolPrecedes, separation, c.signPosition};
        EXPECT_EQ(money(1.25, conventions), c.bySeparation[separation]) << "separation " << separation;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyLayouts,
    testing::Values(LayoutCase{false, 0, {"(1.25$)", "(1.25 $)", "(1.25$)"}},
                    LayoutCase{false, 1, {"+1.25$", "+1.25 $", "+ 1.25$"}},
                    LayoutCase{false, 2, {"1.25$+", "1.25 $+", "1.25$ +"}},
                    LayoutCase{false, 3, {"1.25+$", "1.25 +$", "1.25+ $"}},
                    LayoutCase{false, 4, {"1.25$+", "1.25 $+", "1.25$ +"}},
                    LayoutCase{true, 0, {"($1.25)", "($ 1.25)", "($1.25)"}},
                    LayoutCase{true, 1, {"+$1.25", "+$ 1.25", "+ $1.25"}},
                    LayoutCase{true, 2, {"$1.25+", "$ 1.25+", "$1.25 +"}},
                    LayoutCase{true, 3, {"+$1.25", "+$ 1.25", "+ $1.25"}},
                    LayoutCase{true, 4, {"$+1.25", "$+ 1.25", "$ +1.25"}}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        return std::string(info.param.symbolPrecedes ? "symbol_first" : "symbol_last") + "_sign_position_" +
               std::to_string(info.param.signPosition);
    });

struct AmountCase {
    const char* name;
    double value;
    const char* expected;
};

void PrintTo(const AmountCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class DollarAmounts : public testing::TestWithParam<AmountCase> {};

TEST_P(DollarAmounts, round_once_and_group) { EXPECT_EQ(money(GetParam().value, dollars()), GetParam().expected); }

// Rounded half away from zero from the value as typed: 2.675 is a tie.
INSTANTIATE_TEST_SUITE_P(Cases, DollarAmounts,
                         testing::Values(AmountCase{"grouped", 1234567.891, "$1,234,567.89"},
                                         AmountCase{"negative", -1234.5, "-$1,234.50"},
                                         AmountCase{"tie_away_from_zero", 2.675, "$2.68"},
                                         AmountCase{"negative_tie", -0.125, "-$0.13"},
                                         AmountCase{"no_minus_zero", -0.004, "$0.00"},
                                         AmountCase{"zero", 0, "$0.00"},
                                         AmountCase{"carry_adds_a_group", 999.995, "$1,000.00"},
                                         AmountCase{"huge_stays_whole", 1e21, "$1,000,000,000,000,000,000,000.00"}),
                         [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

TEST(CurrencyFormat, groups_by_the_locale_sizes) {
    qx::CurrencyConventions c = dollars();
    c.grouping = "\3\2";  // the last size repeats
    // From the right, 678 uses the 3, then 45, 23 and 1 each repeat the 2.
    EXPECT_EQ(money(12345678.9, c), "$1,23,45,678.90");
    c.grouping = "\3\x7F";  // 127: no further groups
    // 567 takes the 3; the 127 stops all further grouping, so 1234 stays whole.
    EXPECT_EQ(money(1234567, c), "$1234,567.00");
    c.grouping = "";
    EXPECT_EQ(money(1234567, c), "$1234567.00");
}

TEST(CurrencyFormat, locale_digits_and_brackets) {
    qx::CurrencyConventions c = dollars();
    c.fractionDigits = 0;
    c.negative = {true, 0, 0};
    // With no fraction digits, -1234.5 rounds away from zero to 1235, and sign position 0 brackets
    // it.
    EXPECT_EQ(money(-1234.5, c), "($1,235)");
    c.fractionDigits = 3;
    // -0.0005 is a tie at three digits and rounds away from zero to 0.001.
    EXPECT_EQ(money(-0.0005, c), "($0.001)");
}

// The "," decimal locale's own separators, and no "." turned into a decimal point.
TEST(CurrencyFormat, euro_conventions_keep_their_separators) {
    qx::CurrencyConventions c = dollars();
    c.symbol = "\x80";
    c.decimalPoint = ",";
    c.thousandsSeparator = ".";
    c.positive = c.negative = {false, 1, 1};
    EXPECT_EQ(money(1234.567, c, ','), "1.234,57 \x80");
    // The environment's decimal point, ',' or '.', does not change the result: the conventions'
    // own separators are used both times.
    EXPECT_EQ(money(-1234.567, c, '.'), "-1.234,57 \x80");
}

TEST(CurrencyFormat, a_locale_without_conventions_falls_back) {
    const qx::CurrencyConventions none;
    // With no conventions the fallback symbol byte comes first, and the separators follow the
    // environment's decimal point: "." gives "," groups, and "," gives "." groups.
    EXPECT_EQ(money(1234.567, none, '.'), "\xA4" "1,234.57");
    EXPECT_EQ(money(-1234.567, none, '.'), "-\xA4" "1,234.57");
    EXPECT_EQ(money(1234.567, none, ','), "\xA4" "1.234,57");
}

TEST(CurrencyLocale, the_c_locale_has_no_conventions) {
    EXPECT_FALSE(qx::readCurrencyConventions("C").has_value());
    EXPECT_FALSE(qx::readCurrencyConventions("POSIX").has_value());
    // An unknown locale name gives no value too, the same as the C locale.
    EXPECT_FALSE(qx::readCurrencyConventions("xx_NOWHERE.UTF-8").has_value());
}

TEST(CurrencyLocale, reads_a_german_locale_in_windows_1252) {
    const std::optional<qx::CurrencyConventions> c = qx::readCurrencyConventions("de_DE.UTF-8");
    if (!c) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(c->symbol, "\x80");
    EXPECT_EQ(c->decimalPoint, ",");
    EXPECT_EQ(c->thousandsSeparator, ".");
    // Only the first group size is checked.
    EXPECT_EQ(c->grouping.substr(0, 1), "\3");
    EXPECT_EQ(c->fractionDigits, 2);
    EXPECT_EQ(money(-1234.567, *c), "-1.234,57 \x80");
}

struct TextCase {
    const char* name;
    const char* text;
    bool utf8;
    bool latin9;
    const char* expected;  // nullptr: no Windows-1252 form
};

void PrintTo(const TextCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// A symbol with no Windows-1252 form gives way to the international code
// and its blank before the amount. The blank was once dropped ("JPY1,234,568").
TEST(CurrencyFormat, a_symbol_without_windows_1252_form_gives_the_code_and_a_blank) {
    qx::CurrencyConventions roubles = dollars();
    roubles.decimalPoint = ",";
    roubles.thousandsSeparator = "\xA0";
    roubles.positive = {false, 1, 1};
    roubles.negative = {false, 1, 1};
    // The expected texts show the code in front of the amount, although these conventions put the
    // symbol after it; the code's own trailing blank is the only separation.
    qx::useInternationalCode(roubles, "RUB ");
    EXPECT_EQ(roubles.symbol, "RUB ");
    EXPECT_EQ(money(1234567.89, roubles), "RUB 1\xA0" "234\xA0" "567,89");
    EXPECT_EQ(money(-5, roubles), "-RUB 5,00");

    qx::CurrencyConventions yen = dollars();
    yen.fractionDigits = 0;
    qx::useInternationalCode(yen, "JPY ");
    // With no fraction digits, 1234567.89 rounds to 1,234,568.
    EXPECT_EQ(money(1234567.89, yen), "JPY 1,234,568");
}

TEST(CurrencyLocale, reads_the_full_width_yen_of_a_japanese_locale) {
    const std::optional<qx::CurrencyConventions> c = qx::readCurrencyConventions("ja_JP.UTF-8");
    if (!c) GTEST_SKIP() << "ja_JP.UTF-8 is not installed";
    EXPECT_EQ(c->symbol, "\xA5");
}

class LocaleTextTo1252 : public testing::TestWithParam<TextCase> {};

TEST_P(LocaleTextTo1252, maps_the_characters) {
    const TextCase& c = GetParam();
    // No value comes back when a character has no Windows-1252 form or a UTF-8 sequence is cut
    // off; the two flags say how the input text is encoded.
    const std::optional<std::string> mapped = qx::localeTextTo1252(c.text, c.utf8, c.latin9);
    if (c.expected == nullptr) {
        EXPECT_FALSE(mapped.has_value());
    } else {
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(*mapped, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleTextTo1252,
    testing::Values(TextCase{"euro", "\xE2\x82\xAC", true, false, "\x80"},
                    TextCase{"no_break_space", "\xC2\xA0", true, false, "\xA0"},
                    TextCase{"narrow_no_break_space", "\xE2\x80\xAF", true, false, "\xA0"},
                    TextCase{"pound", "\xC2\xA3", true, false, "\xA3"},
                    TextCase{"yen_with_letters", "JP\xC2\xA5", true, false, "JP\xA5"},
                    TextCase{"rupee_has_none", "\xE2\x82\xB9", true, false, nullptr},
                    // glibc's ja_JP and zh_CN symbol; once no form at all.
                    TextCase{"full_width_yen", "\xEF\xBF\xA5", true, false, "\xA5"},
                    TextCase{"full_width_pound", "\xEF\xBF\xA1", true, false, "\xA3"},
                    TextCase{"full_width_cent", "\xEF\xBF\xA0", true, false, "\xA2"},
                    TextCase{"full_width_letters", "\xEF\xBC\xA1\xEF\xBD\x9A", true, false, "Az"},
                    TextCase{"full_width_won_has_none", "\xEF\xBF\xA6", true, false, nullptr},
                    TextCase{"rouble_has_none", "\xE2\x82\xBD", true, false, nullptr},
                    TextCase{"cut_sequence", "\xC3", true, false, nullptr},
                    TextCase{"latin1_pound", "\xA3", false, false, "\xA3"},
                    TextCase{"latin9_euro", "\xA4", false, true, "\x80"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
