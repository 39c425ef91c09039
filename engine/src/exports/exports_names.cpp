// Name checks, the token scan, tool tips, the nearest-function hint and the
// parameter choices of conversion functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "builtin_table.h"
#include "conversion_table.h"
#include "engine.h"
#include "evaluator.h"
#include "guarded.h"
#include "name_rules.h"
#include "names_scan.h"
#include "quandrelix.h"
#include "record_messages.h"
#include "text_util.h"
#include "tooltip.h"

using namespace qx;

namespace {

// Blank-name text of DLL_FC_ChkNameValid; DLL_FC_ChkNameExist returns its own text, spelled
// differently, for the same case.
constexpr const char* kNoNameValid = "No Formula Name";
constexpr const char* kNoNameExist = "No formula name";
// Fallback returned by both name checks when the guarded body fails.
constexpr const char* kEngineFailure = "Engine failure";

// 16-bit arguments arrive widened; only their low 16 bits count.
int narrow16(int32_t value) { return static_cast<int16_t>(value); }

// Returns null unless the kind, cut to 16 bits, is kNameConversion and a name is given. In that
// case it returns the conversion table of that name, or null if there is none.
const ConversionTable* unitTable(int32_t kind, const char* name) {
    if (narrow16(kind) != kNameConversion || name == nullptr) return nullptr;
    return engine().tables.conversionNamed(name);
}

// Serves both the nearest and the enclosing lookup, which differ only in how closed brackets are
// treated. A negative caret counts as the start of the text. The spelling is moved into engine
// storage so the returned pointer outlives the call, until the next such lookup replaces it. kind
// is written only when a name is found.
const char* functionAroundCaret(const char* text, int32_t caret, int16_t* kind, ClosedBrackets closed) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        if (text == nullptr) return nullptr;
        NameInfo info = nearestFunction(text, caret < 0 ? 0 : static_cast<size_t>(caret), closed);
        if (!info.found) return nullptr;
        if (kind != nullptr) *kind = static_cast<int16_t>(info.kind);
        engine().nameTexts.nearestName = std::move(info.spelling);
        return engine().nameTexts.nearestName.c_str();
    });
}

}  // namespace

extern "C" {

// Checks run in order: blank, then the name rules, then the parameter list split at the current
// list separator. Null means the name is valid.
const char* DLL_FC_ChkNameValid(const char* name) {
    return guarded<const char*>(kEngineFailure, [&]() -> const char* {
        if (isBlankText(name)) return kNoNameValid;
        if (const char* message = checkNameRules(name)) return message;
        // Parameter lists as record creation checks them.
        return checkParameters(splitName(name, engine().syntax.listSeparator).parameters);
    });
}

// Runs the same checks as DLL_FC_ChkNameValid, and also refuses a bare name already used by a
// record, a built-in, an operator word or a conversion table.
const char* DLL_FC_ChkNameExist(const char* name) {
    return guarded<const char*>(kEngineFailure, [&]() -> const char* {
        if (isBlankText(name)) return kNoNameExist;
        if (const char* message = checkNameRules(name)) return message;
        const NameParts parts = splitName(name, engine().syntax.listSeparator);
        // The record found is compared again ignoring case, so only a bare name that matches in
        // full counts as taken.
        if (const FormulaRecord* record = findRecordByBareName(parts.bare);
            record != nullptr && equalsNoCase(record->bareName, parts.bare))
            return messages::kNameExists;
        if (engine().tables.builtinNamed(parts.bare) != nullptr || isOperatorWord(parts.bare))
            return messages::kTakenByBuiltin;
        if (engine().tables.conversionNamed(parts.bare) != nullptr) return messages::kTakenByConversion;
        // Record creation refuses these parameter lists, so the check must too.
        return checkParameters(parts.parameters);
    });
}

// Returns 0 without a callback, and 1 for a null text with no callbacks made. Otherwise it returns
// 1 only if scanNames reports it completed; a zero from the callback gives scanNames false.
int16_t DLL_FC_ParseFunctionStr(TokenCallback callback, const char* text) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        if (callback == nullptr) return 0;
        if (text == nullptr) return 1;
        Engine& e = engine();
        // The text's own local variables are reported as such (kind 5), so
        // they can take their own colour, as they take their own tool tip.
        LocalVariables locals;
        const std::string_view whole(text);
        // Local definitions can only appear when the text holds a statement separator, so
        // single-statement text skips that pass. An empty set of locals reaches scanNames as null.
        if (whole.find(e.syntax.statementSeparator) != std::string_view::npos)
            processLocalDefinitions(whole, locals, 0);
        const bool complete = scanNames(
            text, e.syntax,
            [&](const ScannedName& found) {
                // The engine is held busy for each callback, so the program cannot change records
                // from inside it.
                CallbackScope scope(e);
                return callback(found.kind, static_cast<int32_t>(found.start),
                                static_cast<int32_t>(found.length), found.spelling.c_str(),
                                found.description) != 0;
            },
            locals.empty() ? nullptr : &locals);
        return complete ? 1 : 0;
    });
}

const char* DLL_FC_ToolTip(const char* text, int32_t position, int32_t selectionLength,
                           const char** description, int16_t* kind) {
    // The name and description are moved into engine storage so both returned pointers outlive the
    // call. Both are replaced by the next tool tip. The out-parameters are written only when a tip
    // is found.
    return guarded<const char*>(nullptr, [&]() -> const char* {
        if (isBlankText(text)) return nullptr;
        Engine& e = engine();
        ToolTip tip = toolTipAt(text, position, selectionLength, e.syntax, e.toolTipAngleUnit);
        if (!tip.found) return nullptr;
        NameQueryTexts& texts = e.nameTexts;
        texts.toolTipName = std::move(tip.name);
        texts.toolTipDescription = std::move(tip.description);
        if (description != nullptr) *description = texts.toolTipDescription.c_str();
        if (kind != nullptr) *kind = static_cast<int16_t>(tip.kind);
        return texts.toolTipName.c_str();
    });
}

const char* DLL_FC_GetNearestFunctionName(const char* text, int32_t caret, int16_t* kind) {
    // Closed bracket pairs stop the search, so the name returned is the one nearest the caret.
    return functionAroundCaret(text, caret, kind, ClosedBrackets::Stop);
}

const char* DLL_FC_GetEnclosingFunctionName(const char* text, int32_t caret, int16_t* kind) {
    // Closed bracket pairs are skipped, so the search reaches the function whose brackets surround
    // the caret.
    return functionAroundCaret(text, caret, kind, ClosedBrackets::Skip);
}

int16_t DLL_FC_IsToken(int32_t character) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        // Only the low 16 bits of the character count. The list separator is passed because it
        // follows the locale.
        return isTokenCharacter(narrow16(character), engine().syntax.listSeparator) ? 1 : 0;
    });
}

int32_t DLL_FC_FindToken(const char* text, int32_t length) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        // A null text or a length of zero or less gives 0 without scanning.
        if (text == nullptr || length <= 0) return 0;
        return static_cast<int32_t>(
            lastDelimiterPosition(text, static_cast<size_t>(length), engine().syntax.listSeparator));
    });
}

int32_t DLL_FC_GetFunctionParamOptCnt(int32_t kind, const char* name) {
    return guarded<int32_t>(0, [&]() -> int32_t {
        const ConversionTable* table = unitTable(kind, name);
        // Unit count of the named conversion table, or 0 for any other kind or an unknown name.
        return table != nullptr ? static_cast<int32_t>(table->unitCount) : 0;
    });
}

const char* DLL_FC_GetFunctionParamOptNth(int32_t kind, const char* name, int32_t n,
                                          const char** alias) {
    return guarded<const char*>(nullptr, [&]() -> const char* {
        const ConversionTable* table = unitTable(kind, name);
        // n is 1-based and counts only in its low 16 bits. Valid values run from 1 to unitCount;
        // anything else returns null and leaves alias untouched.
        const int index = narrow16(n);
        if (table == nullptr || index < 1 || static_cast<size_t>(index) > table->unitCount) return nullptr;
        const UnitEntry& unit = table->units[index - 1];
        // A unit without aliases hands back "" rather than null.
        if (alias != nullptr) *alias = unit.aliases != nullptr ? unit.aliases : "";
        return unit.name;
    });
}

}  // extern "C"
