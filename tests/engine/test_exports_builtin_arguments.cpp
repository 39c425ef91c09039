// How a built-in takes its arguments, through the evaluation exports: a
// one-argument built-in without brackets reads an expression at level 6
// whatever handler it has (only the handlers that read text take the raw run
// of text), and too many arguments fail alike for every built-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "eval_harness.h"

namespace {

constexpr int kRad = 0, kDeg = 1;

struct ValueCase {
    const char* label;
    const char* formula;
    int angleUnit;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.formula; }

class BracketlessArgument : public testing::TestWithParam<ValueCase> {};

TEST_P(BracketlessArgument, is_an_expression_at_level_6) {
    const ValueCase& c = GetParam();
    const qxtest::Reported r = qxtest::evaluate(c.formula, c.angleUnit, nullptr, 12, 0);
    ASSERT_FALSE(qxtest::isErrorText(r.text)) << c.formula << " gave " << r.text;
    EXPECT_NEAR(qxtest::asNumber(r.text), c.expected, 1e-9 * std::fmax(1, std::fabs(c.expected))) << c.formula;
}

// Each row once read the raw text up to the next blank ("trunc 2.7*2" was
// trunc(5.4)) or failed with "#M/A (missing argument)".
INSTANTIATE_TEST_SUITE_P(Faults, BracketlessArgument, testing::Values(
    ValueCase{"trunc_then_times", "trunc 2.7*2", kRad, 4},
    ValueCase{"trunc_then_times_with_blanks", "trunc 2.7 * 2", kRad, 4},
    ValueCase{"trunc_then_divide", "trunc 7.5/2", kRad, 3.5},
    ValueCase{"fact_then_plus", "fact 3+1", kRad, 7},
    ValueCase{"fact_then_plus_with_blanks", "fact 3 + 1", kRad, 7},
    ValueCase{"reciprocal_then_plus", "reciprocal 4+4", kRad, 4.25},
    ValueCase{"frac_then_times", "frac 2.5*2", kRad, 1},
    ValueCase{"coth_then_times", "Coth 1*2", kRad, 2.626070571507001},
    ValueCase{"inside_a_list", "max(trunc 2.7*2, 1)", kRad, 4},
    ValueCase{"next_prime_then_sine", "NextPrime 7+sin 0", kRad, 11},
    ValueCase{"trunc_then_sine_in_degrees", "trunc 2.7+sin 30", kDeg, 2.5},
    ValueCase{"round_then_sine_in_degrees", "round 2.7+sin 30", kDeg, 3.5},
    ValueCase{"postfix_applies_to_the_argument", "fact 3!", kRad, 720},
    // A sign's operand takes the multiplicative tier, as in "sin -30*2".
    ValueCase{"sign_inside_the_argument", "trunc -2.7*2", kRad, -5},
    ValueCase{"local_variable_as_argument", "a=2.7;trunc a*2", kRad, 4},
    ValueCase{"bracketed_argument_then_times", "trunc(2.7)*2", kRad, 4}),
    [](const auto& info) { return std::string(info.param.label); });

// The handlers that read their argument as written.
const std::set<std::string> kTextReaders{"bin", "oct", "hex", "Roman", "Latitude", "Longitude", "CRC32"};

// Every built-in that takes exactly one argument, by its name, read through
// the table exports.
std::vector<std::string> oneArgumentBuiltins() {
    auto groupName = QX_BIND(DLL_FC_BISAGetFnTypeNth);
    auto count = QX_BIND(DLL_FC_BISAFuncTypeCnt);
    auto nth = QX_BIND(DLL_FC_BISAFuncTypeNth);
    auto parameters = QX_BIND(DLL_FC_BISAFuncPCount);
    auto argumentTemplate = QX_BIND(DLL_FC_BISAFuncFnArgs);
    std::vector<std::string> names;
    for (int g = 1; const char* group = groupName(g); ++g) {
        const int n = count(2, group);
        for (int i = 1; i <= n; ++i) {
            const std::string name = nth(2, group, i);
            const char* shape = argumentTemplate(name.c_str());
            if (parameters(name.c_str()) == 1 && shape != nullptr && std::string(shape).find(',') == std::string::npos)
                names.push_back(name);
        }
    }
    return names;
}

std::string outcome(const std::string& formula, int angleUnit) {
    const qxtest::Reported r = qxtest::evaluate(formula.c_str(), angleUnit, nullptr, 15, 5);
    return r.text + " (status " + std::to_string(r.status) + ")";
}

TEST(EveryOneArgumentBuiltin, finds_the_one_argument_entries) {
    const std::vector<std::string> names = oneArgumentBuiltins();
    for (const char* expected : {"Sin", "round", "trunc", "factorial", "Coth", "IsPrime", "len", "hex", "Bessel_y1"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// Blanks never change a value: without brackets, with or without blanks
// around the operator, the result is the bracketed argument's.
TEST(EveryOneArgumentBuiltin, reads_its_bracketless_argument_as_the_bracketed_one) {
    for (const std::string& name : oneArgumentBuiltins()) {
        if (kTextReaders.count(name) != 0) continue;
        for (const char* argument : {"0.5", "2.5", "7"}) {
            for (const std::string rest : {"*2", "+1", "/4", "^2"}) {
                SCOPED_TRACE(name + " " + argument + rest);
                const std::string bracketed = outcome(name + "(" + argument + ")" + rest, kDeg);
                EXPECT_EQ(outcome(name + " " + argument + rest, kDeg), bracketed);
                const std::string spaced = name + " " + argument + " " + rest.substr(0, 1) + " " + rest.substr(1);
                EXPECT_EQ(outcome(spaced, kDeg), bracketed);
            }
        }
    }
}

TEST(EveryOneArgumentBuiltin, text_readers_take_the_raw_text_up_to_a_blank) {
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("hex FF + 1", kRad), 0);  // FF is -1 as a hex pattern
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("bin 0101 * 2", kRad), 10);
    EXPECT_EQ(QX_BIND(DLL_FC_EquationProcess)("Roman XIV + 1", kRad), 15);
}

// Too many arguments: "#A/C (too many args)" at the built-in's name for every
// entry, whatever its handler. Value handlers once answered "#B/C (bracket
// close)" at the comma.
struct ArgumentCountCase {
    const char* label;
    const char* formula;
    int offset;
};

std::ostream& operator<<(std::ostream& os, const ArgumentCountCase& c) { return os << c.formula; }

class TooManyArguments : public testing::TestWithParam<ArgumentCountCase> {
protected:
    void SetUp() override { qxtest::listenForErrors(); }
};

TEST_P(TooManyArguments, fail_at_the_name) {
    const ArgumentCountCase& c = GetParam();
    const qxtest::Reported r = qxtest::evaluate(c.formula);
    EXPECT_EQ(r.text, "#A/C (too many args)") << c.formula;
    EXPECT_EQ(r.status, 100);
    ASSERT_EQ(qxtest::errorsSeen().size(), 1u);
    EXPECT_EQ(qxtest::errorsSeen().front().offset, c.offset) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TooManyArguments, testing::Values(
    ArgumentCountCase{"value_handler_sin", "sin(1,2)", 0},
    ArgumentCountCase{"value_handler_abs", "abs(1,2)", 0},
    ArgumentCountCase{"value_handler_exp", "exp(1,2)", 0},
    ArgumentCountCase{"value_handler_after_an_operator", "1+sqrt(4, 9)", 2},
    ArgumentCountCase{"value_handler_blank_before_bracket", "sin (1,2)", 0},
    ArgumentCountCase{"value_handler_unclosed", "sin(1,2", 0},
    ArgumentCountCase{"value_handler_in_a_product", "2*cos(1,2)", 2},
    ArgumentCountCase{"text_handler_trunc", "trunc(1,2)", 0},
    ArgumentCountCase{"text_handler_sech", "Sech(1,2)", 0},
    ArgumentCountCase{"text_reader_hex", "hex(1,2)", 0},
    ArgumentCountCase{"two_argument_handler", "mod(7,3,1)", 0},
    ArgumentCountCase{"conversion_table", "Length(1,mile,km,m)", 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(EveryOneArgumentBuiltin, refuses_two_arguments_at_its_name) {
    qxtest::listenForErrors();
    for (const std::string& name : oneArgumentBuiltins()) {
        const std::string formula = "2*" + name + "(1,2)";
        const qxtest::Reported r = qxtest::evaluate(formula.c_str());
        EXPECT_EQ(r.text, "#A/C (too many args)") << formula;
        ASSERT_FALSE(qxtest::errorsSeen().empty()) << formula;
        EXPECT_EQ(qxtest::errorsSeen().front().offset, 2) << formula;
    }
}

}  // namespace
