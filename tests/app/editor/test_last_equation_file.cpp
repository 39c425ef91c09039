// The last-equation file: written whole with one line end, read back without
// it, and a missing or foreign file reads as no equation.

#include "editor/last_equation_file.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "failing_file_ops.h"
#include "started_program.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include "printed_cases.h"

namespace {

using namespace qx;

// An equation and the exact bytes its file must hold.
struct RoundTrip {
    const char* name;
    QString equation;
    QByteArray bytes;  // the file, line end included
};

void PrintTo(const RoundTrip& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class LastEquationRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The save must succeed, write exactly the expected bytes, and read back through a fresh object.
TEST_P(LastEquationRoundTrip, reads_back_what_was_saved) {
    qxtest::TempDir dir;
    LastEquationFile file(dir.file(kLastEquationFileName));
    ASSERT_TRUE(file.save(GetParam().equation));
    EXPECT_EQ(qxtest::readFile(dir.file(kLastEquationFileName)), GetParam().bytes);
    // A new LastEquationFile is used, so the read comes from the file and not from what this
    // object last saved.
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), GetParam().equation);
}

// The code page's text as before, so files of earlier runs read; anything
// beyond it as UTF-8 behind its mark.
INSTANTIATE_TEST_SUITE_P(
    Equations, LastEquationRoundTrip,
    ::testing::Values(RoundTrip{"plain", QStringLiteral("12+3"), "12+3\r\n"},
                      RoundTrip{"empty", QString(), "\r\n"},
                      RoundTrip{"trailing_blank_kept", QStringLiteral("1+2 "), "1+2 \r\n"},
                      RoundTrip{"code_page_characters", QStringLiteral("1.2²+90°+5€"), "1.2\xB2+90\xB0+5\x80\r\n"},
                      RoundTrip{"line_breaks_inside", QStringLiteral("a=1;\r\nb=2;\r\na+b"),
                                "a=1;\r\nb=2;\r\na+b\r\n"},
                      RoundTrip{"greek_pi", QStringLiteral("π+1"), "\xEF\xBB\xBF\xCF\x80+1\r\n"},
                      RoundTrip{"pi_beside_code_page_characters", QStringLiteral("2π·r²"),
                                "\xEF\xBB\xBF" "2\xCF\x80\xC2\xB7r\xC2\xB2\r\n"},
                      RoundTrip{"beyond_the_basic_plane", QStringLiteral("1+\U0001D70B"),
                                "\xEF\xBB\xBF" "1+\xF0\x9D\x9C\x8B\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file reads as an empty string rather than failing.
TEST(LastEquationFile, missing_file_reads_empty) {
    qxtest::TempDir dir;
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QString());
}

// A folder under the file's name reads empty and makes save return false, and the folder is left
// in place.
TEST(LastEquationFile, a_folder_in_its_place_reads_empty_and_stays) {
    qxtest::TempDir dir;
    QDir(dir.path()).mkdir(kLastEquationFileName);
    LastEquationFile file(dir.file(kLastEquationFileName));
    EXPECT_EQ(file.read(), QString());
    EXPECT_FALSE(file.save(QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(dir.file(kLastEquationFileName)).isDir());
}

// Only the line end is dropped, so a lone LF goes as well as CR LF.
TEST(LastEquationFile, file_written_by_hand_with_lf_loses_only_its_line_end) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kLastEquationFileName), "7*6\n");
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QStringLiteral("7*6"));
}

// Bytes without the UTF-8 mark read in the code page, so B0 reads as ° and 80 as €.
TEST(LastEquationFile, a_file_of_an_earlier_run_reads_in_the_code_page) {
    qxtest::TempDir dir;
    qxtest::writeFile(dir.file(kLastEquationFileName), "90\xB0+\x80\r\n");
    EXPECT_EQ(LastEquationFile(dir.file(kLastEquationFileName)).read(), QStringLiteral("90°+€"));
}

// The file remembers the last text read or written. After the file is deleted, saving 7*7, which
// was read, returns true without recreating it. 7*8 is written, and after a second delete saving
// 7*8 again writes nothing.
TEST(LastEquationFile, is_written_only_when_the_text_differs_from_what_it_holds) {
    qxtest::TempDir dir;
    const QString path = dir.file(kLastEquationFileName);
    qxtest::writeFile(path, "7*7\r\n");
    LastEquationFile file(path);
    ASSERT_EQ(file.read(), QStringLiteral("7*7"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(file.save(QStringLiteral("7*7")));
    EXPECT_FALSE(QFileInfo::exists(path)) << "the text read is not written back";
    EXPECT_TRUE(file.save(QStringLiteral("7*8")));
    EXPECT_EQ(qxtest::readFile(path), QByteArray("7*8\r\n"));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(file.save(QStringLiteral("7*8")));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nor the text written last";
}

// With new files blocked, the save fails, reports the EACCES message and leaves the old bytes
// unchanged. The text stays pending, and savePending writes "new" once the block is lifted, which
// clears pending.
TEST(LastEquationSave, a_failed_save_keeps_the_old_file_says_why_and_stays_pending) {
    qxtest::TempDir dir;
    const QString path = dir.file(kLastEquationFileName);
    qxtest::writeFile(path, "old\r\n");
    LastEquationFile file(path);
    file.read();
    QString error;
    {
        qxtest::NoNewFiles noNewFiles;
        qxtest::FileOpsInstalled installed(noNewFiles);
        EXPECT_FALSE(file.save(QStringLiteral("new"), &error));
    }
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(qxtest::readFile(path), QByteArray("old\r\n"));
    EXPECT_TRUE(file.pending());
    EXPECT_TRUE(file.savePending());
    EXPECT_FALSE(file.pending());
    EXPECT_EQ(qxtest::readFile(path), QByteArray("new\r\n"));
}

// From a fault: the last equation went unsaved on every run without a word.
class LastEquationProgram : public qxtest::StartedEditor {};

TEST_F(LastEquationProgram, the_first_failed_save_is_reported_once_with_the_file) {
    // data is the started program's data folder, so the message must name the path actually used.
    const QString path = data.file(kLastEquationFileName);
    qxtest::NoNewFiles noNewFiles;
    qxtest::FileOpsInstalled installed(noNewFiles);
    QTest::keyClicks(edit, QStringLiteral("12+3"));
    // Written, and so failed, once the typing pauses.
    QTRY_COMPARE_WITH_TIMEOUT(fakes.messages.shown.size(), 1u, 5000);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(path)) << fakes.messages.shown[0].text.toStdString();
    QTest::keyClicks(edit, QStringLiteral("4"));
    // Two pauses give a second save time to run and fail, yet no second message may appear.
    QTest::qWait(2 * kLastEquationPause);
    EXPECT_EQ(fakes.messages.shown.size(), 1u) << "told once";
}

}  // namespace
