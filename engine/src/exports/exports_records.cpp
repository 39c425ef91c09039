// The record and collection exports.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "builtin_table.h"
#include "conversion_table.h"
#include "engine.h"
#include "evaluator.h"
#include "guarded.h"
#include "quandrelix.h"
#include "record_messages.h"
#include "records_ops.h"

using namespace qx;

namespace {

// A null text becomes an empty string.
std::string textOf(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

// Keeps the low 16 bits, sign-extended: 0x0001FFFF gives -1 and 0x00010002 gives 2.
int low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }

RecordFields fieldsOf(const char* name, const char* formula, const char* description, int32_t decimalPlaces,
                      int32_t kind, int32_t angleUnit, int32_t displayFormat) {
    // Passes a flag telling whether description was null alongside its text, so a missing
    // description can be told apart from an empty one.
    return RecordFields{textOf(name), textOf(formula), textOf(description), description == nullptr,
                        decimalPlaces, kind, angleUnit, displayFormat};
}

// A record by its whole name, else by the name formulas know it by.
FormulaRecord* recordNamed(const char* name) {
    if (name == nullptr) return nullptr;
    FormulaRecord* r = engine().records.find(name);
    // The whole name is tried first; only when it finds nothing is the bare name tried.
    return r != nullptr ? r : engine().records.findBare(name);
}

// Finds the group by an exact, case-sensitive match against builtinGroups. Returns null for a null
// or unknown group.
const BuiltinGroup* groupNamed(const char* group) {
    if (group == nullptr) return nullptr;
    for (const BuiltinGroup& g : builtinGroups())
        if (std::strcmp(g.name, group) == 0) return &g;
    return nullptr;
}

// Record changes are refused while a callback of the program runs.
template <typename Body>
const char* changing(Body&& body) {
    // Every record-changing export passes through here. While busy it returns kEngineBusy without
    // running the body, and a failed body yields "Engine failure".
    return guarded<const char*>("Engine failure", [&]() -> const char* {
        if (engine().busy()) return messages::kEngineBusy;
        return body();
    });
}

// A null out-parameter is skipped.
void writeOut(int16_t* out, int value) {
    if (out != nullptr) *out = static_cast<int16_t>(value);
}

// Counts travel as 16-bit numbers: a larger count reads as the largest one,
// never wraps round to a negative number.
int16_t clampedCount(size_t count) { return static_cast<int16_t>(std::min<size_t>(count, INT16_MAX)); }

}  // namespace

extern "C" {

const char* DLL_FC_NewRec(const char* name, const char* formula, const char* description, int32_t decimalPlaces,
                          int32_t kind, int32_t angleUnit, int32_t displayFormat) {
    return changing([&] {
        // Adds the record, or updates it, as addOrUpdateRecord decides from the fields.
        return addOrUpdateRecord(fieldsOf(name, formula, description, decimalPlaces, kind, angleUnit, displayFormat));
    });
}

const char* DLL_FC_UpdRec(const char* name, const char* formula, const char* description, int32_t decimalPlaces,
                          int32_t kind, int32_t angleUnit, int32_t displayFormat) {
    return changing([&]() -> const char* {
        // A null formula is refused before updateRecord. Which text comes back depends on whether
        // a store has been started.
        if (formula == nullptr) return engine().started ? messages::kNoFormula : messages::kNoStoreName;
        return updateRecord(fieldsOf(name, formula, description, decimalPlaces, kind, angleUnit, displayFormat));
    });
}

const char* DLL_FC_Rename(const char* oldName, const char* newName) {
    // Null names reach renameRecord as empty strings.
    return changing([&] { return renameRecord(textOf(oldName), textOf(newName)); });
}

const char* DLL_FC_Remove(const char* name) {
    return changing([&] { return removeRecord(textOf(name)); });
}

const char* DLL_FC_SaveAs(int32_t clearAll, const char* file) {
    // clearAll counts as set when its low 16 bits are non-zero.
    return changing([&] { return saveRecordsAs(low16(clearAll) != 0, textOf(file)); });
}

const char* DLL_FC_GetFormula(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        // Looks up the whole name only, unlike recordNamed. The pointer returned points into the
        // record itself.
        const FormulaRecord* r = name != nullptr ? engine().records.find(name) : nullptr;
        return r != nullptr ? r->formula.c_str() : nullptr;
    });
}

const char* DLL_FC_UDFDescription(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const FormulaRecord* r = name != nullptr ? engine().records.find(name) : nullptr;
        return r != nullptr ? r->description.c_str() : nullptr;
    });
}

// For an unknown name, only description is written (as null) before kFormulaNotFound returns. For
// a function record with no name error, status stays 50 and kUserFunction returns without
// evaluating. In every other case the record is evaluated, status takes the result's status, and
// the text is kept in engine storage so the pointer outlives the call.
const char* DLL_FC_GetDisplayValue(const char* name, const char** description, int16_t* decimalPlaces,
                                   int16_t* kind, int16_t* angleUnit, int16_t* displayFormat,
                                   int16_t* dependantCount, int16_t* status) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        Engine& e = engine();
        FormulaRecord* r = name != nullptr ? e.records.find(name) : nullptr;
        if (description != nullptr) *description = r != nullptr ? r->description.c_str() : nullptr;
        if (r == nullptr) return messages::kFormulaNotFound;
        writeOut(status, 50);
        writeOut(decimalPlaces, r->options.decimalPlaces);
        writeOut(kind, r->kind);
        writeOut(angleUnit, r->options.angleUnit);
        writeOut(displayFormat, r->options.displayFormat);
        writeOut(dependantCount, clampedCount(r->dependants.size()));
        if (r->isFunction() && r->nameError.empty()) return messages::kUserFunction;
        const DisplayResult result = evaluateAndFormat(*r);
        writeOut(status, result.status);
        e.returned.displayValue = result.text;
        return e.returned.displayValue.c_str();
    });
}

int16_t DLL_FC_AttachCnt(const char* name) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        const FormulaRecord* r = name != nullptr ? engine().records.find(name) : nullptr;
        // Uses the same 16-bit clamp as DLL_FC_GetDisplayValue, and gives 0 for an unknown name.
        return r != nullptr ? clampedCount(r->dependants.size()) : 0;
    });
}

const char* DLL_FC_AttachNth(const char* name, int32_t n, int16_t* useCount) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const FormulaRecord* r = name != nullptr ? engine().records.find(name) : nullptr;
        // n is 1-based in its low 16 bits. It is checked against the dependant count, then turned
        // into the 0-based index that nth takes.
        const int i = low16(n);
        if (r == nullptr || i < 1 || static_cast<size_t>(i) > r->dependants.size()) return nullptr;
        const Dependant* d = r->dependants.nth(static_cast<size_t>(i) - 1);
        writeOut(useCount, d->useCount);
        return d->name.c_str();
    });
}

const char* DLL_FC_BISAFuncGetType(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        // Found by whole or bare name. An unknown name gives null rather than a type text.
        const FormulaRecord* r = recordNamed(name);
        if (r == nullptr) return nullptr;
        return r->isFunction() ? messages::kTypeFunction : messages::kTypeVariable;
    });
}

int32_t DLL_FC_BISAFuncTypeCnt(int32_t kind, const char* group) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        const RecordBook& book = engine().records;
        // Kinds: 0 counts variable records, 1 function records, 2, 4 and 6 the entries of the
        // named group, and 3 the conversion tables. Any other kind counts 0.
        switch (low16(kind)) {
            case 0: return static_cast<int32_t>(book.variableCount());
            case 1: return static_cast<int32_t>(book.functionCount());
            case 2: case 4: case 6: {
                const BuiltinGroup* g = groupNamed(group);
                return g != nullptr ? static_cast<int32_t>(g->entries.size()) : 0;
            }
            case 3: return static_cast<int32_t>(conversionTableCount());
            default: return 0;
        }
    });
}

const char* DLL_FC_BISAFuncTypeNth(int32_t kind, const char* group, int32_t n) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const RecordBook& book = engine().records;
        const int i = low16(n);
        // n is 1-based for every kind; zero or a negative value returns null.
        if (i < 1) return nullptr;
        const auto index = static_cast<size_t>(i);
        switch (low16(kind)) {
            case 0: {
                const FormulaRecord* r = book.nthVariable(index);
                return r != nullptr ? r->name.c_str() : nullptr;
            }
            case 1: {
                const FormulaRecord* r = book.nthFunction(index);
                return r != nullptr ? r->name.c_str() : nullptr;
            }
            case 2: case 4: case 6: {
                const BuiltinGroup* g = groupNamed(group);
                if (g == nullptr || index > g->entries.size()) return nullptr;
                const BuiltinEntry& entry = g->entries[index - 1];
                // Kind 4 returns the entry's alias; kinds 2 and 6 return its name.
                return low16(kind) == 4 ? entry.alias : entry.name;
            }
            case 3: {
                // conversionTableNth takes a 0-based index, so n = 1 asks for index 0.
                const ConversionTable* t = conversionTableNth(index - 1);
                return t != nullptr ? t->name : nullptr;
            }
            default: return nullptr;
        }
    });
}

}  // extern "C"
