/*
 * Builds menus from a flat MenuRow table whose levels encode nesting: a row is a sub-menu when the
 * row after it is deeper. A stack of open menus is cut to the row's level before each row is
 * added, so the row lands in the menu one level up. onMenuItem later finds an action by its object
 * name and connects its trigger.
 */
#include "shell/menu_rows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace qx {
namespace {

// open holds the menu at each level below the rows' own; bar takes level 0.
void addRows(QMenuBar* bar, std::vector<QMenu*> open, std::span<const MenuRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MenuRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name) + (row.array ? QStringLiteral("_0") : QString());
        const QString caption = QString::fromLatin1(row.caption);
        const bool hasChildren = i + 1 < rows.size() && rows[i + 1].level > row.level;
        // Example: after a level-2 row, a level-1 row cuts open to one entry and so goes into the
        // current level-0 menu.
        open.resize(static_cast<std::size_t>(row.level));
        QAction* action = nullptr;
        if (row.level == 0 || hasChildren) {
            // Level 0 goes on the bar; deeper menus hang from open.back().
            QMenu* menu = row.level == 0 ? bar->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("_menu"));
            action = menu->menuAction();
            open.push_back(menu);
        } else if (caption == u"-") {
            action = open.back()->addSeparator();
        } else {
            action = open.back()->addAction(caption);
        }
        // Separators and menu actions are named too, so findChild reaches every row by its name.
        action->setObjectName(name);
        if (row.array) action->setProperty("index", 0);
    }
}

}  // namespace

void addMenuRows(QMenuBar& bar, std::span<const MenuRow> rows) { addRows(&bar, {}, rows); }

void addMenuRows(QMenu& menu, std::span<const MenuRow> rows) { addRows(nullptr, {&menu}, rows); }

void onMenuItem(QObject* window, const char* name, std::function<void()> fn, QObject* receiver) {
    QAction* action = window ? window->findChild<QAction*>(QString::fromLatin1(name)) : nullptr;
    if (!action) return;
    // The receiver is the connection's context, so the connection ends when the receiver is
    // destroyed. Only the first action findChild returns is connected.
    QObject::connect(action, &QAction::triggered, receiver ? receiver : window, [fn = std::move(fn)] {
        if (fn) fn();
    });
}

}  // namespace qx
