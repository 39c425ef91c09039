// The command items another program pokes: which commands run, with what,
// and which are ignored.

#include "collection/dde_commands.h"

#include "fake_editor_engine.h"
#include "fake_peers.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// One poked command: the items as they arrive, whether runDdeCommand should report that it ran,
// and the calls the targets should see, joined by ";".
struct DdeCase {
    const char* label;
    DdeItems items;
    bool runs;
    const char* call;  // what the targets saw, "" for nothing
};

// Google Test prints a failing parameter through this; printing only the label keeps the failure
// message to the case name.
void PrintTo(const DdeCase& c, std::ostream* os) { qxtest::printField(*os, c.label); }

// The records and the collection as the commands reach them, in one list.
struct RecordedTargets : ILinkRecords, ILinkCollection {
    // Every call arrives here in order, one text each, so a whole command and its effects compare
    // as one string.
    QStringList calls;
    void addRecord(const QString& n, const QString& f, const QString& d, const DisplayOptions& o) override {
        record("add", n, f, d, o);
    }
    void updateRecord(const QString& n, const QString& f, const QString& d, const DisplayOptions& o) override {
        record("upd", n, f, d, o);
    }
    // Removal and loading carry only a name or a path, so their texts have no bar-separated
    // fields.
    void removeRecord(const QString& n) override { calls << QStringLiteral("del ") + n; }
    void loadCollection(const QString& p) override { calls << QStringLiteral("load ") + p; }
    // Formats a call as "what name|formula|description|places/unit/format". The first arg fills %1
    // to %4, and each later single arg fills the lowest marker left. For the add case this gives
    // "add r|2*3|about|0/1/0": no decimal places, angle unit 1, format 0.
    void record(const char* what, const QString& n, const QString& f, const QString& d, const DisplayOptions& o) {
        calls << QStringLiteral("%1 %2|%3|%4|%5/%6/%7")
                     .arg(QLatin1String(what), n, f, d)
                     .arg(o.decimalPlaces)
                     .arg(o.angleUnit)
                     .arg(o.displayFormat);
    }
};

// Runs one command against fresh targets, with "846" as the configured access code, and stores
// runDdeCommand's answer in *ran. Records and collection point at the same recorder, so their
// calls share one list. The fake editor's equations are appended after them as "set ...".
QString callsOf(const DdeItems& items, bool* ran) {
    RecordedTargets recorded;
    qxtest::FakeEquationEditor editor;
    DdeTargets t;
    t.records = &recorded;
    t.collection = &recorded;
    t.editor = &editor;
    *ran = runDdeCommand(items, QStringLiteral("846"), t);
    for (const QString& e : editor.equations) recorded.calls << QStringLiteral("set ") + e;
    return recorded.calls.join(u';');
}

// The third item is fixed to "about", which is why every expected add or update shows "about" as
// its description.
DdeItems items(const char* name, const char* formula, const char* trig, const char* code, const char* command) {
    return DdeItems{QString::fromLatin1(name), QString::fromLatin1(formula), QStringLiteral("about"),
                    QString::fromLatin1(trig),  QString::fromLatin1(code),    QString::fromLatin1(command)};
}

class DdeCommand : public ::testing::TestWithParam<DdeCase> {};

TEST_P(DdeCommand, runs_only_complete_commands_with_the_right_code) {
    const DdeCase& c = GetParam();
    bool ran = false;
    EXPECT_EQ(callsOf(c.items, &ran), QString::fromLatin1(c.call));
    EXPECT_EQ(ran, c.runs);
}

// The access code must equal the setting exactly: 847, a trailing blank and an empty code all
// refuse. Only "Deg" and "Grad" give units 1 and 2, and lower-case "deg" falls back to 0. Each
// command needs its own item. Add needs a formula, update and delete need a name, load reads its
// path from the name item, and SetFunction needs the formula. Command names compare case by case,
// so "udfadd" and an empty command do nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DdeCommand,
    ::testing::Values(
        DdeCase{"add", items("r", "2*3", "Deg", "846", "UDFAdd"), true, "add r|2*3|about|0/1/0"},
        DdeCase{"update_in_grads", items("r", "4", "Grad", "846", "UDFUpd"), true, "upd r|4|about|0/2/0"},
        DdeCase{"lower_case_units_are_radians", items("r", "4", "deg", "846", "UDFAdd"), true, "add r|4|about|0/0/0"},
        DdeCase{"delete", items("r", "", "", "846", "UDFDel"), true, "del r"},
        DdeCase{"load", items("/c/x.QXC", "", "", "846", "UDFLoad"), true, "load /c/x.QXC"},
        DdeCase{"set_equation", items("", "1+1", "", "846", "SetFunction"), true, "set 1+1"},
        DdeCase{"wrong_code", items("r", "1", "", "847", "UDFAdd"), false, ""},
        DdeCase{"code_with_a_blank", items("r", "1", "", "846 ", "UDFAdd"), false, ""},
        DdeCase{"empty_code", items("r", "1", "", "", "UDFAdd"), false, ""},
        DdeCase{"add_without_formula", items("r", "", "", "846", "UDFAdd"), false, ""},
        DdeCase{"update_without_name", items("", "1", "", "846", "UDFUpd"), false, ""},
        DdeCase{"delete_without_name", items("", "1", "", "846", "UDFDel"), false, ""},
        DdeCase{"load_without_path", items("", "", "", "846", "UDFLoad"), false, ""},
        DdeCase{"set_without_equation", items("x", "", "", "846", "SetFunction"), false, ""},
        DdeCase{"command_case_counts", items("r", "1", "", "846", "udfadd"), false, ""},
        DdeCase{"empty_command", items("r", "1", "", "846", ""), false, ""}),
    [](const ::testing::TestParamInfo<DdeCase>& info) { return std::string(info.param.label); });

// With the access code setting empty, even an empty poked code is refused, so an unset setting
// opens no command at all.
TEST(DdeCommand, an_empty_access_code_setting_opens_nothing) {
    qxtest::FakeEquationEditor editor;
    DdeTargets t;
    t.editor = &editor;
    EXPECT_FALSE(runDdeCommand(items("", "1", "", "", "SetFunction"), QString(), t));
    EXPECT_TRUE(editor.equations.isEmpty());
}

// An update whose description was never poked takes the stored one from the engine. A poked empty
// description replaces it. An add has nothing stored to keep.
TEST(DdeCommand, an_update_without_a_poked_description_keeps_the_stored_one) {
    RecordedTargets recorded;
    qxtest::FakeEditorEngine engine;
    engine.records[QStringLiteral("r")].description = QStringLiteral("r stored");
    DdeTargets t;
    t.records = &recorded;
    t.engine = &engine;
    DdeItems upd = items("r", "1", "", "846", "UDFUpd");
    // items() filled the description with "about"; clearing it and marking it unpoked models a
    // client that never sent that item.
    upd.description.clear();
    upd.descriptionPoked = false;
    EXPECT_TRUE(runDdeCommand(upd, QStringLiteral("846"), t));
    // A description poked, even an empty one, is the one stored.
    upd.descriptionPoked = true;
    EXPECT_TRUE(runDdeCommand(upd, QStringLiteral("846"), t));
    // A new record has no description to keep.
    DdeItems add = upd;
    add.command = QStringLiteral("UDFAdd");
    add.descriptionPoked = false;
    EXPECT_TRUE(runDdeCommand(add, QStringLiteral("846"), t));
    // The three calls in order: the stored description kept, the poked empty one stored, and the
    // add with an empty description.
    EXPECT_EQ(recorded.calls, (QStringList{QStringLiteral("upd r|1|r stored|0/0/0"), QStringLiteral("upd r|1||0/0/0"),
                                           QStringLiteral("add r|1||0/0/0")}));
}

}  // namespace
