// The last-equation file: written whole with one line end, read back without
// it, and a missing or foreign file reads as no equation.

#include "editor/last_equation_file.h"

#include "app_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace qx;

struct RoundTrip {
    const char* name;
    QByteArray equation;
};

// Each RoundTrip case runs in a fresh temporary folder and is named after its name field.
class LastEquationRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LastEquationRoundTrip, reads_back_what_was_saved) {
    qxtest::TempDir dir;
    LastEquationFile file(dir.file(kLastEquationFileName));
    ASSERT_TRUE(file.save(GetParam().equation));
    // The file holds the equation followed by exactly one CR LF. The read strips only that line
    // end, so a trailing blank or an inner CR LF survives, and an empty equation is saved as a
    // bare CR LF.
    EXPECT_EQ(qxtest::readFile(dir.file(kLastEquationFileName)), GetParam().equation + "\r\n");
    EXPECT_EQ(file.read(), GetParam().equation);
}

INSTANTIATE_TEST_SUITE_P(
    Equations, LastEquationRoundTrip,
    ::testing::Values(RoundTrip{"plain", "12+3"},
                      RoundTrip{"empty", ""},
                      RoundTrip{"trailing_blank_kept", "1+2 "},
                      RoundTrip{"code_page_bytes", "1.2\xB2+90\xB0"},
                      RoundTrip{"line_breaks_inside", "a=1;\r\nb=2;\r\na+b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LastEquationFile, missing_file_reads_empty) {
    qxtest::TempDir dir;
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QByteArray());
}

TEST(LastEquationFile, a_folder_in_its_place_reads_empty_and_stays) {
    qxtest::TempDir dir;
    QDir(dir.path()).mkdir(kLastEquationFileName);
    LastEquationFile file(dir.file(kLastEquationFileName));
    EXPECT_EQ(file.read(), QByteArray());
    // Saving over a folder fails and leaves the folder as it was.
    EXPECT_FALSE(file.save("1"));
    EXPECT_TRUE(QFileInfo(dir.file(kLastEquationFileName)).isDir());
}

TEST(LastEquationFile, file_written_by_hand_with_lf_loses_only_its_line_end) {
    qxtest::TempDir dir;
    // A bare LF at the end is removed just as CR LF is.
    qxtest::writeFile(dir.file(kLastEquationFileName), "7*6\n");
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QByteArray("7*6"));
}

}  // namespace
