// The history family: thin wrappers around engine().history.
#include <string>

#include "atomic_file.h"
#include "display_options.h"
#include "engine.h"
#include "guarded.h"
#include "quandrelix.h"
#include "store_errors.h"
#include "store_file.h"
#include "text_util.h"

using namespace qx;

namespace {

History& history() { return engine().history; }

// One for the library: the error text a save returns lives in it.
FileRecordStore& historyFile() {
    // A function-local static, built on first use and shared by every history export.
    static FileRecordStore store(posixFileOps(), StoreRules::history());
    return store;
}

// 0x10002 gives 2, and 0xFFFF gives -1.
int position16(int32_t n) { return static_cast<int16_t>(n & 0xFFFF); }

// Non-positive positions become 0.
size_t entryNumber(int32_t n) {
    const int value = position16(n);
    return value > 0 ? static_cast<size_t>(value) : 0;
}

// Reading the history as entries would be harmless; writing it at the end
// would replace the user's formulas with calculations.
bool namesTheStore(const std::string& path) { return sameFile(path, engine().storeName); }

// A null pointer counts as 0 before clamping.
DisplayOptions passedOptions(const int16_t* decimalPlaces, const int16_t* angleUnit,
                             const int16_t* displayFormat) {
    return clampedOptions(decimalPlaces ? *decimalPlaces : 0, angleUnit ? *angleUnit : 0,
                          displayFormat ? *displayFormat : 0);
}

// Null pointers are skipped, so the caller may ask for any subset of the options.
void giveOptions(const DisplayOptions& options, int16_t* decimalPlaces, int16_t* angleUnit,
                 int16_t* displayFormat) {
    if (decimalPlaces) *decimalPlaces = static_cast<int16_t>(options.decimalPlaces);
    if (angleUnit) *angleUnit = static_cast<int16_t>(options.angleUnit);
    if (displayFormat) *displayFormat = static_cast<int16_t>(options.displayFormat);
}

HistoryEntry newEntry(const char* text, const DisplayOptions& options) {
    HistoryEntry entry;
    entry.formula = text;
    entry.options = options;
    return entry;
}

// The count is narrowed to 16 bits for the caller.
int16_t entryCount() { return static_cast<int16_t>(history().count()); }

}  // namespace

extern "C" {

int32_t DLL_FC_Hist_Init(const char* file, int32_t maxCount) {
    return guarded<int32_t>(0, [&] {
        std::string path = isBlankText(file) ? std::string() : std::string(file);
        // A path naming the formula store is dropped, so the history opens with no file rather
        // than over the store.
        if (!path.empty() && namesTheStore(path)) path.clear();
        // The history has no lock: another process of ours may be saving it.
        removeLeftoverTemporaries(path, true);
        history().open(historyFile(), path, maxCount);
        return 0;
    });
}

void DLL_FC_Hist_Term(void) {
    guardedVoid([] {
        history().close(historyFile());
    });
}

const char* DLL_FC_Hist_SaveAs(const char* file) {
    return guarded<const char*>(store::kCannotOpenFile, [&]() -> const char* {
        const std::string path = isBlankText(file) ? std::string() : std::string(file);
        // Saving over the formula store is refused with its own message.
        if (!path.empty() && namesTheStore(path)) return store::kHistoryIsStore;
        return history().saveAs(historyFile(), path);
    });
}

int16_t DLL_FC_Hist_GetCnt(void) {
    return guarded<int16_t>(0, [] { return entryCount(); });
}

const char* DLL_FC_Hist_GetNthFormula(int32_t n) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const HistoryEntry* entry = history().nth(entryNumber(n));
        return entry ? entry->formula.c_str() : nullptr;
    });
}

const char* DLL_FC_Hist_GetNth(int32_t n, int16_t* decimalPlaces, int16_t* angleUnit,
                               int16_t* displayFormat) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const HistoryEntry* entry = history().nth(entryNumber(n));
        if (entry == nullptr) return nullptr;
        giveOptions(entry->options, decimalPlaces, angleUnit, displayFormat);
        return entry->formula.c_str();
    });
}

int32_t DLL_FC_Hist_Push(const char* text, int32_t decimalPlaces, int32_t angleUnit,
                         int32_t displayFormat) {
    return guarded<int32_t>(0, [&] {
        if (!isBlankText(text))
            history().pushFront(newEntry(text, clampedOptions(decimalPlaces, angleUnit, displayFormat)));
        return 0;
    });
}

const char* DLL_FC_Hist_NthPush(int32_t n, const char* text, int16_t* decimalPlaces, int16_t* angleUnit,
                                int16_t* displayFormat) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const size_t number = entryNumber(n);
        // The entry is checked to exist first, which makes the dereference of take below valid.
        if (history().nth(number) == nullptr) return nullptr;
        // The caller's options are read before the taken entry's replace them.
        const DisplayOptions passed = passedOptions(decimalPlaces, angleUnit, displayFormat);
        HistoryEntry taken = *history().take(number);
        giveOptions(taken.options, decimalPlaces, angleUnit, displayFormat);
        if (!isBlankText(text)) history().pushFront(newEntry(text, passed));
        // keepReturned holds the formula so the returned pointer stays valid after taken is
        // destroyed.
        return history().keepReturned(std::move(taken.formula));
    });
}

int16_t DLL_FC_Hist_NthDel(int32_t n) {
    return guarded<int16_t>(0, [&] {
        history().take(entryNumber(n));
        // The count returned is the one after the deletion.
        return entryCount();
    });
}

int16_t DLL_FC_Hist_Del(const char* text) {
    return guarded<int16_t>(0, [&] {
        if (text != nullptr) history().removeNewest(text);
        return entryCount();
    });
}

const char* DLL_FC_Hist_Rotate(int32_t direction, const char* text, int16_t* decimalPlaces,
                               int16_t* angleUnit, int16_t* displayFormat) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        // An empty history hands the passed text straight back and leaves the caller's options
        // untouched.
        if (history().count() == 0) return text == nullptr ? nullptr : history().keepReturned(text);
        const DisplayOptions passed = passedOptions(decimalPlaces, angleUnit, displayFormat);
        // Taking out before inserting: a full history would otherwise lose
        // its oldest entry to the insert and hand back the wrong one.
        const bool towardsOldest = position16(direction) <= 0;
        HistoryEntry taken = *history().take(towardsOldest ? history().count() : 1);
        if (!isBlankText(text)) {
            if (towardsOldest)
                history().pushFront(newEntry(text, passed));
            else
                history().pushBack(newEntry(text, passed));
        }
        giveOptions(taken.options, decimalPlaces, angleUnit, displayFormat);
        return history().keepReturned(std::move(taken.formula));
    });
}

}  // extern "C"
