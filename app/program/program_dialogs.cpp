// The dialogs' wiring: the about box, the settings dialog and the colours.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "editor/mini_bar_window.h"

namespace qx {

// Needs shell_ built first, for its tray and start control; the constructor calls this right after
// making it.
void Program::createDialogs() {
    ShellDialogLinks links;
    links.icon = this;
    links.settings = {&shell_->tray(), &shell_->startControl(), &preferences_, this};
    dialogs_ = std::make_unique<ShellDialogs>(state_, formContext(), std::move(links));
}

void Program::showCurrencies() { conversion_->showCurrencies(); }

void Program::showSyntaxColours() { syntax_->showColourDialog(); }

// Only loaded windows give targets: the editor adds its own, the mini bar its equation box and the
// BigMac window its plain box.
void Program::applyColors() {
    app::ColorTargets targets;
    if (EquationEditorWindow* w = editor()) w->addColorTargets(targets);
    if (auto* bar = static_cast<MiniBarWindow*>(forms_.form(WindowId::MiniBar)))
        targets.equationBoxes.push_back(bar->equationEdit());
    if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac)))
        targets.equationBoxes.push_back(big->plainEdit());
    // The editor view's box is looked up when the callback runs, and nothing is evaluated when the
    // road has none.
    targets.reevaluate = [this] {
        if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.evaluateEquation(*box);
    };
    app::ColorsApply(state_.colors, targets);
    conversion_->applyColors();
    collection_->bridge().formListUpdateResultCells();
}

}  // namespace qx
