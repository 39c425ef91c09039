// Built-in and conversion calls against a small fake table standing in front
// of the evaluator: argument shapes, angle units, the result clamp, argument
// counts, list variables, and errors raised by handlers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine.h"
#include "quandrelix.h"
#include "text_util.h"

#include "printed_cases.h"

namespace {

using qx::ArgumentTexts;
using qx::BuiltinEntry;
using qx::BuiltinKind;
using qx::EvalServices;

// Handlers that take one number: with angle unit 1, "sin 30" yields 0.5, so the evaluator converts
// the angle before sine sees it, and converts asin's result back.
double sine(EvalServices&, double x) { return std::sin(x); }
double arcSine(EvalServices&, double x) { return std::asin(x); }
double squareRoot(EvalServices&, double x) { return std::sqrt(x); }
double exponential(EvalServices&, double x) { return std::exp(x); }
// Constants ignore their argument; their entries take no arguments.
double pi(EvalServices&, double) { return std::numbers::pi; }
double planck(EvalServices&, double) { return 6.626068e-34; }
// "a=1;b=a+1;Total" gives 1 + 2 = 3 from the services' sum of locals.
double total(EvalServices& s, double) { return s.sumOfLocalVariables(); }

// Evaluates each piece itself and returns 0 at the first error, so the raised error is what the
// caller sees: "max(1,1/0)" reports divide by zero. Starting at -HUGE_VAL lets any finite piece
// win.
double maximum(EvalServices& s, const ArgumentTexts& args) {
    double m = -HUGE_VAL;
    for (const std::string& a : args) {
        const double v = s.evalArgText(a);
        if (s.errorRaised()) return 0;
        m = std::max(m, v);
    }
    return m;
}

// Returns the number of pieces it got; pair's limits of 2 and 2 make it the test of argument
// counts.
double count(EvalServices&, const ArgumentTexts& args) { return static_cast<double>(args.size()); }

// Reads its argument as text: the number of characters it was given.
double textLength(EvalServices& s, const ArgumentTexts& args) {
    // The value returned by reportError becomes the handler's result, and "len(a!b)" shows the
    // reported text.
    if (args.front().find('!') != std::string::npos) return s.reportError("#X/X (bang)", qx::kError);
    // "len( 0FF )" gives 3, so the text arrives without the surrounding spaces; "len abc+1" gives
    // 5, so without brackets the text runs through the plus.
    return static_cast<double>(args.front().size());
}

// Evaluates the first text once for each k from 1 to the truncated second argument: "sumk(k*k,3)"
// is 1 + 4 + 9 = 14.
double sumOfSquares(EvalServices& s, const ArgumentTexts& args) {
    double sum = 0;
    for (int k = 1; k <= static_cast<int>(s.evalArgText(args[1])); ++k)
        sum += s.evalWithSubstitution(args[0], "k", std::to_string(k));
    return sum;
}

// Entries hold argument counts, name, alias, kind, a one-number or a list handler, template and
// description. Max's second count of 0 does not cap its list, as "max(1,2,3)" gives 3; only len
// sets the last flag, and only len receives raw text.
const std::array<BuiltinEntry, 11> kEntries{{
    {0, 0, "pi", nullptr, BuiltinKind::Plain, &pi, nullptr, "", "pi"},
    {0, 0, "h", nullptr, BuiltinKind::Plain, &planck, nullptr, "", "h"},
    {0, 0, "Total", nullptr, BuiltinKind::Plain, &total, nullptr, "", "sum of locals"},
    {1, 1, "sin", nullptr, BuiltinKind::AngleIn, &sine, nullptr, "(x)", "sine"},
    {1, 1, "asin", "ArcSin", BuiltinKind::AngleOut, &arcSine, nullptr, "(x)", "arc sine"},
    {1, 1, "sqrt", nullptr, BuiltinKind::Plain, &squareRoot, nullptr, "(x)", "root"},
    {1, 1, "exp", nullptr, BuiltinKind::Plain, &exponential, nullptr, "(x)", "e^x"},
    {1, 0, "max", nullptr, BuiltinKind::List, nullptr, &maximum, "(x,y)", "largest"},
    {2, 2, "pair", nullptr, BuiltinKind::Plain, nullptr, &count, "(x,y)", "two"},
    {1, 1, "len", nullptr, BuiltinKind::Plain, nullptr, &textLength, "(t)", "text length", true},
    {2, 2, "sumk", nullptr, BuiltinKind::Plain, nullptr, &sumOfSquares, "(f,n)", "sum over k"},
}};

// Linear scan comparing without case against each name and any alias, so "SIN" finds sin and
// "arcsin" finds asin.
const BuiltinEntry* findEntry(std::string_view name) {
    for (const BuiltinEntry& e : kEntries)
        if (qx::equalsNoCase(name, e.name) || (e.alias != nullptr && qx::equalsNoCase(name, e.alias))) return &e;
    return nullptr;
}

// The whole run of name characters must name an entry, so "sinh" matches nothing and is an illegal
// operation. The last value is 2 when the run is the name, 4 when it is the alias.
qx::BuiltinMatch matchEntry(std::string_view text) {
    size_t run = 0;
    while (run < text.size() && qx::isNameChar(text[run])) ++run;
    const BuiltinEntry* e = findEntry(text.substr(0, run));
    if (e == nullptr) return {};
    return {e, run, qx::equalsNoCase(text.substr(0, run), e->name) ? 2 : 4};
}

// Ignores the from and to pieces: "Kilo(2,a,b)" gives 2000.
double convert(EvalServices& s, const ArgumentTexts& args) { return s.evalArgText(args[0]) * 1000; }

const qx::ConversionTable kKilo{1, 3, "Kilo", nullptr, &convert, "(x,from,to)", "kilo", nullptr, 0};
// An entry with no handler, which the evaluator reports as a missing built-in.
const qx::ConversionTable kBroken{1, 3, "Broken", nullptr, nullptr, "(x)", "no handler", nullptr, 0};

// A table name must be followed by the end of the text or a character that cannot continue a name,
// checked for each table in turn.
qx::ConversionMatch matchTable(std::string_view text) {
    for (const qx::ConversionTable* t : {&kKilo, &kBroken}) {
        const size_t n = std::char_traits<char>::length(t->name);
        if (text.size() >= n && qx::equalsNoCase(text.substr(0, n), t->name) &&
            (text.size() == n || !qx::isNameChar(text[n])))
            return {t, n};
    }
    return {};
}

struct Result {
    std::string text;
    int status = 0;
};
// Global because keep is passed as a plain function pointer with no context.
Result last;

void keep(const char* text, int32_t status) { last = Result{text, status}; }

Result evaluate(const char* text, int angleUnit = 0, int places = 4, int format = 0) {
    // A sentinel with status -99 shows when no result was delivered.
    last = Result{"(no result)", -99};
    DLL_FC_FunctionStartTest(&keep, text, nullptr, places, angleUnit, format);
    return last;
}

// Puts the fake lookups in place of the evaluator's tables after each reset.
class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        qx::resetEngine();
        // Records stay in memory: no store file, and no lock beside one.
        qx::engine().store = nullptr;
        qx::engine().tables.builtinAt = &matchEntry;
        qx::engine().tables.builtinNamed = &findEntry;
        qx::engine().tables.conversionAt = &matchTable;
    }
    void TearDown() override { qx::resetEngine(); }
};

// Status is 0 for a value, 50 for an infinite or NaN result and 100 for other errors in these
// cases; -1 appears only for the signed argument.
struct Case {
    const char* label;
    const char* text;
    int angleUnit;
    double value;  // when error is null
    const char* error;
    int status;
};

void PrintTo(const Case& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class CallCases : public Calls, public ::testing::WithParamInterface<Case> {};

TEST_P(CallCases, evaluate) {
    const Case& c = GetParam();
    // Scientific at 20 places shows enough digits to read the value back.
    const Result r = evaluate(c.text, c.angleUnit, 20, 5);
    if (c.error != nullptr) {
        EXPECT_EQ(r.text, c.error) << c.text;
    } else {
        ASSERT_NE(r.text[0], '#') << c.text << " gave " << r.text;
        // Reads the scientific text back and compares within 1e-9.
        EXPECT_NEAR(std::strtod(r.text.c_str(), nullptr), c.value, 1e-9) << c.text;
    }
    EXPECT_EQ(r.status, c.status) << c.text;
}

// Degree cases: "sin 30*2" is 0.5 * 2 = 1; "sin -30*2" takes -60 as the argument, giving -0.866;
// the square sign after 30 binds to 30, so sin 900 is 0; grads make "sin 100" 1. Results as tiny
// as sin(1e-7) become 0, while constants like h are left as they are.
INSTANTIATE_TEST_SUITE_P(Builtins, CallCases, ::testing::Values(
    Case{"one_argument_without_brackets_deg", "sin 30", 1, 0.5, nullptr, 0},
    Case{"bracket_then_square_squares_the_result", "sin(30)\xB2", 1, 0.25, nullptr, 0},
    Case{"square_binds_to_the_argument", "sin 30\xB2", 1, 0, nullptr, 0},
    Case{"argument_ends_before_mul", "sin 30*2", 1, 1, nullptr, 0},
    Case{"signed_argument_runs_through_mul", "sin -30*2", 1, -0.8660254037844386, nullptr, -1},
    Case{"argument_ends_before_plus", "sqrt 16+9", 0, 13, nullptr, 0},
    Case{"grads", "sin 100", 2, 1, nullptr, 0},
    Case{"angle_out_degrees", "asin 0.5", 1, 30, nullptr, 0},
    Case{"alias", "ArcSin(1)", 2, 100, nullptr, 0},
    Case{"tiny_result_is_zero", "sin(0.0000001)", 0, 0, nullptr, 0},
    Case{"tiny_root_is_zero", "sqrt(1e-20)", 0, 0, nullptr, 0},
    Case{"huge_result_is_infinite", "exp(40)", 0, 0, "#P/I (Positive infinity)", 50},
    Case{"nan_result", "sqrt(-1)", 0, 0, "#N/S (Signaling NaN)", 50},
    Case{"constants_are_not_clamped", "h*1e34", 0, 6.626068, nullptr, 0},
    Case{"constant_takes_no_brackets", "pi()", 0, 0, "#B/E (bad expression)", 100},
    Case{"no_argument", "sin", 0, 0, "#M/A (missing argument)", 100},
    Case{"empty_brackets", "sin()", 0, 0, "#M/A (missing argument)", 100},
    Case{"name_needs_a_boundary", "sinh", 0, 0, "#I/O (illegal operation)", 100},
    Case{"list_without_brackets", "max 3", 0, 0, "#F/O (fn open bracket)", 100},
    Case{"list_no_arguments", "max()", 0, 0, "#A/E (not enough args)", 100},
    Case{"list", "max(1,2,3)", 0, 3, nullptr, 0},
    Case{"nested_calls", "max(1,max(4,2),3)", 0, 4, nullptr, 0},
    Case{"too_many", "pair(1,2,3)", 0, 0, "#A/C (too many args)", 100},
    Case{"too_few", "pair(1)", 0, 0, "#A/E (not enough args)", 100},
    Case{"empty_piece_between", "max(1,,2)", 0, 0, "#A/M (args missing)", 100},
    Case{"unclosed_list", "max(1,2", 0, 0, "#B/M (bracket missing)", 100},
    Case{"error_in_an_argument_counts", "max(1,1/0)", 0, 0, "#D/Z (divide by zero)", 100},
    Case{"locals_reach_arguments", "a=5;max(1,a)", 0, 5, nullptr, 0},
    Case{"total_of_locals", "a=1;b=a+1;Total", 0, 3, nullptr, 0},
    Case{"local_hides_a_builtin", "pi=3;pi*2", 0, 6, nullptr, 0},
    Case{"text_argument_raw", "len( 0FF )", 0, 3, nullptr, 0},
    Case{"text_argument_without_brackets", "len abc+1", 0, 5, nullptr, 0},
    Case{"handler_error", "len(a!b)", 0, 0, "#X/X (bang)", 100},
    Case{"substitution", "sumk(k*k,3)", 0, 14, nullptr, 0},
    Case{"conversion", "Kilo(2,a,b)", 0, 2000, nullptr, 0},
    Case{"conversion_needs_brackets", "Kilo 2", 0, 0, "#F/O (fn open bracket)", 100},
    Case{"conversion_too_many", "Kilo(1,2,3,4)", 0, 0, "#A/C (too many args)", 100},
    Case{"conversion_without_handler", "Broken(1)", 0, 0, "#M/F (*missing Built-in)", 100}),
    [](const auto& info) { return std::string(info.param.label); });

// Record v holds "1, 7, 3": max, a List entry, gets its three pieces, while pair still counts one
// argument; the local v=2 hides the record.
TEST_F(Calls, a_list_variable_supplies_its_pieces) {
    ASSERT_EQ(DLL_FC_Init("memory-only.QXC"), nullptr);
    ASSERT_EQ(DLL_FC_NewRec("v", "1, 7, 3", "", 4, 0, 0, 0), nullptr);
    EXPECT_EQ(evaluate("max(v)").text, "7.0000");
    EXPECT_EQ(evaluate("pair(v)").text, "#A/E (not enough args)");
    EXPECT_EQ(evaluate("v=2;max(v)").text, "2.0000");
    DLL_FC_Term();
}

// Refused whether named in another case or by alias, even when followed by a parameter list.
TEST_F(Calls, names_of_builtins_and_tables_are_refused_for_records) {
    ASSERT_EQ(DLL_FC_Init("memory-only.QXC"), nullptr);
    EXPECT_STREQ(DLL_FC_NewRec("SIN", "1", "", 4, 0, 0, 0), "Name is taken by a built-in function");
    EXPECT_STREQ(DLL_FC_NewRec("arcsin(x)", "1", "", 4, 0, 0, 0), "Name is taken by a built-in function");
    DLL_FC_Term();
}

}  // namespace
