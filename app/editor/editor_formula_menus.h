#pragma once
// The editor's function, special-character and user-formula menus, filled
// from the arrays the formula bridge builds.

#include "editor/formula_bridge.h"

class QWidget;

namespace qx {

// Every built-in group in both of the editor's menu trees, and the special
// characters.
void applyFunctionMenus(QWidget* editor, FormulaBridge& bridge);

// The user-defined variables' or functions' list, after a record notice.
void applyUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which);

}  // namespace qx
