#pragma once
// frmFormList, the formula list window: the collection as a sortable list,
// every command on the collection and on single formulas. Its rows and caption are kept by the formula bridge; the
// window only forwards commands.

#include "editor/formula_bridge.h"
#include "editor/formula_collection.h"
#include "editor/formula_list_widget.h"
#include "shell/forms.h"

#include <QPointer>
#include <functional>
#include <memory>

class QMenu;
class QPushButton;

namespace qx {

inline const QString kFormListWindowName = QStringLiteral("frmFormList");

struct FormListLinks {
    std::function<void(WindowId, int mode)> showWindow;
    std::function<void()> exitProgram;
    // The shared function keys; true when the key was taken.
    std::function<bool(int keyCode)> functionKeyDown;
    std::function<void()> editFormulaFromList;  // into the equation editor
    std::function<void()> newFormulaDialog;
    std::function<void()> insertIntoEditor;
    std::function<void()> showSettings;
    std::function<void()> showHelp;
    std::function<void()> showAbout;
    std::function<void()> findInList;  // the list's find dialog
    QString printFolder;
};

class FormListWindow : public QxForm {
    Q_OBJECT
public:
    FormListWindow(FormContext context, AppState& state, FormulaBridge& bridge, FormulaCollection& collection,
                   FormListLinks links);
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

    AppState& state_;
    FormulaBridge& bridge_;
    FormulaCollection& collection_;
    FormListLinks links_;
    FormulaTreeWidget* list_ = nullptr;
    std::unique_ptr<TreeFormulaList> rows_;
    app::SortState sort_;
    QMenu* recentMenu_ = nullptr;
};

}  // namespace qx
