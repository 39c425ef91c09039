// The user-defined menus and the function and special-character menus that
// the engine's tables fill.

#include "collection/formula_menus.h"
#include "collection/user_menu_model.h"

#include "fake_editor_engine.h"
#include "fake_formula_list.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Collects the captions in menu order, header first.
QStringList captions(const MenuArray& m) {
    QStringList out;
    for (const auto& e : m.items) out << e.caption;
    return out;
}

// The first item is a disabled header made of the type, "function" or "functions" and the count.
// Entries follow in caption order regardless of case: alpha, Beta, rate, zed.
TEST(UserMenu, entries_stay_in_caption_order_and_the_header_counts_them) {
    UserMenuModel model;
    const QString type = QStringLiteral("user-defined variable");
    model.add(type, QStringLiteral("rate"), QStringLiteral("rate "));
    EXPECT_EQ(model.array().items[0].caption, QStringLiteral("user-defined variable function (1)"));
    model.add(type, QStringLiteral("Beta"), QStringLiteral("Beta second"));
    model.add(type, QStringLiteral("alpha"), QStringLiteral("alpha first"));
    model.add(type, QStringLiteral("zed"), QStringLiteral("zed "));
    const MenuArray menu = model.array();
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("user-defined variable functions (4)"),
                                           QStringLiteral("alpha first"), QStringLiteral("Beta second"),
                                           QStringLiteral("rate "), QStringLiteral("zed ")}));
    // The tag holds the bare name, while the caption holds the text shown.
    EXPECT_EQ(menu.items[1].tag, QStringLiteral("alpha"));
    EXPECT_FALSE(menu.items[0].enabled);
    EXPECT_TRUE(menu.parentEnabled);
    // find() matches names regardless of case: "BETA" finds "Beta".
    ASSERT_NE(model.find(QStringLiteral("BETA")), nullptr);
    EXPECT_EQ(model.find(QStringLiteral("BETA"))->caption, QStringLiteral("Beta second"));
}

// For the names ab, a_ and A, A is a prefix of the other two and comes first, and ab comes before
// a_.
TEST(UserMenu, a_name_that_begins_another_comes_first) {
    UserMenuModel model;
    const QString type = QStringLiteral("user-defined variable");
    model.add(type, QStringLiteral("ab"), QStringLiteral("ab z"));
    model.add(type, QStringLiteral("a_"), QStringLiteral("a_ b"));
    model.add(type, QStringLiteral("A"), QStringLiteral("A zz"));
    EXPECT_EQ(captions(model.array()), (QStringList{QStringLiteral("user-defined variable functions (3)"),
                                                    QStringLiteral("A zz"), QStringLiteral("ab z"),
                                                    QStringLiteral("a_ b")}));
}

// Removal ignores case, raises the revision and keeps the header unchanged, so after one of two
// entries is removed the header still reads "(2)".
TEST(UserMenu, removal_keeps_the_header_and_the_last_one_disables_the_parent) {
    UserMenuModel model;
    const QString type = QStringLiteral("user-defined function");
    EXPECT_TRUE(model.array().items.empty());
    model.add(type, QStringLiteral("f(x)"), QStringLiteral("f(x) "));
    model.add(type, QStringLiteral("g(x)"), QStringLiteral("g(x) "));
    // The revision rises on each change, so a caller can compare it to see whether the menu must
    // be rebuilt.
    const uint64_t before = model.revision();
    EXPECT_TRUE(model.remove(QStringLiteral("F(X)")));
    EXPECT_GT(model.revision(), before);
    EXPECT_EQ(captions(model.array()), (QStringList{QStringLiteral("user-defined function functions (2)"),
                                                    QStringLiteral("g(x) ")}));
    EXPECT_TRUE(model.parentEnabled());
    // Removing an unknown name returns false and leaves both items in place.
    EXPECT_FALSE(model.remove(QStringLiteral("missing")));
    EXPECT_EQ(model.array().items.size(), 2u);
    EXPECT_TRUE(model.remove(QStringLiteral("g(x)")));
    EXPECT_EQ(model.array().items.size(), 1u);
    // With only the header left, the parent menu is disabled.
    EXPECT_FALSE(model.array().parentEnabled);
    // A new entry after removals is counted from what is there.
    model.add(type, QStringLiteral("h"), QStringLiteral("h "));
    // The count is refreshed on the next add from the entries present: one entry, so "function
    // (1)".
    EXPECT_EQ(model.array().items[0].caption, QStringLiteral("user-defined function function (1)"));
}

struct CaptionCase {
    const char* args;
    const char* description;
    const char* caption;
};

// Lets the test framework print all three fields of a failing case.
void PrintTo(const CaptionCase& c, std::ostream* os) { qxtest::printFields(os, c.args, c.description, c.caption); }

class UserMenuCaption : public ::testing::TestWithParam<CaptionCase> {};

// The caption is the name, a space, the arguments, and " : " before the description only when both
// are present.
TEST_P(UserMenuCaption, joins_what_is_there) {
    const CaptionCase& c = GetParam();
    EXPECT_EQ(userMenuCaption(QStringLiteral("f"), QString::fromLatin1(c.args), QString::fromLatin1(c.description)),
              QString::fromLatin1(c.caption));
}

// Cases: both parts give "f (x) : twice"; only arguments give "f (x)"; only a description gives "f
// twice"; neither leaves "f " with its space. Each "&" is doubled, so "(a&&b)" becomes "(a&&&&b)"
// and a menu shows the ampersands literally instead of as shortcut marks.
INSTANTIATE_TEST_SUITE_P(Cases, UserMenuCaption,
                         ::testing::Values(CaptionCase{"(x)", "twice", "f (x) : twice"},
                                           CaptionCase{"(x)", "", "f (x)"},
                                           CaptionCase{"", "twice", "f twice"},
                                           CaptionCase{"", "", "f "},
                                           CaptionCase{"", "Tom & Jerry", "f Tom && Jerry"},
                                           CaptionCase{"(a&&b)", "&x", "f (a&&&&b) : &&x"}));

// There are ten groups; group 0 is "Conversion" with kind 3. Limits keeps the engine's order (max
// before abs) while Constants is sorted. A name with arguments and a description gets both, while
// abs, which has neither, shows its bare name.
TEST(FunctionMenus, a_group_lists_its_names_in_engine_order_or_sorted) {
    qxtest::FakeFormulaEngine formulas;
    qxtest::FakeEditorEngine editor;
    formulas.groups[QStringLiteral("Limits")] = {QStringLiteral("max"), QStringLiteral("abs")};
    formulas.groups[QStringLiteral("Constants")] = {QStringLiteral("pi"), QStringLiteral("e")};
    editor.args[QStringLiteral("max")] = QStringLiteral("(a,b)");
    editor.descriptions[QStringLiteral("max")] = QStringLiteral("larger");
    const auto groups = functionGroups();
    ASSERT_EQ(groups.size(), 10u);
    EXPECT_STREQ(groups[0].group, "Conversion");
    EXPECT_EQ(groups[0].kind, 3);
    const MenuArray limits = functionGroupMenu(formulas, editor, groups[2]);
    EXPECT_EQ(captions(limits),
              (QStringList{QStringLiteral("Limits functions (2)"), QStringLiteral("max (a,b) : larger"),
                           QStringLiteral("abs")}));
    EXPECT_TRUE(limits.parentEnabled);
    const MenuArray constants = functionGroupMenu(formulas, editor, groups[1]);
    // Constants comes out sorted, e before pi, although the engine listed pi first.
    EXPECT_EQ(constants.items[1].tag, QStringLiteral("e"));
    EXPECT_EQ(constants.items[2].tag, QStringLiteral("pi"));
    // Group 9 has no names here, so only the "Other functions (0)" header is left and the parent
    // is disabled.
    const MenuArray empty = functionGroupMenu(formulas, editor, groups[9]);
    EXPECT_EQ(captions(empty), QStringList{QStringLiteral("Other functions (0)")});
    EXPECT_FALSE(empty.parentEnabled);
}

TEST(SpecialCharMenu, counts_the_characters_and_doubles_an_ampersand) {
    qxtest::FakeEditorEngine editor;
    editor.specials = QString();
    // With no special characters only the "(0)" header is built.
    EXPECT_EQ(captions(specialCharMenu(editor)), QStringList{QStringLiteral("Special characters (0)")});
    struct Three : qxtest::FakeEditorEngine {
        QString specialChar(int n) override {
            // The index is 1-based, and an empty string is returned outside 1 to 3.
            static const QStringList chars{QStringLiteral("\u00B2"), QStringLiteral("&"), QStringLiteral("\u00B0")};
            return n >= 1 && n <= chars.size() ? chars[n - 1] : QString();
        }
    } three;
    const MenuArray menu = specialCharMenu(three);
    EXPECT_EQ(captions(menu), (QStringList{QStringLiteral("Special characters (3)"), QStringLiteral("\u00B2"),
                                           QStringLiteral("&&"), QStringLiteral("\u00B0")}));
    // The caption doubles the ampersand but the tag keeps the single character that gets inserted.
    EXPECT_EQ(menu.items[2].tag, QStringLiteral("&"));
    EXPECT_TRUE(menu.parentEnabled);
}

}  // namespace
