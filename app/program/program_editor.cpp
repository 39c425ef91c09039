// The editor's wiring: its services, keys, edit modes, history and menus.
#include "program/program.h"

#include "editor/box_keys.h"
#include "editor/editor_window_views.h"
#include "editor/equation_editor_window.h"
#include "platform/help_topics.h"
#include "shell/settings_keys.h"

#include <QLineEdit>

namespace qx {

void Program::connectEditorServices() {
    EditorServices& s = *editorServices_;
    s.keyHooks().showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    s.keyHooks().popupForVisibleEditor = [this] {
        EquationEditorWindow* w = editor();
        if (!w || !w->views()) return;
        // The last visible of the editor, the one-line bar and the large-print view.
        IEquationBox* box = nullptr;
        for (auto [id, view] : {std::pair{WindowId::EqEdit, EditorView::Editor},
                                std::pair{WindowId::MiniBar, EditorView::MiniBar},
                                std::pair{WindowId::BigMac, EditorView::BigMac}})
            if (QxForm* f = forms_.form(id); f && f->isVisible() && road_.equationBox(view))
                box = road_.equationBox(view);
        if (box) w->views()->showEquationPopup(*box);
    };
    s.modes().hooks().otherViewCaptions = [this](const EditCaptions& captions) {
        if (QxForm* bar = forms_.form(WindowId::MiniBar)) bar->setWindowTitle(captions.miniBar);
        if (QxForm* big = forms_.form(WindowId::BigMac)) big->setWindowTitle(captions.bigMac);
    };
    s.modes().hooks().otherViewsToFront = [this] {
        for (WindowId id : {WindowId::MiniBar, WindowId::BigMac})
            if (QxForm* f = forms_.form(id); f && f->isVisible()) {
                f->restoreNormal();
                f->bringToFront();
                f->focusControl();
            }
    };
    EditModeHooks& m = s.modes().hooks();
    m.updateRecord = [this](const QString& name, const QString& formula, const QString& description,
                            const DisplayOptions& o) {
        collection_->bridge().formulaUpdateRecord(name, formula, description, o);
    };
    FormulaCollection& c = collection_->collection();
    m.gotoStackCount = [&c] { return c.attachStackCount(); };
    m.clearGotoStack = [&c] { c.attachStackClear(); };
    m.gotoStackPush = [&c](const QString& name) { c.attachStackPush(name); };
    m.gotoStackPop = [&c] { return c.attachStackPop(); };
    m.formListSelectedName = [this] { return collection_->bridge().formListSelectedName(); };
    m.showAddNew = [this](IEquationBox&, const QString& formula) {
        EquationEditorWindow* w = editor();
        collection_->showFormAdd(kFormAddNew, QString(), formula, QString(), w ? w->pos() : QPoint());
    };
    m.showAddBlank = [this] {
        FormListWindow* w = collection_->window();
        collection_->showFormAdd(kFormAddNew, QStringLiteral("<Name>"), QString(), QString(),
                                 w ? w->dialogPosition() : QPoint());
    };
    findReplace_ = std::make_unique<FindReplaceDialogs>(formContext(), s.replace());
    s.replace().showDialog = [this] { findReplace_->ShowReplaceDialog(); };
    createSyntaxColouring();
    s.numberNudge().hooks().focusBox = [](IEquationBox& box) { box.focus(); };
    s.editorState().hooks().otherFeedbackPanel = [this](const FeedbackPanelState& panel) {
        if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac))) big->showFeedbackPanel(panel);
    };
    s.editorState().hooks().storeFunctionFeedback = [this](bool on) {
        state_.config.IniPutBool(QLatin1String(app::keys::FunctionFeedback), on);
    };
    // The settings dialog's switch shows in the panel at once.
    shell_->refreshFeedbackPanel = [this] { editorServices_->editorState().refreshFeedbackPanel(); };
}

void Program::connectHistory() {
    history_.hooks().applyDisplayOptions = [this](const DisplayOptions& o) {
        if (auto& apply = editorServices_->modes().hooks().applyDisplayOptions)
            apply(o);
        else
            state_.defDisplayOptions = clampedDisplayOptions(o);
    };
    history_.hooks().focus = [](IEquationBox& box) { box.focus(); };
    EditorKeyHooks& keys = editorServices_->keyHooks();
    keys.historyPushAndClear = [this](IEquationBox& box) { history_.pushTextBox(box, true); };
    keys.historyRotate = [this](IEquationBox& box, int direction) { history_.rotateTextBox(box, direction); };
    // A recalled entry is one step of its own, not a trail of keystrokes.
    history_.hooks().suppressUndo = [this](bool on) { editorServices_->undo().suppress() = on; };
    history_.hooks().reportSaveFailure = [this](const QString& message) { warnUser(message); };
}

void Program::connectEditorMenus() {
    editorMenuHooks_.showHelp = [this] { state_.showHelp(app::help::Editor); };
    editorMenuHooks_.showSetupDialog = [this](bool closeIfOpen) { showSetupDialog(closeIfOpen); };
    editorMenuHooks_.showAbout = [this] { showAbout(); };
    editorMenuHooks_.printBuiltInList = [this] { printedLists_.printBuiltInList(); };
    editorMenuHooks_.printConversionList = [this] { printedLists_.printConversionList(); };
    editorMenuHooks_.printEquation = [this](const QString& equation, const QString& result) {
        printEquation(equation, result);
    };
}

void Program::printEquation(const QString& equation, const QString& result) {
    const EditModes& modes = editorServices_->modes();
    printedLists_.printEquation(equation, result, {modes.editUdfName(), modes.editUdfKind() == 2});
}

void Program::reevaluateEquation() {
    if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.equationTextChanged(*box);
}

// The editor's pop-up menus serve the one-line bar and the large-print view too.
void Program::showEquationPopup(IEquationBox& box) {
    if (EquationEditorWindow* w = editor(); w && w->views()) w->views()->showEquationPopup(box);
}

void Program::showResultPopup() {
    if (EquationEditorWindow* w = editor(); w && w->views()) w->views()->showResultPopup();
}

bool Program::ownBoxKeyDown(IEquationBox& box, int keyCode, int shift) {
    BoxKeyActions actions;
    actions.windows = editorServices_.get();
    actions.clipboard = clipboard_.get();
    actions.nudge = [this](IEquationBox& b, int step) { editorServices_->numberNudge().stepAndRefresh(b, step, nullptr); };
    return boxKeyDown(box, keyCode, shift, actions);
}

void Program::startEquationEditing(const QString& text) {
    if (!editor()) return;
    editorServices_->modes().setEditMode(kEditEquation, text);
}

void Program::nudgeEquation(EditorView view, int delta) {
    if (IEquationBox* box = road_.equationBox(view)) editorServices_->numberNudge().run(*box, delta);
}

}  // namespace qx
