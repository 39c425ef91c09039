// The platform layers: the Windows-1252 codec, the data folder rule and the
// help files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <iconv.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "app_test_support.h"
#include "platform/cp1252.h"
#include "platform/data_folder.h"
#include "fake_services.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::TempDir;
using qxtest::writeFile;

namespace {

// Checks the Windows-1252 codec, the choice of data folder and the entering of that folder. Table
// cases pin single characters in both directions. glibc's iconv acts as an independent reference
// for every byte the code page defines. The five bytes it leaves undefined must decode to the
// character with the same number and encode back to that byte. The data folder tests feed
// chooseDataFolder an executable folder and a hand-built environment, so the outcome never depends
// on the real process environment.
struct CodecCase {
    const char* name;
    char16_t unicode;
    unsigned char byte;
};

// Gives gtest's parameter printout only the case name, so a failing case is reported as, for
// example, "euro" and not as raw bytes.
void PrintTo(const CodecCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class Cp1252Table : public ::testing::TestWithParam<CodecCase> {};

// Each case is checked three ways: encode, decode, and that holds agrees the character fits. For
// "euro", U+20AC encodes to 0x80, 0x80 decodes to U+20AC, and holds(U+20AC) is true.
TEST_P(Cp1252Table, maps_both_ways) {
    const QString s(QChar(GetParam().unicode));
    EXPECT_EQ(cp1252::encode(s), QByteArray(1, static_cast<char>(GetParam().byte)));
    EXPECT_EQ(cp1252::decode(QByteArray(1, static_cast<char>(GetParam().byte))), s);
    EXPECT_TRUE(cp1252::holds(QChar(GetParam().unicode)));
}

// The last two cases are undefined bytes; they expect the character with the same number, not a
// question mark.
INSTANTIATE_TEST_SUITE_P(Table, Cp1252Table,
                         ::testing::Values(CodecCase{"ascii", u'A', 0x41}, CodecCase{"euro", 0x20AC, 0x80},
                                           CodecCase{"low_quote", 0x201A, 0x82}, CodecCase{"ellipsis", 0x2026, 0x85},
                                           CodecCase{"s_caron", 0x0160, 0x8A}, CodecCase{"left_quote", 0x2018, 0x91},
                                           CodecCase{"em_dash", 0x2014, 0x97}, CodecCase{"trade_mark", 0x2122, 0x99},
                                           CodecCase{"y_diaeresis", 0x0178, 0x9F}, CodecCase{"nbsp", 0x00A0, 0xA0},
                                           CodecCase{"degree", 0x00B0, 0xB0}, CodecCase{"square", 0x00B2, 0xB2},
                                           CodecCase{"y_acute_small", 0x00FF, 0xFF},
                                           CodecCase{"undefined_81", 0x0081, 0x81}, CodecCase{"undefined_9d", 0x009D, 0x9D}),
                         [](const auto& info) { return std::string(info.param.name); });

// U+0080 cannot be written as byte 0x80, since that byte decodes to the euro sign; writing '?'
// keeps decode(encode(s)) from silently turning it into a different character.
TEST(Cp1252, characters_outside_the_page_become_one_question_mark) {
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("a\u03C0b")), "a?b");
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("a\U0001F600b")), "a?b");  // a surrogate pair is one character
    EXPECT_EQ(cp1252::encode(QString(QChar(0x0080))), "?");            // its byte means the euro sign
}

// holds must be false for exactly the characters encode turns into '?'. The literal '?' and NUL
// are real members of the page; lone surrogate halves and U+FFFD are not.
TEST(Cp1252, holds_no_character_it_writes_as_a_question_mark) {
    EXPECT_TRUE(cp1252::holds(u'?'));
    EXPECT_TRUE(cp1252::holds(QChar(0)));
    for (char16_t c : {char16_t(0x0080), char16_t(0x03C0), char16_t(0x0100), char16_t(0xD83D), char16_t(0xDE00),
                       char16_t(0xFFFD)})
        EXPECT_FALSE(cp1252::holds(QChar(c))) << std::hex << int(c);
}

// A size of 256 shows each byte decodes to exactly one UTF-16 unit, none dropped and none split
// into a pair.
TEST(Cp1252, every_byte_round_trips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = cp1252::decode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    EXPECT_TRUE(cp1252::decodeText(nullptr).isEmpty());
}

// glibc's own Windows-1252 table, the independent truth for ours: one text
// through iconv, none where glibc has no mapping.
std::optional<QByteArray> throughIconv(const char* to, const char* from, QByteArray in) {
    // Throwing fails the test loudly when the C library lacks the encoding, rather than letting
    // every byte look unmapped.
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no Windows-1252");
    // iconv_close is the deleter, so the descriptor is closed on every return, the nullopt one
    // included.
    std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    // One Windows-1252 byte becomes at most three UTF-8 bytes, so 16 bytes is enough for the
    // single characters passed here.
    QByteArray out(16, '\0');
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    // iconv returns (size_t)-1 when it cannot convert, for example on a byte with no mapping; that
    // case becomes nullopt.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
    // outLeft counts the unused bytes; the euro sign fills 3 UTF-8 bytes and leaves 13, so out is
    // cut to 16 - 13 = 3.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// The five bytes Windows and glibc leave undefined.
bool undefinedInCp1252(int byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Cp1252, every_defined_byte_decodes_as_glibc_decodes_it) {
    for (int b = 0; b < 256; ++b) {
        if (undefinedInCp1252(b)) continue;
        const std::optional<QByteArray> utf8 = throughIconv("UTF-8", "WINDOWS-1252", QByteArray(1, static_cast<char>(b)));
        ASSERT_TRUE(utf8) << "glibc has no mapping for byte 0x" << std::hex << b;
        EXPECT_EQ(cp1252::decode(QByteArray(1, static_cast<char>(b))), QString::fromUtf8(*utf8))
            << "byte 0x" << std::hex << b;
    }
}

TEST(Cp1252, every_defined_character_encodes_as_glibc_encodes_it) {
    for (int b = 0; b < 256; ++b) {
        if (undefinedInCp1252(b)) continue;
        const QByteArray byte(1, static_cast<char>(b));
        const std::optional<QByteArray> utf8 = throughIconv("UTF-8", "WINDOWS-1252", byte);
        ASSERT_TRUE(utf8) << "glibc has no mapping for byte 0x" << std::hex << b;
        // Confirms glibc's own table maps this character back to the same byte, so a failure in
        // the next check points at our encoder.
        EXPECT_EQ(throughIconv("WINDOWS-1252", "UTF-8", *utf8), std::optional<QByteArray>(byte))
            << "glibc's table is not one to one at 0x" << std::hex << b;
        EXPECT_EQ(cp1252::encode(QString::fromUtf8(*utf8)), byte) << "byte 0x" << std::hex << b;
    }
}

TEST(Cp1252, the_five_bytes_glibc_leaves_undefined_map_to_themselves) {
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const QByteArray byte(1, static_cast<char>(b));
        // Fails if glibc starts mapping one of these bytes, which would make this list out of step
        // with undefinedInCp1252.
        EXPECT_FALSE(throughIconv("UTF-8", "WINDOWS-1252", byte)) << "glibc now maps byte 0x" << std::hex << b;
        EXPECT_EQ(cp1252::decode(byte), QString(QChar(b))) << "byte 0x" << std::hex << b;
        EXPECT_EQ(cp1252::encode(QString(QChar(b))), byte) << "byte 0x" << std::hex << b;
    }
}

QProcessEnvironment environment(std::initializer_list<std::pair<const char*, QString>> vars) {
    QProcessEnvironment env;
    for (const auto& [k, v] : vars) env.insert(QString::fromLatin1(k), v);
    return env;
}

TEST(DataFolder, variable_overrides_everything) {
    TempDir dir;
    // The variable wins even though the executable folder is writable, and its path comes back
    // cleaned: "/tmp/qx/../qxdata" becomes "/tmp/qxdata".
    EXPECT_EQ(chooseDataFolder(dir.path(), environment({{"QUANDRELIX_DATA_DIR", "/tmp/qx/../qxdata"}})), "/tmp/qxdata");
}

TEST(DataFolder, writable_executable_folder_is_used) {
    TempDir dir;
    EXPECT_EQ(chooseDataFolder(dir.path(), environment({{"HOME", "/home/u"}})), dir.path());
}

TEST(DataFolder, otherwise_the_xdg_data_folder) {
    // A missing executable folder falls through to XDG_DATA_HOME + "/Quandrelix"; without that
    // variable, HOME + "/.local/share/Quandrelix" is used.
    EXPECT_EQ(chooseDataFolder("/no/such/folder", environment({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}})),
              "/xdg/Quandrelix");
    EXPECT_EQ(chooseDataFolder("/no/such/folder", environment({{"HOME", "/home/u"}})), "/home/u/.local/share/Quandrelix");
    // A relative XDG_DATA_HOME is ignored.
    EXPECT_EQ(chooseDataFolder("/no/such/folder", environment({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}})),
              "/home/u/.local/share/Quandrelix");
}

TEST(DataFolder, entering_creates_it_and_makes_it_current) {
    TempDir dir;
    const QString before = QDir::currentPath();
    const QString folder = dir.file("a/b");
    ASSERT_TRUE(enterDataFolder(folder));
    // Both sides are compared as canonical paths, so a symlinked temporary folder still compares
    // equal.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(folder).canonicalFilePath());
    // The working folder is restored before the failing case, so later tests do not run inside a
    // folder that is about to be removed.
    QDir::setCurrent(before);
    writeFile(dir.file("file"), "x");
    QString error;
    // Nothing can be created beneath a regular file, so entering fails and must report why.
    EXPECT_FALSE(enterDataFolder(dir.file("file/sub"), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
