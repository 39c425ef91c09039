// Name checks, the token scan, tool tips, the nearest-function hint, the
// delimiter helpers and the unit choices of conversion functions, through
// the loaded library, with the real built-in and conversion tables.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine_loader.h"
#include "eval_harness.h"

#include "printed_cases.h"

namespace {

// A collection with a variable, a user-defined function and a variable whose
// name a local definition shadows.
class Names : public ::testing::Test {
protected:
    // Each test gets a new store holding the variable "rate" (description "interest rate") and the
    // two-parameter function "f(x,y)" (description "product"). The scan, tool-tip and collision
    // rows rely on both records.
    void SetUp() override {
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(dir_.file("names.QXC").c_str()), nullptr);
        ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("rate", "5", "interest rate", 2, 0, 0, 0), nullptr);
        ASSERT_EQ(QX_BIND(DLL_FC_NewRec)("f(x,y)", "x*y", "product", 2, 0, 0, 0), nullptr);
    }
    void TearDown() override {
        // The syntax characters belong to the whole library: every later
        // test reads them.
        QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
        QX_BIND(DLL_FC_Term)();
    }

    qxtest::TempDir dir_;
};

// --- name rules ----------------------------------------------------------------

struct NameCase {
    const char* name;
    const char* input;
    const char* message;  // nullptr: valid
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

// Turns a row's name into the std::string that gtest's name generator needs.
std::string rowName(const char* name) { return name; }

// Derives from Names, so SetUp opens the store with its two records before every row.
class NameValid : public Names, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameValid, applies_the_name_rules) {
    // nullptr means the name is valid; otherwise the message names the rule that was broken.
    const char* message = QX_BIND(DLL_FC_ChkNameValid)(GetParam().input);
    if (GetParam().message == nullptr)
        EXPECT_EQ(message, nullptr) << message;
    else
        EXPECT_STREQ(message, GetParam().message);
}

// Per the rows, a name starts with a letter or "_"; a leading "$" and the high byte in pound_sign
// are also accepted. Blanks may stand inside the brackets but not in the name, and nothing may
// follow the closing bracket. Each parameter must itself be a valid name and appear only once.
// Empty, blank and null input all give "No Formula Name", with a capital N.
INSTANTIATE_TEST_SUITE_P(
    Rules, NameValid,
    ::testing::Values(NameCase{"plain", "rate", nullptr}, NameCase{"function", "f(x, y)", nullptr},
                      NameCase{"underscore", "_a", nullptr}, NameCase{"pound_sign", "\xA3x", nullptr},
                      NameCase{"dollar", "$total", nullptr}, NameCase{"no_parameters", "f()", nullptr},
                      NameCase{"digit_first", "2x", "Name must start with an alpha or _ character"},
                      NameCase{"blank_first", " rate", "Name must start with an alpha or _ character"},
                      NameCase{"blank_inside", "my rate", "Formula name has illegal character"},
                      NameCase{"operator_inside", "a-b", "Formula name has illegal character"},
                      NameCase{"second_bracket", "f(x)(y)", "Illegal character after closing bracket"},
                      NameCase{"text_after_bracket", "f(x)y", "Illegal character after closing bracket"},
                      NameCase{"unclosed_bracket", "f(x", "Missing closing bracket"},
                      // Record creation refuses parameters that could never be substituted.
                      NameCase{"parameter_not_a_name", "g(1, x)", "Name must start with an alpha or _ character"},
                      // Once "Formula name has illegal character".
                      NameCase{"parameter_twice", "g(x,x)", "Formula argument name repeated"},
                      NameCase{"empty", "", "No Formula Name"}, NameCase{"blank", " \t", "No Formula Name"},
                      NameCase{"null", nullptr, "No Formula Name"}),
    [](const auto& info) { return rowName(info.param.name); });

class NameExist : public Names, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameExist, refuses_names_already_in_use) {
    const char* message = QX_BIND(DLL_FC_ChkNameExist)(GetParam().input);
    if (GetParam().message == nullptr)
        EXPECT_EQ(message, nullptr) << message;
    else
        EXPECT_STREQ(message, GetParam().message);
}

// The rule check runs first ("2x"). Next come built-ins, matched without regard to case by bare
// name ("SIN(x)" counts as "sin"), by alias and as constants, and the whole word "not" but not
// "note". Then come conversion tables, then records, also by bare name, so "f(a)" and "F" both
// collide with "f(x,y)". The empty-name message here has a lower-case f.
INSTANTIATE_TEST_SUITE_P(
    Collisions, NameExist,
    ::testing::Values(NameCase{"free", "growth", nullptr}, NameCase{"free_function", "g(a)", nullptr},
                      NameCase{"empty", "", "No formula name"}, NameCase{"null", nullptr, "No formula name"},
                      NameCase{"rules_first", "2x", "Name must start with an alpha or _ character"},
                      NameCase{"builtin", "sin", "Name is taken by a built-in function"},
                      NameCase{"builtin_bare_name_of_function", "SIN(x)", "Name is taken by a built-in function"},
                      NameCase{"builtin_alias", "ArcSin", "Name is taken by a built-in function"},
                      NameCase{"builtin_constant", "pi", "Name is taken by a built-in function"},
                      // "not" is the NOT sign in operand position: a record of
                      // that name could never be read. Once accepted.
                      NameCase{"not_word", "not", "Name is taken by a built-in function"},
                      NameCase{"not_word_upper", "NOT", "Name is taken by a built-in function"},
                      NameCase{"not_word_mixed", "Not", "Name is taken by a built-in function"},
                      NameCase{"not_word_function", "not(x)", "Name is taken by a built-in function"},
                      NameCase{"longer_than_not", "note", nullptr},
                      NameCase{"parameter_twice", "qq(y,y)", "Formula argument name repeated"},
                      NameCase{"conversion_table", "Length", "Name is taken by a conversion function"},
                      NameCase{"record_other_case", "RATE", "User-defined formula name exists"},
                      NameCase{"record_function_bare_name", "f(a)", "User-defined formula name exists"},
                      NameCase{"record_function_as_variable", "F", "User-defined formula name exists"}),
    [](const auto& info) { return rowName(info.param.name); });

// --- token scan ------------------------------------------------------------------

struct Token {
    // kind is the group of the name as the rows show it: 0 a record variable, 1 a user function, 2
    // a built-in function, 3 a conversion table, 4 an alias, 5 a local variable, 6 a constant, 7 a
    // unit. start and length are byte offsets into the scanned text, while name is the stored
    // spelling.
    int kind;
    int start;
    int length;
    std::string name;
    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& t, std::ostream* os) {
    *os << "(" << t.kind << ", " << t.start << ", " << t.length << ", \"" << t.name << "\")";
}

// A function-local static, so the callbacks below can reach the list. They are passed to the
// export as plain function pointers and therefore capture nothing.
std::vector<Token>& scanned() {
    static std::vector<Token> tokens;
    return tokens;
}

// Returning 1 lets the scan go on; the last argument is not used.
int16_t recordToken(int32_t kind, int32_t start, int32_t length, const char* name, const char*) {
    scanned().push_back({kind, start, length, name});
    return 1;
}

// Returning 0 asks the scan to stop after this token.
int16_t stopAtFirst(int32_t kind, int32_t start, int32_t length, const char* name, const char*) {
    scanned().push_back({kind, start, length, name});
    return 0;
}

std::vector<Token> scan(const char* text) {
    scanned().clear();
    // The export returns 1 when no callback stopped it.
    EXPECT_EQ(QX_BIND(DLL_FC_ParseFunctionStr)(recordToken, text), 1);
    return scanned();
}

struct ScanCase {
    const char* name;
    const char* text;
    std::vector<Token> tokens;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class Scan : public Names, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Scan, reports_each_name_with_kind_offset_length_and_spelling) {
    EXPECT_EQ(scan(GetParam().text), GetParam().tokens);
}

// Positions and lengths come from the typed text, while the name is the stored spelling ("RATE"
// gives "rate"). Unit pieces are reported trimmed, and unknown units and names are skipped. "#"
// before hex digits, ":" and "@" are number prefixes; after an operand "#" is an operator, so the
// "e" in "110#e" is the constant. The exponent letter in "1.5E-3" belongs to the number, and
// quoted text is skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, Scan,
    ::testing::Values(
        ScanCase{"builtin_and_record", "sin(x)+rate", {{2, 0, 3, "Sin"}, {0, 7, 4, "rate"}}},
        ScanCase{"longest_builtin_name", "sinh(1)", {{2, 0, 4, "Sinh"}}},
        ScanCase{"function_then_constant", "exp(1)*e", {{2, 0, 3, "exp"}, {6, 7, 1, "e"}}},
        ScanCase{"alias", "arcsin(1)", {{4, 0, 6, "ArcSin"}}},
        ScanCase{"constants", "pi*c", {{6, 0, 2, "pi"}, {6, 3, 1, "c"}}},
        ScanCase{"record_spelled_as_stored", "2*RATE", {{0, 2, 4, "rate"}}},
        // The bare name, not "f(x,y)": a caller that writes the spelling
        // back over the token must not lengthen the text.
        ScanCase{"user_function_bare_name", "F(1,2)+f(3,4)", {{1, 0, 1, "f"}, {1, 7, 1, "f"}}},
        ScanCase{"name_at_the_end", "1+rate", {{0, 2, 4, "rate"}}},
        ScanCase{"conversion_units", "Length(3, mile, metre)",
                 {{3, 0, 6, "Length"}, {7, 10, 4, "mile"}, {7, 16, 5, "metre"}}},
        ScanCase{"unit_pieces_trimmed_and_aliases_kept", "length( 3 ,ft , meter )",
                 {{3, 0, 6, "Length"}, {7, 11, 2, "ft"}, {7, 16, 5, "meter"}}},
        ScanCase{"blanks_before_the_bracket", "Length (1,mile,metre)",
                 {{3, 0, 6, "Length"}, {7, 10, 4, "mile"}, {7, 15, 5, "metre"}}},
        ScanCase{"unknown_unit_skipped", "Length(3, xyzzy, metre)", {{3, 0, 6, "Length"}, {7, 17, 5, "metre"}}},
        ScanCase{"names_after_the_call", "Length(1,mile,metre)*sin(1)",
                 {{3, 0, 6, "Length"}, {7, 9, 4, "mile"}, {7, 14, 5, "metre"}, {2, 21, 3, "Sin"}}},
        ScanCase{"hex_digits_are_no_names", "#E+#C+#FACE", {}},
        ScanCase{"binary_and_octal_prefixes", ":101+@17", {}},
        ScanCase{"hash_after_an_operand_is_an_operator", "110#e", {{6, 4, 1, "e"}}},
        ScanCase{"hash_after_a_word_operator_is_a_prefix", "5 and #e", {}},
        ScanCase{"exponent_letter_belongs_to_the_number", "1.5E-3+2e4*e", {{6, 11, 1, "e"}}},
        ScanCase{"quoted_comment_skipped", "2 \"sin of rate\" + rate", {{0, 18, 4, "rate"}}},
        // The text's own local variables are reported as group 5, defined
        // and used, spelled as typed (an auto-format leaves them alone).
        ScanCase{"local_variables_are_group_5", "a=2;a*x", {{5, 0, 1, "a"}, {5, 4, 1, "a"}}},
        ScanCase{"local_variable_in_any_case", "Ab=1;ab*2+sin(AB)",
                 {{5, 0, 2, "Ab"}, {5, 5, 2, "ab"}, {2, 10, 3, "Sin"}, {5, 14, 2, "AB"}}},
        ScanCase{"local_shadows_a_record", "rate=2;rate*3", {{5, 0, 4, "rate"}, {5, 7, 4, "rate"}}},
        ScanCase{"unknown_names_not_reported", "2*x+y", {}},
        ScanCase{"empty_text", "", {}}),
    [](const auto& info) { return rowName(info.param.name); });

TEST_F(Names, a_scan_stops_when_the_callback_says_so) {
    scanned().clear();
    // The callback's 0 on the first token ends the scan, and the export then returns 0.
    EXPECT_EQ(QX_BIND(DLL_FC_ParseFunctionStr)(stopAtFirst, "sin(1)+cos(2)+rate"), 0);
    ASSERT_EQ(scanned().size(), 1u);
    EXPECT_EQ(scanned()[0], (Token{2, 0, 3, "Sin"}));
}

TEST_F(Names, a_scan_without_a_callback_or_text_calls_nothing) {
    // A missing callback gives 0; a missing text gives 1 with no callback made.
    EXPECT_EQ(QX_BIND(DLL_FC_ParseFunctionStr)(nullptr, "sin(1)"), 0);
    scanned().clear();
    EXPECT_EQ(QX_BIND(DLL_FC_ParseFunctionStr)(recordToken, nullptr), 1);
    EXPECT_TRUE(scanned().empty());
}

TEST_F(Names, units_follow_a_caller_set_list_separator) {
    QX_BIND(DLL_FC_Locale_Set)(',', ';', '!');
    // With ";" set as list separator, the units are split at ";". The offsets are those of the
    // typed text, so "mile" starts at 9.
    EXPECT_EQ(scan("Length(3;mile;metre)"),
              (std::vector<Token>{{3, 0, 6, "Length"}, {7, 9, 4, "mile"}, {7, 14, 5, "metre"}}));
}

// A list separator inside square brackets belongs to the unit's qualifier,
// as the evaluator reads it: "Btu [Int.]" is one unit with a decimal comma.
TEST_F(Names, a_qualifier_keeps_the_list_separator_it_holds) {
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    // The unit is reported whole, from offset 10 for 10 bytes, bracket included. The "." after "]"
    // is the separator that ends it.
    EXPECT_EQ(scan("Energy(1. Btu [Int.]. Joule)"),
              (std::vector<Token>{{3, 0, 6, "Energy"}, {7, 10, 10, "Btu [Int.]"}, {7, 22, 5, "Joule"}}));
}

// Syntax colouring's auto-format writes every spelling back over its token:
// the text must keep its length and its value.
TEST_F(Names, writing_the_spellings_back_keeps_the_formula) {
    const std::string text = "SIN(30)+RATE*LENGTH(1, MILE, FT)+ARCSIN(1)+F(2,3)+Pi";
    std::string formatted = text;
    // Replacing left to right keeps the later offsets valid only because each spelling is as long
    // as the text it covers, which the ASSERT checks first.
    for (const Token& t : scan(text.c_str())) {
        ASSERT_EQ(t.name.size(), static_cast<size_t>(t.length)) << t.name;
        formatted.replace(t.start, t.length, t.name);
    }
    EXPECT_EQ(formatted, "Sin(30)+rate*Length(1, mile, ft)+ArcSin(1)+f(2,3)+pi");
    // Both texts are evaluated with the same second argument, so equal values show the rewrite
    // changed nothing the evaluator reads.
    EXPECT_DOUBLE_EQ(QX_BIND(DLL_FC_EquationProcess)(formatted.c_str(), 1),
                     QX_BIND(DLL_FC_EquationProcess)(text.c_str(), 1));
}

TEST_F(Names, deeply_nested_and_long_texts_are_read_without_trouble) {
    // 100001 opening and 100001 closing brackets, balanced, with "sin" at offset 100000. Caret
    // 100005 lies just after "sin(1", before the closings, so the nearest function is Sin.
    const std::string nested = std::string(100000, '(') + "sin(1" + std::string(100001, ')');
    EXPECT_EQ(scan(nested.c_str()), (std::vector<Token>{{2, 100000, 3, "Sin"}}));
    int16_t kind = 0;
    EXPECT_STREQ(QX_BIND(DLL_FC_GetNearestFunctionName)(nested.c_str(), 100005, &kind), "Sin");
    const std::string definitions = "a=" + std::string(100000, '(') + "1" + std::string(100000, ')') + ";a";
    const char* description = nullptr;
    // The definition may be refused as too deep; the tool tip must survive it.
    QX_BIND(DLL_FC_ToolTip)(definitions.c_str(), static_cast<int32_t>(definitions.size()), 0, &description, &kind);
    // "rate+" is repeated up to 32700 bytes (6540 pieces) and a final "rate" is added. That gives
    // 32704 bytes and 6541 names, which is 32704 / 5 + 1.
    std::string longText;
    while (longText.size() < 32700) longText += "rate+";
    longText += "rate";
    EXPECT_EQ(scan(longText.c_str()).size(), longText.size() / 5 + 1);
}

// --- tool tips -------------------------------------------------------------------

struct TipCase {
    // position is the caret and selection the length of a selection starting there. description
    // and kind are checked only for rows that expect a tip.
    const char* name;
    const char* text;
    int position, selection;
    const char* tip;  // nullptr: none
    int kind;
    const char* description;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class ToolTip : public Names, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ToolTip, names_the_word_at_the_caret) {
    const TipCase& c = GetParam();
    // Prefilled, so the rows without a tip prove the export leaves both outputs unwritten.
    const char* description = "unwritten";
    int16_t kind = -7;
    const char* tip = QX_BIND(DLL_FC_ToolTip)(c.text, c.position, c.selection, &description, &kind);
    if (c.tip == nullptr) {
        EXPECT_EQ(tip, nullptr) << tip;
        EXPECT_STREQ(description, "unwritten");
        EXPECT_EQ(kind, -7);
        return;
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip, c.tip);
    EXPECT_EQ(kind, c.kind);
    ASSERT_NE(description, nullptr);
    EXPECT_STREQ(description, c.description);
}

// A local's value shows up to eight significant digits ("0.33333333", "1.1805916E+21"). A caret
// inside the defining "rate" of "rate=7" gives the record, not the local. A caret past the end or
// before the start still finds the name at that end, and a selection covering a name gives that
// name. Blanks, operators and digits next to a name do not hide it.
INSTANTIATE_TEST_SUITE_P(
    Words, ToolTip,
    ::testing::Values(
        TipCase{"local_variable", "a=2;a*3", 5, 0, "a", 5, "2"},
        TipCase{"local_value_eight_digits", "third=1/3;third", 15, 0, "third", 5, "0.33333333"},
        TipCase{"local_value_large", "big=2^70;big", 12, 0, "big", 5, "1.1805916E+21"},
        TipCase{"local_defined_from_another", "a=2;b=a*3;b", 11, 0, "b", 5, "6"},
        TipCase{"local_shadows_a_record", "rate=7;rate", 9, 0, "rate", 5, "7"},
        TipCase{"name_inside_a_definition_is_no_local", "rate=7;rate", 2, 0, "rate", 0, "interest rate"},
        TipCase{"builtin_caret_after", "sin(30)", 3, 0, "Sin", 2, "sine(x)"},
        TipCase{"builtin_caret_inside", "sin(30)", 1, 0, "Sin", 2, "sine(x)"},
        TipCase{"record_caret_at_the_end", "2*rate", 6, 0, "rate", 0, "interest rate"},
        TipCase{"position_past_the_end", "2*rate", 100, 0, "rate", 0, "interest rate"},
        TipCase{"negative_position", "rate+1", -5, 0, "rate", 0, "interest rate"},
        TipCase{"user_function", "f(1,2)", 1, 0, "f", 1, "product"},
        TipCase{"selection", "2*SIN(1)", 2, 3, "Sin", 2, "sine(x)"},
        TipCase{"selection_past_the_end", "2*SIN", 2, 50, "Sin", 2, "sine(x)"},
        TipCase{"blanks_after_a_name", "sin   +1", 5, 0, "Sin", 2, "sine(x)"},
        TipCase{"blanks_after_an_operator", "1+   sin", 3, 0, "Sin", 2, "sine(x)"},
        TipCase{"digits_before_a_name", "2sin", 4, 0, "Sin", 2, "sine(x)"},
        TipCase{"nothing_at_an_operator", "1+2", 1, 0, nullptr, 0, nullptr},
        TipCase{"unknown_name", "zz+1", 1, 0, nullptr, 0, nullptr},
        TipCase{"blank_text", "   ", 1, 0, nullptr, 0, nullptr},
        TipCase{"null_text", nullptr, 0, 0, nullptr, 0, nullptr}),
    [](const auto& info) { return rowName(info.param.name); });

TEST_F(Names, a_tool_tip_shows_a_local_value_with_the_formulas_decimal_point) {
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    const char* description = nullptr;
    int16_t kind = 0;
    // The value is printed with the caller's decimal comma: "2,5", not "2.5".
    EXPECT_STREQ(QX_BIND(DLL_FC_ToolTip)("a=2,5;a", 7, 0, &description, &kind), "a");
    EXPECT_EQ(kind, 5);
    EXPECT_STREQ(description, "2,5");
}

// The tool-tip export has no angle argument: a local variable is computed in
// the angle unit of the last live evaluation. It was once always radians.
struct AngleTipCase {
    const char* name;
    int angleUnit;
    const char* description;
};

void PrintTo(const AngleTipCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ToolTipAngle : public testing::TestWithParam<AngleTipCase> {};

TEST_P(ToolTipAngle, follows_the_last_live_evaluation) {
    const AngleTipCase& c = GetParam();
    // The evaluation leaves its angle unit in the library, and the tool tip below computes sin(30)
    // in it: radians give -0.98803162, degrees 0.5 and grads 0.4539905.
    qxtest::evaluate("a=sin(30);a", c.angleUnit);
    const char* description = nullptr;
    int16_t kind = 0;
    EXPECT_STREQ(QX_BIND(DLL_FC_ToolTip)("a=sin(30);a", 11, 0, &description, &kind), "a");
    EXPECT_EQ(kind, 5);
    EXPECT_STREQ(description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Units, ToolTipAngle, testing::Values(
    AngleTipCase{"radians", 0, "-0.98803162"},
    AngleTipCase{"degrees", 1, "0.5"},
    AngleTipCase{"grads", 2, "0.4539905"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolTipAngle, the_latest_evaluation_wins) {
    const char* description = nullptr;
    int16_t kind = 0;
    // The radian evaluation comes last, so the tip is computed in radians even though degrees were
    // used just before.
    qxtest::evaluate("1", 1);
    qxtest::evaluate("1", 0);
    QX_BIND(DLL_FC_ToolTip)("a=sin(30);a", 11, 0, &description, &kind);
    EXPECT_STREQ(description, "-0.98803162");
}

// Null pointers for the description and the kind are accepted, and the tip text still comes back.
TEST_F(Names, a_tool_tip_accepts_missing_outputs) {
    EXPECT_STREQ(QX_BIND(DLL_FC_ToolTip)("sin(1)", 1, 0, nullptr, nullptr), "Sin");
}

// --- nearest function ------------------------------------------------------------

struct NearestCase {
    const char* name;
    const char* text;
    int caret;
    const char* function;  // nullptr: none
    int kind;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

// What one of the two walks back from the caret finds, against the row.
template <class Walk>
void expectFound(Walk walk, const NearestCase& c) {
    int16_t kind = -7;
    const char* found = walk(c.text, c.caret, &kind);
    if (c.function == nullptr) {
        EXPECT_EQ(found, nullptr) << found;
        EXPECT_EQ(kind, -7);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found, c.function);
        EXPECT_EQ(kind, c.kind);
    }
}

class Nearest : public Names, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(Nearest, finds_the_function_whose_bracket_encloses_the_caret) {
    expectFound(QX_BIND(DLL_FC_GetNearestFunctionName), GetParam());
}

// This walk finds the nearest unclosed bracket before the caret and steps back past a bracket with
// no name in front, so "max(1, (2" gives max. A bracket closed before the caret ends the walk with
// nothing. One-letter words and user functions give no hint. A caret past the end still finds the
// function, while a negative caret finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Carets, Nearest,
    ::testing::Values(NearestCase{"open_builtin", "sin(3+", 6, "Sin", 2},
                      NearestCase{"closed_bracket", "sin(3)+", 7, nullptr, 0},
                      NearestCase{"conversion_table", "Length(3, ", 10, "Length", 3},
                      NearestCase{"alias", "arcsin(0.5", 10, "ArcSin", 4},
                      NearestCase{"inner_call", "max(1, sin(2", 12, "Sin", 2},
                      NearestCase{"outer_call_after_plain_bracket", "max(1, (2", 9, "max", 2},
                      NearestCase{"blanks_before_the_bracket", "sin  (3", 7, "Sin", 2},
                      NearestCase{"after_a_local_definition", "a=2;sin(", 8, "Sin", 2},
                      NearestCase{"one_letter_word", "e(", 2, nullptr, 0},
                      NearestCase{"user_function_gives_no_hint", "f(1,", 4, nullptr, 0},
                      NearestCase{"bracket_without_a_name", "2*(3+", 5, nullptr, 0},
                      NearestCase{"caret_at_the_start", "sin(", 0, nullptr, 0},
                      NearestCase{"caret_past_the_end", "sin(3", 100, "Sin", 2},
                      NearestCase{"negative_caret", "sin(3", -4, nullptr, 0},
                      NearestCase{"null_text", nullptr, 3, nullptr, 0},
                      // The unit menu and the based nudge want no function
                      // once a call before the caret has closed.
                      NearestCase{"after_a_closed_inner_call", "max(sin(1),2", 11, nullptr, 0}),
    [](const auto& info) { return rowName(info.param.name); });

// The function feedback's walk: closed bracket pairs before the caret are
// stepped over, so the function whose brackets hold the caret is found also
// after a nested call.
class Enclosing : public Names, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(Enclosing, finds_the_function_whose_brackets_hold_the_caret) {
    expectFound(QX_BIND(DLL_FC_GetEnclosingFunctionName), GetParam());
}

// Unlike the nearest walk, this one skips closed pairs, so in "max(sin(1),2" the caret at 11 finds
// max. It finds nothing when every bracket is closed, when there are more closings than openings,
// or when the innermost open bracket has no name ("(sin(1)+2").
INSTANTIATE_TEST_SUITE_P(
    Carets, Enclosing,
    ::testing::Values(NearestCase{"after_a_nested_call", "max(sin(1),2)", 11, "max", 2},
                      NearestCase{"after_a_nested_call_and_an_operator", "sqrt(sin(30)+2)", 13, "sqrt", 2},
                      NearestCase{"after_two_closed_pairs", "max((1+2)*(3),4", 14, "max", 2},
                      NearestCase{"after_a_closed_pair_inside_a_closed_call", "max(sin((1)),2", 13, "max", 2},
                      NearestCase{"in_an_open_inner_call", "max(1, sin(2", 12, "Sin", 2},
                      NearestCase{"conversion_table_after_a_call", "Length(sqrt(4), ", 16, "Length", 3},
                      NearestCase{"after_every_bracket_closed", "sin(3)+", 7, nullptr, 0},
                      NearestCase{"after_a_nested_call_closed_whole", "max(sin(1),2)+", 14, nullptr, 0},
                      NearestCase{"more_closing_than_opening", "sin(1))+", 8, nullptr, 0},
                      NearestCase{"plain_bracket_around_the_call", "(sin(1)+2", 9, nullptr, 0},
                      NearestCase{"open_builtin", "sin(3+", 6, "Sin", 2},
                      NearestCase{"caret_past_the_end", "max(sin(1),2", 100, "max", 2},
                      NearestCase{"negative_caret", "sin(3", -4, nullptr, 0},
                      NearestCase{"null_text", nullptr, 3, nullptr, 0}),
    [](const auto& info) { return rowName(info.param.name); });

// --- delimiters ------------------------------------------------------------------

struct FindCase {
    const char* name;
    const char* text;
    int length;
    int position;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindToken : public ::testing::TestWithParam<FindCase> {};

// The result is 1-based: in "ab+cd" the "+" at index 2 gives 3. 0 means no delimiter within the
// first length bytes. A length beyond the text still finds the last delimiter, and a negative
// length gives 0.
TEST_P(FindToken, gives_the_last_delimiter_before_the_length) {
    EXPECT_EQ(QX_BIND(DLL_FC_FindToken)(GetParam().text, GetParam().length), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FindToken,
    ::testing::Values(FindCase{"operator", "ab+cd", 5, 3}, FindCase{"none", "abc", 3, 0},
                      FindCase{"length_past_the_end", "ab+cd", 100, 3},
                      FindCase{"delimiter_beyond_the_length", "ab+cd", 2, 0},
                      FindCase{"last_of_several", "a*b(c", 5, 4}, FindCase{"list_separator", "a,b", 3, 2},
                      FindCase{"comparison_is_no_delimiter", "a<b", 3, 0},
                      FindCase{"blank", "sin x", 5, 4}, FindCase{"empty", "", 0, 0},
                      FindCase{"negative_length", "a+b", -1, 0}, FindCase{"null_text", nullptr, 3, 0}),
    [](const auto& info) { return rowName(info.param.name); });

// The listed codes answer 1 and the others 0. Comparison signs, ";", ".", quotes, ":", letters,
// digits, "$", "_" and codes of 256 or more are not delimiters, while "," is one under the default
// syntax characters.
TEST(Delimiters, every_delimiter_is_a_token_character) {
    const int delimiters[] = {0,   1,   9,   32,  '!',  '#', '%', '&', '(', ')', '*', '+',
                              '-', '/', '@', '\\', '^', '|', '~', 172, 178, 179, 188, 189, 190, ','};
    for (int c : delimiters) EXPECT_EQ(QX_BIND(DLL_FC_IsToken)(c), 1) << c;
    const int others[] = {'<', '=', '>', ';', '.', '"', ':', 'a', 'Z', '0', '$', '_', 162, 163, 165, 255, 256, 1000};
    for (int c : others) EXPECT_EQ(QX_BIND(DLL_FC_IsToken)(c), 0) << c;
}

TEST(Delimiters, a_byte_passed_as_a_signed_char_still_counts) {
    // The byte arrives as a negative int and must still be recognised.
    EXPECT_EQ(QX_BIND(DLL_FC_IsToken)(static_cast<signed char>('\xB2')), 1);
}

TEST(Delimiters, the_list_separator_follows_the_syntax_characters) {
    // With "." as list separator, "." becomes a delimiter and "," no longer is. The last line
    // restores the characters the other tests expect.
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    EXPECT_EQ(QX_BIND(DLL_FC_IsToken)('.'), 1);
    EXPECT_EQ(QX_BIND(DLL_FC_IsToken)(','), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_FindToken)("a.b", 3), 2);
    EXPECT_EQ(QX_BIND(DLL_FC_FindToken)("a,b", 3), 0);
    QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
}

// --- unit choices ----------------------------------------------------------------

TEST(UnitChoices, a_conversion_table_lists_its_units_one_by_one) {
    // Group 3 with "Length" gives the count, and the Nth lookup also finds the table as "length",
    // so the name is matched without regard to case. Positions run from 1 to count; 0 and count+1
    // give nullptr and leave alias as it was.
    const int count = QX_BIND(DLL_FC_GetFunctionParamOptCnt)(3, "Length");
    ASSERT_GT(count, 0);
    bool sawMile = false, sawFoot = false;
    for (int n = 1; n <= count; ++n) {
        const char* alias = nullptr;
        const char* unit = QX_BIND(DLL_FC_GetFunctionParamOptNth)(3, "length", n, &alias);
        ASSERT_NE(unit, nullptr) << n;
        ASSERT_NE(alias, nullptr) << unit;
        if (std::strcmp(unit, "mile") == 0) sawMile = true;
        if (std::strcmp(unit, "foot") == 0) {
            sawFoot = true;
            // foot's alias text holds "ft", the spelling the scan rows accept as a unit.
            EXPECT_NE(std::string(alias).find("ft"), std::string::npos) << alias;
        }
    }
    EXPECT_TRUE(sawMile);
    EXPECT_TRUE(sawFoot);
    const char* untouched = "untouched";
    const char* alias = untouched;
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptNth)(3, "Length", 0, &alias), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptNth)(3, "Length", count + 1, &alias), nullptr);
    EXPECT_EQ(alias, untouched);
}

// Choices need both group 3 and a conversion table. "Length" under group 2 and "Sin" under group 3
// have none, and neither does a null name.
TEST(UnitChoices, only_conversion_tables_have_choices) {
    const char* alias = nullptr;
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptCnt)(2, "Sin"), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptCnt)(2, "Length"), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptCnt)(3, "Sin"), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptCnt)(3, nullptr), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptNth)(4, "Length", 1, &alias), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptNth)(3, nullptr, 1, &alias), nullptr);
    // The alias output may be null; the unit text is still returned.
    EXPECT_EQ(QX_BIND(DLL_FC_GetFunctionParamOptNth)(3, "Length", 1, nullptr) != nullptr, true);
}

}  // namespace
