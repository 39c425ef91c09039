// Formulas that use the user's records: variables by name, user functions
// with their arguments, and the status of errors raised inside them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "record_harness.h"

#include "printed_cases.h"

namespace {

using qxtest::evaluate;

struct Case {
    const char* label;
    const char* text;
    const char* expected;
    int status;
};

// Only the label is printed, because it also names the test.
void PrintTo(const Case& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class WithRecords : public qxtest::RecordsFixture, public ::testing::WithParamInterface<Case> {
protected:
    // The base SetUp runs first; add returns null on success. The records mix functions with
    // parameters, plain variables and one function with its own locals.
    void SetUp() override {
        RecordsFixture::SetUp();
        for (const auto& [name, formula] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"sq(x)", "x*x"}, {"p2(x)", "x^2"}, {"pos(x)", "x>0"}, {"diff(x,y)", "x-y"},
                 {"y", "10"}, {"ten()", "5*2"}, {"rate", "0.5"}, {"bad", "1/0"}, {"list", "1, 2"},
                 {"twice(x)", "a=x*2;a+1"}, {"neg", "0-4"}})
            ASSERT_EQ(add(name, formula), nullptr) << name;
    }
};

TEST_P(WithRecords, evaluate) {
    const Case& c = GetParam();
    const qxtest::Reported r = evaluate(c.text);
    ASSERT_EQ(r.calls, 1);
    EXPECT_EQ(r.text, c.expected) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text;
}

// Argument text is substituted as written: sq(1+1) becomes 1+1*1+1 = 3, and p2(1+2) becomes 1+2^2
// = 5. diff(y,1) replaces x and y in one pass, giving y-1 = 10-1 = 9; one after the other would
// give 1-1 = 0. twice(3) sets a = 6 and returns 7.
INSTANTIATE_TEST_SUITE_P(Functions, WithRecords, ::testing::Values(
    Case{"call", "sq(3)", "9.0000", 0},
    Case{"argument_text_is_substituted_as_written", "sq(1+1)", "3.0000", 0},
    Case{"no_brackets_are_added", "p2(1+2)", "5.0000", 0},
    Case{"brackets_in_the_argument_stay", "p2((1+2))", "9.0000", 0},
    Case{"nested_calls_of_one_function", "sq(sq(2))", "16.0000", 0},
    Case{"three_deep", "sq(sq(sq(2)))", "256.0000", 0},
    Case{"parameter_before_comparison", "pos(5)", "1.0000", 0},
    // "-5>0" in the body: the comparison sees the signed value (once -1).
    Case{"negative_argument_before_comparison", "pos(-5)", "0.0000", 0},
    Case{"parameters_replaced_at_once", "diff(y,1)", "9.0000", 0},
    Case{"locals_reach_the_body", "a=2;sq(a)", "4.0000", 0},
    Case{"no_parameters", "ten()", "10.0000", 0},
    Case{"body_with_its_own_locals", "twice(3)", "7.0000", 0},
    Case{"name_case_does_not_matter", "SQ(4)", "16.0000", 0},
    Case{"too_many_arguments", "sq(1,2)", "#A/C (too many args)", 100},
    Case{"no_arguments", "sq()", "#A/E (not enough args)", 100},
    Case{"without_brackets", "sq+1", "#F/O (fn open bracket)", 100},
    Case{"empty_piece", "diff(1,,2)", "#A/M (args missing)", 100},
    Case{"empty_last_piece", "diff(1,)", "#A/M (args missing)", 100},
    Case{"unclosed_call", "sq(3", "#B/M (bracket missing)", 100},
    Case{"error_inside_the_body", "sq(1/0)", "#D/Z (divide by zero)", 100}),
    [](const auto& info) { return std::string(info.param.label); });

// The record neg is -4 with status -1. A list record alone reports status 0, like a typed list.
// The local y=2 hides the record y=10, giving 6.
INSTANTIATE_TEST_SUITE_P(Variables, WithRecords, ::testing::Values(
    Case{"variable", "rate*4", "2.0000", 0},
    Case{"variable_any_case", "RATE+y", "10.5000", 0},
    Case{"used_twice", "y*y-y", "90.0000", 0},
    Case{"negative_variable", "neg", "-4.0000", -1},
    Case{"error_of_a_variable", "bad+1", "#D/Z (divide by zero)", 100},
    Case{"list_variable_alone", "list", "#L/E (list expression)", 0},
    Case{"local_hides_a_record", "y=2;y*3", "6.0000", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// An error inside a record carries its name, and the offset is an index into the record's formula:
// 1 is the '/' of "1/0".
TEST_F(WithRecords, errors_inside_a_record_name_it) {
    evaluate("bad*2");
    ASSERT_EQ(qxtest::errorsSeen().size(), 1u);
    EXPECT_TRUE(qxtest::errorsSeen()[0].hasName);
    EXPECT_EQ(qxtest::errorsSeen()[0].name, "bad");
    EXPECT_EQ(qxtest::errorsSeen()[0].offset, 1);
}

TEST_F(WithRecords, the_angle_unit_of_a_referenced_record_does_not_leak) {
    // The extra arguments set options on the record; it is still read as 2 when the formula using
    // it has angle unit 0.
    ASSERT_EQ(add("deg", "2", 0, 1), nullptr);
    EXPECT_EQ(evaluate("deg+1", 0).text, "3.0000");
}

// Each c(i) is c(i-1)+1, so c300 = c0+300 = 301. After c0 becomes 2, c300 is 302 and c300+c299 is
// 302+301 = 603.
TEST_F(WithRecords, a_long_chain_of_records_recomputes) {
    ASSERT_EQ(add("c0", "1"), nullptr);
    for (int i = 1; i <= 300; ++i) {
        std::string name = "c", formula = "c";
        name += std::to_string(i);
        formula += std::to_string(i - 1);
        formula += "+1";
        ASSERT_EQ(add(name.c_str(), formula.c_str()), nullptr);
    }
    EXPECT_EQ(display("c300").text, "301.0000");
    ASSERT_EQ(update("c0", "2"), nullptr);
    EXPECT_EQ(display("c300").text, "302.0000");
    EXPECT_EQ(evaluate("c300+c299").text, "603.0000");
}

TEST_F(WithRecords, a_runaway_user_function_ends_with_an_error) {
    // loop calls itself without end, so the report is recursion; grow quadruples its argument text
    // on each call and must also end in some error.
    ASSERT_EQ(add("loop(x)", "loop(x+1)"), nullptr);
    const qxtest::Reported r = evaluate("loop(1)");
    EXPECT_EQ(r.text, "#I/R (infinite recursion)");
    EXPECT_EQ(r.status, 100);
    ASSERT_EQ(add("grow(x)", "grow(x+x+x+x)"), nullptr);
    EXPECT_TRUE(qxtest::isErrorText(evaluate("grow(1)").text));
}

TEST_F(WithRecords, calls_that_multiply_end_with_an_error) {
    ASSERT_EQ(add("dbl(x)", "x+x"), nullptr);
    std::string text = "1";
    // Thirty nested dbl calls expand to 2^30 copies of the argument, which exceeds the work
    // budget. Ten give 2^10 = 1024.
    for (int i = 0; i < 30; ++i) text = "dbl(" + text + ")";
    const qxtest::Reported r = evaluate(text.c_str());
    EXPECT_EQ(r.text, "#W/L (work limit)");
    EXPECT_EQ(r.status, 100);
    std::string small = "1";
    for (int i = 0; i < 10; ++i) small = "dbl(" + small + ")";
    EXPECT_EQ(evaluate(small.c_str()).text, "1024.0000");
}

// Each limit names its cause: "#I/R" only for a function that reaches
// itself, "#N/D" for a deep but finite nesting, "#W/L" for the work budget.
// A 33-deep nesting of a function that never calls itself was once "#I/R",
// and the work budget "#N/D".
std::string nested(const char* function, int depth) {
    // Builds function(function(...(0))) with depth calls; a depth of 0 gives "0".
    std::string text = "0";
    for (int i = 0; i < depth; ++i) text = std::string(function) + "(" + text + ")";
    return text;
}

TEST_F(WithRecords, a_nesting_of_32_calls_is_evaluated) {
    ASSERT_EQ(add("inc(x)", "x+1"), nullptr);
    // 32 nested inc calls on 0 give 32, so 32 is within the nesting limit.
    EXPECT_EQ(evaluate(nested("inc", 32).c_str()).text, "32.0000");
}

struct LimitCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> records;
    std::string formula;
    const char* error;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The records of each case are added through this fixture's add.
class RecordLimits : public qxtest::RecordsFixture, public testing::WithParamInterface<LimitCase> {};

TEST_P(RecordLimits, name_their_cause) {
    const LimitCase& c = GetParam();
    for (const auto& [name, formula] : c.records) ASSERT_EQ(add(name, formula), nullptr) << name;
    const qxtest::Reported r = evaluate(c.formula.c_str());
    EXPECT_EQ(r.text, c.error);
    EXPECT_EQ(r.status, 100);
}

// 33 inc calls pass the 32-deep limit. Forty nested twice calls each expand to two inc calls. g
// reaches itself through G because names ignore case. The series nests 1000 by 1000 terms, a
// million in all, which hits the work budget.
INSTANTIATE_TEST_SUITE_P(Causes, RecordLimits, testing::Values(
    LimitCase{"nesting_33_deep_is_no_recursion", {{"inc(x)", "x+1"}}, nested("inc", 33), "#N/D (nesting too deep)"},
    LimitCase{"nesting_through_two_functions", {{"inc(x)", "x+1"}, {"twice(x)", "inc(inc(x))"}},
              nested("twice", 40), "#N/D (nesting too deep)"},
    LimitCase{"function_reaching_itself", {{"f(x)", "f(x)+1"}}, "f(1)", "#I/R (infinite recursion)"},
    LimitCase{"function_reaching_itself_in_other_case", {{"g(x)", "1+G(x)"}}, "g(1)", "#I/R (infinite recursion)"},
    LimitCase{"functions_reaching_each_other", {{"ping(x)", "pong(x)+1"}, {"pong(x)", "ping(x)*2"}}, "ping(1)",
              "#I/R (infinite recursion)"},
    LimitCase{"work_budget", {}, "series(series(x*y,y,+,1,1000,1),x,+,1,1000,1)", "#W/L (work limit)"},
    LimitCase{"work_budget_of_calls_that_multiply", {{"dbl(x)", "x+x"}}, nested("dbl", 30), "#W/L (work limit)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
