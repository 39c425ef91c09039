// The foundation's promises checked from the outside: string settings that
// look like other lines of the file read back exactly, doubles in every form the
// writer produces read back, and texts with "²" and "°" reach the engine as
// the single bytes its unit names use.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "app_test_support.h"
#include "shell/config.h"
#include "shell/engine_binding.h"
#include "shell/numbers.h"
#include "started_program.h"

#include "printed_cases.h"

using namespace qx::app;
using qxtest::readFile;
using qxtest::TempDir;

namespace {

Config makeConfig(const QString& file) {
    return Config(file, [](const QString& t) { return isPlainNumber(t); });
}

// ---- Strings: what was put is what is got

struct StringCase {
    const char* name;
    QString text;
};

void PrintTo(const StringCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class StringSettingRoundTrip : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringSettingRoundTrip, reads_back_exactly) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    config.IniPutString("S", GetParam().text);
    EXPECT_EQ(config.IniGetString("S", "default"), GetParam().text);
    // The value stays on its one line of the file.
    EXPECT_EQ(readFile(dir.file("q.ini")).count('\n'), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringSettingRoundTrip,
    ::testing::Values(StringCase{"inner_blanks_and_tabs", "Graph\tData 1.QXP"},
                      StringCase{"looks_like_a_section", "[Plotter]"},
                      StringCase{"looks_like_a_comment", "; not a comment"},
                      StringCase{"equals_signs", "a=b=c"},
                      StringCase{"escape_lookalike", "\"9\" stays text"},
                      StringCase{"tab_at_the_256th_character", QString(255, u'y') + u'\t'}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file keeps no blanks around a value, as profile files never
// have; tabs are escaped and so survive at either end.
TEST(StringSettingTrim, outer_blanks_are_trimmed_outer_tabs_kept) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    config.IniPutString("S", " \t x \t ");
    EXPECT_EQ(config.IniGetString("S", "default"), "\t x \t");
}

// ---- Doubles in the forms the writer produces

struct DoubleCase {
    const char* name;
    double value;
};

void PrintTo(const DoubleCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class DoubleSettingRoundTrip : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleSettingRoundTrip, put_returns_and_get_reads_the_value) {
    TempDir dir;
    Config config = makeConfig(dir.file("q.ini"));
    const double v = GetParam().value;
    EXPECT_DOUBLE_EQ(config.IniPutDouble("D", v), v);
    EXPECT_DOUBLE_EQ(config.IniGetDouble("D", "0"), v);
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleSettingRoundTrip,
                         ::testing::Values(DoubleCase{"small_with_exponent", 1e-5},
                                           DoubleCase{"large_with_exponent", 1.5e20},
                                           DoubleCase{"negative_tiny", -2.5e-300},
                                           DoubleCase{"fifteen_digits", 123456789012345.0},
                                           DoubleCase{"zero", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Texts reach the engine as Windows-1252

class EngineTexts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine_.Version(), 12);
        ASSERT_TRUE(engine_.Init(store_.file("t.QXC")).isEmpty());
    }
    void TearDown() override { engine_.Term(); }

    TempDir store_;
    EngineBinding engine_{qxtest::builtEngineFolder()};
};

// The engine knows these unit names only with the single bytes 0xB2 and
// 0xB0; UTF-8's two bytes would name no unit and give no value.
TEST_F(EngineTexts, unit_names_with_square_and_degree_are_understood) {
    EXPECT_NEAR(engine_.EquationProcess(QString::fromUtf8("Acceleration(1, m/s\u00B2, gal)"), 0), 100.0, 1e-9);
    EXPECT_NEAR(engine_.EquationProcess(QString::fromUtf8("Temperature(100, \u00B0C, \u00B0F)"), 0), 212.0, 1e-9);
}

TEST_F(EngineTexts, formula_with_square_and_degree_round_trips_through_the_history) {
    ASSERT_EQ(engine_.Hist_Init(store_.file("h.QXH"), 10), 0);
    const QString formula = QString::fromUtf8("sin(45\u00B0) + 1.2\u00B2 \u20AC");
    engine_.Hist_Push(formula, 4, 0, 0);
    ASSERT_EQ(engine_.Hist_GetCnt(), 1);
    EXPECT_EQ(engine_.Hist_GetNthFormula(1), formula);
    EXPECT_EQ(toEngine(engine_.Hist_GetNthFormula(1)), QByteArray("sin(45\xB0) + 1.2\xB2 \x80"));
    engine_.Hist_Term();
}

}  // namespace

namespace {

// ---- The whole start-up under the rule that a missing key writes nothing

class FoundationStart : public qxtest::StartedProgram {};

TEST_F(FoundationStart, a_first_start_writes_none_of_the_defaults_it_read) {
    start();
    ASSERT_NE(program, nullptr);
    const QString written = QFile::exists(iniPath()) ? ini() : QString();
    for (const char* key : {"DefDecPlaces", "DefTrigUnits", "DefDispFormat", "HistoryFileName", "PreferWinHelp",
                            "ShowInSystemTray", "GhostVal", "GhostEnable", "BackStr", "ForeStr", "BoldStr",
                            "FontStr", "SizeStr", "SOTEqEdit", "CHCNT"}) {
        EXPECT_FALSE(written.contains(QLatin1String(key))) << key << "\n" << written.toStdString();
    }
}

TEST_F(FoundationStart, a_key_standing_empty_gets_its_default_written_back) {
    start("[General]\nDefDecPlaces=\nShowInSystemTray=\n");
    const QString written = ini();
    EXPECT_TRUE(written.contains(QStringLiteral("DefDecPlaces=4"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("ShowInSystemTray=True"))) << written.toStdString();
}

}  // namespace
