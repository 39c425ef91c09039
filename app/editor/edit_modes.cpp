/*
 * Switches the editor between plain equation editing and editing a stored formula (UDF), and keeps
 * the record, captions, undo history and views in step with each switch. setEditMode is the hub:
 * entering a stored-formula edit keeps the formula's name, text and display options in the editUdf
 * fields, which cancel, auto-update and save later write back through peers_.formulas. Free
 * functions build captions and trig-unit names, and the equation that replaces one by its shown
 * result. The view, each peer and each hook is checked before every use.
 */
#include "editor/edit_modes.h"

#include "shell/common.h"

namespace qx {
namespace {
const QString kStoredCaptionHead = QStringLiteral("UDF update: ");
}  // namespace

// An unknown unit gives an empty name.
QString trigUnitsName(int unit) {
    switch (unit) {
        case QX_ANGLE_RADIANS: return QStringLiteral("Rad");
        case QX_ANGLE_DEGREES: return QStringLiteral("Deg");
        case QX_ANGLE_GRADS: return QStringLiteral("Grad");
        default: return QString();
    }
}

// Any name containing "(" counts as a function: "f(x)" is a function, "rate" is a variable.
int formulaKindFromName(const QString& name) { return name.contains(u'(') ? kStoredFunction : kStoredVariable; }

// An empty result, or one that starts with "#" after trimming, gives an empty equation. A hex
// result "FF" becomes "Hex" followed by the parenthesized "FF". Under grads a DMS result becomes
// DegToGrad wrapped around SexaToDeg. decimalValue is called only for the default branch.
QString replacementEquation(int displayFormat, int angleUnit, const QString& result,
                            const std::function<QString()>& decimalValue) {
    if (result.isEmpty() || result.trimmed().startsWith(u'#')) return QString();
    auto call = [&result](const char* function) {
        return QString::fromLatin1(function) + u' ' + app::Parenthesize(result);
    };
    switch (displayFormat) {
        case QX_FORMAT_DECIMAL:
        case QX_FORMAT_SCIENTIFIC: return result;
        case QX_FORMAT_OCTAL: return call("Oct");
        case QX_FORMAT_HEX: return call("Hex");
        case QX_FORMAT_BINARY: return call("Bin");
        case QX_FORMAT_DMS:
            // The shown text is in degrees whatever the angle unit; the
            // equation's value must stay the same in the unit it is read in.
            if (angleUnit == QX_ANGLE_RADIANS) return call("SexaToRad");
            if (angleUnit == QX_ANGLE_GRADS)
                return QStringLiteral("DegToGrad ") + app::Parenthesize(call("SexaToDeg"));
            return call("SexaToDeg");
        case QX_FORMAT_ROMAN: return call("Roman");
        default: {
            // Fractions, currency, grouped numbers and words do not read
            // back: the equation's own value in decimal takes their place.
            const QString value = decimalValue ? decimalValue().trimmed() : QString();
            return value.startsWith(u'#') ? QString() : value;
        }
    }
}

// For the text "Equation edit" this gives the program title plus " Equation edit", plus " MiniBar
// Equation edit" and plus " BigMac Equation edit".
EditCaptions editCaptions(const QString& text) {
    return {kProgramTitle + u' ' + text, kProgramTitle + QStringLiteral(" MiniBar ") + text,
            kProgramTitle + QStringLiteral(" BigMac ") + text};
}

EditModes::EditModes(AppState& state, EvaluationRoad& road, IEditorEngine& engine)
    : state_(state), road_(road), engine_(engine) {}

// Without the hook the options only replace the state's defaults.
void EditModes::applyOptions(const DisplayOptions& options) {
    if (hooks_.applyDisplayOptions)
        hooks_.applyDisplayOptions(options);
    else
        state_.defDisplayOptions = options;
}

void EditModes::setCaptions(const QString& text) {
    const EditCaptions captions = editCaptions(text);
    if (peers_.otherViews) peers_.otherViews->setCaptions(captions);
    if (view_) view_->setEditCaptions(captions);
}

// The record's options are applied before its formula is fetched, so state_.defDisplayOptions
// already holds them when setEditMode copies them into editUdfOptions_.
QString EditModes::formulaWithDisplayOptions(const QString& name) {
    if (name.isEmpty()) return QString();
    const RecordOptions record = engine_.recordOptions(name);
    if (record.found) applyOptions(record.options);
    return engine_.formula(name);
}

// A negative attach count counts as 0. The names are fetched from 1 to n.
UsedByState EditModes::usedBy(const QString& name) {
    UsedByState s;
    const int n = std::max(0, engine_.attachCount(name));
    s.label = QStringLiteral("Used by (%1):").arg(n);
    s.comboVisible = s.gotoEnabled = n > 0;
    s.previousEnabled = peers_.formulas && peers_.formulas->gotoStackCount() > 0;
    for (int i = 1; i <= n; ++i) s.names << engine_.attachNth(name, i);
    return s;
}

// Any mode other than kEditStoredFormula is treated as equation editing. The busy guard covers the
// state and view changes but ends before the text is written. After the text is written in a
// stored edit, the formula is pushed as the first undo step.
void EditModes::setEditMode(int mode, const QString& text) {
    if (mode != kEditStoredFormula) mode = kEditEquation;
    QString shown;
    {
        BusyGuard busy(state_.busyCount);
        state_.editMode = mode;
        if (mode == kEditStoredFormula) {
            editUdfKind_ = formulaKindFromName(text);
            const QString formula = formulaWithDisplayOptions(text);
            editUdfName_ = text;
            editUdfFormula_ = formula;
            editUdfOptions_ = state_.defDisplayOptions;
            // Undo never leads out of this edit: with auto-update on, a
            // step back to an older equation would write it into the record.
            if (peers_.undo)
                if (IEquationBox* editor = road_.equationBox(EditorView::Editor)) peers_.undo->clear(*editor);
            const QString caption = kStoredCaptionHead + text;
            if (view_) {
                view_->setUsedBy(usedBy(text));
                view_->setCancelTip(QStringLiteral("Cancel ") + caption);
            }
            setCaptions(caption);
            if (view_)
                view_->setSaveButton({QStringLiteral("&Update"), caption, QStringLiteral("&Update formula"), true});
            if (peers_.otherViews) peers_.otherViews->bringToFront();
            if (view_) view_->bringEditorsToFront();
            shown = formula;
        } else {
            editUdfName_.clear();
            editUdfFormula_.clear();
            editUdfKind_ = kNoStoredFormula;
            applyOptions(state_.defDisplayOptions);
            setCaptions(QStringLiteral("Equation edit"));
            if (view_) {
                view_->setSaveButton({QStringLiteral("Save"),
                                      QStringLiteral("Equation save as a user-defined formula (UDF)"),
                                      QStringLiteral("&Equation save.."), false});
            }
            shown = text;
        }
        if (hooks_.editKindChanged) hooks_.editKindChanged(editUdfKind_);
    }
    road_.setEquationText(shown);
    if (mode == kEditStoredFormula && peers_.undo)
        if (IEquationBox* editor = road_.equationBox(EditorView::Editor)) peers_.undo->push(*editor);
    if (view_) view_->setStoredFormulaControls(mode == kEditStoredFormula);
}

// When another formula is open and auto-update is off, it is put back first. The goto stack is
// cleared because a pick from the list starts a new chain.
void EditModes::editFormulaFromList() {
    const QString name = peers_.formulas ? peers_.formulas->selectedName() : QString();
    if (state_.editMode == kEditStoredFormula && !state_.autoUpdateUdf) cancelFormulaEdit(false);
    if (peers_.formulas) peers_.formulas->clearGotoStack();
    setEditMode(kEditStoredFormula, name);
}

// With keepEquation false the editor ends empty.
void EditModes::cancelFormulaEdit(bool keepEquation) {
    // Without a formula open there is no record to put back. The record
    // keeps its own display options, not the ones chosen while editing.
    if (!editUdfName_.isEmpty()) updateUdfRecordFromEditor(editUdfName_, editUdfFormula_, editUdfOptions_);
    IEquationBox* editor = road_.equationBox(EditorView::Editor);
    setEditMode(kEditEquation, keepEquation && editor ? editor->text() : QString());
}

// Outside a stored-formula edit nothing changes; otherwise the editor's text stays as a plain
// equation.
void EditModes::endFormulaEdit() {
    if (state_.editMode != kEditStoredFormula) return;
    IEquationBox* editor = road_.equationBox(EditorView::Editor);
    setEditMode(kEditEquation, editor ? editor->text() : QString());
}

void EditModes::updateUdfRecordFromEditor(const QString& name, const QString& formula,
                                          const DisplayOptions& options) {
    if (name.isEmpty() || !peers_.formulas) return;
    peers_.formulas->updateRecord(name, formula, engine_.description(name), options);
}

void EditModes::autoUpdateRecord(const QString& formula, const DisplayOptions& options) {
    updateUdfRecordFromEditor(editUdfName_, formula, options);
}

// All three conditions must hold: a stored-formula edit, an open name and the auto-update setting.
bool EditModes::autoUpdateUdfActive() const {
    return state_.editMode == kEditStoredFormula && !editUdfName_.isEmpty() && state_.autoUpdateUdf;
}

// Turning auto-update on writes the editor's text with the current options. Turning it off puts
// back the formula and options kept when the edit began.
void EditModes::autoUpdateSwitched(bool on) {
    if (editUdfName_.isEmpty()) return;
    if (on) {
        if (IEquationBox* editor = road_.equationBox(EditorView::Editor))
            updateUdfRecordFromEditor(editUdfName_, editor->text(), state_.defDisplayOptions);
    } else {
        updateUdfRecordFromEditor(editUdfName_, editUdfFormula_, editUdfOptions_);
    }
}

// A guarded editor ignores the command. An open formula is updated; otherwise the text becomes a
// new formula.
void EditModes::equationSaveAs(IEquationBox& box) {
    if (state_.editorGuarded()) return;
    if (!editUdfName_.isEmpty())
        updateEditedUdf(box);
    else
        saveAsNewUdf(box);
}

// The record takes the box's text and the current options, and the editor then leaves the stored
// edit with that text kept as the equation.
void EditModes::updateEditedUdf(IEquationBox& box) {
    if (editUdfName_.isEmpty()) return;
    const QString text = box.text();
    updateUdfRecordFromEditor(editUdfName_, text, state_.defDisplayOptions);
    setEditMode(kEditEquation, text);
}

// The box is remembered, and the add form opens prefilled with its text.
void EditModes::saveAsNewUdf(IEquationBox& box) {
    if (!editUdfName_.isEmpty()) return;
    saveAsBox_ = &box;
    if (peers_.formulas) peers_.formulas->showAddNew(box.text());
}

void EditModes::newFormulaDialog() {
    if (peers_.formulas) peers_.formulas->showAddBlank();
}

// The current name is pushed first, so gotoPreviousAttached can return to it.
void EditModes::gotoAttached(const QString& name) {
    if (state_.editorGuarded() || name.isEmpty()) return;
    if (peers_.formulas) peers_.formulas->gotoStackPush(editUdfName_);
    setEditMode(kEditStoredFormula, name);
}

// An empty pop leaves the editor as it is.
void EditModes::gotoPreviousAttached() {
    if (state_.editorGuarded() || !peers_.formulas) return;
    const QString name = peers_.formulas->gotoStackPop();
    if (!name.isEmpty()) setEditMode(kEditStoredFormula, name);
}

// The BigMac box is never replaced. The editor's result box supplies the shown text, and the box's
// decimal value is evaluated only when the format needs it.
void EditModes::replaceByResult(IEquationBox& box) {
    if (&box == road_.equationBox(EditorView::BigMac)) return;
    const IResultBox* result = road_.resultBox(EditorView::Editor);
    if (!result) return;
    const QString equation = replacementEquation(state_.defDisplayOptions.displayFormat,
                                                 state_.defDisplayOptions.angleUnit, result->text(),
                                                 [&] { return road_.evaluateToString(box); });
    if (equation.isEmpty()) return;
    road_.setEquationText(equation);
}

}  // namespace qx
