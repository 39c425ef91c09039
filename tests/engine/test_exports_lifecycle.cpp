// The lifecycle and setup family, through the loaded library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_loader.h"

#include "printed_cases.h"

namespace {

// The version export answers 12 whether or not a store is open.
TEST(Lifecycle, version_is_12_before_and_after_init_and_term) {
    EXPECT_EQ(QX_BIND(DLL_FC_Version)(), 12);
    qxtest::TempDir dir;
    EXPECT_EQ(QX_BIND(DLL_FC_Init)(dir.file("store.QXC").c_str()), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_Version)(), 12);
    QX_BIND(DLL_FC_Term)();
    EXPECT_EQ(QX_BIND(DLL_FC_Version)(), 12);
}

// Even with both arguments null, the call returns the version text.
TEST(Lifecycle, set_callbacks_returns_the_version_text) {
    const char* text = QX_BIND(DLL_FC_SetCbFn)(nullptr, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Formula Version 2.05");
}

// A second Init without Term, and a Term after the store is already closed, must both be accepted.
TEST(Lifecycle, init_twice_without_term_is_harmless) {
    qxtest::TempDir dir;
    EXPECT_EQ(QX_BIND(DLL_FC_Init)(dir.file("a.QXC").c_str()), nullptr);
    EXPECT_EQ(QX_BIND(DLL_FC_Init)(dir.file("b.QXC").c_str()), nullptr);
    QX_BIND(DLL_FC_Term)();
    QX_BIND(DLL_FC_Term)();
}

// The characters set here must not be replaced by the locale's own when Init refreshes its
// settings.
TEST(Locale, characters_set_by_the_caller_survive_a_refresh) {
    QX_BIND(DLL_FC_Locale_Set)(',', '.', ';');
    EXPECT_EQ(QX_BIND(DLL_FC_GetDPChar)(), ',');
    EXPECT_EQ(QX_BIND(DLL_FC_GetListSepChar)(), '.');
    qxtest::TempDir dir;
    QX_BIND(DLL_FC_Init)(dir.file("s.QXC").c_str());
    EXPECT_EQ(QX_BIND(DLL_FC_GetDPChar)(), ',');
}

TEST(Locale, the_c_locale_gives_point_and_comma) {
    // ctest runs these under LC_ALL=C.UTF-8.
    EXPECT_EQ(QX_BIND(DLL_FC_GetDPChar)(), '.');
    EXPECT_EQ(QX_BIND(DLL_FC_GetListSepChar)(), ',');
}

struct CrcCase {
    const char* text;
    uint32_t crc;
};

void PrintTo(const CrcCase& c, std::ostream* os) { qxtest::printFields(os, c.text, c.crc); }

class Crc32 : public ::testing::TestWithParam<CrcCase> {};

// The expected values are fixed vectors; the empty text and a null pointer both give 0.
TEST_P(Crc32, matches_the_table_crc_started_from_zero) {
    EXPECT_EQ(QX_BIND(DLL_FC_CRC32)(GetParam().text), GetParam().crc);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Crc32,
                         ::testing::Values(CrcCase{"abc", 0xCA6598D0u}, CrcCase{"", 0u},
                                           CrcCase{"123456789", 0x2DFD2D88u}, CrcCase{nullptr, 0u}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Strings, cstrlen_counts_bytes_and_null_is_zero) {
    // Counts bytes, not characters: the two high bytes and "x" make 3.
    EXPECT_EQ(QX_BIND(DLL_FC_CStrLen)("\xB2\xB0x"), 3);
    EXPECT_EQ(QX_BIND(DLL_FC_CStrLen)(nullptr), 0);
}

TEST(Strings, copy_stops_at_the_end_of_the_destination_prefill) {
    char destination[] = "xxx";
    // The copy is bounded by the length of the text already in the destination, not by the source.
    // "xxx" takes three bytes of "abcdef", and a shorter source overwrites only its own bytes,
    // leaving "abxxxx". The return value is the count copied.
    EXPECT_EQ(QX_BIND(DLL_FC_CStr2VBStr)(destination, "abcdef"), 3);
    EXPECT_STREQ(destination, "abc");
    char wide[] = "xxxxxx";
    EXPECT_EQ(QX_BIND(DLL_FC_CStr2VBStr)(wide, "ab"), 2);
    EXPECT_EQ(std::string(wide), "abxxxx");
}

}  // namespace
