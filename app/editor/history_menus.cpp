/*
 * Connects the equation editor's history commands, the history list array and the Pop drop-down to
 * CalculationHistory. It registers itself as the history's view so that showHistory refreshes
 * them; the destructor unregisters it. The Pop drop-down is rebuilt from the history's menu state
 * each time it is about to show.
 */
#include "editor/history_menus.h"

#include "editor/menu_arrays.h"
#include "shell/menu_rows.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace qx {
namespace {

const QString kListArray = QStringLiteral("mnuEqEdit_HistoryListAll");
const QString kListDesignCaption = QStringLiteral("History List");

}  // namespace

EditorHistoryMenus::EditorHistoryMenus(QMainWindow* window, IEquationBox& box, CalculationHistory& history,
                                       std::function<app::MessageService*()> messages)
    : QObject(window), window_(window), box_(box), history_(history), messages_(std::move(messages)) {
    auto item = [this](const char* name, std::function<void()> fn) {
        onMenuItem(window_, name, std::move(fn), this);
    };
    item("mnuEqEdit_HistoryAdd", [this] { history_.pushTextBox(box_, false); });
    item("mnuEqEdit_HistorySave", [this] { history_.pushTextBox(box_, true); });
    item("mnuEqEdit_HistoryClearCurrent", [this] { history_.clearCurrent(box_); });
    item("mnuEqEdit_HistoryClearAll", [this] { history_.confirmClearAll(messages_ ? messages_() : nullptr, box_); });
    item("Pop", [this] { history_.rotateTextBox(box_, 1); });
    // Element 0 of the list is its title, so only index 1 and up pops an entry.
    connectMenuArray(window_, kListArray, [this](int index, const QString&) {
        if (index > 0) history_.popNth(box_, index);
    });
    // The drop-down is wired only when the Pop action exists and carries a menu.
    if (auto* pop = window_->findChild<QAction*>(QStringLiteral("Pop")); pop && pop->menu()) {
        connect(pop->menu(), &QMenu::aboutToShow, this, [this] { buildPopMenu(); });
        connect(pop->menu(), &QMenu::triggered, this, [this](QAction* a) {
            const int index = a->property("index").toInt();
            if (index > 0) history_.popNth(box_, index);
        });
    }
    // From here on the history can call showHistory on this object.
    history_.setView(this);
}

EditorHistoryMenus::~EditorHistoryMenus() { history_.setView(nullptr); }

void EditorHistoryMenus::showHistory(const HistoryMenuState& state) {
    // window_ is a QPointer: once the window is gone, nothing is updated.
    if (!window_) return;
    for (const char* name : {"mnuEqEdit_HistoryList", "mnuEqEdit_HistoryClearAll", "Pop"})
        if (auto* a = window_->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(state.enabled);
    std::vector<app::MenuArrayEntry> entries;
    // When enabled, element 0 shows the title, disabled, and each entry becomes an enabled
    // element. Otherwise only the design caption stays, and fillMenuArray removes the other
    // elements.
    if (state.enabled) {
        entries.push_back({menuLiteral(state.title), QString(), false});
        for (const QString& e : state.entries) entries.push_back({menuLiteral(e), QString(), true});
    } else {
        entries.push_back({kListDesignCaption, QString(), false});
    }
    fillMenuArray(window_, kListArray, entries);
}

void EditorHistoryMenus::buildPopMenu() {
    auto* pop = window_ ? window_->findChild<QAction*>(QStringLiteral("Pop")) : nullptr;
    if (!pop || !pop->menu()) return;
    QMenu* menu = pop->menu();
    // The old actions lose their K_ names at once, so a lookup by name finds only the new ones
    // before deleteLater runs.
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        a->setObjectName(QString());
        a->deleteLater();
    }
    const HistoryMenuState state = history_.menuState();
    // The title has no index property, so its toInt gives 0 and the triggered handler ignores it;
    // entries are numbered from 1.
    QAction* title = menu->addAction(menuLiteral(historyTitle(static_cast<int>(state.entries.size()))));
    title->setEnabled(false);
    int i = 0;
    for (const QString& e : state.entries) {
        ++i;
        QAction* a = menu->addAction(menuLiteral(e));
        a->setObjectName(QStringLiteral("K_") + QString::number(i));
        a->setProperty("index", i);
    }
}

}  // namespace qx
