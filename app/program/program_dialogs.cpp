// The dialogs' wiring: the about box, the settings dialog and the colours.
#include "program/program.h"

#include "editor/equation_editor_window.h"
#include "editor/mini_bar_window.h"
#include "shell/settings_keys.h"

namespace qx {

void Program::createDialogs() {
    ShellDialogLinks links;
    links.icon = [this] { return programIcon(); };
    links.settings = settingsLinks();
    dialogs_ = std::make_unique<ShellDialogs>(state_, formContext(), std::move(links));
    shell_->showAbout = [this] { showAbout(); };
    dialogs_->showSyntaxColorConfigure = [this] { syntax_->showColourDialog(); };
}

SettingsDialogLinks Program::settingsLinks() {
    SettingsDialogLinks l;
    l.showInSysTray = [this] { return shell_->tray().showInSysTray(); };
    l.trayAvailable = [this] { return trayAvailable_(); };
    l.sysTraySet = [this](bool on) { shell_->tray().set(on); };
    l.runAtStartupGet = [this] { return shell_->startControl().runAtStartupGet(); };
    l.runAtStartupSet = [this](bool on) { shell_->startControl().runAtStartupSet(on); };
    l.functionFeedback = [this] { return state_.functionFeedback; };
    l.functionFeedbackSet = [this](bool on) { shell_->startControl().functionFeedbackSet(on); };
    l.preferWinHelp = [this] { return state_.config.IniGetBool(QLatin1String(app::keys::PreferWinHelp), false); };
    l.setHelpPreference = [this](bool on) { setHelpPreference(on); };
    l.loadWordDisplayOptions = [this](bool& capitalize, bool& commaSeparate) {
        capitalize = state_.config.IniGetBool(QLatin1String(app::keys::WordCapitalize), false);
        commaSeparate = state_.config.IniGetBool(QLatin1String(app::keys::CommaSeparate), false);
    };
    l.saveWordDisplayOptions = [this](bool capitalize, bool commaSeparate) {
        saveWordDisplayOptions(capitalize, commaSeparate);
    };
    l.equationTextChanged = [this] { reevaluateEquation(); };
    l.showCurrencies = [this] { conversion_->showCurrencies(); };
    l.colorsApply = [this] { applyColors(); };
    return l;
}

void Program::applyColors() {
    app::ColorTargets targets;
    if (EquationEditorWindow* w = editor()) w->addColorTargets(targets);
    if (auto* bar = static_cast<MiniBarWindow*>(forms_.form(WindowId::MiniBar)))
        targets.equationBoxes.push_back(bar->equationEdit());
    if (auto* big = static_cast<BigMacWindow*>(forms_.form(WindowId::BigMac)))
        targets.equationBoxes.push_back(big->plainEdit());
    targets.reevaluate = [this] {
        if (IEquationBox* box = road_.equationBox(EditorView::Editor)) road_.evaluateEquation(*box);
    };
    app::ColorsApply(state_.colors, targets);
    conversion_->applyColors();
    collection_->bridge().formListUpdateResultCells();
}

}  // namespace qx
