// A settings file the program cannot read is moved aside at start-up, never
// over an older one, with one message naming both files; a fresh file then
// starts from the defaults.

#include "shell/settings_file_check.h"

#include "app_test_support.h"
#include "platform/profile_file.h"
#include "started_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx::app;
using qxtest::readFile;
using qxtest::TempDir;
using qxtest::writeFile;

enum class Content { NulBytes, OverTheSizeLimit, Folder, ByteOrderMark, Plain, Missing };

struct SettingsCase {
    const char* label;
    Content content;
    bool movedAside;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class SettingsFileCheck : public ::testing::TestWithParam<SettingsCase> {
protected:
    // Writes the case's file; its bytes, empty for a folder or no file.
    QByteArray make(Content content) {
        switch (content) {
            case Content::NulBytes: {
                static constexpr char kText[] = "[General]\nDefDecPlaces=7\nMiniBar_OnScreen=TRUE\n\0\1\xff\n";
                return put(QByteArray(kText, sizeof kText - 1));
            }
            case Content::OverTheSizeLimit:
                return put("[General]\nA=1\n" + QByteArray(profile::kMaxFileSize, ';'));
            case Content::Folder: QDir().mkpath(ini); return {};
            case Content::ByteOrderMark: return put("\xEF\xBB\xBF[General]\nDefDecPlaces=7\n");
            case Content::Plain: return put("[General]\nDefDecPlaces=7\n");
            case Content::Missing: return {};
        }
        return {};
    }
    QByteArray put(const QByteArray& bytes) {
        writeFile(ini, bytes);
        return bytes;
    }
    TempDir dir;
    QString ini = dir.file(QStringLiteral("Quandrelix.ini"));
};

TEST_P(SettingsFileCheck, moves_aside_only_what_cannot_be_read) {
    const SettingsCase& c = GetParam();
    const QByteArray bytes = make(c.content);
    // An older refused file stays as it is.
    writeFile(ini + QStringLiteral(".bad"), "older");
    const QString message = setAsideUnreadableSettings(ini);
    EXPECT_EQ(readFile(ini + QStringLiteral(".bad")), QByteArray("older"));
    if (!c.movedAside) {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(ini + QStringLiteral(".bad2")));
        if (!bytes.isEmpty()) {
            EXPECT_EQ(readFile(ini), bytes);
        }
        return;
    }
    const QString moved = ini + QStringLiteral(".bad2");
    EXPECT_FALSE(QFileInfo::exists(ini));
    EXPECT_TRUE(QFileInfo::exists(moved));
    if (!bytes.isEmpty()) {
        EXPECT_EQ(readFile(moved), bytes);
    }
    EXPECT_TRUE(message.contains(ini)) << message.toStdString();
    EXPECT_TRUE(message.contains(moved)) << message.toStdString();
    // A fresh file from the defaults can be written now.
    EXPECT_EQ(profile::write(ini, QStringLiteral("General"), QStringLiteral("A"), QStringLiteral("1")),
              profile::Outcome::Written);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsFileCheck,
    ::testing::Values(
        // From a fault: each of these was read as missing and never rewritten.
        SettingsCase{"nul_bytes", Content::NulBytes, true},
        SettingsCase{"over_the_size_limit", Content::OverTheSizeLimit, true},
        SettingsCase{"a_folder", Content::Folder, true},
        SettingsCase{"byte_order_mark_is_read", Content::ByteOrderMark, false},
        SettingsCase{"plain_file", Content::Plain, false},
        SettingsCase{"missing_file", Content::Missing, false}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.label); });

TEST(SetAsideName, takes_the_first_free_number) {
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("Quandrelix.ini"));
    EXPECT_EQ(setAsideName(ini), ini + QStringLiteral(".bad"));
    writeFile(ini + QStringLiteral(".bad"), "1");
    writeFile(ini + QStringLiteral(".bad2"), "2");
    EXPECT_EQ(setAsideName(ini), ini + QStringLiteral(".bad3"));
}

// ---- In the running program

class ProgramSettingsFile : public qxtest::StartedProgram {};

TEST_F(ProgramSettingsFile, an_unreadable_file_is_reported_once_and_a_fresh_one_keeps_the_settings) {
    static constexpr char kText[] = "[General]\nDefDecPlaces=7\n\0\1\xff\n";
    writeIni(QByteArray(kText, sizeof kText - 1));
    start();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(iniPath() + QStringLiteral(".bad")));
    stop();
    // The next run reads what this one wrote, and says nothing more.
    EXPECT_TRUE(QFileInfo(iniPath()).isFile());
    fakes.messages.shown.clear();
    start();
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(ProgramSettingsFile, a_byte_order_mark_leaves_one_general_section) {
    writeIni("\xEF\xBB\xBF[General]\r\nMiniBar_OnScreen=TRUE\r\n");
    start();
    EXPECT_TRUE(program->windowModes().flag(qx::WindowId::MiniBar));
    stop();
    EXPECT_EQ(ini().count(QStringLiteral("[General]"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(readFile(iniPath()).startsWith("\xEF\xBB\xBF[General]"));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

}  // namespace
