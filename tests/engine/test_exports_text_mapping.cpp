// Moving formulas and selections between the one-line text and the rich box
// that shows one statement per line. Box positions count a line break as one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine_loader.h"

namespace {

// One transfer's outcome: the text written to the output buffer, the start and length written back
// through the pointers, and the return value, which the tests expect to equal the output's length.
struct Mapped {
    std::string text;
    int32_t start;
    int32_t length;
    int32_t result;
};

// A separator can grow to three characters (separator, CR, LF), so size*3+1 bytes fit the result
// and its terminator; the 0x7f fill means only a terminator the export writes ends the string read
// back.
Mapped lineToBox(const std::string& text, int32_t start, int32_t length) {
    std::vector<char> out(text.size() * 3 + 1, '\x7f');
    int32_t result = QX_BIND(DLL_FC_Text_Xfer_RTB)(out.data(), text.c_str(), &start, &length);
    return {std::string(out.data()), start, length, result};
}

// Dropping breaks never lengthens the text, so the box's size plus a terminator is enough.
Mapped boxToLine(const std::string& box, int32_t start, int32_t length) {
    std::vector<char> out(box.size() + 1, '\x7f');
    int32_t result = QX_BIND(DLL_FC_RTB_Xfer_Text)(box.c_str(), out.data(), &start, &length);
    return {std::string(out.data()), start, length, result};
}

// A source text with a selection, and the text and selection the transfer must produce from them.
struct XferCase {
    const char* name;
    const char* from;
    int32_t start, length;
    const char* to;
    int32_t toStart, toLength;
};

// gtest prints a parameter through this overload, so a failing case is reported by its name.
void PrintTo(const XferCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const char* name) { return name; }

// --- one-line text to box ----------------------------------------------------

class LineToBox : public ::testing::TestWithParam<XferCase> {};

TEST_P(LineToBox, inserts_breaks_after_separators_and_moves_the_selection) {
    const XferCase& c = GetParam();
    const Mapped m = lineToBox(c.from, c.start, c.length);
    EXPECT_EQ(m.text, c.to);
    // The return value is the number of characters written, without the terminator.
    EXPECT_EQ(m.result, static_cast<int32_t>(std::string(c.to).size()));
    EXPECT_EQ(m.start, c.toStart);
    EXPECT_EQ(m.length, c.toLength);
}

// Box positions count CR LF as one: in "a=1;b=2;a+b" the caret at 4 lands at 5, and 8 lands at 10.
// A break already after a separator is kept, not doubled, and the selection is left as given. A
// trailing ";" still gets a break, and a selection reaching the end takes it in, so 0,4 becomes
// 0,5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineToBox,
    ::testing::Values(
        XferCase{"three_statements_caret_on_b", "a=1;b=2;a+b", 4, 0, "a=1;\r\nb=2;\r\na+b", 5, 0},
        XferCase{"selection_of_the_last_statement", "a=1;b=2;a+b", 8, 3, "a=1;\r\nb=2;\r\na+b", 10, 3},
        XferCase{"no_separator_copies_unchanged", "sin(30)*2", 2, 3, "sin(30)*2", 2, 3},
        XferCase{"empty_text", "", 0, 0, "", 0, 0},
        XferCase{"separator_already_followed_by_lf", "a=1;\nb", 5, 1, "a=1;\nb", 5, 1},
        XferCase{"separator_already_followed_by_crlf", "a=1;\r\nb", 6, 1, "a=1;\r\nb", 6, 1},
        XferCase{"separator_already_followed_by_cr", "a=1;\rb", 5, 1, "a=1;\rb", 5, 1},
        XferCase{"separator_at_the_end_gets_a_trailing_break", "a=1;", 0, 4, "a=1;\r\n", 0, 5},
        XferCase{"consecutive_separators", "a;;b", 3, 1, "a;\r\n;\r\nb", 5, 1},
        XferCase{"selection_spanning_a_separator_grows", "a=1;b", 2, 3, "a=1;\r\nb", 2, 4},
        XferCase{"selection_spanning_two_separators_grows_twice", "a;b;c", 0, 5, "a;\r\nb;\r\nc", 0, 7},
        XferCase{"selection_wholly_before_stays", "ab;c", 0, 1, "ab;\r\nc", 0, 1},
        XferCase{"selection_wholly_after_moves", "a;b;cd", 4, 2, "a;\r\nb;\r\ncd", 6, 2}),
    [](const auto& info) { return caseName(info.param.name); });

// --- box to one-line text ----------------------------------------------------

class BoxToLine : public ::testing::TestWithParam<XferCase> {};

TEST_P(BoxToLine, drops_every_break_and_moves_the_selection) {
    const XferCase& c = GetParam();
    const Mapped m = boxToLine(c.from, c.start, c.length);
    EXPECT_EQ(m.text, c.to);
    EXPECT_EQ(m.result, static_cast<int32_t>(std::string(c.to).size()));
    EXPECT_EQ(m.start, c.toStart);
    EXPECT_EQ(m.length, c.toLength);
}

// Each break before the start moves it back one, and each inside the selection shortens it by one:
// in "a;\r\nb" the selection 1,3 covers ';', the break and b, so it becomes 1,2. LF then CR is no
// pair, so "a\n\rb" holds two breaks and b moves from 3 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxToLine,
    ::testing::Values(
        XferCase{"no_breaks_copies_unchanged", "1+2*3", 1, 3, "1+2*3", 1, 3},
        XferCase{"empty_box", "", 0, 0, "", 0, 0},
        XferCase{"crlf_breaks_before_the_selection", "a=1;\r\nb=2;\r\na+b", 10, 3, "a=1;b=2;a+b", 8, 3},
        XferCase{"lf_breaks_before_the_selection", "a=1;\nb=2;\na+b", 10, 3, "a=1;b=2;a+b", 8, 3},
        XferCase{"break_inside_the_selection", "a;\r\nb", 1, 3, "a;b", 1, 2},
        XferCase{"break_right_after_the_selection", "ab\ncd", 0, 2, "abcd", 0, 2},
        XferCase{"break_at_the_selection_start", "a;\nb", 2, 2, "a;b", 2, 1},
        XferCase{"two_consecutive_lf_before", "a;\n\nb", 4, 1, "a;b", 2, 1},
        XferCase{"two_consecutive_crlf_before", "a;\r\n\r\nb", 4, 1, "a;b", 2, 1},
        XferCase{"lone_cr", "a\rb", 2, 0, "ab", 1, 0},
        XferCase{"lf_cr_is_two_breaks", "a\n\rb", 3, 1, "ab", 1, 1},
        XferCase{"breaks_before_inside_and_after", "x;\ny;\nz;\n", 2, 5, "x;y;z;", 2, 3}),
    [](const auto& info) { return caseName(info.param.name); });

// --- round trips ---------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    const char* text;
    int32_t start, length;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class TextMappingRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Transfers into the box and back, feeding the box's moved selection into the reverse transfer.
TEST_P(TextMappingRoundTrip, line_to_box_and_back_gives_the_same_text_and_selection) {
    const RoundTripCase& c = GetParam();
    const Mapped box = lineToBox(c.text, c.start, c.length);
    const Mapped back = boxToLine(box.text, box.start, box.length);
    EXPECT_EQ(back.text, c.text);
    EXPECT_EQ(back.start, c.start);
    EXPECT_EQ(back.length, c.length);
}

TEST_P(TextMappingRoundTrip, marking_into_the_box_and_back_gives_the_same_selection) {
    const RoundTripCase& c = GetParam();
    // Only the box's text is needed here, so it is built with an empty selection at 0.
    const std::string box = lineToBox(c.text, 0, 0).text;
    int32_t start = c.start, length = c.length;
    // Each marking export returns 1 when it maps the selection and rewrites start and length in
    // place, so the second maps back the box positions the first produced.
    ASSERT_EQ(QX_BIND(DLL_FC_Text_Mark_RTB)(box.c_str(), c.text, &start, &length), 1);
    ASSERT_EQ(QX_BIND(DLL_FC_RTB_Mark_Text)(box.c_str(), c.text, &start, &length), 1);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(length, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMappingRoundTrip,
    ::testing::Values(RoundTripCase{"caret_at_start", "a=1;b=2;a+b", 0, 0},
                      RoundTripCase{"caret_on_second_statement", "a=1;b=2;a+b", 5, 0},
                      RoundTripCase{"last_statement", "a=1;b=2;a+b", 8, 3},
                      RoundTripCase{"spanning_both_separators", "a=1;b=2;a+b", 2, 7},
                      RoundTripCase{"whole_text", "a=1;b=2;a+b", 0, 11},
                      RoundTripCase{"consecutive_separators", "a;;;b", 1, 3},
                      RoundTripCase{"selection_after_consecutive", "a;;;bc", 4, 2},
                      RoundTripCase{"trailing_separator", "x=2;", 2, 2},
                      RoundTripCase{"no_separator", "sin(30)", 4, 2}),
    [](const auto& info) { return caseName(info.param.name); });

TEST(TextMapping, box_to_line_and_back_gives_the_same_box_and_selection) {
    struct Case {
        int32_t start, length;
    };
    const std::string box = "a=1;\r\nb=2;\r\na+b";
    // Box positions: "a=1;" 0-3, break 4, "b=2;" 5-8, break 9, "a+b" 10-12.
    for (const Case c : {Case{5, 3}, Case{2, 9}, Case{0, 13}, Case{11, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.start);
        const Mapped line = boxToLine(box, c.start, c.length);
        const Mapped back = lineToBox(line.text, line.start, line.length);
        EXPECT_EQ(back.text, box);
        EXPECT_EQ(back.start, c.start);
        EXPECT_EQ(back.length, c.length);
    }
}

TEST(TextMapping, marking_and_transfer_agree_on_where_a_selection_starts) {
    const RoundTripCase cases[] = {{"last_statement", "a=1;b=2;a+b", 8, 3},
                                   {"second_statement", "a=1;b=2;a+b", 4, 3},
                                   {"after_consecutive", "a;;;bc", 4, 2},
                                   {"spanning", "a;b;c", 1, 3}};
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mapped box = lineToBox(c.text, c.start, c.length);
        int32_t start = c.start, length = c.length;
        // Marking must move the start to where the transfer put it; lengths are not compared.
        QX_BIND(DLL_FC_Text_Mark_RTB)(box.text.c_str(), c.text, &start, &length);
        EXPECT_EQ(start, box.start);
    }
}

// --- selections marked across the two texts ------------------------------------

struct MarkCase {
    const char* name;
    const char* box;
    const char* text;
    int32_t start, length;
    int32_t toStart, toLength;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class BoxMarkToLine : public ::testing::TestWithParam<MarkCase> {};

TEST_P(BoxMarkToLine, maps_a_box_selection_into_the_one_line_text) {
    const MarkCase& c = GetParam();
    int32_t start = c.start, length = c.length;
    // box is the multi-line text and text the one-line one; box positions in start and length come
    // back as one-line positions.
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Mark_Text)(c.box, c.text, &start, &length), 1);
    EXPECT_EQ(start, c.toStart);
    EXPECT_EQ(length, c.toLength);
}

// An empty one-line text, or one holding the same break as the box, leaves the selection
// unchanged; a caret just before or just after a break maps to 2 in "a;b", after the separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxMarkToLine,
    ::testing::Values(
        // Measured against the running start, the second break would be
        // counted into the length and give (3, 0).
        MarkCase{"two_consecutive_breaks", "a;\n\nb", "a;b", 4, 1, 2, 1},
        MarkCase{"crlf_breaks", "a=1;\r\nb=2;\r\na+b", "a=1;b=2;a+b", 10, 3, 8, 3},
        MarkCase{"selection_covers_a_break", "a;\nb", "a;b", 1, 3, 1, 2},
        MarkCase{"selection_starts_on_the_break", "a;\nb", "a;b", 2, 2, 2, 1},
        MarkCase{"caret_after_the_break", "a;\nb", "a;b", 3, 0, 2, 0},
        MarkCase{"caret_before_the_break", "a;\nb", "a;b", 2, 0, 2, 0},
        MarkCase{"empty_one_line_text_changes_nothing", "a;\nb", "", 3, 1, 3, 1},
        MarkCase{"break_the_text_shares_is_kept", "a;\nb", "a;\nb", 3, 1, 3, 1},
        MarkCase{"no_breaks", "1+2", "1+2", 1, 1, 1, 1}),
    [](const auto& info) { return caseName(info.param.name); });

class LineMarkToBox : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LineMarkToBox, maps_a_one_line_selection_into_the_box) {
    const MarkCase& c = GetParam();
    int32_t start = c.start, length = c.length;
    // Same arguments as above, mapped the other way: one-line positions in, box positions out.
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Mark_RTB)(c.box, c.text, &start, &length), 1);
    EXPECT_EQ(start, c.toStart);
    EXPECT_EQ(length, c.toLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineMarkToBox,
    ::testing::Values(
        // Measured against the running start, the third break would also be
        // counted and give 7.
        MarkCase{"three_breaks_select_c", "a;\nb;\nc;\nd", "a;b;c;d", 4, 1, 6, 1},
        MarkCase{"crlf_breaks", "a=1;\r\nb=2;\r\na+b", "a=1;b=2;a+b", 8, 3, 10, 3},
        MarkCase{"selection_covers_a_break", "a;\nb", "a;b", 1, 2, 1, 3},
        MarkCase{"break_at_the_selection_start", "a;\nb", "a;b", 2, 1, 3, 1},
        MarkCase{"consecutive_breaks", "a;\n\nb", "a;b", 2, 1, 4, 1},
        MarkCase{"caret_right_after_a_separator_stays_on_its_line", "a;\nb", "a;b", 2, 0, 2, 0},
        MarkCase{"empty_one_line_text_changes_nothing", "a;\nb", "", 2, 1, 2, 1},
        MarkCase{"break_the_text_shares_is_kept", "a;\nb", "a;\nb", 3, 1, 3, 1},
        MarkCase{"crlf_in_both_counts_one_box_position", "a;\r\nb", "a;\r\nb", 4, 1, 3, 1}),
    [](const auto& info) { return caseName(info.param.name); });

// --- separators and missing arguments --------------------------------------------

TEST(TextMapping, a_statement_separator_set_by_the_caller_is_used) {
    // The third argument sets the statement separator: with ':' only the colon gets a break and
    // ';' is copied as text, so the caret at 4 moves to 5.
    QX_BIND(DLL_FC_Locale_Set)('.', ',', ':');
    const Mapped m = lineToBox("a=1:b=2;a+b", 4, 0);
    EXPECT_EQ(m.text, "a=1:\r\nb=2;a+b");
    EXPECT_EQ(m.start, 5);
    // Sets ';' back, which the other cases in this file expect.
    QX_BIND(DLL_FC_Locale_Set)('.', ',', ';');
}

// A null source or output makes each export return 0 without touching the buffer or the selection.
TEST(TextMapping, missing_texts_do_nothing_and_keep_the_selection) {
    char out[16] = "untouched";
    int32_t start = 3, length = 2;
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Xfer_RTB)(out, nullptr, &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Xfer_RTB)(nullptr, "a;b", &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Xfer_Text)(nullptr, out, &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Xfer_Text)("a;\nb", nullptr, &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Mark_Text)(nullptr, "a;b", &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Mark_Text)("a;\nb", nullptr, &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Mark_RTB)(nullptr, "a;b", &start, &length), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Mark_RTB)("a;\nb", nullptr, &start, &length), 0);
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(length, 2);
}

TEST(TextMapping, missing_selection_pointers_still_copy_the_text) {
    char out[16] = {};
    int32_t start = 4;
    // Without selection pointers the transfers still copy the text and return its length, 5 for
    // "a;\r\nb".
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Xfer_RTB)(out, "a;b", nullptr, nullptr), 5);
    EXPECT_STREQ(out, "a;\r\nb");
    // With only the length pointer missing, start is left at 4 rather than moved.
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Xfer_Text)("a;\r\nb", out, &start, nullptr), 3);
    EXPECT_STREQ(out, "a;b");
    EXPECT_EQ(start, 4);
    // The marking exports only map the selection, so a missing pointer makes them return 0 and
    // leave start as it was.
    EXPECT_EQ(QX_BIND(DLL_FC_RTB_Mark_Text)("a;\nb", "a;b", nullptr, nullptr), 0);
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Mark_RTB)("a;\nb", "a;b", &start, nullptr), 0);
    EXPECT_EQ(start, 4);
}

// 32767 separators each become ";\r\n", 98301 characters, filling the size*3+1 buffer. The last
// one starts after 32766 others, each adding one box position, so at 32766*2, and its length grows
// to 2 to take in its own break.
TEST(TextMapping, a_long_formula_of_separators_fits_the_documented_buffer) {
    const std::string text(32767, ';');
    std::vector<char> out(text.size() * 3 + 1);
    int32_t start = 32766, length = 1;
    EXPECT_EQ(QX_BIND(DLL_FC_Text_Xfer_RTB)(out.data(), text.c_str(), &start, &length), 32767 * 3);
    EXPECT_EQ(start, 32766 * 2);
    EXPECT_EQ(length, 2);
}

}  // namespace
