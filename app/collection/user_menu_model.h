#pragma once
// The contents of a user-defined menu (variables or functions): a header
// that counts the entries, then one entry per record in order of caption
// without regard to case. A record notice changes it in O(log n); the menu's
// items are built from it only when the menu is about to show.

#include "collection/formula_menus.h"

#include <QString>
#include <cstdint>
#include <map>

namespace qx {

class UserMenuModel {
public:
    // Files the record's entry in its place and counts the entries in the
    // header, which takes the record's type text.
    void add(const QString& typeText, const QString& name, const QString& caption);
    // Takes out the entry whose tag is `name` (without regard to case); the
    // header keeps its text. False when there was none.
    bool remove(const QString& name);

    int count() const { return static_cast<int>(entries_.size()); }
    bool parentEnabled() const { return !entries_.empty(); }
    // The entry tagged `name` (without regard to case); nullptr when none.
    const app::MenuArrayEntry* find(const QString& name) const;
    // Grows with every change, so a menu built from an earlier state is
    // known to be stale.
    uint64_t revision() const { return revision_; }

    // The header and the entries, as the menu shows them.
    MenuArray array() const;

private:
    QString header_;
    // Captions begin with the name and a blank, so their order is the order
    // of the names: the key is the upper-cased name.
    std::map<QString, app::MenuArrayEntry> entries_;
    uint64_t revision_ = 0;
};

}  // namespace qx
