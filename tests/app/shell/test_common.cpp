// The shared utilities: paths, texts, number conversion, replace and bracket
// edits, menu arrays, messages and opening web pages.
#include <gtest/gtest.h>

#include <QDir>

#include "app_test_support.h"
#include "fake_services.h"
#include "message_box_keys.h"
#include "platform/qt_services.h"
#include "shell/common.h"
#include "shell/numbers.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::TempDir;
using qxtest::writeFile;

namespace {

// ---- Paths

struct PathCase {
    const char* name;
    const char* path;
    const char* nameOnly;
    const char* baseName;
};

void PrintTo(const PathCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PathParts : public ::testing::TestWithParam<PathCase> {};

// The name is what follows the last '/'. The base name stops at its first dot, so ".hidden" has an
// empty base name. A backslash is an ordinary character.
TEST_P(PathParts, split_on_slashes_and_the_first_dot) {
    EXPECT_EQ(FileNameOnly(QString::fromUtf8(GetParam().path)).toStdString(), GetParam().nameOnly);
    EXPECT_EQ(FileBaseName(QString::fromUtf8(GetParam().path)).toStdString(), GetParam().baseName);
}

INSTANTIATE_TEST_SUITE_P(Table, PathParts,
                         ::testing::Values(PathCase{"plain", "/home/u/a.QXC", "a.QXC", "a"},
                                           PathCase{"two_dots", "/x/a.b.c", "a.b.c", "a"},
                                           PathCase{"dot_in_folder", "/home/u/v1.2/a.QXC", "a.QXC", "a"},
                                           PathCase{"no_folder", "Graph Data.QXP", "Graph Data.QXP", "Graph Data"},
                                           PathCase{"hidden_file", "/x/.hidden", ".hidden", ""},
                                           PathCase{"trailing_slash", "/x/y/", "", ""},
                                           PathCase{"backslash_is_a_character", "a\\b.c", "a\\b.c", "a\\b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A relative name, even "c:x", is put under the data folder, while a name starting with '/' is
// kept as it is.
TEST(AppFilePath, relative_names_go_into_the_data_folder) {
    EXPECT_EQ(AppFilePath("/data", "Quandrelix.ini"), "/data/Quandrelix.ini");
    EXPECT_EQ(AppFilePath("/data", "sub/x.QXC"), "/data/sub/x.QXC");
    EXPECT_EQ(AppFilePath("/data", "/abs/x.QXC"), "/abs/x.QXC");
    EXPECT_EQ(AppFilePath("/data", "c:x"), "/data/c:x");
}

// Any dot anywhere, even in a folder name, counts, and then no extension is added.
TEST(AddDefaultExtension, adds_only_when_no_dot_anywhere) {
    EXPECT_EQ(AddDefaultExtension("x", ".QXC"), "x.QXC");
    EXPECT_EQ(AddDefaultExtension("x.y", ".QXC"), "x.y");
    EXPECT_EQ(AddDefaultExtension("dir.v1/x", ".QXC"), "dir.v1/x");
}

// Surrounding blanks are ignored. Wildcards, folders, a trailing slash, an empty name and a
// missing file all count as absent.
TEST(FileExists, only_regular_files_and_no_wildcards) {
    TempDir dir;
    writeFile(dir.file("a.QXC"), "x");
    QDir(dir.path()).mkdir("folder");
    EXPECT_TRUE(FileExists(dir.file("a.QXC")));
    EXPECT_TRUE(FileExists("  " + dir.file("a.QXC") + " "));
    EXPECT_FALSE(FileExists(dir.file("*.QXC")));
    EXPECT_FALSE(FileExists(dir.file("folder")));
    EXPECT_FALSE(FileExists(dir.file("folder") + "/"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(dir.file("missing")));
}

// ---- Texts

TEST(Texts, exact_forms) {
    EXPECT_EQ(Parenthesize("x"), "( x )");
    EXPECT_EQ(NumberInBrackets(12), "(12)");
    EXPECT_EQ(CountText("record", 0), "0 records");
    EXPECT_EQ(CountText("record", 1), "1 record");
    EXPECT_EQ(CountText("record", 2), "2 records");
    EXPECT_EQ(CountLabel("Formula", 0), "Formulas (0)");
    EXPECT_EQ(CountLabel("Formula", 1), "Formula (1)");
    EXPECT_EQ(CountLabel("Formula", 2), "Formulas (2)");
    EXPECT_EQ(LeftTen("0123456789abc"), "0123456789");
    EXPECT_EQ(LeftTen("abc"), "abc");
    EXPECT_EQ(FormatTimestamp(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))), "2024/03/05-09:07:02");
    EXPECT_EQ(FormatTimestamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), "1999/12/31-23:59:59");
    EXPECT_EQ(GetOSName(true), "");
}

// ---- Numbers

struct NumberCase {
    const char* name;
    const char* text;
    bool plain;
};

void PrintTo(const NumberCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlainNumber : public ::testing::TestWithParam<NumberCase> {};

// A plain number has an optional sign, blanks allowed around the parts, and digits with an
// optional fraction. A point must be followed by digits, and exponents and hex forms are rejected.
TEST_P(PlainNumber, follows_the_plain_number_syntax) {
    EXPECT_EQ(isPlainNumber(QString::fromUtf8(GetParam().text)), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Table, PlainNumber,
                         ::testing::Values(NumberCase{"digits", "12", true}, NumberCase{"fraction", "1.5", true},
                                           NumberCase{"point_first", ".5", true}, NumberCase{"sign_and_blanks", " - 5 ", true},
                                           NumberCase{"plus", "+7", true}, NumberCase{"point_last", "5.", false},
                                           NumberCase{"exponent", "1e3", false}, NumberCase{"hex", "&HFF", false},
                                           NumberCase{"blank", "  ", false}, NumberCase{"empty", "", false},
                                           NumberCase{"two_points", "1.2.3", false}, NumberCase{"sign_only", "-", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounding is half to even, 2.5 to 2 and 3.5 to 4. A result outside the type's range gives no
// value: 32767.5 rounds to 32768 and -32768.6 to -32769. NaN gives no value either.
TEST(Rounding, half_to_even_and_range) {
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(-2.5), -2);
    EXPECT_EQ(roundToInt16(32767.4), 32767);
    EXPECT_FALSE(roundToInt16(32767.5).has_value());
    EXPECT_FALSE(roundToInt16(-32768.6).has_value());
    EXPECT_EQ(roundToInt32(-2147483648.0), INT32_MIN);
    EXPECT_FALSE(roundToInt32(2147483647.5).has_value());
    EXPECT_FALSE(roundToInt32(std::nan("")).has_value());
}

// ---- Replace

struct ReplaceCase {
    const char* name;
    const char* text;
    int scopeStart, scopeLength;
    const char* search;
    const char* replacement;
    const char* expected;
    // The selection expected afterwards: the scope, resized by the change in length.
    int selStart, selLength;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Replace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replace, replaces_inside_the_scope_without_regard_to_case) {
    const ReplaceCase& c = GetParam();
    const TextEdit e = ReplaceApply(c.text, c.scopeStart, c.scopeLength, c.search, c.replacement);
    EXPECT_EQ(e.text.toStdString(), c.expected);
    EXPECT_EQ(e.selStart, c.selStart);
    EXPECT_EQ(e.selLength, c.selLength);
}

// Matching ignores case. Selecting only the middle x (start 2, length 1) and replacing it with yy
// grows the selection to length 2. A scope running past the end is clipped to 1, 2. A match that
// extends past the scope is left alone, and a replacement containing the search text is not
// scanned again.
INSTANTIATE_TEST_SUITE_P(
    Table, Replace,
    ::testing::Values(ReplaceCase{"whole_text_any_case", "x+X*2", 0, 5, "x", "y", "y+y*2", 0, 5},
                      ReplaceCase{"selection_only", "x+x+x", 2, 1, "x", "yy", "x+yy+x", 2, 2},
                      ReplaceCase{"replacement_contains_search", "a+a", 0, 3, "a", "aa", "aa+aa", 0, 5},
                      ReplaceCase{"empty_search_changes_nothing", "abc", 0, 3, "", "z", "abc", 0, 3},
                      ReplaceCase{"occurrence_running_past_the_scope", "abcd", 0, 2, "bc", "X", "abcd", 0, 2},
                      ReplaceCase{"shorter_replacement", "sin(x)+sin(y)", 0, 13, "SIN", "s", "s(x)+s(y)", 0, 9},
                      ReplaceCase{"not_a_name_replaces_everywhere", "a+b+c", 0, 5, "+", "-", "a-b-c", 0, 5},
                      ReplaceCase{"scope_beyond_the_end", "a+b", 1, 99, "b", "c", "a+c", 1, 2},
                      // A name is replaced only where it stands whole.
                      ReplaceCase{"name_inside_a_function_name", "x=5;x+x*2+hex(10)", 0, 17, "x", "y",
                                  "y=5;y+y*2+hex(10)", 0, 17},
                      ReplaceCase{"name_inside_tan", "a*tan(a)", 0, 8, "a", "b", "b*tan(b)", 0, 8},
                      ReplaceCase{"name_followed_by_a_digit", "x1+x", 0, 4, "x", "y", "x1+y", 0, 4},
                      ReplaceCase{"neighbour_outside_the_scope", "ax+x", 1, 3, "x", "y", "ax+y", 1, 3},
                      ReplaceCase{"names_with_dollar_and_underscore", "$r+r_2+r", 0, 8, "r", "s", "$r+r_2+s", 0, 8},
                      ReplaceCase{"longer_name_any_case", "Rate*rate2+RATE", 0, 15, "rate", "r", "r*rate2+r", 0, 9},
                      ReplaceCase{"non_name_search_stays_plain", "2.5+12.5", 0, 8, ".5", ".25", "2.25+12.25", 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct WrapCase {
    const char* name;
    const char* selected;
    const char* expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Wrap : public ::testing::TestWithParam<WrapCase> {};

// One enclosing bracket pair is removed if present; otherwise one pair is added.
TEST_P(Wrap, adds_or_removes_one_enclosing_pair) {
    EXPECT_EQ(WrapSelectionInBrackets(GetParam().selected).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Wrap,
                         ::testing::Values(WrapCase{"adds", "a+b", "(a+b)"}, WrapCase{"removes", "(a+b)", "a+b"},
                                           WrapCase{"empty", "", "()"}, WrapCase{"only_brackets", "()", ""},
                                           // Two groups are not one enclosed text.
                                           WrapCase{"two_groups_get_wrapped", "(a)+(b)", "((a)+(b))"},
                                           WrapCase{"nested_removes_outer", "((a)+(b))", "(a)+(b)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Applying the wrap twice must return the start text, even for an unbalanced "(x".
TEST(Wrap, twice_gives_back_the_start) {
    for (const char* s : {"a+b", "(a)+(b)", "", "(x"}) {
        EXPECT_EQ(WrapSelectionInBrackets(WrapSelectionInBrackets(s)), s) << s;
    }
}

// ---- Keys, lists, menus

TEST(Keys, enter_suppressed_and_ctrl_letters_swallowed) {
    // Both 13 and 10 are zeroed, while any other key code passes through.
    int key = 13;
    SuppressEnterKey(key);
    EXPECT_EQ(key, 0);
    key = 10;
    SuppressEnterKey(key);
    EXPECT_EQ(key, 0);
    key = 65;
    SuppressEnterKey(key);
    EXPECT_EQ(key, 65);

    // A down state of 1 lets a key through, while 2 | 1 swallows it. CtrlKeyUp ends the
    // swallowing.
    CtrlKeyFilter ctrl;
    ctrl.CtrlKeyDown(1);
    ctrl.CtrlKeyPress(key);
    EXPECT_EQ(key, 65);
    ctrl.CtrlKeyDown(2 | 1);
    ctrl.CtrlKeyPress(key);
    EXPECT_EQ(key, 0);
    ctrl.CtrlKeyUp();
    key = 66;
    ctrl.CtrlKeyPress(key);
    EXPECT_EQ(key, 66);
}

TEST(IsMainWindow, the_five_main_windows_only) {
    for (const char* w : {"frmFormEdit", "frmMiniBar", "frmBigMac", "frmFormList", "frmConversion"}) {
        EXPECT_TRUE(IsMainWindow(w)) << w;
    }
    for (const char* w : {"frmGraphSheet", "frmQXSetup", "frmFormAbout", ""}) EXPECT_FALSE(IsMainWindow(w)) << w;
}

// The lookup ignores case, so "YARD" picks the first equal entry, index 1. With no equal entry it
// returns 0, and with no entries -1.
TEST(SelectComboText, first_equal_entry_else_the_first) {
    const QStringList entries{"Metre", "Yard", "yard"};
    EXPECT_EQ(SelectComboText(entries, "YARD"), 1);
    EXPECT_EQ(SelectComboText(entries, "Mile"), 0);
    EXPECT_EQ(SelectComboText({}, "Mile"), -1);
}

// (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
TEST(CenterForm, centres_on_the_screen) {
    EXPECT_EQ(CenterForm(QSize(1920, 1080), QSize(400, 300)), QPoint(760, 390));
}

// Lists the tags from index 1 on; index 0 is the placeholder entry.
QStringList tags(const std::vector<MenuArrayEntry>& menu) {
    QStringList t;
    for (std::size_t i = 1; i < menu.size(); ++i) t << menu[i].tag;
    return t;
}

// Sorted adds keep the tags ordered. "B" lands after "b" at index 3, so the ordering ignores case
// and keeps equal tags in arrival order. The placeholder at index 0 is never moved. An unsorted
// add goes to the end even though "0" would sort first. Unloading leaves only the placeholder.
TEST(MenuArray, sorted_adds_keep_tag_order_and_equal_tags_in_arrival_order) {
    std::vector<MenuArrayEntry> menu{{"placeholder", "", false}};
    MenuArrayAdd(menu, 1, "B", "b", true);
    MenuArrayAdd(menu, 2, "A", "a", true);
    MenuArrayAdd(menu, 3, "C", "c", true);
    EXPECT_EQ(tags(menu), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(MenuArrayAdd(menu, 4, "B2", "B", true), 3);
    EXPECT_EQ(tags(menu), (QStringList{"a", "b", "B", "c"}));
    EXPECT_EQ(menu[3].caption, "B2");
    EXPECT_EQ(menu[0].caption, "placeholder");
    MenuArrayAdd(menu, 5, "z", "0", false);
    EXPECT_EQ(tags(menu).back(), "0");
    MenuArrayUnloadAll(menu);
    EXPECT_EQ(menu.size(), 1u);
}

// ---- Messages and the desktop

TEST(Desktop, web_page_and_mail_addresses_are_built_not_concatenated) {
    FakeServices fakes;
    EXPECT_TRUE(OpenWebSite(fakes.shell, fakes.messages, "www.example.com"));
    EXPECT_TRUE(SendFeedbackMail(fakes.shell, fakes.messages, "help@example.com"));
    ASSERT_EQ(fakes.shell.opened.size(), 2u);
    EXPECT_EQ(fakes.shell.opened[0].toString(), "http://www.example.com");
    EXPECT_EQ(fakes.shell.opened[1].toString(), "mailto:help@example.com?subject=Feedback");
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// When the shell fails, the call returns false and one message titled with the program name is
// shown.
TEST(Desktop, failed_open_is_reported) {
    FakeServices fakes;
    fakes.shell.succeed = false;
    EXPECT_FALSE(OpenWebSite(fakes.shell, fakes.messages, "www.example.com"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Quandrelix");
}

// The real box, in its own loop: Enter and Space take the default button,
// Escape answers No. A question whose Yes destroys data defaults to No.
struct KeyOnBoxCase {
    const char* label;
    DefaultButton defaultButton;
    Qt::Key key;
    bool confirmed;
    QMessageBox::StandardButton shownDefault;
};

void PrintTo(const KeyOnBoxCase& c, std::ostream* os) { *os << c.label; }

class KeyOnBox : public ::testing::TestWithParam<KeyOnBoxCase> {};

// The real message service runs; MessageBoxKey presses the case's key on the box and records the
// box's default and Escape buttons. Escape always answers No, whichever button is the default.
TEST_P(KeyOnBox, answers_as_the_default_button_says) {
    const KeyOnBoxCase& c = GetParam();
    QtMessageService messages;
    qxtest::MessageBoxKey key(c.key);
    EXPECT_EQ(ConfirmYesNo(messages, QStringLiteral("Delete?"), c.defaultButton), c.confirmed);
    ASSERT_TRUE(key.seen);
    EXPECT_EQ(key.defaultButton, c.shownDefault);
    EXPECT_EQ(key.escapeButton, QMessageBox::No);
}

INSTANTIATE_TEST_SUITE_P(
    Confirm, KeyOnBox,
    ::testing::Values(
        KeyOnBoxCase{"destroying_enter_keeps", DefaultButton::No, Qt::Key_Return, false, QMessageBox::No},
        KeyOnBoxCase{"destroying_space_keeps", DefaultButton::No, Qt::Key_Space, false, QMessageBox::No},
        KeyOnBoxCase{"destroying_escape_keeps", DefaultButton::No, Qt::Key_Escape, false, QMessageBox::No},
        KeyOnBoxCase{"other_enter_confirms", DefaultButton::First, Qt::Key_Return, true, QMessageBox::Yes},
        KeyOnBoxCase{"other_escape_answers_no", DefaultButton::First, Qt::Key_Escape, false, QMessageBox::Yes}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Confirm, yes_is_true_and_no_is_false) {
    FakeServices fakes;
    // The fake's answers are used in order: Yes for the first question and No for the second.
    fakes.messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_TRUE(ConfirmYesNo(fakes.messages, "Delete?"));
    EXPECT_FALSE(ConfirmYesNo(fakes.messages, "Delete?"));
    EXPECT_EQ(fakes.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fakes.messages.shown[0].title, "Quandrelix");
    EXPECT_EQ(fakes.messages.unexpected, 0);
}

}  // namespace

namespace {

// Paths are made absolute against the current folder and cleaned, then compared with case. Two
// empty paths are not the same.
TEST(SamePath, compares_absolute_clean_paths_with_case) {
    EXPECT_TRUE(SamePath("/a/b/../c.QXC", "/a/c.QXC"));
    EXPECT_FALSE(SamePath("/a/C.QXC", "/a/c.QXC"));
    EXPECT_TRUE(SamePath("x.QXC", QDir::currentPath() + "/x.QXC"));
    EXPECT_FALSE(SamePath("", ""));
}

}  // namespace
