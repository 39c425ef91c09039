/*
 * Fills the editor's menu arrays from the lists the formula bridge builds, and enables or disables
 * each array's parent item. Each built-in function group is written into two menu trees, the
 * insert tree and the menu tree.
 */
#include "editor/editor_formula_menus.h"

#include "editor/formula_menus.h"
#include "editor/menu_arrays.h"

#include <QAction>
#include <QWidget>

namespace qx {
namespace {

void applyMenuArray(QWidget* editor, const char* parentName, const char* arrayName, const MenuArray& menu) {
    fillMenuArray(editor, QString::fromLatin1(arrayName), menu.items);
    // A parent action that the editor lacks is skipped; the array itself is still filled.
    if (auto* parent = editor->findChild<QAction*>(QString::fromLatin1(parentName)))
        parent->setEnabled(menu.parentEnabled);
}

}  // namespace

void applyFunctionMenus(QWidget* editor, FormulaBridge& bridge) {
    if (!editor) return;
    const std::vector<MenuArray> menus = bridge.buildFunctionMenus();
    const auto groups = functionGroups();
    // Menus and groups are paired by position, and entries beyond the shorter of the two lists are
    // dropped.
    for (size_t i = 0; i < menus.size() && i < groups.size(); ++i) {
        applyMenuArray(editor, groups[i].insertParent, groups[i].insertArray, menus[i]);
        applyMenuArray(editor, groups[i].menuParent, groups[i].menuArray, menus[i]);
    }
    applyMenuArray(editor, "mnuInsertSpecialChars", "mnuInsertSpecialCharsList", bridge.buildSpecialCharMenu());
}

void applyUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which) {
    if (!editor) return;
    // Variables fill the mnuUDV list; every other value fills the mnuUDF list.
    if (which == UserMenu::Variables)
        applyMenuArray(editor, "mnuUDV", "mnuUDVList", bridge.userMenu(which));
    else
        applyMenuArray(editor, "mnuUDF", "mnuUDFList", bridge.userMenu(which));
}

}  // namespace qx
