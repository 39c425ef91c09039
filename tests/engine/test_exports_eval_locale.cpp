// Formulas under the other syntax characters, the plain-number test, the
// equation export and the special-character table.
#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "eval_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::evaluate;

TEST(Locale, comma_decimal_point_and_point_list_separator) {
    // From these rows, the arguments are the decimal point, the list separator and the statement
    // separator. With ',' as the decimal point, "1.5" becomes a list expression.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    EXPECT_EQ(evaluate("1,5+1").text, "2,5000");
    EXPECT_EQ(evaluate("1.5").text, "#L/E (list expression)");
    EXPECT_EQ(evaluate("a=1,5;a*2").text, "3,0000");
    EXPECT_EQ(QX_BIND(DLL_FC_IsNumber)("1,5"), 1);
    EXPECT_EQ(QX_BIND(DLL_FC_IsNumber)("1.5"), 0);
}

TEST(Locale, another_statement_separator) {
    // '!' ends definitions, and the missing-terminator error names the current separator.
    QX_BIND(DLL_FC_Locale_Set)('.', ',', '!');
    EXPECT_EQ(evaluate("a=2!a*3").text, "6.0000");
    EXPECT_EQ(evaluate("a=3").text, "#Q/S (terminate with !)");
}

// The environment's numeric locale for one test, put back at its end.
class EnvironmentLocale {
public:
    // Probes with newlocale whether the locale exists and records that, but sets LC_ALL either
    // way, so the destructor must always restore it.
    explicit EnvironmentLocale(const char* name) {
        // An empty optional means LC_ALL was unset, and the destructor then unsets it again.
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        installed_ = probe != static_cast<locale_t>(0);
        if (installed_) freelocale(probe);
        setenv("LC_ALL", name, 1);
    }
    ~EnvironmentLocale() {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // Copying is deleted so that exactly one object restores LC_ALL.
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
    bool installed() const { return installed_; }

private:
    std::optional<std::string> saved_;
    bool installed_ = false;
};

// The German list separator is ".", which "magn. constant (N/A\xB2)" holds
// outside brackets: typed as the list shows it, the name is one argument.
TEST(Locale, a_unit_name_holding_the_list_separator_is_typed_as_the_list_shows_it) {
    const EnvironmentLocale german("de_DE.UTF-8");
    // The skip runs after LC_ALL is set; the destructor still puts it back.
    if (!german.installed()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // The library reports '.' as the list separator and ',' as the decimal point under this
    // locale, so "2,5" below is 2.5.
    ASSERT_EQ(QX_BIND(DLL_FC_GetListSepChar)(), '.');
    ASSERT_EQ(QX_BIND(DLL_FC_GetDPChar)(), ',');
    qxtest::listenForErrors();
    struct Row {
        const char* formula;
        double expected;
    };
    const Row rows[] = {
        {"Constant ( 2,5. magn. constant (N/A\xB2) )", 2.5 * 1.2566370614e-06},
        {"Constant(2.MAGN.  constant (N/A\xB2))", 2 * 1.2566370614e-06},
        // Standing alone the name splits into no more pieces than the table
        // takes; "magn" was read as the value.
        {"Constant(magn. constant (N/A\xB2))", 1.2566370614e-06},
        {"Constant( Magn . constant (N/A\xB2) )", 1.2566370614e-06},
    };
    for (const Row& row : rows) {
        // Cleared for each row so that each formula's errors are checked alone.
        qxtest::errorsSeen().clear();
        const double value = QX_BIND(DLL_FC_EquationProcess)(row.formula, 1);
        EXPECT_TRUE(qxtest::errorsSeen().empty())
            << row.formula << ": " << (qxtest::errorsSeen().empty() ? "" : qxtest::errorsSeen().front().text);
        // The tolerance is relative to the expected value, which is about 1.26e-6 here.
        EXPECT_NEAR(value, row.expected, 1e-12 * row.expected) << row.formula;
    }
    // Pieces that form no listed name are still too many.
    qxtest::errorsSeen().clear();
    // The unlisted "constants" leaves the pieces split at each '.', so the call reports too many
    // arguments.
    QX_BIND(DLL_FC_EquationProcess)("Constant(2. magn. constants (N/A\xB2))", 1);
    ASSERT_FALSE(qxtest::errorsSeen().empty());
    EXPECT_EQ(qxtest::errorsSeen().front().text, "#A/C (too many args)");
}

struct NumberCase {
    const char* text;
    int expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) { qxtest::printFields(os, c.text, c.expected); }

class PlainNumber : public ::testing::TestWithParam<NumberCase> {};

// The rows show an optional sign, blanks around it, digits and a point followed by digits. A
// trailing point, an exponent, a double sign, a hex mark, blank text and null are all rejected.
TEST_P(PlainNumber, is_recognised) {
    EXPECT_EQ(QX_BIND(DLL_FC_IsNumber)(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainNumber, ::testing::Values(
    NumberCase{"5", 1}, NumberCase{" -5 ", 1}, NumberCase{"- 5", 1}, NumberCase{"+.5", 1},
    NumberCase{"12.25", 1}, NumberCase{"5.", 0}, NumberCase{"-", 0}, NumberCase{"", 0},
    NumberCase{"   ", 0}, NumberCase{"1e3", 0}, NumberCase{"1.2.3", 0}, NumberCase{"--5", 0},
    NumberCase{"#FF", 0}, NumberCase{nullptr, 0}));

// Empty, null and erroneous texts such as "1/0" all return 0, so 0 alone cannot tell an error from
// a zero result.
TEST(EquationProcess, value_of_a_text) {
    auto process = QX_BIND(DLL_FC_EquationProcess);
    EXPECT_EQ(process("2+3*4", 0), 14);
    EXPECT_EQ(process("a=2;a^3", 0), 8);
    EXPECT_EQ(process("", 0), 0);
    EXPECT_EQ(process(nullptr, 0), 0);
    EXPECT_EQ(process("1/0", 0), 0);
    EXPECT_EQ(process("2-5", 9), -3);
}

// The table is 1-based with 12 entries; 0 and 13 give null.
TEST(SpecialCharacters, table_of_twelve) {
    auto nth = QX_BIND(DLL_FC_GetSpecialCharNth);
    EXPECT_STREQ(nth(1), "\xB2 square");
    EXPECT_STREQ(nth(6), "&& binary AND");
    EXPECT_STREQ(nth(8), "\xAC binary NOT");
    EXPECT_STREQ(nth(12), "# HEXadecimal modifier");
    EXPECT_EQ(nth(0), nullptr);
    EXPECT_EQ(nth(13), nullptr);
    // Index 0x10001 returns the same entry as index 1.
    EXPECT_EQ(nth(0x10001), nth(1));
}

}  // namespace
