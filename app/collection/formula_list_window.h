#pragma once
// frmFormList, the formula list window: the collection as a sortable list,
// every command on the collection and on single formulas. Its rows and caption are kept by the formula bridge; the
// window only forwards commands.

#include "collection/formula_bridge.h"
#include "collection/formula_collection.h"
#include "editor/editor_keys.h"
#include "collection/formula_list_widget.h"
#include "editor/window_seams.h"
#include "shell/forms.h"

#include <QPointer>
#include <functional>
#include <memory>

class QMenu;
class QPushButton;

namespace qx {

inline const QString kFormListWindowName = QStringLiteral("frmFormList");

// What the formula list asks of the collection part that made it.
class IFormListActions {
public:
    virtual ~IFormListActions() = default;
    // The selected formula, with its argument template, into the editor.
    virtual void insertIntoEditor() = 0;
    // The find dialog over the list.
    virtual void findInList() = 0;
};

// The parts of the program the window's menus and keys call; a missing one
// is not called.
struct FormListPeers {
    IWindowCommands* program = nullptr;
    IFunctionKeyActions* keys = nullptr;  // the shared function keys
    IFormulaEditing* formulaEditing = nullptr;  // into the equation editor
    IFormListActions* actions = nullptr;
};

class FormListWindow : public QxForm {
    Q_OBJECT
public:
    FormListWindow(FormContext context, AppState& state, FormulaBridge& bridge, FormulaCollection& collection,
                   FormListPeers peers);
    ~FormListWindow() override;

    QTreeWidget* list() const { return list_; }
    // Where the add and edit dialog opens: at the list's top left.
    QPoint dialogPosition() const;
    void enableCommands();
    void applyRecentMenu();
    // Columns and placement into the settings: the window goes for good.
    void unload();

private:
    void buildMenus();
    void buildControls();
    void connectControls();
    void connectMenus();
    void printList();
    // The selected formula into the equation editor, which comes forward.
    void editInEditor();
    void showWindow(WindowId id, int mode);

    AppState& state_;
    FormulaBridge& bridge_;
    FormulaCollection& collection_;
    FormListPeers peers_;
    FormulaTreeWidget* list_ = nullptr;
    std::unique_ptr<TreeFormulaList> rows_;
    app::SortState sort_;
    QMenu* recentMenu_ = nullptr;
};

}  // namespace qx
