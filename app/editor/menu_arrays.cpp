/*
 * Handles menu arrays whose elements are found by object names of the form Name_index. An array's
 * menu is the one holding element 0. Filling rewrites the elements there and adds or removes the
 * rest. One triggered connection on that menu routes any element, or the listed-rows action, to a
 * callback with its index and tag.
 */
#include "editor/menu_arrays.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace qx {
namespace {

QString elementName(const QString& arrayName, int index) { return arrayName + u'_' + QString::number(index); }

}  // namespace

// "Name_12" gives 12; another prefix or a non-numeric suffix such as "Name_x" gives -1.
int menuElementIndex(const QAction* action, const QString& arrayName) {
    const QString name = action->objectName();
    if (!name.startsWith(arrayName + u'_')) return -1;
    bool ok = false;
    const int index = name.mid(arrayName.size() + 1).toInt(&ok);
    return ok ? index : -1;
}

QString listedElementsName(const QString& arrayName) { return arrayName + QStringLiteral("_rows"); }

QMenu* menuOfArray(QWidget* window, const QString& arrayName) {
    if (!window) return nullptr;
    // The first menu in findChildren order that holds element 0 is taken.
    QAction* first = window->findChild<QAction*>(elementName(arrayName, 0));
    if (!first) return nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->actions().contains(first)) return menu;
    return nullptr;
}

void fillMenuArray(QWidget* window, const QString& arrayName, const std::vector<app::MenuArrayEntry>& entries) {
    QMenu* menu = menuOfArray(window, arrayName);
    if (!menu) return;
    // The elements there are rewritten in place and only the difference is
    // added or taken away: a record notice changes one entry of a list that
    // may hold thousands.
    std::vector<QAction*> elements;
    // Slots are indexed by element number; gaps stay null, and element 0 is skipped here.
    for (QAction* a : menu->actions())
        if (const int index = menuElementIndex(a, arrayName); index > 0) {
            if (static_cast<size_t>(index) >= elements.size()) elements.resize(static_cast<size_t>(index) + 1);
            elements[static_cast<size_t>(index)] = a;
        }
    // An empty list keeps element 0 only, as one entry does. Example: elements 1 to 4 and two
    // entries give wanted 2, so 2 to 4 are removed and 1 is rewritten.
    const size_t wanted = entries.empty() ? 1 : entries.size();
    for (size_t i = wanted; i < elements.size(); ++i)
        if (QAction* a = elements[i]) {
            menu->removeAction(a);
            a->setObjectName(QString());  // no longer found by its name until it goes
            a->deleteLater();
        }
    if (entries.empty()) return;
    auto apply = [](QAction* a, const app::MenuArrayEntry& entry) {
        a->setText(entry.caption);
        a->setEnabled(entry.enabled);
        a->setProperty("tag", entry.tag);
    };
    // menuOfArray found element 0 by this name, so it is present.
    apply(window->findChild<QAction*>(elementName(arrayName, 0)), entries[0]);
    for (size_t i = 1; i < entries.size(); ++i) {
        QAction* a = i < elements.size() ? elements[i] : nullptr;
        // A missing element, at the end or in a gap, is appended to the menu with its name and
        // index.
        if (!a) {
            a = menu->addAction(entries[i].caption);
            a->setObjectName(elementName(arrayName, static_cast<int>(i)));
            a->setProperty("index", static_cast<int>(i));
        }
        apply(a, entries[i]);
    }
}

int menuArrayCount(QWidget* window, const QString& arrayName) {
    QMenu* menu = menuOfArray(window, arrayName);
    if (!menu) return 0;
    int n = 0;
    for (QAction* a : menu->actions())
        if (menuElementIndex(a, arrayName) > 0) ++n;
    return n;
}

void connectMenuArray(QWidget* window, const QString& arrayName,
                      std::function<void(int index, const QString& tag)> clicked) {
    QMenu* menu = menuOfArray(window, arrayName);
    if (!menu) return;
    QObject::connect(menu, &QMenu::triggered, menu, [arrayName, clicked = std::move(clicked)](QAction* a) {
        int index = menuElementIndex(a, arrayName);
        // The listed-rows action has no element name; its index is the property set when a row is
        // chosen.
        if (index < 0 && a->objectName() == listedElementsName(arrayName)) index = a->property("index").toInt();
        // Index 0, the design-time element, is passed on as well.
        if (index >= 0 && clicked) clicked(index, a->property("tag").toString());
    });
}

QString menuLiteral(const QString& text) {
    QString out = text;
    // "A&B" becomes "A&&B", which Qt shows as "A&B" with no access key.
    out.replace(u'&', QStringLiteral("&&"));
    return out;
}

}  // namespace qx
