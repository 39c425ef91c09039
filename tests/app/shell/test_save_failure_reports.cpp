// Where a failed save of the program's own files is told: a box while the
// program runs, one box after an exit the user started, standard error at an
// exit nobody watches; a folder told unwritable at start-up is not told again.

#include "shell/save_failure_reports.h"

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

const QString kFolder = QStringLiteral("/data");
const QString kIni = QStringLiteral("/data/Quandrelix.ini");
const QString kElsewhere = QStringLiteral("/other/QXHist.QXH");

enum class Phase { Running, UserExit, UnattendedExit };

struct ReportCase {
    const char* name;
    Phase phase;
    bool folderToldAtStart;
    QString file;
    QStringList boxes;  // after the start-up's own message
    QStringList log;
};

void PrintTo(const ReportCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class SaveFailureReportsTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SaveFailureReportsTest, tells_each_failure_where_it_can_be_seen) {
    const ReportCase& c = GetParam();
    QStringList boxes, log;
    SaveFailureReports reports([&boxes](const QString& t) { boxes << t; }, [&log](const QString& t) { log << t; });
    if (c.folderToldAtStart) {
        reports.dataFolderUnwritable(kFolder, QStringLiteral("Read-only file system"));
        ASSERT_EQ(boxes, QStringList{SaveFailureReports::folderMessage(kFolder, QStringLiteral("Read-only file system"))});
        boxes.clear();
    }
    if (c.phase == Phase::UserExit) reports.exitBegins(ExitCause::User);
    if (c.phase == Phase::UnattendedExit) reports.exitBegins(ExitCause::Unattended);
    reports.failed(c.file, QStringLiteral("first: ") + c.file);
    reports.failed(c.file, QStringLiteral("second: ") + c.file);
    if (c.phase != Phase::Running) reports.exitEnds();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(log, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureReportsTest,
    ::testing::Values(
        ReportCase{"running_shows_a_box_each", Phase::Running, false, kIni,
                   {QStringLiteral("first: ") + kIni, QStringLiteral("second: ") + kIni}, {}},
        ReportCase{"running_in_the_folder_told_at_start_is_quiet", Phase::Running, true, kIni, {}, {}},
        ReportCase{"running_elsewhere_is_still_told", Phase::Running, true, kElsewhere,
                   {QStringLiteral("first: ") + kElsewhere, QStringLiteral("second: ") + kElsewhere}, {}},
        ReportCase{"user_exit_lists_them_in_one_box", Phase::UserExit, false, kIni,
                   {QStringLiteral("first: ") + kIni + u'\n' + QStringLiteral("second: ") + kIni}, {}},
        ReportCase{"user_exit_leaves_out_the_cause_told_at_start", Phase::UserExit, true, kIni, {}, {}},
        ReportCase{"unattended_exit_logs_each_and_shows_nothing", Phase::UnattendedExit, false, kIni, {},
                   {QStringLiteral("first: ") + kIni, QStringLiteral("second: ") + kIni}},
        ReportCase{"unattended_exit_logs_also_what_start_up_told", Phase::UnattendedExit, true, kIni, {},
                   {QStringLiteral("first: ") + kIni, QStringLiteral("second: ") + kIni}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFailureReports, an_exit_with_nothing_lost_shows_nothing) {
    int boxes = 0;
    SaveFailureReports reports([&boxes](const QString&) { ++boxes; }, {});
    reports.exitBegins(ExitCause::User);
    reports.exitEnds();
    EXPECT_EQ(boxes, 0);
}

}  // namespace
