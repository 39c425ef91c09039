// The collection and history a start opens, settled before either opens so
// that one file never serves as both.

#include "collection/startup_files.h"

#include "app_test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// Names are relative to a fresh temporary data folder: the collection asked for, the one expected
// to open, and the expected history name.
struct ChoiceCase {
    const char* name;
    const char* commandText;
    const char* collection;        // in the data folder
    const char* openedCollection;  // in the data folder
    const char* historyName;
    const char* warningNames;      // a file the one warning names; empty: no warning
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class StartupFileChoice : public ::testing::TestWithParam<ChoiceCase> {};

// settleStartupFiles takes the command text, the data folder, the collection asked for, the
// fallback collection and a warning callback. It returns the collection and history name to open,
// and warnings are gathered through the callback.
TEST_P(StartupFileChoice, one_file_never_serves_as_both) {
    const ChoiceCase& c = GetParam();
    qxtest::TempDir data;
    auto inData = [&](const char* name) { return data.file(QString::fromLatin1(name)); };
    QStringList warnings;
    const StartupFiles files =
        settleStartupFiles(QString::fromLatin1(c.commandText), data.path(), inData(c.collection),
                           inData("Fallback.QXC"), [&](const QString& message) { warnings << message; });
    EXPECT_EQ(files.collection, inData(c.openedCollection));
    EXPECT_EQ(files.historyName, QString::fromLatin1(c.historyName));
    // An empty name means no warning is expected; otherwise exactly one, naming that file.
    if (*c.warningNames) {
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(inData(c.warningNames))) << warnings[0].toStdString();
    } else {
        EXPECT_TRUE(warnings.isEmpty());
    }
}

// A history switch naming the collection falls back to the QXHist history, and a collection named
// QXHist.QXH opens Fallback.QXC instead. Both warn once, naming QXHist.QXH.
INSTANTIATE_TEST_SUITE_P(
    Switches, StartupFileChoice,
    ::testing::Values(
        ChoiceCase{"no_history_switch", "", "Mine.QXC", "Mine.QXC", "QXHist", ""},
        ChoiceCase{"a_history_of_its_own", "History=Other", "Mine.QXC", "Mine.QXC", "Other", ""},
        ChoiceCase{"a_history_naming_the_collection_takes_the_default_history", "History=Mine.QXC", "Mine.QXC",
                   "Mine.QXC", "QXHist", "QXHist.QXH"},
        ChoiceCase{"a_collection_naming_the_default_history_opens_the_default_collection", "", "QXHist.QXH",
                   "Fallback.QXC", "QXHist", "QXHist.QXH"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
