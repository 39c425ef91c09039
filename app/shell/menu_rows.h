#pragma once
// Menus built from a table of rows, the same way in every window: each item
// is a QAction named after its row, each menu a QMenu named Name_menu whose
// own action carries the row's name. Items are then reached by that name.

#include <functional>
#include <span>

class QMenu;
class QObject;
class QMenuBar;

namespace qx {

// A menu item; level 0 is a top menu of the bar, a row followed by deeper
// rows is a sub-menu. "-" is a separator. An array element 0 is named Name_0
// and carries the index 0.
struct MenuRow {
    int level;
    const char* name;
    const char* caption;
    bool array;
};

// The rows, in order, as the menus of the bar.
void addMenuRows(QMenuBar& bar, std::span<const MenuRow> rows);
// Rows of level 1 and deeper, in order, into a menu that already stands.
void addMenuRows(QMenu& menu, std::span<const MenuRow> rows);

// Runs fn when the item of that name under window is chosen, for as long as
// receiver (by default the window) lives. Nothing without the window or the
// item; an empty fn does nothing.
void onMenuItem(QObject* window, const char* name, std::function<void()> fn, QObject* receiver = nullptr);

}  // namespace qx
