// The last-equation file: written whole with one line end, read back without
// it, and a missing or foreign file reads as no equation.

#include "editor/last_equation_file.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "started_program.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

struct RoundTrip {
    const char* name;
    QByteArray equation;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class LastEquationRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LastEquationRoundTrip, reads_back_what_was_saved) {
    qxtest::TempDir dir;
    LastEquationFile file(dir.file(kLastEquationFileName));
    ASSERT_TRUE(file.save(GetParam().equation));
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
    EXPECT_FALSE(file.save("1"));
    EXPECT_TRUE(QFileInfo(dir.file(kLastEquationFileName)).isDir());
}

TEST(LastEquationFile, file_written_by_hand_with_lf_loses_only_its_line_end) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kLastEquationFileName), "7*6\n");
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QByteArray("7*6"));
}

TEST(LastEquationSave, a_failed_save_keeps_the_old_file_and_says_why) {
    qxtest::TempDir dir;
    const QString path = dir.file(kLastEquationFileName);
    qxtest::writeFile(path, "old\r\n");
    // A folder where the temporary file goes makes the save fail.
    QDir().mkpath(path + QStringLiteral(".tmp/inside"));
    QString error;
    EXPECT_FALSE(LastEquationFile(path).save("new", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(qxtest::readFile(path), QByteArray("old\r\n"));
}

// From a fault: the last equation went unsaved on every run without a word.
class LastEquationProgram : public qxtest::StartedEditor {};

TEST_F(LastEquationProgram, the_first_failed_save_is_reported_once_with_the_file) {
    const QString path = data.file(kLastEquationFileName);
    QDir().mkpath(path + QStringLiteral(".tmp/inside"));
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(path)) << fakes.messages.shown[0].text.toStdString();
}

}  // namespace
