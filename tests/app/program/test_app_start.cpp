// The steps before any window: data folder, configuration file, version
// check, switches and help file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app_test_support.h"
#include "fake_services.h"
#include "program/app_main.h"
#include "shell/app_state.h"

using namespace qx::app;
using qxtest::TempDir;

namespace {

// Points the data folder at data_ and saves the current directory, which prepareProgram moves into
// the data folder. TearDown puts both back for the next test.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QUANDRELIX_DATA_DIR", QFile::encodeName(data_.path()));
        before_ = QDir::currentPath();
    }
    void TearDown() override {
        qunsetenv("QUANDRELIX_DATA_DIR");
        QDir::setCurrent(before_);
    }
    TempDir data_;
    // Stands for the program's folder; the engine library is copied into it only when a test needs
    // it there.
    TempDir exe_;
    QString before_;
    FakeServices fakes_;
};

// From a fault: the data folder was made before the engine was checked.
TEST_F(ProgramStart, a_missing_engine_ends_the_start_before_anything_is_created) {
    // A data folder two levels below data_ that does not exist yet, so creating it at any level
    // would show.
    const QString folder = data_.file("not/yet");
    qputenv("QUANDRELIX_DATA_DIR", QFile::encodeName(folder));
    AppState state;
    state.services = fakes_.services();
    // The binding looks in an empty folder, so no engine is found.
    EngineBinding missing(exe_.path());
    // The last argument replaces the binding that prepareProgram would otherwise make for itself.
    EXPECT_FALSE(prepareProgram(state, exe_.path(), {"quandrelix"}, &missing));
    EXPECT_EQ(fakes_.messages.shown.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(data_.file("not")));
    // The start stopped before it changed the current directory.
    EXPECT_EQ(QDir::currentPath(), before_);
}

TEST_F(ProgramStart, missing_engine_shows_both_messages_and_stops) {
    AppState state;
    EngineBinding engine(exe_.path());
    state.services = fakes_.services();
    EXPECT_FALSE(CheckDllVersion(engine, fakes_.messages));
    ASSERT_EQ(fakes_.messages.shown.size(), 2u);
    EXPECT_EQ(fakes_.messages.shown[0].text, "libquandrelix.so missing or wrong version (0dll/12exe)");
    EXPECT_EQ(fakes_.messages.shown[1].text, "Cannot run due to incorrect or missing DLL. Please re-install.");
    EXPECT_EQ(fakes_.messages.shown[1].title, "Quandrelix");
}

TEST_F(ProgramStart, engine_beside_the_program_passes_and_settings_go_to_the_data_folder) {
    // QX_ENGINE_LIBRARY names the built engine; the copy puts it beside the program in exe_.
    ASSERT_TRUE(QFile::copy(QX_ENGINE_LIBRARY, exe_.file("libquandrelix.so")));
    // The version check through a binding pointed at the temporary folder;
    // prepareProgram's own binding finds the engine beside the test program.
    AppState state;
    state.services = fakes_.services();
    EngineBinding engine(exe_.path());
    ASSERT_TRUE(CheckDllVersion(engine, fakes_.messages));
    EXPECT_TRUE(fakes_.messages.shown.empty());

    // The first argument is the program's name and is left out of commandText.
    ASSERT_TRUE(prepareProgram(state, exe_.path(), {"quandrelix", "noghost", "Formula=/x/a.QXC", "NoStayOnTopX"}));
    // Canonical paths are compared because a temporary folder can be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(data_.path()).canonicalFilePath());
    EXPECT_EQ(state.config.iniFile(), data_.file("Quandrelix.ini"));
    EXPECT_TRUE(state.noGhost);
    // NoStayOnTopX, with its trailing X, still sets noStayOnTop.
    EXPECT_TRUE(state.noStayOnTop);
    EXPECT_FALSE(state.noMouseWheel);
    // The arguments after the program's name, joined by single spaces.
    EXPECT_EQ(state.commandText, "noghost Formula=/x/a.QXC NoStayOnTopX");
    EXPECT_EQ(state.help.viewer(), HelpViewer::Window);
    EXPECT_EQ(state.help.folder(), QDir(exe_.path()).filePath("help"));
    EXPECT_FALSE(QFile::exists(data_.file("Quandrelix.ini"))) << "reading settings writes nothing";
}

TEST(Guards, restore_counter_and_flag) {
    int busy = 0;
    bool loading = false;
    {
        // Each CountGuard adds one for its lifetime, so the two nested guards count to 2. The
        // FlagGuard holds the flag true while it lives.
        CountGuard outer(busy);
        CountGuard inner(busy);
        FlagGuard flag(loading);
        EXPECT_EQ(busy, 2);
        EXPECT_TRUE(loading);
    }
    // Leaving the scope undoes all three: the count is back to 0 and the flag back to false.
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(loading);
}

}  // namespace

#include "shell/numbers.h"

#include "printed_cases.h"

namespace {

struct OptionsCase {
    const char* name;
    const char* file;
    int decimalPlaces, angleUnit, displayFormat;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class DefaultDisplayOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DefaultDisplayOptions, are_clamped_whatever_the_file_holds) {
    TempDir dir;
    qxtest::writeFile(dir.file("q.ini"), GetParam().file);
    // The lambda decides which text counts as a number when the settings are read.
    Config config(dir.file("q.ini"), [](const QString& t) { return isPlainNumber(t); });
    const DisplayOptions o = LoadDefaultDisplayOptions(config);
    EXPECT_EQ(o.decimalPlaces, GetParam().decimalPlaces);
    EXPECT_EQ(o.angleUnit, GetParam().angleUnit);
    EXPECT_EQ(o.displayFormat, GetParam().displayFormat);
}

// DefDecPlaces is kept to 0..14, DefTrigUnits to 0..2 and DefDispFormat to 0..10. An empty file
// gives 4, 0 and 0. A value that is not a plain number, such as x or 1e9, or one that is empty,
// gives 0 rather than the default.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultDisplayOptions,
    ::testing::Values(OptionsCase{"defaults", "", 4, 0, 0},
                      OptionsCase{"in_range", "[General]\nDefDecPlaces=14\nDefTrigUnits=2\nDefDispFormat=10\n", 14, 2, 10},
                      OptionsCase{"too_large", "[General]\nDefDecPlaces=99\nDefTrigUnits=7\nDefDispFormat=32767\n", 14, 2, 10},
                      OptionsCase{"negative", "[General]\nDefDecPlaces=-1\nDefTrigUnits=-5\nDefDispFormat=-32768\n", 0, 0, 0},
                      OptionsCase{"not_numbers", "[General]\nDefDecPlaces=x\nDefTrigUnits=1e9\nDefDispFormat=\n", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultDisplayOptionsSave, writes_the_three_keys_once) {
    TempDir dir;
    Config config(dir.file("q.ini"), [](const QString& t) { return isPlainNumber(t); });
    // The file does not exist yet: saving creates it with a [General] section and the three keys
    // in this order.
    SaveDefaultDisplayOptions(config, DisplayOptions{6, 1, 3});
    EXPECT_EQ(qxtest::readFile(dir.file("q.ini")), "[General]\nDefDecPlaces=6\nDefTrigUnits=1\nDefDispFormat=3\n");
}

}  // namespace
