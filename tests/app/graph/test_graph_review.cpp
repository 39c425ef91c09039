// The graph sheet's window paths over a scripted engine: a negative limit
// stored in the plot file, plot files that cannot be written, settings that
// come back with the file, the list print and a point chosen on the graph;
// then inside the running program over the built engine: the file kept from
// run to run, the nudge buttons of its formula boxes, steps and ranges that
// give no points or reach the double's ends, and the close box.
#include "graph/graph_sheet_window.h"
#include "graph/plot_widget.h"
#include "editor/equation_editor_window.h"
#include "fake_services.h"
#include "shell/config_settings_store.h"
#include "shell/numbers.h"

#include "app_test_support.h"
#include "fake_plot.h"
#include "graph_sheet_fixture.h"
#include "started_program.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// A scripted engine gives y = x * 10 over the default range of -10 to 10 by 1, which is 21 points
// from -100 to 100, so a limit of 5 keeps only the point at x = 0.
class GraphReview : public qxtest::GraphSheetFixture {
protected:
    // y = x * 10 from -10 to 10: every |y| but the middle one is beyond 5.
    GraphReview() : GraphSheetFixture([](double x) { return x * 10; }) {}
};

// The limit is read from the file while the window loads. The box shows 0, and so does the model,
// which means no limit: all 21 points stay valid. The load is followed by a single plot.
TEST_F(GraphReview, a_negative_limit_in_the_plot_file_means_none_at_the_windows_load) {
    qxtest::writeFile(data.file("Graph Data.QXP"), "[Plotter]\r\nPlotAbsLimitVal=-5\r\n");
    open();
    EXPECT_EQ(edit("tbPlotAbsLimit")->text(), QStringLiteral("0"));
    EXPECT_EQ(window->plot().plotAbsLimit, 0);
    EXPECT_EQ(window->plot().plotValidCount, 21);
    EXPECT_EQ(engine.plots, 1);
    // A positive limit from the file still cuts.
    delete window;
    // The pointer is cleared after the delete, so nothing later reaches the freed window through
    // it.
    window = nullptr;
    qxtest::writeFile(data.file("Graph Data.QXP"), "[Plotter]\r\nPlotAbsLimitVal=5\r\n");
    open();
    EXPECT_EQ(edit("tbPlotAbsLimit")->text(), QStringLiteral("5"));
    // With a limit of 5, only y = 0 of the values -100, -90, …, 100 has |y| <= 5, so one point is
    // valid.
    EXPECT_EQ(window->plot().plotValidCount, 1);
}

// A close whose write fails still hides the sheet. It also names the unwritable path in exactly
// one message.
TEST_F(GraphReview, a_plot_file_that_cannot_be_written_at_close_is_reported) {
    // A regular file stands where the plot file's folder should be.
    qxtest::writeFile(data.file("blocker"), "x");
    // The file's folder would have to be "blocker", which is a regular file, so the write cannot
    // succeed.
    const QString unwritable = data.file("blocker/Graph.QXP");
    // The path is stored under the plot-file key before open(), so the window takes it as its
    // current file.
    config.IniPutString(QString::fromLatin1(kPlotFileNameKey), unwritable);
    open();
    // Messages shown while opening are counted first, so only the close's message is checked.
    const size_t before = fakes.messages.shown.size();
    window->closeBoxClicked();
    ASSERT_EQ(fakes.messages.shown.size(), before + 1);
    EXPECT_TRUE(fakes.messages.shown.back().text.contains(unwritable)) << fakes.messages.shown.back().text.toStdString();
    // The close box still only hides the sheet.
    ASSERT_FALSE(shown.empty());
    // The close box asks the window modes to hide the Graph window rather than destroying it.
    EXPECT_EQ(shown.back(), std::make_pair(WindowId::Graph, static_cast<int>(kModeHide)));
}

// Settings changed from the menus and boxes are written at close and read back when the sheet
// opens again.
TEST_F(GraphReview, what_the_menus_and_boxes_set_comes_back_with_the_plot_file) {
    open();
    // Each trigger turns its item on. Dual and degrees take the place of Single and radians, as
    // the checks after the reopen show.
    for (const char* item : {"mnuPlotDual", "mnuPlotTrigDeg", "mnuPlotShowGrid", "mnuPlotShowZeroAxis",
                             "mnuPlotShowTangent"})
        action(item)->trigger();
    edit("tbPlotDualXAxis")->setText(QStringLiteral("t^2"));
    edit("tbUnk2End")->setText(QStringLiteral("3"));
    // Tab 1 holds the point list. Its index is stored with the file and comes back on reopen.
    tabs()->setCurrentIndex(1);
    window->closeBoxClicked();
    // Plots are counted after the close, so only the replots caused by the reopen are measured.
    const int plotsBefore = engine.plots;
    reopen();
    // The title ends in the plot file's base name, without the .QXP extension.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix Graph : Graph Data"));
    for (const char* item : {"mnuPlotDual", "mnuPlotTrigDeg", "mnuPlotShowGrid", "mnuPlotShowZeroAxis",
                             "mnuPlotShowTangent"})
        EXPECT_TRUE(action(item)->isChecked()) << item;
    for (const char* item : {"mnuPlotSingle", "mnuPlotTrigRad", "mnuPlotTrigGrad"})
        EXPECT_FALSE(action(item)->isChecked()) << item;
    // In dual mode, the frame of the two axis formulas is shown and the single formula's frame is
    // hidden.
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("framePlotDualIndAxes"))->isHidden());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("FrameForFirstUnknown"))->isHidden());
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(edit("tbUnk2End")->text(), QStringLiteral("3"));
    EXPECT_TRUE(window->readout().TrackTangent);
    EXPECT_TRUE(window->plotControl()->model().showGrid());
    EXPECT_TRUE(window->plotControl()->model().axesThru0());
    // The one replot after the load is the dual one, in degrees.
    EXPECT_EQ(engine.plots, plotsBefore + 1);
    EXPECT_EQ(engine.lastFormula1, QStringLiteral("t^2"));
    // The Y formula was never edited, so it keeps its default of cos(t).
    EXPECT_EQ(engine.lastFormula2, std::optional<QString>(QStringLiteral("cos(t)")));
    EXPECT_EQ(engine.lastUnit, 1);
}

// Loading a file from the menu takes the file's name for the title and its keys for the mode,
// units and formulas.
TEST_F(GraphReview, a_file_loaded_from_the_menu_names_the_window_and_sets_the_mode) {
    // The file sets only three keys: dual mode, angle unit 2 and the X formula.
    qxtest::writeFile(data.file("pair.QXP"), "[Plotter]\r\nFormStateDual=TRUE\r\nPlotTrigUnits=2\r\n"
                                             "Plot2FnXStr=3*t\r\n");
    open();
    // The fake file dialog answers the next open request with this path.
    fakes.fileDialogs.answers = {data.file("pair.QXP")};
    action("mnuPlotPropertiesLoad")->trigger();
    // The title uses the base name "pair", without the folder or extension.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix Graph : pair"));
    EXPECT_EQ(window->plotFile().PlotFileName, data.file("pair.QXP"));
    EXPECT_TRUE(action("mnuPlotDual")->isChecked());
    EXPECT_TRUE(action("mnuPlotTrigGrad")->isChecked());
    EXPECT_EQ(edit("tbPlotDualXAxis")->text(), QStringLiteral("3*t"));
    EXPECT_EQ(engine.lastFormula1, QStringLiteral("3*t"));
    EXPECT_EQ(engine.lastUnit, 2);
    // Opening it read it only: the missing keys took their defaults.
    EXPECT_EQ(qxtest::readFile(data.file("pair.QXP")),
              "[Plotter]\r\nFormStateDual=TRUE\r\nPlotTrigUnits=2\r\nPlot2FnXStr=3*t\r\n");
    EXPECT_EQ(engine.lastFormula2, std::optional<QString>(QStringLiteral("cos(t)")));
}

// When a Save As cannot be written, the sheet keeps its current file name and reports the failed
// path.
TEST_F(GraphReview, save_as_to_a_place_that_cannot_be_written_keeps_the_current_file) {
    qxtest::writeFile(data.file("blocker"), "x");
    open();
    const QString current = window->plotFile().PlotFileName;
    fakes.fileDialogs.answers = {data.file("blocker/copy")};
    action("mnuPlotPropertiesSave")->trigger();
    // The failed write leaves the current name unchanged, so a later close still writes to the old
    // file.
    EXPECT_EQ(window->plotFile().PlotFileName, current);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(data.file("blocker/copy.QXP")))
        << fakes.messages.shown[0].text.toStdString();
}

// Alt+P pressed in the point list prints it under the title that dual mode gives, "X: … vs. Y: …".
TEST_F(GraphReview, alt_p_in_the_point_list_prints_it_under_the_remembered_title) {
    // Two scripted rows. The 0.75 in the second one is a value that must appear in the printed
    // list.
    engine.script({{1, -1, 0.5, -0.5, {}, {}}, {2, 0, 0.25, 0.75, {}, {}}});
    open();
    // Dual mode makes the print title name both formulas, sin(t) and cos(t).
    action("mnuPlotDual")->trigger();
    window->show();
    // The window must be active for the key click to reach the focused list.
    QApplication::setActiveWindow(window);
    tabs()->setCurrentIndex(1);
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    list->setFocus();
    // Focus is checked so that a missing print is not mistaken for a key that went elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), list);
    fakes.messages.answers = {app::MessageAnswer::Yes};
    QTest::keyClick(list, Qt::Key_P, Qt::AltModifier);
    const QString printed = QString::fromUtf8(qxtest::readFile(data.file("PlotData.Lst")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Graph point values for X: sin(t) vs. Y: cos(t)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("0.75"))) << printed.toStdString();
    // The printed list is handed to the shell once, to be opened.
    EXPECT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.messages.unexpected, 0);
}

TEST_F(GraphReview, a_point_chosen_on_the_graph_selects_its_row_and_shows_the_tangent_while_tracking) {
    // The second point fails, so the second drawn point is the third row.
    engine.script({{1, 0, 0, 0, {}, {}}, {2, 1, 0, 0, QStringLiteral("bad"), {}}, {3, 2, 4, 0, {}, {}},
                   {4, 3, 9, 0, {}, {}}});
    // atan(1) is pi/4 radians, which the panel shows as 45 once degrees are chosen.
    engine.tangentAnswer = std::atan(1.0);
    open();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    // Choosing a point while tangent tracking is off leaves the list with no current row.
    window->plotControl()->pointChosen(2);
    EXPECT_EQ(list->currentItem(), nullptr) << "nothing is chosen while not tracking";
    action("mnuPlotTrigDeg")->trigger();
    action("mnuPlotShowTangent")->trigger();
    window->plotControl()->pointChosen(2);
    ASSERT_NE(list->currentItem(), nullptr);
    // Drawn point 2 (counting from 0) skips the failed second row, so it lands on list row 2, the
    // third row.
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 2);
    EXPECT_TRUE(edit("tbGraphPanel")->text().endsWith(QStringLiteral("   Tangent=45 Deg")))
        << edit("tbGraphPanel")->text().toStdString();
    ASSERT_FALSE(engine.tangents.empty());
    // Single mode: the point as (Y, X), the neighbours' X cells, the rows beside it.
    EXPECT_EQ(engine.tangents.back().p1, 4);
    EXPECT_EQ(engine.tangents.back().p2, 2);
    EXPECT_EQ(engine.tangents.back().left, 1);
    EXPECT_EQ(engine.tangents.back().right, 3);
    ASSERT_TRUE(window->plotControl()->model().tangent().has_value());
    // A number past the drawn points only clears the selection.
    window->plotControl()->pointChosen(9);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// A close whose save succeeds shows no message, writes the default plot file and stores its name.
TEST_F(GraphReview, a_good_close_says_nothing) {
    open();
    const size_t before = fakes.messages.shown.size();
    // The file does not exist before the close, so its presence afterwards proves the close wrote
    // it.
    ASSERT_FALSE(QFileInfo::exists(data.file("Graph Data.QXP")));
    window->closeBoxClicked();
    EXPECT_EQ(fakes.messages.shown.size(), before);
    // Quiet because the close did its work: the sheet is saved and hidden.
    EXPECT_TRUE(QFileInfo::exists(data.file("Graph Data.QXP")));
    // The default file's full path is stored under the plot-file key. The next load reads it from
    // there.
    EXPECT_EQ(config.IniGetString(QString::fromLatin1(kPlotFileNameKey), QString()), data.file("Graph Data.QXP"));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(WindowId::Graph, static_cast<int>(kModeHide)));
}

// Inside the program, over the built engine.
class GraphReviewInProgram : public qxtest::StartedEditor {
protected:
    // Showing the Graph window through the window modes creates the sheet on first use. The sheet
    // is then fetched from the program.
    GraphSheetWindow* openSheet() {
        program->windowModes().show(WindowId::Graph, kModeShow);
        return program->graph().window();
    }
    // Looks up a named line edit on the sheet.
    static QLineEdit* box(GraphSheetWindow* w, const char* name) { return child<QLineEdit>(w, name); }
    // Looks up a named button on any object, such as the sheet or the editor.
    static QAbstractButton* button(const QObject* w, const char* name) { return child<QAbstractButton>(w, name); }
    // Tab 0 shows the drawn point count and tab 1 the value count, as "Graph (n points)" and "Plot
    // (n values)".
    static QString tab(GraphSheetWindow* w, int i) { return child<QTabWidget>(w, "SSTabPlot")->tabText(i); }
};

// A Save As followed by a program exit stores the new name. A fresh program over the same data
// folder then loads that file.
TEST_F(GraphReviewInProgram, the_plot_file_saved_as_is_the_one_loaded_at_the_next_run) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    box(w, "tbPlotFormula")->setText(QStringLiteral("x^2"));
    fakes.fileDialogs.answers = {data.file("mine")};
    trigger(w, "mnuPlotPropertiesSave");
    // The exit writes the settings, including the plot file's name.
    EXPECT_TRUE(program->appExit());
    // The old program is destroyed before a new one starts over the same data folder.
    program.reset();
    program = launch();
    w = openSheet();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->plotFile().PlotFileName, data.file("mine.QXP"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quandrelix Graph : mine"));
    EXPECT_EQ(box(w, "tbPlotFormula")->text(), QStringLiteral("x^2"));
}

// The point list is printed to the plot file's name with ".Lst" added. A plot file called
// PlotData.Lst therefore gets PlotData.Lst.Lst, and the plot file itself is left unchanged.
TEST_F(GraphReviewInProgram, the_point_list_goes_beside_a_plot_file_of_its_name) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    fakes.fileDialogs.answers = {data.file("mine")};
    trigger(w, "mnuPlotPropertiesSave");
    // Renaming the saved file makes its name match the list's usual name.
    ASSERT_TRUE(QFile::rename(data.file("mine.QXP"), data.file("PlotData.Lst")));
    fakes.fileDialogs.answers = {data.file("PlotData.Lst")};
    trigger(w, "mnuPlotPropertiesLoad");
    ASSERT_EQ(w->plotFile().PlotFileName, data.file("PlotData.Lst"));
    const QByteArray before = qxtest::readFile(data.file("PlotData.Lst"));
    ASSERT_FALSE(before.isEmpty());
    fakes.messages.answers = {app::MessageAnswer::Yes};
    trigger(w, "mnuPlotBackgroundInfo");
    EXPECT_EQ(qxtest::readFile(data.file("PlotData.Lst")), before);
    EXPECT_TRUE(qxtest::readFile(data.file("PlotData.Lst.Lst")).startsWith("Graph point values for "));
}

// Each formula box enables its own up and down buttons only when its text ends in a complete
// number.
TEST_F(GraphReviewInProgram, formula_nudge_buttons_follow_their_own_box) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* box;
        const char* up;
        const char* down;
    };
    for (const Case c : {Case{"tbPlotFormula", "cbPlotNudgeUp", "cbPlotNudgeDown"},
                         Case{"tbPlotDualXAxis", "cbPlotDualXNudgeUp", "cbPlotDualXNudgeDown"},
                         Case{"tbPlotDualYAxis", "cbPlotDualYNudgeUp", "cbPlotDualYNudgeDown"}}) {
        // "abc" has no number. "12." ends in a dot without a digit after it, and the up button
        // stays off. "12.5" turns both buttons on.
        box(w, c.box)->setText(QStringLiteral("abc"));
        EXPECT_FALSE(button(w, c.up)->isEnabled()) << c.box;
        EXPECT_FALSE(button(w, c.down)->isEnabled()) << c.box;
        box(w, c.box)->setText(QStringLiteral("12."));
        EXPECT_FALSE(button(w, c.up)->isEnabled()) << c.box;
        box(w, c.box)->setText(QStringLiteral("12.5"));
        EXPECT_TRUE(button(w, c.up)->isEnabled()) << c.box;
        EXPECT_TRUE(button(w, c.down)->isEnabled()) << c.box;
    }
}

// An up nudge of "2.50" adds one to the last digit, which gives 2.51. A plot of that constant then
// shows 2.51 in every row.
TEST_F(GraphReviewInProgram, a_formula_nudge_steps_and_replots_and_a_refusal_stays_in_the_sheet) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    QLineEdit* formula = box(w, "tbPlotFormula");
    formula->setText(QStringLiteral("2.50"));
    // With nothing selected, the whole number is stepped rather than a selection within it.
    formula->deselect();
    button(w, "cbPlotNudgeUp")->click();
    EXPECT_EQ(formula->text(), QStringLiteral("2.51"));
    // The replot of the new constant: its value in the first row.
    auto* list = child<QTreeWidget>(w, "LVPlotData");
    ASSERT_GT(list->topLevelItemCount(), 0);
    // Column 2 holds the Y values. The constant formula gives 2.51 at every X.
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2.51"));

    // A refused step writes nothing, and its message reaches neither the
    // editor's status line nor the editor's own buttons.
    edit->setText(QStringLiteral("7"));
    const QString status = panel();
    QAbstractButton* editorUp = button(program->editor(), "cbFormEditNudgeUp");
    ASSERT_NE(editorUp, nullptr);
    const bool editorUpEnabled = editorUp->isEnabled();
    formula->setText(QStringLiteral("sin(x)"));
    // Called directly with a downward step on a box holding no number. The nudge is refused.
    w->PlotNudgeBox(formula, -1, button(w, "cbPlotNudgeUp"), button(w, "cbPlotNudgeDown"));
    EXPECT_EQ(formula->text(), QStringLiteral("sin(x)"));
    EXPECT_EQ(panel(), status);
    EXPECT_EQ(editorUp->isEnabled(), editorUpEnabled);
    // After the refusal, the sheet's own up button is off because its box holds no number.
    EXPECT_FALSE(button(w, "cbPlotNudgeUp")->isEnabled());
}

// The default step is 0.1. One notch down (-120) makes it 0.0, which gives no points. A second
// notch makes it -0.1, which also gives none. The empty graph still draws.
TEST_F(GraphReviewInProgram, wheel_steps_the_step_box_down_to_zero_and_below_without_points) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    QLineEdit* step = box(w, "tbUnk1Step");
    ASSERT_EQ(step->text(), QStringLiteral("0.1"));
    step->setFocus();
    step->deselect();
    // A delta of -120 is one wheel notch downward, applied to the focused box.
    w->Form_MouseWheel(0, -120);
    EXPECT_EQ(step->text(), QStringLiteral("0.0"));
    EXPECT_EQ(tab(w, 0), QStringLiteral("Graph (0 points)"));
    EXPECT_EQ(tab(w, 1), QStringLiteral("Plot (0 values)"));
    EXPECT_EQ(child<QTreeWidget>(w, "LVPlotData")->topLevelItemCount(), 0);
    step->deselect();
    w->Form_MouseWheel(0, -120);
    EXPECT_EQ(step->text(), QStringLiteral("-0.1"));
    EXPECT_EQ(tab(w, 1), QStringLiteral("Plot (0 values)"));
    // Grabbing the control paints it, so this proves an empty plot can still be drawn.
    EXPECT_FALSE(w->plotControl()->grab().isNull());
}

// Each range asks for 1000 or more steps, and each fills exactly 1000 values. The first span,
// 1e308 - (-1e308), exceeds the double's maximum of about 1.8e308. The second is the span divided
// by 1e-300. x*x at 1e200 overflows. The last, 2 / 0.002 = 1000 intervals, gives 1001 points and
// crosses x = 0 in 1/x.
TEST_F(GraphReviewInProgram, ranges_at_the_ends_of_the_double_plot_at_most_a_thousand_points) {
    GraphSheetWindow* w = openSheet();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* formula;
        const char* start;
        const char* end;
        const char* step;
    };
    for (const Case c : {Case{"x", "-1e308", "1e308", "1e305"}, Case{"x", "-1.7e308", "1.7e308", "1e-300"},
                         Case{"x*x", "-1e200", "1e200", "1e197"}, Case{"1/x", "-1", "1", "0.002"}}) {
        box(w, "tbPlotFormula")->setText(QString::fromLatin1(c.formula));
        box(w, "tbUnk1Stt")->setText(QString::fromLatin1(c.start));
        box(w, "tbUnk1End")->setText(QString::fromLatin1(c.end));
        box(w, "tbUnk1Step")->setText(QString::fromLatin1(c.step));
        // The tab shows 1000 values in every case, matching the "1000 max." in the step box's
        // tooltip.
        EXPECT_EQ(tab(w, 1), QStringLiteral("Plot (1000 values)")) << c.formula << ' ' << c.start;
        EXPECT_EQ(child<QTreeWidget>(w, "LVPlotData")->topLevelItemCount(), 1000) << c.formula << ' ' << c.start;
        // Drawn at whatever range that gives.
        EXPECT_FALSE(w->plotControl()->grab().isNull()) << c.formula << ' ' << c.start;
    }
}

// This fixture starts the whole program, so the stay-on-top setting is read at start-up.
class GraphCloseBox : public qxtest::StartedProgram {};

TEST_F(GraphCloseBox, hides_the_sheet_also_when_its_stay_on_top_setting_put_it_on_screen) {
    // With SOTGraph=TRUE in the settings, the sheet is created and shown at start-up.
    start("[General]\r\nSOTGraph=TRUE\r\n");
    qx::GraphSheetWindow* w = program->graph().window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    w->closeBoxClicked();
    // A minimized window counts as off screen, so either hidden or minimized passes.
    EXPECT_FALSE(w->isVisible() && !w->isMinimized());
    // Shown again from its menu, the next close hides it as well.
    program->windowModes().show(qx::WindowId::Graph, qx::kModeShow);
    ASSERT_TRUE(w->isVisible() && !w->isMinimized());
    w->closeBoxClicked();
    EXPECT_FALSE(w->isVisible() && !w->isMinimized());
}

}  // namespace
