// The printed lists: their lines from engine tables given here, the files
// written with CR LF line ends and opened in the viewer, and the prints the
// running program makes from its menus.

#include "editor/printed_lists.h"

#include "app_test_support.h"
#include "editor/equation_editor_window.h"
#include "fake_services.h"
#include "printed_cases.h"
#include "started_program.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

// Readable texts in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace qx;

// A fixed clock value, so the "Printed on" stamp in each expected line is the same on every run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 2));

// An in-memory engine: name lists keyed by kind and group, argument and description texts by name,
// and unit tables as (name, aliases) pairs.
struct TableEngine : IListEngine {
    std::map<std::pair<int, QString>, QStringList> groups;  // (kind, group) -> names
    std::map<QString, QString> args, descriptions;
    std::map<QString, std::vector<std::pair<QString, QString>>> units;

    int groupCount(int kind, const QString& group) override {
        auto it = groups.find({kind, group});
        return it == groups.end() ? 0 : static_cast<int>(it->second.size());
    }
    // n counts from 1. An unknown group or an n past the end gives an empty string.
    QString groupNth(int kind, const QString& group, int n) override {
        auto it = groups.find({kind, group});
        return it == groups.end() ? QString() : it->second.value(n - 1);
    }
    QString functionArgs(const QString& name) override { return args.count(name) ? args[name] : QString(); }
    QString functionDescription(const QString& name) override {
        return descriptions.count(name) ? descriptions[name] : QString();
    }
    // units[table] inserts an empty table for an unknown name, so its count is 0.
    int unitCount(const QString& table) override { return static_cast<int>(units[table].size()); }
    // at() throws for an n outside 1..count; aliases is filled only when a pointer is given.
    QString unit(const QString& table, int n, QString* aliases) override {
        const auto& u = units[table].at(static_cast<size_t>(n - 1));
        if (aliases) *aliases = u.second;
        return u.first;
    }
};

// The heading gives the name count. Each line is three spaces, the name and its arguments, plus
// the entry at the same position in the kind 4 list; the empty first entry adds nothing. Dashes
// then pad the head to 36 characters before the description: "   abs (x) " is 11, plus 25 dashes.
// A blank line closes the group.
TEST(BuiltInGroupLines, heading_names_aliases_and_dashes) {
    TableEngine e;
    e.groups[{2, "Arithmetic"}] = {"abs", "averylongfunctionnamethatgoeson"};
    e.groups[{4, "Arithmetic"}] = {"", "alias"};
    e.args = {{"abs", "(x)"}, {"averylongfunctionnamethatgoeson", "(a,b)"}};
    e.descriptions = {{"abs", "absolute value"}, {"averylongfunctionnamethatgoeson", "long one"}};
    EXPECT_EQ(builtInGroupLines(e, QStringLiteral("Arithmetic")),
              (QStringList{"Arithmetic (2)",
                           "   abs (x) -------------------------absolute value",
                           // A head of 33 characters or more still gets one dash.
                           "   averylongfunctionnamethatgoeson (a,b), alias -long one",
                           ""}));
}

// A title line with the given name and stamp comes first. Every group follows in fixed order,
// including empty ones such as "Limits (0)", and a rule of "=" closes the list.
TEST(BuiltInListLines, title_every_group_in_order_and_the_closing_rule) {
    TableEngine e;
    e.groups[{2, "Constants"}] = {"pi"};
    e.descriptions = {{"pi", "Archimedes"}};
    const QStringList lines = builtInListLines(e, QStringLiteral("Quandrelix v2.5.0"), kNow);
    EXPECT_EQ(lines.first(), QStringLiteral("Quandrelix v2.5.0 Built-in functions and constants. Printed on 2024/03/05-09:07:02"));
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"", "Constants (1)", "   pi ------------------------------Archimedes", ""}));
    EXPECT_EQ(lines.mid(5, 2), (QStringList{"Limits (0)", ""}));
    QStringList headings;
    // Headings are the lines that end in ")" and are not indented; their first word gives the
    // group order.
    for (const QString& l : lines)
        if (l.endsWith(u')') && !l.startsWith(u' ')) headings << l.section(u' ', 0, 0);
    EXPECT_EQ(headings, (QStringList{"Constants", "Limits", "Arithmetic", "Statistical", "Trigonometric",
                                     "Hyperbolic", "Financial", "Conditional", "Other"}));
    EXPECT_EQ(lines.last(), QStringLiteral("=============================="));
}

// A group with arguments prints "name args : description", and without them "name description".
// Each unit name is padded to one column, followed by its aliases in "- ( ... )"; a unit without
// aliases stands alone.
TEST(ConversionListLines, units_with_their_aliases_in_one_column) {
    TableEngine e;
    e.groups[{3, "Conversion"}] = {"Length", "Empty"};
    e.args = {{"Length", "(value,from,to)"}};
    e.descriptions = {{"Length", "distances"}, {"Empty", "nothing here"}};
    e.units["Length"] = {{"m", "meter,metre"}, {"inch", ""}, {"km", "kilometre"}};
    EXPECT_EQ(conversionListLines(e, QStringLiteral("Q"), kNow),
              (QStringList{"Q Conversion functions and conversion units. Printed on 2024/03/05-09:07:02",
                           "",
                           "Length (value,from,to) : distances",
                           "   m     - ( meter,metre )",
                           "   inch",
                           "   km    - ( kilometre )",
                           "",
                           "Empty nothing here",
                           "",
                           "=============================="}));
}

// A null or all-blank equation gives no lines at all; printEquation likewise writes nothing for "
// ".
TEST(EquationLines, equation_result_and_the_formula_being_edited) {
    EXPECT_TRUE(equationLines(QString(), QStringLiteral("0"), {}, kNow).isEmpty());
    EXPECT_TRUE(equationLines(QStringLiteral("   "), QStringLiteral("0"), {}, kNow).isEmpty());
    EXPECT_EQ(equationLines(QStringLiteral("1+2"), QStringLiteral("3"), {}, kNow),
              (QStringList{"QuandrelixEquation print on 2024/03/05-09:07:02", "", "Equation:", "1+2", "", "Result:", "3"}));
    // The third argument names the item being updated and says whether it is a function; either
    // way one line follows the title.
    EXPECT_EQ(equationLines(QStringLiteral("x*2"), QStringLiteral("4"), {QStringLiteral("f(x)"), true}, kNow).at(1),
              QStringLiteral("Updating user-defined function : f(x)"));
    EXPECT_EQ(equationLines(QStringLiteral("7"), QStringLiteral("7"), {QStringLiteral("v"), false}, kNow).at(1),
              QStringLiteral("Updating user-defined variable : v"));
}

// The lists write into a temporary folder, and the shell and message services are fakes that
// record what was opened and shown.
class PrintedListsFiles : public ::testing::Test {
protected:
    qxtest::TempDir data;
    app::FakeServices fakes;
    app::Services services = fakes.services();
    TableEngine engine;
    PrintedLists lists{engine, services, data.path(), [] { return QStringLiteral("T"); }};
};

// Each line, the last included, ends in CR LF, and the file is opened once by its absolute path.
TEST_F(PrintedListsFiles, writes_cr_lf_lines_in_utf8_and_opens_the_file) {
    lists.clock = [] { return kNow; };
    lists.printEquation(QStringLiteral("2\u00B2*1\u00B0/\u00B5"), QStringLiteral("4"), {});
    EXPECT_EQ(qxtest::readFile(data.file(kEquationPrintFile)),
              QByteArray("QuandrelixEquation print on 2024/03/05-09:07:02\r\n\r\nEquation:\r\n"
                         "2\xC2\xB2*1\xC2\xB0/\xC2\xB5\r\n\r\n"
                         "Result:\r\n4\r\n"));
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0].toLocalFile(), QFileInfo(data.file(kEquationPrintFile)).absoluteFilePath());
}

TEST_F(PrintedListsFiles, an_empty_equation_writes_and_opens_nothing) {
    lists.printEquation(QStringLiteral(" "), QStringLiteral("x"), {});
    EXPECT_FALSE(QFileInfo::exists(data.file(kEquationPrintFile)));
    EXPECT_TRUE(fakes.shell.opened.empty());
}

// The folder does not exist, so the write fails: one message is shown and nothing is opened.
TEST_F(PrintedListsFiles, a_file_that_cannot_be_written_is_reported_and_not_opened) {
    PrintedLists nowhere(engine, services, data.file(QStringLiteral("missing/folder")), [] { return QString(); });
    nowhere.printBuiltInList();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.shell.opened.empty());
}

// A list's file that the program keeps (a collection or history of that
// name) stays; the list goes beside it.
struct KeptList {
    const char* label;
    const QString* file;
    void (*print)(PrintedLists&);
};

void PrintTo(const KeptList& c, std::ostream* os) { qxtest::printField(*os, c.label); }

class PrintedListKept : public PrintedListsFiles, public ::testing::WithParamInterface<KeptList> {};

// When a list's file name belongs to a file the program keeps, that file's content stays and the
// list goes to the name with ".Lst" appended; that file is the one opened.
TEST_P(PrintedListKept, goes_beside_the_kept_file) {
    const QString kept = data.file(*GetParam().file);
    qxtest::writeFile(kept, "kept\n");
    // Marks the file as one the program keeps.
    fakes.kept.files = {kept};
    lists.clock = [] { return kNow; };
    GetParam().print(lists);
    EXPECT_EQ(qxtest::readFile(kept), QByteArray("kept\n"));
    EXPECT_TRUE(qxtest::readFile(kept + QStringLiteral(".Lst")).contains(" on 2024/03/05-09:07:02\r\n")) << GetParam().label;
    ASSERT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.shell.opened[0].toLocalFile(), QFileInfo(kept + QStringLiteral(".Lst")).absoluteFilePath());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PrintedListKept,
    ::testing::Values(KeptList{"built_in", &kBuiltInListFile, [](PrintedLists& l) { l.printBuiltInList(); }},
                      KeptList{"conversion", &kConversionListFile, [](PrintedLists& l) { l.printConversionList(); }},
                      KeptList{"equation", &kEquationPrintFile,
                               [](PrintedLists& l) { l.printEquation(QStringLiteral("1"), QStringLiteral("1"), {}); }}),
    [](const auto& info) { return std::string(info.param.label); });

// The program's history named as the list: it stays as it was.
class ProgramPrintsBesideHistory : public qxtest::StartedProgram {};

// Runs the program three times with the history named as the conversion list. The first run saves
// one entry, the second prints the list, and the third checks that the history still loads with
// exactly that entry.
TEST_F(ProgramPrintsBesideHistory, the_conversion_list_leaves_a_history_of_its_name_alone) {
    const QString command = QStringLiteral("History=") + kConversionListFile;
    auto first = launch(command);
    first->history().push(QStringLiteral("6*7"), DisplayOptions{});
    first->appExit();
    // appExit and then reset end the first run before the next launch uses the same data folder.
    first.reset();
    const QString history = data.file(kConversionListFile);
    const QByteArray before = qxtest::readFile(history);
    ASSERT_FALSE(before.isEmpty());
    program = launch(command);
    trigger(program->editor(), "mnuEqEdit_PrintConversionList");
    // The history is byte-for-byte the same after the print.
    EXPECT_EQ(qxtest::readFile(history), before);
    EXPECT_TRUE(qxtest::readFile(history + QStringLiteral(".Lst")).contains("Conversion functions and conversion units"));
    program->appExit();
    program.reset();
    auto again = launch(command);
    EXPECT_EQ(again->history().menuState().entries, QStringList{QStringLiteral("6*7")});
}

// ---- From the running program's menus, over the built engine

class ProgramPrints : public qxtest::StartedProgram {
protected:
    // The ASSERT stops the test before any use of a missing editor.
    void SetUp() override {
        start();
        ASSERT_NE(program->editor(), nullptr);
    }
    // Splitting on CR LF leaves an empty last element after the final line end; the equation test
    // expects it.
    QStringList fileLines(const QString& name) const {
        return QString::fromUtf8(qxtest::readFile(data.file(name))).split(QStringLiteral("\r\n"));
    }
};

TEST_F(ProgramPrints, built_in_list_from_the_editor_menu) {
    trigger(program->editor(), "mnuEqEdit_PrintBuiltInFunctions");
    const QStringList lines = fileLines(kBuiltInListFile);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Quandrelix v2.5.0 Built-in functions and constants. Printed on ")));
    // The count comes from the built engine; it is element 2 because the title and a blank line
    // come first.
    EXPECT_EQ(lines.value(2), QStringLiteral("Constants (18)"));
    EXPECT_TRUE(lines.contains(QStringLiteral("   pi ------------------------------Archimedes' Constant 3.14159..")));
    EXPECT_EQ(fakes.shell.opened.size(), 1u);
    // The engine's texts arrive as UTF-8: "Nm²/kg²" is valid in a UTF-8 viewer.
    const QByteArray bytes = qxtest::readFile(data.file(kBuiltInListFile));
    EXPECT_TRUE(bytes.contains("Nm\xC2\xB2/kg\xC2\xB2"));
    // Decoding and re-encoding give back the same bytes only when they decode without replacement.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "the whole file is valid UTF-8";
}

// One print from the editor menu and one from the conversion window's own menu each open a file.
TEST_F(ProgramPrints, conversion_list_from_the_editor_and_the_conversion_window) {
    trigger(program->editor(), "mnuEqEdit_PrintConversionList");
    const QStringList lines = fileLines(kConversionListFile);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Quandrelix v2.5.0 Conversion functions and conversion units. Printed on ")));
    EXPECT_GT(lines.size(), 30);
    ASSERT_NE(program->conversion().window(), nullptr);
    trigger(program->conversion().window(), "mnuConvert_Print");
    EXPECT_EQ(fakes.shell.opened.size(), 2u);
}

TEST_F(ProgramPrints, equation_with_its_shown_result) {
    QTest::keyClicks(program->editor()->equationEdit(), QStringLiteral("6*7"));
    trigger(program->editor(), "mnuEqEdit_PrintEquation");
    const QStringList lines = fileLines(kEquationPrintFile);
    // The expected result is the text shown in the editor, "42.0000", not the bare value.
    EXPECT_EQ(lines.mid(1), (QStringList{"", "Equation:", "6*7", "", "Result:", "42.0000", ""}));
}

}  // namespace
