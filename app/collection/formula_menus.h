#pragma once
// The editor's menus that the formula collection and the engine's tables
// fill: the user-defined variable and function menus, the built-in function
// groups and the special characters. Plain menu arrays (element 0 is the
// disabled header); the editor's menus apply them to their actions.

#include "editor/editor_engine.h"
#include "collection/formula_engine.h"
#include "shell/common.h"

#include <span>
#include <vector>

namespace qx {

struct MenuArray {
    bool parentEnabled = false;
    std::vector<app::MenuArrayEntry> items;  // [0] is the header
};

inline const QString kUserVariableType = QStringLiteral("user-defined variable");

// A record's menu entry: the name, a blank and its function text.
QString userMenuCaption(const QString& name, const QString& argTemplate, const QString& description);

// One group of the built-in function menus, with the parent menu and the
// array of each of the editor's two function trees.
struct FunctionGroupRow {
    const char* group;
    int kind;  // 3 conversion tables, 2 a built-in group
    bool sorted;
    const char* insertParent;
    const char* insertArray;
    const char* menuParent;
    const char* menuArray;
};
std::span<const FunctionGroupRow> functionGroups();

MenuArray functionGroupMenu(IFormulaEngine& formulas, IEditorEngine& editor, const FunctionGroupRow& row);
MenuArray specialCharMenu(IEditorEngine& editor);

}  // namespace qx
