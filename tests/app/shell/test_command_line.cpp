// Command-line switches: prefix match without regard to case, values after
// "=", at most ten tokens, blanks and tabs as separators.
#include <gtest/gtest.h>

#include "shell/command_line.h"

#include "printed_cases.h"

using namespace qx::app;

namespace {

struct SwitchCase {
    const char* name;
    const char* commandText;
    const char* switchName;
    bool found;
    // Holds the value expected after the call, starting from the "<unchanged>" preset.
    const char* value;  // the value afterwards; "<unchanged>" stays as given
};

void PrintTo(const SwitchCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class CommandLineSwitch : public ::testing::TestWithParam<SwitchCase> {};

// value is preset to "<unchanged>" so the table can show whether the function wrote to it.
TEST_P(CommandLineSwitch, matches_as_the_program_reads_it) {
    const SwitchCase& c = GetParam();
    QString value = "<unchanged>";
    EXPECT_EQ(GetCommandLineSwitch(QString::fromUtf8(c.commandText), QString::fromUtf8(c.switchName), value), c.found);
    EXPECT_EQ(value.toStdString(), c.value);
}

// A token matches when it starts with the switch name, in any case, so a longer token matches too.
// A value is taken only when "=" follows the name at once: "Formulas=x" matches but gives no
// value. Only the first ten tokens count, and the first matching token wins.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineSwitch,
    ::testing::Values(
        SwitchCase{"no_mouse_wheel", "NoMouseWheel", "NoMouseWheel", true, "<unchanged>"},
        SwitchCase{"no_stay_on_top_lower_case", "nostayontop", "NoStayOnTop", true, "<unchanged>"},
        SwitchCase{"no_ghost_among_others", "-x NoGhost y", "NoGhost", true, "<unchanged>"},
        SwitchCase{"formula_value", "formula=/a/b.QXC", "Formula", true, "/a/b.QXC"},
        SwitchCase{"history_value", "HISTORY=Mine", "History", true, "Mine"},
        SwitchCase{"value_keeps_later_equals", "Formula=a=b", "Formula", true, "a=b"},
        SwitchCase{"empty_value", "Formula=", "Formula", true, ""},
        SwitchCase{"longer_token_matches_without_value", "NoGhostly", "NoGhost", true, "<unchanged>"},
        SwitchCase{"longer_token_with_other_tail", "Formulas=x", "Formula", true, "<unchanged>"},
        SwitchCase{"shorter_token_does_not_match", "NoGho", "NoGhost", false, "<unchanged>"},
        SwitchCase{"absent", "History=a", "Formula", false, "<unchanged>"},
        SwitchCase{"empty_command_line", "", "NoGhost", false, "<unchanged>"},
        SwitchCase{"tabs_and_runs_of_blanks", " \t NoGhost\t\tFormula=x.QXC  ", "Formula", true, "x.QXC"},
        SwitchCase{"first_match_wins", "Formula=a Formula=b", "Formula", true, "a"},
        SwitchCase{"tenth_token_counts", "1 2 3 4 5 6 7 8 9 NoGhost", "NoGhost", true, "<unchanged>"},
        SwitchCase{"eleventh_token_ignored", "1 2 3 4 5 6 7 8 9 10 NoGhost 12", "NoGhost", false, "<unchanged>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineText, joins_the_arguments_after_the_program_name) {
    EXPECT_EQ(CommandLineText({"/usr/bin/quandrelix", "NoGhost", "Formula=a.QXC"}), "NoGhost Formula=a.QXC");
    EXPECT_EQ(CommandLineText({"/usr/bin/quandrelix"}), "");
    // An argument holding a blank splits into two tokens, as on the old
    // single command-line text: a value never holds a blank.
    QString value;
    // The argument with a blank becomes two tokens, so the value stops at "my".
    EXPECT_TRUE(GetCommandLineSwitch(CommandLineText({"q", "Formula=my file.QXC"}), "Formula", value));
    EXPECT_EQ(value, "my");
}

}  // namespace
