// Starting with the desktop session through an autostart entry, and the
// function feedback switch: the entry's exact text for awkward paths, where
// it goes, on twice, off with nothing there, a moved program, and a switch
// set to what it already is writing nothing.

#include "shell/start_control.h"

#include "app_test_support.h"
#include "shell/numbers.h"
#include "fake_services.h"
#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#include "printed_cases.h"

namespace {

using namespace qx::app;

// One row of the table: a program path and the Exec= value expected for it.
struct ExecCase {
    const char* name;
    const char* path;
    const char* exec;  // the Exec= value as it stands in the file; "" for none
};

void PrintTo(const ExecCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class ExecValue : public ::testing::TestWithParam<ExecCase> {};

// The value is the path in double quotes. Double quote, dollar and backtick get two backslashes in
// front, and a backslash becomes four. Percent is doubled and non-ASCII text passes as it is. A
// newline, a tab or an empty path gives an empty value, meaning the path is refused.
TEST_P(ExecValue, quotes_and_escapes_the_path) {
    EXPECT_EQ(desktopExecValue(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().exec));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExecValue,
    ::testing::Values(ExecCase{"plain", "/usr/bin/quandrelix", "\"/usr/bin/quandrelix\""},
                      ExecCase{"blank", "/opt/My Apps/quandrelix", "\"/opt/My Apps/quandrelix\""},
                      ExecCase{"double_quote", "/opt/a\"b/q", "\"/opt/a\\\\\"b/q\""},
                      ExecCase{"dollar", "/opt/$HOME/q", "\"/opt/\\\\$HOME/q\""},
                      ExecCase{"backtick", "/opt/a`b/q", "\"/opt/a\\\\`b/q\""},
                      ExecCase{"backslash", "/opt/a\\b/q", "\"/opt/a\\\\\\\\b/q\""},
                      ExecCase{"percent", "/opt/100%/q", "\"/opt/100%%/q\""},
                      ExecCase{"non_ascii", "/opt/Pr\xC3\xBC" "fung/q", "\"/opt/Pr\xC3\xBC" "fung/q\""},
                      ExecCase{"newline_refused", "/opt/a\nb/q", ""},
                      ExecCase{"tab_refused", "/opt/a\tb/q", ""},
                      ExecCase{"empty_refused", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An absolute config home gets /autostart added. An empty or relative one falls back to
// .config/autostart under the home folder.
TEST(AutostartFolder, follows_the_config_home_variable) {
    EXPECT_EQ(autostartFolder(QStringLiteral("/x/cfg"), QStringLiteral("/home/u")), QStringLiteral("/x/cfg/autostart"));
    EXPECT_EQ(autostartFolder(QString(), QStringLiteral("/home/u")), QStringLiteral("/home/u/.config/autostart"));
    // A relative value is not a config home.
    EXPECT_EQ(autostartFolder(QStringLiteral("cfg"), QStringLiteral("/home/u")),
              QStringLiteral("/home/u/.config/autostart"));
}

// The whole entry, each line ending in a newline. A path the Exec value refuses gives an empty
// entry.
TEST(AutostartEntry, is_a_complete_desktop_entry) {
    EXPECT_EQ(autostartEntry(QStringLiteral("/usr/bin/quandrelix")),
              QByteArray("[Desktop Entry]\nType=Application\nName=Quandrelix\nExec=\"/usr/bin/quandrelix\"\n"
                         "Terminal=false\nX-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(autostartEntry(QStringLiteral("/a\nb")).isEmpty());
}

// The autostart folder sits inside a fresh temporary folder and does not exist until something is
// written there. entry() reads whatever file is at entryPath.
class AutostartTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    QString folder = dir.file(QStringLiteral("autostart"));
    Autostart autostart{folder};
    QByteArray entry() const { return qxtest::readFile(autostart.entryPath()); }
};

// A second on rewrites the same text and leaves Quandrelix.desktop as the only file in the folder.
TEST_F(AutostartTest, on_twice_leaves_one_entry_with_the_same_text) {
    EXPECT_FALSE(autostart.isOn());
    EXPECT_TRUE(autostart.set(true, QStringLiteral("/usr/bin/quandrelix")));
    const QByteArray first = entry();
    EXPECT_TRUE(autostart.set(true, QStringLiteral("/usr/bin/quandrelix")));
    EXPECT_EQ(entry(), first);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Quandrelix.desktop")});
    EXPECT_TRUE(autostart.isOn());
}

// Turning off when no entry exists succeeds and does not create the folder.
TEST_F(AutostartTest, off_with_no_entry_changes_nothing) {
    EXPECT_TRUE(autostart.set(false, QString()));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Off then on with a new path writes an entry that carries only the new path.
TEST_F(AutostartTest, a_moved_program_still_reads_as_on_and_off_then_on_writes_the_new_path) {
    autostart.set(true, QStringLiteral("/old/quandrelix"));
    EXPECT_TRUE(autostart.isOn());
    autostart.set(false, QString());
    EXPECT_FALSE(autostart.isOn());
    autostart.set(true, QStringLiteral("/new/quandrelix"));
    EXPECT_TRUE(entry().contains("Exec=\"/new/quandrelix\"\n"));
    EXPECT_FALSE(entry().contains("/old/"));
}

// A file with Hidden=true exists but reads as off.
TEST_F(AutostartTest, an_entry_the_desktop_marked_hidden_reads_as_off) {
    QDir().mkpath(folder);
    qxtest::writeFile(autostart.entryPath(), "[Desktop Entry]\nExec=x\nHidden=true\n");
    EXPECT_FALSE(autostart.isOn());
}

// For a path the entry cannot carry, set returns false and no file is created.
TEST_F(AutostartTest, a_path_no_entry_can_carry_writes_nothing_and_says_so) {
    EXPECT_FALSE(autostart.set(true, QStringLiteral("/a\nb")));
    EXPECT_FALSE(QFileInfo::exists(autostart.entryPath()));
}

// A plain file stands where the folder should be, so the folder cannot be made. set fails and the
// file is left untouched.
TEST_F(AutostartTest, a_folder_that_cannot_be_made_is_a_failure) {
    qxtest::writeFile(folder, "a file where the folder should be");
    EXPECT_FALSE(autostart.set(true, QStringLiteral("/usr/bin/quandrelix")));
    EXPECT_EQ(qxtest::readFile(folder), QByteArray("a file where the folder should be"));
}

// The ini file lives in the temporary folder, and numbers use '.' as the decimal mark. The control
// counts panel refreshes through its callback and uses /p/q as the program path.
class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest() {
        state.config.setIniFile(dir.file(QStringLiteral("Quandrelix.ini")));
        state.config.setNumberTest([](const QString& t) { return isPlainNumber(t, u'.'); });
    }
    qxtest::TempDir dir;
    AppState state;
    int refreshes = 0;
    StartControl control{state, Autostart(dir.file(QStringLiteral("autostart"))), QStringLiteral("/p/q"),
                         [this] { ++refreshes; }};
};

// Loading gives false, and setting false again creates no ini file and causes no refresh.
TEST_F(FeedbackTest, setting_the_value_it_has_writes_nothing) {
    control.functionFeedbackLoad();
    EXPECT_FALSE(state.functionFeedback);
    control.functionFeedbackSet(false);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("Quandrelix.ini"))));
    EXPECT_EQ(refreshes, 0);
}

// A second state and control read from the same ini file see the stored TRUE. They have no
// autostart folder, no program path and no refresh callback.
TEST_F(FeedbackTest, a_change_is_stored_kept_and_the_panel_refreshed) {
    control.functionFeedbackSet(true);
    EXPECT_TRUE(state.functionFeedback);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(qxtest::readFile(dir.file(QStringLiteral("Quandrelix.ini"))).contains("FunctionFeedback=TRUE"));
    AppState next;
    next.config.setIniFile(dir.file(QStringLiteral("Quandrelix.ini")));
    StartControl again(next, Autostart(QString()), QString());
    again.functionFeedbackLoad();
    EXPECT_TRUE(next.functionFeedback);
}

// Turning run-at-startup on writes the entry for /p/q into the fixture's autostart folder, and
// turning it off reads back as off.
TEST_F(FeedbackTest, run_at_startup_goes_through_the_entry_of_the_program) {
    EXPECT_FALSE(control.runAtStartupGet());
    EXPECT_TRUE(control.runAtStartupSet(true));
    EXPECT_TRUE(control.runAtStartupGet());
    EXPECT_TRUE(qxtest::readFile(dir.file(QStringLiteral("autostart/Quandrelix.desktop"))).contains("Exec=\"/p/q\""));
    EXPECT_TRUE(control.runAtStartupSet(false));
    EXPECT_FALSE(control.runAtStartupGet());
}

// Every renameOver fails with errno set to EACCES, so the write of the entry fails with a reason
// that can be reported.
class WriteFails : public FileOps {
protected:
    bool renameOver(const QByteArray&, const QByteArray&) override {
        errno = EACCES;
        return false;
    }
};

// From a fault: a failed write of the entry was thrown away unseen.
TEST_F(FeedbackTest, a_failed_write_of_the_entry_is_reported_once_with_its_path) {
    FakeServices fakes;
    state.services = fakes.services();
    WriteFails failing;
    // The failing file operations are reset with nullptr right after the call, before any ASSERT
    // can return early.
    setFileOps(&failing);
    const bool written = control.runAtStartupSet(true);
    setFileOps(nullptr);
    EXPECT_FALSE(written);
    EXPECT_FALSE(control.runAtStartupGet());
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    // The message must name the path in native separators and be more than 30 characters longer
    // than the path, because the reason follows it.
    const QString path = QDir::toNativeSeparators(dir.file(QStringLiteral("autostart/Quandrelix.desktop")));
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(path)) << fakes.messages.shown[0].text.toStdString();
    EXPECT_GT(fakes.messages.shown[0].text.size(), path.size() + 30) << "the reason follows the path";
}

}  // namespace
