// The editor's wiring: its services, keys, edit modes, history and menus.
#include "program/program.h"

#include "shell/settings_keys.h"

namespace qx {

// Every key and mode peer goes to the ports object except formulas, which goes to the collection.
// The hooks set here are lambdas that reach back into the program only when they are called.
void Program::connectEditorServices() {
    EditorServices& s = *editorServices_;
    s.keyPeers().windows = ports_.get();
    s.keyPeers().popup = ports_.get();
    s.keyPeers().history = ports_.get();
    s.modes().peers().formulas = collection_.get();
    s.modes().peers().otherViews = ports_.get();
    // The dialogs are built on the services' replace object, and that object's showDialog then
    // calls back into them through findReplace_. So findReplace_ has to be set before anything
    // asks to show the dialog.
    findReplace_ = std::make_unique<FindReplaceDialogs>(formContext(), s.replace());
    s.replace().showDialog = [this] { findReplace_->ShowReplaceDialog(); };
    createSyntaxColouring();
    s.numberNudge().hooks().focusBox = [](IEquationBox& box) { box.focus(); };
    s.editorState().hooks().otherFeedbackPanel = [this](const FeedbackPanelState& panel) {
        // The panel state reaches the large-print window only when that form exists; when forms_
        // has no such form, the state is dropped.
        if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac))) big->showFeedbackPanel(panel);
    };
    s.editorState().hooks().storeFunctionFeedback = [this](bool on) {
        // This is the key that loadSettings reads at start-up (default false), so the switch comes
        // back the same on the next run.
        state_.config.IniPutBool(QLatin1String(app::keys::FunctionFeedback), on);
    };
    // The settings dialog's switch shows in the panel at once.
    shell_->refreshFeedbackPanel = [this] { editorServices_->editorState().refreshFeedbackPanel(); };
}

void Program::connectHistory() {
    history_.hooks().applyDisplayOptions = [this](const DisplayOptions& o) {
        // When the edit modes supply their own hook, it takes the options as given. Otherwise the
        // options are clamped and kept as the defaults.
        if (auto& apply = editorServices_->modes().hooks().applyDisplayOptions)
            apply(o);
        else
            state_.defDisplayOptions = clampedDisplayOptions(o);
    };
    history_.hooks().focus = [](IEquationBox& box) { box.focus(); };
    // A recalled entry is one step of its own, not a trail of keystrokes.
    history_.hooks().suppressUndo = [this](bool on) { editorServices_->undo().suppress() = on; };
    history_.hooks().reportSaveFailure = [this](const QString& message) {
        // A failed history save is reported against the history file's own path.
        saveReports_.failed(history_.file(), message);
    };
}

void Program::printEquation(const QString& equation, const QString& result) {
    const EditModes& modes = editorServices_->modes();
    // The print carries the name of the user function being edited, and whether that edit is of a
    // stored function.
    printedLists_.printEquation(equation, result, {modes.editUdfName(), modes.editUdfKind() == kStoredFunction});
}

void Program::reevaluateEquation() {
    // Evaluation runs again as though the editor's text had just changed. With no editor box,
    // nothing happens.
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.equationTextChanged(*box);
}

void Program::startEquationEditing(const QString& text) {
    // Before the editor window exists there is nothing to edit, so the call is ignored.
    if (!editor()) return;
    editorServices_->modes().setEditMode(kEditEquation, text);
}

void Program::nudgeEquation(EditorView view, int delta) {
    // A view without a box ignores the nudge.
    if (IEquationBox* box = road_.equationBox(view)) editorServices_->numberNudge().run(*box, delta);
}

}  // namespace qx
