/*
 * Files formula records in the owning name-ordered list, the name buckets and the function or
 * variable index chosen by kind, and takes them out again. Removal also clears the dirty mark and
 * every mention the record's uses registered, and releases ownership last. mentions_ maps each
 * folded name to the records whose formulas mention it.
 */
#include "records.h"

#include <algorithm>

namespace qx {

FormulaRecord* RecordBook::insert(std::unique_ptr<FormulaRecord> record) {
    FormulaRecord* stored = list_.insert(std::move(record));
    // A full list refuses the record and the unique_ptr destroys it; nothing else is filed yet.
    if (stored == nullptr) return nullptr;
    names_.add(stored->name, stored, kWholeName);
    names_.add(stored->bareName, stored, kBareName);
    if (stored->isFunction())
        functions_.insert(stored);
    else
        variables_.insert(stored);
    return stored;
}

std::unique_ptr<FormulaRecord> RecordBook::take(FormulaRecord* record) {
    if (record == nullptr) return nullptr;
    // A record's kind never changes while it is filed.
    if (record->isFunction())
        functions_.remove(record);
    else
        variables_.remove(record);
    names_.remove(record->bareName, record, kBareName);
    dirty_.erase(record);
    // Drops this record under every folded name it linked; emptied entries vanish.
    for (const auto& use : record->uses) removeMention(use.first, record);
    std::unique_ptr<FormulaRecord> taken = list_.take(record);
    // The record now lives in taken, so its name is still readable here.
    if (taken) names_.remove(record->name, record, kWholeName);
    return taken;
}

std::vector<FormulaRecord*> RecordBook::mentioning(const std::string& foldedName) const {
    std::vector<FormulaRecord*> users;
    auto it = mentions_.find(foldedName);
    if (it == mentions_.end()) return users;
    users.reserve(it->second.size());
    it->second.forEach([&](FormulaRecord* user) { users.push_back(user); });
    return users;
}

void RecordBook::addMention(const std::string& foldedName, FormulaRecord* record) {
    // operator[] creates the sequence for a new name; the record is both key and value.
    mentions_[foldedName].append(record, record);
}

void RecordBook::removeMention(const std::string& foldedName, FormulaRecord* record) {
    auto it = mentions_.find(foldedName);
    if (it == mentions_.end()) return;
    it->second.erase(record);
    if (it->second.empty()) mentions_.erase(it);
}

}  // namespace qx
