/*
 * Fills the editor's menus from the arrays that the formula bridge builds. Built-in function
 * groups and special characters are written at once into both menu trees. A user-formula list is
 * rebuilt lazily on aboutToShow, and only when the model's revision differs from the one recorded
 * on the menu. applyUserMenu only updates the parent item's enabled state. It caches the parent
 * action as a property on the editor, so later calls skip the child search.
 */
#include "collection/editor_formula_menus.h"

#include "collection/formula_menus.h"
#include "collection/listed_menu_array.h"
#include "editor/menu_arrays.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace qx {
namespace {

// The array is filled even when the parent action is missing; only the enabling is skipped then.
void applyMenuArray(QWidget* editor, const char* parentName, const char* arrayName, const MenuArray& menu) {
    fillMenuArray(editor, QString::fromLatin1(arrayName), menu.items);
    if (auto* parent = editor->findChild<QAction*>(QString::fromLatin1(parentName)))
        parent->setEnabled(menu.parentEnabled);
}

constexpr const char* kBuiltRevision = "qxBuiltRevision";

const char* userMenuArrayName(UserMenu which) {
    return which == UserMenu::Variables ? "mnuUDVList" : "mnuUDFList";
}

}  // namespace

void applyFunctionMenus(QWidget* editor, FormulaBridge& bridge) {
    if (!editor) return;
    const std::vector<MenuArray> menus = bridge.buildFunctionMenus();
    const auto groups = functionGroups();
    // Menus and groups are paired by index up to the shorter of the two lists.
    for (size_t i = 0; i < menus.size() && i < groups.size(); ++i) {
        applyMenuArray(editor, groups[i].insertParent, groups[i].insertArray, menus[i]);
        applyMenuArray(editor, groups[i].menuParent, groups[i].menuArray, menus[i]);
    }
    applyMenuArray(editor, "mnuInsertSpecialChars", "mnuInsertSpecialCharsList", bridge.buildSpecialCharMenu());
}

void installUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which) {
    if (!editor) return;
    const char* arrayName = userMenuArrayName(which);
    QMenu* menu = menuOfArray(editor, QString::fromLatin1(arrayName));
    if (!menu) return;
    // Clearing the recorded revision makes the first aboutToShow build the list.
    menu->setProperty(kBuiltRevision, QVariant());
    // The bridge is captured by reference; the lambda runs only while the menu exists.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [editor, menu, &bridge, which, arrayName] {
        const UserMenuModel& model = bridge.userMenuModel(which);
        const QVariant built = menu->property(kBuiltRevision);
        // With an unchanged revision the built items are kept as they are.
        if (built.isValid() && built.toULongLong() == model.revision()) return;
        fillSizedMenuArray(editor, QString::fromLatin1(arrayName), model.array().items);
        menu->setProperty(kBuiltRevision, QVariant::fromValue<qulonglong>(model.revision()));
    });
    applyUserMenu(editor, bridge, which);
}

void applyUserMenu(QWidget* editor, const FormulaBridge& bridge, UserMenu which) {
    if (!editor) return;
    // Found once and kept: every record notice comes here, and a search of
    // all the editor's children on each would grow with the editor.
    const char* parentName = which == UserMenu::Variables ? "mnuUDV" : "mnuUDF";
    // The cache key is per parent, such as "qxParent_mnuUDF".
    const QByteArray key = QByteArrayLiteral("qxParent_") + parentName;
    auto* parent = qobject_cast<QAction*>(editor->property(key.constData()).value<QObject*>());
    if (!parent) {
        parent = editor->findChild<QAction*>(QString::fromLatin1(parentName));
        // When nothing is found, nothing is cached, and the next call searches again.
        if (!parent) return;
        editor->setProperty(key.constData(), QVariant::fromValue<QObject*>(parent));
    }
    parent->setEnabled(bridge.userMenuModel(which).parentEnabled());
}

}  // namespace qx
