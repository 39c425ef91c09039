// Plot files: everything of a graph written and read back, the order and
// form of the keys, files that lack keys or do not exist yet, the three
// dialogs, and files that are not plot files, refused and left untouched.
#include "graph/plot_file.h"
#include "fake_services.h"
#include "shell/numbers.h"

#include "app_test_support.h"
#include "fake_plot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "printed_cases.h"

namespace {

using namespace qx;

// One graph sheet's logic over plain doubles.
struct Sheet {
    // PlotFile receives raw pointers to this sheet's members, and the mode hook captures this, so
    // a Sheet must stay where it was built and outlive its file.
    explicit Sheet(app::Config& config, app::FakeServices& fakes, const QString& folder) {
        PlotFileParts parts;
        parts.config = &config;
        parts.form = &form;
        parts.plot = &plot;
        parts.readout = &readout;
        parts.control = &control;
        parts.messages = &fakes.messages;
        parts.dialogs = &fakes.fileDialogs;
        parts.programFolder = folder;
        // Counts each time the file asks for the plot mode to be reapplied, so tests can tell
        // whether a load got as far as applying it.
        parts.applyPlotMode = [this] { ++modeApplied; };
        // Built in the body, after every member below is initialised, so every pointer handed over
        // is already valid.
        file = std::make_unique<PlotFile>(std::move(parts));
    }
    qxtest::FakePlotForm form;
    qxtest::ScriptedPlotEngine engine;
    PlotModel control;
    // Declaration order matters: plot takes references to form, engine and control, and readout to
    // plot, so each must be declared after what it uses.
    PlotLogic plot{form, engine, control, u'.'};
    PlotReadout readout{plot, form, engine, control};
    std::unique_ptr<PlotFile> file;
    // Stays 0 when a load is refused; a good load raises it to exactly 1.
    int modeApplied = 0;
};

// Each test gets a fresh temporary folder holding a Quandrelix.ini with one [General] key, plus
// one sheet whose program folder is that folder.
class PlotFileTest : public ::testing::Test {
protected:
    PlotFileTest() {
        config.setIniFile(data.file(QStringLiteral("Quandrelix.ini")));
        // Plain-number check for text read from settings, taken from the shell's number rules.
        config.setNumberTest([](const QString& t) { return app::isPlainNumber(t); });
        // Seeded with known bytes so tests can prove later that reading a plot file never rewrote
        // the program's own ini.
        qxtest::writeFile(config.iniFile(), "[General]\r\nKeep=1\r\n");
    }
    QString path(const char* name) const { return data.file(QString::fromLatin1(name)); }
    // Reads the file's raw bytes as Latin-1, so the order and exact form of keys can be searched
    // as text.
    QString text(const QString& file) const { return QString::fromLatin1(qxtest::readFile(file)); }

    qxtest::TempDir data;
    app::Config config;
    app::FakeServices fakes;
    // Declared last because it needs config, fakes and the folder of data, all of which are built
    // before it.
    Sheet sheet{config, fakes, data.path()};
};

TEST_F(PlotFileTest, everything_of_a_graph_reads_back_as_written) {
    Sheet& a = sheet;
    // The embedded double quotes check that the formula is escaped on save and unescaped on load
    // without loss.
    a.form.boxes[PlotBox::Formula] = QStringLiteral("x^2 \"quoted\"");
    a.form.boxes[PlotBox::Unk2Step] = QStringLiteral("0.25");
    a.form.tab = 1;
    a.plot.plotDual = true;
    a.plot.plotGrid = true;
    a.plot.plotZeroAxis = true;
    a.plot.plotAngleUnit = 2;
    a.readout.TrackTangent = true;
    a.control.setPropertyText(QStringLiteral("PlotXLabel"), QStringLiteral("time"));
    a.control.setPropertyText(QStringLiteral("PlotPlotAreaColor"), QStringLiteral("65280"));
    a.control.setPropertyText(QStringLiteral("PlotCursorY"), QStringLiteral("-2.5"));
    a.control.setShowGrid(true);
    a.control.setAxesThru0(true);
    PlotFont title = a.control.font(kPlotTitleFont);
    title.name = QStringLiteral("Serif");
    title.size = 14;
    title.italic = true;
    a.control.setFont(kPlotTitleFont, title);
    ASSERT_TRUE(a.file->PlotFileSave(path("g.QXP")));

    // A second sheet with fresh defaults shares the same config and fakes, so every value asserted
    // below can only have come from the file.
    Sheet b(config, fakes, data.path());
    ASSERT_TRUE(b.file->PlotFileLoad(path("g.QXP")));
    EXPECT_EQ(b.form.boxes[PlotBox::Formula], QStringLiteral("x^2 \"quoted\""));
    EXPECT_EQ(b.form.boxes[PlotBox::Unk2Step], QStringLiteral("0.25"));
    EXPECT_EQ(b.form.tab, 1);
    EXPECT_TRUE(b.plot.plotDual);
    EXPECT_TRUE(b.plot.plotGrid);
    EXPECT_TRUE(b.plot.plotZeroAxis);
    EXPECT_EQ(b.plot.plotAngleUnit, 2);
    EXPECT_TRUE(b.readout.TrackTangent);
    EXPECT_EQ(b.control.xLabel(), QStringLiteral("time"));
    EXPECT_EQ(b.control.colourProperty(QStringLiteral("PlotPlotAreaColor")), 65280);
    EXPECT_EQ(b.control.cursor()->y, -2.5);
    EXPECT_TRUE(b.control.showGrid());
    EXPECT_TRUE(b.control.axesThru0());
    EXPECT_EQ(b.control.font(kPlotTitleFont), title);
    // The menu checks are not written to the file; loading has to set them from the restored
    // switches.
    EXPECT_TRUE(b.form.checks[QStringLiteral("mnuPlotShowGrid")]);
    EXPECT_TRUE(b.form.checks[QStringLiteral("mnuPlotShowTangent")]);
    // The caption uses the file's base name: "g.QXP" shows as "g".
    EXPECT_EQ(b.form.caption, QStringLiteral("Quandrelix Graph : g"));
    // A successful load applies the plot mode exactly once.
    EXPECT_EQ(b.modeApplied, 1);
    // The configuration layer is back on its own file and section.
    EXPECT_EQ(config.iniFile(), path("Quandrelix.ini"));
    EXPECT_EQ(config.iniSection(), QString());
}

// Checks that keys appear in this relative order in the saved text, not that they are adjacent.
TEST_F(PlotFileTest, keys_stand_in_their_order_and_form) {
    sheet.control.setShowGrid(true);
    ASSERT_TRUE(sheet.file->PlotFileSave(path("g.QXP")));
    const QString file = text(path("g.QXP"));
    EXPECT_TRUE(file.startsWith(QStringLiteral("[Plotter]"))) << file.toStdString();
    // Some entries give a full key=value pair to pin the exact spelling of a boolean, such as
    // FALSE against False, as well as the key's position.
    const char* order[] = {"PlotAxisColor=",          "PlotShowGrid=FALSE",      "PlotElementSolidPoint=True",
                           "PlotElement=1",           "PlotTrackMode=",          "FontBoldPlotTrackMode=False",
                           "FontWeightPlotTrackMode=", "FontBoldPlotTickFont=",  "FontBoldPlotTitleFont=True",
                           "FontCharsetPlotTitleFont=", "FontWeightPlotIdentFont=", "PlotAxesThru0Show=FALSE",
                           "PlotAxesThru0Color=8421504", "PlotFormSetTab=0",     "FormStateDual=FALSE",
                           "PlotTrigUnits=0",         "Plot1FnStr=sin(x)",       "PlotAbsLimitVal=0",
                           "TrackTangent=FALSE",      "Plot2FnXStr=sin(t)",      "Plot2StepVal=0.1"};
    qsizetype at = 0;
    for (const char* key : order) {
        // Each search starts where the previous key was found. A missing key returns -1, which
        // fails the check but leaves at unchanged, so the keys after it are still checked.
        const qsizetype found = file.indexOf(QString::fromLatin1(key), at);
        EXPECT_GE(found, at) << key;
        if (found >= 0) at = found;
    }
    // The sheet's own grid switch, written later, wins over the control's.
    EXPECT_EQ(file.count(QStringLiteral("PlotShowGrid=")), 1);
}

// Loading a path that does not exist counts as success: every field falls back to its default and
// nothing is written or reported.
TEST_F(PlotFileTest, a_missing_file_reads_as_defaults_and_is_not_made_by_opening) {
    sheet.form.boxes[PlotBox::Formula] = QStringLiteral("changed");
    ASSERT_TRUE(sheet.file->PlotFileLoad(path("new.QXP")));
    // The edited formula is replaced by the default, so a missing file resets the sheet rather
    // than leaving it as it was.
    EXPECT_EQ(sheet.form.boxes[PlotBox::Formula], QStringLiteral("sin(x)"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::Unk1Stt], QStringLiteral("-10.0"));
    EXPECT_FALSE(QFile::exists(path("new.QXP")));
    EXPECT_TRUE(fakes.messages.shown.empty());
    // Saving makes it, with every key.
    ASSERT_TRUE(sheet.file->PlotFileSave(path("new.QXP")));
    EXPECT_TRUE(text(path("new.QXP")).contains(QStringLiteral("Plot2FnYStr=cos(t)")));
}

TEST_F(PlotFileTest, a_missing_key_takes_its_default_and_the_file_stays_byte_identical) {
    // The file holds only two keys; every other field must come from its default.
    qxtest::writeFile(path("old.QXP"), "[Plotter]\r\nPlot1FnStr=tan(x)\r\nFontUnderlinePlotTickFont=False\r\n");
    // Both fonts are set to underline before the load. The stored False can then be told apart
    // from the underline the ident font keeps because its key is absent.
    PlotFont tick = sheet.control.font(kPlotTickFont);
    tick.underline = true;
    sheet.control.setFont(kPlotTickFont, tick);
    PlotFont ident = sheet.control.font(kPlotIdentFont);
    ident.underline = true;
    sheet.control.setFont(kPlotIdentFont, ident);
    ASSERT_TRUE(sheet.file->PlotFileLoad(path("old.QXP")));
    EXPECT_EQ(sheet.form.boxes[PlotBox::Formula], QStringLiteral("tan(x)"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::DualX], QStringLiteral("sin(t)"));
    EXPECT_FALSE(sheet.control.font(kPlotTickFont).underline);  // stored
    EXPECT_TRUE(sheet.control.font(kPlotIdentFont).underline);  // missing: the font's own
    // Loading leaves the plot file's bytes exactly as they were.
    EXPECT_EQ(qxtest::readFile(path("old.QXP")),
              "[Plotter]\r\nPlot1FnStr=tan(x)\r\nFontUnderlinePlotTickFont=False\r\n");
    // The program's ini is unchanged too, even though the configuration layer was pointed at the
    // plot file during the load.
    EXPECT_EQ(qxtest::readFile(config.iniFile()), "[General]\r\nKeep=1\r\n");
}

TEST_F(PlotFileTest, save_as_names_the_new_file_in_the_caption) {
    qxtest::writeFile(path("first.QXP"), "[Plotter]\r\nPlot1FnStr=tan(x)\r\n");
    ASSERT_TRUE(sheet.file->PlotFileLoad(path("first.QXP")));
    // Set directly so SavePlotFileAs has a current name to compare the dialog's answer with.
    sheet.file->PlotFileName = path("first.QXP");
    EXPECT_EQ(sheet.form.caption, QStringLiteral("Quandrelix Graph : first"));
    // The answer has no extension; the save adds ".QXP", so the name becomes second.QXP.
    fakes.fileDialogs.answers = {path("second")};
    sheet.file->SavePlotFileAs();
    EXPECT_EQ(sheet.file->PlotFileName, path("second.QXP"));
    EXPECT_EQ(sheet.form.caption, QStringLiteral("Quandrelix Graph : second"));
}

TEST_F(PlotFileTest, a_save_as_that_fails_keeps_the_caption) {
    qxtest::writeFile(path("first.QXP"), "[Plotter]\r\nPlot1FnStr=tan(x)\r\n");
    ASSERT_TRUE(sheet.file->PlotFileLoad(path("first.QXP")));
    sheet.file->PlotFileName = path("first.QXP");
    // The new name already exists as a folder, so the save cannot write there.
    QDir(data.path()).mkdir(QStringLiteral("taken.QXP"));  // a folder is no plot file
    fakes.fileDialogs.answers = {path("taken")};
    // Yes to the overwrite question, so the save is attempted and then fails on the folder.
    fakes.messages.answers = {app::MessageAnswer::Yes};
    sheet.file->SavePlotFileAs();
    // After the failed write, both the name and the caption still point to the first file.
    EXPECT_EQ(sheet.file->PlotFileName, path("first.QXP"));
    EXPECT_EQ(sheet.form.caption, QStringLiteral("Quandrelix Graph : first"));
}

// One file that is not a plot file: a name for the test's label and the exact bytes to write.
struct ForeignCase {
    const char* name;
    // A QByteArray built with an explicit length keeps any zero bytes inside the data.
    QByteArray bytes;
};

// Prints only the name, so a failing case is labelled without dumping its raw bytes.
void PrintTo(const ForeignCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotFileRefused : public PlotFileTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(PlotFileRefused, is_reported_and_left_untouched) {
    const QString foreign = path("foreign.QXP");
    qxtest::writeFile(foreign, GetParam().bytes);
    sheet.form.boxes[PlotBox::Formula] = QStringLiteral("mine");
    // Both load and save must refuse the same foreign file.
    EXPECT_FALSE(sheet.file->PlotFileLoad(foreign));
    EXPECT_FALSE(sheet.file->PlotFileSave(foreign));
    // The refused save must not have touched the file at all.
    EXPECT_EQ(qxtest::readFile(foreign), GetParam().bytes);
    EXPECT_EQ(sheet.form.boxes[PlotBox::Formula], QStringLiteral("mine"));
    // The refused load stopped before the plot mode was applied.
    EXPECT_EQ(sheet.modeApplied, 0);
    // Two messages, one for each refused call; the first names the path and the reason.
    ASSERT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QStringLiteral("is not a plot file")));
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(foreign));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFileRefused,
    ::testing::Values(ForeignCase{"another_programs_settings", "[Window]\r\nLeft=3\r\n"},
                      ForeignCase{"nul_bytes", QByteArray("[Plotter]\r\nPlot1FnStr=x\0\r\n", 24)},
                      ForeignCase{"picture", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16)},
                      ForeignCase{"text_that_is_no_settings", "Dear reader,\nthis is a letter.\n"},
                      ForeignCase{"settings_without_sections", "colour=red\nsize=3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotFileTest, a_folder_is_no_plot_file) {
    QDir(data.path()).mkdir(QStringLiteral("dir.QXP"));
    EXPECT_FALSE(sheet.file->PlotFileLoad(path("dir.QXP")));
    // PlotFileProblem returns descriptive text for a folder; the test only needs it to be
    // non-empty.
    EXPECT_FALSE(PlotFileProblem(path("dir.QXP")).isEmpty());
}

TEST_F(PlotFileTest, save_as_adds_the_extension_and_skips_the_current_name) {
    sheet.file->PlotFileName = path("cur.QXP");
    // The dialog answers are used in order, one per SavePlotFileAs: a new name without an
    // extension, then the current name spelled with ".QXP", then an empty string for a cancel.
    fakes.fileDialogs.answers = {path("other"), path("cur.qxp").replace(QStringLiteral(".qxp"), QStringLiteral(".QXP")),
                                 QString()};
    sheet.file->SavePlotFileAs();
    EXPECT_TRUE(QFile::exists(path("other.QXP")));
    EXPECT_EQ(sheet.file->PlotFileName, path("other.QXP"));
    sheet.file->PlotFileName = path("cur.QXP");
    sheet.file->SavePlotFileAs();  // the current name: nothing
    sheet.file->SavePlotFileAs();  // cancelled: the current name again
    // Picking the current name or cancelling writes nothing, so cur.QXP never appears.
    EXPECT_FALSE(QFile::exists(path("cur.QXP")));
    // Neither the skip nor the cancel brings up a message the fakes were not given an answer for.
    EXPECT_EQ(fakes.messages.unexpected, 0);
    EXPECT_EQ(fakes.fileDialogs.requests.front().caption, QStringLiteral("Save Graph as.."));
}

// After a save dialog the graph asks its own "already exists" question, so
// the dialog is told to ask none: the user is asked once.
struct PlotDialogCase {
    const char* name;
    // The action under test, called through this member-function pointer on the sheet's file.
    void (PlotFile::*open)();
    const char* caption;
    // The flag the dialog request must carry: true when the graph will ask its own overwrite
    // question.
    bool dontConfirmOverwrite;
};

void PrintTo(const PlotDialogCase& c, std::ostream* os) { qxtest::printField(*os, c.name); }

class PlotFileDialogs : public PlotFileTest, public ::testing::WithParamInterface<PlotDialogCase> {};

TEST_P(PlotFileDialogs, leave_the_replace_question_to_the_graph) {
    sheet.file->PlotFileName = path("cur.QXP");
    // An empty answer cancels, so only the dialog request itself is checked.
    fakes.fileDialogs.answers = {QString()};
    (sheet.file.get()->*GetParam().open)();
    // Exactly one dialog is requested per action, even when it is cancelled.
    ASSERT_EQ(fakes.fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialogs.requests[0].caption, QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(fakes.fileDialogs.requests[0].dontConfirmOverwrite, GetParam().dontConfirmOverwrite);
}

// Loading never overwrites anything, so only the load dialog keeps the platform's own overwrite
// question.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotFileDialogs,
    ::testing::Values(PlotDialogCase{"new_graph", &PlotFile::NewPlotFile, "New Graph Name..", true},
                      PlotDialogCase{"save_graph_as", &PlotFile::SavePlotFileAs, "Save Graph as..", true},
                      PlotDialogCase{"load_graph", &PlotFile::QXPlotProperties_Load, "Load Graph from..", false}),
    [](const auto& info) { return std::string(info.param.name); });

// NewPlotFile first saves the current graph under its old name, then creates the new file. The new
// file keeps the range and switch settings but has empty formula texts.
TEST_F(PlotFileTest, new_file_keeps_the_settings_but_empties_the_formulas) {
    sheet.file->PlotFileName = path("first.QXP");
    sheet.form.boxes[PlotBox::Unk1End] = QStringLiteral("42");
    // This answer already carries the extension, and it is used as given.
    fakes.fileDialogs.answers = {path("second.QXP")};
    sheet.plot.plotDual = true;
    sheet.file->NewPlotFile();
    EXPECT_EQ(sheet.file->PlotFileName, path("second.QXP"));
    const QString first = text(path("first.QXP")), second = text(path("second.QXP"));
    // The old file keeps the default formula that was current when it was saved.
    EXPECT_TRUE(first.contains(QStringLiteral("Plot1FnStr=sin(x)")));
    // Either line ending is accepted for the empty formula value.
    EXPECT_TRUE(second.contains(QStringLiteral("Plot1FnStr=\r\n")) || second.contains(QStringLiteral("Plot1FnStr=\n")));
    EXPECT_TRUE(second.contains(QStringLiteral("Plot1EndVal=42")));
    // With plotDual set, focus moves to the DualX box and not to the single formula.
    EXPECT_EQ(sheet.form.focused, PlotBox::DualX);
}

TEST_F(PlotFileTest, new_file_over_an_existing_one_asks_first) {
    qxtest::writeFile(path("taken.QXP"), "[Plotter]\r\nPlot1FnStr=keep\r\n");
    sheet.file->PlotFileName = path("first.QXP");
    fakes.fileDialogs.answers = {path("taken.QXP")};
    // No to the overwrite question cancels the whole action.
    fakes.messages.answers = {app::MessageAnswer::No};
    sheet.file->NewPlotFile();
    // The name stays on the old file and the existing file keeps its bytes.
    EXPECT_EQ(sheet.file->PlotFileName, path("first.QXP"));
    EXPECT_EQ(qxtest::readFile(path("taken.QXP")), QByteArray("[Plotter]\r\nPlot1FnStr=keep\r\n"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].text, QStringLiteral("File ") + path("taken.QXP") +
                                                QStringLiteral(" already exists. Overwrite"));
    // No is the default button, so Enter alone leaves the existing file in place.
    EXPECT_EQ(fakes.messages.shown[0].defaultButton, app::DefaultButton::No) << "a stray Enter keeps the file";
}

TEST_F(PlotFileTest, loading_from_the_dialog_saves_the_current_file_first) {
    qxtest::writeFile(path("b.QXP"), "[Plotter]\r\nPlot1FnStr=cos(x)\r\n");
    sheet.file->PlotFileName = path("a.QXP");
    sheet.form.boxes[PlotBox::Formula] = QStringLiteral("x+1");
    fakes.fileDialogs.answers = {path("b.QXP")};
    sheet.file->QXPlotProperties_Load();
    EXPECT_EQ(sheet.file->PlotFileName, path("b.QXP"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::Formula], QStringLiteral("cos(x)"));
    // The edited formula reached a.QXP before b.QXP replaced the sheet's contents.
    EXPECT_TRUE(text(path("a.QXP")).contains(QStringLiteral("Plot1FnStr=x+1")));
    EXPECT_EQ(fakes.fileDialogs.requests[0].caption, QStringLiteral("Load Graph from.."));
}

TEST_F(PlotFileTest, loading_a_foreign_file_from_the_dialog_keeps_the_current_one) {
    qxtest::writeFile(path("x.QXP"), "[Other]\r\nA=1\r\n");
    sheet.file->PlotFileName = path("a.QXP");
    fakes.fileDialogs.answers = {path("x.QXP")};
    sheet.file->QXPlotProperties_Load();
    // The refused file does not become current, and its bytes are left alone.
    EXPECT_EQ(sheet.file->PlotFileName, path("a.QXP"));
    EXPECT_EQ(qxtest::readFile(path("x.QXP")), QByteArray("[Other]\r\nA=1\r\n"));
    // The only message is the refusal.
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
}

// A formula of `n` characters: "t+t+...", ending in "t".
QString longFormula(int n) {
    // Grows by "t+" until one character short of n, then adds "t". For n = 5 this gives "t+" (2),
    // "t+t+" (4), then "t+t+t" (5).
    QString f;
    while (f.size() < n) f += f.size() + 1 == n ? QStringLiteral("t") : QStringLiteral("t+");
    return f.left(n);
}

// Parameterised by formula length in characters.
class PlotFormulaLength : public PlotFileTest, public ::testing::WithParamInterface<int> {};

// From a fault: every text was cut to 256 characters on save and on load.
TEST_P(PlotFormulaLength, reads_back_whole) {
    const QString formula = longFormula(GetParam());
    ASSERT_EQ(formula.size(), GetParam());
    sheet.form.boxes[PlotBox::Formula] = formula;
    sheet.form.boxes[PlotBox::DualX] = formula;
    // A leading quote plus n - 1 characters keeps the length at n while also exercising quote
    // escaping at that length.
    sheet.form.boxes[PlotBox::DualY] = QStringLiteral("\"") + formula.left(GetParam() - 1);
    ASSERT_TRUE(sheet.file->PlotFileSave(path("long.QXP")));
    // A fresh sheet, so the texts checked below come only from the file.
    Sheet b(config, fakes, data.path());
    ASSERT_TRUE(b.file->PlotFileLoad(path("long.QXP")));
    EXPECT_EQ(b.form.boxes[PlotBox::Formula], formula);
    EXPECT_EQ(b.form.boxes[PlotBox::DualX], formula);
    EXPECT_EQ(b.form.boxes[PlotBox::DualY], QStringLiteral("\"") + formula.left(GetParam() - 1));
    // None of these lengths brings up a message on save or load.
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// Cases on both sides of 256, plus 32767; each is named like chars_257.
INSTANTIATE_TEST_SUITE_P(Lengths, PlotFormulaLength, ::testing::Values(256, 257, 500, 32767),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "chars_" + std::to_string(info.param);
                         });

TEST_F(PlotFileTest, a_value_longer_than_a_formula_is_refused_by_its_key_and_the_rest_loads) {
    // 100001 characters, well past any length accepted above.
    const QByteArray tooLong(100001, 't');
    qxtest::writeFile(path("hand.QXP"), "[Plotter]\r\nPlot1FnStr=x^3\r\nPlot2FnXStr=" + tooLong +
                                            "\r\nPlot2FnYStr=cos(t)*2\r\n");
    // Set beforehand so the test can show the oversized value neither replaced it nor left a
    // cut-down copy.
    sheet.form.boxes[PlotBox::DualX] = QStringLiteral("sin(t)");
    // The return value is not checked; the test looks only at which keys loaded and at the
    // message.
    sheet.file->PlotFileLoad(path("hand.QXP"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::Formula], QStringLiteral("x^3"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::DualY], QStringLiteral("cos(t)*2"));
    EXPECT_EQ(sheet.form.boxes[PlotBox::DualX], QStringLiteral("sin(t)"));  // the default, not a cut text
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    // The one message names the refused key and the figure 32767.
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QStringLiteral("Plot2FnXStr")));
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QStringLiteral("32767")));
}

// Unlike plot-file texts, the general settings escaping still caps its result: 300 characters in
// gives 256 out, both ways.
TEST(SettingsText, keeps_its_256_character_rule) {
    const QString text(300, u'a');
    EXPECT_EQ(app::IniEscape(text).size(), 256);
    EXPECT_EQ(app::IniUnescape(text).size(), 256);
}

}  // namespace
