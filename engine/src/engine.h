// All engine state lives in one object, so a test can start from a clean
// engine and the exports stay thin wrappers around it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quandrelix.h"
#include "builtin_export_texts.h"
#include "currency.h"
#include "evaluator_state.h"
#include "format.h"
#include "history.h"
#include "name_tables.h"
#include "random15.h"
#include "records.h"
#include "returned_texts.h"
#include "store_lock.h"
#include "store_port.h"
#include "syntax_chars.h"
#include "tooltip.h"

namespace qx {

struct Callbacks {
    RecordChangedCallback changed = nullptr;
    EvalErrorCallback error = nullptr;
};

// A record-changed notice kept back while a collection loads.
struct HeldNotice {
    std::string recordName;
    int code = 0;
};

struct Engine {
    bool started = false;
    std::string storeName;
    // Why the last Init opened no store; record writes answer it until the
    // next Init, so the program shows the real cause.
    std::string initRefusal;
    SyntaxChars syntax;
    Callbacks callbacks;
    Random15 random;
    WordOptions words;
    RecordBook records;
    History history;
    CurrencyTable currencies;
    BuiltinExportTexts builtinTexts;
    EvaluatorState evaluator;
    NameTables tables;
    std::unique_ptr<RecordStore> store;  // null: records live in memory only
    StoreLock storeLock;                 // held while a store is open
    ReturnedTexts returned;
    int callbacksRunning = 0;
    // Set while a load keeps its notices back (see HeldNotices).
    std::vector<HeldNotice>* heldNotices = nullptr;

    // Inside a callback the engine answers queries but refuses changes.
    bool busy() const { return callbacksRunning > 0; }
    NameQueryTexts nameTexts;
    // The tool-tip export has no angle argument: local variables in a tool
    // tip are computed in the angle unit of the last live evaluation.
    int toolTipAngleUnit = QX_ANGLE_RADIANS;

    FormatEnvironment formatEnvironment() const { return FormatEnvironment{syntax, words, userCurrencyConventions()}; }
};

Engine& engine();

// Raised while a callback of the program runs.
class CallbackScope {
public:
    explicit CallbackScope(Engine& e) : engine_(e) { ++engine_.callbacksRunning; }
    ~CallbackScope() { --engine_.callbacksRunning; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    Engine& engine_;
};

// Replaces the engine with a fresh one (tests of internals).
void resetEngine();

}  // namespace qx
