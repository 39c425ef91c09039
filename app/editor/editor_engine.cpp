/*
 * Adapts the engine binding to IEditorEngine. Most methods forward one call under the interface's
 * names. Those that report a name kind narrow the binding's 16-bit out-parameter into the
 * interface's int and write it only when the caller passed a pointer. The conversion-unit queries
 * pass the conversion tables' name kind ahead of the table name.
 */
#include "editor/editor_engine.h"

#include "shell/engine_binding.h"

namespace qx {

// The conversion tables' name kind in the scan and nearest-function answers.
constexpr int kConversionTableKind = 3;

QString BindingEditorEngine::toolTip(const QString& text, int selStart, int selLength,
                                     QString* description, int* kind) {
    // k starts at -1, so a caller asking for the kind gets -1 if the binding leaves it unwritten.
    int16_t k = -1;
    QString name = engine_.ToolTip(text, selStart, selLength, description, &k);
    // Unlike nearestFunction and enclosingFunction, the kind is written here even when no name is
    // found.
    if (kind) *kind = k;
    return name;
}

QString BindingEditorEngine::functionArgs(const QString& name) { return engine_.BISAFuncFnArgs(name); }
QString BindingEditorEngine::functionDescription(const QString& name) { return engine_.BISAFuncDesc(name); }
int BindingEditorEngine::functionParamCount(const QString& name) { return engine_.BISAFuncPCount(name); }
QString BindingEditorEngine::formula(const QString& name) { return engine_.GetFormula(name); }
QString BindingEditorEngine::description(const QString& name) { return engine_.UDFDescription(name); }

RecordOptions BindingEditorEngine::recordOptions(const QString& name) {
    RecordOptions r;
    // An empty name returns found false with default options, and the engine is not asked.
    if (name.isEmpty()) return r;
    // Any non-empty name counts as found; only the options part of its display value is kept.
    r.options = engine_.GetDisplayValue(name).options;
    r.found = true;
    return r;
}

int BindingEditorEngine::attachCount(const QString& name) { return engine_.AttachCnt(name); }
QString BindingEditorEngine::attachNth(const QString& name, int n) { return engine_.AttachNth(name, n); }
QString BindingEditorEngine::specialChar(int n) { return engine_.GetSpecialCharNth(n); }

QString BindingEditorEngine::nearestFunction(const QString& text, int caret, int* kind) {
    int16_t k = -1;
    QString name = engine_.GetNearestFunctionName(text, caret, &k);
    // When no function is found the caller's kind is left untouched, so it keeps whatever value it
    // had before the call.
    if (kind && !name.isEmpty()) *kind = k;
    return name;
}

QString BindingEditorEngine::enclosingFunction(const QString& text, int caret, int* kind) {
    int16_t k = -1;
    QString name = engine_.GetEnclosingFunctionName(text, caret, &k);
    if (kind && !name.isEmpty()) *kind = k;
    return name;
}

int BindingEditorEngine::conversionUnitCount(const QString& table) {
    return engine_.GetFunctionParamOptCnt(kConversionTableKind, table);
}

QString BindingEditorEngine::conversionUnit(const QString& table, int n, QString* aliases) {
    return engine_.GetFunctionParamOptNth(kConversionTableKind, table, n, aliases);
}

QString BindingEditorEngine::conversionUnitsDescription(const QString& table) {
    return engine_.BISAConvUnitsDesc(table);
}

}  // namespace qx
