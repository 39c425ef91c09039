// The formula-name rules, the radix reader and whole-word substitution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argument_split.h"
#include "name_rules.h"
#include "numeric.h"
#include "substitution.h"

#include "printed_cases.h"

namespace {

// The message checkNameRules must return for a name; nullptr means the name must pass.
struct NameCase {
    const char* name;
    const char* message;  // nullptr: valid
};

void PrintTo(const NameCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class NameRules : public ::testing::TestWithParam<NameCase> {};

// Messages are compared by text, and a valid name by a null pointer.
TEST_P(NameRules, give_the_first_message_that_applies) {
    const char* got = qx::checkNameRules(GetParam().name);
    if (GetParam().message == nullptr)
        EXPECT_EQ(got, nullptr) << GetParam().name;
    else
        EXPECT_STREQ(got, GetParam().message) << GetParam().name;
}

// Each bad name fails the earliest rule it breaks. A leading digit, a leading space or an empty
// name fails the first-character rule before any other. A space or hyphen inside is illegal, and
// anything after the closing bracket, even a space, is refused. Nested and empty brackets pass, as
// does a leading byte above 0x7F.
INSTANTIATE_TEST_SUITE_P(Cases, NameRules, ::testing::Values(
    NameCase{"rate", nullptr}, NameCase{"f(x, y)", nullptr}, NameCase{"_a$1", nullptr},
    NameCase{"\xA3" "cost", nullptr}, NameCase{"g()", nullptr}, NameCase{"f((x))", nullptr},
    NameCase{"2x", "Name must start with an alpha or _ character"},
    NameCase{"", "Name must start with an alpha or _ character"},
    NameCase{" a", "Name must start with an alpha or _ character"},
    NameCase{"my rate", "Formula name has illegal character"},
    NameCase{"a-b", "Formula name has illegal character"},
    NameCase{"f(x)(y)", "Illegal character after closing bracket"},
    NameCase{"f(x) ", "Illegal character after closing bracket"},
    NameCase{"f(x", "Missing closing bracket"},
    NameCase{"f((x)", "Missing closing bracket"}));

TEST(SplitName, bare_name_and_parameters) {
    // Parameters come back trimmed, and the empty one after the last separator is left out.
    const qx::NameParts p = qx::splitName("f( x , y ,)", ',');
    EXPECT_EQ(p.bare, "f");
    EXPECT_EQ(p.parameters, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(p.hasBrackets);
    EXPECT_EQ(qx::splitName("rate", ',').bare, "rate");
    // A bare name of 300 characters is cut to 260.
    EXPECT_EQ(qx::splitName(std::string(300, 'a'), ',').bare.size(), 260u);
}

struct BaseCase {
    const char* text;
    int base;
    double value;
    bool bad;
};

void PrintTo(const BaseCase& c, std::ostream* os) { qxtest::printFields(os, c.text, c.base, c.value, c.bad); }

class BaseDigits : public ::testing::TestWithParam<BaseCase> {};

// The leading digit decides the sign unless a 0 precedes it. For example, FF in base 16 is 8 bits
// read as 255 − 256 = −1, and 101 in base 2 is 5 − 8 = −3, while 0FF and 0101 stay positive.
TEST_P(BaseDigits, read_as_twos_complement) {
    const BaseCase& c = GetParam();
    const qx::BaseDigitsResult r = qx::parseBaseDigits(c.text, c.base, ',');
    EXPECT_EQ(r.error != qx::BaseDigitsError::None, c.bad) << c.text;
    if (!c.bad) {
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// Spaces between digits are skipped. Reading stops at an operator, at "and" in either case, or at
// the separator, so 01,1 gives 1. A digit outside the base, a point, blank text, or letters
// running on past the digits are errors.
INSTANTIATE_TEST_SUITE_P(Cases, BaseDigits, ::testing::Values(
    BaseCase{"0FF", 16, 255, false}, BaseCase{"FF", 16, -1, false}, BaseCase{"80", 16, -128, false},
    BaseCase{"7F", 16, 127, false}, BaseCase{"F F", 16, -1, false}, BaseCase{"101", 2, -3, false},
    BaseCase{"0101", 2, 5, false}, BaseCase{"17", 8, 15, false}, BaseCase{"7", 8, -1, false},
    BaseCase{"0FF<256", 16, 255, false}, BaseCase{"0C and 3", 16, 12, false},
    BaseCase{"0C AND 3", 16, 12, false}, BaseCase{"1+1", 2, -1, false}, BaseCase{"01,1", 2, 1, false},
    BaseCase{"G", 16, 0, true}, BaseCase{"102", 2, 0, true}, BaseCase{"8", 8, 0, true},
    BaseCase{"1.8", 16, 0, true}, BaseCase{"", 16, 0, true}, BaseCase{"  ", 2, 0, true},
    BaseCase{"0Candy", 16, 0, true}));

TEST(Substitution, replaces_whole_words_at_once_with_their_case) {
    using V = std::vector<std::string>;
    // Replacement is simultaneous and adds no brackets: x-y with x to y and y to 1 gives y-1, not
    // 1-1. Matching is case-sensitive and by whole word, and quoted text is left alone.
    EXPECT_EQ(qx::substituteWords("x*x", V{"x"}, V{"1+1"}), "1+1*1+1");
    EXPECT_EQ(qx::substituteWords("x>0", V{"x"}, V{"5"}), "5>0");
    EXPECT_EQ(qx::substituteWords("x-y", V{"x", "y"}, V{"y", "1"}), "y-1");
    EXPECT_EQ(qx::substituteWords("X*2+xx", V{"x"}, V{"3"}), "X*2+xx");
    EXPECT_EQ(qx::substituteWords("x \"x\" x", V{"x"}, V{"2"}), "2 \"x\" 2");
    EXPECT_EQ(qx::substituteWords("x=1;x", V{"x"}, V{"a"}), "a=1;a");
}

TEST(ArgumentSplit, pieces_at_depth_zero_outside_quotes) {
    const qx::SplitArguments a = qx::splitArgumentList(" 1 , max(2,3) , \"a,b\" ) + 4", ',');
    EXPECT_EQ(a.pieces, (std::vector<std::string>{"1", "max(2,3)", "\"a,b\""}));
    EXPECT_TRUE(a.closed);
    // The consumed count runs through the closing bracket: everything up to and including the ) is
    // 23 characters, leaving only the trailing + 4.
    EXPECT_EQ(a.consumed, 23u);
    EXPECT_FALSE(a.emptyPiece);
    // Nothing before the bracket gives no pieces, while an empty piece between separators or after
    // the last one is flagged.
    EXPECT_TRUE(qx::splitArgumentList(" )", ',').pieces.empty());
    EXPECT_TRUE(qx::splitArgumentList("1,,2)", ',').emptyPiece);
    EXPECT_TRUE(qx::splitArgumentList("1,)", ',').emptyPiece);
    EXPECT_FALSE(qx::splitArgumentList("1,2", ',').closed);
    EXPECT_EQ(qx::splitListText("1, 2 ,3", ','), (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
