// The "Formula" and "History" switches at start-up: checked against each
// other before either file opens, so one file never serves as both.

#include "editor/calculation_history.h"
#include "collection/collection_area.h"
#include "started_program.h"

#include <gtest/gtest.h>

namespace {

using namespace qx;

class StartupFiles : public qxtest::StartedProgram {
protected:
    QString collectionWith(const char* name, const char* record) {
        auto program = launch();
        const QString path = data.file(QString::fromLatin1(name));
        fakes.fileDialogs.answers = {path};
        program->collectionArea().collection().saveCollectionAsDialog(true);
        EXPECT_TRUE(program->collectionArea().bridge().formulaNewRecord(QString::fromLatin1(record), QStringLiteral("1"),
                                                                       QString(), DisplayOptions{}));
        program->appExit();
        return path;
    }
};

TEST_F(StartupFiles, a_history_switch_naming_the_collection_takes_the_default_history) {
    // Makes a collection file holding the one record "keep", so that a later launch has something
    // that could be overwritten if that file were also taken as the history.
    const QString collection = collectionWith("x.QXC", "keep");
    const QByteArray before = qxtest::readFile(collection);
    // Formula= gives the collection's full path and History= names the same file by its bare name,
    // so the check must match the two as one file.
    auto program = launch(QStringLiteral("Formula=") + collection + QStringLiteral(" History=x.QXC"));
    EXPECT_EQ(program->historyName(), kDefaultHistoryName);
    EXPECT_EQ(program->collectionArea().bridge().formulaNames(), QStringList{QStringLiteral("keep")});
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(collection)) << fakes.messages.shown[0].text.toStdString();
    // A pushed calculation gives the exit something to write as history, so comparing the
    // collection's bytes with the earlier copy shows that the history went to the default file and
    // not into the collection.
    program->history().push(QStringLiteral("1+1"), DisplayOptions{});
    program->appExit();
    EXPECT_EQ(qxtest::readFile(collection), before);
}

// From a fault: the collection opened first and emptied the history at once.
TEST_F(StartupFiles, a_collection_switch_naming_the_history_opens_the_default_collection) {
    {
        // A first run leaves one entry, "12*7", in the default history file, so the second launch
        // has a history that could be emptied.
        auto program = launch();
        program->history().push(QStringLiteral("12*7"), DisplayOptions{});
        program->appExit();
    }
    const QString history = data.file(QStringLiteral("QXHist.QXH"));
    const QByteArray before = qxtest::readFile(history);
    // Only Formula= is given, and it names the history file; the expected result is the default
    // collection, one history entry kept, one message naming the file, and the history's bytes
    // unchanged after exit.
    auto program = launch(QStringLiteral("Formula=") + history);
    EXPECT_EQ(program->collectionArea().collection().collectionFile(), data.file(QStringLiteral("Quandrelix.QXC")));
    EXPECT_EQ(program->history().count(), 1);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(history)) << fakes.messages.shown[0].text.toStdString();
    program->appExit();
    EXPECT_EQ(qxtest::readFile(history), before);
}

}  // namespace
