// The configuration layer: typed reads and writes, the write-back of a
// default for a key that stands empty, Booleans, escaping and the current
// file and section.
#include <gtest/gtest.h>

#include <QFile>

#include "app_test_support.h"
#include "platform/file_ops.h"
#include "shell/config.h"
#include "shell/numbers.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::readFile;
using qxtest::TempDir;
using qxtest::writeFile;

namespace {

// Builds a Config whose number check is isPlainNumber with the same decimal point that is then set
// on it, so integer reads can run with a comma as the point while most tests use '.'.
Config makeConfig(const QString& file, QChar decimalPoint = u'.') {
    Config c(file, [decimalPoint](const QString& t) { return isPlainNumber(t, decimalPoint); });
    c.setDecimalPoint(decimalPoint);
    return c;
}

// ---- Missing key, empty value, present value

enum class Kind { Int, Bool, String, Double };

// One row of the typed-read table: file is written before the Config is made, and after is what
// the file must hold once the read is done; a null after asserts that the read created no file.
struct ReadCase {
    const char* name;
    Kind kind;
    const char* file;      // nullptr: no file
    const char* expected;  // the value read, as text
    const char* after;     // the file afterwards (nullptr: no file)
};

// Lets gtest name a failing row by its name field instead of dumping the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

// Reads key "K" as the chosen type with a fixed default per type (4, true, "Quandrelix", "1.5")
// and turns the result into text, so one table can compare every type as a string; the last return
// is reached only for a Kind outside the four cases.
QString readAs(Config& c, Kind kind) {
    switch (kind) {
    case Kind::Int:
        return QString::number(c.IniGetInt("K", 4));
    case Kind::Bool:
        return c.IniGetBool("K", true) ? "true" : "false";
    case Kind::String:
        return c.IniGetString("K", "Quandrelix");
    case Kind::Double:
        return QString::number(c.IniGetDouble("K", "1.5"));
    }
    return {};
}

class ConfigTypedRead : public ::testing::TestWithParam<ReadCase> {};

// The table shows that a default is written back only when the key is present with an empty value.
// A missing key or a missing file leaves things as they were, and no file is created. A present
// value is returned unchanged.
TEST_P(ConfigTypedRead, default_is_written_back_only_for_an_empty_key) {
    TempDir dir;
    const QString path = dir.file("Quandrelix.ini");
    const ReadCase& c = GetParam();
    if (c.file != nullptr) writeFile(path, c.file);
    Config config = makeConfig(path);
    EXPECT_EQ(readAs(config, c.kind).toStdString(), c.expected);
    if (c.after == nullptr) {
        EXPECT_FALSE(QFile::exists(path));
    } else {
        EXPECT_EQ(readFile(path).toStdString(), c.after);
    }
}

// Each row's name becomes the test's suffix, so names must stay unique and be valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigTypedRead,
    ::testing::Values(
        ReadCase{"int_no_file", Kind::Int, nullptr, "4", nullptr},
        ReadCase{"int_missing_key", Kind::Int, "[General]\nX=1\n", "4", "[General]\nX=1\n"},
        ReadCase{"int_empty_key", Kind::Int, "[General]\nK=\n", "4", "[General]\nK=4\n"},
        ReadCase{"int_present", Kind::Int, "[General]\nK=7\n", "7", "[General]\nK=7\n"},
        ReadCase{"bool_missing_key", Kind::Bool, "[General]\n", "true", "[General]\n"},
        // The written-back default takes the words of the Boolean-to-text
        // conversion, not the puts' capitals.
        ReadCase{"bool_empty_key", Kind::Bool, "[General]\nK=\n", "true", "[General]\nK=True\n"},
        ReadCase{"string_missing_key", Kind::String, "[General]\n", "Quandrelix", "[General]\n"},
        ReadCase{"string_empty_key", Kind::String, "[General]\nK=\n", "Quandrelix", "[General]\nK=Quandrelix\n"},
        ReadCase{"double_empty_key", Kind::Double, "[General]\nK=\n", "1.5", "[General]\nK=1.5\n"},
        ReadCase{"double_present", Kind::Double, "[General]\nK=0.25\n", "0.25", "[General]\nK=0.25\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Booleans

struct BoolCase {
    // stored is spliced verbatim after "K=" in the file, spaces included.
    const char* name;
    const char* stored;
    bool expected;
};

void PrintTo(const BoolCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConfigBool : public ::testing::TestWithParam<BoolCase> {};

// IniGetBool gives true only for the word TRUE in any letter case, with surrounding spaces ignored
// ("  TRUE  " reads true); every other text, including "yes", "1", "-1" and "TRUEX", reads false.
TEST_P(ConfigBool, true_only_for_true_in_any_case) {
    TempDir dir;
    writeFile(dir.file("q.ini"), QByteArray("[General]\nK=") + GetParam().stored + "\n");
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_EQ(config.IniGetBool("K", false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigBool,
                         ::testing::Values(BoolCase{"upper", "TRUE", true}, BoolCase{"lower", "true", true},
                                           BoolCase{"mixed", "True", true}, BoolCase{"padded", "  TRUE  ", true},
                                           BoolCase{"false", "FALSE", false}, BoolCase{"yes", "yes", false},
                                           BoolCase{"one", "1", false}, BoolCase{"minus_one", "-1", false},
                                           BoolCase{"truer", "TRUEX", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts return the value they were given and write Booleans as TRUE or FALSE in capitals and
// integers in decimal, under [General] in put order; each value then reads back the same, negative
// values included.
TEST(ConfigPut, booleans_and_numbers_are_written_as_the_file_expects) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_TRUE(config.IniPutBool("On", true));
    EXPECT_FALSE(config.IniPutBool("Off", false));
    EXPECT_EQ(config.IniPutInt("Int", -32768), -32768);
    EXPECT_EQ(config.IniPutLong("Long", -2147483626), -2147483626);
    EXPECT_EQ(readFile(dir.file("q.ini")), "[General]\nOn=TRUE\nOff=FALSE\nInt=-32768\nLong=-2147483626\n");
    EXPECT_TRUE(config.IniGetBool("On", false));
    EXPECT_FALSE(config.IniGetBool("Off", true));
    EXPECT_EQ(config.IniGetInt("Int", 0), -32768);
    EXPECT_EQ(config.IniGetLong("Long", 0), -2147483626);
}

// ---- Integer reads

struct IntCase {
    // expected is int16_t, matching the range the largest and smallest rows probe (32767 and
    // -32768).
    const char* name;
    const char* stored;
    int16_t expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConfigInt : public ::testing::TestWithParam<IntCase> {};

// Plain decimal texts round halves to the even neighbour (4.5 to 4, 5.5 to 6). Texts outside the
// int16 range or not plain numbers read as 0, not as the default 9. Examples are "40000", "abc",
// "5.", "1e3" and "&HFF".
TEST_P(ConfigInt, converts_plain_numbers_rounding_half_to_even) {
    TempDir dir;
    writeFile(dir.file("q.ini"), QByteArray("[General]\nK=") + GetParam().stored + "\n");
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_EQ(config.IniGetInt("K", 9), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigInt,
                         ::testing::Values(IntCase{"plain", "12", 12}, IntCase{"negative", "-3", -3},
                                           IntCase{"half_down_to_even", "4.5", 4}, IntCase{"half_up_to_even", "5.5", 6},
                                           IntCase{"largest", "32767", 32767}, IntCase{"smallest", "-32768", -32768},
                                           IntCase{"too_large", "40000", 0}, IntCase{"text", "abc", 0},
                                           IntCase{"point_without_digits", "5.", 0}, IntCase{"exponent", "1e3", 0},
                                           IntCase{"hex", "&HFF", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a comma as the point, "4,5" reads as 4 (4.5 rounded to even) and "1.5" is not a plain
// number, so it reads 0; double reads accept both forms.
TEST(ConfigInt, comma_is_the_decimal_point_where_the_engine_says_so) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nA=4,5\nB=1.5\n");
    Config comma = makeConfig(dir.file("q.ini"), u',');
    EXPECT_EQ(comma.IniGetInt("A", 9), 4);
    EXPECT_EQ(comma.IniGetInt("B", 9), 0);
    EXPECT_DOUBLE_EQ(comma.IniGetDouble("A", "0"), 4.5);
    // Doubles are written with a point, so "." is read in every locale.
    EXPECT_DOUBLE_EQ(comma.IniGetDouble("B", "0"), 1.5);
}

// Texts that do not convert give 0 rather than the default: an embedded space, words, an exponent
// that overflows and "nan". A space after the minus sign is accepted, so "- 2.5" reads as -2.5.
TEST(ConfigDouble, texts_that_do_not_convert_read_as_0) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nA=1 2\nB=abc\nC=- 2.5\nD=1e300000\nE=nan\n");
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_EQ(config.IniGetDouble("A", "9"), 0.0);
    EXPECT_EQ(config.IniGetDouble("B", "9"), 0.0);
    EXPECT_EQ(config.IniGetDouble("C", "9"), -2.5);
    EXPECT_EQ(config.IniGetDouble("D", "9"), 0.0);
    EXPECT_EQ(config.IniGetDouble("E", "9"), 0.0);
}

// Even with a comma as the point, the file gets a '.' and the value is kept to fifteen significant
// digits, so 0.1 + 0.2 is stored as 0.3.
TEST(ConfigDouble, written_locale_free_with_fifteen_digits) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"), u',');
    EXPECT_DOUBLE_EQ(config.IniPutDouble("D", 0.1 + 0.2), 0.3);
    EXPECT_EQ(readFile(dir.file("q.ini")), "[General]\nD=0.3\n");
    EXPECT_DOUBLE_EQ(config.IniPutDouble("E", -1234.5), -1234.5);
    EXPECT_DOUBLE_EQ(config.IniGetDouble("E", "0"), -1234.5);
}

// Raw reads take an explicit section and return the default for an empty, non-numeric or missing
// key without writing it back, as the unchanged file shows; a present number is read as is.
TEST(ConfigRaw, raw_reads_take_the_default_and_write_nothing) {
    TempDir dir;
    const QByteArray before = "[frmX]\nLeftPos=\nTopPos=abc\nWidthPos=300\n";
    writeFile(dir.file("q.ini"), before);
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_EQ(config.IniReadIntRaw("frmX", "LeftPos", 11), 11);
    EXPECT_EQ(config.IniReadIntRaw("frmX", "TopPos", 12), 12);
    EXPECT_EQ(config.IniReadLongRaw("frmX", "WidthPos", 13), 300);
    EXPECT_EQ(config.IniReadLongRaw("frmX", "HeightPos", 14), 14);
    EXPECT_EQ(config.IniReadRaw("frmX", "LeftPos", "d"), "d");
    EXPECT_EQ(readFile(dir.file("q.ini")), before);
}

// ---- Strings and escaping

struct EscapeCase {
    // text is the original string and escaped is its stored form.
    const char* name;
    QString text;
    QString escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConfigEscape : public ::testing::TestWithParam<EscapeCase> {};

// Checks the escape both ways, then a round trip through the file; an empty text is expected to
// read back as the default, since an empty stored value takes the default.
TEST_P(ConfigEscape, escapes_and_reads_back_the_same_text) {
    EXPECT_EQ(IniEscape(GetParam().text), GetParam().escaped);
    EXPECT_EQ(IniUnescape(GetParam().escaped), GetParam().text);
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    config.IniPutString("S", GetParam().text);
    EXPECT_EQ(config.IniGetString("S", "default"), GetParam().text.isEmpty() ? "default" : GetParam().text);
}

// Characters 1 to 31; NUL is left out.
QString everyControlCharacter() {
    QString s;
    for (char16_t c = 1; c < 32; ++c) s += QChar(c);
    return s;
}

// Each code as its decimal number between double quotes, so tab (9) becomes "9" with the quotes.
QString everyControlCharacterEscaped() {
    QString s;
    for (int c = 1; c < 32; ++c) s += u'"' + QString::number(c) + u'"';
    return s;
}

// Control characters and the double quote become their decimal code in double quotes; single
// quotes, characters above 127 and long plain strings pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigEscape,
    ::testing::Values(
        EscapeCase{"plain", "sin(x)+1", "sin(x)+1"},
        EscapeCase{"tab", "a\tb", "a\"9\"b"},
        EscapeCase{"line_break", "a\r\nb", "a\"13\"\"10\"b"},
        EscapeCase{"quote", "say \"hi\"", "say \"34\"hi\"34\""},
        // Begins and ends with an escape: a reader that strips enclosing
        // quotes would corrupt it.
        EscapeCase{"escapes_at_both_ends", "\tx\t", "\"9\"x\"9\""},
        EscapeCase{"single_quotes", "'m'", "'m'"},
        EscapeCase{"above_127", QString::fromUtf8("1.2\u00B2 45\u00B0 \u20AC"), QString::fromUtf8("1.2\u00B2 45\u00B0 \u20AC")},
        EscapeCase{"every_control_character", everyControlCharacter(), everyControlCharacterEscaped()},
        // Longer than the 180-character buffer of old: must come back whole.
        EscapeCase{"two_hundred_characters", QString(200, u'x'), QString(200, u'x')},
        EscapeCase{"many_escapes_past_256_escaped", QString(100, u'\t'), QString("\"9\"").repeated(100)}),
    [](const auto& info) { return std::string(info.param.name); });

// A 300-character run of a to z repeated comes back as its first 256 characters only.
TEST(ConfigEscapeLimits, strings_keep_their_first_256_characters) {
    QString text;
    for (int i = 0; i < 300; ++i) text += QChar(u'a' + i % 26);
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    config.IniPutString("S", text);
    EXPECT_EQ(config.IniGetString("S", ""), text.left(256));
}

// escaped is the stored form fed to IniUnescape and text is what it must yield.
struct UnescapeCase {
    const char* name;
    QString escaped;
    QString text;
};

void PrintTo(const UnescapeCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ConfigUnescape : public ::testing::TestWithParam<UnescapeCase> {};

// Digits are accumulated with a letter counting as 0, so "6x" gives 6*10+0 = 60. An unclosed code
// drops the rest, and empty, zero, overflowing or above-255 codes give nothing. 128 gives the euro
// sign while 255 gives U+00FF.
TEST_P(ConfigUnescape, handles_malformed_codes_without_harm) {
    EXPECT_EQ(IniUnescape(GetParam().escaped), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigUnescape,
                         ::testing::Values(UnescapeCase{"open_code_dropped", "ab\"12", "ab"},
                                           UnescapeCase{"letter_counts_as_zero", "\"6x\"", QString(QChar(60))},
                                           UnescapeCase{"code_zero_gives_nothing", "a\"\"b\"0\"c", "abc"},
                                           UnescapeCase{"twenty_digits_saturate", "a\"99999999999999999999\"b", "ab"},
                                           UnescapeCase{"above_255_gives_nothing", "a\"256\"b", "ab"},
                                           UnescapeCase{"code_255", "\"255\"", QString(QChar(0xFF))},
                                           UnescapeCase{"code_128_is_the_euro", "\"128\"", QString(QChar(0x20AC))}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sections, files and failures

TEST(ConfigSection, empty_section_means_general_and_named_writes_need_a_section) {
    // A fresh config reports "General"; IniWrite and IniWriteBool with an empty section write
    // nothing, while puts use the current section.
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    EXPECT_EQ(config.GetIniSection(), "General");
    config.SetIniSection("Plotter");
    EXPECT_EQ(config.GetIniSection(), "Plotter");
    config.IniPutInt("A", 1);
    config.IniWrite("", "B", "2");
    config.IniWriteBool("", "C", true);
    EXPECT_EQ(readFile(dir.file("q.ini")), "[Plotter]\nA=1\n");
}

// IniWriteString stores quotes as they stand but turns the line break into a space, so the text
// cannot add a key "chk".
TEST(ConfigSection, write_string_is_not_escaped_but_cannot_break_a_line) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    config.IniWriteString("EUR", "desc", "Euro \"x\"\nchk=1");
    EXPECT_EQ(readFile(dir.file("q.ini")), "[EUR]\ndesc=Euro \"x\" chk=1\n");
}

// IniDeleteKeyIn removes only that section's key and IniDeleteKey works on the current section;
// the emptied [Other] header stays.
TEST(ConfigSection, delete_key_in_removes_only_that_key) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nA=1\nB=2\n[Other]\nA=3\n");
    Config config = makeConfig(dir.file("q.ini"));
    config.IniDeleteKeyIn("Other", "A");
    config.IniDeleteKey("B");
    EXPECT_EQ(readFile(dir.file("q.ini")), "[General]\nA=1\n[Other]\n");
}

// ConfigFileScope switches file and section for its lifetime and restores the main file and its
// empty section at scope end; main.ini is never created since nothing was written to it.
TEST(ConfigScope, switches_file_and_section_and_puts_them_back) {
    TempDir dir;
    Config config = makeConfig(dir.file("main.ini"));
    config.SetIniSection("");
    {
        ConfigFileScope plot(config, dir.file("Graph Data.QXP"), "Plotter");
        config.IniPutString("PlotTrigUnits", "1");
    }
    EXPECT_EQ(config.iniFile(), dir.file("main.ini"));
    EXPECT_EQ(config.iniSection(), "");
    EXPECT_EQ(readFile(dir.file("Graph Data.QXP")), "[Plotter]\nPlotTrigUnits=1\n");
    EXPECT_FALSE(QFile::exists(dir.file("main.ini")));
}

// Makes each save that replaces the file by rename fail; tests install it with setFileOps and must
// reset with nullptr so later tests get the normal operations.
class RenameFails : public FileOps {
protected:
    bool renameOver(const QByteArray&, const QByteArray&) override { return false; }
};

// From a fault: an unwritable settings file lost every setting without a word.
TEST(ConfigFailure, the_first_failed_write_of_the_settings_file_is_reported_once) {
    // Two puts, a batch and a scope on another file all fail, yet exactly one report is made and
    // it names the settings file; the file keeps its old contents.
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nA=1\n");
    Config config = makeConfig(dir.file("q.ini"));
    QStringList reports;
    // The callback is bound to this path only, so failures on other files are not reported through
    // it.
    config.reportFirstWriteFailure(dir.file("q.ini"), [&reports](const QString& m) { reports << m; });
    RenameFails failing;
    setFileOps(&failing);
    config.IniPutInt("A", 2);
    config.IniPutBool("B", true);
    {
        ConfigBatch batch(config);
        config.IniPutInt("C", 3);
    }
    {
        // Another file's failure is its owner's to report.
        ConfigFileScope plot(config, dir.file("g.QXP"), "Plotter");
        config.IniPutInt("P", 1);
    }
    setFileOps(nullptr);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(dir.file("q.ini"))) << reports[0].toStdString();
    EXPECT_EQ(readFile(dir.file("q.ini")), "[General]\nA=1\n");
}

// Each failed put adds one; takeWriteFailures returns the count and resets it to 0, and lastError
// describes the failure.
TEST(ConfigFailure, failed_write_is_counted_and_described_and_loses_nothing) {
    TempDir dir;
    writeFile(dir.file("q.ini"), "[General]\nA=1\n");
    Config config = makeConfig(dir.file("q.ini"));
    RenameFails failing;
    setFileOps(&failing);
    config.IniPutInt("A", 2);
    config.IniPutBool("B", true);
    setFileOps(nullptr);
    EXPECT_EQ(config.takeWriteFailures(), 2);
    EXPECT_FALSE(config.lastError().isEmpty());
    EXPECT_EQ(config.takeWriteFailures(), 0);
    EXPECT_EQ(readFile(dir.file("q.ini")), "[General]\nA=1\n");
}

}  // namespace

namespace {

// A nested batch joins the outer one, and nothing is written until the outermost ends. Reads see
// pending values, so the deleted A reads its default 7. A scope on another file writes at once.
TEST(ConfigBatchWrite, writes_once_at_the_end_and_reads_see_the_pending_values) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "; mine\n[General]\nA=1\n");
    Config config = makeConfig(path);
    {
        ConfigBatch batch(config);
        config.IniPutInt("A", 2);
        config.IniPutString("S", "x\ty");
        {
            ConfigBatch nested(config);
            config.IniDeleteKey("A");
            config.IniPutBool("B", true);
        }
        EXPECT_EQ(readFile(path), "; mine\n[General]\nA=1\n") << "nothing written before the batch ends";
        EXPECT_EQ(config.IniGetString("S", ""), "x\ty");
        EXPECT_EQ(config.IniGetInt("A", 7), 7);
        {
            // Another file in the middle of a batch is written directly.
            ConfigFileScope other(config, dir.file("other.ini"), "Plotter");
            config.IniPutInt("P", 1);
        }
        EXPECT_EQ(readFile(dir.file("other.ini")), "[Plotter]\nP=1\n");
    }
    // A is gone, S is escaped, B is TRUE, and the leading comment line is kept.
    EXPECT_EQ(readFile(path), "; mine\n[General]\nS=x\"9\"y\nB=TRUE\n");
    EXPECT_EQ(config.takeWriteFailures(), 0);
}

// The failing operations are installed after the put but before the batch ends, so only the single
// write at the batch's end fails and counts once.
TEST(ConfigBatchWrite, failure_at_the_end_is_reported_and_loses_nothing) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    writeFile(path, "[General]\nA=1\n");
    Config config = makeConfig(path);
    RenameFails failing;
    {
        ConfigBatch batch(config);
        config.IniPutInt("A", 2);
        setFileOps(&failing);
    }
    setFileOps(nullptr);
    EXPECT_EQ(config.takeWriteFailures(), 1);
    EXPECT_EQ(readFile(path), "[General]\nA=1\n");
}

TEST(ConfigBatchWrite, foreign_file_stays_untouched) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    // The explicit length of 20 keeps the NUL byte and the bytes after it in the file.
    const QByteArray foreign("[General]\nA=1\n\0binary", 20);
    writeFile(path, foreign);
    Config config = makeConfig(path);
    {
        ConfigBatch batch(config);
        config.IniPutInt("A", 2);
        config.IniPutInt("B", 3);
    }
    // The file is left untouched, yet each of the two puts counts as a failure even inside one
    // batch.
    EXPECT_EQ(config.takeWriteFailures(), 2);
    EXPECT_EQ(readFile(path), foreign);
}

// A batch that only deletes a missing key changes nothing, so no file is created.
TEST(ConfigBatchWrite, unchanged_values_write_nothing) {
    TempDir dir;
    const QString path = dir.file("q.ini");
    Config config = makeConfig(path);
    {
        ConfigBatch batch(config);
        config.IniDeleteKey("Missing");
    }
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
