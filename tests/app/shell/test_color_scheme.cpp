// The colour scheme: factory values, load and save of the fifty keys,
// 0x00BBGGRR and system colours, and the element chosen for a result.
#include <gtest/gtest.h>

#include <QFile>

#include "app_test_support.h"
#include "shell/color_scheme.h"
#include "shell/config.h"
#include "shell/numbers.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::readFile;
using qxtest::TempDir;
using qxtest::writeFile;

namespace {

// Builds a Config with isPlainNumber as its number test for stored texts.
Config makeConfig(const QString& file) {
    return Config(file, [](const QString& t) { return isPlainNumber(t); });
}

// Record 3 is altered first to show that ColorLoadAll resets every element to factory when no key
// is present. The empty file stays empty, so loading writes nothing.
TEST(ColorSchemeLoad, empty_file_gives_the_factory_scheme_and_writes_nothing) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "");
    Config config = makeConfig(dir.file("q.ini"));
    ColorScheme scheme;
    scheme.record(3).Fore = 0x123456;
    scheme.ColorLoadAll(config, false);
    for (int e = 0; e < kColorElementCount; ++e) EXPECT_EQ(scheme.record(e), ColorScheme::factoryRecord(e)) << e;
    EXPECT_EQ(readFile(dir.file("q.ini")), "");
}

TEST(ColorSchemeLoad, factory_values_as_listed) {
    // Element: fore, back, bold, size; every font is "Arial".
    struct Row {
        ColorValue fore, back;
        bool bold;
        int16_t size;
    };
    // One row per element. There are ten elements, since the fifty keys are five words times ten.
    // 0x80000016 is the system colour that resolves to the palette's Midlight.
    const Row rows[kColorElementCount] = {
        {0x400000, 0xFFFFC0, true, 12},     {0x000000, 0x80000016, true, 14}, {0xFF0000, 0x80000016, true, 14},
        {0xFFFF00, 0x80000016, true, 14},   {0xFF00FF, 0x80000016, true, 14}, {0x0000FF, 0x80000016, true, 14},
        {0x000000, 0x80FFFF, false, 10},    {0x000000, 0x80FFFF, false, 10},  {0x000000, 0xFF80FF, true, 14},
        {0x000000, 0x80FF80, true, 12}};
    for (int e = 0; e < kColorElementCount; ++e) {
        const ColorRecord r = ColorScheme::factoryRecord(e);
        EXPECT_EQ(r.Fore, rows[e].fore) << e;
        EXPECT_EQ(r.Back, rows[e].back) << e;
        EXPECT_EQ(r.Bold, rows[e].bold) << e;
        EXPECT_EQ(r.Size, rows[e].size) << e;
        EXPECT_EQ(r.FontName, "Arial") << e;
    }
}

// Every element gets a distinct value in each of the five keys. The fore is 0x010203 times e + 1,
// from 0x010203 for element 0 to 0x0A141E for element 9. Even elements get a system back and odd
// ones an explicit back, and every third element is bold. Font names hold a quote, a tab and é to
// exercise escaping.
TEST(ColorSchemeSave, all_fifty_keys_round_trip) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    ColorScheme saved;
    for (int e = 0; e < kColorElementCount; ++e) {
        ColorRecord& r = saved.record(e);
        r.Fore = 0x010203u * static_cast<ColorValue>(e + 1);
        r.Back = e % 2 == 0 ? systemColorValue(5 + e) : 0x00FFFFFFu - static_cast<ColorValue>(e);
        r.Bold = e % 3 == 0;
        r.FontName = QString::fromUtf8("Font \"%1\"\t\u00E9").arg(e);
        r.Size = static_cast<int16_t>(6 + e);  // within the 2 to 16 points an element may take
    }
    saved.ColorSaveAll(config);
    ColorScheme loaded;
    loaded.ColorLoadAll(config, false);
    for (int e = 0; e < kColorElementCount; ++e) EXPECT_EQ(loaded.record(e), saved.record(e)) << e;

    // Each key must start a line of the file, for all five words and all ten elements.
    const QByteArray file = readFile(dir.file("q.ini"));
    for (const char* word : {"BackStr", "ForeStr", "BoldStr", "FontStr", "SizeStr"}) {
        for (int e = 0; e < kColorElementCount; ++e) {
            EXPECT_TRUE(file.contains("\n" + QByteArray(word) + QByteArray::number(e) + "=")) << word << e;
        }
    }
    // A system colour is stored as its signed 32-bit number.
    EXPECT_TRUE(file.contains("\nBackStr0=-2147483643\n")) << file.toStdString();
    // Bold is written as the word TRUE.
    EXPECT_TRUE(file.contains("\nBoldStr0=TRUE\n"));
    // Element 1's name, with its quotes and tab, must appear in exactly this escaped form, with é
    // as its UTF-8 bytes.
    EXPECT_TRUE(file.contains("\nFontStr1=Font \"34\"1\"34\"\"9\"\xC3\xA9\n"));
}

// The stored 255 reads as 0x0000FF. A factory load gives 0xFF0000 but leaves the file alone,
// because a later normal load reads 255 and size 9 back from it.
TEST(ColorSchemeSave, factory_reload_then_cancel_restores_the_stored_values) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nForeStr2=255\nSizeStr2=9\n");
    Config config = makeConfig(dir.file("q.ini"));
    ColorScheme scheme;
    scheme.ColorLoadAll(config, false);
    EXPECT_EQ(scheme.record(2).Fore, 0x0000FFu);
    scheme.ColorLoadAll(config, true);
    EXPECT_EQ(scheme.record(2).Fore, 0xFF0000u);
    scheme.ColorLoadAll(config, false);
    EXPECT_EQ(scheme.record(2).Fore, 0x0000FFu);
    EXPECT_EQ(scheme.record(2).Size, 9);
}

// A non-number reads as 0, while the absent ForeStr4 leaves element 4 at its factory 0xFF00FF.
TEST(ColorSchemeLoad, key_that_is_not_a_number_reads_as_0) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nBackStr4=red\n");
    Config config = makeConfig(dir.file("q.ini"));
    ColorScheme scheme;
    scheme.ColorLoad(config, 4, false);
    EXPECT_EQ(scheme.record(4).Back, 0u);
    EXPECT_EQ(scheme.record(4).Fore, 0xFF00FFu);
}

struct StoredSizeCase {
    const char* name;
    const char* stored;
    // applied is the size expected after loading.
    int applied;  // 0: the element's factory size
};

void PrintTo(const StoredSizeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class StoredFontSize : public ::testing::TestWithParam<StoredSizeCase> {};

// From a fault: a hand-edited 200 or 1 was drawn as it stood.
TEST_P(StoredFontSize, outside_2_to_16_points_reads_as_the_factory_size) {
    // Elements 0 and 1 have different factory sizes (12 and 14), so the fallback is checked per
    // element.
    for (int element : {0, 1}) {
        TempDir dir;
        writeFile(dir.file("q.ini"), QStringLiteral("[General]\nSizeStr%1=%2\n").arg(element).arg(GetParam().stored).toUtf8());
        Config config = makeConfig(dir.file("q.ini"));
        ColorScheme scheme;
        scheme.ColorLoad(config, element, false);
        const int expected = GetParam().applied != 0 ? GetParam().applied : ColorScheme::factoryRecord(element).Size;
        EXPECT_EQ(scheme.record(element).Size, expected) << "element " << element;
        // Whatever the case, a loaded size must lie in the 2 to 16 point range.
        EXPECT_GE(scheme.record(element).Size, 2);
        EXPECT_LE(scheme.record(element).Size, 16);
    }
}

// Only 2 and 16 are kept as stored. Everything else, including a negative or non-numeric text,
// takes the factory size.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredFontSize,
                         ::testing::Values(StoredSizeCase{"one", "1", 0}, StoredSizeCase{"two", "2", 2},
                                           StoredSizeCase{"sixteen", "16", 16}, StoredSizeCase{"seventeen", "17", 0},
                                           StoredSizeCase{"two_hundred", "200", 0}, StoredSizeCase{"negative", "-5", 0},
                                           StoredSizeCase{"not_a_number", "big", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Result mapping

struct ResultCase {
    const char* name;
    const char* text;
    int status;
    int element;
    // The valueFlag expected back: 1 for a numeric result, 0 for a result starting with '#'.
    int valueFlag;
};

void PrintTo(const ResultCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ResultColor : public ::testing::TestWithParam<ResultCase> {};

// The outputs start with sentinel values (back 1, size 0, valueFlag -5) so the test can tell that
// ResultColorGet wrote each of them. Bold and font are filled in but not checked here.
TEST_P(ResultColor, picks_the_element_for_text_and_status) {
    ColorScheme scheme;
    const ResultCase& c = GetParam();
    ColorValue back = 1;
    bool bold = false;
    QString font;
    int16_t size = 0;
    int valueFlag = -5;
    const ColorValue fore = scheme.ResultColorGet(QString::fromUtf8(c.text), c.status, back, bold, font, size, valueFlag);
    EXPECT_EQ(ResultColorElement(QString::fromUtf8(c.text), c.status), c.element);
    EXPECT_EQ(fore, scheme.record(c.element).Fore);
    EXPECT_EQ(back, scheme.record(c.element).Back);
    EXPECT_EQ(size, scheme.record(c.element).Size);
    EXPECT_EQ(valueFlag, c.valueFlag);
}

// Text starting with '#' chooses by status: 0 gives information, 50 warning and 100 error, and any
// other status gives information. Other text gives the negative element only for status -1;
// otherwise, even when empty or at status 50 or 100, it gives the positive element. A '#' after
// the first character does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultColor,
    ::testing::Values(ResultCase{"empty_status_0", "", 0, kResultPositive, 1},
                      ResultCase{"value_status_0", "2.1471", 0, kResultPositive, 1},
                      ResultCase{"negative_status_minus_1", "-3", -1, kResultNegative, 1},
                      ResultCase{"value_with_status_100", "12", 100, kResultPositive, 1},
                      ResultCase{"value_with_status_50", "12", 50, kResultPositive, 1},
                      ResultCase{"hash_status_0", "#L/E (list expression)", 0, kResultInformation, 0},
                      ResultCase{"hash_status_50", "#T/E Function edit", 50, kResultWarning, 0},
                      ResultCase{"hash_status_100", "#D/Z (divide by zero)", 100, kResultError, 0},
                      // Would have had no element, black on black: shown as information.
                      ResultCase{"hash_status_minus_1", "#X", -1, kResultInformation, 0},
                      ResultCase{"hash_odd_status", "#X", 7, kResultInformation, 0},
                      ResultCase{"hash_later_in_text", "1#", 0, kResultPositive, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Colour values

struct BgrCase {
    const char* name;
    ColorValue value;
    int red, green, blue;
};

void PrintTo(const BgrCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ColorValueToRgb : public ::testing::TestWithParam<BgrCase> {};

// Red is the low byte, so 0x400000 splits into red 0, green 0 and blue 64. fromQColor must give
// back the same value. None of these values is a system colour, so an empty palette does.
TEST_P(ColorValueToRgb, red_is_the_low_byte) {
    const QColor c = toQColor(GetParam().value, QPalette());
    EXPECT_EQ(c.red(), GetParam().red);
    EXPECT_EQ(c.green(), GetParam().green);
    EXPECT_EQ(c.blue(), GetParam().blue);
    EXPECT_EQ(fromQColor(c), GetParam().value);
    int r = -1, g = -1, b = -1;
    ColorSplitRgb(GetParam().value, QPalette(), r, g, b);
    EXPECT_EQ(r, GetParam().red);
    EXPECT_EQ(g, GetParam().green);
    EXPECT_EQ(b, GetParam().blue);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorValueToRgb,
                         ::testing::Values(BgrCase{"dark_blue", 0x400000, 0, 0, 64},
                                           BgrCase{"light_cyan", 0xFFFFC0, 192, 255, 255},
                                           BgrCase{"blue", 0xFF0000, 0, 0, 255}, BgrCase{"red", 0x0000FF, 255, 0, 0},
                                           BgrCase{"cyan", 0xFFFF00, 0, 255, 255},
                                           BgrCase{"magenta", 0xFF00FF, 255, 0, 255},
                                           BgrCase{"light_yellow", 0x80FFFF, 255, 255, 128},
                                           BgrCase{"pink", 0xFF80FF, 255, 128, 255},
                                           BgrCase{"light_green", 0x80FF80, 128, 255, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the Active group is set, and both system values must resolve through it: 0x16 to Midlight
// and 0x05 to Base.
TEST(SystemColor, resolves_through_the_palette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Midlight, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
    EXPECT_EQ(toQColor(0x80000016u, palette), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(0x80000005u, palette), QColor(4, 5, 6));
    int r = 0, g = 0, b = 0;
    ColorSplitRgb(0x80000016u, palette, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

// Indexes with no palette role, and a negative index, give black.
TEST(SystemColor, unknown_index_is_black) {
    EXPECT_EQ(toQColor(0x80000019u, QPalette()), QColor(0, 0, 0));
    EXPECT_EQ(toQColor(0x800000FFu, QPalette()), QColor(0, 0, 0));
    EXPECT_EQ(systemColor(-1, QPalette()), QColor(0, 0, 0));
}

// Sample 0 has 14 characters, with ² counted as one. Element 10 is one past the last element and
// has an empty name.
TEST(ColorElements, names_and_samples) {
    EXPECT_EQ(ColorElementName(0), "Equation Edit");
    EXPECT_EQ(ColorElementName(9), "Keypad Symbols");
    EXPECT_EQ(ColorElementSample(0), QString::fromUtf8("sin(45) + 1.2\u00B2"));
    EXPECT_EQ(ColorElementSample(0).size(), 14);
    EXPECT_EQ(ColorElementSample(5), "#D/P (no num. after DP)");
    EXPECT_TRUE(ColorElementName(10).isEmpty());
    EXPECT_EQ(colorKey("SizeStr", 9), "SizeStr9");
}

}  // namespace
