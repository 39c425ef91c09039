/*
 * Builds the graph sheet window from static tables of controls and menu rows, then wires them to
 * the plot logic, point readout and plot file handler it owns. The constructor order matters: the
 * logic and readout take the plot widget's model, so they come after the controls, and the file
 * handler takes both. load() runs last. It sets loading_ so that text-change replots and the
 * replot in ApplyPlotMode stay quiet, and it replots once at its end. The methods after the
 * IPlotForm mark are how the logic reads and writes boxes, tabs, the panel, menu checks and the
 * point list. Keys, wheel and step buttons over the three formula boxes reach the peers' nudge and
 * box-key interfaces through a LineEditBox adapter.
 */
#include "graph/graph_sheet_window.h"

#include "graph/plot_widget.h"
#include "editor/box_adapters.h"
#include "platform/help_topics.h"
#include "shell/color_scheme.h"
#include "shell/control_defaults.h"
#include "shell/key_map.h"
#include "shell/list_view_widgets.h"
#include "shell/menu_rows.h"
#include "shell/settings_keys.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace qx {
namespace {

// Kind picks the widget made for a row: a QLabel, a QLineEdit, or a QToolButton with an up or down
// arrow. Place picks the grid, and so the parent widget, it goes into.
enum class Kind { Label, TextBox, Up, Down };
enum class Place { FormulaRow, SingleFrame, DualFrame };

// One row per control: object name, kind, grid, caption (used by labels only), tool tip (empty for
// none) and grid cell. A column span above 1 is only used by the dual frame's two formula boxes,
// which span columns 1 to 7.
struct GraphControlRow {
    const char* name;
    Kind kind;
    Place place;
    const char* caption;
    const char* tip;
    int row, column, columnSpan;
};

// Shared by all three step-button pairs; kFormulaTip is shared by the three formula boxes.
const char kNudgeUpTip[] = "Increment selected numerical value (also by Ctrl + Grey+ key";
const char kNudgeDownTip[] = "Decrement selected numerical value (also by Ctrl + Grey- key";
const char kFormulaTip[] = "The formula that is to be plotted";

// Captions and tips exactly as the window shows them, typos included; the
// tests quote them word for word.
const GraphControlRow kControls[] = {
    {"lblGraphSheetFormula", Kind::Label, Place::FormulaRow, "Y-axis function:", "", 0, 0, 1},
    {"tbPlotFormula", Kind::TextBox, Place::FormulaRow, "", kFormulaTip, 0, 1, 1},
    {"cbPlotNudgeUp", Kind::Up, Place::FormulaRow, "", kNudgeUpTip, 0, 2, 1},
    {"cbPlotNudgeDown", Kind::Down, Place::FormulaRow, "", kNudgeDownTip, 0, 3, 1},
    {"lblUnk1Var", Kind::Label, Place::SingleFrame, "X-axis variable:", "", 0, 0, 1},
    {"tbUnk1Var", Kind::TextBox, Place::SingleFrame, "",
     "The is the dependant variable that is plotted on the X-axis (e.g. x)", 0, 1, 1},
    {"lblUnk1Start", Kind::Label, Place::SingleFrame, "Start:", "", 0, 2, 1},
    {"tbUnk1Stt", Kind::TextBox, Place::SingleFrame, "", "The starting value for the X-axis variable", 0, 3, 1},
    {"lblUnk1End", Kind::Label, Place::SingleFrame, "End:", "", 0, 4, 1},
    {"tbUnk1End", Kind::TextBox, Place::SingleFrame, "", "The final value for the X-axis variable", 0, 5, 1},
    {"lblUnk1Step", Kind::Label, Place::SingleFrame, "Step:", "", 0, 6, 1},
    {"tbUnk1Step", Kind::TextBox, Place::SingleFrame, "",
     "The step value for the X-axis variable. This determines the number of points. 1000 max.", 0, 7, 1},
    {"lblPlotAbsLimit", Kind::Label, Place::SingleFrame, "Y limit:", "", 0, 8, 1},
    {"tbPlotAbsLimit", Kind::TextBox, Place::SingleFrame, "", "This allows a maximum absolute value on the Y axis",
     0, 9, 1},
    {"lblPlotDualXAxis", Kind::Label, Place::DualFrame, "X-axis:", "", 0, 0, 1},
    {"tbPlotDualXAxis", Kind::TextBox, Place::DualFrame, "", kFormulaTip, 0, 1, 7},
    {"cbPlotDualXNudgeUp", Kind::Up, Place::DualFrame, "", kNudgeUpTip, 0, 8, 1},
    {"cbPlotDualXNudgeDown", Kind::Down, Place::DualFrame, "", kNudgeDownTip, 0, 9, 1},
    {"SkinLabel1", Kind::Label, Place::DualFrame, "Y-axis:", "", 1, 0, 1},
    {"tbPlotDualYAxis", Kind::TextBox, Place::DualFrame, "", kFormulaTip, 1, 1, 7},
    {"cbPlotDualYNudgeUp", Kind::Up, Place::DualFrame, "", kNudgeUpTip, 1, 8, 1},
    {"cbPlotDualYNudgeDown", Kind::Down, Place::DualFrame, "", kNudgeDownTip, 1, 9, 1},
    {"lblUnk2Var", Kind::Label, Place::DualFrame, "Variable:", "", 2, 0, 1},
    {"tbUnk2Var", Kind::TextBox, Place::DualFrame, "",
     "The is the dependant variable that is used in the X & Y functions (e.g. t)", 2, 1, 1},
    {"lblUnk2Start", Kind::Label, Place::DualFrame, "Start:", "", 2, 2, 1},
    {"tbUnk2Stt", Kind::TextBox, Place::DualFrame, "", "The starting value for the dependant variable", 2, 3, 1},
    {"lblUnk2End", Kind::Label, Place::DualFrame, "End:", "", 2, 4, 1},
    {"tbUnk2End", Kind::TextBox, Place::DualFrame, "", "The final value for the dependant variable", 2, 5, 1},
    {"lblUnk2Step", Kind::Label, Place::DualFrame, "Step:", "", 2, 6, 1},
    {"tbUnk2Step", Kind::TextBox, Place::DualFrame, "",
     "The step value for the dependant variable. This determines the number of points. 1000 max.", 2, 7, 1},
};

// Menu rows in the order addMenuRows receives them. The object names are what onMenuItem,
// setMenuChecked and kCheckable look items up by, so renaming one means renaming it in each of
// those places.
constexpr MenuRow kMenus[] = {
    {0, "mnuPlotFile", "&File", false},
    {1, "mnuPlotPropertiesNew", "New Graph..", false},
    {1, "mnuPlotPropertiesSave", "Save Graph as..", false},
    {1, "mnuPlotPropertiesLoad", "Load Graph from..", false},
    {1, "mnuPlotBar1", "-", false},
    {1, "mnuPlotProperties", "Graph settings..", false},
    {1, "mnuPlotCBCopy", "Copy Graph to clipboard (BMP)", false},
    {1, "mnuPlotBackgroundInfo", "Print plot values..", false},
    {1, "mnuPlotBar2", "-", false},
    {1, "mnuPlotExit", "E&xit", false},
    {0, "mnuPlotOptions", "&Options", false},
    {1, "mnuPlotShowGrid", "Show grid", false},
    {1, "mnuPlotShowZeroAxis", "Show axis through 0,0", false},
    {1, "mnuPlotShowTangent", "Show Tangent at point", false},
    {0, "mnuPlotTrig", "&Trig units", false},
    {1, "mnuPlotTrigRad", "Radians", false},
    {1, "mnuPlotTrigDeg", "Degrees", false},
    {1, "mnuPlotTrigGrad", "Gradients", false},
    {0, "mnuPlotGraphType", "&Graph type", false},
    {1, "mnuPlotSingle", "Single Function Axis", false},
    {1, "mnuPlotDual", "Dual Function Axes", false},
    {0, "mnuPlot_Screens", "&Screens", false},
    {1, "mnuPlotStayOnTop", "&Stay-on-top", false},
    {1, "mnuPlotScreenBar1", "-", false},
    {1, "mnuPlotEqEdit", "Show &Equation Edit..", false},
    {1, "mnuPlotShowUDFCollection", "Show UDF &Collection..", false},
    {1, "mnuPlotShowConversion", "Show Conversion..", false},
    {1, "mnuPlotShowBar", "-", false},
    {1, "mnuPlotGhostEnable", "Ghost Enable", false},
    {0, "mnuPlotHelp", "&Help", false},
    {1, "mnuPlotShowHelp", "Show &Help", false},
    {1, "mnuPlotAbout", "&About..", false},
};

// Made checkable once the menus exist. Their check state is then set by ApplyPlotMode through
// setMenuChecked. A name with no matching action is skipped.
constexpr const char* kCheckable[] = {"mnuPlotShowGrid", "mnuPlotShowZeroAxis", "mnuPlotShowTangent",
                                      "mnuPlotTrigRad",  "mnuPlotTrigDeg",      "mnuPlotTrigGrad",
                                      "mnuPlotSingle",   "mnuPlotDual",         "mnuPlotStayOnTop",
                                      "mnuPlotGhostEnable"};

// Maps the IPlotForm box ids to object names. box() uses at(), so an id missing here throws
// std::out_of_range instead of returning a box.
const std::map<PlotBox, const char*> kBoxNames = {
    {PlotBox::Formula, "tbPlotFormula"}, {PlotBox::Unk1Var, "tbUnk1Var"},   {PlotBox::Unk1Stt, "tbUnk1Stt"},
    {PlotBox::Unk1End, "tbUnk1End"},     {PlotBox::Unk1Step, "tbUnk1Step"}, {PlotBox::AbsLimit, "tbPlotAbsLimit"},
    {PlotBox::DualX, "tbPlotDualXAxis"}, {PlotBox::DualY, "tbPlotDualYAxis"}, {PlotBox::Unk2Var, "tbUnk2Var"},
    {PlotBox::Unk2Stt, "tbUnk2Stt"},     {PlotBox::Unk2End, "tbUnk2End"},   {PlotBox::Unk2Step, "tbUnk2Step"},
};

// The formula boxes with their step buttons.
struct NudgeSet {
    const char* box;
    const char* up;
    const char* down;
};
// Each formula box here gets the equation line-edit setup, a replot and button refresh on every
// edit, its two step buttons, the box keys and a wheel step that also refreshes the buttons.
constexpr NudgeSet kNudgeSets[] = {
    {"tbPlotFormula", "cbPlotNudgeUp", "cbPlotNudgeDown"},
    {"tbPlotDualXAxis", "cbPlotDualXNudgeUp", "cbPlotDualXNudgeDown"},
    {"tbPlotDualYAxis", "cbPlotDualYNudgeUp", "cbPlotDualYNudgeDown"},
};

// Plain number boxes: the wheel steps them with no buttons to refresh, selecting the whole text
// first when nothing is selected.
constexpr const char* kNumberBoxes[] = {"tbUnk1Stt", "tbUnk1End", "tbUnk1Step", "tbUnk2Stt",
                                        "tbUnk2End", "tbUnk2Step", "tbPlotAbsLimit"};

// Margins of 60 and 120 twips.
constexpr int kSmallMargin = 4;
constexpr int kLargeMargin = 8;

}  // namespace

// plotWidget_ exists only after buildControls, and PlotLogic and PlotReadout are built on its
// model. The signals are connected before load(), which relies on loading_ to keep them from
// replotting while it fills the boxes.
GraphSheetWindow::GraphSheetWindow(FormContext context, GraphSheetParts parts)
    : QxForm(kGraphSheetName, RestoreMode::WidthAndHeight, true, std::move(context)), parts_(std::move(parts)) {
    buildMenus();
    buildControls();
    plot_ = std::make_unique<PlotLogic>(*this, *parts_.engine, plotWidget_->model(), parts_.decimalPoint);
    readout_ = std::make_unique<PlotReadout>(*plot_, *this, *parts_.engine, plotWidget_->model());
    PlotFileParts fileParts;
    fileParts.config = parts_.config;
    fileParts.form = this;
    fileParts.plot = plot_.get();
    fileParts.readout = readout_.get();
    fileParts.control = &plotWidget_->model();
    fileParts.messages = parts_.services.messages;
    fileParts.dialogs = parts_.services.fileDialogs;
    fileParts.programFolder = parts_.programFolder;
    // Lets the file handler reapply the layout and menu checks; called during load(),
    // ApplyPlotMode skips its replot because loading_ is set.
    fileParts.applyPlotMode = [this] { ApplyPlotMode(); };
    file_ = std::make_unique<PlotFile>(std::move(fileParts));
    setWindowTitle(QStringLiteral("Quandrelix Graph"));
    connectControls();
    connectMenus();
    connectPlotEvents();
    setFocusControl(edit("tbPlotFormula"));
    installKeyPreview();
    load();
}

GraphSheetWindow::~GraphSheetWindow() = default;

QLineEdit* GraphSheetWindow::edit(const char* name) const {
    return control<QLineEdit>(QString::fromLatin1(name));
}

QLineEdit* GraphSheetWindow::box(PlotBox which) const { return edit(kBoxNames.at(which)); }

// Builds the menu bar from kMenus, then finds each checkable item by object name among the
// window's children.
void GraphSheetWindow::buildMenus() {
    addMenuRows(*menuBar(), kMenus);
    for (const char* name : kCheckable)
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setCheckable(true);
}

// Stacks the formula row, the single and dual frames, the tab pair and a read-only panel in one
// column. The tabs take all extra height (stretch 1).
void GraphSheetWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(kLargeMargin, kSmallMargin, kLargeMargin, kSmallMargin);
    column->setSpacing(kSmallMargin);
    setCentralWidget(central);

    auto* formulaRow = new QWidget(central);
    auto* singleFrame = new QGroupBox(QStringLiteral("Single Function Axis"), central);
    singleFrame->setObjectName(QStringLiteral("FrameForFirstUnknown"));
    auto* dualFrame = new QGroupBox(QStringLiteral("Dual Function Axes"), central);
    dualFrame->setObjectName(QStringLiteral("framePlotDualIndAxes"));
    // Registered without a name; ApplyPlotMode reaches them later through widget() by the object
    // names set just above.
    addControl(singleFrame);
    addControl(dualFrame);
    std::map<Place, QGridLayout*> grids;
    grids[Place::FormulaRow] = new QGridLayout(formulaRow);
    grids[Place::SingleFrame] = new QGridLayout(singleFrame);
    grids[Place::DualFrame] = new QGridLayout(dualFrame);
    grids[Place::FormulaRow]->setContentsMargins(0, 0, 0, 0);
    // Each row's widget is created with its grid's parent widget as parent, then registered by
    // name and placed at its cell.
    for (const GraphControlRow& row : kControls) {
        QWidget* parent = grids[row.place]->parentWidget();
        QWidget* w = nullptr;
        switch (row.kind) {
            case Kind::Label: w = new QLabel(QString::fromLatin1(row.caption), parent); break;
            case Kind::TextBox: w = new QLineEdit(parent); break;
            case Kind::Up:
            case Kind::Down: {
                auto* arrow = new QToolButton(parent);
                arrow->setArrowType(row.kind == Kind::Up ? Qt::UpArrow : Qt::DownArrow);
                w = arrow;
                break;
            }
        }
        const QString name = QString::fromLatin1(row.name);
        w->setObjectName(name);
        // An empty tip string leaves the widget with no tool tip.
        if (*row.tip) w->setToolTip(QString::fromLatin1(row.tip));
        addControl(name, w);
        grids[row.place]->addWidget(w, row.row, row.column, 1, row.columnSpan);
    }
    // Only the text-box columns grow. In the formula row that is column 1. In the single frame it
    // is the odd columns 1 to 9, one per box. In the dual frame it is the odd columns 1 to 7: the
    // variable row's boxes sit there, and the two formula boxes span all four.
    grids[Place::FormulaRow]->setColumnStretch(1, 1);
    for (int c : {1, 3, 5, 7, 9}) grids[Place::SingleFrame]->setColumnStretch(c, 1);
    for (int c : {1, 3, 5, 7}) grids[Place::DualFrame]->setColumnStretch(c, 1);
    // Only the three formula boxes get the equation line-edit setup; the variable and number boxes
    // stay plain.
    for (const NudgeSet& set : kNudgeSets) prepareEquationLineEdit(*edit(set.box));

    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("SSTabPlot"));
    plotWidget_ = new PlotWidget(tabs_);
    plotWidget_->setObjectName(QStringLiteral("QXPlot"));
    list_ = new QTreeWidget(tabs_);
    list_->setObjectName(QStringLiteral("LVPlotData"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // rows cannot be edited
    list_->setUniformRowHeights(true);
    tabs_->addTab(plotWidget_, QStringLiteral("Plot"));
    tabs_->addTab(list_, QStringLiteral("Plot Values"));
    auto* panel = new QLineEdit(central);
    panel->setObjectName(QStringLiteral("tbGraphPanel"));
    panel->setReadOnly(true);
    // Registered so that they, like the rows, can be looked up by their object names.
    for (QWidget* w : std::initializer_list<QWidget*>{tabs_, plotWidget_, list_, panel}) addControl(w);

    column->addWidget(formulaRow);
    column->addWidget(singleFrame);
    column->addWidget(dualFrame);
    column->addWidget(tabs_, 1);
    column->addWidget(panel);
    resize(640, 560);
}

// Between setting and clearing loading_, the changed() handlers and ApplyPlotMode's replot do
// nothing, so restore, defaults and the file can fill every box without a replot per box. The file
// name comes from the config, with the file handler's default when none is stored.
void GraphSheetWindow::load() {
    loading_ = true;
    formOpenRestore();
    applyControlDefaults(*this);
    app::Config& config = *parts_.config;
    file_->loadOrDefaults(config.IniGetString(QString::fromLatin1(kPlotFileNameKey), file_->defaultFile()));
    loading_ = false;
    // The limit box's rule did not run while the file filled it: a negative
    // limit read from a file means none, as a typed one does.
    QLineEdit* limit = edit("tbPlotAbsLimit");
    // For example, a file limit of "-5" becomes "0" with signals blocked, so the handler does not
    // fire and no extra replot runs. Text that gives no number stays as read.
    if (const auto value = PlotBoxNumber(limit->text(), parts_.decimalPoint); value && *value < 0) {
        QSignalBlocker quiet(limit);
        limit->setText(QStringLiteral("0"));
    }
    // The single replot of the whole load.
    plot_->PlotRefresh();
}

// Writes the sheet to its current file, then stores that name so the next load() opens the same
// file. Both unload() and the close box use it.
void GraphSheetWindow::saveState() {
    // Said when it fails: the sheet is saved nowhere else.
    file_->PlotFileSave(file_->PlotFileName);
    parts_.config->IniPutString(QString::fromLatin1(kPlotFileNameKey), file_->PlotFileName);
}

void GraphSheetWindow::unload() {
    saveState();
    savePlacement();
}

void GraphSheetWindow::connectControls() {
    // Wraps a box's change handler so that it runs only outside load().
    auto changed = [this](QLineEdit* e, std::function<void()> fn) {
        connect(e, &QLineEdit::textChanged, this, [this, fn = std::move(fn)] {
            if (!loading_) fn();
        });
    };
    for (const NudgeSet& set : kNudgeSets) {
        QLineEdit* e = edit(set.box);
        // An edit can move the caret onto a different number, so the step buttons are refreshed
        // along with the replot.
        changed(e, [this, e] {
            plot_->PlotRefresh();
            updateNudgeButtons(e);
        });
        connect(e, &QLineEdit::selectionChanged, this, [this, e] { updateNudgeButtons(e); });
        connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { updateNudgeButtons(e); });
        for (const char* name : {set.up, set.down}) {
            // The name is compared as a pointer, which works because the loop runs over set.up and
            // set.down themselves. Up steps by +1 and down by -1.
            const int step = name == set.up ? +1 : -1;
            connect(control<QToolButton>(QString::fromLatin1(name)), &QToolButton::clicked, this, [this, e, set, step] {
                PlotNudgeBox(e, step, widget(set.up), widget(set.down));
            });
        }
    }
    for (const char* name : {"tbUnk1Var", "tbUnk1Stt", "tbUnk1End", "tbUnk1Step", "tbUnk2Var", "tbUnk2Stt",
                             "tbUnk2End", "tbUnk2Step"})
        changed(edit(name), [this] { plot_->PlotRefresh(); });
    // A negative value is replaced by "0". That write fires textChanged again and re-enters this
    // handler, which now replots. So "-3" leads to one replot, at "0".
    changed(edit("tbPlotAbsLimit"), [this] {
        // A negative limit means none: the box shows 0 and that change replots.
        const auto value = PlotBoxNumber(edit("tbPlotAbsLimit")->text(), parts_.decimalPoint);
        if (value && *value < 0) edit("tbPlotAbsLimit")->setText(QStringLiteral("0"));
        else plot_->PlotRefresh();
    });
    // A click stores the row as the table's selection and shows that point on the graph.
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int row = list_->indexOfTopLevelItem(item);
        plot_->table().selected = row;
        readout_->ShowListPointOnGraph(row);
    });
    // Keeps the table's selection in step with keyboard moves; no current item means -1.
    // pointSelectionChanged blocks these signals, so its own writes do not come back here.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        plot_->table().selected = item ? list_->indexOfTopLevelItem(item) : -1;
    });
    // keyDown may set keyCode to 0 to swallow the key. On key up, the focused line edit's step
    // buttons are refreshed; updateNudgeButtons ignores any box that is not a formula box.
    setKeyDownHandler([this](int& keyCode, int shift) { keyDown(keyCode, shift); });
    setKeyUpHandler([this](int, int) {
        if (auto* e = qobject_cast<QLineEdit*>(focusWidget())) updateNudgeButtons(e);
    });
    setWheelHandler([this](int keys, int rotation) { Form_MouseWheel(keys, rotation); });
    setCloseBoxHandler([this] {
        saveState();
        // Hidden outright: a sheet that came on screen through its stay-on-top
        // setting is not marked as shown, and a toggle would show it again.
        if (parts_.peers.program) parts_.peers.program->showWindow(WindowId::Graph, kModeHide);
    });
    setUnloadHandler([this] { unload(); });
}

// The checks run in a fixed order and the first match returns. First, the focused formula box: the
// box keys may take the key. Next, the print key over the list. Last, the function keys. So
// function keys never act while a formula box has focus.
void GraphSheetWindow::keyDown(int& keyCode, int shift) {
    QWidget* focus = focusWidget();
    for (const NudgeSet& set : kNudgeSets)
        if (focus == widget(set.box)) {
            LineEditBox adapter(edit(set.box));
            if (parts_.peers.boxKeys && parts_.peers.boxKeys->boxKeyDown(adapter, keyCode, shift)) keyCode = 0;
            // Return is swallowed in a formula box even when the box keys left it.
            if (keyCode == vk::Return) keyCode = 0;
            return;
        }
    if (focus == list_ && app::IsListPrintKey(keyCode, shift)) {
        app::PrintListView(app::ListViewTable(*list_),
                           QStringLiteral("Graph point values for ") + plotWidget_->model().rememberedTitle(),
                           QStringLiteral("PlotData"), parts_.programFolder, keyCode, shift, parts_.services);
        keyCode = 0;
        return;
    }
    if (parts_.peers.functionKeys) functionKeyDown(keyCode, *parts_.peers.functionKeys);
    // Return is swallowed here too, whatever the function keys did with other keys.
    if (keyCode == vk::Return) keyCode = 0;
}

void GraphSheetWindow::connectMenus() {
    // Connects a menu item, found by object name, to its action.
    auto item = [this](const char* name, std::function<void()> fn) { onMenuItem(this, name, std::move(fn)); };
    item("mnuPlotPropertiesNew", [this] { file_->NewPlotFile(); });
    item("mnuPlotPropertiesSave", [this] { file_->SavePlotFileAs(); });
    item("mnuPlotPropertiesLoad", [this] { QXPlotProperties_Load(); });
    item("mnuPlotProperties", [this] { plotWidget_->showSettingsDialog(); });
    item("mnuPlotCBCopy", [this] { plotWidget_->copyToClipboard(); });
    item("mnuPlotBackgroundInfo", [this] {
        // The menu passes 'P' with kAltBit in place of a pressed key and shift state, with the
        // same title, name and folder as the list's print key.
        app::PrintListView(app::ListViewTable(*list_),
                           QStringLiteral("Graph point values for ") + plotWidget_->model().rememberedTitle(),
                           QStringLiteral("PlotData"), parts_.programFolder, 'P', kAltBit, parts_.services);
    });
    item("mnuPlotExit", [this] {
        if (parts_.peers.program) parts_.peers.program->exitProgram();
    });
    // Each option toggles from the logic's current flag.
    item("mnuPlotShowGrid", [this] { plot_->SetPlotGrid(!plot_->plotGrid); });
    item("mnuPlotShowZeroAxis", [this] { plot_->SetPlotZeroAxis(!plot_->plotZeroAxis); });
    item("mnuPlotShowTangent", [this] { readout_->ToggleTrackTangent(); });
    item("mnuPlotTrigRad", [this] { SetPlotAngleUnit(QX_ANGLE_RADIANS); });
    item("mnuPlotTrigDeg", [this] { SetPlotAngleUnit(QX_ANGLE_DEGREES); });
    item("mnuPlotTrigGrad", [this] { SetPlotAngleUnit(QX_ANGLE_GRADS); });
    // Both graph types set the flag and then ApplyPlotMode, which swaps the layout, moves the
    // checks and replots.
    item("mnuPlotSingle", [this] {
        plot_->plotDual = false;
        ApplyPlotMode();
    });
    item("mnuPlotDual", [this] {
        plot_->plotDual = true;
        ApplyPlotMode();
    });
    item("mnuPlotStayOnTop", [this] {
        if (parts_.peers.look) parts_.peers.look->toggleStayOnTop(WindowId::Graph);
    });
    // Each screen item toggles another window's visibility through the program peer; with no
    // program peer it does nothing.
    auto windowItem = [this, &item](const char* name, WindowId id) {
        item(name, [this, id] {
            if (parts_.peers.program) parts_.peers.program->showWindow(id, kModeToggle);
        });
    };
    windowItem("mnuPlotEqEdit", WindowId::EqEdit);
    windowItem("mnuPlotShowUDFCollection", WindowId::FormList);
    windowItem("mnuPlotShowConversion", WindowId::Conversion);
    item("mnuPlotGhostEnable", [this] {
        if (parts_.peers.look) parts_.peers.look->toggleGhost();
    });
    item("mnuPlotShowHelp", [this] {
        if (parts_.peers.program) parts_.peers.program->showHelp(app::help::GraphSheet);
    });
    item("mnuPlotAbout", [this] {
        if (parts_.peers.program) parts_.peers.program->showAbout();
    });
}

// The plot widget's pointer and measuring callbacks go straight to the readout, which owns what
// they show.
void GraphSheetWindow::connectPlotEvents() {
    plotWidget_->pointerMoved = [this](double x, double y) { readout_->pointerMoved(x, y); };
    plotWidget_->lineMeasured = [this](double x, double y, double x2, double y2, double length, double angle) {
        readout_->lineMeasured(x, y, x2, y2, length, angle);
    };
    plotWidget_->pointingAt = [this](double x, double y, double px, double py) { readout_->pointingAt(x, y, px, py); };
    plotWidget_->pointChosen = [this](int n) { readout_->pointChosen(n); };
}

// Shows the single layout or the dual frame, checks exactly one graph type and exactly one angle
// unit, and refreshes every formula box's step buttons, since hidden boxes keep theirs.
void GraphSheetWindow::ApplyPlotMode() {
    const bool dual = plot_->plotDual;
    for (const char* name : {"lblGraphSheetFormula", "tbPlotFormula", "FrameForFirstUnknown", "cbPlotNudgeUp",
                             "cbPlotNudgeDown"})
        widget(name)->setVisible(!dual);
    // The dual frame takes the formula row's place: the layout closes the gap.
    widget("framePlotDualIndAxes")->setVisible(dual);
    setMenuChecked(QStringLiteral("mnuPlotSingle"), !dual);
    setMenuChecked(QStringLiteral("mnuPlotDual"), dual);
    // The array is indexed by the unit value itself, so the loop needs radians to be 0 and the
    // three values to be consecutive.
    const char* units[] = {"mnuPlotTrigRad", "mnuPlotTrigDeg", "mnuPlotTrigGrad"};  // in QxAngleUnit order
    for (int unit = QX_ANGLE_RADIANS; unit <= QX_ANGLE_GRADS; ++unit)
        setMenuChecked(QString::fromLatin1(units[unit]), unit == plot_->plotAngleUnit);
    for (const NudgeSet& set : kNudgeSets) updateNudgeButtons(edit(set.box));
    // The window's own load replots once, at its end.
    if (!loading_) plot_->PlotRefresh();
}

// The unit is clamped before it is stored, so ApplyPlotMode's index stays inside its three-item
// array.
void GraphSheetWindow::SetPlotAngleUnit(int unit) {
    plot_->plotAngleUnit = app::clampAngleUnit(unit);
    ApplyPlotMode();
}

// A focused formula box steps with its own buttons. A focused number box steps its selection. Any
// other focused line edit steps the single-mode formula box, and in dual mode it steps nothing.
// For example, with the caret in tbUnk1Var in single mode, the wheel steps tbPlotFormula. With no
// focused line edit at all, nothing steps.
void GraphSheetWindow::PlotWheelStep(int step) {
    auto* active = qobject_cast<QLineEdit*>(focusWidget());
    if (!active) return;
    for (const NudgeSet& set : kNudgeSets)
        if (active == widget(set.box)) return PlotNudgeBox(active, step, widget(set.up), widget(set.down));
    for (const char* name : kNumberBoxes)
        if (active == widget(name)) {
            if (!active->hasSelectedText()) active->selectAll();
            return PlotNudgeBox(active, step, nullptr, nullptr);
        }
    if (plot_->plotDual) return;
    PlotNudgeBox(edit("tbPlotFormula"), step, widget("cbPlotNudgeUp"), widget("cbPlotNudgeDown"));
}

// Does nothing without a target or a nudge peer. The buttons are refreshed only when both are
// given, which number boxes never do.
void GraphSheetWindow::PlotNudgeBox(QLineEdit* target, int step, QWidget* up, QWidget* down) {
    if (!target || !parts_.peers.nudge) return;
    LineEditBox adapter(target);
    parts_.peers.nudge->step(adapter, step);
    if (up && down) parts_.peers.nudge->updateButtons(adapter, up, down);
}

// Only a formula box has step buttons; any other target is ignored.
void GraphSheetWindow::updateNudgeButtons(QLineEdit* target) {
    if (!parts_.peers.nudge) return;
    for (const NudgeSet& set : kNudgeSets)
        if (target == widget(set.box)) {
            LineEditBox adapter(target);
            parts_.peers.nudge->updateButtons(adapter, widget(set.up), widget(set.down));
        }
}

// ---- IPlotForm

QString GraphSheetWindow::boxText(PlotBox which) const { return box(which)->text(); }

void GraphSheetWindow::setBoxText(PlotBox which, const QString& text) { box(which)->setText(text); }

// Colours only the box's base; app::toQColor gets the current palette along with the colour value.
void GraphSheetWindow::setBoxBack(PlotBox which, unsigned colour) {
    QLineEdit* e = box(which);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, app::toQColor(colour, p));
    e->setPalette(p);
}

void GraphSheetWindow::setTabCaption(int tab, const QString& caption) { tabs_->setTabText(tab, caption); }

QString GraphSheetWindow::panelText() const { return edit("tbGraphPanel")->text(); }

void GraphSheetWindow::setPanelText(const QString& text) { edit("tbGraphPanel")->setText(text); }

void GraphSheetWindow::setMenuChecked(const QString& item, bool on) {
    if (auto* action = findChild<QAction*>(item)) action->setChecked(on);
}

int GraphSheetWindow::currentTab() const { return tabs_->currentIndex(); }

void GraphSheetWindow::showTab(int tab) { tabs_->setCurrentIndex(tab); }

void GraphSheetWindow::focusBox(PlotBox which) { box(which)->setFocus(); }

// Rebuilds the list from the table with signals blocked and painting off, so the clear does not
// reach the selection handlers. widths.at throws for a column caption not named here. Each row's
// key is kept in column 0's user role.
void GraphSheetWindow::pointListChanged() {
    const PlotTable& table = plot_->table();
    QSignalBlocker quiet(list_);
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->setProperty("qxColumns", 0);
    static const std::map<QString, int> widths = {{QStringLiteral("Num"), 8}, {QStringLiteral("Step"), 16},
                                                  {QStringLiteral("X"), 16},  {QStringLiteral("Y"), 18},
                                                  {QStringLiteral("Comment"), 24}};
    for (const QString& caption : table.columns) app::AddListColumn(*list_, *parts_.config, caption, widths.at(caption));
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(table.rows.size()));
    for (const PlotRow& row : table.rows) {
        auto* item = new app::ListRowItem(row.cells);
        item->setData(0, Qt::UserRole, row.key);
        items << item;
    }
    list_->addTopLevelItems(items);
    list_->setUpdatesEnabled(true);
}

// Signals are blocked so that the itemClicked and currentItemChanged handlers do not write the
// selection back. A row of -1, or one past the end, for which topLevelItem returns null, leaves
// nothing selected.
void GraphSheetWindow::pointSelectionChanged() {
    QSignalBlocker quiet(list_);
    list_->clearSelection();
    const int row = plot_->table().selected;
    if (QTreeWidgetItem* item = row >= 0 ? list_->topLevelItem(row) : nullptr) {
        list_->setCurrentItem(item);
        item->setSelected(true);
        list_->scrollToItem(item);
    }
}

}  // namespace qx
