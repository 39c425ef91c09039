/*
 * Carries out the record operations on the in-memory record book and mirrors variables and
 * functions into the store file through the store port. Each operation checks that a started
 * engine has a store name, validates, changes the record, writes it to the store, then re-links
 * dependants, marks affected users and ends with recomputeDirty. A store error does not undo the
 * in-memory change: it is only returned, after linking and recomputation have run. createRecord
 * neither links nor recomputes, so its callers do both afterwards.
 */
#include "records_ops.h"

#include "builtin_table.h"
#include "conversion_table.h"
#include "display_options.h"
#include "engine.h"
#include "name_rules.h"
#include "record_messages.h"
#include "records_graph.h"
#include "store_codec.h"
#include "text_util.h"

namespace qx {
namespace {

bool hasStore() {
    const Engine& e = engine();
    return e.started && !e.storeName.empty();
}

// Only these two kinds get a place in the store file; other kinds live in memory only.
bool isStoredKind(int kind) { return kind == kVariable || kind == kFunction; }

// Without a store a write has nowhere to go: the refused Init says why.
const char* noStore() {
    const Engine& e = engine();
    return e.initRefusal.empty() ? messages::kNoStoreName : e.initRefusal.c_str();
}

// The store's length fields are 16 bits wide: a longer text is refused
// before anything changes, in memory or in the file.
const char* textLengthError(const RecordFields& f) {
    return store::lengthError(StoredRecord{f.name, f.formula, f.description});
}

// Out-of-range option values are clamped rather than refused.
void applyOptions(FormulaRecord& r, const RecordFields& f) {
    r.options = clampedOptions(f.decimalPlaces, f.angleUnit, f.displayFormat);
}

// Collects the records whose formulas mention this record's bare name, skipping a record that
// mentions itself; callers take this list before the record is destroyed, while the mentions still
// exist.
std::vector<FormulaRecord*> usersOf(const FormulaRecord& record) {
    std::vector<FormulaRecord*> users;
    for (FormulaRecord* u : engine().records.mentioning(foldedName(record.bareName)))
        if (u != &record) users.push_back(u);
    return users;
}

}  // namespace

// A new name must follow the rules, and its bare name may belong to no other
// record, built-in or conversion table: such a record could never be reached.
const char* newNameError(const std::string& name, const FormulaRecord* except) {
    if (const char* message = checkNameRules(name)) return message;
    const NameParts parts = splitName(name, engine().syntax.listSeparator);
    // Passing the renamed record as except lets a rename keep its own bare name, for example
    // "f(x)" to "f(x;y)".
    if (const FormulaRecord* other = engine().records.findBare(parts.bare); other != nullptr && other != except)
        return messages::kNameExists;
    if (engine().tables.builtinNamed(parts.bare) != nullptr || isOperatorWord(parts.bare))
        return messages::kTakenByBuiltin;
    if (engine().tables.conversionNamed(parts.bare) != nullptr) return messages::kTakenByConversion;
    return checkParameters(parts.parameters);
}

int decideKind(const std::string& name, int givenKind) {
    // Only the low 16 bits count, read as signed: 0x10005 gives 5 and 0xFFFF gives -1.
    const int kind = static_cast<int16_t>(givenKind & 0xFFFF);
    if (kind != 0) return kind;
    int depth = 0;
    bool open = false;
    // A name with an opening bracket and balanced brackets is a function: "f(x)" ends at depth 0,
    // while "f(x" ends at depth 1 and stays a variable.
    for (char c : name) {
        if (c == '(') open = true, ++depth;
        if (c == ')') --depth;
    }
    return open && depth == 0 ? kFunction : kVariable;
}

StoredRecord toStored(const FormulaRecord& r) {
    return StoredRecord{r.name, r.formula, r.description, r.options.decimalPlaces, r.kind,
                        r.options.angleUnit, r.options.displayFormat};
}

FormulaRecord* createRecord(const RecordFields& fields) {
    const int kind = decideKind(fields.name, fields.kind);
    // Refused and temporary kinds never come from this path.
    if (kind == kRefusedKind || kind == kTemporary) return nullptr;
    auto record = std::make_unique<FormulaRecord>();
    record->name = fields.name;
    record->formula = fields.formula;
    record->description = fields.description;
    record->kind = kind;
    applyOptions(*record, fields);
    NameParts parts = splitName(fields.name, engine().syntax.listSeparator);
    record->bareName = std::move(parts.bare);
    record->parameters = std::move(parts.parameters);
    // The book may refuse the insertion, and the record is then dropped.
    FormulaRecord* filed = engine().records.insert(std::move(record));
    if (filed == nullptr) return nullptr;
    // The record starts dirty, so the next recomputeDirty gives it a value.
    markDirty(*filed);
    notifyRecord(*filed, 1);
    return filed;
}

const char* addOrUpdateRecord(const RecordFields& fields) {
    Engine& e = engine();
    if (!hasStore()) return noStore();
    if (const char* error = textLengthError(fields)) return error;
    // An existing name is routed to an update, so add doubles as update.
    if (e.records.find(fields.name) != nullptr) return updateRecord(fields);
    if (const char* message = newNameError(fields.name, nullptr)) return message;
    FormulaRecord* record = createRecord(fields);
    if (record == nullptr) return messages::kFailedToAdd;
    const char* error = nullptr;
    // The store position is set by the append and used by later updates and deletions.
    if (e.store && isStoredKind(record->kind))
        error = e.store->append(e.storeName, toStored(*record), record->storePosition);
    linkRecord(*record);
    // Linking first files the new record's own uses; wakeUsersOf then attaches the formulas that
    // already named it and were waiting.
    wakeUsersOf(*record);
    recomputeDirty();
    return error;
}

const char* updateRecord(const RecordFields& fields) {
    Engine& e = engine();
    if (!hasStore()) return noStore();
    if (const char* error = textLengthError(fields)) return error;
    FormulaRecord* record = e.records.find(fields.name);
    if (record == nullptr) return messages::kNameNotFound;
    if (record->kind == kTemporary) return messages::kCannotUpdateTest;
    // Exact comparison: a change of case alone ("X*2" to "x*2") matters,
    // since parameters are matched with their case.
    if (record->formula != fields.formula) record->formula = fields.formula;
    if (!fields.keepDescription && record->description != fields.description)
        record->description = fields.description;
    applyOptions(*record, fields);
    // Marked and notified before the store write, so the notice comes even when the write fails.
    markDirty(*record);
    notifyRecord(*record, 3);
    const char* error = nullptr;
    if (e.store && isStoredKind(record->kind))
        error = e.store->update(e.storeName, toStored(*record), record->storePosition);
    linkRecord(*record);
    // linkRecord only re-files this record's uses; markChanged makes every direct and indirect
    // dependant dirty as well.
    markChanged(*record);
    recomputeDirty();
    return error;
}

const char* renameRecord(const std::string& oldName, const std::string& newName) {
    Engine& e = engine();
    if (!hasStore()) return noStore();
    FormulaRecord* old = e.records.find(oldName);
    if (old == nullptr) return messages::kOldNameMissing;
    const FormulaRecord* taken = e.records.find(newName);
    if (taken == old) return messages::kSameName;
    if (taken != nullptr) return messages::kNewNameTaken;
    if (const char* message = newNameError(newName, old)) return message;
    // Kind 0 lets decideKind derive the kind from the new name again: renaming "f(x)" to "g" makes
    // a variable.
    RecordFields fields{newName, old->formula, old->description, false, old->options.decimalPlaces, 0,
                        old->options.angleUnit, old->options.displayFormat};
    // The new record exists alongside the old one until destroyRecord below.
    FormulaRecord* renamed = createRecord(fields);
    if (renamed == nullptr) return messages::kFailedToAdd;
    const char* error = nullptr;
    if (e.store && isStoredKind(renamed->kind))
        error = e.store->append(e.storeName, toStored(*renamed), renamed->storePosition);
    const std::vector<FormulaRecord*> users = usersOf(*old);
    const char* deleteError = nullptr;
    // Until the new copy is in the file, the old one is the only copy there.
    if (e.store && isStoredKind(old->kind) && error == nullptr)
        deleteError = e.store->markDeleted(e.storeName, toStored(*old), old->storePosition);
    // The old record's dependant entries are removed before the new record is linked; its former
    // users are then marked, so any that still name the old name recompute to an error.
    destroyRecord(*old);
    linkRecord(*renamed);
    wakeUsersOf(*renamed);
    for (FormulaRecord* user : users)
        if (user != old) markChanged(*user);
    recomputeDirty();
    // An append error takes precedence over a delete error.
    return error != nullptr ? error : deleteError;
}

const char* removeRecord(const std::string& name) {
    Engine& e = engine();
    if (!hasStore()) return noStore();
    FormulaRecord* record = e.records.find(name);
    if (record == nullptr) return messages::kCannotRemove;
    const std::vector<FormulaRecord*> users = usersOf(*record);
    const char* error = nullptr;
    // Unlike add and update, the deletion is written for every non-temporary kind.
    if (e.store && record->kind != kTemporary)
        error = e.store->markDeleted(e.storeName, toStored(*record), record->storePosition);
    destroyRecord(*record);
    // Formulas that used it now name nothing: they recompute to the error.
    for (FormulaRecord* user : users) markChanged(*user);
    recomputeDirty();
    return error;
}

void destroyAllRecords() {
    RecordBook& book = engine().records;
    while (FormulaRecord* r = book.nth(1)) destroyRecord(*r);
}

}  // namespace qx
