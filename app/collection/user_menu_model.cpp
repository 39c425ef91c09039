/*
 * Keeps a user menu's entries in a map keyed by upper-cased name, so add, remove and find ignore
 * case and entries come out in key order. Each add or remove grows the revision, and array()
 * builds the menu's items from the map only when asked.
 */
#include "collection/user_menu_model.h"

namespace qx {

void UserMenuModel::add(const QString& typeText, const QString& name, const QString& caption) {
    entries_.insert_or_assign(name.toUpper(), app::MenuArrayEntry{caption, name, true});
    header_ = typeText + u' ' + app::CountLabel(QStringLiteral("function"), static_cast<long long>(entries_.size()));
    ++revision_;
}

bool UserMenuModel::remove(const QString& name) {
    if (entries_.erase(name.toUpper()) == 0) return false;
    ++revision_;
    return true;
}

const app::MenuArrayEntry* UserMenuModel::find(const QString& name) const {
    auto at = entries_.find(name.toUpper());
    return at == entries_.end() ? nullptr : &at->second;
}

MenuArray UserMenuModel::array() const {
    MenuArray menu;
    menu.parentEnabled = parentEnabled();
    // Until the first add or remove there are no items at all, not even the header.
    if (revision_ == 0) return menu;
    menu.items.reserve(entries_.size() + 1);
    menu.items.push_back(app::MenuArrayEntry{header_, QString(), false});
    for (const auto& entry : entries_) menu.items.push_back(entry.second);
    return menu;
}

}  // namespace qx
