/*
 * Builds the formula list window: a menu bar from a row table, the list view over one row of
 * buttons, and the wiring that sends each button, menu item and key to the bridge, the collection
 * or an optional peer. The constructor's order matters: the controls exist before placement is
 * restored and before the row adapter wraps the list, and the columns and sort are set up before
 * the bridge is given that adapter. The destructor detaches the adapter only while the bridge
 * still holds it, and `unload` writes the columns, sort and placement back to the settings.
 */
#include "collection/formula_list_window.h"

#include "platform/help_topics.h"
#include "shell/common.h"
#include "shell/key_map.h"
#include "shell/list_view_widgets.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace qx {
namespace {

// One button of the bottom row: its object name, its caption with its "&" mnemonic, and a tooltip
// that is left off when empty.
struct ButtonRow {
    const char* name;
    const char* caption;
    const char* tip;
};

// The table's order is the buttons' order from left to right; the list above spans as many grid
// columns as there are rows here.
constexpr ButtonRow kButtons[] = {
    {"cbListUpdate", "&Update", ""},
    {"cbFormulaDelete", "&Delete", "Delete the currently selected user-defined formula"},
    {"cbFormulaCollectionLoad", "&Load from..", "Load a formula collection"},
    {"cbFormulaCollectionSave", "&Save to..", "Save the current formula collection in a new file"},
    {"cbFormulaCopy", "&Copy", "Copy the currently selected formula to another user-defined formula"},
    {"cbFormulaEdit", "&Eq.Edit..", "Show the equation edit screen"},
};

// The first field is the depth: 0 a top-level menu, 1 its item, 2 an item of a submenu. A caption
// of "-" is a separator. Only the recent-list row sets the last field.
constexpr MenuRow kMenus[] = {
    {0, "mnuFormList_File", "&File", false},
    {1, "mnuCollection_Configure", "&Configure..", false},
    {1, "mnuFormList_Bar0", "-", false},
    {1, "mnuFormList_Exit", "E&xit", false},
    {0, "mnuUDFCollection", "&UDF Collection", false},
    {1, "mnuFormList_SaveAs", "&Save UDF collection as..", false},
    {1, "mnuFormList_Load", "&Load UDF collection..", false},
    {1, "mnuFormList_Recent", "&Recent UDF collections", false},
    {2, "mnuFormList_RecentList", "Recent Collection List", true},
    {1, "mnuFormList_Bar1", "-", false},
    {1, "mnuFormListCollection_New", "&New UDF collection", false},
    {1, "mnuFormListCollection_Clear", "&Clear current UDF collection", false},
    {1, "mnuFormList_Bar2", "-", false},
    {1, "mnuFormList_Print", "&Print UDF collection..", false},
    {1, "mnuFormList_Find", "&Find in UDF collection..", false},
    {0, "mnuFormList_Fomula", "&Formula", false},
    {1, "mnuFormList_NewFormula", "&New..", false},
    {1, "mnuFormList_RenameForm", "&Rename..", false},
    {1, "mnuFormList_CopyFormula", "&Copy..", false},
    {1, "mnuFormList_UpdateForm", "&Update..", false},
    {1, "mnuFormList_Bar3", "-", false},
    {1, "mnuFormList_DelFormula", "&Delete..", false},
    {1, "mnuFormList_Bar4", "-", false},
    {1, "mnuFormList_EqEditEdit", "&Edit in Equation Editor", false},
    {1, "mnuFormList_EqEditInsert", "&Insert into Equation Editor", false},
    {0, "mnuFormList_Views", "&Screens", false},
    {1, "mnuFormList_ShowEqEdit", "Show e&quation edit..", false},
    {1, "mnuFormList_ShowMiniBar", "Show &MiniBar..", false},
    {1, "mnuFormList_ShowBigMac", "Show &BigMac..", false},
    {0, "mnuFormList_Help", "&Help", false},
    {1, "mnuFormList_ShowHelp", "Show &Help", false},
    {1, "mnuFormList_About", "&About", false},
};

// Edit kinds handed to `formListEditSelected`, shared by the buttons and the Formula menu.
constexpr int kFormUpdate = 0;
constexpr int kFormCopy = 2;
constexpr int kFormRename = 3;
// Handed to `PrintListView` together with `kAltBit`.
constexpr int kPrintKey = 'P';

}  // namespace

FormListWindow::FormListWindow(FormContext context, AppState& state, FormulaBridge& bridge,
                               FormulaCollection& collection, FormListPeers peers)
    : QxForm(kFormListWindowName, RestoreMode::WidthAndHeight, true, std::move(context)),
      state_(state),
      bridge_(bridge),
      collection_(collection),
      peers_(peers) {
    // `formListLoading` stays set for as long as the window is being built.
    FlagGuard loading(state_.formListLoading);
    // A first caption only; the application title replaces it once everything is built.
    setWindowTitle(QStringLiteral("Named Formula"));
    buildMenus();
    buildControls();
    // Runs after `buildControls`, so the restored placement applies to a window that already has
    // its controls.
    formOpenRestore();
    // The adapter needs `list_`, so it can only be made once `buildControls` has run.
    rows_ = std::make_unique<TreeFormulaList>(*list_);
    // The columns are made from the bridge's table with their stored widths, and `sort_` is filled
    // from the settings; the bridge gets back where each column sits.
    bridge_.setColumnPositions(formListSetupColumns(*list_, state_.config, sort_));
    // The bridge is handed the rows only now that the columns exist, so every row it adds finds
    // its cells.
    bridge_.setList(rows_.get());
    setWindowTitle(state_.appTitle.isEmpty() ? QStringLiteral("Quandrelix") : state_.appTitle);
    connectControls();
    connectMenus();
    // Needs `recentMenu_`, which `buildMenus` looked up.
    applyRecentMenu();
    setFocusControl(list_);
    // The key preview lets the handler set in `connectControls` see keys before the focused
    // control does.
    installKeyPreview();
}

FormListWindow::~FormListWindow() {
    // Another window's adapter may have replaced this one in the bridge; only our own pointer is
    // cleared. `rows_` is destroyed after this body runs, so the bridge never keeps a pointer to a
    // dead adapter.
    if (bridge_.list() == rows_.get()) bridge_.setList(nullptr);
}

QPoint FormListWindow::dialogPosition() const { return list_->mapToGlobal(QPoint(0, 0)); }

void FormListWindow::buildMenus() {
    addMenuRows(*menuBar(), kMenus);
    // The submenu is found by name and may be missing; `applyRecentMenu` then does nothing.
    recentMenu_ = findChild<QMenu*>(QStringLiteral("mnuFormList_Recent_menu"));
}

void FormListWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 4, 4, 4);
    setCentralWidget(central);
    list_ = new FormulaTreeWidget(central);
    list_->setObjectName(QStringLiteral("lvFormula"));
    addControl(list_);
    grid->addWidget(list_, 0, 0, 1, static_cast<int>(std::size(kButtons)));
    int column = 0;
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(row.caption), central);
        button->setObjectName(QString::fromLatin1(row.name));
        // Keeps a button from becoming the default one when it gets focus.
        button->setAutoDefault(false);
        // `*row.tip` is the tip's first character, so an empty tip sets no tooltip.
        if (*row.tip) button->setToolTip(QString::fromLatin1(row.tip));
        addControl(button);
        grid->addWidget(button, 1, column++);
    }
    // Copy and Delete wait for the first row.
    for (const char* name : {"cbFormulaCopy", "cbFormulaDelete"}) {
        // `enableCommands` turns both on when a row is clicked; nothing in this window turns them
        // off again.
        control(QString::fromLatin1(name))->setEnabled(false);
    }
    // The list takes all the height the button row does not need.
    grid->setRowStretch(0, 1);
}

void FormListWindow::connectControls() {
    // Looks each button up by its object name from `kButtons`, so a name here must match one
    // there.
    auto clicked = [this](const char* name, std::function<void()> fn) {
        auto* button = control<QPushButton>(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [fn = std::move(fn)] { fn(); });
    };
    clicked("cbListUpdate", [this] { bridge_.formListEditSelected(kFormUpdate); });
    clicked("cbFormulaCopy", [this] { bridge_.formListEditSelected(kFormCopy); });
    clicked("cbFormulaDelete", [this] { bridge_.formListDeleteSelected(); });
    clicked("cbFormulaCollectionLoad", [this] { collection_.loadCollectionDialog(); });
    clicked("cbFormulaCollectionSave", [this] { collection_.saveCollectionAsDialog(false); });
    clicked("cbFormulaEdit", [this] { editInEditor(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (peers_.formulaEditing) peers_.formulaEditing->editFormulaFromList();
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this] { enableCommands(); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        sort_ = app::ListViewColumnClick(sort_, column);
        app::ListViewApplySort(*list_, sort_);
    });
    // Setting `keyCode` to 0 consumes the key. Function keys are tried first, then the print key,
    // then Delete.
    setKeyDownHandler([this](int& keyCode, int shift) {
        if (peers_.keys && functionKeyDown(keyCode, *peers_.keys)) {
            keyCode = 0;
            return;
        }
        if (app::IsListPrintKey(keyCode, shift)) {
            printList();
            keyCode = 0;
            return;
        }
        // Delete works only without modifiers, and only while the list or no widget has focus, so
        // Delete typed in another control is left to it.
        if (keyCode == vk::Delete && shift == 0 && (focusWidget() == list_ || !focusWidget())) {
            bridge_.formListDeleteSelected();
            keyCode = 0;
        }
    });
    // The close box only hides the window; the window stays alive.
    setCloseBoxHandler([this] {
        showWindow(WindowId::FormList, kModeHide);
    });
    setUnloadHandler([this] { unload(); });
}

void FormListWindow::connectMenus() {
    auto item = [this](const char* name, std::function<void()> fn) { onMenuItem(this, name, std::move(fn)); };
    item("mnuCollection_Configure", [this] {
        if (peers_.program) peers_.program->showSettings();
    });
    item("mnuFormList_Exit", [this] {
        if (peers_.program) peers_.program->exitProgram();
    });
    item("mnuFormList_SaveAs", [this] { collection_.saveCollectionAsDialog(false); });
    item("mnuFormList_Load", [this] { collection_.loadCollectionDialog(); });
    item("mnuFormListCollection_New", [this] { collection_.saveCollectionAsDialog(true); });
    // The bridge clears the collection and updates the rows itself.
    item("mnuFormListCollection_Clear", [this] { bridge_.clearCollection(); });
    item("mnuFormList_Print", [this] { printList(); });
    item("mnuFormList_Find", [this] {
        if (peers_.actions) peers_.actions->findInList();
    });
    item("mnuFormList_NewFormula", [this] {
        if (peers_.formulaEditing) peers_.formulaEditing->newFormulaDialog();
    });
    item("mnuFormList_RenameForm", [this] { bridge_.formListEditSelected(kFormRename); });
    item("mnuFormList_CopyFormula", [this] { bridge_.formListEditSelected(kFormCopy); });
    item("mnuFormList_UpdateForm", [this] { bridge_.formListEditSelected(kFormUpdate); });
    item("mnuFormList_DelFormula", [this] { bridge_.formListDeleteSelected(); });
    item("mnuFormList_EqEditEdit", [this] { editInEditor(); });
    item("mnuFormList_EqEditInsert", [this] {
        if (peers_.actions) peers_.actions->insertIntoEditor();
    });
    // These items toggle the other windows instead of showing them.
    auto windowItem = [this, &item](const char* name, WindowId id) {
        item(name, [this, id] { showWindow(id, kModeToggle); });
    };
    windowItem("mnuFormList_ShowEqEdit", WindowId::EqEdit);
    windowItem("mnuFormList_ShowMiniBar", WindowId::MiniBar);
    windowItem("mnuFormList_ShowBigMac", WindowId::BigMac);
    item("mnuFormList_ShowHelp", [this] { state_.showHelp(app::help::FormulaList); });
    item("mnuFormList_About", [this] {
        if (peers_.program) peers_.program->showAbout();
    });
}

void FormListWindow::editInEditor() {
    if (peers_.formulaEditing) peers_.formulaEditing->editFormulaFromList();
    // The equation editor is shown even when there is no editing peer.
    showWindow(WindowId::EqEdit, kModeShow);
}

void FormListWindow::showWindow(WindowId id, int mode) {
    // With no program peer this does nothing.
    if (peers_.program) peers_.program->showWindow(id, mode);
}

void FormListWindow::enableCommands() {
    for (const char* name : {"cbFormulaCopy", "cbFormulaDelete"})
        control(QString::fromLatin1(name))->setEnabled(true);
}

void FormListWindow::applyRecentMenu() {
    if (!recentMenu_) return;
    const MenuArray& menu = collection_.recentMenu();
    // Element 0 stays; the others are made anew.
    for (QAction* action : recentMenu_->actions())
        if (action->property("index").toInt() > 0) {
            // It may be the one being clicked: it goes later, nameless.
            action->setObjectName(QString());
            // Cleared of its name, the dying action is not found by lookups by name, and
            // `deleteLater` lets a click that is still running finish first.
            recentMenu_->removeAction(action);
            action->deleteLater();
        }
    // `value(0)` gives null when the menu has no actions left, and then the header is not touched.
    QAction* header = recentMenu_->actions().value(0);
    if (header && !menu.items.empty()) {
        header->setText(menu.items[0].caption);
        header->setEnabled(false);
    }
    // Entry i of the array becomes action i; clicking it opens recent collection i and the entry's
    // tag goes into the action's data.
    for (std::size_t i = 1; i < menu.items.size(); ++i) {
        const int index = static_cast<int>(i);
        QAction* action = recentMenu_->addAction(menu.items[i].caption);
        action->setObjectName(QStringLiteral("mnuFormList_RecentList_%1").arg(index));
        action->setProperty("index", index);
        action->setData(menu.items[i].tag);
        action->setEnabled(menu.items[i].enabled);
        connect(action, &QAction::triggered, this, [this, index] { collection_.openRecentCollection(index); });
    }
    recentMenu_->menuAction()->setEnabled(menu.parentEnabled);
}

void FormListWindow::printList() {
    const QString path = collection_.collectionFile();
    const QString title = formCollectionBaseName(path) + QStringLiteral(" UDF Collection");
    // With an empty entry name the print prefix falls back to "QX".
    QString prefix = collectionEntryName(path);
    if (prefix.isEmpty()) prefix = QStringLiteral("QX");
    app::PrintListView(app::ListViewTable(*list_), title, prefix, state_.dataFolder, kPrintKey, kAltBit,
                       state_.services);
}

void FormListWindow::unload() {
    // Writes the current sort together with the column widths.
    formListSaveColumns(*list_, state_.config, sort_);
    savePlacement();
}

}  // namespace qx
