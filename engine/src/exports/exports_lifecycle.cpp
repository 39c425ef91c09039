// Lifecycle, setup and string exports.
#include <cstring>

#include "crc32.h"
#include "engine.h"
#include "guarded.h"
#include "record_messages.h"
#include "records_ops.h"
#include "store_errors.h"
#include "quandrelix.h"
#include "text_util.h"

using namespace qx;

namespace {

// Store file that DLL_FC_Init opens when it is given a null or blank name.
constexpr const char* kDefaultStoreName = "AFC_List.DAT";
// DLL_FC_SetCbFn returns this text on success and also as its guarded fallback, so the caller gets
// the same text either way.
constexpr const char* kVersionText = "Formula Version 2.05";

}  // namespace

extern "C" {

int32_t DLL_FC_Version(void) { return QX_INTERFACE_VERSION; }

// Returns null when the engine has already started, so a repeated call changes nothing. Returns
// the busy text while a callback runs. Returns a refusal text, also kept in initRefusal, when the
// name is the history file, the store is locked, or loading refuses the file. Otherwise it returns
// whatever loadRecordStore reports, which may be null.
const char* DLL_FC_Init(const char* storeFile) {
    return guarded<const char*>("Engine failure", [&]() -> const char* {
        Engine& e = engine();
        if (e.busy()) return messages::kEngineBusy;
        if (e.started) return nullptr;
        const std::string storeName = isBlankText(storeFile) ? kDefaultStoreName : storeFile;
        // Keeps the reason start-up was refused so it can be read back later, and hands the same
        // text back as the result.
        auto refuse = [&e](const char* why) {
            e.initRefusal = why;
            return why;
        };
        // Any earlier refusal is dropped before this attempt, so an old reason does not remain
        // after a start that succeeds.
        e.initRefusal.clear();
        if (namesTheHistory(storeName)) return refuse(store::kStoreIsHistory);
        // From here on the store lock is held, so any refusal below must release it, as the
        // refused-load branch does.
        if (!lockStore(storeName)) return refuse(store::kStoreInUse);
        refreshFromLocale(e.syntax);
        // The engine counts as started before the store loads. A refused load below undoes
        // started, storeName and the lock, in that order.
        e.started = true;
        e.random.seed(Random15::seedFromLocalTime());
        e.storeName = storeName;
        bool refused = false;
        const char* error = loadRecordStore(refused);
        // A refused file is no open collection: nothing may be written to it.
        if (refused) {
            e.started = false;
            e.storeName.clear();
            unlockStore();
            return refuse(error);
        }
        return error;
    });
}

// Does nothing when the engine is not started or a callback is running. Otherwise it clears the
// last evaluation error, frees every record and releases the store lock, so DLL_FC_Init can start
// again.
void DLL_FC_Term(void) {
    guardedVoid([] {
        Engine& e = engine();
        if (!e.started || e.busy()) return;
        e.started = false;
        e.evaluator.lastError = EvalErrorState{};
        destroyAllRecords();
        e.storeName.clear();
        unlockStore();
    });
}

// Both callbacks are replaced even while the engine is busy; only the announcement of existing
// records is skipped then.
const char* DLL_FC_SetCbFn(RecordChangedCallback changed, EvalErrorCallback error) {
    return guarded<const char*>(kVersionText, [&] {
        Engine& e = engine();
        e.callbacks.changed = changed;
        e.callbacks.error = error;
        // Announcing from inside a callback could re-enter without end.
        if (changed != nullptr && !e.busy()) {
            // Announced by name: walk positions, since each notice may run
            // queries that look the records up again.
            for (size_t n = 1; const FormulaRecord* r = e.records.nth(n); ++n) {
                // The name is copied before the call so the text handed over stays valid whatever
                // the notice does. CallbackScope keeps the engine busy for the call, so record
                // changes and nested announcements are refused during it.
                const std::string name = r->name;
                CallbackScope busy(e);
                changed(name.c_str(), 1);
            }
        }
        return kVersionText;
    });
}

// Each separator keeps only the low byte of its argument. setByCaller records that the caller
// chose these characters.
void DLL_FC_Locale_Set(int32_t decimalPoint, int32_t listSeparator, int32_t statementSeparator) {
    guardedVoid([&] {
        SyntaxChars& s = engine().syntax;
        s.decimalPoint = static_cast<char>(decimalPoint);
        s.listSeparator = static_cast<char>(listSeparator);
        s.statementSeparator = static_cast<char>(statementSeparator);
        s.setByCaller = true;
    });
}

// The unsigned char step keeps characters above 127 positive: byte 0xB7 returns 183, not -73. The
// guarded fallback is '.'.
int16_t DLL_FC_GetDPChar(void) {
    return guarded<int16_t>('.', [] {
        refreshFromLocale(engine().syntax);
        return static_cast<int16_t>(static_cast<unsigned char>(engine().syntax.decimalPoint));
    });
}

// Same as the decimal point query: refreshed first, widened through unsigned char, with ',' as the
// fallback.
int16_t DLL_FC_GetListSepChar(void) {
    return guarded<int16_t>(',', [] {
        refreshFromLocale(engine().syntax);
        return static_cast<int16_t>(static_cast<unsigned char>(engine().syntax.listSeparator));
    });
}

int32_t DLL_FC_CStrLen(const char* text) {
    // A null text counts as length 0.
    return text == nullptr ? 0 : static_cast<int32_t>(std::strlen(text));
}

int32_t DLL_FC_CStr2VBStr(char* destination, const char* source) {
    // Copies only as many characters as both the destination's current text and the source hold,
    // and writes no terminator. A destination of "xxxx" and a source of "ab" give "abxx" and
    // return 2.
    if (destination == nullptr || source == nullptr) return 0;
    int32_t copied = 0;
    while (destination[copied] != '\0' && source[copied] != '\0') {
        destination[copied] = source[copied];
        ++copied;
    }
    return copied;
}

uint32_t DLL_FC_CRC32(const char* text) {
    // A null text yields 0. The terminator is not part of the checksum.
    return text == nullptr ? 0 : crc32(text, std::strlen(text));
}

}  // extern "C"
