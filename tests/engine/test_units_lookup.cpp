// Finding a unit by what a user typed: exact names and aliases, the
// spelling rewrites, and a unique name prefix.
#include <gtest/gtest.h>

#include <string>

#include "units/units_lookup.h"

#include "printed_cases.h"

namespace {

using qx::UnitEntry;

// Each row gives the factor, the name, a comma-separated alias list or nullptr, and a second name
// or nullptr. Alias items are trimmed before they are compared, so "mtr, m" yields "mtr" and "m".
// The "mil" and "mile" rows make "milex" ambiguous. The point in "Btu [Int.]" drives the
// decimal-point cases.
constexpr UnitEntry kFixture[] = {
    {0.3048, "foot", "foot [international/US],f,ft,feet", nullptr},
    {0.0254, "inch", "inch [international/US],in", nullptr},
    {1609.344, "mile", "mi", nullptr},
    {2.54e-5, "mil", "thou", nullptr},
    {1, "metre", "mtr, m", nullptr},
    {1000, "kilometre", "km", nullptr},
    {0.9144, "yard", "yd", nullptr},
    {1055.05585262, "Btu [Int.]", nullptr, nullptr},
    {1000, "tonne", "t", "metric ton"},
};

// The function-local static builds the index once, on first use, and every test below shares it.
// kFixture has static storage, so it outlives the index.
const qx::UnitIndex& fixtureIndex() {
    static const qx::UnitIndex index(kFixture);
    return index;
}

// decimalPoint defaults to '.', so only the case that passes ',' needs to name it.
struct LookupCase {
    const char* label;
    std::string text;
    const char* expected;  // unit name, or nullptr for none
    char decimalPoint = '.';
};

// Only the label is printed, so a failing case is reported by its label instead of by its raw
// fields.
void PrintTo(const LookupCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class FindUnit : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindUnit, finds_the_expected_unit) {
    // One call goes through exact names and aliases, then the spelling rewrites, then the
    // unique-prefix scan, as the cases below show stage by stage.
    const UnitEntry* u = fixtureIndex().find(GetParam().text, GetParam().decimalPoint);
    if (GetParam().expected == nullptr) {
        // On an unexpected hit, the name of the unit that was wrongly found is streamed with the
        // failure.
        EXPECT_EQ(u, nullptr) << (u ? u->name : "");
    } else {
        // ASSERT stops the test here, so the name is never read through a null pointer.
        ASSERT_NE(u, nullptr);
        EXPECT_STREQ(u->name, GetParam().expected);
    }
}

// Labels become the test names, so each label must be unique and use only identifier characters.
// The last two cases bound the scan: "foot" plus 96 x's is 100 characters and still finds foot,
// while 101 characters find nothing.
INSTANTIATE_TEST_SUITE_P(
    Stages, FindUnit,
    ::testing::Values(
        LookupCase{"name_with_blanks_and_case", "  FOOT  ", "foot"},
        LookupCase{"alias_item", "ft", "foot"},
        LookupCase{"alias_item_with_brackets", "inch [international/us]", "inch"},
        LookupCase{"single_letter_alias", "f", "foot"},
        LookupCase{"alias_items_are_compared_whole", "f,", nullptr},
        LookupCase{"second_name", "Metric Ton", "tonne"},
        LookupCase{"rewrite_plural_miles", "miles", "mile"},
        LookupCase{"rewrite_inches", "inches", "inch"},
        LookupCase{"rewrite_chain_meter_to_mtr", "meter", "metre"},
        LookupCase{"rewrite_ignores_case", "MILES", "mile"},
        LookupCase{"rewritten_name_matches_rewritten_text", "kilometer", "kilometre"},
        LookupCase{"unique_prefix", "inchworm", "inch"},
        LookupCase{"prefix_skips_blanks", "inch  worm", "inch"},
        LookupCase{"two_names_prefix_the_text", "milex", nullptr},
        LookupCase{"prefix_skips_the_decimal_point", "Btu [Int]x", "Btu [Int.]"},
        LookupCase{"prefix_keeps_the_point_when_it_is_no_decimal", "Btu [Int]x", nullptr, ','},
        LookupCase{"prefix_of_a_name_is_not_enough", "foo", nullptr},
        LookupCase{"empty_text", "", nullptr},
        LookupCase{"blank_text", "   ", nullptr},
        LookupCase{"hundred_characters_still_scanned", "foot" + std::string(96, 'x'), "foot"},
        LookupCase{"over_a_hundred_characters_finds_nothing", "foot" + std::string(97, 'x'), nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// Both rows own "same", and the factor shows which row won: 1 means the first row.
TEST(FindUnit, exact_lookup_takes_the_first_unit_that_owns_a_spelling) {
    constexpr UnitEntry twice[] = {
        {1, "first", "same", nullptr},
        {2, "second", "same", nullptr},
    };
    const qx::UnitIndex index(twice);
    EXPECT_EQ(index.findExact("same")->factor, 1);
}

// findExact still trims blanks and ignores case (" Yd " finds yard), but "miles" needs a rewrite
// and "inchworm" needs a prefix, so neither is found.
TEST(FindUnit, exact_lookup_does_no_rewriting_and_no_prefix) {
    EXPECT_EQ(fixtureIndex().findExact("miles"), nullptr);
    EXPECT_EQ(fixtureIndex().findExact("inchworm"), nullptr);
    EXPECT_STREQ(fixtureIndex().findExact(" Yd ")->name, "yard");
}

struct RewriteCase {
    const char* text;
    const char* rewritten;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { qxtest::printFields(os, c.text, c.rewritten); }

class SpellingRewrite : public ::testing::TestWithParam<RewriteCase> {};

// The cases show how the rules apply. "meter meter" becomes "mtr meter", so only the first
// occurrence is replaced. "kilogram/cubic meter" becomes "kg/cubic mtr", so different rules can
// apply in one pass. "parsec" comes back unchanged.
TEST_P(SpellingRewrite, applies_each_rule_once_in_order) {
    EXPECT_EQ(qx::rewriteUnitSpelling(GetParam().text), GetParam().rewritten);
}

// Cases are named by index (case0 and onward) because their texts hold blanks and slashes, which
// test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Rules, SpellingRewrite,
                         ::testing::Values(RewriteCase{"meter", "mtr"}, RewriteCase{"liter", "litre"},
                                           RewriteCase{"feet", "foot"}, RewriteCase{"yard", "yd"},
                                           RewriteCase{"gallons [US]", "gallon [US]"},
                                           RewriteCase{"cemtimetre", "cm"},
                                           RewriteCase{"kilogram/cubic meter", "kg/cubic mtr"},
                                           RewriteCase{"meter meter", "mtr meter"},
                                           RewriteCase{"ton", "tonne"}, RewriteCase{"parsec", "parsec"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
