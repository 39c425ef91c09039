// The built-in table as data: its groups, the shape of every row, and the
// two lookups by name and by position in a formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cstring>
#include <string>

#include "builtin_table.h"
#include "text_util.h"

namespace {

using qx::BuiltinEntry;

// Folds each character through qx::foldCase, so two spellings that differ only in case produce the
// same key in the uniqueness set below.
std::string lower(std::string s) {
    for (char& c : s) c = qx::foldCase(c);
    return s;
}

// Checks that builtinGroups returns exactly nine groups, in this order and with these sizes, and
// that the sizes add up to kBuiltinEntryCount: 18+17+21+25+12+10+4+1+20 = 128.
TEST(BuiltinGroups, NamesAndCountsInMenuOrder) {
    const auto groups = qx::builtinGroups();
    const std::pair<const char*, size_t> expected[] = {
        {"Constants", 18}, {"Limits", 17},    {"Arithmetic", 21},  {"Trigonometric", 25}, {"Hyperbolic", 12},
        {"Statistical", 10}, {"Financial", 4}, {"Conditional", 1}, {"Other", 20}};
    // This is an ASSERT rather than an EXPECT so that the index loop below never reads past the
    // expected array when the group count is wrong.
    ASSERT_EQ(groups.size(), std::size(expected));
    size_t total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_STREQ(groups[i].name, expected[i].first);
        EXPECT_EQ(groups[i].entries.size(), expected[i].second) << groups[i].name;
        total += groups[i].entries.size();
    }
    EXPECT_EQ(total, qx::kBuiltinEntryCount);
}

// Pairs index i with the group at the same position in the menu order checked above. Each pair is
// the name of that group's first row and the name of its last row.
TEST(BuiltinEntries, FirstAndLastOfEachGroup) {
    const auto groups = qx::builtinGroups();
    const std::pair<const char*, const char*> ends[] = {
        {"c", "UGC"},       {"abs", "Roman"}, {"pow", "Total"}, {"Sin", "LatLongBearing"}, {"Sinh", "ACoth"},
        {"sum", "StDevn"}, {"pv", "pmt"},    {"iif", "iif"},   {"MultiplicativeDigitalRoot", "CRC32"}};
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_STREQ(groups[i].entries.front().name, ends[i].first);
        EXPECT_STREQ(groups[i].entries.back().name, ends[i].second);
    }
}

// Counts the commas in a NUL-terminated template. "(n,x)" gives 1, so c + 1 below is the number of
// argument slots the template lists.
size_t commas(const char* text) { return static_cast<size_t>(std::count(text, text + std::strlen(text), ',')); }

// Every row: one handler; constants without template or arguments; a
// template whose commas fit the counts (optional parts in [] included).
TEST(BuiltinEntries, EveryRowIsWellFormed) {
    for (const auto& group : qx::builtinGroups()) {
        for (const BuiltinEntry& e : group.entries) {
            SCOPED_TRACE(e.name);
            // Exactly one of the two handlers is set: value, which receives one evaluated number,
            // or texts, which receives the raw argument texts.
            EXPECT_NE(e.value == nullptr, e.texts == nullptr);
            ASSERT_NE(e.description, nullptr);
            EXPECT_GT(std::strlen(e.description), 0u);
            // Both counts being zero marks a constant. A constant must have an empty template and
            // a value handler, and the comma rules below do not apply to it, hence the continue.
            if (e.minArgs == 0 && e.maxArgs == 0) {
                EXPECT_STREQ(e.argTemplate, "");
                EXPECT_NE(e.value, nullptr);
                continue;
            }
            ASSERT_GT(std::strlen(e.argTemplate), 0u);
            EXPECT_EQ(e.argTemplate[0], '(');
            const size_t c = commas(e.argTemplate);
            // A maxArgs of 0 on a non-constant row means an open-ended list. Its kind must be
            // List, and its template must show at least minArgs slots.
            if (e.maxArgs == 0) {
                EXPECT_EQ(e.kind, qx::BuiltinKind::List);
                EXPECT_GE(c + 1, e.minArgs);
            } else if (std::string(e.argTemplate).find('[') == std::string::npos) {
                // Latitude's "d [m [s [N/S]]]" is one text read by its handler.
                EXPECT_EQ(c + 1, e.maxArgs);
                // A template with no bracketed optional part lists a fixed count, so minArgs must
                // equal maxArgs.
                EXPECT_EQ(e.minArgs, e.maxArgs);
            } else {
                // The commas count optional slots as well, so they still match maxArgs; minArgs is
                // left unchecked here.
                EXPECT_EQ(c + 1, e.maxArgs);
            }
            // The converse of the maxArgs == 0 rule: any List row must be open-ended.
            if (e.kind == qx::BuiltinKind::List) {
                EXPECT_EQ(e.maxArgs, 0);
            }
        }
    }
}

// No spelling is listed twice, so every name and alias finds its own entry.
TEST(BuiltinEntries, NamesAndAliasesAreUnique) {
    // Holds every spelling in lowered form. insert(...).second is false on a repeat, so a name
    // that equals another row's alias up to case also fails.
    std::set<std::string> seen;
    for (const auto& group : qx::builtinGroups()) {
        for (const BuiltinEntry& e : group.entries) {
            EXPECT_TRUE(seen.insert(lower(e.name)).second) << e.name;
            if (e.alias != nullptr) {
                EXPECT_TRUE(seen.insert(lower(e.alias)).second) << e.alias;
            }
            // Both spellings must scan as one identifier: a name-start character followed only by
            // name characters. An absent alias is skipped.
            for (const char* n : {e.name, e.alias}) {
                if (n == nullptr) continue;
                EXPECT_TRUE(qx::isNameStart(n[0])) << n;
                for (const char* p = n; *p; ++p) EXPECT_TRUE(qx::isNameChar(*p)) << n;
            }
        }
    }
}

// Compares the exact texts of some rows byte for byte, spacing included. For example, powneg's
// description ends in a blank, and sgn's description has two blanks before "then".
TEST(BuiltinEntries, TextsAsListed) {
    // findBuiltin returns nullptr for unknown names, as checked further down, so every name used
    // with this helper must exist in the table.
    auto entry = [](const char* name) { return qx::findBuiltin(name); };
    EXPECT_STREQ(entry("ACsc")->alias, "ArcCsc");
    EXPECT_STREQ(entry("ACsch")->alias, "ArcCsch");
    EXPECT_STREQ(entry("Bessel_jn")->argTemplate, "(n,x)");
    EXPECT_STREQ(entry("Bessel_yn")->argTemplate, "(n,x)");
    EXPECT_STREQ(entry("gc")->description, "Gravitational constant 6.672 e-11 Nm\xB2/kg\xB2");
    EXPECT_STREQ(entry("sgn")->description, "if x>0  then +1,if x=0 then 0,if x<0 then -1");
    EXPECT_STREQ(entry("powneg")->description, "pow(x,y) special if x < 0 and abs(y)<1 ");
    EXPECT_STREQ(entry("left")->description, "extract n digits from left of text s, where n =< len(s))");
    EXPECT_STREQ(entry("series")->description, "where op = + - * / \\ ^,(end-start)/step < 1000");
    EXPECT_STREQ(entry("Asc")->description,
                 "return ASCII value of the (optional Nth 1..n) character of the string, \"s\"");
    EXPECT_STREQ(entry("minreal")->description, "Minimum +ve real number 2.2250..e-308");
    // These say what the corrected entries compute.
    EXPECT_STREQ(entry("ACoth")->description, "Inverse hyperbolic cotangent(x) : log((x+1)/(x-1))/2 where |x| > 1");
    EXPECT_STREQ(entry("trunc")->description, "cut the units part of x (floor: round down)");
    EXPECT_STREQ(entry("beta")->description, "beta function: (p-1)!*(q-1)!/(p+q-1)!");
    EXPECT_STREQ(entry("iif")->argTemplate, "(comp-expression,true-expr'n,false-expr'n)");
    // SexaToDeg accepts one to four parts. The trigonometric cases call it with two, three and
    // four arguments.
    EXPECT_EQ(entry("SexaToDeg")->minArgs, 1);
    EXPECT_EQ(entry("SexaToDeg")->maxArgs, 4);
    // LCM and StDev both require at least two arguments.
    EXPECT_EQ(entry("LCM")->minArgs, 2);
    EXPECT_EQ(entry("StDev")->minArgs, 2);
}

// AngleIn rows take an angle as their argument, and AngleOut rows return an angle. Sech, Coth and
// their inverses stay Plain even though Sinh and ASinh are marked.
TEST(BuiltinEntries, AngleMarks) {
    using K = qx::BuiltinKind;
    for (const char* n : {"Sin", "Cos", "Tan", "Secant", "Cosec", "Cotan", "Sinh", "Cosh", "Tanh"})
        EXPECT_EQ(qx::findBuiltin(n)->kind, K::AngleIn) << n;
    for (const char* n : {"ASin", "ACos", "ATan", "ASinh", "ACosh", "ATanh"})
        EXPECT_EQ(qx::findBuiltin(n)->kind, K::AngleOut) << n;
    // The reciprocal hyperbolic functions and their inverses take plain values.
    for (const char* n : {"Sech", "Csch", "Coth", "ASech", "ACsch", "ACoth", "RadToDeg"})
        EXPECT_EQ(qx::findBuiltin(n)->kind, K::Plain) << n;
}

// Matching is against the whole spelling, ignoring case, over both names and aliases. "sine", ""
// and "sin " all miss, so the lookup neither matches prefixes nor trims blanks.
TEST(FindBuiltin, ByNameOrAliasIgnoringCase) {
    EXPECT_STREQ(qx::findBuiltin("sin")->name, "Sin");
    EXPECT_STREQ(qx::findBuiltin("ARCCOS")->name, "ACos");
    EXPECT_STREQ(qx::findBuiltin("arccsc")->name, "ACsc");
    EXPECT_STREQ(qx::findBuiltin("fact")->name, "factorial");
    EXPECT_EQ(qx::findBuiltin("sine"), nullptr);
    EXPECT_EQ(qx::findBuiltin(""), nullptr);
    EXPECT_EQ(qx::findBuiltin("sin "), nullptr);
}

// The floor spelling gets trunc's texts with a flooring handler.
TEST(FindBuiltin, FloorSpellingIsTruncWithItsOwnHandler) {
    // The floor spelling resolves to its own row. That row is named "trunc", carries alias "floor"
    // and trunc's description, but has a different texts handler. Scanning "floor(2)" reaches that
    // row, while "trunc(2)" reaches trunc's own row.
    const BuiltinEntry* trunc = qx::findBuiltin("trunc");
    const BuiltinEntry* floor = qx::findBuiltin("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_STREQ(floor->name, "trunc");
    EXPECT_STREQ(floor->alias, "floor");
    EXPECT_STREQ(floor->description, trunc->description);
    EXPECT_NE(floor->texts, trunc->texts);
    EXPECT_EQ(qx::matchBuiltinAt("floor(2)").entry, floor);
    EXPECT_EQ(qx::matchBuiltinAt("trunc(2)").entry, trunc);
}

// One scan case: the text at the scan point, the expected proper name, how many characters the
// match consumes, and whether it matched as a name, an alias or a constant.
struct MatchCase {
    const char* text;
    const char* name;  // proper name of the entry found, or none
    // Counted from the start of text, leading blanks included: "  \t pi" gives 6.
    size_t length;
    int nameKind;
};

// Lets gtest print a failing case as its quoted text.
std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << '"' << c.text << '"'; }

class MatchBuiltinAt : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchBuiltinAt, FindsTheWholeName) {
    const MatchCase& c = GetParam();
    // When the match is found by alias, the returned entry still carries the proper name: "log(2)"
    // yields ln with nameKind kBuiltinAlias.
    const qx::BuiltinMatch m = qx::matchBuiltinAt(c.text);
    if (c.name == nullptr) {
        EXPECT_EQ(m.entry, nullptr) << m.entry->name;
        return;
    }
    ASSERT_NE(m.entry, nullptr);
    EXPECT_STREQ(m.entry->name, c.name);
    EXPECT_EQ(m.length, c.length);
    EXPECT_EQ(m.nameKind, c.nameKind);
}

// A name matches only when the next character cannot continue a name. "sinx", "e2", "e_" and "e$"
// all miss, so digits, underscore and dollar count as name characters. The two high bytes after
// "e" fall on opposite sides of that test. Matching starts at the front after blanks, so
// "x+sin(1)" finds nothing.
INSTANTIATE_TEST_SUITE_P(Table, MatchBuiltinAt, testing::Values(
    MatchCase{"sin(30)", "Sin", 3, qx::kBuiltinName},
    MatchCase{"SIN 30", "Sin", 3, qx::kBuiltinName},
    MatchCase{"sinh(1)", "Sinh", 4, qx::kBuiltinName},
    MatchCase{"sinx", nullptr, 0, 0},
    MatchCase{"exp(1)", "exp", 3, qx::kBuiltinName},
    MatchCase{"e*2", "e", 1, qx::kBuiltinConstant},
    MatchCase{"e2", nullptr, 0, 0},
    MatchCase{"e_", nullptr, 0, 0},
    MatchCase{"e$", nullptr, 0, 0},
    MatchCase{"e\xA3", nullptr, 0, 0},
    MatchCase{"e\xB2", "e", 1, qx::kBuiltinConstant},
    MatchCase{"log(2)", "ln", 3, qx::kBuiltinAlias},
    MatchCase{"log10(2)", "log10", 5, qx::kBuiltinName},
    MatchCase{"Lat(5)", "Latitude", 3, qx::kBuiltinAlias},
    MatchCase{"LatLongDist(1,2,3,4)", "LatLongDist", 11, qx::kBuiltinName},
    MatchCase{"Long(", "Longitude", 4, qx::kBuiltinAlias},
    MatchCase{"prod(1,2)", "product", 4, qx::kBuiltinAlias},
    MatchCase{"product(1,2)", "product", 7, qx::kBuiltinName},
    MatchCase{"fact(3)", "factorial", 4, qx::kBuiltinAlias},
    MatchCase{"Ascii(\"a\")", "Asc", 5, qx::kBuiltinAlias},
    MatchCase{"gc*2", "gc", 2, qx::kBuiltinConstant},
    MatchCase{"GCD(4,6)", "GCD", 3, qx::kBuiltinName},
    MatchCase{"Total", "Total", 5, qx::kBuiltinName},
    MatchCase{"  \t pi", "pi", 6, qx::kBuiltinConstant},
    MatchCase{"ArcCos(1)", "ACos", 6, qx::kBuiltinAlias},
    MatchCase{"ArcCsc(2)", "ACsc", 6, qx::kBuiltinAlias},
    MatchCase{"", nullptr, 0, 0},
    MatchCase{"x+sin(1)", nullptr, 0, 0}),
    [](const testing::TestParamInfo<MatchCase>& info) { return "case" + std::to_string(info.index); });

// The comparison stops at the end of the view it is given.
TEST(MatchBuiltinAtEnd, StopsAtTheEndOfTheView) {
    const std::string text = "sinh";
    // The view ends after "sin", so the 'h' beyond it is never read. Sin matches as if the text
    // ended there.
    const qx::BuiltinMatch m = qx::matchBuiltinAt(std::string_view(text).substr(0, 3));
    ASSERT_NE(m.entry, nullptr);
    EXPECT_STREQ(m.entry->name, "Sin");
}

}  // namespace
