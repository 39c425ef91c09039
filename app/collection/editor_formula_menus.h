#pragma once
// The editor's function, special-character and user-formula menus, filled
// from the arrays the formula bridge builds.

#include "collection/formula_bridge.h"

class QWidget;

namespace qx {

// Every built-in group in both of the editor's menu trees, and the special
// characters.
void applyFunctionMenus(QWidget* editor, FormulaBridge& bridge);

// The user-defined variables' or functions' list: its items are built from
// the bridge's model when the menu is about to show and the model changed
// since it was last built, as actions or, when there are many, as rows of a
// list (listed_menu_array.h). The bridge outlives the editor.
void installUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which);

// After a record notice: only the parent item's state follows at once.
void applyUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which);

}  // namespace qx
