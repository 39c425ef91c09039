// The decimal-places controls by display format and value, and the format
// names, written out as they must read.

#include "editor/display_controls.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// One table row: places and format are the inputs to decimalControlsFor, shown, inc and dec are
// the expected visibility and button states, and letter with tip is the expected letter box, where
// a null letter means letterChanged must be false and tip is not read.
struct ControlsCase {
    const char* name;
    int places;
    int format;
    bool shown;
    bool inc;
    bool dec;
    const char* letter;  // nullptr: the letter box is left as it is
    const char* tip;
};

// Prints only the row's name, so a failing row is reported by its name rather than by the struct's
// raw bytes.
void PrintTo(const ControlsCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class DecimalControlsTable : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(DecimalControlsTable, shows_the_right_controls) {
    const ControlsCase& c = GetParam();
    const DecimalControls d = decimalControlsFor(c.places, c.format);
    EXPECT_EQ(d.shown, c.shown);
    EXPECT_EQ(d.incrementEnabled, c.inc);
    EXPECT_EQ(d.decrementEnabled, c.dec);
    // letterChanged must be true exactly when the row names a letter; the letter and its tip are
    // compared only in that case.
    EXPECT_EQ(d.letterChanged, c.letter != nullptr);
    if (c.letter) {
        EXPECT_EQ(d.letter, QString::fromLatin1(c.letter));
        EXPECT_EQ(d.letterTip, QString::fromLatin1(c.tip));
    }
}

// Formats 0, 1, 5, 7 and 10 keep the controls shown with the letter box untouched, while 2, 3, 4,
// 6, 8 and 9 hide them and set a letter and tip. Increment is off at 14 places and decrement at 0.
// Each row's name becomes the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecimalControlsTable,
    ::testing::Values(
        ControlsCase{"decimal_middle", 4, 0, true, true, true, nullptr, nullptr},
        ControlsCase{"decimal_at_zero", 0, 0, true, true, false, nullptr, nullptr},
        ControlsCase{"fraction_at_fourteen", 14, 1, true, false, true, nullptr, nullptr},
        ControlsCase{"scientific", 3, 5, true, true, true, nullptr, nullptr},
        ControlsCase{"number", 3, 7, true, true, true, nullptr, nullptr},
        ControlsCase{"words", 3, 10, true, true, true, nullptr, nullptr},
        ControlsCase{"octal", 3, 2, false, true, true, "O", "Octal"},
        ControlsCase{"hex", 3, 3, false, true, true, "H", "Hex"},
        ControlsCase{"binary", 3, 4, false, true, true, "B", "Binary"},
        ControlsCase{"currency", 3, 6, false, true, true, "C",
                     "Currency format is according to the Operating System regional settings"},
        ControlsCase{"dms", 3, 8, false, true, true, "d", "Degrees,Minutes,Seconds,Arc"},
        ControlsCase{"roman", 3, 9, false, true, true, "r", "Roman Numerals"}),
    [](const auto& info) { return std::string(info.param.name); });

// Formats 0, 1 and 5 read with their place count, even 0; format 9 ignores the count; format 11
// gives an empty name.
TEST(DisplayFormatName, names_each_format) {
    EXPECT_EQ(displayFormatName(0, 4), QStringLiteral("Decimal 4 places"));
    EXPECT_EQ(displayFormatName(1, 0), QStringLiteral("Fraction 0 places"));
    EXPECT_EQ(displayFormatName(5, 12), QStringLiteral("Scientific 12 places"));
    EXPECT_EQ(displayFormatName(9, 4), QStringLiteral("Roman"));
    EXPECT_EQ(displayFormatName(11, 4), QString());
}

// Empty or non-numeric text yields 0 rather than failing.
TEST(DecimalPlacesText, non_numbers_read_as_zero) {
    EXPECT_EQ(decimalPlacesFromText(QStringLiteral("12")), 12);
    EXPECT_EQ(decimalPlacesFromText(QString()), 0);
    EXPECT_EQ(decimalPlacesFromText(QStringLiteral("x")), 0);
}

}  // namespace
