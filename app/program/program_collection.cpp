// The formula collection's wiring, its list window and the command link.
#include "program/program.h"

#include "editor/editor_formula_menus.h"
#include "editor/equation_editor_window.h"

#include <QLineEdit>

namespace qx {

void Program::createCollectionArea() {
    CollectionAreaLinks links;
    links.showWindow = [this](WindowId id, int mode) { modes_.show(id, mode); };
    links.exitProgram = [this] { appExit(); };
    links.functionKeyDown = [this](int keyCode) { return editorServices_->functionKeyDown(keyCode); };
    links.statusText = [this](const QString& text) {
        if (EquationEditorWindow* w = editor())
            if (auto* panel = qobject_cast<QLineEdit*>(w->control(QStringLiteral("tbMainPanel")))) panel->setText(text);
    };
    links.showFunctionFeedback = [this](const QString& text, int level) {
        editorServices_->editorState().showFunctionFeedback(text, level);
    };
    links.insertFunction = [this](const QString& name, int count, bool caretInBrackets) {
        if (IEquationBox* box = editorServices_->popupEquationBox())
            editorServices_->text().insertFunction(*box, name, count, caretInBrackets);
    };
    links.editFormulaFromList = [this] { editorServices_->modes().editFormulaFromList(); };
    links.newFormulaDialog = [this] { editorServices_->modes().newFormulaDialog(); };
    links.reevaluateEquation = [this] { reevaluateEquation(); };
    links.setEquation = [this](const QString& text) {
        // Text from outside never reaches a stored formula through auto-update.
        editorServices_->modes().endFormulaEdit();
        if (EquationEditorWindow* w = editor()) w->equationEdit()->setText(text);
    };
    links.endFormulaEdit = [this] { editorServices_->modes().endFormulaEdit(); };
    links.focusEquation = [this] {
        if (EquationEditorWindow* w = editor()) w->equationEdit()->setFocus();
    };
    links.showAbout = [this] { showAbout(); };
    links.showSettings = [this] { showSetupDialog(false); };
    links.findInList = [this](QTreeWidget& list) { findReplace_->ShowFindDialog(list); };
    collection_ = std::make_unique<CollectionArea>(state_, engine_, editorEngine_, evaluator_, *resultColors_,
                                                   formContext(), std::move(links));
    forms_.setFactory(WindowId::FormList, [this] { return collection_->createWindow(); });
    collection_->bridge().hooks().userMenuChanged = [this](UserMenu which) {
        applyUserMenu(editor(), collection_->bridge(), which);
    };
    editorMenuHooks_.insertFunctionFromMenu = [this](const QString&, int, const QString& tag, bool flag) {
        collection_->bridge().insertFunctionFromMenu(tag, flag);
    };
}

}  // namespace qx
