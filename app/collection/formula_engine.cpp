/*
 * Adapts the engine binding to IFormulaEngine: each method makes one binding call and hands back
 * its answer unchanged, so the error texts callers test come straight from the engine. Record
 * writes take the decimal places, angle unit and display format from the DisplayOptions, with a
 * fixed 0 between them.
 */
#include "collection/formula_engine.h"

#include "shell/engine_binding.h"

namespace qx {

void BindingFormulaEngine::setCallbacks(RecordChangedCallback changed, EvalErrorCallback error) {
    engine_.SetCbFn(changed, error);  // the version text it answers is not needed
}

QString BindingFormulaEngine::newRecord(const QString& name, const QString& formula, const QString& description,
                                        const DisplayOptions& o) {
    return engine_.NewRec(name, formula, description, o.decimalPlaces, 0, o.angleUnit, o.displayFormat);
}

QString BindingFormulaEngine::updateRecord(const QString& name, const QString& formula,
                                           const QString& description, const DisplayOptions& o) {
    return engine_.UpdRec(name, formula, description, o.decimalPlaces, 0, o.angleUnit, o.displayFormat);
}

QString BindingFormulaEngine::rename(const QString& oldName, const QString& newName) {
    return engine_.Rename(oldName, newName);
}

QString BindingFormulaEngine::remove(const QString& name) { return engine_.Remove(name); }

RecordDisplayValues BindingFormulaEngine::displayValues(const QString& name) { return engine_.GetDisplayValue(name); }

QString BindingFormulaEngine::recordType(const QString& name) { return engine_.BISAFuncGetType(name); }

int BindingFormulaEngine::groupCount(int kind, const QString& group) { return engine_.BISAFuncTypeCnt(kind, group); }

QString BindingFormulaEngine::groupNth(int kind, const QString& group, int n) {
    return engine_.BISAFuncTypeNth(kind, group, n);
}

QString BindingFormulaEngine::nameValid(const QString& name) { return engine_.ChkNameValid(name); }

QString BindingFormulaEngine::nameExists(const QString& name) { return engine_.ChkNameExist(name); }

// The answer is the engine's text: FormulaCollection takes an empty one, or the header-rebuilt
// notice, as opened.
QString BindingFormulaEngine::open(const QString& path) { return engine_.Init(path); }

// reopen calls this before each open of another file, inside the same announcing call.
void BindingFormulaEngine::term() { engine_.Term(); }

// FormulaCollection reads the text again: one naming an unflushed folder still counts as saved.
QString BindingFormulaEngine::saveAs(bool newEmpty, const QString& path) { return engine_.SaveAs(newEmpty, path); }

}  // namespace qx
