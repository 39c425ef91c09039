// The built-in and conversion table exports: group names, and the proper
// name, template, argument count and description of a name.
#include <string>
#include <string_view>

#include "builtin_table.h"
#include "conversion_table.h"
#include "engine.h"
#include "evaluator.h"
#include "guarded.h"
#include "quandrelix.h"

using namespace qx;

namespace {

const char* keep(std::string& slot, std::string_view text) {
    slot.assign(text);
    return slot.c_str();
}

const BuiltinEntry* builtinNamed(const char* name) { return name == nullptr ? nullptr : findBuiltin(name); }

const ConversionTable* tableNamed(const char* name) {
    return name == nullptr ? nullptr : findConversionTable(name);
}

// The current display text of the user record of that name (whole name or
// bare name), for descriptions; NULL when no record has the name.
const char* userRecordDisplayText(const char* name) {
    RecordBook& records = engine().records;
    FormulaRecord* record = records.find(name);
    if (record == nullptr) record = records.findBare(name);
    if (record == nullptr) return nullptr;
    evaluateAndFormat(*record);
    return record->displayText.c_str();
}

}  // namespace

extern "C" {

const char* DLL_FC_BISAGetFnTypeNth(int32_t n) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const auto groups = builtinGroups();
        if (n < 1 || static_cast<size_t>(n) > groups.size()) return nullptr;
        return keep(engine().builtinTexts.groupName, groups[static_cast<size_t>(n) - 1].name);
    });
}

const char* DLL_FC_BISAFuncChkExist(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        std::string& slot = engine().builtinTexts.properName;
        if (const BuiltinEntry* entry = builtinNamed(name)) return keep(slot, entry->name);
        if (const ConversionTable* table = tableNamed(name)) return keep(slot, table->name);
        return nullptr;
    });
}

const char* DLL_FC_BISAFuncFnArgs(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        std::string& slot = engine().builtinTexts.argTemplate;
        if (const BuiltinEntry* entry = builtinNamed(name)) return keep(slot, entry->argTemplate);
        if (const ConversionTable* table = tableNamed(name)) return keep(slot, table->argTemplate);
        return nullptr;
    });
}

int16_t DLL_FC_BISAFuncPCount(const char* name) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        if (const BuiltinEntry* entry = builtinNamed(name)) return static_cast<int16_t>(entry->minArgs);
        if (const ConversionTable* table = tableNamed(name)) return static_cast<int16_t>(table->minArgs);
        return 0;
    });
}

// A built-in's description; for a conversion table its description and unit
// count, "%.200s (%i)"; for a user record its display text.
const char* DLL_FC_BISAFuncDesc(const char* name) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        std::string& slot = engine().builtinTexts.description;
        if (const BuiltinEntry* entry = builtinNamed(name)) return keep(slot, entry->description);
        if (const ConversionTable* table = tableNamed(name)) {
            const std::string_view description = table->description ? table->description : "";
            std::string text(description.substr(0, 200));
            text += " (" + std::to_string(table->unitCount) + ")";
            return keep(slot, text);
        }
        if (name == nullptr) return nullptr;
        return userRecordDisplayText(name);
    });
}

const char* DLL_FC_BISAConvUnitsDesc(const char* tableName) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const ConversionTable* table = tableNamed(tableName);
        if (table == nullptr || table->description == nullptr) return nullptr;
        return keep(engine().builtinTexts.unitsDescription, table->description);
    });
}

}  // extern "C"
