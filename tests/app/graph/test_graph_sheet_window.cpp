// The graph sheet window over a scripted engine: its load and single replot,
// the close box, the limit box, the wheel, the modes and angle units, the
// point list; then inside the running program over the built engine.
#include "graph/graph_sheet_window.h"
#include "graph/plot_widget.h"
#include "editor/equation_editor_window.h"
#include "fake_services.h"
#include "shell/config_settings_store.h"
#include "shell/numbers.h"
#include "shell/settings_keys.h"

#include "app_test_support.h"
#include "fake_plot.h"
#include "graph_sheet_fixture.h"
#include "started_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using namespace qx;

// A scripted engine gives y = x * x over -10 to 10 by 1, which is 21 points. The minimum, 0, is at
// row 10.
class GraphSheetTest : public qxtest::GraphSheetFixture {
protected:
    GraphSheetTest() : GraphSheetFixture([](double x) { return x * x; }) {}
    // The steps asked for, by the box's text.
    struct Nudge : IBoxNudge {
        std::vector<std::pair<QString, int>> steps;
        void step(IEquationBox& box, int step) override { steps.emplace_back(box.text(), step); }
        void updateButtons(IEquationBox&, QWidget*, QWidget*) override {}
    };
    // The fixture's hook installs the recording nudge among the sheet's peers before the window is
    // built.
    void addPeers(GraphSheetPeers& peers) override { peers.nudge = &nudge; }

    Nudge nudge;
    // This reference binds to nudge's vector. That works because nudge is declared, and so
    // constructed, before this member.
    std::vector<std::pair<QString, int>>& nudges = nudge.steps;
};

TEST_F(GraphSheetTest, loads_with_defaults_and_plots_once) {
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("frmGraphSheet"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quandrelix Graph : Graph Data"));
    EXPECT_EQ(edit("tbPlotFormula")->text(), QStringLiteral("sin(x)"));
    EXPECT_EQ(edit("tbUnk2Var")->text(), QStringLiteral("t"));
    // The file filling the boxes does not replot; one replot follows the load.
    EXPECT_EQ(engine.plots, 1);
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTabPlot"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Graph (21 points)"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Plot (21 values)"));
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    ASSERT_EQ(list->topLevelItemCount(), 21);
    // Column 2 of the point list holds Y, and column 3 holds the comment.
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Y"));
    // Row 10 is x = 0, where x * x has its lowest value. That row is tagged "Min-Y".
    EXPECT_EQ(list->topLevelItem(10)->text(2), QStringLiteral("0"));
    EXPECT_EQ(list->topLevelItem(10)->text(3), QStringLiteral("Min-Y"));
    EXPECT_TRUE(action("mnuPlotSingle")->isChecked());
    EXPECT_TRUE(action("mnuPlotTrigRad")->isChecked());
}

// The point list's rows sort their texts as the other lists do, without
// regard to case.
TEST_F(GraphSheetTest, point_list_rows_sort_without_regard_to_case) {
    open();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    ASSERT_GE(list->topLevelItemCount(), 3);
    const int comment = 3;
    ASSERT_EQ(list->headerItem()->text(comment), QStringLiteral("Comment"));
    // Every row gets the same filler comment, so only the three rows set next differ.
    for (int i = 0; i < list->topLevelItemCount(); ++i) list->topLevelItem(i)->setText(comment, QStringLiteral("m"));
    list->topLevelItem(0)->setText(comment, QStringLiteral("Tom"));
    list->topLevelItem(1)->setText(comment, QStringLiteral("bad1"));
    list->topLevelItem(2)->setText(comment, QStringLiteral("Alpha"));
    // A case-sensitive sort would put "Tom" before "bad1", because capitals sort before lower
    // case. Without regard to case, the order is Alpha, bad1, Tom.
    list->sortItems(comment, Qt::AscendingOrder);
    QStringList order;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QString text = list->topLevelItem(i)->text(comment);
        // The filler rows are dropped, leaving only the three set texts in their sorted order.
        if (text != u"m") order << text;
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("Alpha"), QStringLiteral("bad1"), QStringLiteral("Tom")}));
}

TEST_F(GraphSheetTest, close_box_hides_and_writes_the_plot_file_and_its_name) {
    open();
    edit("tbPlotFormula")->setText(QStringLiteral("x^3"));
    window->closeBoxClicked();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::make_pair(WindowId::Graph, static_cast<int>(kModeHide)));
    // plotFile() reads the default plot file. The formula was typed before the close, so its
    // presence shows the close wrote the current boxes.
    EXPECT_TRUE(plotFile().contains(QStringLiteral("Plot1FnStr=x^3")));
    const QString ini = QString::fromLatin1(qxtest::readFile(config.iniFile()));
    // The settings file holds the plot file's full path under QXPlotFileName.
    EXPECT_TRUE(ini.contains(QStringLiteral("QXPlotFileName=") + data.file("Graph Data.QXP"))) << ini.toStdString();
}

// A stored file without a [Plotter] section is reported once and replaced by the default file.
// That file gets the default formula at close, and the foreign file is not written to.
TEST_F(GraphSheetTest, a_stored_name_of_a_foreign_file_falls_back_to_the_default_file) {
    const QByteArray foreign("[Desktop Entry]\nName=Other\n");
    qxtest::writeFile(data.file("other.QXP"), foreign);
    config.IniPutString(QString::fromLatin1(kPlotFileNameKey), data.file("other.QXP"));
    open();
    EXPECT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(edit("tbPlotFormula")->text(), QStringLiteral("sin(x)"));
    EXPECT_EQ(window->plotFile().PlotFileName, data.file("Graph Data.QXP"));
    window->closeBoxClicked();
    EXPECT_EQ(qxtest::readFile(data.file("other.QXP")), foreign);
    EXPECT_TRUE(plotFile().contains(QStringLiteral("Plot1FnStr=sin(x)")));
}

TEST_F(GraphSheetTest, a_negative_limit_becomes_zero_and_replots_without_one) {
    open();
    // The engine is scripted to give three points, all at -50.
    engine.scriptFunction(0, 1, 3, [](double) { return -50.0; });
    // A limit of -5 becomes 0, meaning no limit, so all three points at -50 stay valid. A limit of
    // 5 would have excluded them all.
    edit("tbPlotAbsLimit")->setText(QStringLiteral("-5"));
    EXPECT_EQ(edit("tbPlotAbsLimit")->text(), QStringLiteral("0"));
    EXPECT_EQ(window->plot().plotAbsLimit, 0);
    EXPECT_EQ(window->plot().plotValidCount, 3);
}

// A start that does not parse colours the box magenta and causes no replot. The 21 rows already
// listed stay.
TEST_F(GraphSheetTest, a_bad_start_turns_the_box_magenta_and_keeps_the_plot) {
    open();
    const int plots = engine.plots;
    edit("tbUnk1Stt")->setText(QStringLiteral("-1x"));
    EXPECT_EQ(engine.plots, plots);
    EXPECT_EQ(edit("tbUnk1Stt")->palette().color(QPalette::Base), QColor(255, 0, 255));
    EXPECT_EQ(window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"))->topLevelItemCount(), 21);
}

// In single mode the wheel nudges the formula even while another box has focus. In dual mode a
// variable box is not nudged. A number box is nudged with its whole text selected.
TEST_F(GraphSheetTest, the_wheel_nudges_the_formula_in_single_mode_only) {
    open();
    window->show();
    QApplication::setActiveWindow(window);
    edit("tbUnk1Var")->setFocus();
    // A delta of +120 is one notch up, recorded as step 1 on the formula's text.
    window->Form_MouseWheel(0, 120);
    ASSERT_EQ(nudges.size(), 1u);
    EXPECT_EQ(nudges[0], std::make_pair(QStringLiteral("sin(x)"), 1));
    action("mnuPlotDual")->trigger();
    edit("tbUnk2Var")->setFocus();
    // In dual mode with a variable box focused, the wheel nudges nothing. The count stays at 1.
    window->Form_MouseWheel(0, -120);
    EXPECT_EQ(nudges.size(), 1u);
    // A number box is stepped whole when nothing in it is selected.
    edit("tbUnk2Stt")->setFocus();
    edit("tbUnk2Stt")->deselect();
    window->Form_MouseWheel(0, -120);
    ASSERT_EQ(nudges.size(), 2u);
    EXPECT_EQ(nudges[1].second, -1);
    // The recording nudge changes nothing, so the selection made before the step shows the start
    // box's whole text, "-1.0".
    EXPECT_EQ(edit("tbUnk2Stt")->selectedText(), QStringLiteral("-1.0"));
}

TEST_F(GraphSheetTest, dual_mode_shows_its_frame_and_plots_the_pair) {
    open();
    window->show();
    action("mnuPlotDual")->trigger();
    // Dual mode hides the single formula box and shows the frame with the X and Y formulas.
    EXPECT_FALSE(edit("tbPlotFormula")->isVisible());
    EXPECT_TRUE(window->control(QStringLiteral("framePlotDualIndAxes"))->isVisible());
    EXPECT_FALSE(window->control(QStringLiteral("FrameForFirstUnknown"))->isVisible());
    EXPECT_TRUE(action("mnuPlotDual")->isChecked());
    EXPECT_FALSE(action("mnuPlotSingle")->isChecked());
    // Switching to dual mode replots at once, with the default Y formula cos(t).
    EXPECT_EQ(engine.lastFormula2, QStringLiteral("cos(t)"));
}

TEST_F(GraphSheetTest, the_angle_unit_menu_replots_in_that_unit) {
    open();
    action("mnuPlotTrigGrad")->trigger();
    // Gradians are passed to the engine as unit 2.
    EXPECT_EQ(engine.lastUnit, 2);
    EXPECT_TRUE(action("mnuPlotTrigGrad")->isChecked());
    EXPECT_FALSE(action("mnuPlotTrigRad")->isChecked());
}

// The grid item toggles the model's grid on the first trigger and off on the second.
TEST_F(GraphSheetTest, grid_menu_switches_the_control_and_its_check) {
    open();
    action("mnuPlotShowGrid")->trigger();
    EXPECT_TRUE(window->plotControl()->model().showGrid());
    EXPECT_TRUE(action("mnuPlotShowGrid")->isChecked());
    action("mnuPlotShowGrid")->trigger();
    EXPECT_FALSE(window->plotControl()->model().showGrid());
}

TEST_F(GraphSheetTest, a_list_row_click_sets_the_cursor_and_the_readout) {
    open();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    // Row 12 is x = 2, and its Y is 4.
    QTreeWidgetItem* item = list->topLevelItem(12);  // x = 2
    emit list->itemClicked(item, 0);
    // The readout runs the X and Y parts together with no separator.
    EXPECT_EQ(edit("tbGraphPanel")->text(), QStringLiteral("X: 2Y: 4"));
    const auto cursor = window->plotControl()->model().cursor();
    ASSERT_TRUE(cursor.has_value());
    EXPECT_TRUE(cursor->visible);
    EXPECT_EQ(cursor->x, 2);
    EXPECT_EQ(cursor->y, 4);
}

// A tangent and a cursor set from a row of the old list, then a replot.
class GraphReplot : public GraphSheetTest, public ::testing::WithParamInterface<const char*> {};

// A tangent and a visible cursor set from row 12 must both be cleared by any replot: a new
// formula, a mode switch or a loaded file.
TEST_P(GraphReplot, clears_the_old_tangent_and_cursor) {
    open();
    // The file is written first, so the "file" case has something to load.
    qxtest::writeFile(data.file("other.QXP"), "[Plotter]\r\nPlot1FnStr=x+1\r\n");
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    emit list->itemClicked(list->topLevelItem(12), 0);
    window->readout().ToggleTrackTangent();
    // The selected row is set directly so the tangent is computed at row 12.
    window->plot().table().selected = 12;
    window->readout().PlotTangentAtPoint();
    PlotModel& model = window->plotControl()->model();
    ASSERT_TRUE(model.tangent().has_value());
    ASSERT_TRUE(model.cursor().has_value() && model.cursor()->visible);

    const std::string way = GetParam();
    if (way == "formula") edit("tbPlotFormula")->setText(QStringLiteral("x*3"));
    if (way == "mode") action("mnuPlotDual")->trigger();
    if (way == "file") {
        fakes.fileDialogs.answers = {data.file("other.QXP")};
        action("mnuPlotPropertiesLoad")->trigger();
    }
    // The first plot comes from the load. At least one more shows that the parameter's change
    // replotted.
    ASSERT_GE(engine.plots, 2);
    EXPECT_FALSE(model.tangent().has_value());
    // Every cursor is checked, not only the first, so no row's cursor remains visible.
    for (const PlotCursor& c : model.cursors()) EXPECT_FALSE(c.visible);
}

INSTANTIATE_TEST_SUITE_P(Ways, GraphReplot, ::testing::Values("formula", "mode", "file"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(GraphSheetTest, print_plot_values_writes_the_point_list) {
    open();
    // "Yes" answers the question asked before printing.
    fakes.messages.answers = {app::MessageAnswer::Yes};
    action("mnuPlotBackgroundInfo")->trigger();
    const QString printed = QString::fromUtf8(qxtest::readFile(data.file("PlotData.Lst")));
    // In single mode the title names only the single formula, sin(x).
    EXPECT_TRUE(printed.contains(QStringLiteral("Graph point values for sin(x)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Min-Y")));
    EXPECT_EQ(fakes.shell.opened.size(), 1u);
    EXPECT_EQ(fakes.messages.unexpected, 0);
}

TEST_F(GraphSheetTest, copy_puts_the_graph_on_the_clipboard_as_a_picture) {
    open();
    // The clipboard is cleared first, so any image found afterwards came from the copy.
    QGuiApplication::clipboard()->clear();
    action("mnuPlotCBCopy")->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(GraphSheetTest, menus_and_controls_carry_their_names) {
    open();
    for (const char* name : {"mnuPlotPropertiesNew", "mnuPlotPropertiesSave", "mnuPlotPropertiesLoad",
                             "mnuPlotProperties", "mnuPlotCBCopy", "mnuPlotBackgroundInfo", "mnuPlotExit",
                             "mnuPlotShowZeroAxis", "mnuPlotShowTangent", "mnuPlotStayOnTop", "mnuPlotEqEdit",
                             "mnuPlotShowUDFCollection", "mnuPlotShowConversion", "mnuPlotGhostEnable",
                             "mnuPlotShowHelp", "mnuPlotAbout"})
        EXPECT_NE(action(name), nullptr) << name;
    // The grad item's label is "Gradients".
    EXPECT_EQ(action("mnuPlotTrigGrad")->text(), QStringLiteral("Gradients"));
    EXPECT_EQ(edit("tbUnk1Step")->toolTip(),
              QStringLiteral("The step value for the X-axis variable. This determines the number of points. 1000 max."));
    EXPECT_NE(window->findChild<PlotWidget*>(QStringLiteral("QXPlot")), nullptr);
    action("mnuPlotShowConversion")->trigger();
    // The conversion item asks the window modes to toggle the Conversion window.
    EXPECT_EQ(shown.back(), std::make_pair(WindowId::Conversion, static_cast<int>(kModeToggle)));
}

// Inside the program, over the built engine.
class GraphInProgram : public qxtest::StartedProgram {};

// The sheet is created only when first shown. The built engine's default sin(x) from -10 to 10 by
// 0.1 gives 201 points.
TEST_F(GraphInProgram, shown_on_first_use_replotted_by_the_editor_and_saved_at_exit) {
    start();
    EXPECT_EQ(program->graph().window(), nullptr);
    program->windowModes().show(WindowId::Graph, kModeShow);
    GraphSheetWindow* window = program->graph().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTabPlot"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Graph (201 points)"));
    // Signals are blocked so that setting the step to 1 does not replot. The replot to 21 points
    // must then come from the editor's evaluation.
    window->findChild<QLineEdit*>(QStringLiteral("tbUnk1Step"))->blockSignals(true);
    window->findChild<QLineEdit*>(QStringLiteral("tbUnk1Step"))->setText(QStringLiteral("1"));
    window->findChild<QLineEdit*>(QStringLiteral("tbUnk1Step"))->blockSignals(false);
    // The editor's evaluation replots the open sheet.
    program->editor()->equationEdit()->setText(QStringLiteral("1+2"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Graph (21 points)"));
    // Exit saves the plot file, and its step value is read back from disk.
    EXPECT_TRUE(program->appExit());
    const QString file = QString::fromLatin1(qxtest::readFile(data.file("Graph Data.QXP")));
    // Either line ending is accepted, so the check does not depend on how lines are written.
    EXPECT_TRUE(file.contains(QStringLiteral("Plot1StepVal=1\r\n")) || file.contains(QStringLiteral("Plot1StepVal=1\n")))
        << file.toStdString();
}

// The stored flag both creates the sheet at start-up and puts it on top. The menu item then turns
// it off again.
TEST_F(GraphInProgram, a_stored_stay_on_top_flag_loads_the_sheet_at_start_up) {
    start("[General]\r\nSOTGraph=TRUE\r\n");
    GraphSheetWindow* window = program->graph().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isStayOnTop());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mnuPlotStayOnTop"))->isChecked());
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("SSTabPlot"))->tabText(0),
              QStringLiteral("Graph (201 points)"));
    window->findChild<QAction*>(QStringLiteral("mnuPlotStayOnTop"))->trigger();
    EXPECT_FALSE(window->isStayOnTop());
}

// The flag is written back to Quandrelix.ini at exit.
TEST_F(GraphInProgram, the_sheets_stay_on_top_flag_survives_shutdown) {
    start("[General]\r\nSOTGraph=TRUE\r\n");
    ASSERT_NE(program->graph().window(), nullptr);
    EXPECT_TRUE(program->appExit());
    const QString ini = QString::fromLatin1(qxtest::readFile(data.file("Quandrelix.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("SOTGraph=TRUE"))) << ini.toStdString();
}

TEST_F(GraphInProgram, tangent_at_the_selected_row_from_the_engine) {
    start();
    program->windowModes().show(WindowId::Graph, kModeShow);
    GraphSheetWindow* window = program->graph().window();
    ASSERT_NE(window, nullptr);
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LVPlotData"));
    // sin(x) from -10 by 0.1 reaches x = 0 at row 100.
    QTreeWidgetItem* origin = list->topLevelItem(100);  // x = 0 of sin(x) from -10 by 0.1
    ASSERT_EQ(origin->text(1), QStringLiteral("0"));
    emit list->itemClicked(origin, 0);
    window->findChild<QAction*>(QStringLiteral("mnuPlotShowTangent"))->trigger();
    const QString panel = window->findChild<QLineEdit*>(QStringLiteral("tbGraphPanel"))->text();
    // The slope of sin at 0 is 1; the engine's chord angle for it is -3*pi/4
    // (its direction measured from the value axis), whose line has slope 1.
    EXPECT_TRUE(panel.startsWith(QStringLiteral("X: 0Y: 0   Tangent=-2.35"))) << panel.toStdString();
    EXPECT_TRUE(panel.endsWith(QStringLiteral(" Rad"))) << panel.toStdString();
    ASSERT_TRUE(window->plotControl()->model().tangent().has_value());
    // tan(-3*pi/4) is 1, the slope of sin at 0, so the stored angle's tangent is checked against
    // 1.
    EXPECT_NEAR(std::tan(window->plotControl()->model().tangent()->angle), 1.0, 0.01);
}

}  // namespace
