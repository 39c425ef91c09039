// All engine state lives in one object, so a test can start from a clean
// engine and the exports stay thin wrappers around it.
#pragma once

#include <memory>
#include <string>

#include "quandrelix.h"
#include "builtin_export_texts.h"
#include "currency.h"
#include "format.h"
#include "history.h"
#include "random15.h"
#include "records.h"
#include "syntax_chars.h"

namespace qx {

struct Callbacks {
    RecordChangedCallback changed = nullptr;
    EvalErrorCallback error = nullptr;
};

struct Engine {
    bool started = false;
    std::string storeName;
    SyntaxChars syntax;
    Callbacks callbacks;
    Random15 random;
    WordOptions words;
    RecordBook records;
    History history;
    CurrencyTable currencies;
    BuiltinExportTexts builtinTexts;

    FormatEnvironment formatEnvironment() const { return FormatEnvironment{syntax, words}; }
};

Engine& engine();

// Replaces the engine with a fresh one (tests of internals).
void resetEngine();

}  // namespace qx
