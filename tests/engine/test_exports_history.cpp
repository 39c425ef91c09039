// The history family through the loaded library.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_loader.h"

namespace {

using Formulas = std::vector<std::string>;

// Replaces the file with exactly these bytes. Binary mode keeps line endings as they are, and the
// temporary stream closes at the end of the statement, before the library opens the file.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads a fixture from the test data directory as raw bytes, for writing out or comparing with
// what the library left.
std::string fixture(const char* name) { return qxtest::fileBytes(std::string(QX_TEST_DATA_DIR) + "/" + name); }

// Lists the history from position 1 to GetCnt; the expected lists show position 1 is the newest. A
// null formula is recorded as "<null>", because building a std::string from a null pointer is
// undefined.
Formulas entries() {
    Formulas out;
    const int count = QX_BIND(DLL_FC_Hist_GetCnt)();
    for (int n = 1; n <= count; ++n) {
        const char* formula = QX_BIND(DLL_FC_Hist_GetNthFormula)(n);
        out.push_back(formula ? formula : "<null>");
    }
    return out;
}

// The fields are int16_t because the exports write the options through int16_t pointers. The
// defaulted == compares all three fields.
struct Options {
    int16_t places, angle, format;
    bool operator==(const Options&) const = default;
};

Options optionsOf(int n) {
    // Prefilled with -1, so any field the export leaves unwritten shows in the comparison.
    Options o{-1, -1, -1};
    EXPECT_NE(QX_BIND(DLL_FC_Hist_GetNth)(n, &o.places, &o.angle, &o.format), nullptr);
    return o;
}

void push(const char* text, Options o = {4, 0, 0}) { QX_BIND(DLL_FC_Hist_Push)(text, o.places, o.angle, o.format); }

// A history of c, b, a (c newest) with a maximum of 3, each with its own options.
void openCba(const std::string& file = "") {
    // An empty path opens a history with no file. A maximum of 3 makes the history full after the
    // three pushes, which the Rotate rows depend on.
    QX_BIND(DLL_FC_Hist_Init)(file.empty() ? nullptr : file.c_str(), 3);
    push("a", {1, 0, 0});
    push("b", {2, 1, 3});
    push("c", {3, 2, 5});
}

TEST(History, the_maximum_keeps_the_newest_entries) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 3);
    // The fourth push evicts the oldest entry, "1".
    for (const char* text : {"1", "2", "3", "4"}) push(text);
    EXPECT_EQ(entries(), (Formulas{"4", "3", "2"}));
}

struct RepeatCase {
    const char* label;
    const char* first;
    Options firstOptions;
    const char* second;
    Options secondOptions;
    int count;
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.label; }
};

class Repeats : public ::testing::TestWithParam<RepeatCase> {};

// A maximum of 50 keeps the cap out of the count. From the rows, a repeat is the same text,
// compared without regard to case, with the same places, angle and format. A blank text is refused
// as well.
TEST_P(Repeats, an_entry_equal_to_the_newest_is_refused) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 50);
    push(GetParam().first, GetParam().firstOptions);
    push(GetParam().second, GetParam().secondOptions);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Equality, Repeats,
    ::testing::Values(RepeatCase{"same_text_same_options", "a+1", {4, 0, 0}, "a+1", {4, 0, 0}, 1},
                      RepeatCase{"other_case_same_options", "a+1", {4, 0, 0}, "A+1", {4, 0, 0}, 1},
                      RepeatCase{"same_text_other_places", "a+1", {4, 0, 0}, "a+1", {5, 0, 0}, 2},
                      RepeatCase{"same_text_other_angle", "a+1", {4, 0, 0}, "a+1", {4, 1, 0}, 2},
                      RepeatCase{"same_text_other_format", "a+1", {4, 0, 0}, "a+1", {4, 0, 9}, 2},
                      RepeatCase{"other_text", "a+1", {4, 0, 0}, "a+2", {4, 0, 0}, 2},
                      RepeatCase{"blank_second", "a+1", {4, 0, 0}, " \t", {4, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(History, only_the_newest_entry_counts_as_a_repeat) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 50);
    // The second "x" is kept because it is compared with "y", the newest entry at that moment, not
    // with the older "x".
    for (const char* text : {"x", "y", "x"}) push(text);
    EXPECT_EQ(entries(), (Formulas{"x", "y", "x"}));
}

// Positions run from 1 to the count. Positions 0, 4, -1 and 65536 all give nullptr and write none
// of the three outputs.
TEST(History, get_nth_gives_the_options_and_leaves_them_alone_outside_the_range) {
    openCba();
    EXPECT_EQ(optionsOf(2), (Options{2, 1, 3}));
    Options untouched{7, 7, 7};
    for (int n : {0, 4, -1, 65536})
        EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetNth)(n, &untouched.places, &untouched.angle, &untouched.format), nullptr);
    EXPECT_EQ(untouched, (Options{7, 7, 7}));
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetNthFormula)(0), nullptr);
}

// Out-of-range options are clamped on push: places 99 becomes 20, angle 7 becomes 2 and format -3
// becomes 0.
TEST(History, options_are_clamped_on_the_way_in) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 5);
    push("1/3", {99, 7, -3});
    EXPECT_EQ(optionsOf(1), (Options{20, 2, 0}));
}

// The three pointers are both input and output. The caller's options go with "x" to the newest
// position, and the removed entry's options are written back. Entry 2 ("b") leaves, so c, b, a
// becomes x, c, a.
TEST(History, nth_push_exchanges_the_text_with_entry_n) {
    openCba();
    Options o{9, 1, 2};
    const char* taken = QX_BIND(DLL_FC_Hist_NthPush)(2, "x", &o.places, &o.angle, &o.format);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken, "b");
    EXPECT_EQ(o, (Options{2, 1, 3}));  // b's options come out...
    EXPECT_EQ(entries(), (Formulas{"x", "c", "a"}));
    EXPECT_EQ(optionsOf(1), (Options{9, 1, 2}));  // ...after the caller's were read
}

// Position 4 is past the three entries, so nullptr comes back and neither the list nor the options
// change.
TEST(History, nth_push_outside_the_range_changes_nothing) {
    openCba();
    Options o{9, 1, 2};
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_NthPush)(4, "x", &o.places, &o.angle, &o.format), nullptr);
    EXPECT_EQ(o, (Options{9, 1, 2}));
    EXPECT_EQ(entries(), (Formulas{"c", "b", "a"}));
}

struct RotateCase {
    const char* label;
    int direction;
    const char* returned;
    Options returnedOptions;
    Formulas after;
    friend void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.label; }
};

class Rotate : public ::testing::TestWithParam<RotateCase> {};

// With the history full, inserting before taking out would evict the
// wrong entry: these rows hold only when the take comes first.
TEST_P(Rotate, takes_out_one_end_and_puts_the_text_at_the_other) {
    openCba();
    Options o{8, 0, 1};
    // As with NthPush, o is first read for "x" and then receives the options of the entry taken
    // out.
    const char* taken = QX_BIND(DLL_FC_Hist_Rotate)(GetParam().direction, "x", &o.places, &o.angle, &o.format);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken, GetParam().returned);
    EXPECT_EQ(o, GetParam().returnedOptions);
    EXPECT_EQ(entries(), GetParam().after);
}

// A positive direction takes the newest entry ("c") and puts "x" at the oldest end. Any other
// direction takes the oldest ("a") and puts "x" first. 0 counts as backward, and so does 0x10000,
// whose low 16 bits are 0.
INSTANTIATE_TEST_SUITE_P(
    Directions, Rotate,
    ::testing::Values(RotateCase{"forward", 1, "c", {3, 2, 5}, {"b", "a", "x"}},
                      RotateCase{"backward", -1, "a", {1, 0, 0}, {"x", "c", "b"}},
                      RotateCase{"zero_is_backward", 0, "a", {1, 0, 0}, {"x", "c", "b"}},
                      RotateCase{"only_the_low_16_bits_count", 0x10000, "a", {1, 0, 0}, {"x", "c", "b"}}),
    [](const auto& info) { return std::string(info.param.label); });

// With nothing to take, the given text and options come straight back and the text is not stored.
TEST(History, rotating_an_empty_history_gives_the_text_back) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 3);
    Options o{8, 0, 1};
    const char* taken = QX_BIND(DLL_FC_Hist_Rotate)(1, "given", &o.places, &o.angle, &o.format);
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken, "given");
    EXPECT_EQ(o, (Options{8, 0, 1}));
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 0);
}

// With a maximum of 3, the twenty pushes evict every original entry and NthDel changes the list
// again. The pointer taken first must still read "c".
TEST(History, the_returned_text_outlives_later_changes_of_the_list) {
    openCba();
    Options o{4, 0, 0};
    const char* taken = QX_BIND(DLL_FC_Hist_NthPush)(1, "y", &o.places, &o.angle, &o.format);
    for (int i = 0; i < 20; ++i) push(std::to_string(i).c_str());
    QX_BIND(DLL_FC_Hist_NthDel)(1);
    EXPECT_STREQ(taken, "c");
}

// Deletion ignores case, as the repeat check does. "A+1" is newer than "a+1", so it is the one
// removed. The export returns the count left, and a text with no match, or nullptr, leaves it at
// 3.
TEST(History, deleting_by_text_removes_only_the_newest_match) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 10);
    for (const char* text : {"a+1", "b", "A+1", "c"}) push(text);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_Del)("a+1"), 3);
    EXPECT_EQ(entries(), (Formulas{"c", "b", "a+1"}));
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_Del)("zzz"), 3);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_Del)(nullptr), 3);
}

// NthDel also returns the count left. Positions 5 and 0 lie outside 1..3 and delete nothing.
TEST(History, deleting_by_position_and_clearing_everything) {
    openCba();
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_NthDel)(5), 3);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_NthDel)(0), 3);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_NthDel)(2), 2);
    EXPECT_EQ(entries(), (Formulas{"c", "a"}));
    // The round cap ends the loop if a deletion fails to shrink the list; two rounds are expected
    // to empty it.
    int rounds = 0;
    while (QX_BIND(DLL_FC_Hist_GetCnt)() > 0 && rounds < 10) QX_BIND(DLL_FC_Hist_NthDel)(1), ++rounds;
    EXPECT_EQ(rounds, 2);
    push("again");  // the list comes back after being emptied
    EXPECT_EQ(entries(), (Formulas{"again"}));
}

struct MaximumCase {
    const char* label;
    int32_t maximum;
    int count;
    friend void PrintTo(const MaximumCase& c, std::ostream* os) { *os << c.label; }
};

class Maximum : public ::testing::TestWithParam<MaximumCase> {};

// Only the low 16 bits of the maximum count, read as signed. 0x18000 gives -32768, which refuses
// everything; 0x10002 gives 2, so the third push evicts.
TEST_P(Maximum, zero_or_less_refuses_every_entry_without_hanging) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, GetParam().maximum);
    for (const char* text : {"1", "2", "3"}) push(text);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Values, Maximum,
                         ::testing::Values(MaximumCase{"zero", 0, 0}, MaximumCase{"minus_one", -1, 0},
                                           MaximumCase{"minus_32768", -32768, 0},
                                           MaximumCase{"low_16_bits_negative", 0x18000, 0},
                                           MaximumCase{"low_16_bits_two", 0x10002, 2}, MaximumCase{"one", 1, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

// No Init precedes this push, and the count must stay 0.
TEST(History, pushing_before_any_init_is_refused) {
    push("1+1");
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 0);
}

// 65536 bytes are one too many, while 65535 is accepted, so the count ends at 1.
TEST(History, a_text_too_long_for_the_file_is_refused) {
    QX_BIND(DLL_FC_Hist_Init)(nullptr, 5);
    push(std::string(65536, '1').c_str());
    push(std::string(65535, '2').c_str());
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 1);
}

// Files.
TEST(HistoryFile, a_file_loads_newest_first_and_is_written_back_byte_for_byte) {
    qxtest::TempDir dir;
    const std::string path = dir.file("h.QXH");
    writeBytes(path, fixture("history_three.QXH"));
    // The fixture holds three entries, and they are listed newest first.
    QX_BIND(DLL_FC_Hist_Init)(path.c_str(), 50);
    EXPECT_EQ(entries(), (Formulas{"3+3", "2+2", "1+1"}));
    EXPECT_EQ(optionsOf(1), (Options{6, 2, 10}));
    EXPECT_EQ(optionsOf(2), (Options{2, 1, 3}));
    // Term empties the list and writes the file back.
    QX_BIND(DLL_FC_Hist_Term)();
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 0);
    // Names, descriptions and kinds come back as they were read.
    EXPECT_EQ(qxtest::fileBytes(path), fixture("history_three.QXH"));
}

// Of the three stored entries, only the newest two fit the maximum of 2.
TEST(HistoryFile, a_file_with_more_than_the_maximum_keeps_the_newest) {
    qxtest::TempDir dir;
    const std::string path = dir.file("h.QXH");
    writeBytes(path, fixture("history_three.QXH"));
    QX_BIND(DLL_FC_Hist_Init)(path.c_str(), 2);
    EXPECT_EQ(entries(), (Formulas{"3+3", "2+2"}));
}

TEST(HistoryFile, closing_and_opening_again_gives_the_same_entries) {
    qxtest::TempDir dir;
    const std::string path = dir.file("h.QXH");
    // Term writes the three entries and their options, so the next Init reads them back.
    openCba(path);
    QX_BIND(DLL_FC_Hist_Term)();
    QX_BIND(DLL_FC_Hist_Init)(path.c_str(), 3);
    EXPECT_EQ(entries(), (Formulas{"c", "b", "a"}));
    EXPECT_EQ(optionsOf(3), (Options{1, 0, 0}));
    // A second init saves the open history first.
    push("d");
    // The maximum of 3 also applies on reading: d, c and b stay, and "a" is dropped.
    QX_BIND(DLL_FC_Hist_Init)(path.c_str(), 3);
    EXPECT_EQ(entries(), (Formulas{"d", "c", "b"}));
}

TEST(HistoryFile, save_as_moves_the_history_to_another_file) {
    qxtest::TempDir dir;
    openCba(dir.file("first.QXH"));
    // nullptr means the save succeeded. From then on the history belongs to second.QXH: the later
    // push of "d" lands there on Term, and nothing is left at first.QXH.
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(dir.file("second.QXH").c_str()), nullptr);
    push("d");
    QX_BIND(DLL_FC_Hist_Term)();
    QX_BIND(DLL_FC_Hist_Init)(dir.file("second.QXH").c_str(), 10);
    EXPECT_EQ(entries(), (Formulas{"d", "c", "b"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.QXH")));
}

// openCba() opens no file, so an empty or null path has nowhere to write. Both calls give nullptr
// and the directory stays empty.
TEST(HistoryFile, save_as_without_a_file_writes_nothing) {
    qxtest::TempDir dir;
    openCba();
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(""), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(nullptr), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A directory already holds the target name. The save returns a message and the directory is left
// as it was.
TEST(HistoryFile, a_save_that_cannot_replace_the_file_reports_it) {
    qxtest::TempDir dir;
    const std::string folder = dir.file("taken.QXH");
    std::filesystem::create_directory(folder);
    openCba();
    EXPECT_NE(QX_BIND(DLL_FC_Hist_SaveAs)(folder.c_str()), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The text file is not read as entries, and neither the push nor Term writes over it.
TEST(HistoryFile, a_file_that_is_not_a_history_is_never_written_over) {
    qxtest::TempDir dir;
    const std::string path = dir.file("notes.QXH");
    const std::string text = fixture("not_a_store.txt");
    writeBytes(path, text);
    QX_BIND(DLL_FC_Hist_Init)(path.c_str(), 50);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 0);
    push("1+1");
    QX_BIND(DLL_FC_Hist_Term)();
    EXPECT_EQ(qxtest::fileBytes(path), text);
}

// Opens a formula store copied from a fixture, keeps its bytes in before for comparison, and
// closes it after each test.
class StorePath : public ::testing::Test {
protected:
    void SetUp() override {
        store = dir.file("formulas.QXC");
        writeBytes(store, fixture("store_one_record.QXC"));
        ASSERT_EQ(QX_BIND(DLL_FC_Init)(store.c_str()), nullptr);
        before = qxtest::fileBytes(store);
    }
    void TearDown() override { QX_BIND(DLL_FC_Term)(); }
    qxtest::TempDir dir;
    std::string store, before;
};

// Five spellings of the store's file: its path, one through "sub/..", one with "//./", a symbolic
// link and a hard link. The hard link's path resolves to itself, not to the store, so the refusal
// must recognise the file by more than its resolved path.
TEST_F(StorePath, a_history_naming_the_store_is_refused_however_it_is_spelt) {
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_symlink(store, dir.file("link.QXC"));
    std::filesystem::create_hard_link(store, dir.file("hard.QXC"));
    for (const std::string& spelling :
         {store, dir.path() + "/sub/../formulas.QXC", dir.path() + "//./formulas.QXC", dir.file("link.QXC"),
          dir.file("hard.QXC")}) {
        QX_BIND(DLL_FC_Hist_Init)(spelling.c_str(), 50);
        EXPECT_EQ(QX_BIND(DLL_FC_Hist_GetCnt)(), 0) << spelling;  // the store was not read as entries
        push("1+1");
        QX_BIND(DLL_FC_Hist_Term)();
        // After a push and Term, the store must be byte for byte as before.
        EXPECT_EQ(qxtest::fileBytes(store), before) << spelling;
    }
}

// The refusal comes back as a nonempty message with the store untouched. A save to another path
// still succeeds afterwards.
TEST_F(StorePath, saving_the_history_as_the_store_is_refused) {
    openCba();
    const char* error = QX_BIND(DLL_FC_Hist_SaveAs)(store.c_str());
    ASSERT_NE(error, nullptr);
    EXPECT_GT(std::string(error).size(), 0u);
    EXPECT_EQ(qxtest::fileBytes(store), before);
    EXPECT_EQ(QX_BIND(DLL_FC_Hist_SaveAs)(dir.file("h.QXH").c_str()), nullptr);
}

}  // namespace
